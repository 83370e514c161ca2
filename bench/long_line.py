#!/usr/bin/env python3
"""Opens documents with very long lines in the editor, beside ordinary ones.

  bench/long_line.py [--build DIR] [--reps R] [--markdown]

Run it through bench/long_line.sh, which builds the Release editor and
provides a display. In a generated project (kept in <build>/projects/long)
it runs, R times each, interleaved, one process per run:

  qel_editor --screenshot F --select FILE DIR

for FILE among: a small document (the fixed cost of a start), single lines
of 10 MB and 60 MB, and 60 MB in lines of 80 bytes (the same bytes in the
view of ordinary text). Time is the wall time of the whole run, open to a
painted window and a saved picture (median of R); memory the peak RSS.
"""
import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from project_open import run  # noqa: E402  (wall s, CPU s, peak KiB of one run)

MB = 1000 * 1000
CASES = [
    ("small document (start)", "small.txt", None),
    ("one line of 10 MB", "line10.txt", (10 * MB, 0)),
    ("one line of 60 MB", "line60.txt", (60 * MB, 0)),
    ("60 MB in lines of 80 bytes", "lines60.txt", (60 * MB, 80)),
]


def make(path, size, width):
    if os.path.exists(path) and os.path.getsize(path) == size:
        return
    unit = b'{"key": "value", "n": 12345, "list": [1, 2, 3]}, '
    with open(path, "wb") as out:
        if width == 0:
            block = unit * (1 << 14)
            left = size
            while left > 0:
                out.write(block[:left])
                left -= len(block)
        else:
            line = (unit * (width // len(unit) + 1))[: width - 1] + b"\n"
            out.write(line * (size // width))
            out.write(b"x" * (size % width))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    editor = os.path.join(args.build, "examples", "editor", "qel_editor")
    project = os.path.join(args.build, "projects", "long")
    os.makedirs(project, exist_ok=True)
    with open(os.path.join(project, "small.txt"), "wb") as out:
        out.write(b"small\n")
    for _, name, shape in CASES:
        if shape is not None:
            make(os.path.join(project, name), *shape)
    got = {name: [] for _, name, _ in CASES}
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "shot.png")
        for _ in range(args.reps):
            for _, name, _ in CASES:
                wall, _, rss = run([editor, "--screenshot", shot, "--select", name, project])
                got[name].append((wall, rss))
    start = statistics.median(w for w, _ in got["small.txt"])
    rows = []
    for what, name, _ in CASES:
        wall = statistics.median(w for w, _ in got[name])
        rss = statistics.median(r for _, r in got[name]) / 1024
        rows.append((what, wall, wall - start, rss))
    if args.markdown:
        print("| document | open to a painted window | less the start | peak memory |")
        print("|---|---|---|---|")
        for what, wall, net, rss in rows:
            print("| %s | %.2f s | %.2f s | %.0f MiB |" % (what, wall, net, rss))
    else:
        for what, wall, net, rss in rows:
            print("%-28s %6.2f s  %6.2f s  %6.0f MiB" % (what, wall, net, rss))
    line60 = [r for r in rows if r[0] == "one line of 60 MB"][0]
    lines60 = [r for r in rows if r[0] == "60 MB in lines of 80 bytes"][0]
    print("goal: one line of 60 MB shown in under 1 s: %.2f s (%s); "
          "beside 60 MB of ordinary lines: %.2f" %
          (line60[1], "pass" if line60[1] < 1.0 else "FAIL", line60[1] / lines60[1]))


if __name__ == "__main__":
    main()
