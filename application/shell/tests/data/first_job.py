"""A newcomer's first job with the real Morvanta on an X server of its own (Xvfb), driven only by
synthetic mouse and keyboard events (xdotool): the first-start wizard makes a machine from the
"Standard 89" template, a floor plan gets walls by typed coordinates, Auto Build frames them, a
frame's plates and studs are shown, the project is saved, reopened, and the program is left with
Exit. A screenshot of each step is kept in the output folder and checked for what a person would
see there.

usage: first_job.py PROGRAM OUTPUT_FOLDER"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xscreen  # noqa: E402

SCREEN_W, SCREEN_H = 1280, 1024


class Failure(Exception):
    pass


class Session:
    def __init__(self, program, out):
        self.program = program
        self.out = out
        self.step = 0
        self.failures = []
        self.home = tempfile.mkdtemp(prefix="first_job-")
        self.fbdir = os.path.join(self.home, "fb")
        os.makedirs(self.fbdir)
        self.log = open(os.path.join(out, "morvanta.log"), "w")
        self.xvfb = None
        self.app = None

    # ---- the X server and the program

    def start_server(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-fbdir", self.fbdir, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, HOME=self.home,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_DATA_HOME=os.path.join(self.home, "data"), QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def start_program(self, *args):
        self.log.write("---- %s %s\n" % (self.program, " ".join(args)))
        self.log.flush()
        self.app = subprocess.Popen([self.program] + list(args), cwd=self.home, env=self.env,
                                    stdout=self.log, stderr=subprocess.STDOUT)

    def stop(self):
        for p in (self.app, self.xvfb):
            if p and p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)

    # ---- xdotool

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True)
        if check and r.returncode != 0:
            raise Failure("xdotool %s: %s" % (" ".join(map(str, args)), r.stderr.strip()))
        return r.stdout.strip()

    def alive(self):
        if self.app.poll() is not None:
            raise Failure("Morvanta ended (exit status %s); see morvanta.log" % self.app.returncode)

    def window(self, name, timeout=90):
        """The visible window whose title is name (the newest when there are more)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.alive()
            ids = self.xdo("search", "--onlyvisible", "--name", "^%s$" % name, check=False).split()
            if ids:
                return Window(self, ids[-1])
            time.sleep(0.3)
        raise Failure("no window %r after %d s" % (name, timeout))

    def gone(self, name, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.alive()
            if not self.xdo("search", "--onlyvisible", "--name", "^%s$" % name, check=False):
                return
            time.sleep(0.3)
        raise Failure("window %r still open after %d s" % (name, timeout))

    def type(self, text):
        self.xdo("type", "--delay", 60, text)
        self.settle()

    def key(self, *keys):
        self.xdo("key", "--delay", 80, *keys)
        self.settle()

    def settle(self, seconds=0.6):
        time.sleep(seconds)

    # ---- screenshots

    def shot(self, name):
        self.settle(1.0)
        self.step += 1
        picture = xscreen.read_xwd(open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb").read())
        path = os.path.join(self.out, "%02d-%s.png" % (self.step, name))
        picture.save_png(path)
        return picture

    def expect(self, condition, what):
        if not condition:
            self.failures.append("step %d: %s" % (self.step, what))
            print("FAILED: step %d: %s" % (self.step, what), flush=True)


class Window:
    def __init__(self, session, wid):
        self.s = session
        self.id = wid
        geometry = dict(line.split("=") for line in session.xdo("getwindowgeometry", "--shell", wid).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.w, self.h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def box(self):
        return (self.x, self.y, self.x + self.w, self.y + self.h)

    def click(self, dx, dy, button=1, double=False):
        """A click at (dx, dy) inside the window (negative: from the right or bottom edge)."""
        x = self.x + (dx if dx >= 0 else self.w + dx)
        y = self.y + (dy if dy >= 0 else self.h + dy)
        self.s.xdo("mousemove", x, y)
        self.s.settle(0.3)
        self.s.xdo("click", "--repeat", 2 if double else 1, "--delay", 120, button)
        self.s.settle()

    def focus(self):
        self.s.xdo("windowactivate", "--sync", self.id, check=False)
        self.s.xdo("windowfocus", "--sync", self.id, check=False)
        self.s.settle(0.3)

    def check_drawn(self, picture, what):
        """The window lies on the screen whole and is painted (not black)."""
        s = self.s
        s.expect(self.x >= 0 and self.y >= 0 and self.x + self.w <= SCREEN_W and self.y + self.h <= SCREEN_H,
                 "%s lies outside the screen: %dx%d at %d,%d" % (what, self.w, self.h, self.x, self.y))
        black = picture.share(self.box(), xscreen.is_black)
        s.expect(black < 0.2, "%s is %.0f%% black" % (what, black * 100))
        s.expect(len(picture.colours(self.box())) > 3, "%s shows nothing" % what)
