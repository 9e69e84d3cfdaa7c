#!/usr/bin/env bash
# `cpack -G DEB` makes a package whose control fields and contents are those
# of an installable Debian package; skipped without the Debian tools.
set -u
build=$1
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir" >"$dir/cpack.log" 2>&1 ||
    { cat "$dir/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$dir"/*.deb 2>/dev/null | head -n 1)
[ -n "$package" ] || fail "no package made"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = tripulsarium ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
depends=$(field Depends)
# libcups2 and libtinfo6 too, though the program opens them only when it
# prints and when it has a terminal.
for library in libc6 libtinfo6 libcups2; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb --contents "$package" | awk '{print $NF}')
for file in ./usr/bin/tripulsarium ./usr/share/man/man6/tripulsarium.6 ./usr/share/doc/tripulsarium/README.md; do
    grep -qx -- "$file" <<<"$contents" || fail "the package lacks $file"
done
exit 0
