#!/usr/bin/env python3
"""Start-up of the whole program to its windows, on an Xvfb display of its own.

Each run starts `corantine` (optionally with a document) under a fresh home,
watches the display's top-level windows with xev, and notes when the first
window (the splash) and the document window are mapped; the program is then
ended. Each round runs a bare Qt widget window (`corantine_bare_window`, built
with the benchmarks in the bench build folder), the same window showing one
line of text (Qt's font start-up, the floor of a window that shows text), the
program without a document and the program with a document of TITLES titles
(10,000 by default) made here. Medians are printed, and the median [lowest,
highest] of each round's ratio of the splash and of the empty document window
to the bare window (goals: at most 1.3 and 1.6) and to the window with text.
A run whose windows do not show within a minute, or whose program or xev
ends first, fails the script: it says why, prints no figure and ends with
status 1.

Usage: bench/startup.py [build folder] [runs] [titles] [bench build folder]
STARTUP_PRELOAD, when set, becomes the program's LD_PRELOAD: libraries that it
loads at start as though it were linked with them (to compare with a program
that links libmpv and FFmpeg).
"""
import os
import queue
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
titles = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
program = os.path.join(os.path.abspath(build), "corantine")
bench_build = sys.argv[4] if len(sys.argv) > 4 else "build-bench"
bare = os.path.join(os.path.abspath(bench_build), "bench", "corantine_bare_window")
DOCUMENT_WIDTH = 500  # the splash is narrower; the document window is wider


def document_of_titles(path):
    blocks = []
    for n in range(titles):
        start = 900000 + n * 100
        def tc(frames):
            return "%02d:%02d:%02d:%02d" % (frames // 90000, frames // 1500 % 60, frames // 25 % 60, frames % 25)
        blocks.append("/tc %s %s&#13;Title number %d has a first line&#13;&lt;i&gt;and a second one&lt;/i&gt;"
                      % (tc(start), tc(start + 50), n + 1))
    text = "&#13;&#13;".join(blocks)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<xmldict>\n'
                  "\t<key>titlelist</key><string>%s</string>\n</xmldict>\n" % text)


def start_display(home):
    for number in range(140, 200):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
            display = ":%d" % number
            server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists("/tmp/.X11-unix/X%d" % number):
                    return server, display
                time.sleep(0.05)
            server.kill()
    sys.exit("no display could be started")


LIMIT = 60  # seconds a run may take to show its windows


def lines_of(stream, into):
    """Puts each line of stream into the queue, then None at its end."""
    for line in stream:
        into.put(line)
    into.put(None)


def one_run(display, home, arguments, command=None):
    """(first window ms, document window ms) of one run, or a string saying why the run failed."""
    errors = open(os.path.join(home, "xev-errors"), "w+")
    watcher = subprocess.Popen(["stdbuf", "-oL", "xev", "-display", display, "-root", "-event", "substructure"],
                               stdout=subprocess.PIPE, stderr=errors, text=True)
    lines = queue.Queue()
    threading.Thread(target=lines_of, args=(watcher.stdout, lines), daemon=True).start()
    time.sleep(0.3)
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"))
    if os.environ.get("STARTUP_PRELOAD"):
        environment["LD_PRELOAD"] = os.environ["STARTUP_PRELOAD"]
    begin = time.monotonic()
    child = subprocess.Popen([command or program] + arguments, env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sizes = {}
    first = document = None
    failure = None
    created = re.compile(r"window (0x[0-9a-f]+), \(-?\d+,-?\d+\), width (\d+)")
    mapped = re.compile(r"window (0x[0-9a-f]+), override")
    pending = None
    while document is None:
        left = LIMIT - (time.monotonic() - begin)
        if left <= 0:
            failure = "no %s window within %d s" % ("first" if first is None else "document", LIMIT)
            break
        try:
            line = lines.get(timeout=min(left, 0.5))
        except queue.Empty:
            if child.poll() is not None:
                failure = "it ended with status %d before its windows showed" % child.returncode
                break
            continue
        if line is None:
            errors.seek(0)
            failure = "xev ended: %s" % (errors.read().strip() or "status %s" % watcher.wait())
            break
        if line.startswith("CreateNotify") or line.startswith("MapNotify"):
            pending = line.split()[0]
            continue
        if pending == "CreateNotify" and (m := created.search(line)):
            sizes[m.group(1)] = int(m.group(2))
            pending = None
        elif pending == "MapNotify" and (m := mapped.search(line)):
            now = (time.monotonic() - begin) * 1000
            first = first or now
            if command or sizes.get(m.group(1), 0) > DOCUMENT_WIDTH:
                document = now
            pending = None
    child.send_signal(signal.SIGKILL)
    child.wait(timeout=LIMIT)
    watcher.kill()
    watcher.wait(timeout=LIMIT)
    errors.close()
    if failure:
        return "%s %s: %s" % (os.path.basename(command or program), " ".join(arguments), failure)
    return first, document


with tempfile.TemporaryDirectory() as work:
    document_file = os.path.join(work, "titles.crn")
    document_of_titles(document_file)
    server, display = start_display(work)
    try:
        results = {"bare": [], "label": [], "none": [], "doc": []}
        load_before = open("/proc/loadavg").read().split()[0:3]
        for _ in range(runs):
            results["bare"].append(one_run(display, tempfile.mkdtemp(dir=work), [], bare))
            results["label"].append(one_run(display, tempfile.mkdtemp(dir=work), ["label"], bare))
            results["none"].append(one_run(display, tempfile.mkdtemp(dir=work), []))
            results["doc"].append(one_run(display, tempfile.mkdtemp(dir=work), [document_file]))
    finally:
        server.terminate()
        try:
            server.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()

# A failed run's time is no figure: none is printed.
failed = [r for rs in results.values() for r in rs if isinstance(r, str)]
if failed:
    print("a timed run failed, so no figure is printed:", file=sys.stderr)
    for reason in failed:
        print("  " + reason, file=sys.stderr)
    sys.exit(1)


def median(values):
    return "%.0f ms" % statistics.median(values)


def ratios(which, index, floor="bare"):
    values = sorted(r[index] / b[0] for r, b in zip(results[which], results[floor]))
    return "%.2f [%.2f, %.2f]" % (statistics.median(values), values[0], values[-1])

print("load average: before %s, after %s" % (load_before, open("/proc/loadavg").read().split()[0:3]))
print("bare Qt widget window: %s; with a line of text: %s" % (
    median([r[0] for r in results["bare"]]), median([r[0] for r in results["label"]])))
print("no document:  first window %s, document window %s" % (
    median([r[0] for r in results["none"]]), median([r[1] for r in results["none"]])))
print("%d-title document: first window %s, document window %s" % (
    titles, median([r[0] for r in results["doc"]]), median([r[1] for r in results["doc"]])))
print("over the bare window, each round: splash %s (goal <= 1.3), empty document window %s (goal <= 1.6)" % (
    ratios("none", 0), ratios("none", 1)))
print("over the window with a line of text, each round: splash %s, empty document window %s" % (
    ratios("none", 0, "label"), ratios("none", 1, "label")))
