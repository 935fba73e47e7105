#!/usr/bin/python3
"""End-to-end test of the real Gravolin executable under Xvfb.

Run by tests/e2e/run.sh inside xvfb-run (1024x768, no window manager). It
drives the program with xdotool as a user would and checks what the screen
shows in screenshots, which it keeps in the output folder. Every wait is a
wait for a condition (a window appearing, pixels changing), bounded in time.
"""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

EXE = sys.argv[1]
OUT = sys.argv[2]
TIMEOUT = 20.0
failures = []


def run(*args, check=True):
    result = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.strip()


def xdotool(*args):
    return run("xdotool", *[str(a) for a in args])


def wait_until(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(0.05)


def screenshot(name=None):
    path = os.path.join(OUT, f"{name}.png") if name else tempfile.mktemp(suffix=".png", dir=OUT)
    run("import", "-window", "root", path)
    image = Image.open(path).convert("RGB")
    if not name:
        os.unlink(path)
    return image


def windows_named(title):
    # Without a window manager xdotool's name search finds nothing here, so
    # look through the program's windows by class and compare their titles.
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "gravolin"],
                            capture_output=True, text=True, timeout=TIMEOUT)
    found = []
    for window in result.stdout.split():
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                              timeout=TIMEOUT).stdout.strip()
        if name == title:
            found.append(int(window))
    return found


def wait_window(title):
    return wait_until(lambda: windows_named(title), f"a window titled {title!r}")[0]


def popup():
    """The open menu popup: the program's one visible window without a title."""
    return wait_until(lambda: windows_named(""), "a menu popup")[0]


def text_rows(image, box):
    """The text lines inside box (left, top, right, bottom) as (top, bottom)
    pairs: runs of pixel rows holding dark ink. Separators are lighter lines."""
    left, top, right, bottom = box
    rows = []
    start = None
    for y in range(top, bottom):
        inked = any(sum(image.getpixel((x, y))) < 200 for x in range(left, right))
        if inked and start is None:
            start = y
        elif not inked and start is not None:
            rows.append((start, y))
            start = None
    if start is not None:
        rows.append((start, bottom))
    # A mnemonic's underline sits a pixel or two below its letters.
    merged = []
    for row in rows:
        if merged and row[0] - merged[-1][1] <= 2:
            merged[-1] = (merged[-1][0], row[1])
        else:
            merged.append(row)
    return merged


def menu_items(window, name):
    """Screen centres of a popup's items, found from its text lines."""
    x, y, width, height = geometry(window)
    image = screenshot(name)
    rows = text_rows(image, (x + 3, y + 3, x + width - 3, y + height - 3))
    return image, [(x + width // 2, (top + bottom) // 2) for top, bottom in rows]


def geometry(window):
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value)
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def click(x, y):
    xdotool("mousemove", x, y)
    xdotool("click", 1)


def drag(x0, y0, x1, y1, steps=8):
    xdotool("mousemove", x0, y0)
    xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
    xdotool("mouseup", 1)


def key(*names):
    xdotool("key", "--clearmodifiers", *names)


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
    else:
        print("ok:", message)


class Program:
    """One run of the executable; the context ends it and records its exit code."""

    def __enter__(self):
        env = dict(os.environ, PLATFORM_BACKEND="sdl")
        self.process = subprocess.Popen([EXE], env=env)
        self.frame = wait_window("Gravolin")
        return self

    def exit_code(self):
        return self.process.wait(timeout=TIMEOUT)

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        return False


def main():
    os.makedirs(OUT, exist_ok=True)
    scenarios = [name for name in dir(sys.modules[__name__]) if name.startswith("scenario_")]
    for name in sorted(scenarios):
        print(f"== {name}")
        try:
            getattr(sys.modules[__name__], name)()
        except Exception as error:  # a scenario that cannot go on is one failure
            failures.append(f"{name}: {error}")
            print("FAIL:", name, error)
    passed_count = sum(1 for _ in scenarios) - len({f.split(':')[0] for f in failures})
    print(f"e2e: {max(passed_count, 0)} passed, {len(failures)} failed")
    return 1 if failures else 0


def scenario_1_frame_and_exit():
    with Program() as program:
        x, y, width, height = geometry(program.frame)
        check((x, y, width, height) == (128, 115, 768, 538), f"frame is 768x538 at 128,115 (got {width}x{height} at {x},{y})")
        screenshot("frame")
        key("alt+F4")
        check(program.exit_code() == 0, "Alt+F4 ends the program with code 0")


# The menu bar's items, as a user sees them at the frame's top left.
FILE_MENU = (148, 125)
TOOLS_MENU = (210, 125)


def scenario_2_tools_menu_by_mouse():
    with Program() as program:
        click(*TOOLS_MENU)
        _, items = menu_items(popup(), "tools_menu")
        check(len(items) == 8, f"the Tools menu shows its 8 item texts (found {len(items)})")
        click(*items[4])  # the fifth text: the rectangle
        wait_until(lambda: not windows_named(""), "the menu to close")
        click(*TOOLS_MENU)
        window = popup()
        image, items = menu_items(window, "tools_menu_checked")
        x, _, _, _ = geometry(window)
        checked = [i for i, (_, cy) in enumerate(items)
                   if any(sum(image.getpixel((cx, cy + dy))) < 200 for cx in range(x + 3, x + 18) for dy in (-2, 0, 2))]
        check(checked == [4], f"only the rectangle item carries the check mark (marks at {checked})")
        key("Escape")
        wait_until(lambda: not windows_named(""), "the menu to close")
        click(*FILE_MENU)
        _, items = menu_items(popup(), "file_menu")
        check(len(items) == 4, f"the File menu shows its 4 item texts (found {len(items)})")
        click(*items[-1])
        check(program.exit_code() == 0, "File > Exit ends the program with code 0")


if __name__ == "__main__":
    sys.exit(main())
