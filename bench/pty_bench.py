#!/usr/bin/env python3
"""Drives pennywit in a pseudo-terminal of 80x25 along the journey of
bench/cells.cpp and prints, per terminal type, the bytes of every kind of
screen change against the least bytes that terminal's capabilities allow;
then start-up time and peak memory against a trivial curses program, the
accelerated-payment search that gives up, and CPU used while idle.

usage: pty_bench.py PENNYWIT LEAST_FILE REFERENCE [TERM ...]

BENCH_BEFORE=/path/to/an/older/pennywit also times that one's search.
BENCH_REFERENCE_C=/path/to/the/trivial/program/as/plain/C is measured beside
REFERENCE (the same program linked as the calculator is), for information.
BENCH_IDLE_SECONDS (default 5) sets how long the idle CPU is watched.
"""
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

QUIET = 0.2  # seconds without output that end a frame
TARGET = 1.10
TARGET_BURST = 1.2  # keys typed ahead, against the one frame of the screen after them
# The journey prints to a file in a folder that is gone by then: the
# printer-error screen. (A folder missing at start is refused at once.)
PRINTER_DIR = "nodir"
JOURNEY_ARGS = ["--printer", PRINTER_DIR + "/PRINTER.TXT"]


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


def capability(term, name):
    # tput, not the curses module: that one reads only the first terminal type.
    return subprocess.run(["tput", "-T", term, name], capture_output=True).stdout


def spawn(program, term, work, args=()):
    env = dict(os.environ, TERM=term, LC_ALL="C.UTF-8")
    t0 = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        # The size is set before the program starts, so it sees 80x25 at once.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(work)
        os.execve(program, [program] + list(args), env)
    return pid, fd, t0


def stop(pid, fd):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def cpu_ns(pid):
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[0])
    except OSError:
        return None


def key_bytes(term, key):
    if "*" in key:  # typed at once
        name, times = key.split("*")
        return key_bytes(term, name) * int(times)
    if key in ("F2", "F3"):
        return capability(term, "kf" + key[1])
    if key == "Down":
        return capability(term, "kcud1") or b"\x1b[B"
    if key == "Up":
        return capability(term, "kcuu1") or b"\x1b[A"
    return {"Enter": b"\r", "Esc": b"\x1b", "Space": b" "}.get(key) or key[2:].encode()


def journey(program, term, steps, work):
    """Bytes of every step, and the peak memory at the first frame."""
    os.makedirs(os.path.join(work, PRINTER_DIR), exist_ok=True)
    pid, fd, t0 = spawn(program, term, work, JOURNEY_ARGS)
    got = []
    try:
        first, _ = read_frame(fd, until=b"[ESC] Terminate")
        os.rmdir(os.path.join(work, PRINTER_DIR))
        got.append(len(first))
        for key, name in steps[1:]:
            os.write(fd, key_bytes(term, key))
            out, _ = read_frame(fd)
            got.append(len(out))
        peak = peak_kb(pid)
    finally:
        stop(pid, fd)
    return got, peak


# Against the trivial curses program, linked the same way (shared system
# libraries, the same hardening): start-up at most this many times its
# time, peak memory at most its own plus this many kB.
STARTUP_RATIO = 1.15
MEMORY_MARGIN_KB = 1024
STARTUP_RUNS = 21


def first_frame(program, term, work):
    """Time to the last byte of the first frame, and peak memory then."""
    pid, fd, t0 = spawn(program, term, work)
    try:
        _, last = read_frame(fd, until=b"[ESC] Terminate")
        return (last - t0) * 1000, peak_kb(pid)
    finally:
        stop(pid, fd)


def terminfo_string(term, name):
    """A string capability as infocmp prints it, unescaped (tput would add
    the extended scrollback erase to clear)."""
    text = subprocess.run(["infocmp", "-1", term], capture_output=True, text=True).stdout
    for line in text.splitlines():
        line = line.strip()
        if line.startswith(name + "="):
            value, out, i = line[len(name) + 1:].rstrip(","), b"", 0
            while i < len(value):
                c = value[i]
                if c == "\\" and value[i + 1:i + 4].isdigit():
                    out += bytes([int(value[i + 1:i + 4], 8)])
                    i += 4
                elif c == "\\" and i + 1 < len(value):
                    n = value[i + 1]
                    out += {"E": b"\x1b", "e": b"\x1b", "n": b"\n", "r": b"\r", "t": b"\t", "b": b"\b",
                            "s": b" ", ",": b",", "\\": b"\\", "^": b"^", ":": b":"}.get(n, n.encode())
                    i += 2
                elif c == "^" and i + 1 < len(value):
                    out += bytes([ord(value[i + 1]) & 0x1F])
                    i += 2
                else:
                    out += c.encode()
                    i += 1
            return out
    return b""


def setup_bytes(reference, term, work):
    """What the trivial curses program sends before it clears the screen."""
    pid, fd, _ = spawn(reference, term, work)
    try:
        out, _ = read_frame(fd, until=b"[ESC] Terminate")
    finally:
        stop(pid, fd)
    clear = terminfo_string(term, "clear")
    at = out.find(clear) if clear else -1
    return at if at >= 0 else 0


def search(program, term, work):
    """Milliseconds from the Enter that starts the search that gives up to
    the last byte of its answer."""
    pid, fd, _ = spawn(program, term, work)
    try:
        read_frame(fd, until=b"[ESC] Terminate")
        keys = ["Enter"] + ["Down"] * 5 + ["Enter"] + ["c:" + c for c in "2S10.5"] + ["Enter"]
        for text in ("75000", "30", "120", "0"):
            keys += ["c:" + c for c in text] + ["Enter"]
        keys += ["c:2", "c:0"]
        for key in keys:
            os.write(fd, key_bytes(term, key))
            read_frame(fd)
        t0 = time.monotonic()
        os.write(fd, b"\r")
        _, last = read_frame(fd, until=b"NO PAYMENT CAN BE FOUND", timeout=120)
        return (last - t0) * 1000
    finally:
        stop(pid, fd)


def idle(program, term, work, seconds):
    pid, fd, _ = spawn(program, term, work)
    try:
        read_frame(fd, until=b"[ESC] Terminate")
        ns0, w0 = cpu_ns(pid), time.monotonic()
        time.sleep(seconds)
        ns1, w1 = cpu_ns(pid), time.monotonic()
        return None if ns0 is None else 100.0 * (ns1 - ns0) / 1e9 / (w1 - w0)
    finally:
        stop(pid, fd)


def load_least(path):
    least, search_ms = {}, None
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "search":
                search_ms = float(fields[1])
                continue
            term, i, key, name, cells, enc, low = fields
            least.setdefault(term, []).append((key, name, int(cells), int(enc), int(low)))
    return least, search_ms


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    pennywit, least_path, reference = sys.argv[1:4]
    terms = sys.argv[4:] or ["xterm-256color", "screen-256color", "linux", "vt220"]
    least, headless_ms = load_least(least_path)
    idle_s = float(os.environ.get("BENCH_IDLE_SECONDS", "5"))
    work = tempfile.mkdtemp(prefix="pennywit-bench-")
    missed = []
    try:
        for term in terms:
            if term not in least:
                raise SystemExit("no least bytes for %s" % term)
            steps = [(k, n) for k, n, _, _, _ in least[term]]
            got, _ = journey(pennywit, term, steps, work)
            print("TERM=%s: bytes sent in a pseudo-terminal against the least bytes" % term)
            print("  %-26s %6s %6s %6s  %s" % ("change", "steps", "sent", "least", "ratio (worst)"))
            groups = {}
            for (key, name, cells, enc, low), sent in zip(least[term], got):
                groups.setdefault(name, []).append((sent, low, enc))
            # The first frame also carries what curses sends to set the
            # terminal up (alternate screen, keypad mode, hidden cursor); the
            # least allows what the trivial curses program sends for it.
            (sent0, low0, enc0), = groups.pop("first frame")
            setup = setup_bytes(reference, term, work)
            ratio0 = sent0 / (low0 + setup)
            ok = ratio0 <= TARGET
            print("  %-26s %6d %6d %6d  %.2f         [%s: <= %.2f]  (least: %d of the frame, %d of set-up)" % (
                "first frame", 1, sent0, low0 + setup, ratio0, "ok" if ok else "MISSED", TARGET, low0, setup))
            if not ok:
                missed.append("%s first frame" % term)
            for name, rows in groups.items():
                sent = sum(r[0] for r in rows)
                low = sum(r[1] for r in rows)
                worst = max(r[0] / r[1] for r in rows if r[1] > 0)
                # Typing is not one of the transitions aimed at: one byte
                # more on a one-byte change is a ratio of 2.
                aimed = name != "typing"
                target = TARGET_BURST if name.startswith("six queued") else TARGET
                ok = worst <= target or not aimed
                if not ok:
                    missed.append("%s %s" % (term, name))
                print("  %-26s %6d %6d %6d  %.2f (%.2f)%s" % (
                    name, len(rows), sent, low, sent / low, worst,
                    ("  [%s: <= %.2f]" % ("ok" if ok else "MISSED", target)) if aimed else ""))
            print()

        term = terms[0]
        print("Start-up and memory (TERM=%s), median of %d runs each, taken in turn" % (term, STARTUP_RUNS))
        plain_c = os.environ.get("BENCH_REFERENCE_C")
        runs = {"pennywit": [], "reference": [], "plain C": []}
        for _ in range(STARTUP_RUNS):
            runs["pennywit"].append(first_frame(pennywit, term, work))
            runs["reference"].append(first_frame(reference, term, work))
            if plain_c:
                runs["plain C"].append(first_frame(plain_c, term, work))
        ms = {k: statistics.median(r[0] for r in v) for k, v in runs.items() if v}
        kb = {k: statistics.median(r[1] for r in v) for k, v in runs.items() if v}
        p_ms, r_ms, p_kb, r_kb = ms["pennywit"], ms["reference"], kb["pennywit"], kb["reference"]
        ok_t, ok_m = p_ms <= STARTUP_RATIO * r_ms, p_kb <= r_kb + MEMORY_MARGIN_KB
        print("  against the trivial curses program linked the same way (libc, libstdc++, libm, ncursesw)")
        print("  to the last byte of the first frame  pennywit %6.2f ms  trivial program %6.2f ms  %.2fx  [%s: <= %.2fx]" % (
            p_ms, r_ms, p_ms / r_ms, "ok" if ok_t else "MISSED", STARTUP_RATIO))
        print("  peak resident memory then            pennywit %6d kB  trivial program %6d kB  %+d kB  [%s: <= %+d kB]" % (
            p_kb, r_kb, p_kb - r_kb, "ok" if ok_m else "MISSED", MEMORY_MARGIN_KB))
        if plain_c:
            print("  the trivial program as plain C, without libstdc++: %.2f ms (pennywit %.2fx), %d kB (pennywit %+d kB)" % (
                ms["plain C"], p_ms / ms["plain C"], kb["plain C"], p_kb - kb["plain C"]))
        if not ok_t:
            missed.append("start-up")
        if not ok_m:
            missed.append("memory")
        print()

        print("The accelerated-payment search that gives up (2S 10.5 75000 30 120 0 20)")
        if headless_ms is not None:
            print("  on the headless back end (arithmetic and console only)  %8.2f ms" % headless_ms)
        # From the Enter to the last byte of the answer, median of 3 runs.
        timed = lambda program: statistics.median(search(program, term, work) for _ in range(3))
        print("  pennywit in a pseudo-terminal                           %8.2f ms" % timed(pennywit))
        before = os.environ.get("BENCH_BEFORE")
        if before:
            print("  %-55s %8.2f ms" % (os.path.basename(before) + " (BENCH_BEFORE)", timed(before)))
        print()

        pct = idle(pennywit, term, work, idle_s)
        ok = pct is not None and pct < 0.1
        print("Idle CPU at the main menu over %.0f s: %s  [%s: < 0.1 %%]" % (
            idle_s, "n/a" if pct is None else "%.4f %%" % pct, "ok" if ok else "MISSED"))
        if not ok:
            missed.append("idle CPU")
    finally:
        for name in os.listdir(work):
            os.remove(os.path.join(work, name))
        os.rmdir(work)
    if missed:
        print("\nMissed: " + ", ".join(missed))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
