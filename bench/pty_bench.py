#!/usr/bin/env python3
"""Drives pennywit in a pseudo-terminal of 80x25 and prints what it costs:
bytes of the first frame and per Down key (main menu, loan menu), time to
the first frame, and CPU used while idle at the main menu.

usage: pty_bench.py PENNYWIT LEAST_BYTES_FILE [TERM ...]
"""
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

QUIET = 0.25  # seconds without output that end a frame


def read_frame(fd, until=None, timeout=10.0):
    """Reads output until `until` has appeared (if given) and the output has
    then been quiet for QUIET seconds. Returns (bytes, time of last byte)."""
    out = b""
    last = time.monotonic()
    deadline = last + timeout
    while True:
        now = time.monotonic()
        if now > deadline:
            raise SystemExit("no frame within %.0f s (got %d bytes)" % (timeout, len(out)))
        seen = until is None or until in out
        wait = QUIET - (now - last) if seen and out else 0.05
        r, _, _ = select.select([fd], [], [], max(wait, 0.0))
        if r:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return out, last
            if not chunk:
                return out, last
            out += chunk
            last = time.monotonic()
        elif seen and (out or until is None):
            return out, last


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def cpu_ns(pid):
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[0])
    except OSError:
        return None


def run(pennywit, term, idle_seconds):
    down = capability(term, "kcud1") or b"\x1b[B"
    work = tempfile.mkdtemp(prefix="pennywit-bench-")
    env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8")
    t0 = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        # The size is set before the program starts, so it sees 80x25 at once.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(work)
        os.execve(pennywit, [pennywit], env)
    res = {"term": term}
    try:
        first, t_last = read_frame(fd, until=b"[ESC] Terminate")
        res["first"] = len(first)
        res["startup_ms"] = (t_last - t0) * 1000
        res["main"] = []
        for _ in range(7):
            os.write(fd, down)
            out, _ = read_frame(fd)
            res["main"].append(len(out))
        os.write(fd, b"\r")
        out, _ = read_frame(fd, until=b"LOAN SCHEDULE")
        res["loan_menu"] = len(out)
        res["loan"] = []
        for _ in range(8):
            os.write(fd, down)
            out, _ = read_frame(fd)
            res["loan"].append(len(out))
        os.write(fd, b"\x1b")
        read_frame(fd, until=b"[ESC] Terminate")
        # Idle at the main menu.
        ticks0, ns0, w0 = cpu_ticks(pid), cpu_ns(pid), time.monotonic()
        time.sleep(idle_seconds)
        ticks1, ns1, w1 = cpu_ticks(pid), cpu_ns(pid), time.monotonic()
        hz = os.sysconf("SC_CLK_TCK")
        res["idle_pct_ticks"] = 100.0 * (ticks1 - ticks0) / hz / (w1 - w0)
        res["idle_pct_ns"] = None if ns0 is None else 100.0 * (ns1 - ns0) / 1e9 / (w1 - w0)
        res["idle_s"] = w1 - w0
        os.write(fd, b"\x1b")
        read_frame(fd, timeout=5)
    finally:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
        os.close(fd)
        for name in os.listdir(work):
            os.remove(os.path.join(work, name))
        os.rmdir(work)
    return res


def load_least(path):
    least = {}
    with open(path) as f:
        for line in f:
            name, cells, runs, nbytes = line.rsplit(" ", 3)
            least[name] = (int(cells), int(runs), int(nbytes))
    return least


def capability(term, name):
    # tput, not the curses module: that one reads only the first terminal type.
    return subprocess.run(["tput", "-T", term, name], capture_output=True).stdout


def colours_of(term):
    n = capability(term, "colors").strip()
    return 16 if n.isdigit() and int(n) >= 16 else 8


def avg(xs):
    return sum(xs) / len(xs)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    pennywit, least_prefix = sys.argv[1], sys.argv[2]
    terms = sys.argv[3:] or ["xterm-256color", "screen"]
    idle = float(os.environ.get("BENCH_IDLE_SECONDS", "10"))
    models = {n: load_least("%s%d.txt" % (least_prefix, n)) for n in (16, 8)}

    print("Least bytes for a highlight move, from the headless grid before and after")
    print("each Down (changed cells; least bytes for a 16- and an 8-colour terminal):")
    for label, name, count in (("main menu", "main Down %d", 7), ("loan menu", "loan Down %d", 8)):
        keys = [name % k for k in range(1, count + 1)]
        print("  %-10s cells  %s" % (label, " ".join("%4d" % models[16][k][0] for k in keys)))
        for n in (16, 8):
            print("  %-10s %2d col %s  (mean %.0f)" % ("", n, " ".join("%4d" % models[n][k][2] for k in keys),
                                                   avg([models[n][k][2] for k in keys])))
    print("  first frame from a blank terminal: %d cells, least %d bytes (16 colours)" % (
        models[16]["first frame"][0], models[16]["first frame"][2]))
    print()
    failed = False
    for term in terms:
        n = colours_of(term)
        least = models[n]
        main_least = [least["main Down %d" % k][2] for k in range(1, 8)]
        loan_least = [least["loan Down %d" % k][2] for k in range(1, 9)]
        r = run(pennywit, term, idle)
        print("TERM=%s (%d colours)" % (term, n))
        print("  start-up to first frame   %7.1f ms" % r["startup_ms"])
        print("  first main-menu frame     %7d bytes" % r["first"])
        print("  loan menu (Enter)         %7d bytes" % r["loan_menu"])
        for label, got, mins in (("main menu", r["main"], main_least), ("loan menu", r["loan"], loan_least)):
            ratios = [g / m for g, m in zip(got, mins)]
            worst = max(ratios)
            ok = worst <= 1.5
            failed |= not ok
            print("  Down in %-9s bytes   %s" % (label, " ".join("%4d" % g for g in got)))
            print("  %-26s mean %.0f = %.2f x least, worst %.2f x  [%s: <= 1.5]" % (
                "", avg(got), avg(got) / avg(mins), worst, "ok" if ok else "MISSED"))
        ok = r["idle_pct_ticks"] < 0.1 and (r["idle_pct_ns"] is None or r["idle_pct_ns"] < 0.1)
        failed |= not ok
        ns = "n/a" if r["idle_pct_ns"] is None else "%.4f %%" % r["idle_pct_ns"]
        print("  idle CPU over %.1f s      %.3f %% (stat ticks), %s (schedstat)  [%s: < 0.1 %%]" % (
            r["idle_s"], r["idle_pct_ticks"], ns, "ok" if ok else "MISSED"))
        print()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
