#!/usr/bin/python3
"""Alt with a Cyrillic mnemonic opens the Russian menus of the real program.

Run by tests/e2e/keyboard_layout.sh inside an Xvfb that keeps its keyboard
layout between clients (-noreset). The keyboard gets the layouts us,ru as a
Russian user has them; the keys are pressed by keycode, as the physical keys
are, so what reaches the program depends on the active layout group alone:
the A key with the us group active opens nothing, with the ru group it is Ф
and opens "Файл", and the G key is П and opens "Помощь". Screenshots of the
open menus are kept in the output folder.
"""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys

from PIL import Image

from xsession import TIMEOUT, check, failures, run, wait_until

EXE = sys.argv[1]
OUT = sys.argv[2]

# The frame's top left and its menu bar: 20 pixels high, "Файл" first.
FRAME = (128, 115)
BAR_HEIGHT = 20
SHADOW, WHITE = (128, 128, 128), (255, 255, 255)


def screenshot(name=None):
    path = os.path.join(OUT, f"{name or 'keyboard_layout_probe'}.png")
    run("import", "-window", "root", path)
    with Image.open(path) as image:
        return image.convert("RGB")


def program_windows(title):
    """The program's visible windows with this title (a menu popup has none)."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "gravolin"],
                            capture_output=True, text=True, timeout=TIMEOUT)
    return [int(w) for w in result.stdout.split() if run("xdotool", "getwindowname", w).strip() == title]


def geometry(window):
    values = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def press(*keys):
    run("xdotool", "key", *keys)


class Xkb:
    """The keyboard's layout group, read and locked through libX11 as a
    layout switcher does."""

    class State(ctypes.Structure):
        _fields_ = [("group", ctypes.c_ubyte), ("locked_group", ctypes.c_ubyte), ("base_group", ctypes.c_ushort),
                    ("latched_group", ctypes.c_short), ("mods", ctypes.c_ubyte), ("base_mods", ctypes.c_ubyte),
                    ("latched_mods", ctypes.c_ubyte), ("locked_mods", ctypes.c_ubyte),
                    ("compat_state", ctypes.c_ubyte), ("grab_mods", ctypes.c_ubyte),
                    ("compat_grab_mods", ctypes.c_ubyte), ("lookup_mods", ctypes.c_ubyte),
                    ("compat_lookup_mods", ctypes.c_ubyte), ("ptr_buttons", ctypes.c_ushort)]

    USE_CORE_KEYBOARD = 0x100

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.display = ctypes.c_void_p(self.x11.XOpenDisplay(None))
        if not self.display:
            raise RuntimeError("cannot open the display")

    def group(self):
        state = Xkb.State()
        self.x11.XkbGetState(self.display, Xkb.USE_CORE_KEYBOARD, ctypes.byref(state))
        return state.group

    def lock_group(self, group):
        self.x11.XkbLockGroup(self.display, Xkb.USE_CORE_KEYBOARD, group)
        self.x11.XSync(self.display, 0)


def keymap():
    """Each key's keycode and its symbols per group, from the server's keymap."""
    text = run("xkbcomp", "-xkb", os.environ["DISPLAY"], "-")
    codes = {name: int(code) for name, code in re.findall(r"^\s*<(\w+)>\s*=\s*(\d+);", text, re.M)}
    symbols = {}
    for name, body in re.findall(r"key <(\w+)>\s*{(.*?)};", text, re.S):
        groups = re.findall(r"symbols\[Group(\d)\]\s*=\s*\[([^\]]*)\]", body)
        if not groups and "[" in body:
            groups = [("1", body[body.index("[") + 1:body.index("]")])]
        symbols[name] = {int(g): [s.strip() for s in syms.split(",")] for g, syms in groups}
    return codes, symbols


def bar_item_sunken(image):
    """The first bar item is pressed in: a shadow line one pixel below the
    bar's top and a white one at its bottom."""
    x, y = FRAME
    return all(image.getpixel((x + dx, y + 1)) == SHADOW and image.getpixel((x + dx, y + BAR_HEIGHT - 1)) == WHITE
               for dx in range(1, 8))


def popups():
    return program_windows("")


def main():
    os.makedirs(OUT, exist_ok=True)
    run("setxkbmap", "-layout", "us,ru")
    query = run("setxkbmap", "-query")
    check(re.search(r"^layout:\s+us,ru$", query, re.M), f"the keyboard has the layouts us,ru ({query.split()})")
    codes, symbols = keymap()
    keys = {}
    for name, latin, cyrillic in (("AC01", "a", "Cyrillic_ef"), ("AC05", "g", "Cyrillic_pe")):
        groups = symbols.get(name, {})
        check(groups.get(1, [""])[0] == latin and groups.get(2, [""])[0] == cyrillic,
              f"the key <{name}> ({codes.get(name)}) is {latin} in the us group and {cyrillic} in the ru group")
        keys[cyrillic] = codes[name]
    xkb = Xkb()
    env = dict(os.environ, PLATFORM_BACKEND="sdl")
    process = subprocess.Popen([EXE], env=env)
    try:
        frame = wait_until(lambda: program_windows("Gravolin"), "the frame")[0]
        x, y, width, height = geometry(frame)
        check((x, y) == FRAME, f"the frame is at {FRAME} (got {x},{y})")
        # Without a window manager the keyboard follows the pointer.
        run("xdotool", "mousemove", x + width // 2, y + height // 2)

        check(xkb.group() == 0, "the us group is active")
        # Alt+A in the us group is no mnemonic: nothing opens. Alt alone then
        # selects the first bar item, which would instead close an open menu,
        # so the bar showing it selected with no popup proves both.
        press(f"alt+{keys['Cyrillic_ef']}", "alt")
        wait_until(lambda: bar_item_sunken(screenshot()), "Alt to select the first bar item")
        check(not popups(), "Alt+A with the us group opens no menu")
        press("Escape")
        wait_until(lambda: not bar_item_sunken(screenshot()), "Escape to leave the bar")

        xkb.lock_group(1)
        check(xkb.group() == 1, "the ru group is active")
        press(f"alt+{keys['Cyrillic_ef']}")
        popup = wait_until(popups, "Alt+Ф to open a menu")[0]
        image = screenshot("alt_ef_file_menu")
        px, py, _, _ = geometry(popup)
        check((px, py) == (x, y + BAR_HEIGHT), f"Alt+Ф opens the Файл menu below its bar item (at {px},{py})")
        check(bar_item_sunken(image), "the Файл bar item is pressed in while its menu is open")
        press("Escape", "Escape")
        wait_until(lambda: not popups(), "the menu to close")

        press(f"alt+{keys['Cyrillic_pe']}")
        popup = wait_until(popups, "Alt+П to open a menu")[0]
        screenshot("alt_pe_help_menu")
        px, py, _, _ = geometry(popup)
        # "Помощь" is the third item, past "Файл" and "Инструмент".
        check(px > x + 120 and py == y + BAR_HEIGHT, f"Alt+П opens the Помощь menu (at {px},{py})")
        press("Escape", "Escape")
        wait_until(lambda: not popups(), "the menu to close")

        press("alt+F4")
        check(process.wait(timeout=TIMEOUT) == 0, "Alt+F4 ends the program with code 0")
    except Exception as error:  # a step that cannot go on is one failure
        failures.append(str(error))
        print("FAIL:", error)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    probe = os.path.join(OUT, "keyboard_layout_probe.png")
    if os.path.exists(probe):
        os.unlink(probe)
    print(f"keyboard layout: {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
