#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its dependencies and that lintian finds no error or
# warning in it, unpacks it into a scratch root and runs the program from there.
# Usage: debian_package.sh BUILD_DIR VERSION. Exit 77 means skipped.
set -euo pipefail
build=$1 version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# the shared libraries the program links must be found by dpkg-shlibdeps, beside the fonts
for want in libc6 libsdl2 libsqlite3 libcurl fonts-dejavu-core libegl1 libgles2; do
  grep -q "$want" <<<"$depends" || { echo "Depends lacks $want"; exit 1; }
done
for want in fonts-noto-color-emoji libespeak-ng1 espeak-ng-data; do
  grep -q "$want" <<<"$depends, $recommends" || { echo "the package does not pull in $want"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "package version is not $version"; exit 1; }

# Informational tags (I:) are allowed; errors and warnings are not.
lintian_rc=0
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_rc=$?
if [ "$lintian_rc" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
  cat "$work/lintian.log"
  echo "lintian finds fault with the package (exit $lintian_rc)"
  exit 1
fi

dpkg-deb -x "$deb" "$work/root"
for f in usr/games/schoolday usr/share/man/man6/schoolday.6.gz usr/share/doc/schoolday/copyright \
         usr/share/applications usr/share/metainfo usr/share/icons/hicolor; do
  [ -e "$work/root/$f" ] || { echo "the package lacks $f"; exit 1; }
done
out=$(env -u LD_LIBRARY_PATH "$work/root/usr/games/schoolday" --version)
[ "$out" = "schoolday $version" ] || { echo "--version printed '$out'"; exit 1; }
env -u LD_LIBRARY_PATH "$work/root/usr/games/schoolday" --headless --frames 60 --data-dir "$work/data" >/dev/null
echo "package OK: $(basename "$deb")"
