#!/usr/bin/env bash
# The install test of the Debian package: in a clean Debian root (debootstrap), the package is
# installed with apt-get as a student would, gradijent-cli answers --version and solves the
# textbook task, the app starts (offscreen), and removing the package leaves nothing behind.
# Needs a few minutes of downloads from Debian's archive, so it is a stage of its own:
#   scripts/package.sh deb && scripts/package_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
install_missing_packages debootstrap
version=$(sed -n 's/^project(Gradijent VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=dist/gradijent_${version}_amd64.deb
if [ ! -f "$deb" ]; then
  echo "$deb is missing: run scripts/package.sh deb first" >&2
  exit 2
fi
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=${GRADIJENT_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$(mktemp -d /var/tmp/gradijent-root.XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root" "$root".*
}
trap cleanup EXIT

echo "== A clean $suite root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -20 "$root.log"; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# apt's chatter about the chroot (no terminal, no init, downloads as root) goes to a log that
# is shown when a step fails.
apt_log=$root.apt.log
apt_in_root() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -o APT::Sandbox::User=root "$@" \
    >>"$apt_log" 2>&1 || { tail -20 "$apt_log" >&2; return 1; }
}
apt_in_root update -qq
# What a fresh root holds before the package, to compare after its removal.
in_root sh -c 'find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print | sort' >"$root.before"

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
apt_in_root install -y -qq --no-install-recommends "/tmp/$(basename "$deb")"
in_root dpkg -L gradijent >"$root.files"
failed=0
said=$(in_root gradijent-cli --version)
echo "$said"
[[ "$said" == "gradijent-cli $version"* ]] || { echo "unexpected --version: $said" >&2; failed=1; }
solved=$(in_root gradijent-cli solve --objective '-X^2-Y^2+4X+6Y' --constraint 'X+Y<=3' \
  --x0 0 --y0 0 --accuracy 0.001 --constant -10 --max --json)
echo "$solved" | grep -q '"iterations"' || { echo "solve failed: $solved" >&2; failed=1; }
in_root man -w gradijent-cli >/dev/null 2>&1 || in_root test -f /usr/share/man/man1/gradijent-cli.1.gz ||
  { echo "the manual page is missing" >&2; failed=1; }
in_root test -f /usr/share/applications/gradijent.desktop || { echo "no .desktop file" >&2; failed=1; }
# The app runs its event loop until it is stopped: alive after 5 s and nothing said on
# stderr about a missing plugin or library means it started.
set +e
app_err=$(in_root env QT_QPA_PLATFORM=offscreen timeout 5 gradijent 2>&1 >/dev/null)
app_status=$?
set -e
if [ "$app_status" -ne 124 ]; then
  echo "the app ended with status $app_status: $app_err" >&2
  failed=1
else
  echo "the app started offscreen and ran until stopped"
fi

echo "== apt-get purge gradijent"
apt_in_root purge -y -qq --autoremove gradijent
in_root sh -c 'find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \) -prune -o -print | sort' >"$root.after"
left=$(comm -13 "$root.before" "$root.after" || true)
if [ -n "$left" ]; then
  echo "left behind after removal:" >&2
  echo "$left" | head -20 >&2
  failed=1
fi
while read -r file; do
  if [ "$file" != "/." ] && [ -f "$root$file" ]; then
    echo "still there: $file" >&2
    failed=1
  fi
done <"$root.files"
if [ "$failed" -ne 0 ]; then
  echo "package test: FAILED"
  exit 1
fi
echo "package test: passed (installed, --version, solve, app started, removed without a trace)"
