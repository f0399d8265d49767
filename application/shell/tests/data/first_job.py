"""A newcomer's first job with the real Morvanta on an X server of its own (Xvfb), driven only by
synthetic mouse and keyboard events (xdotool): the first-start wizard makes a machine from the
"Standard 89" template, a floor plan gets walls by typed coordinates (the wall tool once, then
each wall's start and end), Auto Build frames them, a frame's plates and studs are shown from its
properties and from the right-click menu of its node in the tree, the project is saved, reopened,
its report previewed (File > Print > Reports, Preview) in a window with room for a page, and the
program is left with Exit, as the README's first job tells it. A screenshot of each step is kept in
the output folder and checked for what a person would see there.

The second session builds the four walls again and saves them beside the first: what the first
session left in the user's settings must not change how a wall is framed. With VBSRUN given, both
projects' frames are written out as machine files (vbsrun opens the projects and exports the
sticks they hold, building nothing) and read by an outside reader: the same sticks, each cut
with its end clearances.

usage: first_job.py PROGRAM OUTPUT_FOLDER [VBSRUN]"""
import fcntl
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



# Places in the windows, in pixels from their top-left corners, at the windows' own sizes.
WIZARD_ADD, WIZARD_NEXT, WIZARD_FINISH, WIZARD_COPY_TO_ALL = (322, 33), (458, 405), (544, 405), (522, 38)
WIZARD_MACHINE_DROP_DOWN, WIZARD_FIRST_SAVED_MACHINE = (374, 112), (202, 169)
OPTIONS_SAVE_AS, OPTIONS_CLOSE = (380, 448), (466, 448)
FRAME_SCRIPT, FRAME_MAKE_DEFAULT, FRAME_BUILD, FRAME_OK = (107, 626), (203, 626), (326, 626), (187, 678)
MAIN_EXIT, MAIN_SAVE_AS = (31, 48), (149, 48)
TREE_FLOOR_PLAN, TREE_PLAN_ROW, TREE_ROW_HEIGHT = (63, 121), (102, 175), 18
TOOL_WALL, TOOL_AUTO_BUILD, TOOL_ZOOM_ALL = (308, 166), (341, 166), (341, 121)
BUILD_DONE = (244, 148)
MAIN_FILE_MENU, MENU_PRINT, MENU_PRINT_REPORTS = (12, 8), (47, 228), (213, 228)
PRINT_PREVIEW, PRINT_CLOSE = (300, 19), (300, 112)
# A letter page (the reports' paper) at the screen's 96 dots per inch.
PAGE_W, PAGE_H = 816, 1056
DRAWING = (216, 192, 1012, 570)  # the plan's drawing area beside a 200-pixel tree
BUILD_DRAWING = (224, 264, 1003, 560)  # the frame's drawing in the build window docked there


def offset(window, box):
    return (window.x + box[0], window.y + box[1], window.x + box[2], window.y + box[3])


def first_start(s):
    """The release notes once, then the wizard: "Add" offers "Standard 89", the configuration made
    from it is saved as "Line 1" and becomes every frame kind's machine."""
    s.start_program()
    s.window("What's New")
    main = s.window("Morvanta Plandry v.* - untitled.mvp")
    s.key("Return")
    s.gone("What's New")
    wizard = s.window("Machine Configurations")
    wizard.check_drawn(s.shot("wizard"), "the configuration wizard")
    wizard.click(*WIZARD_ADD)
    chooser = s.window("Select Configuration Template")
    chooser.check_drawn(s.shot("template"), "the template choice")
    s.key("Return")  # OK stays greyed out (and nothing opens) without a template
    options = s.window("Configuration Options")
    options.check_drawn(s.shot("configuration"), "the configuration options")
    options.click(*OPTIONS_SAVE_AS)
    s.settle(2)
    s.type("Line 1")
    s.key("Return")
    s.settle(1)
    options.click(*OPTIONS_CLOSE)
    s.gone("Configuration Options")
    wizard.click(*WIZARD_NEXT)
    wizard.click(*WIZARD_MACHINE_DROP_DOWN)
    wizard.click(*WIZARD_FIRST_SAVED_MACHINE)
    wizard.click(*WIZARD_COPY_TO_ALL)
    wizard.check_drawn(s.shot("defaults"), "the default configurations")
    wizard.click(*WIZARD_FINISH)
    s.gone("Machine Configurations")
    main.check_drawn(s.shot("main-window"), "the main window")
    return main


def frame_row(main, index):
    return TREE_PLAN_ROW[0] + 18, TREE_PLAN_ROW[1] + TREE_ROW_HEIGHT * (index + 1)


def expand_tree(s, main):
    """The project's and the plan's nodes opened with their expanders, as far as they are closed."""
    def row_empty(y):
        picture = s.shot("tree")
        return xscreen.ink_box(picture, (main.x + 60, main.y + y - 6, main.x + 140, main.y + y + 6)) is None

    if row_empty(TREE_PLAN_ROW[1]):
        main.click(TREE_PLAN_ROW[0] - 81, TREE_PLAN_ROW[1] - TREE_ROW_HEIGHT)
    if row_empty(TREE_PLAN_ROW[1] + TREE_ROW_HEIGHT):
        main.click(TREE_PLAN_ROW[0] - 62, TREE_PLAN_ROW[1])


def popup(s, main, row, item):
    """Chooses the item-th entry of the pop-up menu of the tree's node on the row (whatever node
    was selected before: the right button chooses the node under the pointer)."""
    main.click(*row, button=3)
    picture = s.shot("tree-menu")
    main.click(row[0] + 57, row[1] + 10 + 22 * item)
    return picture


def draw_walls(s, main):
    """A floor plan from the tree's tool bar, four walls typed as coordinates."""
    main.click(*TREE_FLOOR_PLAN)
    picture = s.shot("floor-plan")
    main.check_drawn(picture, "the main window with a plan")
    # The drawing has the room beside the tree (the tree keeps its 200 pixels).
    row = main.y + 400
    whites = xscreen.runs(picture, row, main.x, main.x + main.w, xscreen.is_white)
    widest = max((b - a for a, b in whites), default=0)
    s.expect(widest >= 600, "the drawing area is %d pixels wide beside the tree" % widest)
    corners = ["0,0", "6000,0", "6000,4000", "0,4000", "0,0"]
    # The wall tool once; it stays on, taking each wall's start and end, until Escape.
    main.click(*TOOL_WALL)
    s.xdo("mousemove", main.x + 600, main.y + 380)
    s.settle(0.4)
    for start, end in zip(corners, corners[1:]):
        s.type(start)
        s.key("Return")
        s.type(end)
        s.key("Return")
    s.key("Escape")
    main.click(*TOOL_ZOOM_ALL)
    picture = s.shot("walls")
    walls = xscreen.ink_box(picture, offset(main, DRAWING))
    s.expect(walls is not None, "no walls are drawn")
    if walls:
        w, h = walls[2] - walls[0], walls[3] - walls[1]
        # 6000 x 4000 zoomed to the area: a rectangle of that shape (labels stick out a little).
        s.expect(w > 300 and h > 200 and 1.2 < w / h < 1.9, "the walls drawn are %d x %d pixels" % (w, h))
    return walls


def wall_picks(s, walls):
    """A point on each wall, at its middle: the first and last inked runs across the rectangle."""
    picture = s.shot("before-auto-build")
    left, top, right, bottom = walls
    mid_x, mid_y = (left + right) // 2, (top + bottom) // 2
    across = xscreen.runs(picture, mid_y, left, right, lambda p: not xscreen.is_white(p))
    down = [y for y in range(top, bottom) if not xscreen.is_white(picture.at(mid_x, y))]
    if len(across) < 2 or len(down) < 2:
        raise Failure("the walls cannot be told apart in the drawing")
    return [(mid_x, down[-1] - 1), ((across[-1][0] + across[-1][1]) // 2, mid_y), (mid_x, down[0] + 1),
            ((across[0][0] + across[0][1]) // 2, mid_y)]


def pick(s, point):
    s.xdo("mousemove", *point)
    s.settle(0.3)
    s.xdo("click", 1)
    s.settle(0.5)


def frame_properties(s, main, wall):
    """The properties of the frame of the wall picked on the plan (Alt+Return)."""
    s.key("Escape")
    pick(s, wall)
    s.key("alt+Return")
    frame = s.window("Frame Properties - .*")
    frame.check_drawn(s.shot("frame-properties"), "the frame properties")
    return frame


def build_frames(s, main, picks):
    """The shipped wall script becomes the plan's builder (a frame's properties, "Make default"),
    then Auto Build on the four walls picked in the drawing."""
    frame = frame_properties(s, main, picks[0])
    frame.click(*FRAME_SCRIPT)
    s.type("Wall")
    s.key("Return")
    frame.click(*FRAME_MAKE_DEFAULT)
    frame.click(*FRAME_OK)
    s.gone("Frame Properties - .*")
    auto_build(s, main, picks, "auto-build")


def auto_build(s, main, picks, shot):
    """Auto Build on the walls at the picked points, then a screenshot named `shot`."""
    s.key("Escape")
    main.click(*TOOL_AUTO_BUILD)
    for point in picks:
        pick(s, point)
    s.key("Return")
    s.settle(6)
    s.shot(shot)


def check_frame_shown(s, main, picture):
    box = offset(main, BUILD_DRAWING)
    sticks = xscreen.ink_box(picture, box)
    inked = 1 - picture.share(box, xscreen.is_white)
    s.expect(sticks is not None and sticks[3] - sticks[1] > 60,
             "the frame shows no sticks (only a reference line): ink %s" % (sticks,))
    s.expect(inked > 0.01, "the frame's drawing is %.1f%% ink" % (inked * 100))
    s.expect(len(picture.colours(box)) > 4, "the frame is drawn in too few colours")


def show_frame(s, main, picks):
    """The first wall's frame built again from its properties and shown: its plates and studs drawn;
    while the build window is up the main window's File menu does not open. Then the frame again
    from the right-click menu of its node in the tree, "Build Frame"."""
    frame = frame_properties(s, main, picks[0])
    frame.click(*FRAME_BUILD)
    s.settle(5)
    picture = s.shot("frame")
    check_frame_shown(s, main, picture)
    # Where the File menu would drop down nothing changes: the main window waits for the build window.
    main.click(*MAIN_FILE_MENU)
    waits = s.shot("main-menu-waits")
    s.expect(xscreen.changed_share(picture, waits, offset(main, (0, 14, 150, 240))) < 0.02,
             "the main window's File menu opened while the build window was up")
    main.click(*BUILD_DONE)
    s.gone("Frame Properties - .*")
    s.shot("plan-again")
    expand_tree(s, main)
    popup(s, main, frame_row(main, 0), 0)
    s.settle(5)
    check_frame_shown(s, main, s.shot("frame-from-tree"))
    main.click(*BUILD_DONE)
    s.shot("plan-after-tree")


def report_preview(s, main):
    """File > Print > Reports, the project picked, Preview: the report shows in a window with room
    for a page (as far as the screen goes)."""
    main.click(*MAIN_FILE_MENU)
    s.xdo("mousemove", main.x + MENU_PRINT[0], main.y + MENU_PRINT[1])
    s.settle(1.2)
    s.xdo("mousemove", main.x + MENU_PRINT_REPORTS[0], main.y + MENU_PRINT_REPORTS[1])
    s.settle(1.0)  # past the moment the item's hint shows: the menu stays open
    s.xdo("click", 1)
    dialog = s.window("Print Reports")
    dialog.check_drawn(s.shot("print-reports"), "the report print dialog")
    dialog.click(*PRINT_PREVIEW)
    preview = s.window(".* - Project Report")
    picture = s.shot("report-preview")
    preview.check_drawn(picture, "the report preview")
    s.expect(preview.w >= PAGE_W and preview.h >= min(PAGE_H, SCREEN_H),
             "the report preview is %d x %d pixels, less than a page" % (preview.w, preview.h))
    s.key("Escape")
    s.gone(".* - Project Report")
    dialog.click(*PRINT_CLOSE)
    s.gone("Print Reports")


def save(s, main, path):
    main.click(*MAIN_SAVE_AS)
    s.settle(2)
    s.type(path)
    s.key("Return")
    saved = s.window("Morvanta Plandry v.* - %s" % path.replace(".", "\\."))
    s.shot("saved")
    return saved


def build_again(s, main):
    """The plan's four walls framed again by Auto Build in this session, the drawing zoomed as the
    first session had it."""
    main.click(*TOOL_ZOOM_ALL)
    walls = xscreen.ink_box(s.shot("plan-to-rebuild"), offset(main, DRAWING))
    if not walls:
        raise Failure("the reopened plan shows no walls to build again")
    picks = wall_picks(s, walls)
    auto_build(s, main, picks, "built-again")


def exported_sticks(s, vbsrun, project):
    """{frame file: sorted (stick, length)} of the project's machine files, written by vbsrun from
    the sticks the project holds and read by the outside reader."""
    folder = project + ".export"
    script = os.path.join(s.home, "export.vbs")
    with open(script, "w") as f:
        f.write('Set m = CreateObject("Morvanta.Morvanta_")\n'
                "m.OpenProject WScript.Arguments(0)\n"
                "m.Export WScript.Arguments(1)\n")
    env = dict(s.env, QT_QPA_PLATFORM="offscreen")
    r = subprocess.run([vbsrun, script, project, folder], cwd=s.home, env=env, capture_output=True, text=True,
                       timeout=300)
    if r.returncode != 0:
        raise Failure("vbsrun could not export %s: %s" % (project, (r.stdout + r.stderr).strip()[-400:]))
    reader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_machine_output.py")
    frames = {}
    for plan in sorted(os.listdir(folder)):
        for name in sorted(os.listdir(os.path.join(folder, plan))):
            if not name.endswith(".rfm"):
                continue
            out = subprocess.run([sys.executable, reader, os.path.join(folder, plan, name)], capture_output=True,
                                 text=True, check=True).stdout.splitlines()
            frames[plan + "/" + name] = sorted(stick_line(line) for line in out[1:])
    return frames


def stick_line(line):
    """(name, length) of the reader's line "NAME QUANTITY LENGTH PUNCHES...": a name may hold
    blanks ("Top Plate1"), the numbers after it none."""
    words = line.split()
    first = next(i for i in range(len(words)) if all(is_number(w) for w in words[i:]))
    return " ".join(words[:first]), float(words[first + 1])


def is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


def compare_sessions(s, first, second):
    """Both sessions framed the four walls alike, each stick with its 2 mm clearance at both ends:
    studs 2396 long in the 2400 mm wall height; plates 4 mm shorter than their wall as the corners
    frame it: 6000 or 4000 mm, or either less or more the 89 mm stud at a corner."""
    s.expect(len(first) == 4, "the first session exported %d frames, not 4: %s" % (len(first), sorted(first)))
    s.expect(first == second, "the second session framed the walls otherwise:\n  first  %s\n  second %s" %
             (first, second))
    for frame, sticks in sorted(first.items()):
        studs = {length for name, length in sticks if "Plate" not in name}
        plates = {length for name, length in sticks if "Plate" in name}
        s.expect(studs == {2396}, "%s: the studs are cut %s long, not 2396" % (frame, sorted(studs)))
        framed = {wall + corner - 4 for wall in (6000, 4000) for corner in (-89, 0, 89)}
        s.expect(len(plates) == 1 and plates <= framed,
                 "%s: the plates are cut %s long, not 4 mm short of a wall (%s)" % (frame, sorted(plates),
                                                                                  sorted(framed)))


def exit_program(s, main, what):
    main.click(*MAIN_EXIT)
    s.window("Morvanta Plandry")
    s.shot("close-question")
    s.key("Return")  # Yes
    try:
        status = s.app.wait(60)
    except subprocess.TimeoutExpired:
        s.expect(False, "%s: Morvanta did not end after Exit" % what)
        return
    s.expect(status == 0, "%s: Morvanta ended with status %d after Exit" % (what, status))


def open_session(program, out):
    """A run's session, its output folder emptied. The configuration tests set the starter data
    beside the program aside for a while, holding its lock exclusively; the wizard must find its
    templates for the whole run, so the session holds the lock shared until the script ends."""
    lock = open(os.path.join(os.path.dirname(os.path.abspath(program)), "config-tests.lock"), "a")
    fcntl.flock(lock, fcntl.LOCK_SH)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    s = Session(program, out)
    s.lock = lock
    return s


def step_failed(s, error):
    """The step that raised the error counts as failed; the screen is kept as it was then."""
    s.failures.append("step %d: %s" % (s.step, error))
    try:
        s.shot("failure")
    except OSError:
        pass


def finish(s, kept):
    """The exit status of a stopped run: 1, with every failure printed, where a step failed or the
    program's output reports a sanitizer's finding or a crash. `kept` names what the output
    folder holds."""
    log = open(os.path.join(s.out, "morvanta.log")).read()
    for marker in ("AddressSanitizer", "runtime error:", "SIGSEGV"):
        if marker in log:
            s.failures.append("the program's output reports %s (see morvanta.log)" % marker)
    if s.failures:
        print("\n".join(s.failures))
        print("screenshots in", s.out)
        return 1
    print("%d steps, %s in %s" % (s.step, kept, s.out))
    return 0


def main():
    program, out = sys.argv[1], sys.argv[2]
    vbsrun = sys.argv[3] if len(sys.argv) > 3 else None
    s = open_session(program, out)
    try:
        s.start_server()
        main_window = first_start(s)
        walls = draw_walls(s, main_window)
        if walls:
            picks = wall_picks(s, walls)
            build_frames(s, main_window, picks)
            show_frame(s, main_window, picks)
        job = os.path.join(s.home, "first job.mvp")
        main_window = save(s, main_window, job)
        exit_program(s, main_window, "the first session")
        s.start_program(job)
        reopened = s.window("Morvanta Plandry v.* - %s" % job.replace(".", "\\."))
        reopened.click(TREE_PLAN_ROW[0] - 81, TREE_PLAN_ROW[1] - TREE_ROW_HEIGHT)  # the project's expander
        reopened.click(*TREE_PLAN_ROW)
        picture = s.shot("reopened")
        reopened.check_drawn(picture, "the reopened project")
        walls = xscreen.ink_box(picture, offset(reopened, DRAWING))
        s.expect(walls is not None and 1.2 < (walls[2] - walls[0]) / max(1, walls[3] - walls[1]) < 1.9,
                 "the reopened plan does not show its four walls: %s" % (walls,))
        report_preview(s, reopened)
        build_again(s, reopened)
        again = os.path.join(s.home, "second session.mvp")
        reopened = save(s, reopened, again)
        exit_program(s, reopened, "the second session")
        if vbsrun:
            compare_sessions(s, exported_sticks(s, vbsrun, job), exported_sticks(s, vbsrun, again))
    except Failure as e:
        step_failed(s, e)
    finally:
        s.stop()
    return finish(s, "screenshots")


if __name__ == "__main__":
    sys.exit(main())
