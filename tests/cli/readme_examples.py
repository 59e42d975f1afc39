"""The README's examples of korventa-solve, run: each "$ korventa-solve ..."
line in a code block, with the lines under it up to the next "$" line or the
block's end as its standard output. An "…" in the shown output stands for
any text, so an example may shorten what it shows.

    readme_examples.py KORVENTA_SOLVE README.md
"""

import os
import re
import shlex
import subprocess
import sys


def examples(readme):
    """(command line, shown output lines) for every example in the README."""
    found = []
    in_block = False
    current = None
    for line in readme.splitlines():
        if line.startswith("```"):
            if current:
                found.append(current)
            current = None
            in_block = not in_block
            continue
        if not in_block:
            continue
        if line.startswith("$ "):
            if current:
                found.append(current)
            current = (line[2:], []) if line.startswith("$ korventa-solve") else None
        elif current:
            current[1].append(line)
    return found


def matches(shown, output):
    pattern = "".join(".*" if part == "…" else re.escape(part) for part in re.split("(…)", shown))
    return re.fullmatch(pattern, output, re.DOTALL) is not None


def main():
    solve, readme_path = sys.argv[1:3]
    with open(readme_path, encoding="utf-8") as readme:
        found = examples(readme.read())
    if not found:
        print("no korventa-solve examples found in the README", file=sys.stderr)
        return 1
    failed = 0
    for command, shown in found:
        args = shlex.split(command)[1:]
        run = subprocess.run([solve] + args, capture_output=True, text=True, timeout=60,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
        expected = "\n".join(shown) + "\n" if shown else ""
        if not matches(expected, run.stdout):
            failed += 1
            print(f"$ {command}\nshows:\n{expected}gives:\n{run.stdout}", file=sys.stderr)
    print(f"{len(found) - failed} of {len(found)} README examples give what they show")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
