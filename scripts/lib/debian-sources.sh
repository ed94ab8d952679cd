# Fetches Debian source packages from the archive this machine's apt uses,
# without root and without touching the system's apt state: a private
# configuration whose sources are the system's entries, as deb-src.
# Sourced by scripts/web-deps and scripts/windows-deps, which define say:
#   source scripts/lib/debian-sources.sh
#
#   debian_sources_fetch APT_DIR DEST PACKAGE...
#       updates the private lists kept in APT_DIR, then downloads the source
#       package of each PACKAGE into DEST: the newest version the archive
#       lists, or the next one down when the archive does not serve all of
#       that one's files (a mirror of testing while it is being updated).
#       Status 1, said with say, when a package cannot be had; apt's logs
#       stay in APT_DIR.

debian_sources_fetch() {
  local apt=$1 dest=$2; shift 2
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$dest"
  rm -f "$apt/parts"/*
  local f
  # Every kind of entry apt reads: the one-line lists and the deb822 files.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/parts/$(basename "$f").list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  find "$apt/parts" -type f -empty -delete
  if ! compgen -G "$apt/parts/*" >/dev/null; then
    say "no apt sources found in /etc/apt"
    return 1
  fi
  cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt/parts";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
EOF
  # As root, apt would download as its own user, who cannot write here.
  [[ $(id -u) -eq 0 ]] && echo 'APT::Sandbox::User "root";' >>"$apt/apt.conf"
  if ! APT_CONFIG=$apt/apt.conf apt-get -q update >"$apt/update.log" 2>&1; then
    tail -5 "$apt/update.log" >&2
    say "apt-get update failed (see $apt/update.log)"
    return 1
  fi
  : >"$apt/source.log"
  local p v fetched
  local -a versions
  for p in "$@"; do
    versions=()
    mapfile -t versions < <(APT_CONFIG=$apt/apt.conf apt-cache showsrc "$p" 2>/dev/null |
      awk -v p="$p" '/^Package: /{here = ($2 == p)} here && /^Version: /{print $2}' | debian_versions_newest_first)
    fetched=0
    for v in "${versions[@]}"; do
      if (cd "$dest" && APT_CONFIG=$apt/apt.conf apt-get -q source --download-only "$p=$v") >>"$apt/source.log" 2>&1; then
        fetched=1
        break
      fi
      # What came of it is no source package.
      rm -f "$dest/${p}_${v#*:}.dsc"
      say "the archive lists $p $v but does not serve all its files: trying the version below"
    done
    if (( ! fetched )); then
      tail -5 "$apt/source.log" >&2
      say "could not fetch the sources of $p (${versions[*]:-no version listed}; see $apt/source.log)"
      return 1
    fi
  done
}

# Debian version numbers from standard input, the newest first, each once
# (several suites may list the same).
debian_versions_newest_first() {
  local -a sorted=()
  local v i
  while read -r v; do
    for ((i = 0; i < ${#sorted[@]}; i++)); do
      dpkg --compare-versions "$v" ge "${sorted[i]}" && break
    done
    [[ $i -lt ${#sorted[@]} && $v == "${sorted[i]}" ]] && continue
    sorted=("${sorted[@]:0:i}" "$v" "${sorted[@]:i}")
  done
  (( ${#sorted[@]} )) && printf '%s\n' "${sorted[@]}"
  return 0
}
