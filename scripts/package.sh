#!/usr/bin/env bash
# Builds the Debian package build/packages/nestglow_<version>_<architecture>.deb:
#   - the main build (build/) is brought up to date first (scripts/setup.sh build);
#   - the package's program is linked from its libraries in build/package-build with NESTGLOW_PACKAGE_BUILD
#     on, so it checks the release channel but leaves installing updates to the system's package manager;
#   - the files are those of the main build's install rules (program, desktop entry, icons, AppStream
#     metadata, manual page) plus the copyright file and the changelog, under /usr;
#   - Depends is computed by dpkg-shlibdeps from the libraries the program links;
#   - the package is checked with desktop-file-validate, appstreamcli validate --no-net and lintian, and
#     is not kept when any of them reports an error.
# Prints the package's path on its last line.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
umask 022

readonly PACKAGE=nestglow
readonly RECOMMENDS="xdg-utils"
readonly SECTION=utils
readonly HOMEPAGE="https://nestglow.app/"
main_build="$repo/build"
package_build="$main_build/package-build"
packages="$main_build/packages"

say() { printf 'package: %s\n' "$*" >&2; }
fail() { say "$*"; exit 1; }

cache_value() { # name
  sed -n "s/^$1:[A-Z]*=//p" "$main_build/CMakeCache.txt"
}

scripts/setup.sh build
app_id="$(cache_value NESTGLOW_APPLICATION_ID)"
version="$(cache_value NESTGLOW_PROGRAM_VERSION)"
architecture="$(dpkg --print-architecture)"
[[ -n $app_id && -n $version ]] || fail "build/ names no application id or version; configure it again"

# The changelog's and the metadata's newest entries must be this version.
changelog_version="$(sed -nE "1s/^$PACKAGE \(([^)]+)\).*/\1/p" packaging/changelog)"
[[ $changelog_version == "$version" ]] || fail "packaging/changelog starts with ${changelog_version:-no entry}, not $version"
grep -q "<release version=\"$version\"" packaging/nestglow.metainfo.xml ||
  fail "packaging/nestglow.metainfo.xml has no release $version"
maintainer="$(sed -nE 's/^ -- (.+ <[^>]+>)  .*/\1/p' packaging/changelog | head -n 1)"
[[ -n $maintainer ]] || fail "packaging/changelog names no maintainer"

# The package's program.
log="$main_build/package-build.log"
if [[ ! -f $package_build/CMakeCache.txt ]]; then
  cmake -S packaging/program -B "$package_build" -DNESTGLOW_MAIN_BUILD="$main_build" -DNESTGLOW_PACKAGE_BUILD=ON \
    >"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "configuring $package_build failed; log: $log"; }
fi
cmake --build "$package_build" -j2 >>"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "building the package's program failed; log: $log"; }

# The files, as installed under /usr.
root="$package_build/root"
rm -rf "$root"
cmake --install "$main_build" --prefix "$root/usr" >/dev/null
install -m 0755 "$package_build/nestglow" "$root/usr/bin/nestglow"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/nestglow"
gzip -9n "$root/usr/share/man/man1/nestglow.1"
install -D -m 0644 packaging/copyright "$root/usr/share/doc/$PACKAGE/copyright"
gzip -9n <packaging/changelog >"$root/usr/share/doc/$PACKAGE/changelog.gz"
chmod -R u=rwX,go=rX "$root"
chmod 0755 "$root/usr/bin/nestglow"

# Depends, from the program's libraries (dpkg-shlibdeps reads the package names from a debian/control).
shlibs="$package_build/shlibs"
rm -rf "$shlibs"
mkdir -p "$shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$PACKAGE" "$PACKAGE" >"$shlibs/debian/control"
depends="$(cd "$shlibs" && dpkg-shlibdeps -O -e"$root/usr/bin/nestglow" 2>>"$log" | sed -n 's/^shlibs:Depends=//p')"
[[ -n $depends ]] || fail "dpkg-shlibdeps found no libraries for the program"

installed_size="$(du -sk --apparent-size "$root/usr" | cut -f1)"
mkdir -p "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<EOF
Package: $PACKAGE
Version: $version
Architecture: $architecture
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $depends
Recommends: $RECOMMENDS
Section: $SECTION
Priority: optional
Homepage: $HOMEPAGE
Description: calm, organised desktop of your own
 Nestglow is a calm desktop inside one window: a canvas of cards holding app
 tiles that you drag, resize with magnet snapping, collapse and recolour,
 several desktops to switch between and moods that restyle the canvas.
 .
 The companion Moxi chats through a language model running on this machine,
 keeps a focus timer and reports what the application did. The Obsidian
 connector opens your Obsidian vaults; the song studio walks a song project
 from brief to lyrics and style and keeps a Music Locker of its files.
 .
 This package is updated by the system's package manager.
EOF
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$packages"
deb="$packages/${PACKAGE}_${version}_${architecture}.deb"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null

# Checks: an error in any of them drops the package.
checks_failed=0
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" >&2 || checks_failed=1
appstreamcli validate --no-net --no-color "$root/usr/share/metainfo/$app_id.metainfo.xml" >&2 || checks_failed=1
lintian_report="$packages/lintian.txt"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$lintian_report" 2>&1 || checks_failed=1
if [[ -s $lintian_report ]]; then
  say "lintian:"
  cat "$lintian_report" >&2
fi
if ((checks_failed)); then
  rm -f "$deb"
  fail "the package did not pass its checks; nothing was kept"
fi
printf '%s\n' "$deb"
