# Readers the chain checks share: the plan's extended data (ezdxf), the XML import file (xmllint)
# and the roll-former database's sticks (isql-fb), each read independently of the program that
# wrote them.
import struct
import subprocess
import sys
import tempfile


def xdata_text(entity, app):
    if not entity.has_xdata(app):
        return None
    return "".join(value for code, value in entity.get_xdata(app) if code == 1000)


def fields(record):
    # Blank-separated fields; a double-quoted field may hold blanks.
    out, field, quoted = [], "", False
    for ch in record:
        if ch == '"':
            quoted = not quoted
        elif ch == " " and not quoted:
            if field:
                out.append(field)
            field = ""
        else:
            field += ch
    if field:
        out.append(field)
    return out


def xpath(path, query):
    # The text xmllint answers to the XPath query on the file; the script ends when it cannot.
    r = subprocess.run(["xmllint", "--nonet", "--xpath", query, path], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"xmllint could not read {path}: {r.stderr.strip()}")
    return r.stdout.strip()


def isql(database, sql):
    with tempfile.NamedTemporaryFile("w", suffix=".sql") as script:
        script.write("SET HEADING OFF;\nSET LIST OFF;\n" + sql + "\n")
        script.flush()
        r = subprocess.run(["isql-fb", "-q", "-user", "SYSDBA", "-i", script.name, database],
                           capture_output=True, text=True)
    if r.returncode != 0 or "Statement failed" in r.stdout + r.stderr:
        sys.exit(f"isql-fb could not read {database}: {r.stdout.strip()} {r.stderr.strip()}")
    return r.stdout


def database_sticks(database):
    # Every stick row in build order, frame by frame: (frame, stick, section, outline, tools), the
    # outline the first four points of its drawing data (little-endian doubles), tools the text of
    # its operations ("tool@position;...").
    rows = isql(database,
                "SELECT '#', F.NAME, S.NAME, S.SECTION, CAST(SUBSTRING(S.DWG_DATA FROM 1 FOR 64) AS VARCHAR(64) CHARACTER SET "
                "OCTETS), '|' || CAST(S.TOOLS AS VARCHAR(8000)) || '|' FROM STICKS S JOIN FRAMES F ON S.FK_ID = F.PK_ID "
                "ORDER BY F.BUILD_ORDER, S.BUILD_ORDER;")
    for line in rows.splitlines():
        parts = line.split()
        if len(parts) < 5 or parts[0] != "#":
            continue
        data = bytes.fromhex(parts[4])
        points = [struct.unpack_from("<dd", data, 16 * k) for k in range(4)]
        yield parts[1], parts[2], parts[3], points, line[line.index("|") + 1:line.rindex("|")]
