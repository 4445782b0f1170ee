#!/usr/bin/env python3
"""A held key on a slow line: drives pennywit in a pseudo-terminal whose
line says 9600 baud, read no faster than 9600 baud takes it (960 bytes a
second, the rest waiting in the kernel as on a real line), and prints the
bytes and the time to a settled screen of six Downs 20 ms apart in the main
menu, against six Downs typed at once (the one frame of the screen after
them).

usage: slowlink.py PENNYWIT [OLD_PENNYWIT]   (TERM=xterm-256color)
Exits non-zero when the six Downs apart take over 1.5 times the one frame,
in bytes or in time.
"""
import fcntl
import os
import pty
import select
import struct
import sys
import tempfile
import termios
import time

BAUD = 9600
RATE = BAUD / 10  # bytes a second
QUIET = 0.5
TARGET = 1.5


def spawn(program, work):
    env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8")
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        attrs = termios.tcgetattr(0)
        attrs[4] = attrs[5] = termios.B9600
        termios.tcsetattr(0, termios.TCSANOW, attrs)
        os.chdir(work)
        os.execve(program, [program], env)
    return pid, fd


class Line:
    """The terminal's end of a 9600-baud line: bytes come no faster."""

    def __init__(self, fd):
        self.fd = fd
        self.credit = 0.0
        self.at = time.monotonic()

    def read(self, keys=(), until=None, timeout=30.0):
        """Sends each (delay, bytes) of `keys` at its time from now, reads
        until `until` has come and the line has been quiet; returns the bytes
        and the seconds from the start to the last byte."""
        start = time.monotonic()
        pending = [(start + d, b) for d, b in keys]
        out, last = b"", start
        while True:
            now = time.monotonic()
            if now - start > timeout:
                raise SystemExit("no settled screen within %.0f s" % timeout)
            while pending and pending[0][0] <= now:
                os.write(self.fd, pending.pop(0)[1])
            self.credit = min(self.credit + (now - self.at) * RATE, 64.0)
            self.at = now
            seen = until is None or until in out
            if seen and not pending and now - last > QUIET and out:
                return out, last - start
            wait = 0.005
            r, _, _ = select.select([self.fd], [], [], wait)
            if r and self.credit >= 1:
                try:
                    chunk = os.read(self.fd, int(self.credit))
                except OSError:
                    return out, last - start
                self.credit -= len(chunk)
                out += chunk
                last = time.monotonic()


def measure(program, work):
    pid, fd = spawn(program, work)
    try:
        line = Line(fd)
        line.read(until=b"[ESC] Terminate")
        down = b"\x1bOB"  # kcud1 of xterm in keypad mode
        up = b"\x1bOA"
        at_once, t_once = line.read([(0, down * 6)])
        line.read([(0, up * 6)])
        apart, t_apart = line.read([(k * 0.02, down) for k in range(6)])
        return len(at_once), t_once, len(apart), t_apart
    finally:
        os.kill(pid, 15)
        os.waitpid(pid, 0)
        os.close(fd)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    work = tempfile.mkdtemp(prefix="pennywit-slow-")
    print("A held key on a 9600-baud line (TERM=xterm-256color): six Downs 20 ms apart in the main menu")
    print("against six typed at once (one frame)")
    print("  %-28s %9s %9s %9s %9s   %s" % ("", "one B", "one s", "apart B", "apart s", "ratio B / s"))
    missed = False
    programs = [("pennywit", sys.argv[1])] + ([("before", sys.argv[2])] if len(sys.argv) > 2 else [])
    for label, program in [(l, os.path.abspath(p)) for l, p in programs]:
        b1, t1, b6, t6 = measure(program, work)
        rb, rt = b6 / b1, t6 / t1
        ok = rb <= TARGET and rt <= TARGET
        if label == "pennywit" and not ok:
            missed = True
        print("  %-28s %9d %9.2f %9d %9.2f   %.2f / %.2f%s" % (
            label, b1, t1, b6, t6, rb, rt, ("  [%s: <= %.1f]" % ("ok" if ok else "MISSED", TARGET)) if label == "pennywit" else ""))
    os.rmdir(work)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
