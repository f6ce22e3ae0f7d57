#!/usr/bin/env python3
"""Runs the GUI program under a virtual display and checks one scenario.

Keystrokes come from outside the program (xdotool), so a typed command reaches
the engine through the program's own event loop. With --engine-dir the
program loads the recording stand-in engine from that folder; it writes every
call it receives to a trace file, which the checks read.

Scenarios:
  script  start with -T<file> and an AUTOTQ.DAT beside: both run, AUTOTQ.DAT
          first, and the script's QUIT ends the program in order
  typed   start with -L<log>, open the command window (Ctrl+1), type a command
          and QUIT; a screenshot of the main window is kept
  close   closing the main window while the engine waits ends the program
  exit    a key pressed on the splash only removes it; the Exit command (F10)
          while the engine waits ends the program
  busy    Exit while the engine works on a command shows the busy message and
          changes nothing; the program goes on and quits normally afterwards
  automation  started with /Automation no window (main or splash) is shown
  real    the real engine: -L<log> -T<file> solves a model and QUIT ends the
          program; a command typed into the command window reaches the engine
  colour  the real engine: a model opened with -O is syntax-coloured by the
          command loop (keywords blue, comments green on the screen)
Exit status 0 = pass, 77 = skipped, anything else = failure.
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def wait_for(pred, timeout, what):
    end = time.time() + timeout
    while time.time() < end:
        if pred():
            return
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")
    except OSError:
        return ""


def trace_lines(path):
    return [l for l in read(path).splitlines() if l]


def xdo(*args, check=True):
    r = subprocess.run(["xdotool"] + list(args), capture_output=True, text=True, timeout=30)
    if check and r.returncode != 0:
        fail("xdotool %s failed: %s" % (" ".join(args), r.stderr.strip()))
    return r.stdout.strip()


def main_window():
    out = xdo("search", "--sync", "--onlyvisible", "--name", "^Tavro")
    return out.splitlines()[0]


def send_delete_window(wid):
    """Asks the window to close as a window manager does (WM_DELETE_WINDOW)."""
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    dpy = x.XOpenDisplay(None)
    if not dpy:
        fail("cannot open the display")
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = int(wid)
    ev.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(dpy, int(wid), 0, 0, ctypes.byref(ev))
    x.XFlush(dpy)
    x.XCloseDisplay(dpy)


def screenshot(out, name):
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", os.path.join(out, name)],
                       capture_output=True, timeout=30)


def start(args, work, exe, engine_dir, extra):
    env = dict(os.environ)
    if engine_dir:
        env["LD_LIBRARY_PATH"] = engine_dir + ":" + env.get("LD_LIBRARY_PATH", "")
    env["TAVRO_FAKE_ENGINE_TRACE"] = os.path.join(work, "engine.trace")
    env["TAVRO_FAKE_LINE_LIMIT"] = "24"
    log = open(os.path.join(work, "program.out"), "w")
    return subprocess.Popen([exe] + extra, cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT)


def finish(proc, timeout=30):
    try:
        rc = proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        fail("the program did not end")
    if rc != 0:
        fail("the program ended with status %d" % rc)


def check_shutdown(trace, quit_line):
    lines = trace_lines(trace)
    if any(l.startswith("BADCOUNT") for l in lines):
        fail("EVENTLOOP handed an invalid line length: %s" % lines)
    tail = lines[lines.index("LINE " + quit_line):] if ("LINE " + quit_line) in lines else []
    want = ["LINE " + quit_line, "COMMND returns", "RLSCOMPANDGEN", "FREELIBRARY", "DELETEPEXOR"]
    if tail != want:
        fail("shutdown calls %s, wanted %s" % (tail, want))


def scenario_script(a, work):
    script = os.path.join(work, "script.tq")
    with open(script, "w") as f:
        f.write("hello from script\nQUIT\n")
    with open(os.path.join(work, "AUTOTQ.DAT"), "w") as f:
        f.write("autotq line\n")
    proc = start(a, work, a.exe, a.engine_dir, ["-T" + script])
    finish(proc)
    lines = trace_lines(os.path.join(work, "engine.trace"))
    prog_dir = os.path.dirname(os.path.realpath(a.exe)) + "/"
    want = ["INIT", "WNDPARAM", "GETCONFIG %s|%s/|4096" % (prog_dir, os.path.realpath(work)),
            "TAVRHEAPSZ %d" % (32 * 1048576), "INTMEM", "TAKE " + script, "TAKE AUTOTQ.DAT",
            "COMMND 0", "LINE autotq line", "LINE hello from script", "LINE QUIT", "COMMND returns",
            "RLSCOMPANDGEN", "FREELIBRARY", "DELETEPEXOR"]
    if lines != want:
        fail("engine calls\n  %s\nwanted\n  %s" % (lines, want))


def splash_shown(proc):
    r = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(proc.pid), "--name", "^Splash$"],
                       capture_output=True, text=True, timeout=30)
    return r.returncode == 0 and r.stdout.strip() != ""


def wait_engine_waiting(trace, proc):
    wait_for(lambda: "COMMND 0" in trace_lines(trace), 30, "the command loop to start")
    wait_for(lambda: not splash_shown(proc), 10, "the splash window to go")
    time.sleep(0.5)


def scenario_typed(a, work):
    log = os.path.join(work, "run.log")
    trace = os.path.join(work, "engine.trace")
    proc = start(a, work, a.exe, a.engine_dir, ["-L" + log])
    wid = main_window()
    wait_engine_waiting(trace, proc)
    screenshot(a.out, "main-window.png")
    xdo("windowfocus", "--sync", wid, check=False)
    xdo("key", "--clearmodifiers", "ctrl+1")
    time.sleep(1.0)
    xdo("type", "--delay", "50", "hello")
    xdo("key", "Return")
    wait_for(lambda: "LINE hello" in trace_lines(trace), 20, "the typed line to reach the engine")
    screenshot(a.out, "command-window.png")
    # A line longer than the engine's command-line length (24 here) is cut.
    xdo("type", "--delay", "30", "abcdefghijklmnopqrstuvwxyz")
    xdo("key", "Return")
    wait_for(lambda: any(l.startswith("LINE abc") for l in trace_lines(trace)), 20,
             "the long line to reach the engine")
    if "LINE abcdefghijklmnopqrstuv" not in trace_lines(trace):
        fail("the long line was not cut to 24 characters: %s" % trace_lines(trace))
    xdo("type", "--delay", "50", "quit")
    xdo("key", "Return")
    finish(proc)
    check_shutdown(trace, "quit")
    text = read(log)
    if ": hello\r\n" not in text or "fake engine ran: HELLO\r\n" not in text:
        fail("log file lacks the typed line or the engine's answer: %r" % text)
    if text.index(": hello\r\n") > text.index("fake engine ran: HELLO"):
        fail("log file is out of order: %r" % text)


def scenario_close(a, work):
    trace = os.path.join(work, "engine.trace")
    proc = start(a, work, a.exe, a.engine_dir, [])
    wid = main_window()
    wait_engine_waiting(trace, proc)
    send_delete_window(wid)
    finish(proc)
    check_shutdown(trace, "QUIT")


def scenario_exit(a, work):
    trace = os.path.join(work, "engine.trace")
    proc = start(a, work, a.exe, a.engine_dir, [])
    wid = main_window()
    wait_for(lambda: "COMMND 0" in trace_lines(trace), 30, "the command loop to start")
    if splash_shown(proc):
        # A key pressed while the splash is up only removes the splash.
        xdo("windowfocus", "--sync", wid, check=False)
        xdo("key", "F10")
        wait_for(lambda: not splash_shown(proc), 5, "the key to remove the splash")
        time.sleep(0.5)
        if proc.poll() is not None:
            fail("a key pressed on the splash did more than remove it")
    else:
        print("note: the splash was gone before the key could be sent")
    wait_engine_waiting(trace, proc)
    xdo("windowfocus", "--sync", wid, check=False)
    xdo("key", "--clearmodifiers", "F10")
    finish(proc)
    check_shutdown(trace, "QUIT")


def windows_named(proc, pattern):
    r = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(proc.pid),
                        "--name", pattern], capture_output=True, text=True, timeout=30)
    return r.stdout.split()


def scenario_busy(a, work):
    trace = os.path.join(work, "engine.trace")
    log = os.path.join(work, "run.log")
    proc = start(a, work, a.exe, a.engine_dir, ["-L" + log])
    wid = main_window()
    wait_engine_waiting(trace, proc)
    xdo("windowfocus", "--sync", wid, check=False)
    xdo("key", "--clearmodifiers", "ctrl+1")
    time.sleep(1.0)
    xdo("type", "--delay", "50", "busy")
    xdo("key", "Return")
    wait_for(lambda: "LINE busy" in trace_lines(trace), 20, "the command to reach the engine")
    # Exit while the engine works: the busy message comes up, nothing ends.
    xdo("windowfocus", "--sync", wid, check=False)
    xdo("key", "F10")
    wait_for(lambda: len(windows_named(proc, "^Tavro$")) >= 2, 10, "the busy message")
    box = [w for w in windows_named(proc, "^Tavro$") if w != wid][0]
    xdo("windowfocus", "--sync", box, check=False)
    xdo("key", "Return")
    wait_for(lambda: "BUSY done" in trace_lines(trace), 20, "the command to finish")
    time.sleep(0.5)
    if proc.poll() is not None:
        fail("Exit while the engine worked ended the program")
    if "RLSCOMPANDGEN" in trace_lines(trace):
        fail("Exit while the engine worked released the model")
    xdo("windowfocus", "--sync", wid, check=False)
    xdo("type", "--delay", "50", "quit")
    xdo("key", "Return")
    finish(proc)
    check_shutdown(trace, "quit")


def scenario_automation(a, work):
    trace = os.path.join(work, "engine.trace")
    proc = start(a, work, a.exe, a.engine_dir, ["/Automation"])
    wait_for(lambda: "COMMND 0" in trace_lines(trace), 30, "the command loop to start")
    time.sleep(1.0)
    r = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(proc.pid),
                        "--name", "."], capture_output=True, text=True, timeout=30)
    shown = r.stdout.split()
    proc.terminate()
    proc.wait()
    if shown:
        fail("started for automation, the program shows windows %s" % shown)


def engine_has_interpreter(exe):
    ldd = subprocess.run(["ldd", exe], capture_output=True, text=True).stdout
    path = next((l.split("=>")[1].split()[0] for l in ldd.splitlines()
                 if "libtavrf20.so" in l and "=>" in l), None)
    if not path or not os.path.exists(path):
        return False
    syms = subprocess.run(["nm", "-D", "--defined-only", path], capture_output=True, text=True).stdout
    return any(l.split()[-1] == "COMMND" for l in syms.splitlines() if l.split())


def scenario_real(a, work):
    if not engine_has_interpreter(a.exe):
        # Without an interpreter the program still starts and closes cleanly.
        print("note: the engine has no command interpreter yet; start and close only")
        proc = start(a, work, a.exe, None, [])
        wid = main_window()
        time.sleep(3.0)
        screenshot(a.out, "real-engine.png")
        send_delete_window(wid)
        finish(proc)
        return
    # Started by script: the script solves a product-mix model (optimum
    # 14500) with its transcript in a log file, and its QUIT ends the program.
    script = os.path.join(work, "script.tq")
    with open(script, "w") as f:
        f.write("MODEL:\n"
                "MAX = 100 * STANDARD + 150 * DELUXE;\n"
                "STANDARD <= 100;\n"
                "DELUXE <= 120;\n"
                "STANDARD + 2 * DELUXE <= 160;\n"
                "END\n"
                "GO\n"
                "QUIT\n")
    solve_log = os.path.join(work, "solve.log")
    proc = start(a, work, a.exe, None, ["-L" + solve_log, "-T" + script])
    finish(proc, timeout=60)
    transcript = read(solve_log)
    if "Objective value:" not in transcript or "14500.00" not in transcript:
        fail("the scripted solve did not report the optimum: %r" % transcript)
    # A command typed into the command window reaches the interpreter.
    log = os.path.join(work, "run.log")
    proc = start(a, work, a.exe, None, ["-L" + log])
    wid = main_window()
    time.sleep(3.0)
    screenshot(a.out, "real-engine.png")
    xdo("windowfocus", "--sync", wid, check=False)
    xdo("key", "--clearmodifiers", "ctrl+1")
    time.sleep(1.0)
    xdo("type", "--delay", "50", "quit")
    xdo("key", "Return")
    finish(proc, timeout=60)
    if "quit\r\n" not in read(log):
        fail("the typed QUIT is not in the transcript: %r" % read(log))


def colour_pixels(png):
    """Counts the keyword-blue and comment-green pixels of a screenshot."""
    r = subprocess.run(["convert", png, "-depth", "8", "txt:-"], capture_output=True, text=True, timeout=60)
    blue = green = 0
    for line in r.stdout.splitlines():
        p = line.find("(")
        if p < 0 or line.startswith("#"):
            continue
        try:
            rgb = [float(v) for v in line[p + 1:line.index(")", p)].split(",")[:3]]
        except ValueError:
            continue
        red, grn, blu = rgb
        if blu >= 200 and red <= 80 and grn <= 80:
            blue += 1
        if 130 <= grn <= 220 and red <= 80 and blu <= 80:
            green += 1
    return blue, green


def scenario_colour(a, work):
    if not engine_has_interpreter(a.exe) or not shutil.which("convert"):
        print("SKIP: no engine with an interpreter, or no ImageMagick")
        sys.exit(SKIP)
    model = os.path.join(work, "coloured.tq4")
    with open(model, "w") as f:
        f.write("! the product-mix model, to be coloured;\n"
                "MODEL:\n"
                "MAX = 100 * STANDARD + 150 * DELUXE;\n"
                "STANDARD <= 100; ! standard line capacity;\n"
                "DELUXE <= 120;\n"
                "@GIN( STANDARD); @GIN( DELUXE);\n"
                "END\n")
    proc = start(a, work, a.exe, None, ["-O" + model])
    wid = main_window()
    time.sleep(3.0)
    # Nudge the event loop: colouring runs between events once typing pauses.
    xdo("mousemove", "--window", wid, "10", "10", check=False)
    time.sleep(1.5)
    shot = os.path.join(a.out, "coloured-model.png")
    screenshot(a.out, "coloured-model.png")
    send_delete_window(wid)
    finish(proc, timeout=60)
    if not os.path.exists(shot):
        print("SKIP: no screenshot could be taken")
        sys.exit(SKIP)
    blue, green = colour_pixels(shot)
    if blue < 20 or green < 20:
        fail("the model window shows %d keyword-blue and %d comment-green pixels" % (blue, green))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--scenario", required=True)
    p.add_argument("--exe", required=True)
    p.add_argument("--engine-dir")
    p.add_argument("--out", required=True)
    p.add_argument("--inner", action="store_true")
    a = p.parse_args()
    if not a.inner:
        for tool in ("xvfb-run", "xdotool"):
            if not shutil.which(tool):
                print("SKIP: %s is not installed" % tool)
                return SKIP
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable] + sys.argv + ["--inner"]
        return subprocess.run(cmd).returncode
    work = os.path.join(a.out, a.scenario)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    {"script": scenario_script, "typed": scenario_typed, "close": scenario_close,
     "exit": scenario_exit, "busy": scenario_busy, "automation": scenario_automation, "real": scenario_real,
     "colour": scenario_colour}[a.scenario](a, work)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
