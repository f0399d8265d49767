"""The roof's first job with the real Morvanta on an X server of its own (Xvfb), driven only by
synthetic mouse and keyboard events (xdotool), as the README's roof job tells it: after the
first-start wizard, the wall job's house (four walls typed on a floor plan and built), then a hip roof on a
roof plan (the outline as a rectangle, Auto Roof for its hips and ridge, Auto Face from the panel
tools for its faces, trusses typed 1200 apart, the shipped "Truss" script made the default, Auto
Build) and a gable roof on a second roof plan (its two roof panels drawn vertex by vertex and
built by the same script); the project saved, its machine files (Export Data) and its
roll-former database (Rollformer file) written, and the program left with Exit. A screenshot of
each step is kept in the output folder.

Then every file is read by a reader of its own and checked against geometry worked out here: the
project's faces (olefile, shapely: pitch, plan areas, one height at every shared corner), the
hips' and the ridge's lengths, the trusses on their 1200 marks and on the walls; every stick of
every truss and panel in the database (isql-fb) inside the outline cut from the project's roof
faces on the truss's line (or the panel's own shape), every truss stick's body over the truss's
whole thickness under the roof planes, square, as long as its length, no two on one face
overlapping and none running through another, mirrored and turned alike in a symmetric truss;
and the same lengths in the machine files.

usage: roof_first_job.py PROGRAM OUTPUT_FOLDER"""
import math
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import first_job as fj  # noqa: E402
import roof_job_files as files  # noqa: E402
import xscreen  # noqa: E402
from shapely.geometry import LineString, Point, Polygon  # noqa: E402

# Places in the main window, in pixels from its top-left corner, on a roof plan.
TREE_ROOF_PLAN = (97, 121)
TOOL_AUTO_ROOF = (619, 121)
TOOL_PANELS, TOOL_AUTO_BUILD = (300, 166), (334, 166)
# The panel tools dropped down below their button: panel, auto panel, face, auto face.
DROPPED_AUTO_FACE = (373, 195)
LAYER_LIST, FACE_LAYER_EYE, COMMAND_HISTORY = (73, 83), (136, 214), (673, 609)
MENU_EXPORT, MENU_EXPORT_DATA, MENU_ROLLFORMER = (63, 140), (225, 140), (233, 228)
SELECT_ALL, SELECT_EXPORT = (297, 19), (297, 82)

HOUSE_W, HOUSE_D, PITCH = 6000, 4000, 20.0
TRUSS_XS = [600, 1800, 3000, 4200, 5400]  # 1200 apart, from 600 in from the end walls
TAN = math.tan(math.radians(PITCH))


def command(s, text):
    """Typed at the command line with the pointer in the drawing, and Return."""
    s.type(text)
    s.key("Return")


class View:
    """World millimetres to screen pixels, from the outline's rectangle as drawn after Zoom All."""

    def __init__(self, box):
        self.left, self.top, self.right, self.bottom = box

    def at(self, x, y):
        return (round(self.left + x / HOUSE_W * (self.right - self.left - 1)),
                round(self.bottom - 1 - y / HOUSE_D * (self.bottom - self.top - 1)))


def roof_plan(s, main, what):
    """A new roof plan from the tree's tool bar, its outline typed as a rectangle over the house
    and the drawing zoomed to it: the outline's picture gives the view's scale."""
    main.click(*TREE_ROOF_PLAN)
    s.settle(1.5)
    s.xdo("mousemove", main.x + 600, main.y + 380)
    command(s, "RECTANGLE")
    command(s, "0,0")
    command(s, "%d,%d" % (HOUSE_W, HOUSE_D))
    s.key("Escape")
    main.click(*fj.TOOL_ZOOM_ALL)
    picture = s.shot(what + "-outline")
    box = xscreen.ink_box(picture, fj.offset(main, fj.DRAWING))
    if not box or not 1.2 < (box[2] - box[0]) / max(1, box[3] - box[1]) < 1.9:
        raise fj.Failure("the %s outline is not drawn as a 6 x 4 rectangle: %s" % (what, box))
    return View(box)


def auto_roof(s, main, view):
    """Auto Roof from the view tools, Return for its automatic mode, the outline picked."""
    main.click(*TOOL_AUTO_ROOF)
    s.xdo("mousemove", *view.at(HOUSE_W / 2, HOUSE_D / 2))
    s.key("Return")
    fj.pick(s, view.at(0, HOUSE_D / 2))
    s.key("Escape")
    picture = s.shot("auto-roof")
    # The hips run from the corners to the ridge: ink on the diagonal a quarter of the way in.
    x, y = view.at(HOUSE_D / 4, HOUSE_D / 4)
    hip = any(not xscreen.is_white(picture.at(x + dx, y + dy)) for dx in (-2, -1, 0, 1, 2) for dy in (-2, 0, 2))
    s.expect(hip, "Auto Roof drew no hip from the outline's corner")


def auto_face(s, main, view):
    """Auto Face, the fourth of the panel tools that drop down below their button: pressed,
    dragged over, released; Return for roof faces, the outline picked."""
    button = (main.x + TOOL_PANELS[0], main.y + TOOL_PANELS[1])
    s.xdo("mousemove", *button)
    s.settle(0.3)
    s.xdo("mousedown", 1)
    s.settle(0.6)
    s.shot("panel-tools")
    s.xdo("mousemove", button[0] + 20, button[1] + 22)
    s.settle(0.2)
    s.xdo("mousemove", main.x + DROPPED_AUTO_FACE[0], main.y + DROPPED_AUTO_FACE[1])
    s.settle(0.5)
    s.xdo("mouseup", 1)
    s.settle()
    s.xdo("mousemove", *view.at(HOUSE_W / 2, HOUSE_D / 2))
    s.key("Return")
    fj.pick(s, view.at(0, HOUSE_D / 2))
    s.key("Escape")
    picture = s.shot("auto-face")
    # Faces are filled: the middle of each face is no longer white.
    for x, y in [(HOUSE_W / 2, 700), (HOUSE_W / 2, HOUSE_D - 700), (700, HOUSE_D / 2), (HOUSE_W - 700, HOUSE_D / 2)]:
        s.expect(not xscreen.is_white(picture.at(*view.at(x, y))), "no face fills the roof at %d,%d" % (x, y))


# The face's properties (Object Properties), in pixels from the dialog's top-left corner.
FACE_PITCHING_ELEVATION, FACE_OK = (302, 102), (70, 293)
HEEL = 150  # the faces' pitching elevation: the roof stands that high over the walls' lines
# A point inside each face off the trusses' lines, where a pick finds the face.
FACE_MIDDLES = [(2400, 700), (2400, HOUSE_D - 700), (300, HOUSE_D / 2), (HOUSE_W - 300, HOUSE_D / 2)]


def raise_faces(s, main, view, heel=HEEL):
    """Each face picked, Alt+Return for its properties, "Pitching Elevation:" typed, OK: the roof
    stands heel over the walls, room for the trusses' heels."""
    for x, y in FACE_MIDDLES:
        s.key("Escape")
        fj.pick(s, view.at(x, y))
        s.key("alt+Return")
        dialog = s.window("Object Properties")
        dialog.click(*FACE_PITCHING_ELEVATION)
        s.key("ctrl+a")
        s.type(str(heel))
        s.shot("face-heel")
        dialog.click(*FACE_OK)
        s.gone("Object Properties")


def hide_face_layer(s, main):
    """The faces cover the trusses: the layer "Face" hidden with its eye in the layer list."""
    main.click(*LAYER_LIST)
    s.settle(1)
    main.click(*FACE_LAYER_EYE)
    s.shot("face-layer-hidden")
    main.click(*COMMAND_HISTORY)  # a press outside the list closes it
    s.key("Escape")


def place_trusses(s, main, view):
    """The truss tool, typed at the command line, each truss's start and end from wall to wall."""
    s.xdo("mousemove", *view.at(HOUSE_W / 2, HOUSE_D / 2))
    command(s, "TRUSS")
    for x in TRUSS_XS:
        command(s, "%d,0" % x)
        command(s, "%d,%d" % (x, HOUSE_D))
    s.key("Escape")
    picture = s.shot("trusses")
    for x in TRUSS_XS:
        px, py = view.at(x, HOUSE_D / 4)
        s.expect(not xscreen.is_white(picture.at(px, py)), "the truss at %d is not drawn" % x)
    return [view.at(x, HOUSE_D / 4) for x in TRUSS_XS]


def builder_script(s, main, pick, what):
    """The frame's properties (Alt+Return on the frame picked): "Frame Script" "Truss", "Make
    default", OK."""
    frame = fj.frame_properties(s, main, pick)
    frame.click(*fj.FRAME_SCRIPT)
    s.type("Truss")
    s.key("Return")
    frame.click(*fj.FRAME_MAKE_DEFAULT)
    s.shot(what + "-script")
    frame.click(*fj.FRAME_OK)
    s.gone("Frame Properties - .*")


def show_frame(s, main, pick, what):
    """A frame built again from its properties and shown in the build window, then Exit."""
    frame = fj.frame_properties(s, main, pick)
    frame.click(*fj.FRAME_BUILD)
    s.settle(5)
    fj.check_frame_shown(s, main, s.shot(what))
    main.click(*fj.BUILD_DONE)
    s.gone("Frame Properties - .*")


def gable_panels(s, main, view):
    """The two roof panels of the gable, each typed eave first, closed with Return."""
    s.xdo("mousemove", *view.at(HOUSE_W / 2, HOUSE_D / 2))
    command(s, "PLACE_PANEL")
    s.key("Return")  # Style: Roof
    for corners in (["0,0", "6000,0", "6000,2000", "0,2000"], ["6000,4000", "0,4000", "0,2000", "6000,2000"]):
        for c in corners:
            command(s, c)
        s.key("Return")
    s.key("Escape")
    picture = s.shot("gable-panels")
    for y in (1000, 3000):
        s.expect(not xscreen.is_white(picture.at(*view.at(1000, y))), "no roof panel at 1000,%d" % y)
    return [view.at(1000, 1000), view.at(1000, 3000)]


def auto_build(s, main, picks, shot):
    """Auto Build on the frames at the picked points, Return; done when its progress window is
    gone."""
    s.key("Escape")
    main.click(*TOOL_AUTO_BUILD)
    for point in picks:
        fj.pick(s, point)
    s.key("Return")
    try:
        s.window("Progress", timeout=15)
    except fj.Failure:
        pass  # over before it could be seen
    s.gone("Progress", timeout=600)
    s.shot(shot)


def file_menu(s, main, item, *then):
    main.click(*fj.MAIN_FILE_MENU)
    s.xdo("mousemove", main.x + item[0], main.y + item[1])
    s.settle(1.2)
    for place in then:
        s.xdo("mousemove", main.x + place[0] - 60, main.y + place[1])
        s.settle(0.3)
        s.xdo("mousemove", main.x + place[0], main.y + place[1])
        s.settle(1.0)
    s.xdo("click", 1)


def wait_for(s, condition, what, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        s.alive()
        if condition():
            return
        time.sleep(0.3)
    raise fj.Failure("%s after %d s" % (what, timeout))


def export_data(s, main, folder):
    """File > Export > Export Data into a folder; the program says how many frame files it wrote,
    and lists the frames it left out. Answers the height of its message."""
    os.makedirs(folder)
    file_menu(s, main, MENU_EXPORT, MENU_EXPORT_DATA)
    s.window("Export data to:")
    s.settle(1)
    s.type(folder)
    s.key("Return")
    told = s.window("Information")
    s.shot("export-data")
    s.key("Return")
    s.gone("Information")
    return told.h


def rollformer_file(s, main, folder, refused=False):
    """File > Export > Rollformer file into a folder: the selection dialog, Select All, Export; a
    refused selection is told in an error, and no database is written."""
    os.makedirs(folder)
    file_menu(s, main, MENU_EXPORT, MENU_ROLLFORMER)
    s.window("Folder for roll-former files")
    s.settle(1)
    s.type(folder)
    s.key("Return")
    dialog = s.window("Selection Dialog")
    dialog.click(*SELECT_ALL)
    s.shot("rollformer-selection")
    dialog.click(*SELECT_EXPORT)
    if refused:
        s.window("Error")
        s.shot("rollformer-refused")
        s.key("Return")
        s.gone("Error")
        s.gone("Selection Dialog")
        s.settle(2)
        written = [n for n in os.listdir(folder) if n.endswith(".rfd")]
        s.expect(not written, "the roll-former export took trusses that are not built: %s" % written)
        return
    wait_for(s, lambda: any(n.endswith(".rfd") for n in os.listdir(folder)), "no roll-former database written")
    s.gone("Selection Dialog")


def refused_trusses(s, main, view, picks, folder):
    """The hip's faces lowered onto the walls' lines (Pitching Elevation 0): Auto Build refuses
    every truss in one error, as none has room for a heel. The trusses are then not built: Export
    Data writes the walls' files only and lists the trusses, and the roll-former export refuses
    them. Raised again, they build. Answers the height of Export Data's message."""
    hide_face_layer(s, main)  # the eye shows the faces again, to be picked
    raise_faces(s, main, view, 0)
    hide_face_layer(s, main)
    s.key("Escape")
    main.click(*TOOL_AUTO_BUILD)
    for point in picks:
        fj.pick(s, point)
    s.key("Return")
    s.window("Error", timeout=600)
    s.shot("trusses-refused")
    s.key("Return")
    s.gone("Error")
    s.gone("Progress", timeout=60)
    told = export_data(s, main, os.path.join(folder, "machine files"))
    written = sorted(n for _, _, names in os.walk(folder) for n in names if n.endswith(".rfm"))
    s.expect(len(written) == 4 and not any(n.startswith("Ts") for n in written),
             "Export Data wrote %s for the lowered roof, not the four walls' files alone" % written)
    rollformer_file(s, main, os.path.join(folder, "roll-former"), refused=True)
    hide_face_layer(s, main)
    raise_faces(s, main, view)
    hide_face_layer(s, main)
    s.key("Escape")
    main.click(*TOOL_AUTO_BUILD)
    for point in picks:
        fj.pick(s, point)
    s.key("Return")
    shown = lambda name: bool(s.xdo("search", "--onlyvisible", "--name", "^%s$" % name, check=False))
    s.settle(2)
    wait_for(s, lambda: shown("Error") or not shown("Progress"), "Auto Build did not end", timeout=600)
    s.shot("trusses-built-again")
    if shown("Error"):
        raise fj.Failure("the trusses were refused again with the roof raised")
    return told


# ---- the files ------------------------------------------------------------------------------------


def check_project(s, project):
    """The project's plans as olefile and the record layout give them. Answers the hip's faces,
    its trusses' lines and the gable's panels for the machine checks."""
    plans = files.project_plans(project)
    floors = [p for p in plans if p["kind"] in (0, 1)]
    roofs = [p for p in plans if p["kind"] == 2]
    if len(floors) != 1 or len(roofs) != 2:
        raise fj.Failure("the project holds %d floor and %d roof plans, not 1 and 2" % (len(floors), len(roofs)))
    outline = Polygon([(0, 0), (HOUSE_W, 0), (HOUSE_W, HOUSE_D), (0, HOUSE_D)])
    hip, gable = roofs
    faces = files.of_type(hip, files.ROOF_FACE)
    for fault in files.check_faces(faces, outline, PITCH, [4e6, 4e6, 8e6, 8e6]):
        s.expect(False, "hip roof: " + fault)
    # The roof stands HEEL over the walls' lines; the ridge ends stand 2000 in from the eaves:
    # 2000 tan 20 higher.
    for f in faces:
        for p in f["points"]:
            h, want = files.face_height(f, p), HEEL
            if 0 < p[0] < HOUSE_W and 0 < p[1] < HOUSE_D:
                want += 2000 * TAN
            s.expect(abs(h - want) < 0.01, "the face's corner %s stands %.2f high, not %.2f" % (p, h, want))
    lines = sorted(round(math.dist(*e["points"][:2]), 2) for e in files.of_type(hip, files.LINE))
    s.expect(lines == [2000.0] + [round(2000 * math.sqrt(2), 2)] * 4,
             "the roof lines are %s long, not a 2000 ridge and four 2828.43 hips" % lines)
    walls = files.of_type(floors[0], files.WALL_OBJECT)
    wall_lines = [((w["points"][0][0] + w["points"][3][0]) / 2, (w["points"][0][1] + w["points"][3][1]) / 2,
                   (w["points"][1][0] + w["points"][2][0]) / 2, (w["points"][1][1] + w["points"][2][1]) / 2)
                  for w in walls]
    s.expect(len(walls) == 4, "the floor plan holds %d walls, not the house's 4" % len(walls))
    trusses, widths = {}, {}
    for t in files.of_type(hip, files.WALL_OBJECT):
        c = t["points"]
        a = ((c[0][0] + c[3][0]) / 2, (c[0][1] + c[3][1]) / 2)
        b = ((c[1][0] + c[2][0]) / 2, (c[1][1] + c[2][1]) / 2)
        trusses["%s%d" % (t["name"], t["refnum"])] = (a, b)
        widths["%s%d" % (t["name"], t["refnum"])] = t["width"]
        for end in (a, b):
            on = any(Point(end).distance(LineString([(w[0], w[1]), (w[2], w[3])])) < 0.01 for w in wall_lines)
            s.expect(on, "truss %s%d ends at %s, on no wall" % (t["name"], t["refnum"], end))
    xs = sorted(round(a[0], 3) for a, b in trusses.values())
    s.expect(xs == TRUSS_XS, "the trusses stand at %s, not every 1200 from 600: %s" % (xs, TRUSS_XS))
    for name, (a, b) in trusses.items():
        s.expect(abs(a[0] - b[0]) < 1e-6 and abs(math.dist(a, b) - HOUSE_D) < 0.01,
                 "truss %s runs from %s to %s, not across the house" % (name, a, b))
    panels = files.of_type(gable, files.ROOF_PANEL)
    for fault in files.check_faces(panels, outline, PITCH, [12e6, 12e6]):
        s.expect(False, "gable roof: " + fault)
    return faces, trusses, widths, panels, walls


def check_machine_files(s, database, folder, faces, trusses, widths, panels, walls):
    """Every truss and panel in the roll-former database, stick by stick, against the outline
    worked out from the project; the machine files' lengths against the database's."""
    frames = files.database_frames(database)
    want = sorted(list(trusses) + ["%s%d" % (p["name"], p["refnum"]) for p in panels])
    # The walls of the floor plan, built as the wall job builds them, come along with their sticks.
    built_walls = sorted(f for (_, f), v in frames.items() if f not in want)
    s.expect(len(built_walls) == 4 and all(v["sticks"] for (_, f), v in frames.items() if f in built_walls),
             "the floor plan's walls in the database are %s, not four built ones" % built_walls)
    frames = {k: v for k, v in frames.items() if k[1] in want}
    names = sorted(f for _, f in frames)
    s.expect(names == want, "the database holds the frames %s, not %s" % (names, want))
    machine = {}
    for plan in sorted(os.listdir(folder)):
        for name in os.listdir(os.path.join(folder, plan)):
            if name.endswith(".rfm"):
                machine[name[:-4]] = files.machine_file_sticks(os.path.join(folder, plan, name))
    # One machine file for each frame built: a frame written twice is made twice.
    s.expect(sorted(machine) == sorted(want + built_walls),
             "the machine files are %s, not %s" % (sorted(machine), sorted(want + built_walls)))
    for (plan, frame), data in frames.items():
        sticks = data["sticks"]
        if not sticks:
            s.expect(False, "%s has no sticks in the database" % frame)
            continue
        if frame in trusses:
            a, b = trusses[frame]
            outline = files.roof_section(faces, a, b)
            kinds = {s_["name"].rstrip("0123456789") for s_ in sticks}
            s.expect({"Envelope", "Vertical", "Web"} <= kinds, "%s has the sticks %s" % (frame, sorted(kinds)))
        else:
            panel = next(p for p in panels if "%s%d" % (p["name"], p["refnum"]) == frame)
            outline = files.unfolded(panel)
        for fault in files.check_sticks(frame, sticks, outline, files.is_symmetric(outline)):
            s.expect(False, fault)
        if frame in trusses:
            for fault in files.check_under_roof(frame, sticks, faces, a, b, widths[frame]):
                s.expect(False, fault)
            for fault in files.check_joints(frame, sticks, outline, a, b, walls, widths[frame]):
                s.expect(False, fault)
        # The machine file names a stick with its number after a dash ("Web-3"), the database without.
        file_sticks = sorted((n.replace("-", ""), length) for n, length in machine.get(frame, []))
        db_sticks = sorted((st["name"], st["length"]) for st in sticks)
        s.expect(len(file_sticks) == len(db_sticks) and all(
            x[0] == y[0] and abs(x[1] - y[1]) < 0.05 for x, y in zip(file_sticks, db_sticks)),
            "%s: the machine file's sticks %s differ from the database's %s" % (frame, file_sticks[:4], db_sticks[:4]))
    # A hip-end truss has its flat top under the hip end's face where its side toward the hip
    # end meets it, half its thickness nearer the end wall than its line.
    ts1 = next((d for (p, f), d in frames.items() if f == "Ts1"), None)
    if ts1:
        top = max(max(y for _, y in st["corners"]) for st in ts1["sticks"])
        roof = HEEL + (600 - widths["Ts1"] / 2) * TAN
        s.expect(abs(top - roof) < 0.01, "Ts1's top chord reaches %.2f, the roof there is %.2f" % (top, roof))


def main():
    program, out = sys.argv[1], sys.argv[2]
    s = fj.open_session(program, out)
    project = os.path.join(s.home, "roof job.mvp")
    exported, rollformer = os.path.join(s.home, "machine files"), os.path.join(s.home, "roll-former")
    try:
        s.start_server()
        main_window = fj.first_start(s)
        # The wall job's house with its walls built (its step 4): the roll-former export takes no
        # frame without a stick.
        fj.build_frames(s, main_window, fj.wall_picks(s, fj.draw_walls(s, main_window)))
        view = roof_plan(s, main_window, "hip")
        auto_roof(s, main_window, view)
        auto_face(s, main_window, view)
        raise_faces(s, main_window, view)
        hide_face_layer(s, main_window)
        picks = place_trusses(s, main_window, view)
        builder_script(s, main_window, picks[0], "truss")
        auto_build(s, main_window, picks, "trusses-built")
        refused_told = refused_trusses(s, main_window, view, picks, os.path.join(s.home, "lowered"))
        show_frame(s, main_window, picks[2], "ridge-truss")
        view = roof_plan(s, main_window, "gable")
        panel_picks = gable_panels(s, main_window, view)
        builder_script(s, main_window, panel_picks[0], "panel")
        auto_build(s, main_window, panel_picks, "panels-built")
        show_frame(s, main_window, panel_picks[0], "roof-panel")
        main_window = fj.save(s, main_window, project)
        told = export_data(s, main_window, exported)
        # The trusses left out are listed below the count: the message is taller by their lines.
        s.expect(refused_told >= told + 4 * 12, "Export Data's message for the lowered roof (%d pixels high) lists "
                 "no trusses beside the one with all built (%d)" % (refused_told, told))
        rollformer_file(s, main_window, rollformer)
        fj.exit_program(s, main_window, "the roof job")
        faces, trusses, widths, panels, walls = check_project(s, project)
        database = os.path.join(rollformer, next(n for n in os.listdir(rollformer) if n.endswith(".rfd")))
        check_machine_files(s, database, exported, faces, trusses, widths, panels, walls)
    except (fj.Failure, RuntimeError, ValueError) as e:
        fj.step_failed(s, e)
    finally:
        # The files stay beside the screenshots, to be read again by hand.
        for kept in (project, exported, rollformer):
            if os.path.isdir(kept):
                shutil.copytree(kept, os.path.join(out, os.path.basename(kept)))
            elif os.path.exists(kept):
                shutil.copy(kept, out)
        s.stop()
    return fj.finish(s, "screenshots and files")


if __name__ == "__main__":
    sys.exit(main())
