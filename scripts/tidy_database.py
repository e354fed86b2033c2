#!/usr/bin/env python3
"""Writes a compilation database for clang-tidy: the entries of SOURCE_DIR's
compile_commands.json whose file matches FILTER, into OUT_DIR.

  tidy_database.py SOURCE_DIR FILTER OUT_DIR [--emscripten]

Warning options clang does not know (GCC's) are passed over. A precompiled header of
the build is left out: GCC's .gch beside it is not a header clang can read, and the
files include what they use anyway. With --emscripten, em++
is replaced by clang++ with the target, sysroot and definitions em++ adds itself
(em++ --cflags), less the code generator's -mllvm options, which mean nothing to an
analysis. A unity build's batch file is kept whole when one of the sources it includes
matches: clang-tidy then reads the heavy headers (CLI11, the JSON library) once a batch
instead of once a source, and the header filter reports what it finds in each source.
Prints how many source files the database covers; exits 1 when none.
"""
import json
import re
import shlex
import subprocess
import sys


def emscripten_flags():
    added = subprocess.run(["em++", "--cflags"], capture_output=True, text=True,
                           check=True).stdout.split()
    flags = []
    skip = False
    for flag in added:
        if skip:
            skip = False
        elif flag == "-mllvm":
            skip = True
        else:
            flags.append(flag)
    return flags


def without_pch(words):
    out = []
    skip = False
    for i, word in enumerate(words):
        if skip:
            skip = False
            continue
        if word == "-include" and i + 1 < len(words) and "cmake_pch" in words[i + 1]:
            skip = True
            continue
        if word in ("-Winvalid-pch", "-fpch-instantiate-templates"):
            continue
        out.append(word)
    return out


def sources_of(entry):
    """The source files an entry compiles: a unity batch's included files, or its own."""
    if "/Unity/unity_" not in entry["file"]:
        return [entry["file"]]
    included = re.findall(r'^#include "(.+)"$', open(entry["file"]).read(), re.MULTILINE)
    return included


def main():
    source, pattern, out_dir = sys.argv[1:4]
    emscripten = "--emscripten" in sys.argv[4:]
    extra = emscripten_flags() if emscripten else []
    entries = []
    seen = set()
    for entry in json.load(open(source + "/compile_commands.json")):
        covered = [file for file in sources_of(entry)
                   if re.search(pattern, file) and file not in seen]
        if not covered:
            continue
        seen.update(covered)
        words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        words = without_pch(words)
        if emscripten:
            words = ["clang++"] + extra + words[1:]
        # GCC's own warning options (the build names some for GCC only) are not clang's.
        words = words[:1] + ["-Wno-unknown-warning-option"] + words[1:]
        entries.append({"directory": entry["directory"], "file": entry["file"], "arguments": words})
    if not entries:
        print(f"no file matching {pattern} in {source}/compile_commands.json", file=sys.stderr)
        return 1
    with open(out_dir + "/compile_commands.json", "w") as out:
        json.dump(entries, out, indent=1)
    print(len(seen))
    return 0


if __name__ == "__main__":
    sys.exit(main())
