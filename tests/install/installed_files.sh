#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks that every file a desktop needs is there, that
# the desktop entry and the AppStream metadata pass their validators, that the manual page names
# every option the program has, and that the installed program runs.
# Usage: installed_files.sh BUILD_DIR APP_ID VERSION. Exit 77 means skipped.
set -euo pipefail
build=$1 id=$2 version=$3
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null

share=$root/usr/share
for f in games/schoolday share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man6/schoolday.6.gz \
         share/doc/schoolday/copyright share/doc/schoolday/changelog.gz; do
  [ -f "$root/usr/$f" ] || { echo "missing: $f"; exit 1; }
done
for size in 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || { echo "missing: $png"; exit 1; }
  # PNG header: signature, then the IHDR width and height as big-endian 32-bit numbers
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "$size $size" ] || { echo "$png is $dims, not $size x $size"; exit 1; }
done

desktop-file-validate "$share/applications/$id.desktop"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || { echo "the desktop entry names another icon"; exit 1; }
grep -qx "Exec=$root/usr/games/schoolday" "$share/applications/$id.desktop" ||
  { echo "the desktop entry does not start the installed program"; exit 1; }
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
  { echo "the metadata's release is not $version"; exit 1; }

# The manual page is written by hand: it must list the options --help lists, and no others.
program=$root/usr/games/schoolday
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
page=$(gzip -dc "$share/man/man6/schoolday.6.gz" | sed 's/\\-/-/g')
if ! diff <("$program" --help | options) <(options <<<"$page"); then
  echo "the manual page's options (>) differ from those of --help (<)"
  exit 1
fi

out=$("$program" --version)
[ "$out" = "schoolday $version" ] || { echo "--version printed '$out'"; exit 1; }
"$program" --headless --frames 10 --data-dir "$root/data" >/dev/null
echo "installed files OK"
