#!/usr/bin/env python3
"""Times zxmirt-asm against pasmo on the generated workloads and prints medians, ratios,
peak memory and a scaling table. Wall time and CPU time (user + system) of each run come from
the kernel's accounting of the child process (wait4), peak resident memory from GNU time."""

import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "gen_workload.py")
GNU_TIME = "/usr/bin/time"

# Goals: our wall time as a fraction of pasmo's, and our peak memory on the symbols workload
# (the stretch: sjasmplus's peak on it).
GOALS = {"program": 0.2, "symbols": 0.05}
SYMBOLS_MEMORY_GOAL_MIB = 64
SYMBOLS_MEMORY_STRETCH_MIB = 49


def generate(workdir, kind, scale, seed):
    path = os.path.join(workdir, "%s-%g.asm" % (kind, scale))
    if not os.path.exists(path):
        subprocess.run([sys.executable, GENERATOR, kind, "--scale", str(scale), "--seed",
                        str(seed), "-o", path], check=True)
    with open(path, "rb") as f:
        lines = f.read().count(b"\n")
    return path, lines


class Run:
    def __init__(self, wall, cpu, peak_kib):
        self.wall, self.cpu, self.peak_kib = wall, cpu, peak_kib


def run_once(command):
    # GNU time reports the peak memory: a child started from this script would inherit the
    # script's own resident size in its high-water mark. Its own cost is a millisecond or so,
    # the same for both assemblers.
    with tempfile.NamedTemporaryFile(mode="r") as report, tempfile.TemporaryFile() as stderr:
        timed = [GNU_TIME, "-f", "%M", "-o", report.name] + command
        start = time.perf_counter()
        child = subprocess.Popen(timed, stdout=subprocess.DEVNULL, stderr=stderr)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        peak_kib = int(report.read().split()[-1])
        stderr.seek(0)
        errors = stderr.read().decode(errors="replace")
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("failed (%d): %s\n%s" % (code, " ".join(command), errors))
    return Run(wall, usage.ru_utime + usage.ru_stime, peak_kib)


class Sample:
    def __init__(self, runs):
        self.runs = runs
        self.wall = statistics.median(r.wall for r in runs)
        self.cpu = statistics.median(r.cpu for r in runs)
        self.peak_mib = max(r.peak_kib for r in runs) / 1024
        self.spread = (min(r.wall for r in runs), max(r.wall for r in runs))


def ours_command(asm, source, binary):
    return [asm, "--bin", binary, source]


def dialect_command(asm, source, binary):
    return [asm, "--dialect", "pasmo", "--bin", binary, source]


def pasmo_command(pasmo, source, binary):
    return [pasmo, "--bin", source, binary]


def compare(args, kind):
    source, lines = generate(args.workdir, kind, 1, args.seed)
    ours_bin = os.path.join(args.workdir, kind + ".ours.bin")
    pasmo_bin = os.path.join(args.workdir, kind + ".pasmo.bin")
    ours_run = lambda: run_once(ours_command(args.asm, source, ours_bin))
    pasmo_run = lambda: run_once(pasmo_command(args.pasmo, source, pasmo_bin))
    ours, pasmo = [], []
    if args.interleave:
        # Alternating, so both see the same background load; each run then also starts on the
        # memory the other just gave back.
        for _ in range(args.runs):
            ours.append(ours_run())
            pasmo.append(pasmo_run())
    else:
        # One tool after the other, each after a warm-up run, as hyperfine measures.
        for run, runs in ((ours_run, ours), (pasmo_run, pasmo)):
            run()
            runs.extend(run() for _ in range(args.runs))
    equal = filecmp.cmp(ours_bin, pasmo_bin, shallow=False)
    return lines, os.path.getsize(ours_bin), Sample(ours), Sample(pasmo), equal


def dialect_against_classic(args, kind):
    """The same workload through the pasmo dialect and the classic one, runs alternating."""
    source, _ = generate(args.workdir, kind, 1, args.seed)
    dialect_bin = os.path.join(args.workdir, kind + ".dialect.bin")
    classic_bin = os.path.join(args.workdir, kind + ".classic.bin")
    pasmo_bin = os.path.join(args.workdir, kind + ".pasmo.bin")
    run_once(dialect_command(args.asm, source, dialect_bin))
    dialect, classic = [], []
    for _ in range(args.runs):
        dialect.append(run_once(dialect_command(args.asm, source, dialect_bin)))
        classic.append(run_once(ours_command(args.asm, source, classic_bin)))
    if not os.path.exists(pasmo_bin):
        run_once(pasmo_command(args.pasmo, source, pasmo_bin))
    equal = filecmp.cmp(dialect_bin, pasmo_bin, shallow=False)
    return Sample(dialect), Sample(classic), equal


def scaling(args, kind, scales):
    rows = []
    for scale in scales:
        source, lines = generate(args.workdir, kind, scale, args.seed)
        binary = os.path.join(args.workdir, "%s-%g.ours.bin" % (kind, scale))
        run_once(ours_command(args.asm, source, binary))  # warm-up
        runs = [run_once(ours_command(args.asm, source, binary)) for _ in range(args.runs)]
        rows.append((scale, lines, Sample(runs)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--asm", required=True, help="the zxmirt-asm to time")
    parser.add_argument("--pasmo", default="pasmo")
    parser.add_argument("--workdir", required=True, help="where the sources and binaries go")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--no-scaling", action="store_true")
    parser.add_argument("--interleave", action="store_true",
                        help="alternate the two assemblers' runs instead of one after the other")
    args = parser.parse_args()

    print("load average before: %.2f %.2f %.2f, %d CPUs; %d runs each, %s" %
          (os.getloadavg() + (os.cpu_count(), args.runs,
                              "interleaved" if args.interleave else "one tool after the other")))
    print()
    print("%-8s %8s %7s | %-24s | %-24s | %-15s | %s" %
          ("workload", "lines", "bytes", "zxmirt-asm wall/cpu/peak", "pasmo wall/cpu/peak",
           "ratio wall/cpu", "binaries"))
    verdicts = []
    for kind in ("program", "symbols"):
        lines, size, ours, pasmo, equal = compare(args, kind)
        wall_ratio = ours.wall / pasmo.wall
        cpu_ratio = ours.cpu / pasmo.cpu if pasmo.cpu > 0 else float("nan")
        print("%-8s %8d %7d | %6.3fs %6.3fs %6.1fMiB | %6.3fs %6.3fs %6.1fMiB | %6.3f %6.3f | %s" %
              (kind, lines, size, ours.wall, ours.cpu, ours.peak_mib, pasmo.wall, pasmo.cpu,
               pasmo.peak_mib, wall_ratio, cpu_ratio, "equal" if equal else "DIFFERENT"))
        print("%-8s %8s %7s   zxmirt-asm wall min..max %.3f..%.3f s, pasmo %.3f..%.3f s" %
              ("", "", "", ours.spread[0], ours.spread[1], pasmo.spread[0], pasmo.spread[1]))
        verdicts.append("%s: ratio %.3f, goal <= %g: %s" %
                        (kind, wall_ratio, GOALS[kind], "met" if wall_ratio <= GOALS[kind]
                         else "NOT met"))
        if kind == "symbols":
            verdicts.append("symbols: peak %.1f MiB, %.0f bytes per line, goal <= %d MiB: %s "
                            "(ratio %.2f), stretch <= %d MiB: %s (ratio %.2f)" %
                            (ours.peak_mib, ours.peak_mib * 1048576 / lines,
                             SYMBOLS_MEMORY_GOAL_MIB,
                             "met" if ours.peak_mib <= SYMBOLS_MEMORY_GOAL_MIB else "NOT met",
                             ours.peak_mib / SYMBOLS_MEMORY_GOAL_MIB, SYMBOLS_MEMORY_STRETCH_MIB,
                             "met" if ours.peak_mib <= SYMBOLS_MEMORY_STRETCH_MIB else "NOT met",
                             ours.peak_mib / SYMBOLS_MEMORY_STRETCH_MIB))
        if not equal:
            verdicts.append("%s: the binaries DIFFER" % kind)
    print()
    print("--dialect pasmo against the classic dialect (medians of %d alternating runs)" %
          args.runs)
    print("%-8s | %-24s | %-24s | %-22s | %s" %
          ("workload", "pasmo dialect wall/cpu/peak", "classic wall/cpu/peak",
           "ratio cpu/peak (<= 2)", "against pasmo"))
    for kind in ("program", "symbols"):
        dialect, classic, equal = dialect_against_classic(args, kind)
        cpu_ratio = dialect.cpu / classic.cpu if classic.cpu > 0 else float("nan")
        peak_ratio = dialect.peak_mib / classic.peak_mib
        print("%-8s | %6.3fs %6.3fs %6.1fMiB | %6.3fs %6.3fs %6.1fMiB | %6.2f %6.2f %8s | %s" %
              (kind, dialect.wall, dialect.cpu, dialect.peak_mib, classic.wall, classic.cpu,
               classic.peak_mib, cpu_ratio, peak_ratio,
               "met" if cpu_ratio <= 2 and peak_ratio <= 2 else "NOT met",
               "equal" if equal else "DIFFERENT"))
        if not equal:
            verdicts.append("%s: the pasmo dialect's binary DIFFERS from pasmo's" % kind)
    print()
    for verdict in verdicts:
        print(verdict)

    if not args.no_scaling:
        print()
        print("scaling of zxmirt-asm (medians of %d runs)" % args.runs)
        print("%-8s %6s %9s %9s %9s %10s %9s %11s %10s %9s" %
              ("workload", "scale", "lines", "wall s", "cpu s", "peak MiB", "us/line",
               "x per 2x", "bytes/line", "of first"))
        # The program cannot grow past its 34 KB in a 64 KB address space: it is scaled down.
        for kind, scales in (("program", (0.25, 0.5, 1)), ("symbols", (1, 2, 4))):
            previous = None
            first_bytes = None
            for scale, lines, sample in scaling(args, kind, scales):
                growth = ""
                if previous is not None:
                    growth = "%.2f" % ((sample.wall / previous[1].wall) /
                                       (lines / previous[0]) * 2)
                bytes_per_line = sample.peak_mib * 1048576 / lines
                first_bytes = first_bytes or bytes_per_line
                print("%-8s %6g %9d %9.3f %9.3f %10.1f %9.2f %11s %10.0f %9.2f" %
                      (kind, scale, lines, sample.wall, sample.cpu, sample.peak_mib,
                       1e6 * sample.wall / lines, growth, bytes_per_line,
                       bytes_per_line / first_bytes))
                previous = (lines, sample)
        print("(x per 2x: wall time growth for twice the lines; 2.00 is linear. bytes/line: peak "
              "memory per source line, and its ratio to the first size's; at most 1.00 is linear)")
    print()
    print("load average after: %.2f %.2f %.2f" % os.getloadavg())
    return 0 if all("DIFFER" not in v for v in verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())
