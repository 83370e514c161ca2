#!/usr/bin/env python3
"""Prints the pair table of a qel_bench run.

Usage: report.py <benchmark JSON output>... [--markdown] [--strings]

--strings prints the string bridge's pairs only (one converter path's run).

Reads the medians of the run (--benchmark_repetitions=N with aggregates, or
single runs, whose value is taken as is), then prints for each pair our
median, the peer's median, ours/peer and the goal with "pass" or "behind".
Times are CPU time per operation, in ns. Standard library only.
"""
import json
import sys

# (label, ours, peer, goal on ours/peer)
KINDS = ("ascii", "mixed", "latin", "cyrillic", "greek", "arabic", "indic", "korean",
         "thai", "cjk", "chat")
# ASCII keeps the ratios it had before the real-language rows came in.
ASCII_TO_WX = {16: 0.33, 256: 0.125, 65536: 0.067}
ASCII_TO_TEXT = {16: 0.55, 256: 0.17, 65536: 0.125}


def to_wx_goals(kind, size):
    """Goals of text->wx against FromUTF8, ICU and the output's memcpy."""
    if kind == "ascii":
        return ASCII_TO_WX[size], None, None
    if size == 16:
        return None, None, None
    if size == 256:
        return 0.25, 0.6, None
    return None, 0.6, 12.0


def to_text_goals(kind, size):
    """Goals of wx->text against std::string(utf8_str()), ICU and the
    output's memcpy."""
    if kind == "ascii":
        return ASCII_TO_TEXT[size], (None if size == 16 else 1.0), None
    if size == 16:
        return 1.0, None, None
    if size == 256:
        return 0.5, 1.0, None
    return 0.6, 1.0, 12.0


STR_PAIRS = []
for kind in KINDS:
    for size in (16, 256, 65536):
        fromutf8_goal, icu_goal, outcpy_goal = to_wx_goals(kind, size)
        STR_PAIRS.append((f"text->wx {kind} {size} B vs FromUTF8",
                          f"TextToWx/ours/{kind}/{size}",
                          f"TextToWx/fromutf8/{kind}/{size}", fromutf8_goal))
        STR_PAIRS.append((f"text->wx {kind} {size} B vs ICU",
                          f"TextToWx/ours/{kind}/{size}",
                          f"TextToWx/icu/{kind}/{size}", icu_goal))
        # memcpy of the UTF-32 result into a buffer allocated once.
        STR_PAIRS.append((f"text->wx {kind} {size} B vs memcpy of the output",
                          f"TextToWx/ours/{kind}/{size}",
                          f"TextToWx/outcpy/{kind}/{size}", outcpy_goal))
        # One hook block of count + 1 units and the wxString of ready
        # characters: what a call of the contract costs before it converts.
        STR_PAIRS.append((f"text->wx {kind} {size} B vs hook block + wxString",
                          f"TextToWx/ours/{kind}/{size}",
                          f"TextToWx/floor/{kind}/{size}", None))
        STR_PAIRS.append((f"text->wx {kind} {size} B vs wide floor",
                          f"TextToWx/ours/{kind}/{size}",
                          f"TextToWx/wide/{kind}/{size}", None))
        STR_PAIRS.append((f"text->wx {kind} {size} B vs memcpy of the input",
                          f"TextToWx/ours/{kind}/{size}",
                          f"TextToWx/memcpy/{kind}/{size}", None))
    for size in (16, 256, 65536):
        utf8str_goal, icu_goal, outcpy_goal = to_text_goals(kind, size)
        STR_PAIRS.append((f"wx->text {kind} {size} B vs std::string(utf8_str())",
                          f"WxToText/ours/{kind}/{size}",
                          f"WxToText/utf8str/{kind}/{size}", utf8str_goal))
        STR_PAIRS.append((f"wx->text {kind} {size} B vs ICU",
                          f"WxToText/ours/{kind}/{size}",
                          f"WxToText/icu/{kind}/{size}", icu_goal))
        STR_PAIRS.append((f"wx->text {kind} {size} B vs memcpy of the output",
                          f"WxToText/ours/{kind}/{size}",
                          f"WxToText/outcpy/{kind}/{size}", outcpy_goal))
        STR_PAIRS.append((f"wx->text {kind} {size} B vs hook block + engine string",
                          f"WxToText/ours/{kind}/{size}",
                          f"WxToText/floor/{kind}/{size}", None))

TREE_PAIRS = [
    ("NodeOfTreeItemId (ctrl facade) vs GetItemData", "Lookup/ours/ctrlfacade",
     "Lookup/raw", 2.0),
    ("NodeOfTreeItemId (shipped facade) vs GetItemData", "Lookup/ours/shipped",
     "Lookup/raw", 2.0),
    # The facade call the contract asks for, inline: what no implementation
    # of the look-up can go below.
    ("lookup floor (facade call + GetItemData, inline) vs GetItemData",
     "Lookup/floor", "Lookup/raw", None),
    ("NodeOfTreeItemId (ctrl facade) vs the floor", "Lookup/ours/ctrlfacade",
     "Lookup/floor", None),
]
for n in (10, 1000, 100000):
    TREE_PAIRS.append((f"NodeIdxOfDep shipped {n} children vs cookie walk",
                       f"ChildIdx/shipped/{n}", f"ChildIdx/cookie/{n}",
                       3.0 if n >= 1000 else None))
for n in (10, 1000, 100000):
    TREE_PAIRS.append((f"NodeIdxOfDep naive {n} children vs cookie walk",
                       f"ChildIdx/naive/{n}", f"ChildIdx/cookie/{n}", None))
for n in (12500, 50000):
    TREE_PAIRS.append((f"wide folder {n}: depth-first walk shipped vs cookie",
                       f"Walk/depthfirst/shipped/{n}",
                       f"Walk/depthfirst/cookie/{n}", None))
    TREE_PAIRS.append((f"wide folder {n}: depth-first vs siblings-only (shipped)",
                       f"Walk/depthfirst/shipped/{n}",
                       f"Walk/siblings/shipped/{n}", None))
TREE_PAIRS += [
    ("bind 100,000 (append+bind+delete) vs plain data", "Bind/ours/100000",
     "Bind/plain/100000", 1.3),
    ("bind 100,000 (append+bind, delete untimed) vs plain data",
     "BindAppend/ours/100000", "BindAppend/plain/100000", None),
]
PTR_PAIRS = [
    # Two locked atomic operations bound a counted copy+release, as they
    # bound shared_ptr's: the floor is an inline std::atomic<int> count.
    ("counted pointer copy+release vs intrusive atomic", "Ptr/ours",
     "Ptr/intrusive", 1.05),
    ("counted pointer copy+release vs shared_ptr", "Ptr/ours", "Ptr/shared", None),
    ("eye attach+detach vs wxWeakRef", "EyeAttach/ours", "EyeAttach/wxweakref", 1.0),
    ("eye read vs wxWeakRef::get", "EyeRead/ours", "EyeRead/wxweakref", 1.0),
    ("clear 1,000 eyes vs 1,000 wxWeakRefs", "EyeClear/ours/1000",
     "EyeClear/wxweakref/1000", 1.0),
    ("eye attach+detach vs weak_ptr create+destroy", "EyeAttach/ours",
     "EyeAttach/weak", None),
    ("eye read vs weak_ptr::lock", "EyeRead/ours", "EyeRead/weak", None),
    ("clear 1,000 eyes vs 1,000 weak_ptrs expiring", "EyeClear/ours/1000",
     "EyeClear/weak/1000", None),
    ("detach 1,000 eyes oldest first vs 1,000 wxWeakRefs", "EyeDetach/ours/1000",
     "EyeDetach/wxweakref/1000", None),
]
# Names with Iterations(1) carry a suffix.
ALIASES = {"ChildIdx/naive/100000": "ChildIdx/naive/100000/iterations:1",
           "Memory/bind/100000": "Memory/bind/100000/iterations:1"}


def load(paths):
    runs, medians = {}, {}
    benchmarks = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            benchmarks += json.load(f)["benchmarks"]
    for b in benchmarks:
        name = b.get("run_name", b["name"])
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = b
        else:
            runs.setdefault(name, []).append(b)
    for name, lst in runs.items():
        if name not in medians:
            lst = sorted(lst, key=lambda r: r["cpu_time"])
            medians[name] = lst[len(lst) // 2]
    return medians


def ns(b):
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    return b["cpu_time"] * scale


def fmt_ns(v):
    if v >= 1e6:
        return f"{v / 1e6:.2f} ms"
    if v >= 1e3:
        return f"{v / 1e3:.2f} us"
    return f"{v:.2f} ns"


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    markdown = "--markdown" in argv
    strings_only = "--strings" in argv
    med = load([a for a in argv[1:] if a not in ("--markdown", "--strings")])

    def get(name):
        return med.get(name) or med.get(ALIASES.get(name, ""))

    rows, behind = [], 0

    def add(label, ours, peer, ratio, goal, better_low=True, check=None):
        # `check` is the value held against the goal (the ratio by default).
        nonlocal behind
        value = ratio if check is None else check
        if goal is None:
            status = "-"
        else:
            ok = value <= goal if better_low else value >= goal
            status = "pass" if ok else "BEHIND"
            behind += 0 if ok else 1
        gtxt = "-" if goal is None else (f"<={goal:g}" if better_low else f">={goal:g}")
        rtxt = "-" if ratio is None else f"{ratio:.3f}"
        rows.append((label, ours, peer, rtxt, gtxt, status))

    if strings_only:
        return strings_tables(med, markdown)
    for group in (STR_PAIRS, TREE_PAIRS, PTR_PAIRS):
        for label, o, p, goal in group:
            bo, bp = get(o), get(p)
            if bo is None or bp is None:
                continue
            add(label, fmt_ns(ns(bo)), fmt_ns(ns(bp)), ns(bo) / ns(bp), goal)
        if group is STR_PAIRS:
            b = get("TextToWx/ours/ascii/65536")
            if b is not None and "bytes_per_second" in b:
                gbs = b["bytes_per_second"] / 1e9
                add("text->wx ascii 64 KiB throughput (GB/s)", f"{gbs:.2f}",
                    "-", None, 3.0, better_low=False, check=gbs)
        if group is TREE_PAIRS:
            for facade in ("shipped", "naive", "cookie"):
                per = {}
                for n in (10, 1000, 100000):
                    b = get(f"ChildIdx/{facade}/{n}")
                    if b is not None:
                        per[n] = ns(b) / n
                for a, c in ((10, 1000), (1000, 100000)):
                    if a in per and c in per:
                        rows.append((f"NodeIdxOfDep {facade}: per child {c} / per child {a}",
                                     fmt_ns(per[c]), fmt_ns(per[a]),
                                     f"{per[c] / per[a]:.3f}", "-", "-"))
            per = {}
            for n in (12500, 50000):
                b = get(f"Walk/depthfirst/shipped/{n}")
                if b is not None:
                    per[n] = ns(b) / n
            if len(per) == 2:
                add("depth-first walk shipped: per child 50000 / per child 12500",
                    fmt_ns(per[50000]), fmt_ns(per[12500]),
                    per[50000] / per[12500], 1.3)
            m = get("Memory/bind/100000")
            if m is not None:
                add("engine heap bytes per bound item (goal in bytes)",
                    f"{m['engine_bytes_per_item']:.1f} B",
                    f"{m['plain_sizeof']:.0f} B (sizeof plain)",
                    m["engine_bytes_per_item"] / m["plain_sizeof"], 32.0,
                    check=m["engine_bytes_per_item"])
                rows.append(("engine heap bytes per bound item (malloc usable)",
                             f"{m['engine_usable_per_item']:.1f} B",
                             f"{m['plain_usable']:.0f} B (plain)",
                             f"{m['engine_usable_per_item'] / m['plain_usable']:.3f}",
                             "-", "-"))

    head = ("pair", "ours", "peer", "ours/peer", "goal", "status")
    print_table(head, rows, markdown)
    print(f"\n{behind} goal(s) behind" if behind else "\nall goals met")
    kernel_rows = [] if strings_only else kernel_table(med)
    if kernel_rows:
        print("\nconverter kernels by path (ns per call; the last column: the widest"
              " path over sse2)\n")
        print_table(("kernel", "text", "scalar", "sse2", "avx2", "avx512", "widest/sse2"),
                    kernel_rows, markdown)
    return 0


def strings_tables(med, markdown):
    """One run's string bridge, compact: a row per direction, text and size,
    our median and its ratio to each peer, and the goals it misses."""
    directions = (
        ("text->wx", "TextToWx", to_wx_goals,
         (("fromutf8", "/FromUTF8"), ("icu", "/ICU"), ("outcpy", "/memcpy out"),
          ("floor", "/block+wxString"))),
        ("wx->text", "WxToText", to_text_goals,
         (("utf8str", "/utf8_str"), ("icu", "/ICU"), ("outcpy", "/memcpy out"),
          ("floor", "/block+CUtilStr"))),
    )
    behind = 0
    for label, prefix, goals_of, peers in directions:
        head = ("text", "size", "ours") + tuple(h for _, h in peers) + ("goals",)
        rows = []
        for kind in KINDS:
            for size in (16, 256, 65536):
                ours = med.get(f"{prefix}/ours/{kind}/{size}")
                if ours is None:
                    continue
                goals = dict(zip(("utf8str" if prefix == "WxToText" else "fromutf8", "icu",
                                  "outcpy"), goals_of(kind, size)))
                cells, missed, held = [], [], 0
                for peer, title in peers:
                    b = med.get(f"{prefix}/{peer}/{kind}/{size}")
                    if b is None:
                        cells.append("-")
                        continue
                    r = ns(ours) / ns(b)
                    goal = goals.get(peer)
                    mark = ""
                    if goal is not None:
                        held += 1
                        if r > goal:
                            missed.append(f"{title[1:]} <={goal:g}")
                            mark = " !"
                    cells.append(f"{r:.3f}{mark}")
                behind += len(missed)
                status = "-" if held == 0 else ("pass" if not missed else
                                                 "BEHIND " + ", ".join(missed))
                rows.append((kind, f"{size} B", fmt_ns(ns(ours)), *cells, status))
        print(f"\n{label}\n")
        print_table(head, rows, markdown)
    print(f"\n{behind} goal(s) behind" if behind else "\nall goals met")
    return 0


def print_table(head, rows, markdown):
    if markdown:
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        for r in rows:
            print("| " + " | ".join(r) + " |")
        return
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    line = "  ".join(h.ljust(w) for h, w in zip(head, widths))
    print(line)
    print("-" * len(line))
    for r in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))


def kernel_table(med):
    """Rows of Kernel/<dir>/<pass>/<path>/<kind>/<size>, one per case."""
    paths = ("scalar", "sse2", "avx2", "avx512")
    rows = []
    for direction, steps in (("8to16", ("count", "fill")), ("16to8", ("count", "fill")),
                             ("wide", ("widen", "narrow"))):
        for step in steps:
            for kind in KINDS:
                for size in (16, 256, 65536):
                    got = {p: med.get(f"Kernel/{direction}/{step}/{p}/{kind}/{size}")
                           for p in paths}
                    if got["sse2"] is None:
                        continue
                    cells = [fmt_ns(ns(got[p])) if got[p] else "-" for p in paths]
                    widest = next(got[p] for p in reversed(paths) if got[p])
                    rows.append((f"{direction} {step}", f"{kind} {size} B", *cells,
                                 f"{ns(widest) / ns(got['sse2']):.3f}"))
    return rows


if __name__ == "__main__":
    sys.exit(main(sys.argv))
