#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a user would get it: its
# name and control fields, its files, the unpacked programs, the metadata and lintian.
#   check_package.sh BUILD_DIR SOURCE_DIR VERSION [PACKAGE_DIR]
# The package is left in PACKAGE_DIR when one is given, otherwise removed with the rest.
set -euo pipefail

build=$1
source_dir=$2
version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${4:-$work/out}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb="$out/zxmirt_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack made:" >&2
  ls "$out" >&2
  exit 1
fi

# Control fields. Depends is computed by dpkg-shlibdeps, so it names the Qt libraries, with
# the SVG plugins' package added by hand.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zxmirt ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Recommends)" = "fuse-emulator-sdl | fuse-emulator-gtk, opense-basic, qt6-translations-l10n" ] ||
  fail "Recommends is '$(field Recommends)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] ||
  fail "Maintainer is '$(field Maintainer)'"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  [[ ", $(field Depends)," == *", $library"[\ ,]* ]] ||
    fail "Depends lacks $library: '$(field Depends)'"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
if ! diff -u "$source_dir/tests/packaging/package_files.txt" "$work/files" >"$work/files.diff"; then
  fail "the package's files differ from tests/packaging/package_files.txt:"
  cat "$work/files.diff" >&2
fi

# The unpacked programs run, and assemble what the built one does.
for program in zxmirt zxmirt-asm; do
  said=$("$root/usr/bin/$program" --version) || fail "$program --version failed"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said'"
done
example="$source_dir/examples/z80demo.asm"
if "$root/usr/bin/zxmirt-asm" --pages --tap "$work/packaged.tap" "$example" >"$work/packaged.log"; then
  "$build/cli/zxmirt-asm" --pages --tap "$work/built.tap" "$example" >"$work/built.log"
  cmp "$work/packaged.log" "$work/built.log" || fail "the packaged zxmirt-asm logs differently"
  cmp "$work/packaged.tap" "$work/built.tap" || fail "the packaged zxmirt-asm writes another tape"
  grep -q '^PAGE 2 ' "$work/packaged.log" || fail "the packaged zxmirt-asm made no code"
else
  fail "the packaged zxmirt-asm failed on $example"
fi

# man finds the installed pages by name and renders them without warnings.
for page in zxmirt zxmirt-asm; do
  warnings=$(MANPATH="$root/usr/share/man" MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null) ||
    fail "man $page failed: $warnings"
  [ -z "$warnings" ] || fail "man $page warned: $warnings"
done

# The release named by the changelog and the metainfo is the package's.
zcat "$root/usr/share/doc/zxmirt/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's last entry is $changelog_version, not $version"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
grep -q "<release version=\"$version\"" "${metainfo[0]}" ||
  fail "the metainfo has no release $version"
appstreamcli validate-tree --no-net --strict "$root" >"$work/appstream.log" 2>&1 ||
  { fail "appstreamcli validate-tree:"; cat "$work/appstream.log" >&2; }

# Errors and warnings fail; what lintian says is shown either way.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings (status $lintian_status)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of $(basename "$deb") failed" >&2
  exit 1
fi
echo "$(basename "$deb"): every check passed"
