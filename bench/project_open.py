#!/usr/bin/env python3
"""Opens generated projects in the editor and in the plain tree, side by side.

  bench/project_open.py [--build DIR] [--sizes 1000,10000,...] [--wide N]
                        [--shape F,D] [--reps R] [--projects DIR] [--markdown]

Run it through bench/project_open.sh, which builds the Release binaries and
provides a display. For every size (files; projects from gen_project.py
with F files and D sub-folders per folder, 10,10 by default, made once and
kept in --projects) it runs, R times each, interleaved:

  editor full     qel_editor --self-test DIR      (every item bound, checked)
  editor window   qel_editor --screenshot F DIR   (open to a usable window)
  plain reads     qel_bench_plaintree DIR         (reads every file, hidden)
  plain bytes     qel_bench_plaintree --keep-bytes DIR
  plain window    qel_bench_plaintree --screenshot F DIR

and each on a project of 10 files, the fixed cost of a start. Time is the
wall time of the whole process (median of R), CPU time its user + system
time, peak memory the child's ru_maxrss (median). Per file: (CPU time or
memory - the 10-file run's) / (files - 10); CPU time, because a loaded
machine stretches wall time more than the work. The ratios and the goals
are printed per size.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# Files of the smallest project, whose run gives the fixed cost of a start.
BASE = 10


def run(cmd):
    """Wall seconds, CPU seconds and peak KiB of one run of cmd."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.stderr.write(out.decode(errors="replace")[-3000:])
        raise SystemExit("failed (%d): %s" % (proc.returncode, " ".join(cmd)))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def project(root, name, gen_args):
    path = os.path.join(root, name)
    stamp = os.path.join(path, ".generated")
    if not os.path.exists(stamp):
        if os.path.exists(path):
            subprocess.check_call(["rm", "-rf", path])
        subprocess.check_call([sys.executable, os.path.join(HERE, "gen_project.py"),
                               path] + gen_args, stdout=subprocess.DEVNULL)
        open(stamp, "w").close()
    return path


def cases(build, shot):
    editor = os.path.join(build, "examples", "editor", "qel_editor")
    plain = os.path.join(build, "bench", "qel_bench_plaintree")
    return [
        ("editor full", [editor, "--self-test"]),
        ("editor window", [editor, "--screenshot", shot]),
        ("plain reads", [plain]),
        ("plain bytes", [plain, "--keep-bytes"]),
        ("plain window", [plain, "--screenshot", shot]),
    ]


def measure(kinds, folder, reps):
    got = {name: [] for name, _ in kinds}
    for _ in range(reps):
        for name, cmd in kinds:
            got[name].append(run(cmd + [folder]))
    return {name: tuple(statistics.median(r[i] for r in runs) for i in range(3))
            for name, runs in got.items()}


def verdict(value, goal):
    return "pass" if value <= goal else "BEHIND"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build", "release"))
    parser.add_argument("--sizes", default="1000,10000,20000,100000")
    parser.add_argument("--wide", type=int, default=50000,
                        help="files of the wide folder (0: none)")
    parser.add_argument("--shape", default="10,10",
                        help="files and sub-folders per folder")
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--projects", default=None,
                        help="where generated projects are kept "
                             "(default <build>/projects)")
    parser.add_argument("--markdown", action="store_true")
    args = parser.parse_args()
    projects = args.projects or os.path.join(args.build, "projects")
    os.makedirs(projects, exist_ok=True)
    shot = os.path.join(tempfile.gettempdir(), "qel_project_open_%d.png" % os.getpid())
    kinds = cases(args.build, shot)

    per_folder, subfolders = (int(n) for n in args.shape.split(","))
    gen_shape = ["--per-folder", str(per_folder), "--subfolders", str(subfolders)]
    suffix = "" if args.shape == "10,10" else "-%dx%d" % (per_folder, subfolders)
    base = measure(kinds, project(projects, "tree-%d%s" % (BASE, suffix),
                                  ["--files", str(BASE)] + gen_shape), args.reps)
    rows = []
    for size in [int(s) for s in args.sizes.split(",") if s]:
        folder = project(projects, "tree-%d%s" % (size, suffix),
                         ["--files", str(size)] + gen_shape)
        rows.append(("tree", size, measure(kinds, folder, args.reps)))
    if args.wide > 0:
        folder = project(projects, "wide-%d" % args.wide, ["--wide", str(args.wide)])
        rows.append(("wide", args.wide, measure(kinds, folder, args.reps)))
    if os.path.exists(shot):
        os.remove(shot)

    md = args.markdown
    sep = " | " if md else "  "

    def line(cells):
        text = sep.join(str(c) for c in cells)
        print("| %s |" % text if md else text)

    print("load average at the end: %.1f %.1f %.1f; medians of %d runs" %
          (os.getloadavg() + (args.reps,)))
    head = ["project", "files", "case", "wall s", "cpu s", "peak MiB",
            "cpu us/file", "KiB/file"]
    line(head)
    if md:
        line(["---"] * len(head))
    for shape, size, got in rows:
        for name, (wall, cpu, rss) in got.items():
            b = base[name]
            line([shape, size, name, "%.2f" % wall, "%.2f" % cpu,
                  "%.0f" % (rss / 1024), "%.1f" % ((cpu - b[1]) / (size - BASE) * 1e6),
                  "%.2f" % ((rss - b[2]) / (size - BASE))])

    print()
    head = ["project", "files", "ratio", "value", "goal", "status"]
    line(head)
    if md:
        line(["---"] * len(head))
    per_file = {}
    for shape, size, got in rows:
        full = got["editor full"][0] / got["plain reads"][0]
        window = got["editor window"][0] / got["plain window"][0]
        mem_full = ((got["editor full"][2] - base["editor full"][2]) /
                    max(got["plain reads"][2] - base["plain reads"][2], 1))
        mem_window = ((got["editor window"][2] - base["editor window"][2]) /
                      max(got["plain window"][2] - base["plain window"][2], 1))
        big = shape == "tree" and size >= 100000
        line([shape, size, "full open / plain reads (time)", "%.2f" % full,
              "<=1.5" if big else "-", verdict(full, 1.5) if big else "-"])
        line([shape, size, "window / plain window (time)", "%.2f" % window,
              "<=0.3" if big else "-", verdict(window, 0.3) if big else "-"])
        # Below 10,000 files the peak memory moves by less than its noise.
        # The goals are stated at 100,000 files, as the time goals.
        if size >= 10000:
            line([shape, size, "full open / plain reads (memory per file)",
                  "%.2f" % mem_full, "<=1.5" if big else "-",
                  verdict(mem_full, 1.5) if big else "-"])
            line([shape, size, "window / plain window (memory per file)",
                  "%.2f" % mem_window, "-", "-"])
        if shape == "tree":
            per_file[size] = ((got["editor full"][1] - base["editor full"][1]) /
                              (size - BASE))
    if 20000 in per_file and 100000 in per_file:
        growth = per_file[100000] / per_file[20000]
        line(["tree", "20000->100000", "editor full: cpu time per file growth",
              "%.2f" % growth, "<=1.3", verdict(growth, 1.3)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
