# What the readers of the wall module's drawings share: an entity's extended data text of one
# application, and the fields of a record.
import shlex


def record(entity, app):
    """The entity's text of the application, its strings joined; None where it carries none."""
    if not entity.has_xdata(app):
        return None
    return "".join(value for code, value in entity.get_xdata(app) if code == 1000)


def fields(text):
    """The record's blank-separated fields, a double-quoted one whole; plain words where the quotes
    do not pair."""
    try:
        return shlex.split(text)
    except ValueError:
        return text.split()
