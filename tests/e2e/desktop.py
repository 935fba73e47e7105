#!/usr/bin/python3
"""End-to-end test of the real Gravolin executable under a window manager.

Run by tests/e2e/desktop.sh. It starts its own Xvfb (1024x768, on a display
number the server picks) with openbox on it, and drives the program as a
user does on a desktop: the window manager's resizing, maximising,
minimising and closing, its decorations of the frame and of a dialog, clicks
wherever the window manager put the windows, a bounded run of menus,
dialogs and lists opened and closed quickly, and finally a display that goes
away under the program. Screenshots are kept in the output folder. Every
wait is for a condition (a window appearing, a geometry, pixels), bounded in
time.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

from xsession import TIMEOUT, Display, check, failures, run, text_rows, wait_until, xdotool

EXE = sys.argv[1]
OUT = sys.argv[2]

FRAME_TITLE = "Gravolin"
NEW_IMAGE_TITLE = "Создадть новое изображение"
PEN_BRUSH_TITLE = "Создать"
# The menu bar's items, from the frame's client corner.
FILE_MENU = (20, 10)
TOOLS_MENU = (82, 10)
MENU_BAR_HEIGHT = 20
# System colours of the layer: button face (menu and status bar) and button
# shadow (the canvas margin).
FACE = (192, 192, 192)
# The dialog base units of the layer's 8-point shell dialog font.
UNIT_X, UNIT_Y = 6, 13
SHADOW = (128, 128, 128)


def screenshot(name=None):
    path = os.path.join(OUT, f"{name}.png") if name else tempfile.mktemp(suffix=".png", dir=OUT)
    run("import", "-window", "root", path)
    image = Image.open(path).convert("RGB")
    if not name:
        os.unlink(path)
    return image


def program_windows():
    result = subprocess.run(["xdotool", "search", "--class", "gravolin"], capture_output=True, text=True,
                            timeout=TIMEOUT)
    return [int(w) for w in result.stdout.split()]


def window_info(window):
    """Absolute client position, size and map state, from xwininfo."""
    result = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True, timeout=TIMEOUT)
    info = {}
    for line in result.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    return info


def mapped(window):
    return window_info(window).get("Map State") == "IsViewable"


def title_of(window):
    return subprocess.run(["xdotool", "getwindowname", str(window)], capture_output=True, text=True,
                          timeout=TIMEOUT).stdout.strip()


def windows_named(title):
    return [w for w in program_windows() if mapped(w) and title_of(w) == title]


def wait_window(title):
    return wait_until(lambda: windows_named(title), f"a window titled {title!r}")[0]


def popups():
    """The program's shown windows without a title: menus and lists."""
    return [w for w in program_windows() if mapped(w) and title_of(w) == ""]


def geometry(window):
    info = window_info(window)
    return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]), int(info["Width"]),
            int(info["Height"]))


def prop(window, name):
    return run("xprop", "-id", window, name, check=False)


def atoms(window, name):
    text = prop(window, name)
    _, _, values = text.partition("=")
    return [a.strip() for a in values.split(",") if a.strip()]


def click(x, y):
    xdotool("mousemove", x, y)
    xdotool("click", 1)


def key(*names):
    xdotool("key", "--clearmodifiers", *names)


def at_client(window, x, y):
    gx, gy, _, _ = geometry(window)
    return gx + x, gy + y


def pixel(image, x, y):
    return image.getpixel((x, y))


def crop(image, box):
    return image.crop(box)


def menu_items(window):
    x, y, width, height = geometry(window)
    image = screenshot()
    rows = text_rows(image, (x + 3, y + 3, x + width - 3, y + height - 3))
    return [(x + width // 2, (top + bottom) // 2) for top, bottom in rows]


def open_menu(frame, item):
    click(*at_client(frame, *item))
    return wait_until(lambda: popups(), "a menu popup")[0]


def choose(frame, menu, index):
    popup = open_menu(frame, menu)
    items = menu_items(popup)
    click(*items[index])
    wait_until(lambda: not popups(), "the menu to close")


class Program:
    """One run of the executable; the context ends it and records its exit code."""

    def __init__(self, managed=True):
        self.managed = managed

    def __enter__(self):
        env = dict(os.environ, PLATFORM_BACKEND="sdl")
        self.errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([EXE], env=env, stderr=self.errors)
        self.frame = wait_window(FRAME_TITLE)
        # Clicks go to the window the manager has made active.
        if self.managed:
            wait_until(lambda: run("xdotool", "getactivewindow", check=False) == str(self.frame), "the active frame")
        return self

    def exit_code(self):
        return self.process.wait(timeout=TIMEOUT)

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        return False


def wait_geometry(window, size, what):
    return wait_until(lambda: (lambda g: g if (g[2], g[3]) == size else None)(geometry(window)), what)


def wait_stable_screenshot(name=None):
    """A screenshot once two in a row agree: the program has presented its frame."""
    last = screenshot()
    def settled():
        nonlocal last
        shot = screenshot()
        same = list(shot.getdata()) == list(last.getdata())
        last = shot
        return shot if same else None
    shot = wait_until(settled, "the screen to settle")
    if name:
        shot.save(os.path.join(OUT, f"{name}.png"))
    return shot


def new_image(frame, width, height):
    """File > New with the given size, confirmed with Enter."""
    choose(frame, FILE_MENU, 0)
    dialog = wait_window(NEW_IMAGE_TITLE)
    key("Tab", "Tab")  # from OK, focused at the opening: Cancel, then the height field, its text selected
    xdotool("type", "--delay", "20", str(height))
    key("Tab")
    xdotool("type", "--delay", "20", str(width))
    key("Return")
    wait_until(lambda: not windows_named(NEW_IMAGE_TITLE), "the New image dialog to close")
    return dialog


def canvas_bottom(image, frame):
    """The row of the canvas's lower border (black), found up from the frame's bottom."""
    x, y, width, height = geometry(frame)
    column = x + width // 3
    for row in range(y + height - 1, y, -1):
        if pixel(image, column, row) == (0, 0, 0):
            return row
    return None


def bars(image, frame):
    """Which canvas scroll bars show: the bottom and right margins of the
    canvas are the margin colour unless a bar covers them."""
    x, y, width, height = geometry(frame)
    bottom = canvas_bottom(image, frame)
    if bottom is None:
        return None
    horizontal = pixel(image, x + width // 2, bottom - 6) != SHADOW
    vertical = pixel(image, x + width - 7, (y + MENU_BAR_HEIGHT + bottom) // 2) != SHADOW
    return horizontal, vertical


def layout_ok(image, frame):
    """The status bar along the frame's bottom, the canvas above it down to it."""
    x, y, width, height = geometry(frame)
    bottom = canvas_bottom(image, frame)
    return (bottom is not None and 15 <= y + height - 1 - bottom <= 30
            and all(pixel(image, x + dx, y + height - 4) == FACE for dx in (3, width // 3, width - 60))
            and pixel(image, x + 5, y + MENU_BAR_HEIGHT + 5) == SHADOW)


def scenario_1_frame_is_decorated_and_clicks_land():
    with Program() as program:
        frame = program.frame
        x, y, width, height = geometry(frame)
        check((width, height) == (768, 538), f"the frame keeps its size 768 x 538 (got {width} x {height})")
        extents = [int(v) for v in prop(frame, "_NET_FRAME_EXTENTS").partition("=")[2].split(",")]
        check(extents[2] > 0, f"the window manager decorates the frame with a title bar (extents {extents})")
        actions = atoms(frame, "_NET_WM_ALLOWED_ACTIONS")
        check(all(a in actions for a in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                         "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE")),
              f"the frame can be resized, maximised, minimised and closed ({actions})")
        popup = open_menu(frame, TOOLS_MENU)
        px, py, _, _ = geometry(popup)
        check(py == y + MENU_BAR_HEIGHT and x + 30 <= px <= x + TOOLS_MENU[0],
              f"the Tools menu opens just below its bar item wherever the frame is (frame {x},{y}, menu {px},{py})")
        wait_stable_screenshot("desktop_menu")
        key("Escape")
        wait_until(lambda: not popups(), "the menu to close")
        # Moved by the window manager, the menus follow.
        run("wmctrl", "-i", "-r", frame, "-e", "0,40,60,-1,-1")
        moved = wait_until(lambda: (lambda g: g if (g[0], g[1]) != (x, y) else None)(geometry(frame)), "the move")
        popup = open_menu(frame, TOOLS_MENU)
        px, py, _, _ = geometry(popup)
        check(py == moved[1] + MENU_BAR_HEIGHT, f"after a move the menu opens below the bar again ({moved}, menu at {px},{py})")
        key("Escape")
        wait_until(lambda: not popups(), "the menu to close")
        run("wmctrl", "-i", "-c", frame)
        check(program.exit_code() == 0, "the window manager's close on the frame ends the program with code 0")


def scenario_2_resize_maximise_minimise():
    with Program() as program:
        frame = program.frame
        new_image(frame, 700, 500)
        xdotool("windowsize", frame, 600, 400)
        wait_geometry(frame, (600, 400), "the frame at 600 x 400")
        shot = wait_until(lambda: (lambda s: s if layout_ok(s, frame) and bars(s, frame) == (True, True) else None)(
            wait_stable_screenshot()), "the layout at 600 x 400 with both scroll bars", timeout=10)
        shot.save(os.path.join(OUT, "desktop_small.png"))
        check(True, "resized to 600 x 400, the status bar is at the bottom and the canvas shows both scroll bars")

        run("wmctrl", "-i", "-r", frame, "-b", "add,maximized_vert,maximized_horz")
        big = wait_until(lambda: (lambda g: g if g[2] == 1024 else None)(geometry(frame)), "the maximised frame")
        shot = wait_until(lambda: (lambda s: s if layout_ok(s, frame) and bars(s, frame) == (False, False) else None)(
            wait_stable_screenshot()), "the maximised layout without scroll bars", timeout=10)
        shot.save(os.path.join(OUT, "desktop_maximised.png"))
        check(big[3] > 600, f"maximised, the frame fills the screen below its title ({big})")
        check("_NET_WM_STATE_MAXIMIZED_VERT" in prop(frame, "_NET_WM_STATE"), "the window manager shows it maximised")

        run("wmctrl", "-i", "-r", frame, "-b", "remove,maximized_vert,maximized_horz")
        wait_geometry(frame, (600, 400), "the restored frame at 600 x 400")
        before = wait_until(lambda: (lambda s: s if bars(s, frame) == (True, True) and layout_ok(s, frame) else None)(
            wait_stable_screenshot()), "the restored layout", timeout=10)
        check(True, "restored, the frame is 600 x 400 with both scroll bars again")
        x, y, width, height = geometry(frame)
        box = (x, y, x + width, y + height)

        xdotool("windowminimize", frame)
        wait_until(lambda: not mapped(frame), "the frame to be minimised")
        check("_NET_WM_STATE_HIDDEN" in prop(frame, "_NET_WM_STATE"), "the window manager shows it minimised")
        run("wmctrl", "-i", "-a", frame)
        wait_until(lambda: mapped(frame), "the frame to come back")
        after = wait_until(lambda: (lambda s: s if list(crop(s, box).getdata()) == list(crop(before, box).getdata())
                                    else None)(wait_stable_screenshot()), "the frame's pixels after the restore",
                           timeout=10)
        after.save(os.path.join(OUT, "desktop_unminimised.png"))
        check(True, "minimised and restored, the frame shows every pixel as before")
        check(geometry(frame)[2:] == (600, 400), "and keeps its size")
        run("wmctrl", "-i", "-c", frame)
        check(program.exit_code() == 0, "closed by the window manager with code 0")


def scenario_3_dialog():
    with Program() as program:
        frame = program.frame
        new_image(frame, 200, 150)
        view = wait_stable_screenshot("desktop_before_dialog")
        choose(frame, FILE_MENU, 0)
        dialog = wait_window(NEW_IMAGE_TITLE)
        shot = wait_stable_screenshot("desktop_dialog")
        transient = prop(dialog, "WM_TRANSIENT_FOR")
        check(transient.endswith(hex(frame)), f"the dialog is transient for the frame ({transient}, frame {hex(frame)})")
        check("_NET_WM_WINDOW_TYPE_DIALOG" in prop(dialog, "_NET_WM_WINDOW_TYPE"), "it is a dialog window")
        actions = atoms(dialog, "_NET_WM_ALLOWED_ACTIONS")
        check("_NET_WM_ACTION_CLOSE" in actions and not any(
            a in actions for a in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")),
              f"it can be closed, but not resized or maximised ({actions})")
        hints = prop(dialog, "_MOTIF_WM_HINTS").partition("=")[2].split(",")
        functions, decorations = int(hints[1], 16), int(hints[2], 16)
        check(functions == 0x24 and decorations == 0x1A,
              f"it asks for no minimise or maximise button, only to move and close ({hints})")
        extents = [int(v) for v in prop(dialog, "_NET_FRAME_EXTENTS").partition("=")[2].split(",")]
        dx, dy, dwidth, dheight = geometry(dialog)
        title_bar = crop(shot, (dx + 30, dy - extents[2] + 3, dx + dwidth - 60, dy - 3))
        lettering = sum(1 for p in title_bar.getdata() if sum(p) > 600)
        check(extents[2] > 0 and lettering > 30 and prop(dialog, "_NET_WM_NAME").endswith(f'"{NEW_IMAGE_TITLE}"'),
              f"it is decorated with a title bar showing its title ({extents}, {lettering} light pixels)")

        # The window manager minimises a dialog with its frame, and brings
        # both back together.
        xdotool("windowminimize", dialog)
        wait_until(lambda: not mapped(dialog) and not mapped(frame), "the dialog and its frame to be minimised")
        run("wmctrl", "-i", "-a", frame)
        wait_until(lambda: mapped(dialog) and mapped(frame), "the dialog and its frame to come back")
        check(windows_named(NEW_IMAGE_TITLE) != [], "minimised with its frame, the dialog comes back with it")
        shot = wait_stable_screenshot()

        # The owner is disabled: a click on it and the window manager's close
        # of it do nothing, the dialog stays above it and stays active (the
        # frame asks the window manager for no focus, and hands it on).
        fx, fy, fwidth, fheight = geometry(frame)
        click(fx + 30, fy + fheight - 60)
        check("input focus: False" in prop(frame, "WM_HINTS"), "the disabled frame asks for no focus (WM_HINTS input)")
        wait_until(lambda: run("xdotool", "getactivewindow", check=False) == str(dialog), "the dialog to stay active")
        check(run("xdotool", "getwindowfocus", check=False) == str(dialog), "a click on the frame leaves the dialog active")
        run("wmctrl", "-i", "-c", frame)
        # Typed into the dialog afterwards, the text shows once the program has
        # handled all of that.
        key("Tab", "Tab")  # from OK to the height field
        xdotool("type", "7")
        wait_until(lambda: (lambda s: s if list(crop(s, (dx, dy, dx + dwidth, dy + dheight)).getdata())
                            != list(crop(shot, (dx, dy, dx + dwidth, dy + dheight)).getdata()) else None)(screenshot()),
                   "the typed digit in the dialog")
        check(program.process.poll() is None and windows_named(FRAME_TITLE) and windows_named(NEW_IMAGE_TITLE),
              "the frame ignores a click and the close while its dialog is open")
        root_stack = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING").partition("#")[2]
        order = [int(w.strip(), 16) for w in root_stack.split(",") if w.strip()]
        check(frame in order and dialog in order and order.index(dialog) > order.index(frame),
              "the dialog stays above its frame")

        run("wmctrl", "-i", "-c", dialog)
        wait_until(lambda: not windows_named(NEW_IMAGE_TITLE), "the dialog to close")
        check(windows_named(FRAME_TITLE) != [], "the window manager's close ends the dialog and the frame stays")
        wait_until(lambda: run("xdotool", "getactivewindow", check=False) == str(frame), "the frame to be active")
        check(True, "the frame is active again")
        after = wait_stable_screenshot("desktop_after_dialog")
        x, y, width, height = geometry(frame)
        # The view: inside the canvas's border and its 10-pixel margin.
        box = (x + 11, y + MENU_BAR_HEIGHT + 11, x + 11 + 300, y + MENU_BAR_HEIGHT + 11 + 250)
        check(list(crop(after, box).getdata()) == list(crop(view, box).getdata()),
              "closed by its close box, the dialog made no image: the view shows the image as it was")
        key("alt+F4")
        check(program.exit_code() == 0, "Alt+F4 ends the program with code 0")


def scenario_4_menus_dialogs_and_lists_in_quick_succession():
    rounds = 15
    with Program() as program:
        frame = program.frame
        for round_number in range(rounds):
            open_menu(frame, FILE_MENU)
            key("Escape")
            wait_until(lambda: not popups(), "the menu to close")
            choose(frame, FILE_MENU, 0)
            wait_window(NEW_IMAGE_TITLE)
            key("Escape")
            wait_until(lambda: not windows_named(NEW_IMAGE_TITLE), "the dialog to close")
            choose(frame, TOOLS_MENU, 7)
            dialog = wait_window(PEN_BRUSH_TITLE)
            dx, dy, _, _ = geometry(dialog)
            click(dx + 70, dy + 18)  # the brush tab
            before = screenshot()
            # The brush page's hatch list, beside the hatched style it belongs to.
            hatched = (dx + (5 + 20 + 4) * UNIT_X // 4, dy + (5 + 13 + 60 + 5) * UNIT_Y // 8)
            click(*hatched)
            click(dx + (5 + 82 + 30) * UNIT_X // 4, dy + (5 + 13 + 58 + 6) * UNIT_Y // 8)
            wait_until(lambda: popups(), "the hatch list")
            key("Escape")
            wait_until(lambda: not popups(), "the hatch list to close")
            key("Escape")
            wait_until(lambda: not windows_named(PEN_BRUSH_TITLE), "the pen and brush dialog to close")
        check(program.process.poll() is None, f"{rounds} rounds of menus, dialogs and lists: the program runs on")
        check("X error" not in program.stderr(), "no X error came back at all")
        run("wmctrl", "-i", "-c", frame)
        check(program.exit_code() == 0, "and ends with code 0")


def scenario_5_system_menu_move_by_the_window_manager():
    """The system menu from the keyboard (the window manager keeps Alt+Space
    for itself): F10 and Left select it, Down opens it; its Move hands the
    keyboard move to the window manager, whose arrow keys move the frame."""
    with Program() as program:
        frame = program.frame
        before = geometry(frame)
        key("F10", "Left", "Down")
        wait_until(lambda: popups(), "the system menu")
        wait_stable_screenshot("desktop_system_menu")
        key("Down", "Return")  # Move
        wait_until(lambda: not popups(), "the system menu to close")
        key("Left", "Left", "Return")
        after = wait_until(lambda: (lambda g: g if g[0] < before[0] else None)(geometry(frame)), "the frame to move left")
        check(after[1] == before[1] and after[2:] == before[2:],
              f"Move by the window manager's keyboard move ({before} to {after})")
        key("alt+F4")
        check(program.exit_code() == 0, "Alt+F4 ends the program with code 0")


def main():
    os.makedirs(OUT, exist_ok=True)
    scenarios = sorted(name for name in dir(sys.modules[__name__]) if name.startswith("scenario_"))
    failed = 0
    with Display():
        for name in scenarios:
            print(f"== {name}")
            before = len(failures)
            try:
                getattr(sys.modules[__name__], name)()
            except Exception as error:  # a scenario that cannot go on is one failure
                failures.append(f"{name}: {error}")
                print("FAIL:", name, error)
            failed += len(failures) > before
    print("== the display goes away under the program")
    before = len(failures)
    try:
        with Display(window_manager=False) as display:
            with Program(managed=False) as program:
                display.kill_server()
                code = program.exit_code()
                check(code == 1, f"the program ends with code 1 (got {code})")
                check("connection to the display" in program.stderr(),
                      f"and says why ({program.stderr().strip()!r})")
    except Exception as error:
        failures.append(f"lost display: {error}")
        print("FAIL: lost display", error)
    failed += len(failures) > before
    total = len(scenarios) + 1
    print(f"desktop e2e: {total - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
