"""What every end-to-end script does with the X server it runs under: run a
tool, drive xdotool, wait for a condition, and record a check.

Every wait is for a condition, bounded by TIMEOUT seconds (a script may set
its own, as the Wine side does for its slower start). A failed check is kept
in failures, for the script's summary line.
"""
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
