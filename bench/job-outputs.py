#!/usr/bin/env python3
"""Every format a job writes, from one SubRip file, kept for comparison.

  bench/job-outputs.py write BUILD TITLES FOLDER   one file per format in FOLDER
  bench/job-outputs.py compare FOLDER FOLDER       the formats whose files differ

The SubRip file's titles mix one, two and three lines, italic and bold
tags, Latin-1 letters, typographic punctuation and characters that few
encodings hold, so that each writer's escapes and its warnings take part.
A comparison leaves out what changes from run to run: identifiers, the
creation date and time of a file, and the few bytes of EBU STL's header
that hold them. Exit status 1 when a job failed or wrote nothing (on
either side, or while writing), or when a file differs or is missing.
"""
import os
import re
import subprocess
import sys

FORMATS = ["Adobe Encore Image", "Adobe Encore Text", "Avid DS", "Blue Ray BDN", "Cinetyp Timecode",
           "DLP Cinema", "Digital Cinema Distribution Master Subtitle", "EBU (stl binary)", "EBU Arte",
           "EDL CMX3600", "EDL Premiere", "FAB", "Quicktime Text", "SAMI", "Scantitling", "SoftNI SUB",
           "Sonic Producer", "Sonic Scenarist", "Spruce Maestro", "STL Graphic", "STL Text", "Subrip",
           "Corantine 1.1", "Substation Alpha", "Text", "Text without comments", "Timed Text"]


def make_srt(path, count):
    def t(ms):
        return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
    step = min(80, 86000000 // (count + 1))  # every title within the day
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        for n in range(1, count + 1):
            start = n * step + step // 2
            lines = ["T %d" % n]
            if n % 2 == 0:
                lines.append("<i>line</i> two" if n % 3 == 0 else "line two")
            if n % 11 == 0:
                lines.append("<b>third</b> line")
            if n % 5 == 0:
                lines[0] += " caf\u00e9 \u00fcber"
            if n % 7 == 0:
                lines[-1] += " \u2014 \u201cquoted\u201d\u2026"
            if n % 13 == 0:
                lines[-1] += " \u20ac \u3042"
            out.write("%d\n%s --> %s\n%s\n\n" % (n, t(start), t(start + step // 2), "\n".join(lines)))


def job(path, source, target, form):
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<xmldict>\n'
                  "\t<key>importpath</key><string>%s</string>\n"
                  "\t<key>importformat</key><string>Subrip (.srt)</string>\n"
                  "\t<key>importtextencoding</key><string>UTF-8</string>\n"
                  "\t<key>importframerate</key><string>25</string>\n"
                  "\t<key>exportpath</key><string>%s</string>\n"
                  "\t<key>exportformat</key><string>%s</string>\n</xmldict>\n" % (source, target, form))


def name_of(form):
    return re.sub(r"[^A-Za-z0-9]+", "-", form).strip("-")


def failures(folder):
    """The formats whose job in FOLDER ended with a status other than 0 or wrote no file."""
    failed = []
    for form in FORMATS:
        base = os.path.join(folder, name_of(form))
        try:
            with open(base + ".status") as status:
                code = status.readline().strip()
        except OSError:
            code = "no status"
        if code != "0":
            failed.append("%s (status %s)" % (form, code))
        elif not os.path.exists(base + ".out") or os.path.getsize(base + ".out") == 0:
            failed.append("%s (no output)" % form)
    return failed


def report_failures(folder):
    failed = failures(folder)
    for form in failed:
        print("job failed in %s: %s" % (folder, form))
    return failed


def write(build, count, folder):
    program = os.path.join(os.path.abspath(build), "corantine")
    folder = os.path.abspath(folder)  # the job file names the input and the output
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "input.srt")
    make_srt(source, count)
    for form in FORMATS:
        target = os.path.join(folder, name_of(form) + ".out")
        job(os.path.join(folder, "job.job"), source, target, form)
        run = subprocess.run([program, "--job", os.path.join(folder, "job.job")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        with open(os.path.join(folder, name_of(form) + ".status"), "w") as out:
            out.write("%d\n%s" % (run.returncode, run.stderr.replace(folder, "FOLDER")))
    os.remove(os.path.join(folder, "job.job"))
    return 1 if report_failures(folder) else 0


UUID = re.compile(rb"[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}")
DATE = re.compile(rb"\d{4}-\d\d-\d\d[T ]\d\d:\d\d:\d\d(\.\d+)?([+-]\d\d:\d\d|Z)?|\d\d?/\d\d?/\d\d(\d\d)?")


def masked(name, data):
    if name.startswith("EBU"):
        return data[:224] + data[236:]  # the creation and revision dates
    return DATE.sub(b"DATE", UUID.sub(b"UUID", data))


def compare(first, second):
    failed = report_failures(first) + report_failures(second)
    differ = []
    for name in sorted(set(os.listdir(first)) | set(os.listdir(second))):
        paths = [os.path.join(first, name), os.path.join(second, name)]
        if not all(os.path.exists(p) for p in paths):
            differ.append(name + " (missing on one side)")
            continue
        a, b = (open(p, "rb").read() for p in paths)
        if masked(name, a) != masked(name, b):
            differ.append(name)
    for name in differ:
        print("differs:", name)
    print("%d files compared, %d differ, %d jobs failed" % (len(os.listdir(first)), len(differ), len(failed)))
    return 1 if differ or failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "write":
        sys.exit(write(sys.argv[2], int(sys.argv[3]), sys.argv[4]))
    elif len(sys.argv) == 4 and sys.argv[1] == "compare":
        sys.exit(compare(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(__doc__)
