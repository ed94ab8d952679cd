# Fresh minimal Debian systems for PIQ's checks, sourced (as root) by
# scripts/fresh-debian, scripts/test-debian-packages and scripts/test-offline-learner:
#   source scripts/lib/debian-system.sh
#
#   system_make NAME RELEASE [PACKAGE]...
#       makes a system in a new directory, kept in ${systems[NAME]}:
#       debootstrap's minbase of the archive this machine's apt uses, with
#       PACKAGEs installed; /proc, /sys, /dev, /dev/pts (and /dev/shm) are
#       mounted inside. Several systems can be there at once.
#   inside NAME COMMAND...   runs COMMAND in it, in a clean login environment.
#   clone_into NAME DIR [USER]
#       clones the repository's committed HEAD into DIR of the system (as USER).
#   say MESSAGE              prints "== $system_label: MESSAGE".
# Everything is unmounted and the systems removed when the script ends, also
# on failure or interruption (PIQ_FRESH_KEEP=1 keeps them, unmounted).
# RELEASE: bookworm (12), trixie (13) or forky (14).
#
# Caches, in PIQ_FRESH_CACHE (/var/cache/piq-ci by default; "none": no cache):
#   base-RELEASE-PACKAGES-KEY.tar.zst  a made system (PACKAGES joined with "+",
#       "minbase" when there are none), keyed by the archive's address and its
#       Release file: a later run unpacks it in seconds;
#   apt-RELEASE/  the .deb files apt downloads, mounted as the systems'
#       /var/cache/apt/archives; the systems of one run share it, a run in
#       parallel downloads its own.
# A missing, stale or broken cache only costs the time to make it again.

declare -A systems=() apt_locks=()
mounts=()
system_label=${system_label:-debian}
system_cache=${PIQ_FRESH_CACHE:-/var/cache/piq-ci}
[[ $system_cache == none ]] && system_cache=
say() { echo "== $system_label: $*"; }

# The archive this machine's apt reads: the first Debian archive (a "debian"
# path, not its security part) named in its sources, in either format.
archive() {
  local want=$1 f uri
  local -a files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  for f in "${files[@]}"; do
    [[ -f $f ]] || continue
    while read -r uri; do
      case $uri in
        */debian-security|*/debian-security/) [[ $want == security ]] && { echo "${uri%/}"; return; } ;;
        */debian|*/debian/) [[ $want == main ]] && { echo "${uri%/}"; return; } ;;
      esac
    done < <(sed -n -E -e 's/^deb(\s+\[[^]]*\])?\s+(\S+).*/\2/p' -e 's/^URIs:\s*//p' "$f" | tr ' ' '\n')
  done
  case $want in
    main) echo "http://deb.debian.org/debian" ;;
    security) echo "http://deb.debian.org/debian-security" ;;
  esac
}

# A file from the archive, to standard output (apt's own downloader when
# neither curl nor wget is there).
fetch() {
  if command -v curl >/dev/null 2>&1; then curl -fsS -m 60 "$1"
  elif command -v wget >/dev/null 2>&1; then wget -q -T 60 -O - "$1"
  else
    local tmp rc
    tmp=$(mktemp)
    /usr/lib/apt/apt-helper download-file "$1" "$tmp" >/dev/null 2>&1 && cat "$tmp"; rc=$?
    rm -f "$tmp"; return $rc
  fi
}

system_cleanup() {
  local dir fd
  unmount_under /
  for fd in "${apt_locks[@]}"; do [[ $fd == busy ]] || exec {fd}>&-; done
  apt_locks=()
  for dir in "${systems[@]}"; do
    rm -f "$dir.debootstrap.log" ${system_cache:+"$system_cache/.$(basename "$dir").tar.zst"}
    # Removed only when nothing is mounted inside it any more.
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then say "something is still mounted under $dir: left in place"
    elif [[ ${PIQ_FRESH_KEEP:-0} == 1 ]]; then say "kept in $dir"
    else rm -rf --one-file-system "$dir"; fi
  done
  systems=()
}
trap system_cleanup EXIT
trap 'exit 130' INT TERM HUP

bind() {  # bind WHAT WHERE MOUNT-OPTIONS...
  local what=$1 where=$2; shift 2
  mkdir -p "$where"
  mount "$@" "$what" "$where" || { say "could not mount $where"; return 1; }
  mounts+=("$where")
}
# Unmounts what was mounted under DIR, the last mounted first.
unmount_under() {
  local dir=${1%/} i rc=0 kept=()
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    if [[ ${mounts[i]} == "$dir"/* ]]; then
      umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null ||
        { say "could not unmount ${mounts[i]}"; rc=1; }
    else
      kept=("${mounts[i]}" "${kept[@]}")
    fi
  done
  mounts=("${kept[@]}")
  return $rc
}

mount_all() {  # mount_all DIR RELEASE
  local dir=$1 release=$2 fd
  bind proc "$dir/proc" -t proc && bind /sys "$dir/sys" --bind && bind /dev "$dir/dev" --bind &&
    bind /dev/pts "$dir/dev/pts" --bind || return 1
  if mountpoint -q /dev/shm; then bind /dev/shm "$dir/dev/shm" --bind || return 1; fi
  # apt's downloads: this run's systems share them once it holds the lock.
  [[ -n $system_cache ]] && mkdir -p "$system_cache/apt-$release/partial" 2>/dev/null || return 0
  if [[ -z ${apt_locks[$release]:-} ]]; then
    exec {fd}>"$system_cache/apt-$release.lock"
    if flock -n "$fd"; then
      apt_locks[$release]=$fd
    else
      exec {fd}>&-
      apt_locks[$release]=busy
      say "the download cache is in use by another run: downloading afresh"
    fi
  fi
  [[ ${apt_locks[$release]} != busy ]] || return 0
  bind "$system_cache/apt-$release" "$dir/var/cache/apt/archives" --bind
}

# Inside: a clean environment, as a new login would have.
inside() {
  local name=$1; shift
  chroot "${systems[$name]}" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

system_make() {
  local name=$1 release=$2; shift 2
  local -a packages=("$@")
  local script=$release dir release_file key flavour=minbase tarball="" made=0 start=$SECONDS
  # Debian 12's debootstrap has no script of its own for forky: sid's makes it.
  [[ $release == forky ]] && script=sid
  if ! command -v debootstrap >/dev/null 2>&1 || [[ ! -f /usr/share/debootstrap/scripts/$script ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
      debootstrap >/tmp/piq-debootstrap-install.log 2>&1 ||
      { say "could not install debootstrap (see /tmp/piq-debootstrap-install.log)"; return 1; }
  fi
  dir=$(mktemp -d "/var/tmp/piq-$name.XXXXXX") || return 1
  systems[$name]=$dir

  if [[ -n $system_cache ]] && ! mkdir -p "$system_cache" 2>/dev/null; then
    say "cannot use the cache '$system_cache': making everything anew"; system_cache=
  fi
  # The cache key: the release, the archive's address and its Release file,
  # so that a new state of the archive makes a new base.
  release_file=$(fetch "$(archive main)/dists/$release/Release") || release_file=
  (( ${#packages[@]} )) && flavour=$(IFS=+; echo "${packages[*]}")
  if [[ -n $system_cache && -n $release_file ]]; then
    key=$(printf '%s\n%s\n%s\n' "$release" "$(archive main)" "$release_file" | sha256sum | cut -c1-16)
    tarball=$system_cache/base-$release-$flavour-$key.tar.zst
  elif [[ -n $system_cache ]]; then
    say "could not read the archive's Release file: no cached base this time"
  fi

  if [[ -n $tarball && -f $tarball ]]; then
    if tar -C "$dir" --zstd -xpf "$tarball" 2>/dev/null &&
       inside "$name" dpkg-query -W apt "${packages[@]}" >/dev/null 2>&1; then
      say "base system unpacked from the cache in $((SECONDS - start)) s"
      made=1
    else
      say "the cached base $tarball is broken: making it anew"
      rm -f "$tarball"
      find "$dir" -mindepth 1 -delete 2>/dev/null || { rm -rf "$dir"; mkdir -p "$dir"; }
    fi
  fi
  if (( made == 0 )); then
    make_base "$name" "$release" "$script" "$release_file" "${packages[@]}" || return 1
    [[ -n $tarball ]] && save_base "$dir" "$tarball" "base-$release-$flavour-????????????????.tar.zst"
  fi
  # mktemp made it 0700 (and the cache kept that): the system's users must get in.
  chmod 755 "$dir"
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  mount_all "$dir" "$release"
}

# make_base NAME RELEASE SCRIPT RELEASE-FILE [PACKAGE]...: debootstraps the
# system (with debootstrap's SCRIPT) and installs the packages, unmounted after.
make_base() {
  local name=$1 release=$2 script=$3 release_file=$4; shift 4
  local dir=${systems[$name]} mirror security valid_until
  mirror=$(archive main) security=$(archive security)
  say "making a minimal $release system in $dir from $mirror"
  if ! debootstrap --variant=minbase "$release" "$dir" "$mirror" "/usr/share/debootstrap/scripts/$script" \
      >"$dir.debootstrap.log" 2>&1; then
    tail -20 "$dir.debootstrap.log"; say "debootstrap failed"; return 1
  fi
  rm -f "$dir.debootstrap.log"
  case $release in
    forky) echo "deb $mirror $release main" >"$dir/etc/apt/sources.list" ;;
    *) cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
    ;;
  esac
  # The archive here may be a snapshot whose Release file is past its
  # validity date (testing's carry one): apt must still read it.
  valid_until=$(sed -n 's/^Valid-Until: //p' <<<"$release_file" | head -1)
  if [[ $release == forky && -z $release_file ]] ||
     { [[ -n $valid_until ]] && (( $(date -d "$valid_until" +%s 2>/dev/null || echo 0) < $(date +%s) )); }; then
    echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/99snapshot"
  fi
  # No service starts inside the system.
  printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
  chmod 755 "$dir/usr/sbin/policy-rc.d"
  (( $# )) || return 0
  say "installing $*"
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  mount_all "$dir" "$release" || return 1
  if ! inside "$name" sh -c 'apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@"' sh "$@" \
      >"$dir/root/base-install.log" 2>&1; then
    tail -20 "$dir/root/base-install.log"; say "could not install $*"; return 1
  fi
  rm -f "$dir/root/base-install.log"
  unmount_under "$dir"
}

# save_base DIR TARBALL OLDER: caches the system in DIR as TARBALL and
# removes the cached bases matching the pattern OLDER, of no more use.
save_base() {
  local dir=$1 tarball=$2 older=$3 tmp
  # Written aside and renamed: a run in parallel never sees half a tarball.
  # apt's downloads and its package caches stay out, as apt-get clean would have them.
  tmp=$(dirname "$tarball")/.$(basename "$dir").tar.zst
  if tar -C "$dir" --zstd -cpf "$tmp" --numeric-owner \
       --exclude='./var/cache/apt/archives/*.deb' --exclude='./var/cache/apt/*.bin' . 2>/dev/null &&
     mv -f "$tmp" "$tarball"; then
    find "$(dirname "$tarball")" -maxdepth 1 -name "$older" ! -name "$(basename "$tarball")" -delete 2>/dev/null
    say "base system cached as $tarball"
  else
    rm -f "$tmp"; say "could not cache the base system (no harm)"
  fi
}

# clone_into NAME DIR [USER]: the repository's committed HEAD, carried in as
# a bundle and cloned into DIR of the system (as USER when given).
clone_into() {
  local name=$1 where=$2 user=${3:-} top
  local -a as=()
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  git -C "$top" bundle create "${systems[$name]}/tmp/piq.bundle" HEAD >/dev/null 2>&1 || return 1
  chmod 644 "${systems[$name]}/tmp/piq.bundle"
  [[ -n $user ]] && as=(runuser -u "$user" --)
  inside "$name" "${as[@]}" git -c init.defaultBranch=main -c advice.detachedHead=false \
    clone -q /tmp/piq.bundle "$where" || return 1
  rm -f "${systems[$name]}/tmp/piq.bundle"
}
