# Sourced by the scripts that try PIQ in fresh minimal Debian systems (as
# root):  source tests/common/debian_system.sh
# system_make NAME RELEASE makes one in a new directory, kept in
# ${systems[NAME]}: debootstrap's minbase of the archive this machine's apt
# uses (unpacked from a cache in /var/tmp/piq-debian-cache when one less
# than a week old is there), /proc, /sys and /dev mounted inside; inside
# NAME COMMAND... runs a command there in a clean login environment;
# everything is unmounted and removed at the end, also on failure or
# interruption. say MESSAGE prints "== $PIQ_SYSTEM_LABEL: MESSAGE".

declare -A systems=()
mounts=()
say() { echo "== ${PIQ_SYSTEM_LABEL:-debian}: $*"; }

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

system_cleanup() {
  local i dir
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || say "could not unmount ${mounts[i]}"
  done
  mounts=()
  for dir in "${systems[@]}"; do
    if findmnt -rn -o TARGET | grep -q "^$dir/"; then say "something is still mounted under $dir: left in place"
    else rm -rf --one-file-system "$dir"; fi
  done
  systems=()
}
trap system_cleanup EXIT
trap 'exit 130' INT TERM HUP

system_make() {
  local name=$1 release=$2 mirror security dir cache=/var/tmp/piq-debian-cache
  mirror=$(archive main) security=$(archive security)
  if ! command -v debootstrap >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends \
      debootstrap >/tmp/piq-debootstrap-install.log 2>&1 ||
      { say "could not install debootstrap (see /tmp/piq-debootstrap-install.log)"; return 1; }
  fi
  dir=$(mktemp -d "/var/tmp/piq-$name.XXXXXX")
  systems[$name]=$dir
  mkdir -p "$cache"
  local tarball=$cache/$release-minbase.tar
  if [[ -f $tarball && -n $(find "$tarball" -mtime -7) ]]; then
    tar -xf "$tarball" -C "$dir" || { say "could not unpack $tarball"; return 1; }
  else
    if ! debootstrap --variant=minbase "$release" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1; then
      tail -20 "$dir.debootstrap.log"; say "debootstrap failed"; return 1
    fi
    rm -f "$dir.debootstrap.log"
    tar -cf "$tarball.$$" -C "$dir" . && mv "$tarball.$$" "$tarball"
  fi
  # mktemp made it 0700 (and the cache kept that): the system's users must get in.
  chmod 755 "$dir"
  cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
  printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
  chmod 755 "$dir/usr/sbin/policy-rc.d"
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  local what where
  for what in proc sys dev dev/pts; do
    where=$dir/$what
    mkdir -p "$where"
    if [[ $what == proc ]]; then mount -t proc proc "$where"; else mount --bind "/$what" "$where"; fi ||
      { say "could not mount $where"; return 1; }
    mounts+=("$where")
  done
  if mountpoint -q /dev/shm; then mount --bind /dev/shm "$dir/dev/shm" && mounts+=("$dir/dev/shm"); fi
}

inside() {
  local name=$1; shift
  chroot "${systems[$name]}" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# clone_into NAME DIR [USER]: the repository's committed HEAD, carried in as
# a bundle and cloned into DIR of the system (as USER when given).
clone_into() {
  local name=$1 where=$2 user=${3:-} top
  top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  git -C "$top" bundle create "${systems[$name]}/tmp/piq.bundle" HEAD >/dev/null 2>&1 || return 1
  chmod 644 "${systems[$name]}/tmp/piq.bundle"
  if [[ -n $user ]]; then
    inside "$name" runuser -u "$user" -- git -c init.defaultBranch=main -c advice.detachedHead=false \
      clone -q /tmp/piq.bundle "$where"
  else
    inside "$name" git -c init.defaultBranch=main -c advice.detachedHead=false clone -q /tmp/piq.bundle "$where"
  fi
}
