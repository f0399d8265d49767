# Drawing helpers shared by the fixtures that write detailed wall frames with ezdxf for cadhost's
# c:pcnc: a drawing with the frame's application names and view "1" around it, members as traces
# carrying their "detail material" record, a hole mark and the panel data text; for the marker
# writers, members carrying short marker records and a sheet border outline.
import ezdxf


def new_frame(apps, keep_zeros=True):
    """A new drawing registering `apps`, with view "1" around a 1000 x 2400 frame carrying the
    mark height 40. Returns the drawing and its model space."""
    d = ezdxf.new("R2000")
    if keep_zeros:
        # The writers' numbers go through the host's real-to-text conversion, which follows the
        # drawing's zero suppression: keep trailing zeros, as the machine files show them.
        d.header["$DIMZIN"] = 0
    for app in apps:
        d.appids.new(app)
    view = d.views.new("1", dxfattribs={"center": (500, 1250), "width": 1200, "height": 2700})
    view.set_xdata("detail text", [(1040, 40.0)])
    return d, d.modelspace()


def member(m, x0, y0, x1, y1, width, record):
    """A member `width` wide along (x0, y0)-(x1, y1) with its "detail material" record."""
    # Corners 1 and 3 on the left of the run, 2 and 4 on its right.
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    t = m.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)],
                    dxfattribs={"layer": "panel_member"})
    t.set_xdata("detail material", [(1000, record)])


def hole_mark(m, x, y):
    """A bolt-hole mark: a text whose alignment point is the hole."""
    hole = m.add_text("H", dxfattribs={"insert": (x, y), "align_point": (x, y), "halign": 1, "height": 10})
    hole.set_xdata("detail hhole", [(1000, "1")])


def panel_text(m, kind, number, heights, ldata, flags, system):
    """The panel data text of frame `kind` + `number`: C.11 the service heights, the wall and wind
    record `ldata`, B.22 the hole flags, T.0 the system. Returns the text."""
    c = '0 2400 0 x x %s %s x C x x "%s"' % (kind, number, heights) + " x" * 13 + " EOL"
    panel = m.add_text("data", dxfattribs={"insert": (100, 1500), "height": 10, "layer": "panel_dims"})
    for app, text in (("detail label", "1"), ("detail cdata", c), ("detail ldata", ldata),
                      ("detail bdata", "x " * 22 + flags + " EOL"), ("detail tdata", system + " x EOL")):
        panel.set_xdata(app, [(1000, text)])
    return panel


def marker_member(m, x0, y0, x1, y1, width, records):
    """A member `width` wide along (x0, y0)-(x1, y1) carrying the short marker records of another
    program: (app, text) pairs, or (app, point) for a point record."""
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
    t = m.add_trace([(x0 + nx, y0 + ny), (x0 - nx, y0 - ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny)])
    for app, value in records:
        t.set_xdata(app, [(1011, value)] if isinstance(value, tuple) else [(1000, value)])
    return t


def border_outline(m, x0, y0, size):
    """A sheet border found by its outline: the bottom edge from (x0, y0), `size` long, carrying
    "border size"; its window reaches (x0 + size, y0 + 0.707 size)."""
    outline = m.add_lwpolyline([(x0, y0), (x0 + size, y0)])
    outline.set_xdata("border size", [(1000, str(size))])
    return outline
