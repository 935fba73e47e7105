"""What every end-to-end script does with the X server it runs under: run a
tool, drive xdotool, find the program's windows, wait for a condition, and
record a check; and an Xvfb of a script's own.

Every wait is for a condition, bounded by TIMEOUT seconds (a script may set
its own, as the Wine side does for its slower start). A failed check is kept
in failures, for the script's summary line.
"""
import ctypes
import os
import subprocess
import time

TIMEOUT = 20.0
failures = []


def run(*args, check=True):
    """A tool's standard output, stripped; a failure raises unless check is off."""
    args = [str(a) for a in args]
    result = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.strip()


def xdotool(*args):
    return run("xdotool", *args)


def key(*names):
    xdotool("key", "--clearmodifiers", *names)


def click(x, y):
    xdotool("mousemove", x, y)
    xdotool("click", 1)


def geometry(window):
    """A window's screen position and size: x, y, width, height."""
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        name, _, value = line.partition("=")
        values[name] = int(value)
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def windows_named(title):
    """The program's shown windows with this title. Without a window manager
    xdotool's name search finds nothing, so look through the program's
    windows by class and compare their titles."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "gravolin"],
                            capture_output=True, text=True, timeout=TIMEOUT)
    found = []
    for window in result.stdout.split():
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                              timeout=TIMEOUT)
        # A window that went in the meantime has no name, and is no popup.
        if name.returncode == 0 and "X Error" not in name.stderr and name.stdout.strip() == title:
            found.append(int(window))
    return found


def focus_follows_pointer():
    """Gives the keyboard to the window under the pointer, as an X server
    does after a reset. A program that set the focus itself leaves it on
    nothing when it ends, and a program after it on the same bare server that
    waits for a window manager to focus it (Wine does) would get no keys."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the display to reset its focus")
    pointer_root = 1  # PointerRoot, also RevertToPointerRoot
    x11.XSetInputFocus(ctypes.c_void_p(display), ctypes.c_ulong(pointer_root), pointer_root, ctypes.c_ulong(0))
    x11.XCloseDisplay(ctypes.c_void_p(display))


def wait_until(condition, what, timeout=None):
    """The condition's first true value, polled until the deadline."""
    deadline = time.monotonic() + (TIMEOUT if timeout is None else timeout)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.05)


def check(condition, message):
    if condition:
        print("ok:", message)
    else:
        failures.append(message)
        print("FAIL:", message)


def dark(pixel):
    return sum(pixel) < 200


def text_rows(image, box, ink=dark):
    """The text lines inside box (left, top, right, bottom) as (top, bottom)
    pairs: runs of pixel rows holding a pixel the ink test accepts. A
    mnemonic's underline, a pixel or two below its letters, joins them."""
    left, top, right, bottom = box
    rows, start = [], None
    for y in range(top, bottom):
        inked = any(ink(image.getpixel((x, y))) for x in range(left, right))
        if inked and start is None:
            start = y
        elif not inked and start is not None:
            rows.append((start, y))
            start = None
    if start is not None:
        rows.append((start, bottom))
    merged = []
    for row in rows:
        if merged and row[0] - merged[-1][1] <= 2:
            merged[-1] = (merged[-1][0], row[1])
        else:
            merged.append(row)
    return merged


class Display:
    """An Xvfb of the script's own on a display number it picks, optionally
    with openbox on it; DISPLAY names it while the context lasts. Like every
    test X server it runs with -noreset: Xvfb otherwise resets whenever its
    last client leaves, and refuses connections while it does."""

    def __init__(self, window_manager=True):
        self.window_manager = window_manager

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                                        "-nolisten", "tcp", "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb gave no display number")
        self.name = ":" + number.decode()
        self.previous = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.name
        self.manager = None
        if self.window_manager:
            self.manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until(lambda: subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0,
                       "openbox to manage the screen")
        return self

    def kill_server(self):
        self.server.kill()
        self.server.wait()

    def __exit__(self, *exc):
        for process in (self.manager, self.server):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.previous is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.previous
        return False
