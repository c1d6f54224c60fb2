#!/usr/bin/env python3
"""Runs the whole-process benchmarks side by side on one Xvfb server and prints one table,
together with the rows the in-process benchmark program prints.

    run_bench.py BUILD_FOLDER [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
program = os.path.join(build, "program")
floor = os.path.join(build, "bench", "floor_window")
probed = os.path.join(program, "manapon_probed")
inprocess = os.path.join(build, "bench", "bench_inprocess")
drill = os.path.join(program, "drill_memory")
class_server = os.path.join(build, "bench", "bench_class_server")
accuracy = os.path.join(build, "bench", "stroke_accuracy")
sets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sets")


def start_xvfb(work):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = os.read(read_fd, 64).decode().strip()
    os.close(read_fd)
    return xvfb, ":" + display


def first_paint_ms(command, env):
    start = time.monotonic_ns()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    painted = None
    for line in proc.stderr:
        if line.startswith("first-paint "):
            painted = int(line.split()[1])
    proc.wait(timeout=60)
    if painted is None:
        raise RuntimeError(f"{command[0]} reported no first paint")
    return (painted - start) / 1e6


def program_folder_copy(parent, name, extra_sets):
    """A copy of the program folder with extra_sets more problem sets beside the installed
    ones, each a copy of the first installed set."""
    folder = os.path.join(parent, name)
    os.makedirs(folder)
    for entry in os.listdir(program):
        source = os.path.join(program, entry)
        if os.path.isfile(source):
            shutil.copy2(source, folder)
    installed = sorted(e for e in os.listdir(folder) if e.lower().endswith(".ka5"))
    with open(os.path.join(folder, installed[0]), "rb") as first:
        sample = first.read()
    for i in range(extra_sets):
        with open(os.path.join(folder, "たくさんの問題%05d.ka5" % i), "wb") as out:
            out.write(sample)
    return folder, len(installed) + extra_sets


def peak_rss_mb(command, env, timeout, expect=None):
    """Peak resident memory of a process that ends by itself, in MB; expect is a line the
    process must have written to standard error, so that a run that went wrong is not counted."""
    proc = subprocess.Popen(["/usr/bin/time", "-f", "maxrss %M"] + command, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    _, err = proc.communicate(timeout=timeout)
    if expect is not None and expect not in err.splitlines():
        raise RuntimeError(f"{command[0]} did not finish its script: {err}")
    for line in err.splitlines():
        if line.startswith("maxrss "):
            return int(line.split()[1]) / 1024
    raise RuntimeError(f"no memory figure for {command[0]}: {err}")


def row(name, ours, floor_value, unit, goal):
    ratio = ours / floor_value if floor_value else float("nan")
    print(f"| {name} | {ours:.2f} {unit} | {floor_value:.2f} {unit} | {ratio:.3f} | {goal} |")


def main():
    work = tempfile.mkdtemp()
    xvfb, display = start_xvfb(work)
    try:
        env = dict(os.environ, DISPLAY=display, HOME=work, XDG_CONFIG_HOME=work + "/config",
                   XDG_RUNTIME_DIR=work + "/run", QT_QPA_PLATFORM="xcb")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        # One unmeasured run of each warms the file cache for both alike.
        first_paint_ms([floor], env)
        first_paint_ms([probed], env)
        ours, base = [], []
        for _ in range(runs):
            base.append(first_paint_ms([floor], env))
            ours.append(first_paint_ms([probed], env))
        print("| figure | program | floor | ratio | goal |")
        print("|---|---|---|---|---|")
        row("P1 start-up to first paint (median of %d)" % runs, statistics.median(ours),
            statistics.median(base), "ms", "≤ 1.15")
        # The whole start over a teacher's big folder against the start over the installed
        # sets: two copies of the program folder, started in alternation.
        installed, installed_count = program_folder_copy(work, "installed", 0)
        big_extra = max(0, 10000 - installed_count)
        big, big_count = program_folder_copy(work, "big", big_extra)
        installed_probed = [os.path.join(installed, "manapon_probed")]
        big_probed = [os.path.join(big, "manapon_probed")]
        first_paint_ms(installed_probed, env)
        first_paint_ms(big_probed, env)
        ours, base = [], []
        for _ in range(runs):
            base.append(first_paint_ms(installed_probed, env))
            ours.append(first_paint_ms(big_probed, env))
        row(f"P4 whole start to the painted title screen over {big_count:,} sets vs over the "
            f"{installed_count} installed sets (median of {runs})", statistics.median(ours),
            statistics.median(base), "ms", "≤ 1.3")
        if os.path.exists(drill):
            # The drill's peak against the floor's, in alternation on the same server.
            ours, base = [], []
            peak_rss_mb([floor], env, 60)
            peak_rss_mb([drill], env, 120, expect="drill done")
            for _ in range(runs):
                base.append(peak_rss_mb([floor], env, 60))
                ours.append(peak_rss_mb([drill], env, 120, expect="drill done"))
            above_floor = statistics.median(ours) - statistics.median(base)
            print(f"| P3 peak resident memory, scripted writing drill at 1920 × 1080 "
                  f"(median of {runs}; program − floor = {above_floor:.1f} MB) | "
                  f"{statistics.median(ours):.1f} MB | {statistics.median(base):.1f} MB | "
                  f"{statistics.median(ours) / statistics.median(base):.3f} | ≤ floor + 30 MB |")
        if os.path.exists(inprocess):
            sys.stdout.flush()
            # The pen stroke is painted and flushed to the X server as on a desk; the scale
            # figures measure the program's own work, on the offscreen platform, so that the
            # X server's round trips do not drown them.
            subprocess.run([inprocess, str(runs), "stroke"], env=env, check=True)
            offscreen = dict(env, QT_QPA_PLATFORM="offscreen")
            subprocess.run([inprocess, str(runs), "title"], env=offscreen, check=True)
            subprocess.run([inprocess, str(runs), "results"], env=offscreen, check=True)
            # Painted on the X server, as a child sees it.
            subprocess.run([inprocess, str(runs), "saving"], env=env, check=True)
        if os.path.exists(class_server):
            sys.stdout.flush()
            subprocess.run([class_server, str(runs)], env=env, check=True)
        if os.path.exists(accuracy):
            # Not a time: how often the stroke check is right, in a table of its own.
            sys.stdout.flush()
            print()
            subprocess.run([accuracy, os.path.join(program, "kanjivg-strokes.txt"), sets, "100"],
                           check=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
