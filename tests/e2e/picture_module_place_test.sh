#!/usr/bin/env bash
# Where the picture module is loaded from: only the place the build or the
# install put it (never beside a copy of the program), only when no one but
# root or the user could have put it there or changed it, and only a module
# of the program's own interface is called. Another user is nobody.
set -u
binary=$1
source "$(dirname "$0")/batch_support.sh"

needs_another_user
for module in "${PICTURE_MODULE:-}" "${PLANTED_MODULE:-}" "${OTHER_BUILD_MODULE:-}"; do
    [ -f "$module" ] || fail "run through ctest, which names the modules (PICTURE_MODULE and the planted ones)"
done

chart=(--chart --start=3,5,1989 --birth=1,12,1988 --days=31 --format=svg)
# run PROGRAM: its status, standard output and standard error.
run() { "$1" "${chart[@]}" >"$dir/out" 2>"$dir/err" </dev/null; status=$?; }
drawn() {
    [ "$status" = 0 ] && [ ! -s "$dir/err" ] || fail "$1: exits $status, says $(cat "$dir/err")"
    grep -q '<svg' "$dir/out" || fail "$1: no svg drawn"
}
# refused WHAT TEXT: status 1, one line that holds TEXT, and nothing drawn,
# the planted module least of all.
refused() {
    [ "$status" = 1 ] || fail "$1: exits $status"
    [ -s "$dir/out" ] && fail "$1: writes $(head -c 100 "$dir/out")"
    [ "$(wc -l <"$dir/err")" = 1 ] || fail "$1: says $(cat "$dir/err")"
    grep -qF -- "$2" "$dir/err" || fail "$1: says $(cat "$dir/err"), not $2"
}

# A copy of the program in a folder that everybody may write, with another
# user's module beside it: that module is not run, nor any.
mkdir -m 1777 "$dir/ww"
cp "$binary" "$dir/ww/tripulsarium"
as_nobody cp "$PLANTED_MODULE" "$dir/ww/tripulsarium-picture.so" || fail "nobody cannot plant the module"
run "$dir/ww/tripulsarium"
refused "a copy beside a planted module" "cannot open the picture module: $dir/lib/tripulsarium/tripulsarium-picture.so: not found"

# A tree laid out as the install lays it out: the module is found from the
# program, relative to its folder, and drawn with.
tree=$dir/tree
lib=$tree/lib/tripulsarium
module=$lib/tripulsarium-picture.so
mkdir -p "$tree/bin" "$lib"
cp "$binary" "$tree/bin/tripulsarium"
layout() {
    chown -R root:root "$tree"
    chmod -R go-w "$tree"
    cp "$PICTURE_MODULE" "$module"
}
layout
run "$tree/bin/tripulsarium"
drawn "the install's layout"
# The same by a link to the program, as /usr/games holds one.
ln -s "$tree/bin/tripulsarium" "$dir/linked"
run "$dir/linked"
drawn "a link to the installed program"

# Each way someone else could have put the module there or may change it;
# and the sticky folder above the module's own, which is sound.
sound=$dir/sound
mkdir "$sound"
cp "$PICTURE_MODULE" "$sound/module.so"
cp "$PICTURE_MODULE" "$dir/ww/module.so"
cases=(
    "chown nobody $module|refused|it belongs to nobody, neither root nor the user running the program"
    "chmod g+w $module|refused|it may be written by others than its owner"
    "chmod o+w $module|refused|it may be written by others than its owner"
    "chmod o+w $lib|refused|its folder $lib may be written by others than its owner"
    "chmod 1777 $lib|refused|its folder $lib may be written by others than its owner"
    "chown nobody $lib|refused|its folder $lib belongs to nobody"
    "chown nobody $tree/lib|refused|the folder $tree/lib belongs to nobody"
    "chmod g+w $tree|refused|the folder $tree may be written by others than its owner"
    "chmod 1777 $tree/lib|drawn|"
    "ln -sf $dir/ww/module.so $module|refused|its folder $dir/ww may be written by others"
    "ln -sf $sound/module.so $module|drawn|"
    "cp $OTHER_BUILD_MODULE $module|refused|will not call the picture module $module: it is of another build (interface"
    "rm $module|refused|cannot open the picture module: $module: not found"
)
for row in "${cases[@]}"; do
    IFS='|' read -r change outcome says <<<"$row"
    layout
    bash -c "$change" || fail "cannot set up: $change"
    run "$tree/bin/tripulsarium"
    if [ "$outcome" = drawn ]; then
        drawn "after $change"
    else
        refused "after $change" "$says"
        grep -q "^tripulsarium: " "$dir/err" || fail "after $change: says $(cat "$dir/err")"
    fi
done
# A module of the program's interface at its place is called: the refusals
# above are not of a module the program could not have run.
layout
cp "$PLANTED_MODULE" "$module"
run "$tree/bin/tripulsarium"
[ "$status" = 0 ] && [ "$(cat "$dir/out")" = planted ] || fail "the module at its place is not called: $status"

# The program made in the build folder takes the module made beside it.
run "$binary"
drawn "the build's program"
exit 0
