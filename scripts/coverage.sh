#!/usr/bin/env bash
# Builds with --coverage into build-coverage (BUILD_DIR to change it), runs the
# whole suite there and prints, from gcovr, the line and branch coverage of
# each folder of src/, then the lines of src/platform/ that no test ran.
# A tool to find untested code, not a gate: it sets no threshold, and a
# failing test only leaves its mark on the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-coverage}
# Without optimisation the counts follow the source lines.
BUILD_DIR=$BUILD_DIR bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS=--coverage -DCMAKE_EXE_LINKER_FLAGS=--coverage
find "$BUILD_DIR" -name '*.gcda' -delete
ctest --test-dir "$BUILD_DIR" -j"$(nproc)" >"$BUILD_DIR/coverage-tests.log" 2>&1 ||
    echo "coverage: some tests failed (see $BUILD_DIR/coverage-tests.log); the figures are of this run"

# Branches that only the compiler made (exception unwinding, unreachable
# ones) are left out.
gcovr --root . --object-directory "$BUILD_DIR" --filter 'src/' \
    --exclude-directories "$BUILD_DIR/CMakeFiles/[0-9]" \
    --exclude-throw-branches --exclude-unreachable-branches -j"$(nproc)" \
    --json-summary "$BUILD_DIR/coverage-summary.json" --txt "$BUILD_DIR/coverage.txt"

python3 - "$BUILD_DIR/coverage-summary.json" <<'PYTHON'
import collections, json, sys

totals = collections.OrderedDict()
for entry in sorted(json.load(open(sys.argv[1]))["files"], key=lambda e: e["filename"]):
    parts = entry["filename"].split("/")
    folder = "/".join(parts[:2]) + "/" if len(parts) > 2 else entry["filename"]
    sums = totals.setdefault(folder, [0, 0, 0, 0])
    for i, key in enumerate(("line_covered", "line_total", "branch_covered", "branch_total")):
        sums[i] += entry[key]
totals["all of src/"] = [sum(values[i] for values in totals.values()) for i in range(4)]

def share(covered, total):
    return f"{100.0 * covered / total:5.1f} % ({covered}/{total})" if total else "    -"

print(f"{'folder':<16}{'lines':<24}branches")
for folder, (lines, line_total, branches, branch_total) in totals.items():
    print(f"{folder:<16}{share(lines, line_total):<24}{share(branches, branch_total)}")
PYTHON

echo
echo "Lines of src/platform/ that no test ran:"
grep '^src/platform/' "$BUILD_DIR/coverage.txt" || true
echo
echo "(per file, all folders: $BUILD_DIR/coverage.txt. A run that ends by a"
echo "signal writes no counts, so the end-to-end tests of signals add none.)"
