#!/usr/bin/env bash
# Installs the Debian packages that are missing. "build": what building and
# running the program needs; "test" (the default): that and what the tests
# need. As root it uses apt-get, otherwise sudo apt-get; with neither (or
# without apt-get) it lists the packages and fails, so nothing is built.
set -euo pipefail
# libcairo2-dev, libpango1.0-dev, libfontconfig-dev, libpaper-dev, libpng-dev:
# the pictures;
# fonts-dejavu-core: the face their texts are set in. python3-cairo: the
# tests read the PNG pictures back with cairo. zsh, fish: the completions are
# driven by the real shells; khal, python3-icalendar: the calendar files are
# read by a calendar program and an iCalendar reader of their own.
BUILD_PACKAGES=(cmake g++ make pkg-config libncurses-dev libcups2-dev libcairo2-dev libpango1.0-dev libfontconfig-dev libpaper-dev libpng-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev python3 python3-cairo ncurses-term locales tmux cups-daemon cups-client cups-filters poppler-utils clang libclang-rt-dev strace gcovr mandoc dpkg-dev file lintian clang-format zsh fish khal python3-icalendar)

case "${1:-test}" in
    build) packages=("${BUILD_PACKAGES[@]}") ;;
    test) packages=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
    *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    runner=none
elif [ "$(id -u)" -eq 0 ]; then
    runner=()
elif command -v sudo >/dev/null 2>&1; then
    runner=(sudo)
else
    runner=none
fi
if [ "${runner[*]-}" = none ]; then
    {
        echo "Cannot install the missing packages here (needs apt-get and root or sudo)."
        echo "Install them, then run this again:"
        echo "    ${missing[*]}"
    } >&2
    exit 1
fi
"${runner[@]}" apt-get update -qq
"${runner[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
