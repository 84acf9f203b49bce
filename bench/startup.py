#!/usr/bin/env python3
"""Start-up of the program beside a bare main window, from exec to the first
painted window: the CPU time (user and system, all threads) and the resident
memory at that moment, as bench/README.md reports them.

Both programs run the same way: the same locale, the same platform plugin
(xcb on an Xvfb screen of their own, then offscreen), the same empty user
settings, and the probe (first_paint_probe, LD_PRELOAD) that stops each at its
first paint. The runs alternate, program then peer, for every repetition; the
medians, the fastest runs and the ratios are printed.

With --floor a third start runs in each repetition: the bare window showing
also the follow-up window's fonts and toolbar images (bare_window --fonts
--icons), and its ratio to the bare window is printed: what those texts and
images alone cost any window that shows them.

    bench/startup.py [--build build] [--repetitions 20] [--floor]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
# The copy of the program the end-to-end tests run.
sys.path.insert(0, str(SOURCE / "tests/e2e"))
from tromblo_e2e.program_copy import copy_program  # noqa: E402

# A patient file of the Windows program, full table: no name to ask for at
# start, nothing to complain about.
PATIENT_FILE = SOURCE / "tests/fixtures/app/Tromblo-windows.ini"


def program_folder(build, folder):
    program = copy_program(build, folder)
    # A colour-scheme file left in the build folder is read at start as well.
    if (build / "MERIDAN.INI").exists():
        shutil.copy2(build / "MERIDAN.INI", folder / "MERIDAN.INI")
    shutil.copy(PATIENT_FILE, folder / "tromblo.ini")
    return program


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
         "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    return server, ":" + number


def measure(program, env, report, arguments=()):
    report.unlink(missing_ok=True)
    subprocess.run([str(program), *arguments], env=env, check=True, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    fields = dict(item.split("=") for item in report.read_text().split())
    cpu = (int(fields["user_us"]) + int(fields["system_us"])) / 1e6
    return cpu, int(fields["rss_kib"]) / 1024


def medians(values):
    return (statistics.median(c for c, _ in values), statistics.median(m for _, m in values))


# A run is disturbed when it costs half as much again as the fastest: on a
# shared machine, fontconfig scanning the fonts while another process rewrites
# the system's font cache adds 60 to 120 ms to one run, not to a program.
def summary(name, values):
    cpu, rss = medians(values)
    fastest = min(c for c, _ in values)
    disturbed = sum(1 for c, _ in values if c > 1.5 * fastest)
    return "%s %5.1f ms (fastest %5.1f, %d disturbed) %5.1f MiB" % (
        name, cpu * 1000, fastest * 1000, disturbed, rss)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repetitions", type=int, default=20)
    parser.add_argument("--locale", default="fr_FR.UTF-8")
    parser.add_argument("--floor", action="store_true")
    arguments = parser.parse_args()
    build = Path(arguments.build).resolve()
    probe = build / "bench" / "libfirst_paint_probe.so"
    peer = build / "bench" / "bare_window"
    work = Path(tempfile.mkdtemp(prefix="tromblo-startup-"))
    server, display = start_xvfb()
    try:
        program = program_folder(build, work)
        report = work / "first-paint.txt"
        for platform in ("xcb", "offscreen"):
            env = dict(os.environ, LANG=arguments.locale, LC_ALL=arguments.locale,
                       LD_PRELOAD=str(probe), FIRST_PAINT_REPORT=str(report),
                       QT_QPA_PLATFORM=platform, DISPLAY=display,
                       XDG_CONFIG_HOME=str(work / "config"),
                       XDG_DATA_HOME=str(work / "data"))
            runs = {"tromblo": [], "bare_window": []}
            if arguments.floor:
                runs["floor"] = []
            for _ in range(arguments.repetitions):
                runs["tromblo"].append(measure(program, env, report))
                runs["bare_window"].append(measure(peer, env, report))
                if arguments.floor:
                    runs["floor"].append(measure(peer, env, report, ("--fonts", "--icons")))
            print("%-9s %s" % (platform, " | ".join(
                summary(name, values) for name, values in runs.items())))
            (cpu, rss), (peer_cpu, peer_rss) = (medians(runs[name])
                                                for name in ("tromblo", "bare_window"))
            fastest, peer_fastest = (min(c for c, _ in runs[name])
                                     for name in ("tromblo", "bare_window"))
            print("%-9s ratio of medians: CPU %.2f RSS %.2f; ratio of fastest runs: CPU %.2f"
                  % (platform, cpu / peer_cpu, rss / peer_rss, fastest / peer_fastest))
            if arguments.floor:
                floor_cpu, floor_rss = medians(runs["floor"])
                floor_fastest = min(c for c, _ in runs["floor"])
                print("%-9s floor beside the bare window: CPU %.2f RSS %.2f; fastest runs: CPU %.2f"
                      % (platform, floor_cpu / peer_cpu, floor_rss / peer_rss,
                         floor_fastest / peer_fastest))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
