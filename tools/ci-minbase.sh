#!/usr/bin/env bash
# Runs a command (by default CI: bash .ci/run) on a clone of a resume-mois
# repository inside a fresh Debian 12 minbase root, unpacked from a pristine
# tarball made once with:
#   debootstrap --variant=minbase bookworm /work/minbase <the archive apt uses here>
#   tar --numeric-owner -cpf /work/minbase-pristine.tar -C /work/minbase .
#
# Usage (as root): tools/ci-minbase.sh REPO [COMMAND]
#   REPO     a repository or worktree path; its checked-out HEAD is cloned
#            (BRANCH=name clones that branch instead)
#   COMMAND  run by bash in the clone (default: bash .ci/run </dev/null)
# Environment:
#   PRISTINE  the tarball (/work/minbase-pristine.tar)
#   ROOT      where the fresh root goes (/work/chroot-ci.PID); removed at the
#             end unless KEEP=1
#   SHARED    copied beside the clone as ../shared (/work/shared)
# The command's exit status is the script's; the time it took is printed last.
set -euo pipefail

repo=$(realpath "${1:?usage: $0 REPO [COMMAND]}")
commande=${2:-'bash .ci/run </dev/null'}
pristine=${PRISTINE:-/work/minbase-pristine.tar}
root=${ROOT:-/work/chroot-ci.$$}
shared=${SHARED:-/work/shared}

[ "$(id -u)" = 0 ] || { echo "ci-minbase: run as root" >&2; exit 2; }
[ -f "$pristine" ] || { echo "ci-minbase: no $pristine" >&2; exit 2; }
[ ! -e "$root" ] || { echo "ci-minbase: $root already exists" >&2; exit 2; }

montes=()
nettoie() {
  local i
  for ((i = ${#montes[@]} - 1; i >= 0; i--)); do
    umount -l "${montes[i]}" 2>/dev/null || true
  done
  if [ "${KEEP:-0}" != 1 ]; then
    # Never remove anything while a mount is still in place under the root.
    if ! grep -q " $root/" /proc/mounts; then rm -rf "$root"; fi
  else
    echo "ci-minbase: root kept in $root"
  fi
}
trap nettoie EXIT

mkdir -p "$root"
tar --numeric-owner -xpf "$pristine" -C "$root"

# apt inside the root uses the same archive as the host.
rm -f "$root/etc/apt/sources.list"
cp -a /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# ... and trusts the certificate authorities the host trusts, through which
# this machine may reach the registries: npm is pointed at the host's bundle.
autorites=
if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
  mkdir -p "$root/etc/ssl"
  cp -L /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/autorites-hote.crt"
  autorites=/etc/ssl/autorites-hote.crt
fi

for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  montes+=("$root/$m")
done

mkdir -p "$root/src"
if [ -n "${BRANCH:-}" ]; then
  git clone -q --branch "$BRANCH" "$repo" "$root/src/resume-mois"
else
  git clone -q "$repo" "$root/src/resume-mois"
  git -C "$root/src/resume-mois" checkout -q "$(git -C "$repo" rev-parse HEAD)"
fi
mkdir "$root/src/shared"
cp -a "$shared/." "$root/src/shared/"
echo "ci-minbase: $(git -C "$root/src/resume-mois" log -1 --format='%h %s') in $root"

SECONDS=0
statut=0
env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root CI=true \
    ${autorites:+NODE_EXTRA_CA_CERTS=$autorites} \
    CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}" CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-4}" \
    chroot "$root" bash -c "cd /src/resume-mois && $commande" || statut=$?
echo "ci-minbase: exit status $statut after $((SECONDS / 60)) min $((SECONDS % 60)) s"
exit "$statut"
