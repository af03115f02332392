#!/usr/bin/env python3
"""End-to-end checks of the window host: a private Xvfb server, real X input
from xdotool, and the program's own screenshots compared with the headless
host's. Every wait has a timeout, and the server and the programs are ended
whatever happens, so a run can never hang.

    sdl_e2e.py exit    DEMO WORKDIR      Alt+Enter: the whole picture, and back; Alt+X ends the demo
    sdl_e2e.py compare DEMO WORKDIR      mouse and typing in the window = headless script
    sdl_e2e.py record  DEMO WORKDIR      a recording replays headless to the same screen
    sdl_e2e.py beep    DEMO WORKDIR      Ctrl+Esc beeps, as recorded: 500 Hz for 25 ms each
    sdl_e2e.py keys    KEYECHO TABLE     real keys reach the BIOS with the table's codes
    sdl_e2e.py nodisplay DEMO            without a display: the start-up error, code 1
    sdl_e2e.py codes   DEMO WORKDIR      options that cannot be honoured: their line and code 2
    sdl_e2e.py clock   EXAMPLE WORKDIR   the example's clock shows the time of day, ticking with no input
    sdl_e2e.py recordclock EXAMPLE WORKDIR  a session recorded with the clock ticking replays to the same screen
    sdl_e2e.py measure DEMO [EXAMPLE]    CPU idle, hovering and dragging; the maximum resident size;
                                         keystroke-to-window time; with EXAMPLE, its CPU over 20 s with
                                         its clock ticking (not a test)
    sdl_e2e.py palette CARD WORKDIR      the curve card's changed palette shows in the window as headless
    sdl_e2e.py classic PROGRAM WORKDIR GOLDEN  a classic BGI program in its window, ended by a real key
    sdl_e2e.py clipboard GALLERY WORKDIR  the desktop's clipboard pasted into the field and copied from it,
                                         the wheel turning the list: the window as headless with its script
"""

import ctypes
import ctypes.util
import json
import math
import os
import selectors
import subprocess
import sys
import tempfile
import time

STEP_PAUSE = 0.15  # between user actions, so that the program has handled each one
STARTUP_TIMEOUT = 30
SETTLE_TIMEOUT = 20


class Failure(Exception):
    pass


# ---------------------------------------------------------------- X server


class XServer:
    """A private Xvfb on a free display number, chosen by the server itself."""

    def __init__(self, size="1024x768"):
        self.size = size
        self.scale = 1  # of the program's window, which the pointer helpers follow

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        selector = selectors.DefaultSelector()
        selector.register(read_end, selectors.EVENT_READ)
        number = b""
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while not number.endswith(b"\n"):
            if not selector.select(max(0.0, deadline - time.monotonic())):
                self.__exit__(None, None, None)
                raise Failure("Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb ended at start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        # The programs see what a user's session gives them: a display, and
        # whatever sound the machine has (none here, which must not matter).
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return False

    def xdotool(self, *args, timeout=15):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=timeout)
        if result.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def find_window(self, title):
        out = self.xdotool("search", "--sync", "--onlyvisible", "--name", f"^{title}$",
                           timeout=STARTUP_TIMEOUT)
        return out.split()[0]

    def focus(self, window):
        self.xdotool("windowfocus", "--sync", window)
        time.sleep(STEP_PAUSE)

    def capture(self, window, path):
        """The window's picture, brought back to screen pixels."""
        shrink = ["-filter", "point", "-resize", f"{100 // self.scale}%"] if self.scale > 1 else []
        subprocess.run(["import", "-window", window, *shrink, path], env=self.env, check=True,
                       capture_output=True, timeout=30)

    def hold(self, keysyms, down):
        """Presses or releases exactly these keys, through XTEST: xdotool adds
        modifier keys of its own to some keysyms (Shift_L before Shift_R)."""
        xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XStringToKeysym.restype = ctypes.c_ulong
        xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            raise Failure("cannot open the X display")
        for keysym in keysyms if down else reversed(keysyms):
            code = xlib.XKeysymToKeycode(display, xlib.XStringToKeysym(keysym.encode()))
            xtst.XTestFakeKeyEvent(display, code, 1 if down else 0, 0)
        xlib.XFlush(display)
        xlib.XCloseDisplay(display)
        time.sleep(STEP_PAUSE)

    def close_window(self, window):
        """Asks the window to close as a window manager would (WM_DELETE_WINDOW)."""
        xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            raise Failure("cannot open the X display")
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
        xlib.XCloseDisplay(display)


# ---------------------------------------------------------------- programs


class Program:
    """A program under test with its output collected; killed on the way out."""

    def __init__(self, server, args, env=None):
        self.process = subprocess.Popen(args, env=dict(server.env, **(env or {})), stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.process.stdout, selectors.EVENT_READ)
        self.buffer = b""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        return False

    def read_line(self, timeout=10):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not self.selector.select(remaining):
                raise Failure(f"no output line within {timeout} s (have {self.buffer!r})")
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                raise Failure(f"the program ended (code {self.process.wait()}) before a line came")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()

    def finish(self, timeout=20):
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")
        return self.process.returncode, (self.buffer + out).decode(), err.decode()


def run_headless(demo, script_path, screenshot, extra=()):
    result = subprocess.run([demo, "--headless", "--script", script_path, "--screenshot", screenshot, *extra],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise Failure(f"headless run ended with {result.returncode}: {result.stderr.strip()}")


def differing_pixels(a, b):
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True,
                            timeout=30)
    if result.returncode not in (0, 1):
        raise Failure(f"compare failed: {result.stderr.strip()}")
    return int(float(result.stderr.split()[0]))


def wait_until_window_shows(server, window, expected, workdir, name):
    """Polls the window's picture until it equals `expected` or time runs out."""
    shot = os.path.join(workdir, f"{name}-x.png")
    deadline = time.monotonic() + SETTLE_TIMEOUT
    while True:
        server.capture(window, shot)
        diff = differing_pixels(shot, expected)
        if diff == 0:
            return
        if time.monotonic() > deadline:
            raise Failure(f"the window differs from {expected} in {diff} pixels (see {shot})")
        time.sleep(0.2)


def start_demo(server, demo, *extra, scale=1, env=None):
    server.scale = scale
    program = Program(server, [demo, "--scale", str(scale), *extra], env)
    try:
        window = server.find_window("kirra-demo")
        server.focus(window)
    except BaseException:
        program.__exit__(None, None, None)
        raise
    return program, window


def mouse_to(server, window, x, y):
    """To the middle of screen pixel (x, y) in the window."""
    s = server.scale
    server.xdotool("mousemove", "--window", window, x * s + s // 2, y * s + s // 2)
    time.sleep(STEP_PAUSE)


def drag(server, window, x1, y1, x2, y2, steps=8):
    mouse_to(server, window, x1, y1)
    server.xdotool("mousedown", 1)
    time.sleep(STEP_PAUSE)
    for i in range(1, steps + 1):
        mouse_to(server, window, x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)
    server.xdotool("mouseup", 1)
    time.sleep(STEP_PAUSE)


def click(server, window, x, y):
    mouse_to(server, window, x, y)
    server.xdotool("click", 1)
    time.sleep(STEP_PAUSE)


def type_text(server, text):
    server.xdotool("type", "--delay", 60, text)
    time.sleep(STEP_PAUSE)


def end_by_closing(server, program, window):
    server.close_window(window)
    code, out, err = program.finish()
    if code != 0:
        raise Failure(f"closing the window ended the program with {code}: {err.strip()}")


# ---------------------------------------------------------------- the checks


def window_size(server, window):
    fields = dict(line.split("=", 1) for line in server.xdotool("getwindowgeometry", "--shell", window).split())
    return int(fields["WIDTH"]), int(fields["HEIGHT"])


def wait_until_display_shows(server, expected, workdir, name):
    """Polls the whole display's picture until it equals `expected`."""
    shot = os.path.join(workdir, f"{name}-x.png")
    deadline = time.monotonic() + SETTLE_TIMEOUT
    while True:
        subprocess.run(["import", "-window", "root", shot], env=server.env, check=True, capture_output=True,
                       timeout=30)
        diff = differing_pixels(shot, expected)
        if diff == 0:
            return
        if time.monotonic() > deadline:
            raise Failure(f"the display differs from {expected} in {diff} pixels (see {shot})")
        time.sleep(0.2)


def opengl_libraries(pid):
    """The OpenGL drivers and their compiler mapped into the process."""
    names = set()
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            path = line.split()[-1]
            base = os.path.basename(path)
            if base.startswith(("libGL", "libEGL", "libLLVM")) or base.endswith("_dri.so"):
                names.add(base)
    return sorted(names)


def check_exit(demo, workdir):
    # Full screen shows the whole picture, integer-scaled and centred with
    # black bars, on a server that no window manager runs; Alt+Enter again
    # gives the window back at its old size with the picture as it was; then
    # Alt+X ends the demo. Both ways to the window: its own surface, which
    # opens no OpenGL driver at any point, and a renderer the user names.
    script = os.path.join(workdir, "start.txt")
    with open(script, "w") as f:
        f.write("move 320 240\n")
    expected = os.path.join(workdir, "start-headless.png")
    run_headless(demo, script, expected)
    # A 1400 x 1100 display holds the screen at scale 2, at (60, 70).
    full = os.path.join(workdir, "start-full-screen.png")
    subprocess.run(["convert", "-size", "1400x1100", "xc:black", "(", expected, "-filter", "point", "-resize",
                    "200%", ")", "-geometry", "+60+70", "-composite", "-type", "TrueColor", full],
                   check=True, capture_output=True, timeout=30)
    for renderer in [None, "opengl"]:
        check_full_screen_and_back(demo, workdir, expected, full, renderer)


def check_full_screen_and_back(demo, workdir, expected, full, renderer):
    with XServer("1400x1100") as server:
        program, window = start_demo(server, demo, env={"SDL_RENDER_DRIVER": renderer} if renderer else None)
        with program:
            before = window_size(server, window)
            server.xdotool("key", "alt+Return")
            time.sleep(STEP_PAUSE)
            server.xdotool("mousemove", "--window", window, 60 + 320 * 2 + 1, 70 + 240 * 2 + 1)
            wait_until_display_shows(server, full, workdir, "start-full-screen")
            server.xdotool("key", "alt+Return")
            deadline = time.monotonic() + SETTLE_TIMEOUT
            while (after := window_size(server, window)) != before:
                if time.monotonic() > deadline:
                    raise Failure(f"out of full screen the window is {after}, it was {before}")
                time.sleep(0.1)
            mouse_to(server, window, 320, 240)
            wait_until_window_shows(server, window, expected, workdir, "start")
            if renderer is None and (mapped := opengl_libraries(program.process.pid)):
                raise Failure(f"no renderer was asked for, yet OpenGL is mapped: {', '.join(mapped)}")
            server.xdotool("key", "alt+x")
            code, out, err = program.finish()
            if code != 0 or " Thanks for using Kirra" not in out.splitlines():
                raise Failure(f"Alt+X: code {code}, output {out!r}, errors {err!r}")


# The same session twice: as a headless script, and as real X input. The
# dialog's title bar is dragged, its zoom box maximizes and restores it, and
# text goes to the text window before and Tab to the dialog after. The
# pointer reaches each place before the button acts there, as a hand moves it.
SESSION_SCRIPT = """\
type Kirra 42
move 100 118
drag 100 118 140 178
move 224 178
click 224 178
move 623 18
click 623 18
key tab
"""


def play_session(server, window):
    type_text(server, "Kirra 42")
    drag(server, window, 100, 118, 140, 178)
    click(server, window, 224, 178)
    click(server, window, 623, 18)
    server.xdotool("key", "Tab")
    time.sleep(STEP_PAUSE)


def check_compare(demo, workdir):
    script = os.path.join(workdir, "session.txt")
    with open(script, "w") as f:
        f.write(SESSION_SCRIPT)
    expected = os.path.join(workdir, "session-headless.png")
    run_headless(demo, script, expected)
    # At scale 1, and at scale 2 where every screen pixel is a 2 x 2 square.
    for scale, size in [(1, "1024x768"), (2, "1400x1100")]:
        live = os.path.join(workdir, f"session-window-{scale}.png")
        with XServer(size) as server:
            program, window = start_demo(server, demo, "--screenshot", live, scale=scale)
            with program:
                play_session(server, window)
                # What the window shows, and what the program ends with.
                wait_until_window_shows(server, window, expected, workdir, f"session-{scale}")
                end_by_closing(server, program, window)
        diff = differing_pixels(live, expected)
        if diff != 0:
            raise Failure(f"at scale {scale} the program's screenshot differs from headless in {diff} pixels")

    # The same script played into the window ends in the same screen too.
    played = os.path.join(workdir, "session-played.png")
    with XServer() as server:
        with Program(server, [demo, "--scale", "1", "--script", script, "--screenshot", played]) as program:
            code, out, err = program.finish(timeout=60)
            if code != 0:
                raise Failure(f"the script in a window ended with {code}: {err.strip()}")
    diff = differing_pixels(played, expected)
    if diff != 0:
        raise Failure(f"the script played in a window differs from headless in {diff} pixels")


def check_palette(card, workdir):
    """The curve card reprograms two colours; the window shows them as the
    headless screenshot's palette does, pixel for pixel."""
    expected = os.path.join(workdir, "curves-headless.png")
    result = subprocess.run([card, "--headless", "--screenshot", expected], capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise Failure(f"headless run ended with {result.returncode}: {result.stderr.strip()}")
    with XServer() as server:
        server.scale = 1
        with Program(server, [card, "--scale", "1"]) as program:
            window = server.find_window("kirra-curvecard")
            wait_until_window_shows(server, window, expected, workdir, "curves")
            end_by_closing(server, program, window)


def check_record(demo, workdir):
    recording = os.path.join(workdir, "recorded.txt")
    live = os.path.join(workdir, "recorded-window.png")
    with XServer() as server:
        program, window = start_demo(server, demo, "--record", recording, "--screenshot", live)
        with program:
            type_text(server, "Hi!")
            drag(server, window, 60, 10, 330, 250, steps=5)   # the desktop's title bar
            click(server, window, 40, 170)                     # raises the dialog
            server.xdotool("key", "Tab")
            time.sleep(STEP_PAUSE)
            server.xdotool("key", "shift+Tab")                 # the manager switches windows
            time.sleep(STEP_PAUSE)
            mouse_to(server, window, 250, 200)
            end_by_closing(server, program, window)
    replayed = os.path.join(workdir, "recorded-headless.png")
    run_headless(demo, recording, replayed)
    diff = differing_pixels(live, replayed)
    if diff != 0:
        raise Failure(f"the recording replays to a screen that differs in {diff} pixels ({recording})")


def load_table(path):
    table = {}
    with open(path) as f:
        next(f)
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 4:
                table[(fields[0], fields[1])] = None if fields[2] == "-" else (int(fields[2]), int(fields[3]))
    return table


# (xdotool key, the table's key name, modifier). The keypad keys are named by
# their NumLock-off symbols, which xdotool reaches without Shift.
KEY_SAMPLE = [
    ("a", "a", "none"), ("shift+a", "a", "shift"), ("ctrl+a", "a", "ctrl"), ("alt+a", "a", "alt"),
    ("alt+x", "x", "alt"), ("z", "z", "none"), ("7", "7", "none"), ("shift+7", "7", "shift"),
    ("ctrl+1", "1", "ctrl"), ("alt+0", "0", "alt"),
    ("F1", "f1", "none"), ("shift+F11", "f11", "shift"), ("ctrl+F12", "f12", "ctrl"), ("alt+F3", "f3", "alt"),
    ("Tab", "tab", "none"), ("shift+Tab", "tab", "shift"), ("ctrl+Tab", "tab", "ctrl"),
    ("Return", "enter", "none"), ("ctrl+Return", "enter", "ctrl"), ("BackSpace", "backspace", "none"),
    ("space", "space", "none"), ("ctrl+space", "space", "ctrl"),
    ("Up", "up", "none"), ("ctrl+Up", "up", "ctrl"), ("Down", "down", "none"), ("Left", "left", "none"),
    ("alt+Right", "right", "alt"), ("Home", "home", "none"), ("End", "end", "none"), ("Prior", "pgup", "none"),
    ("ctrl+Next", "pgdn", "ctrl"), ("Insert", "ins", "none"), ("Delete", "del", "none"),
    ("minus", "minus", "none"), ("shift+equal", "equals", "shift"), ("bracketleft", "lbracket", "none"),
    ("bracketright", "rbracket", "none"), ("backslash", "backslash", "none"), ("semicolon", "semicolon", "none"),
    ("shift+apostrophe", "quote", "shift"), ("grave", "backquote", "none"), ("comma", "comma", "none"),
    ("period", "period", "none"), ("alt+slash", "slash", "alt"),
    ("KP_Insert", "kp0", "none"), ("KP_Begin", "kp5", "none"), ("ctrl+KP_Home", "kp7", "ctrl"),
    ("KP_Add", "kpplus", "none"), ("KP_Subtract", "kpminus", "none"), ("KP_Multiply", "kpstar", "none"),
    ("KP_Divide", "kpslash", "none"), ("KP_Enter", "kpenter", "none"), ("KP_Delete", "kpperiod", "none"),
]


def check_keys(keyecho, table_path):
    table = load_table(table_path)
    with XServer() as server, Program(server, [keyecho]) as program:
        if program.read_line(STARTUP_TIMEOUT) != "ready":
            raise Failure("the key echo program did not start")
        window = server.find_window("kirra-keyecho")
        server.focus(window)
        problems = []
        for chord, name, modifier in KEY_SAMPLE:
            server.xdotool("key", chord)
            codes = table[(name, modifier)]
            if codes is None:
                continue  # the BIOS stores nothing: the next key's line must come next
            try:
                scan, char, _ = map(int, program.read_line().split())
            except Failure as error:
                raise Failure(f"{chord}: {error}")
            if (scan, char) != codes:
                problems.append(f"{chord}: got {scan}/{char}, the table has {codes[0]}/{codes[1]}")

        # The shift-flag byte while modifiers are held.
        for held, chord, name, modifier, flags in [
            (["Shift_R"], "b", "b", "shift", 0x01),
            (["Shift_L"], "b", "b", "shift", 0x02),
            (["Control_L", "Alt_L"], "a", "a", "alt", 0x0C),
            (["Control_R"], "Tab", "tab", "ctrl", 0x04),
        ]:
            server.hold(held, True)
            server.hold([chord], True)
            server.hold([chord], False)
            try:
                scan, char, got = map(int, program.read_line().split())
            except Failure as error:
                raise Failure(f"{'+'.join(held)} {chord}: {error}")
            server.hold(held, False)
            if (scan, char, got) != (*table[(name, modifier)], flags):
                problems.append(f"{'+'.join(held)} {chord}: got {scan}/{char} flags {got:#x}, "
                                f"expected flags {flags:#x}")

        # A held key repeats: more than one keystroke from one press.
        server.xdotool("keydown", "c")
        time.sleep(1.5)
        server.xdotool("keyup", "c")
        first = program.read_line()
        second = program.read_line()
        if first.split()[:2] != ["46", "99"] or second.split()[:2] != ["46", "99"]:
            problems.append(f"holding c: {first!r}, {second!r}")

        server.xdotool("key", "Escape")
        code, out, err = program.finish()
        if code != 0:
            problems.append(f"ended with {code}: {err.strip()}")
        if problems:
            raise Failure("; ".join(problems))


def check_nodisplay(demo):
    # As an ssh login or a container has it: no display, nothing forced, so
    # SDL is free to fall back on a driver that shows nothing.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    result = subprocess.run([demo], env=env, capture_output=True, text=True, timeout=30)
    # The host says why and what to do under the program's name; the
    # program's own start-up line follows as it always reads.
    expected = ("kirra-demo: no display to open a window on; use --headless to run without one\n"
                "Graphics Device Error...  Graphics hardware not detected\n")
    if result.returncode != 1 or result.stderr != expected:
        raise Failure(f"code {result.returncode}, output {result.stdout!r}, errors {result.stderr!r}")

    # A driver the user names is used as asked, even one that shows nothing.
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "click.txt")
        with open(script, "w") as f:
            f.write("click 60 10\n")
        shot = os.path.join(work, "named.png")
        named = subprocess.run([demo, "--script", script, "--screenshot", shot],
                               env=dict(env, SDL_VIDEODRIVER="dummy"), capture_output=True, text=True,
                               timeout=30)
        if named.returncode != 0 or not os.path.exists(shot):
            raise Failure(f"with SDL_VIDEODRIVER=dummy: code {named.returncode}, errors {named.stderr!r}")


def tones(raw, rate=44100):
    """The tones in a recording of signed 16-bit mono samples: (first sample,
    length in samples, frequency from the mean period between rising edges)."""
    import array
    samples = array.array("h")
    samples.frombytes(raw[:len(raw) // 2 * 2])
    if sys.byteorder == "big":
        samples.byteswap()
    found = []
    i = 0
    while i < len(samples):
        if samples[i] == 0:
            i += 1
            continue
        start = i
        rising = []
        while i < len(samples) and samples[i] != 0:
            if i > start and samples[i - 1] < 0 < samples[i]:
                rising.append(i)
            i += 1
        hz = rate * (len(rising) - 1) / (rising[-1] - rising[0]) if len(rising) > 1 else 0
        found.append((start, i - start, hz))
    return found


BEEPS = 7


def check_beep(demo, workdir):
    # SDL's disk audio driver is the recording device: it writes what the
    # device plays to a file, sample by sample.
    recording = os.path.join(workdir, "speaker.raw")
    if os.path.exists(recording):
        os.remove(recording)
    with XServer() as server:
        server.env = dict(server.env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=recording)
        dump = os.path.join(workdir, "speaker.json")
        program, window = start_demo(server, demo, "--dump", dump)
        with program:
            for _ in range(BEEPS):
                server.xdotool("key", "ctrl+Escape")
                time.sleep(0.4)
            server.xdotool("key", "alt+x")
            code, out, err = program.finish()
            if code != 0:
                raise Failure(f"the demo ended with {code}: {err.strip()}")
    with open(dump) as f:
        beeps = json.load(f)["beeps"]
    with open(recording, "rb") as f:
        found = tones(f.read())
    if beeps != BEEPS or len(found) != BEEPS:
        raise Failure(f"{BEEPS} times Ctrl+Esc: {beeps} beeps, {len(found)} tones recorded: {found}")
    # A busy machine may wake the program late from its 25 ms delay, which
    # lengthens that beep; it is never cut short, and most beeps are exact.
    lengths = sorted(length / 44.1 for _, length, _ in found)
    problems = [f"a tone at {hz:.1f} Hz" for _, _, hz in found if abs(hz - 500) > 2]
    if lengths[0] < 24 or lengths[len(lengths) // 2] > 26:
        problems.append("tones of " + ", ".join(f"{ms:.2f}" for ms in lengths) + " ms")
    if problems:
        raise Failure("; ".join(problems) + " (a beep is 500 Hz for 25 ms)")


# (arguments after the program, exit code, a part of the one line on standard
# error). None of these needs a display: each ends before any window.
EXIT_CODES = [
    (["--headless", "--screenshot", "{work}/no-such-folder/a.png"], 2, "cannot write screenshot"),
    (["--headless", "--dump", "{work}/no-such-folder/a.json", "--screenshot", "{work}/ok.png"], 2,
     "cannot write dump"),
    (["--headless", "--script", "{work}"], 2, "it is a folder"),
    (["--script", "{work}"], 2, "it is a folder"),
    (["--headless", "--dump", "{work}/same", "--screenshot", "{work}/same"], 2, "the same file"),
    (["--headless", "--record", "{work}/r.txt"], 2, "--record"),
    (["--headless", "--scale", "3"], 2, "--scale"),
    (["--record", "{work}/no-such-folder/r.txt"], 2, "cannot write recording"),
    (["--headless", "--screenshot", "{work}/fine.png"], 0, None),
]


def check_classic(program, workdir, golden):
    """A classic BGI program run with no option: its window, named after it,
    shows the golden screen of its headless run, and a real key press, which
    its getch reads, ends it with the program's own code."""
    with XServer() as server:
        with Program(server, [program]) as run:
            window = server.find_window(os.path.basename(program))
            server.focus(window)
            wait_until_window_shows(server, window, golden, workdir, "classic")
            server.xdotool("key", "space")
            code, out, err = run.finish()
            if code != 0:
                raise Failure(f"the key ended it with code {code}, output {out!r}, errors {err!r}")


def check_codes(demo, workdir):
    problems = []
    for args, code, line in EXIT_CODES:
        args = [a.format(work=workdir) for a in args]
        result = subprocess.run([demo, *args], capture_output=True, text=True, timeout=30)
        lines = result.stderr.splitlines()
        if result.returncode != code or (line is None and lines) or \
                (line is not None and (len(lines) != 1 or line not in lines[0])):
            problems.append(f"{' '.join(args)}: code {result.returncode}, errors {result.stderr!r}")
    if not os.path.getsize(os.path.join(workdir, "ok.png")):
        problems.append("the screenshot beside the unwritable dump was not written")
    if problems:
        raise Failure("; ".join(problems))


# The example's clock window, in screen pixels: width x height + x + y.
CLOCK_REGION = "151x81+480+20"


def crop(path, region, out):
    subprocess.run(["convert", path, "-crop", region, "+repage", out], check=True, capture_output=True,
                   timeout=30)


def check_clock(example, workdir):
    # In a window the clock shows the computer's time of day, ticking with
    # no input: what a headless run whose clock starts at that moment shows.
    # Two different seconds are seen, each at the moment the computer's clock
    # shows it (or the second before, taken while it turned).
    script = os.path.join(workdir, "nothing.txt")
    with open(script, "w") as f:
        f.write("# no input\n")
    expected = {}

    def expected_at(moment):
        stamp = time.strftime("%Y-%m-%dT%H:%M:%S", time.localtime(moment))
        if stamp not in expected:
            shot = os.path.join(workdir, f"clock-{stamp}-headless.png")
            run_headless(example, script, shot, ["--clock", stamp])
            expected[stamp] = os.path.join(workdir, f"clock-{stamp}-expected.png")
            crop(shot, CLOCK_REGION, expected[stamp])
        return stamp, expected[stamp]

    with XServer() as server:
        with Program(server, [example, "--scale", "1"]) as program:
            window = server.find_window("kirra-example")
            shot = os.path.join(workdir, "clock-x.png")
            part = os.path.join(workdir, "clock-x-part.png")
            seen = set()
            deadline = time.monotonic() + 3 + SETTLE_TIMEOUT
            while len(seen) < 2:
                now = int(time.time())
                server.capture(window, shot)
                crop(shot, CLOCK_REGION, part)
                for moment in (now, now - 1):
                    stamp, picture = expected_at(moment)
                    if differing_pixels(part, picture) == 0:
                        seen.add(stamp)
                        break
                if time.monotonic() > deadline:
                    raise Failure(f"the clock did not show the time of day, second after second (last seen: {part})")
                time.sleep(0.1)
            end_by_closing(server, program, window)


def recorded_ms(recording):
    with open(recording) as f:
        return sum(int(line.split()[1]) for line in f if line.startswith("wait "))


def recorded_clock_ms(recording):
    # The milliseconds of the second the recording's clock line starts in.
    with open(recording) as f:
        for line in f:
            if line.startswith("clock "):
                stamp = line.split()[1]
                return int(stamp.split(".")[1]) if "." in stamp else 0
    return 0


def check_record_clock(example, workdir):
    # A session recorded in a window whose clock ticks replays headless to
    # the same screen, clock and all: the time between inputs, and up to the
    # end, is in the recording as waits.
    recording = os.path.join(workdir, "clock-recorded.txt")
    live = os.path.join(workdir, "clock-recorded-window.png")
    replayed = os.path.join(workdir, "clock-recorded-headless.png")
    # The live screen is taken at the moment the recording ends, but a tick
    # the window's program was woken for a little late can still show the
    # second before: only then, within a blink of a second's turn, is the
    # session tried once more.
    for attempt in range(2):
        with XServer() as server:
            with Program(server, [example, "--scale", "1", "--record", recording, "--screenshot", live]) as program:
                window = server.find_window("kirra-example")
                time.sleep(1.2)
                mouse_to(server, window, 300, 300)
                time.sleep(1.3)
                mouse_to(server, window, 310, 305)
                time.sleep(0.4)
                end_by_closing(server, program, window)
        total = recorded_ms(recording)
        if total < 2500:
            raise Failure(f"the recording holds {total} ms of waits for a session of about 3 s ({recording})")
        run_headless(example, recording, replayed)
        diff = differing_pixels(live, replayed)
        if diff == 0:
            return
        # The clock's seconds turn where the start's milliseconds and the
        # waits make a whole second.
        turn = (recorded_clock_ms(recording) + total) % 1000
        if attempt == 0 and min(turn, 1000 - turn) < 60:
            continue
        raise Failure(f"the recording replays to a screen that differs in {diff} pixels ({recording})")


# ---------------------------------------------------------------- measurement


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_resident_kb(pid):
    """The process's maximum resident size so far (VmHWM), in KB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise Failure("no VmHWM in /proc")


def pointer_circles(server, window, seconds, centre, radius, scale, button=False):
    """Moves the pointer every 10 ms in circles round `centre` (screen pixels),
    through XTEST, holding the left button down when `button`."""
    xlib = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    origin = server.xdotool("getwindowgeometry", "--shell", window)
    fields = dict(line.split("=", 1) for line in origin.split())
    left, top = int(fields["X"]), int(fields["Y"])
    display = xlib.XOpenDisplay(server.display.encode())

    def to(x, y):
        xtst.XTestFakeMotionEvent(display, -1, left + int(x) * scale + scale // 2,
                                  top + int(y) * scale + scale // 2, 0)
        xlib.XFlush(display)

    # A drag starts where the press lands: on the centre.
    to(centre[0], centre[1])
    time.sleep(0.2)
    if button:
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xlib.XFlush(display)
    start = time.monotonic()
    step = 0
    while time.monotonic() - start < seconds:
        angle = step * 0.1
        to(centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle))
        step += 1
        time.sleep(0.01)
    if button:
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        xlib.XFlush(display)
    xlib.XCloseDisplay(display)


def measure_clock(example):
    with XServer() as server:
        with Program(server, [example, "--scale", "1"]) as program:
            window = server.find_window("kirra-example")
            time.sleep(2)
            pid = program.process.pid
            before = cpu_seconds(pid)
            time.sleep(20)
            used = cpu_seconds(pid) - before
            print(f"the example, its clock ticking every second, over 20 s: {used:.3f} s ({used * 5:.2f} %)")
            end_by_closing(server, program, window)


def measure(demo):
    # Each figure is the demo's own CPU time over the stretch, as a share of
    # one core. SDL_RENDER_DRIVER, when set, reaches the program as a user's
    # setting would.
    for scale, size in [(1, "1024x768"), (2, "1400x1100")]:
        with XServer(size) as server:
            program, window = start_demo(server, demo, scale=scale)
            with program:
                time.sleep(2)
                pid = program.process.pid
                if scale == 1:
                    before = cpu_seconds(pid)
                    time.sleep(10)
                    used = cpu_seconds(pid) - before
                    print(f"idle CPU over 10 s: {used:.3f} s ({used * 10:.2f} %)")
                    # Before the drag takes the text window elsewhere.
                    latencies = keystroke_latencies(server, window, 20)
                    latencies.sort()
                    print(f"keystroke to window, {len(latencies)} keys: median "
                          f"{latencies[len(latencies) // 2]:.1f} ms, max {latencies[-1]:.1f} ms")
                for what, centre, radius, button in [("hover over the windows", (320, 240), 100, False),
                                                     ("drag of the text window", (250, 118), 60, True)]:
                    before = cpu_seconds(pid)
                    pointer_circles(server, window, 5, centre, radius, scale, button)
                    used = cpu_seconds(pid) - before
                    print(f"scale {scale}, {what}, pointer moved every 10 ms for 5 s: "
                          f"{used:.2f} s ({used * 20:.1f} % of a core)")
                    time.sleep(0.5)
                print(f"scale {scale}, maximum resident size: {peak_resident_kb(pid) / 1024:.1f} MB")
                server.xdotool("key", "alt+x")
                program.finish()


def keystroke_latencies(server, window, count):
    """Presses a key with XTEST and watches the text window's client area until
    the echoed character shows, reading the window's pixels straight from the
    server."""
    xlib = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    class XImage(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                    ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]

    display = xlib.XOpenDisplay(server.display.encode())
    keycode = xlib.XKeysymToKeycode(display, ord("x"))
    x, y, w, h = 208, 128, 85, 165  # the text window's client area

    def picture():
        image = xlib.XGetImage(display, int(window), x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        header = XImage.from_address(image)
        data = ctypes.string_at(header.data, header.bytes_per_line * header.height)
        xlib.XFree(header.data)
        xlib.XFree(image)
        return data

    results = []
    for _ in range(count):
        before = picture()
        start = time.monotonic()
        xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
        xlib.XFlush(display)
        while picture() == before:
            if time.monotonic() - start > 5:
                raise Failure("a typed character never showed")
        results.append((time.monotonic() - start) * 1000)
        time.sleep(0.3)
    return results


# ---------------------------------------------------------------- main


# What the clipboard check does in the window, as a headless script: the
# desktop's text pasted into the name field (focused at start), its last
# word selected and copied back, and the wheel turned over the fruit list.
CLIPBOARD_SCRIPT = """clipboard Grace Hopper
key ctrl+v
key shift+left
key shift+left
key shift+left
key shift+left
key shift+left
key shift+left
key ctrl+c
key end
wheel 1 100 200
wheel 1 100 200
"""


def desktop_clipboard(server, text=None):
    """Reads the desktop's clipboard, or offers `text` on it: the serving
    xclip stays in the foreground and is returned, to be ended by its id."""
    if text is None:
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=server.env, capture_output=True,
                                text=True, timeout=15)
        return result.stdout if result.returncode == 0 else None
    serving = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=server.env,
                               stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    serving.stdin.write(text.encode())
    serving.stdin.close()
    time.sleep(STEP_PAUSE)
    return serving


def check_clipboard(gallery, workdir):
    script = os.path.join(workdir, "clipboard.txt")
    with open(script, "w") as f:
        f.write(CLIPBOARD_SCRIPT)
    expected = os.path.join(workdir, "clipboard-headless.png")
    run_headless(gallery, script, expected)
    live = os.path.join(workdir, "clipboard-window.png")
    with XServer() as server:
        server.scale = 1
        serving = desktop_clipboard(server, "Grace Hopper")
        try:
            with Program(server, [gallery, "--scale", "1", "--screenshot", live]) as program:
                window = server.find_window("kirra-gallery")
                server.focus(window)
                # The caret's blinking would make the pictures differ.
                mouse_to(server, window, 100, 200)
                server.xdotool("key", "ctrl+v")
                time.sleep(STEP_PAUSE)
                for _ in range(6):
                    server.xdotool("key", "shift+Left")
                    time.sleep(STEP_PAUSE)
                server.xdotool("key", "ctrl+c")
                time.sleep(STEP_PAUSE)
                server.xdotool("key", "End")
                time.sleep(STEP_PAUSE)
                copied = desktop_clipboard(server)
                if copied != "Hopper":
                    raise Failure(f"the desktop's clipboard holds {copied!r} after Ctrl+C, not 'Hopper'")
                # Button 5 is the wheel turned towards the user.
                for _ in range(2):
                    server.xdotool("click", 5)
                    time.sleep(STEP_PAUSE)
                end_by_closing(server, program, window)
        finally:
            if serving.poll() is None:
                serving.terminate()
                serving.wait(timeout=10)
    # The caret blinks in the window; the list and the field's text and
    # selection must agree with the headless run wherever the caret is not.
    for name, region in [("list", "200x230+30+112"), ("field", "60x14+92+68")]:
        a = os.path.join(workdir, f"clipboard-{name}-window.png")
        b = os.path.join(workdir, f"clipboard-{name}-headless.png")
        crop(live, region, a)
        crop(expected, region, b)
        diff = differing_pixels(a, b)
        if diff != 0:
            raise Failure(f"the window's {name} differs from headless in {diff} pixels ({a}, {b})")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    check, program = argv[1], argv[2]
    workdir = argv[3] if len(argv) > 3 else None
    try:
        if check in ("exit", "compare", "record", "codes", "beep", "clock", "recordclock", "palette", "classic",
                     "clipboard"):
            os.makedirs(workdir, exist_ok=True)
        if check == "exit":
            check_exit(program, workdir)
        elif check == "compare":
            check_compare(program, workdir)
        elif check == "record":
            check_record(program, workdir)
        elif check == "palette":
            check_palette(program, workdir)
        elif check == "keys":
            check_keys(program, workdir)
        elif check == "beep":
            check_beep(program, workdir)
        elif check == "clipboard":
            check_clipboard(program, workdir)
        elif check == "classic":
            check_classic(program, workdir, argv[4])
        elif check == "codes":
            check_codes(program, workdir)
        elif check == "clock":
            check_clock(program, workdir)
        elif check == "recordclock":
            check_record_clock(program, workdir)
        elif check == "nodisplay":
            check_nodisplay(program)
        elif check == "measure":
            measure(program)
            example = argv[3] if len(argv) > 3 else None
            if example:
                measure_clock(example)
        else:
            print(f"unknown check {check}", file=sys.stderr)
            return 2
    except (Failure, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print(f"FAILED ({check}): {error}", file=sys.stderr)
        return 1
    print(f"passed ({check})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
