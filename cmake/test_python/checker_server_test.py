"""The checker server and its starter (mv_python) against python3 itself: for each script and each
call form, what the starter prints on both streams and the status it ends with are python3's.
Then the forms and states where the starter must run python3 itself: no server, a server that was
killed, and the calls the server does not take.

    checker_server_test.py MV_PYTHON
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "checker_server.py")
PYTHON = "/usr/bin/python3"

SCRIPTS = {
    "args.py": "import sys, os\nprint(sys.argv, __name__, __file__)\n"
               "print(os.getcwd(), os.environ.get('CHECK_VALUE'), sys.path[0] == os.path.dirname(os.path.abspath(__file__)))\n",
    "stdin.py": "import sys\ndata = sys.stdin.read()\nprint(len(data), data.upper(), end='')\n",
    "exit3.py": "import sys\nprint('before')\nsys.exit(3)\n",
    "exit_text.py": "import sys\nsys.exit('gave up: no drawing')\n",
    "exit_none.py": "raise SystemExit\n",
    "raises.py": "def check(x):\n    return 1 / x\n\nprint('partial', flush=True)\ncheck(0)\n",
    "files.py": "import tempfile, os\nopen('written.txt', 'w').write('kept')\n"
                "print(tempfile.gettempdir() == os.environ['TMPDIR'], os.path.exists('written.txt'))\n",
    "atexit_late.py": "import atexit, sys\natexit.register(lambda: print('at exit'))\nsys.stdout.write('no newline')\n",
    "streams.py": "import sys\nprint('out 1')\nprint('err 1', file=sys.stderr)\nprint('out 2')\nsys.exit(0)\n",
    "subprocess_call.py": "import subprocess\nprint(subprocess.run(['/bin/sh', '-c', 'exit 4']).returncode)\n",
    "killed.py": "import os, signal\nprint('going', flush=True)\nos.kill(os.getpid(), signal.SIGKILL)\n",
    "unclosed.py": "kept = open('unclosed.txt', 'w')\nkept.write('written, never closed')\n",
    "syntax.py": "print('never')\nx = (1,\n",
    "unicode.py": "print('\\u00e9t\\u00e9 \\u2264 3 mm')\n",
    "imports.py": "import ezdxf, sys\nd = ezdxf.new()\nd.modelspace().add_line((0, 0), (1, 2))\n"
                  "print(len(d.modelspace()), 'matplotlib' in sys.modules and sys.modules['matplotlib'] is not None)\n",
}

# (arguments after the interpreter, standard input)
CALLS = [
    (["args.py", "one", "two words", ""], b""),
    (["stdin.py"], b"line one\nline two\n"),
    (["exit3.py"], b""),
    (["exit_text.py"], b""),
    (["exit_none.py"], b""),
    (["raises.py"], b""),
    (["files.py"], b""),
    (["atexit_late.py"], b""),
    (["streams.py"], b""),
    (["subprocess_call.py"], b""),
    (["killed.py"], b""),
    (["unicode.py"], b""),
    (["syntax.py"], b""),
    (["unclosed.py"], b""),
    (["imports.py"], b""),
    (["-c", "import sys; print(sys.argv, __name__); sys.exit(len(sys.argv))", "a", "b"], b""),
    (["-c", "import sys\nprint(sys.stdin.read().split())\nraise KeyError('k')"], b"x y"),
    # Forms the server does not take: python3 itself runs them.
    (["-m", "json.tool"], b'{"a": [1, 2]}'),
    (["-"], b"print('from stdin')\n"),
    (["missing_script.py"], b""),
    ([], b""),
]


def run(program, args, stdin, cwd, env):
    """Status, both streams, and the files the scripts leave (read, then removed)."""
    r = subprocess.run([program] + args, input=stdin, cwd=cwd, env=env, capture_output=True, timeout=60)
    left = {}
    for name in ("written.txt", "unclosed.txt"):
        path = os.path.join(cwd, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                left[name] = f.read()
            os.unlink(path)
    return r.returncode, r.stdout, r.stderr, left


def compare(starter, cwd, env, label):
    failures = 0
    for args, stdin in CALLS:
        want = run(PYTHON, args, stdin, cwd, env)
        got = run(starter, args, stdin, cwd, env)
        if got != want:
            failures += 1
            print("%s: %r differs\n  python3:   %r\n  mv_python: %r" % (label, args, want, got))
    return failures


def main():
    starter = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for name, text in SCRIPTS.items():
            with open(os.path.join(work, name), "w") as f:
                f.write(text)
        tmp = os.path.join(work, "tmp")
        os.mkdir(tmp)
        socket_path = os.path.join(work, "s.sock")
        env = dict(os.environ, CHECK_VALUE="value 1", TMPDIR=tmp, MV_PYTHON_SERVER=socket_path, LC_ALL="C.UTF-8")

        # No server yet: the starter runs python3 itself.
        failures += compare(starter, work, env, "no server")

        try:
            failures += served(starter, work, env, socket_path)
        finally:
            subprocess.run([PYTHON, SERVER, "stop", socket_path], env=env, timeout=60)
        if os.path.exists(socket_path):
            print("stop left the socket")
            failures += 1
    print("%d failures" % failures)
    return 1 if failures else 0


def served(starter, work, env, socket_path):
    """The calls through a running server, then through one that was killed."""
    failures = 0
    subprocess.run([PYTHON, SERVER, "start", socket_path], env=env, check=True, timeout=60)
    if not os.path.exists(socket_path):
        print("the server did not start")
        return 1
    st = os.stat(socket_path)
    if st.st_mode & 0o077:
        print("the socket is open to others: %o" % (st.st_mode & 0o777))
        failures += 1
    # A second start finds the server and leaves it.
    with open(socket_path + ".pid") as f:
        pid = int(f.read())
    subprocess.run([PYTHON, SERVER, "start", socket_path], env=env, check=True, timeout=60)
    with open(socket_path + ".pid") as f:
        if int(f.read()) != pid:
            print("a second start replaced the running server")
            failures += 1

    failures += compare(starter, work, env, "served")

    # The call really went through the server: python3 run by the starter would be the starter's
    # own process (exec), a served script runs in a process of the server's.
    probe = os.path.join(work, "pid.py")
    with open(probe, "w") as f:
        f.write("import os\nprint(os.getpid())\n")
    p = subprocess.Popen([starter, probe], cwd=work, env=env, stdout=subprocess.PIPE)
    out, _ = p.communicate(timeout=60)
    if int(out) == p.pid:
        print("the call was not served")
        failures += 1

    # A caller that goes away takes its script with it.
    sleeper = os.path.join(work, "sleeper.py")
    with open(sleeper, "w") as f:
        f.write("import os, time\nopen('sleeper.pid', 'w').write(str(os.getpid()))\ntime.sleep(60)\n")
    p = subprocess.Popen([starter, sleeper], cwd=work, env=env)
    for _ in range(200):
        if os.path.exists(os.path.join(work, "sleeper.pid")) and os.path.getsize(os.path.join(work, "sleeper.pid")):
            break
        time.sleep(0.05)
    with open(os.path.join(work, "sleeper.pid")) as f:
        runner = int(f.read())
    p.kill()
    p.wait()
    for _ in range(100):
        try:
            os.kill(runner, 0)
        except ProcessLookupError:
            break
        time.sleep(0.05)
    else:
        print("the script of a killed caller kept running")
        failures += 1
        os.kill(runner, signal.SIGKILL)

    # A killed server: the starter runs python3 itself again.
    os.kill(pid, signal.SIGKILL)
    time.sleep(0.2)
    failures += compare(starter, work, env, "killed server")
    return failures


if __name__ == "__main__":
    sys.exit(main())
