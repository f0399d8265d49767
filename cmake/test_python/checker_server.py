"""Runs the tests' Python checkers from one interpreter that has already imported their libraries.

A checker (an ezdxf, olefile or shapely script the tests start through `mv_python`,
cmake/python_starter.c) costs a whole interpreter start and the import of ezdxf, numpy and shapely,
well over a tenth of a second of CPU; the suite starts checkers thousands of times. This server
imports those libraries once and forks for each call: the fork runs the script with the caller's
working folder, environment, arguments and standard streams, and its exit status goes back to the
caller, which exits with it. What a script prints, the files it writes and its status are those of
`/usr/bin/python3 script args` run by the test itself.

    checker_server.py start SOCKET   start a server on SOCKET unless one answers there already
    checker_server.py stop SOCKET    stop the server that start left

`start` always succeeds: where no server runs, `mv_python` runs /usr/bin/python3 itself. The socket is
the user's own (mode 0600) and a call from another user is refused unread. A server that nobody
called for twenty minutes ends by itself.

The request: a 4-byte little-endian length, then NUL-terminated strings (the working folder, the
number of arguments, the arguments, the environment), with the caller's fds 0-2 passed along. The
answer: a 4-byte little-endian status, 0-255 an exit code, 256 + N death by signal N.
"""
import os
import signal
import socket
import struct
import sys

IDLE_SECONDS = 20 * 60
PYTHON = "/usr/bin/python3"
SERVER_FILE = os.path.abspath(__file__)


def preload():
    # What the checkers import; a library that is absent is simply imported by the script (and fails
    # there as it would under python3).
    for name in ("ezdxf", "ezdxf.addons", "ezdxf.math", "ezdxf.render", "numpy", "shapely",
                 "shapely.geometry", "shapely.ops", "olefile", "openpyxl", "json", "re", "math",
                 "struct", "subprocess", "tempfile", "argparse", "xml.etree.ElementTree", "zipfile",
                 "tokenize", "importlib.machinery", "traceback", "io", "atexit", "types"):
        try:
            __import__(name)
        except Exception:
            pass


def receive(conn):
    """The request's strings and its three fds, or None on a short or malformed request."""
    fds = []
    data = b""
    need = None
    while need is None or len(data) < need + 4:
        chunk, ancdata, _, _ = conn.recvmsg(1 << 20, socket.CMSG_SPACE(3 * 4))
        for level, kind, payload in ancdata:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                fds.extend(struct.unpack("%di" % (len(payload) // 4), payload[: len(payload) // 4 * 4]))
        if not chunk:
            break
        data += chunk
        if need is None and len(data) >= 4:
            need = struct.unpack("<I", data[:4])[0]
    request = None
    if need is not None and len(data) >= need + 4 and len(fds) == 3:
        parts = data[4 : 4 + need].split(b"\0")[:-1]  # every string ends in a NUL
        if len(parts) >= 2 and parts[1].isdigit() and len(parts) >= 2 + int(parts[1]):
            argc = int(parts[1])
            request = parts[0], parts[2 : 2 + argc], parts[2 + argc :], fds
    if request is None:
        for fd in fds:
            os.close(fd)
    return request


def script_traceback(tb):
    """The traceback from the script's own first frame: python3 shows none of the server's."""
    while tb is not None:
        name = tb.tb_frame.f_code.co_filename
        if name != SERVER_FILE:
            break
        tb = tb.tb_next
    return tb


def run_script(cwd, args, env):
    """In the forked runner: becomes the script's interpreter and never returns."""
    import atexit
    import io
    import tempfile
    import traceback
    import types

    code = 1
    try:
        os.chdir(os.fsdecode(cwd))
        os.environ.clear()
        for entry in env:
            key, sep, value = entry.partition(b"=")
            if sep and key:
                os.environb[key] = value
        tempfile.tempdir = None  # read TMPDIR again, from the caller's environment
        encoding, errors = sys.__stdout__.encoding, sys.__stdout__.errors
        sys.stdin = io.TextIOWrapper(io.BufferedReader(io.FileIO(0, "r", closefd=False)),
                                     encoding=encoding, errors=errors)
        sys.stdout = io.TextIOWrapper(io.BufferedWriter(io.FileIO(1, "w", closefd=False)),
                                      encoding=encoding, errors=errors)
        sys.stderr = io.TextIOWrapper(io.BufferedWriter(io.FileIO(2, "w", closefd=False)),
                                      encoding=encoding, errors="backslashreplace", line_buffering=True)
        sys.__stdin__, sys.__stdout__, sys.__stderr__ = sys.stdin, sys.stdout, sys.stderr
        argv = [os.fsdecode(a) for a in args]
        try:
            main = types.ModuleType("__main__")
            main.__dict__["__builtins__"] = __builtins__
            if argv[0] == "-c":
                sys.argv = ["-c"] + argv[2:]
                sys.path[0] = ""
                source, name = argv[1], "<string>"
            else:
                import importlib.machinery
                import tokenize

                # python3 gives the script its absolute path (__file__, tracebacks), argv as typed.
                name = os.path.abspath(argv[0])
                sys.argv = argv
                sys.path[0] = os.path.dirname(name)
                main.__file__ = name
                main.__cached__ = None
                main.__loader__ = importlib.machinery.SourceFileLoader("__main__", name)
                with tokenize.open(name) as f:  # the file's own coding line, as python3 reads it
                    source = f.read()
            sys.modules["__main__"] = main
            exec(compile(source, name, "exec"), main.__dict__)
            code = 0
        except SystemExit as e:
            if e.code is None:
                code = 0
            elif isinstance(e.code, int):
                code = e.code & 0xFF
            else:
                print(e.code, file=sys.stderr)
                code = 1
        except BaseException as e:
            traceback.print_exception(type(e), e, script_traceback(e.__traceback__))
            code = 1
        atexit._run_exitfuncs()
        # As at the interpreter's own shutdown: the script's objects go, so that a file it left open
        # is flushed and closed before the process ends.
        import gc

        sys.modules["__main__"].__dict__.clear()
        gc.collect()
    except BaseException:
        pass
    for stream in (sys.stdout, sys.stderr):
        try:
            stream.flush()
        except BaseException:
            pass
    os._exit(code)


def handle(conn, listener):
    """In a child of the server: runs one call in a runner of its own and answers its status.
    The caller going away (a test that timed out) kills the runner."""
    request = receive(conn)
    if request is None:
        os._exit(0)
    cwd, args, env, fds = request
    runner = os.fork()
    if runner == 0:
        listener.close()
        conn.close()
        for target, fd in enumerate(fds):
            os.dup2(fd, target)
        for fd in fds:
            if fd > 2:
                os.close(fd)
        signal.signal(signal.SIGCHLD, signal.SIG_DFL)
        signal.signal(signal.SIGTERM, signal.SIG_DFL)
        run_script(cwd, args, env)
    for fd in fds:
        os.close(fd)
    import select

    try:
        pidfd = os.pidfd_open(runner)
        ready, _, _ = select.select([pidfd, conn], [], [])
        if pidfd not in ready:
            os.kill(runner, signal.SIGKILL)
    except (AttributeError, OSError):
        pass  # no pidfd here: wait for the runner alone
    _, status = os.waitpid(runner, 0)
    if os.WIFSIGNALED(status):
        answer = 256 + os.WTERMSIG(status)
    else:
        answer = os.WEXITSTATUS(status)
    try:
        conn.sendall(struct.pack("<I", answer))
    except OSError:
        pass
    os._exit(0)


def serve(path):
    old = os.umask(0o077)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        if os.path.exists(path):
            os.unlink(path)
        listener.bind(path)
    finally:
        os.umask(old)
    listener.listen(64)
    with open(path + ".pid", "w") as f:
        f.write("%d\n" % os.getpid())
    preload()
    signal.signal(signal.SIGCHLD, signal.SIG_IGN)  # the calls' children reap themselves
    listener.settimeout(IDLE_SECONDS)
    uid = os.getuid()
    while True:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            break
        except InterruptedError:
            continue
        conn.settimeout(None)
        creds = conn.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, struct.calcsize("3i"))
        _, peer_uid, _ = struct.unpack("3i", creds)
        if peer_uid != uid:
            conn.close()
            continue
        if os.fork() == 0:
            signal.signal(signal.SIGCHLD, signal.SIG_DFL)
            handle(conn, listener)
        conn.close()
    try:
        os.unlink(path)
        os.unlink(path + ".pid")
    except OSError:
        pass


def answers(path):
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.connect(path)
        return True
    except OSError:
        return False


def start(path):
    # The scripts must meet the interpreter and libraries the tests name (/usr/bin/python3), not
    # whichever python3 came first on the PATH of whoever started the server.
    if os.path.realpath(sys.executable) != os.path.realpath(PYTHON):
        os.execv(PYTHON, [PYTHON, SERVER_FILE, "start", path])
    if answers(path):
        return
    pid = os.fork()
    if pid > 0:
        os.waitpid(pid, 0)
        import time

        for _ in range(200):  # until it listens, at most ten seconds
            if answers(path):
                return
            time.sleep(0.05)
        return
    # A daemon: its own session, no fds of the caller's (ctest waits for its output pipes to close).
    os.setsid()
    if os.fork() > 0:
        os._exit(0)
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    os.closerange(3, 65536)
    try:
        serve(path)
    finally:
        os._exit(0)


def stop(path):
    try:
        with open(path + ".pid") as f:
            os.kill(int(f.read().strip()), signal.SIGTERM)
    except (OSError, ValueError):
        pass
    for name in (path, path + ".pid"):
        try:
            os.unlink(name)
        except OSError:
            pass


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        print("usage: checker_server.py start|stop SOCKET", file=sys.stderr)
        return 2
    (start if sys.argv[1] == "start" else stop)(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
