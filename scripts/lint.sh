#!/usr/bin/env bash
# Lints the C++ layout with clang-format (every tracked C++ file must be as
# .clang-format writes it), the Qt-free C++ with clang-tidy (the checks of .clang-tidy)
# over the Release build's compile_commands.json and web/wasm over the web build's,
# and the page's JavaScript with ESLint (web/eslint.config.js). Exit status 0 when none
# finds anything.
# clang-tidy covers every Qt-free folder (src/poly, algebra, solver, storage, geometry,
# analysis, sheets, report, cli, and web/wasm); the Qt layers, the tests, the benchmarks
# and the fuzzers would more than triple the time.
# Environment: GRADIJENT_JOBS (default 2) clang-tidy processes at once.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${GRADIJENT_JOBS:-2}
status=0

core='poly|algebra|solver|storage|geometry|analysis|sheets|report|cli'
# The source tree as a regular expression, so that a path with '.' or '+' matches itself.
root_re=$(printf '%s' "$root" | sed 's/[]\\^$.*+?(){}|[]/\\&/g')
files_re="^$root_re/src/($core)/"

echo "== clang-format (every tracked C++ file)"
# One clang-format process per hundred files; each file it would change is named in its
# "code should be clang-formatted" findings.
unformatted=$(git ls-files -z '*.cpp' '*.hpp' '*.h' |
  xargs -0 -r -n 100 clang-format --dry-run --Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -z "$unformatted" ]; then
  echo "clang-format: no findings"
else
  echo "clang-format would change these files (clang-format -i FILE):"
  printf '  %s\n' $unformatted
  status=1
fi

echo "== clang-tidy (the Qt-free C++)"
# The compilation databases are written at configure time; nothing needs to be built.
if [ ! -f build/compile_commands.json ]; then
  cmake --preset release >/dev/null || exit 1
fi
if [ ! -f build-web/compile_commands.json ]; then
  (export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"; cmake --preset web >/dev/null) || exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# clang-tidy over every file of the database in directory $1; its findings in plain text.
# The database holds unity batches, which include their sources by design: the check for
# an included .cpp would fire on each.
tidy() {
  local db=$1 filter=$2 log=$1/log checks=-bugprone-suspicious-include
  if command -v run-clang-tidy >/dev/null 2>&1; then
    run-clang-tidy -p "$db" -j "$jobs" -quiet -checks="$checks" -header-filter="$filter" >"$log" 2>&1
  else
    python3 -c 'import json, sys; print("\n".join(e["file"] for e in json.load(open(sys.argv[1]))))' \
      "$db/compile_commands.json" |
      xargs -r -P "$jobs" -n 1 clang-tidy -p "$db" --quiet --checks="$checks" \
        --header-filter="$filter" >"$log" 2>&1
  fi
  local tidy_status=$?
  # run-clang-tidy echoes every invocation and colours its findings even into a file, and
  # clang counts the warnings it hid: keep the findings.
  local noise='^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E "$noise"
  return "$tidy_status"
}
# The host's Qt-free folders, then web/wasm as emscripten compiles it.
wasm_re="^$root_re/web/wasm/"
for part in host wasm; do
  start=$SECONDS
  mkdir -p "$work/$part"
  if [ "$part" = host ]; then
    count=$(python3 scripts/tidy_database.py build "$files_re" "$work/$part") || { status=1; continue; }
    filter=$files_re
  else
    count=$(NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" \
      python3 scripts/tidy_database.py build-web "$wasm_re" "$work/$part" --emscripten) || { status=1; continue; }
    filter=$wasm_re
  fi
  if tidy "$work/$part" "$filter"; then
    echo "clang-tidy ($part): $count files, no findings ($((SECONDS - start)) s)"
  else
    echo "clang-tidy ($part): $count files, FINDINGS ($((SECONDS - start)) s)"
    status=1
  fi
done

echo "== ESLint (web/page, web/tests, web/tools)"
start=$SECONDS
if [ ! -x web/node_modules/.bin/eslint ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error) || exit 1
fi
if (cd web && node_modules/.bin/eslint .); then
  echo "ESLint: no findings ($((SECONDS - start)) s)"
else
  echo "ESLint: FINDINGS ($((SECONDS - start)) s)"
  status=1
fi
exit "$status"
