#!/usr/bin/env python3
"""Writes a seeded project folder for the project-open benchmark.

  bench/gen_project.py OUT --files N [--seed S] [--per-folder F] [--subfolders D]
  bench/gen_project.py OUT --wide N [--seed S]
  (either with --empty: the same names, every file empty; with --odd: a
  folder "odd" of entries a real project meets, see add_odd)

Tree shape (default): every folder holds F = 10 files and up to D = 10
sub-folders; folders are made breadth first until N files exist, so a
project of N files has N / F folders (the last one may hold fewer files) and
depth about log_D(N / F). With --wide, the project holds one folder "wide"
with N files and nothing else.

Files: "f<i>.<ext>", the kind cycling text (.txt, .md, .cfg, .json: 80 %)
and binary (.bin, with zero bytes: 20 %); sizes are uniform in 64..512
bytes (288 on average). Folders are "d<i>". The same arguments always give
the same names and bytes (Python's random.Random(seed), stable across
versions). OUT must not exist or must be empty.
"""
import argparse
import os
import random
import sys

TEXT_EXTS = (".txt", ".md", ".cfg", ".json")
WORDS = ("asset", "mesh", "texture", "level", "light", "shader", "sound",
         "entity", "camera", "material", "script", "prefab")


def file_bytes(rng, ext, size):
    if ext == ".bin":
        return bytes(rng.choice((0, rng.randrange(256))) for _ in range(size))
    words = []
    length = 0
    while length < size:
        word = rng.choice(WORDS)
        words.append(word)
        length += len(word) + 1
    return (" ".join(words)[:size - 1] + "\n").encode()


EMPTY = False


def write_files(rng, folder, count, first):
    for i in range(count):
        n = first + i
        ext = ".bin" if n % 5 == 4 else TEXT_EXTS[n % len(TEXT_EXTS)]
        data = b"" if EMPTY else file_bytes(rng, ext, rng.randint(64, 512))
        with open(os.path.join(folder, "f%d%s" % (i, ext)), "wb") as out:
            out.write(data)


def make_tree(out, files, per_folder, subfolders, rng):
    queue = [out]
    made = 0
    head = 0
    while made < files:
        folder = queue[head]
        head += 1
        count = min(per_folder, files - made)
        write_files(rng, folder, count, made)
        made += count
        # Sub-folders only as long as files are left for them.
        left = files - made - per_folder * (len(queue) - head)
        for d in range(subfolders):
            if left <= 0:
                break
            sub = os.path.join(folder, "d%d" % d)
            os.mkdir(sub)
            queue.append(sub)
            left -= per_folder
    return len(queue)


def add_odd(out):
    """A folder "odd": names that are not UTF-8, names of 255 bytes and a
    path past PATH_MAX, links inside, out of the project, to themselves
    and to nothing, folders that cannot be read or listed, a named pipe."""
    odd = os.path.join(out, "odd")
    os.mkdir(odd)
    latin = os.path.join(os.fsencode(odd), b"caf\xe9")
    os.mkdir(latin)
    for name in (b"\xff\xfe.txt", b"na\xefve.md", b"plain.txt"):
        with open(os.path.join(latin, name), "wb") as f:
            f.write(b"bytes\n")
    with open(os.path.join(odd, "l" * 251 + ".txt"), "w") as f:
        f.write("long\n")
    # Folders of 250 bytes, nested past PATH_MAX (4096).
    fd = os.open(odd, os.O_RDONLY)
    for depth in range(18):
        name = ("%02d" % depth) + "n" * 248
        os.mkdir(name, dir_fd=fd)
        sub = os.open(name, os.O_RDONLY, dir_fd=fd)
        os.close(fd)
        fd = sub
        with open(os.open("f.txt", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "w") as f:
            f.write("deep\n")
    os.close(fd)
    os.symlink("../d0", os.path.join(odd, "link_in"))
    os.symlink("/usr/share", os.path.join(odd, "link_out"))
    os.symlink(".", os.path.join(odd, "link_self"))
    os.symlink("nowhere", os.path.join(odd, "link_none"))
    for name, mode in (("closed", 0o000), ("unlistable", 0o311)):
        folder = os.path.join(odd, name)
        os.mkdir(folder)
        os.mkdir(os.path.join(folder, "inner"))
        with open(os.path.join(folder, "secret.txt"), "w") as f:
            f.write("secret\n")
        os.chmod(folder, mode)
    with open(os.path.join(odd, "unreadable.txt"), "w") as f:
        f.write("no\n")
    os.chmod(os.path.join(odd, "unreadable.txt"), 0)
    os.mkfifo(os.path.join(odd, "pipe"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("--files", type=int)
    parser.add_argument("--wide", type=int)
    parser.add_argument("--seed", type=int, default=13)
    parser.add_argument("--per-folder", type=int, default=10)
    parser.add_argument("--subfolders", type=int, default=10)
    parser.add_argument("--empty", action="store_true",
                        help="empty files (benchmarks of names only)")
    parser.add_argument("--odd", action="store_true",
                        help="also a folder of odd entries (add_odd)")
    args = parser.parse_args()
    global EMPTY
    EMPTY = args.empty
    if (args.files is None) == (args.wide is None):
        parser.error("give exactly one of --files and --wide")
    if os.path.exists(args.out) and os.listdir(args.out):
        parser.error("%s exists and is not empty" % args.out)
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(args.seed)
    if args.wide is not None:
        wide = os.path.join(args.out, "wide")
        os.mkdir(wide)
        write_files(rng, wide, args.wide, 0)
        folders = 2
    else:
        folders = make_tree(args.out, args.files, max(args.per_folder, 1),
                            max(args.subfolders, 1), rng)
    if args.odd:
        add_odd(args.out)
    print("%s: %d files, %d folders" % (args.out, args.files or args.wide,
                                       folders))
    return 0


if __name__ == "__main__":
    sys.exit(main())
