# What the readers of the wall module's drawings share: an entity's extended data text of one
# application, and the fields of a record.
import shlex


# A text longer than one string is kept in pieces after this marker (and its length, code 1071).
LONG_TEXT = "MORVANTA_LONG_TEXT"


def record(entity, app):
    """The entity's text of the application, its strings joined (a long text's pieces without their
    marker); None where it carries none."""
    if not entity.has_xdata(app):
        return None
    values = [value for code, value in entity.get_xdata(app) if code == 1000]
    if len(values) > 1 and values[0] == LONG_TEXT:
        values = values[1:]
    return "".join(values)


def fields(text):
    """The record's blank-separated fields, a double-quoted one whole; plain words where the quotes
    do not pair."""
    try:
        return shlex.split(text)
    except ValueError:
        return text.split()


def truss_supports(text):
    """The numbers of a truss line's "zt_reactions" record after its count of supports, six a
    support (its place, G, Q, Wu, Wd, S), without the five totals that follow them; the count and
    the totals checked. None or empty: no supports."""
    words = (text or "").split()
    if not words:
        return []
    n = int(words[0])
    assert len(words) == 1 + 6 * n + 5, text
    values = [float(x) for x in words[1:1 + 6 * n]]
    for k in range(5):
        assert abs(sum(values[1 + k::6]) - float(words[1 + 6 * n + k])) < 1e-4, text
    return values
