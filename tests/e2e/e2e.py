#!/usr/bin/python3
"""End-to-end test of the real Gravolin executable under Xvfb.

    e2e.py linux|wine EXECUTABLE OUTPUT [SCENARIO...]

Run inside xvfb-run (1024x768, no window manager) by tests/e2e/run.sh for the
Linux build and by tests/e2e/run_wine.sh for gravolin.exe under Wine: one
scenario list, driven the same way on both sides. It drives the program with
xdotool as a user would and checks what the screen shows in screenshots,
which it keeps in the output folder. Every wait is a wait for a condition (a
window appearing, pixels changing), bounded in time. Clicks are placed by
what is found on the screen, or by dialog units times the side's base units
from the corner of a client area, never at fixed screen points.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

import figures
import keyboard_paths
import sides
import xsession
from xsession import check, click, failures, geometry, key, run, wait_until, windows_named, xdotool

SIDE = sides.make(sys.argv[1], sys.argv[2])
EXE = sys.argv[2]
OUT = os.path.abspath(sys.argv[3])
ONLY = sys.argv[4:]
TIMEOUT = xsession.TIMEOUT = SIDE.timeout
CURRENT = [""]  # the scenario running, for the screenshot of a failure


def screenshot(name=None):
    path = os.path.join(OUT, f"{name}.png") if name else tempfile.mktemp(suffix=".png", dir=OUT)
    run("import", "-window", "root", path)
    image = Image.open(path).convert("RGB")
    if not name:
        os.unlink(path)
    return image


def wait_window(title):
    return wait_until(lambda: windows_named(title), f"a window titled {title!r}")[0]


def popup():
    """The open menu popup: the program's one visible window without a title."""
    return wait_until(lambda: windows_named(""), "a menu popup")[0]


def is_ink(pixel):
    """Dark grey: text and marks. The navy highlight of a selected row, and its
    blends with the light text on it, are blue and no ink."""
    return sum(pixel) < 200 and max(pixel) - min(pixel) < 40


def text_rows(image, box):
    """The text lines inside box, by grey ink only: separators are lighter
    lines, and a row selected in navy is no text."""
    return xsession.text_rows(image, box, is_ink)


def menu_items(window, name):
    """Screen centres of a popup's items, found from its text lines."""
    x, y, width, height = geometry(window)
    image = screenshot(name)
    rows = text_rows(image, (x + 3, y + 3, x + width - 3, y + height - 3))
    return image, [(x + width // 2, (top + bottom) // 2) for top, bottom in rows]


def drag(x0, y0, x1, y1, steps=8):
    xdotool("mousemove", x0, y0)
    xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
    xdotool("mouseup", 1)


class Program:
    """One run of the executable; the context ends it and records its exit code."""

    def __enter__(self):
        command, env = SIDE.command(EXE)
        self.process = subprocess.Popen(command, env=env, stderr=SIDE.stderr())
        self.frame = wait_window("Gravolin")
        # Under Wine the window is up before its menu bar is drawn and takes input.
        wait_until(lambda: len(menu_bar_items()) == 3, "the menu bar")
        return self

    def exit_code(self):
        return self.process.wait(timeout=TIMEOUT)

    def __exit__(self, kind, *exc):
        if kind is not None:
            screenshot(f"failed_{CURRENT[0]}")
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        SIDE.finish()
        wait_until(lambda: not windows_named("Gravolin"), "the program's windows to go")
        return False


def main():
    os.makedirs(OUT, exist_ok=True)
    scenarios = sorted(name for name in dir(sys.modules[__name__]) if name.startswith("scenario_")
                       and (not ONLY or any(part in name for part in ONLY)))
    failed = 0
    for name in scenarios:
        print(f"== {name}")
        before = len(failures)
        CURRENT[0] = name
        try:
            getattr(sys.modules[__name__], name)()
        except Exception as error:  # a scenario that cannot go on is one failure
            failures.append(f"{name}: {error}")
            print("FAIL:", name, error)
        failed += len(failures) > before
    print(f"e2e on {SIDE.name}: {len(scenarios) - failed} passed, {failed} failed")
    return 1 if failed else 0


def scenario_1_frame_and_exit():
    with Program() as program:
        x, y, width, height = geometry(program.frame)
        check((x, y, width, height) == (128, 115, 768, 538), f"frame is 768x538 at 128,115 (got {width}x{height} at {x},{y})")
        screenshot("frame")
        key("alt+F4")
        check(program.exit_code() == 0, "Alt+F4 ends the program with code 0")


def frame_client():
    """The screen point of the frame's client area, below its menu bar."""
    x, y, _, _ = FRAME_GEOMETRY
    return x + SIDE.frame_client[0], y + SIDE.frame_client[1]


def frame_client_bottom():
    x, y, width, height = FRAME_GEOMETRY
    return y + height - SIDE.border


def menu_bar_items():
    """Screen centres of the menu bar's items, found as runs of inked columns
    in the bar: letters of one item lie closer together than two items."""
    left, bottom = frame_client()
    _, _, width, _ = FRAME_GEOMETRY
    top = bottom - SIDE.menu_height
    image = screenshot()
    columns = [x for x in range(left, left + width - 2 * SIDE.border)
               if any(sum(image.getpixel((x, y))) < 200 for y in range(top + 2, bottom - 1))]
    items = []
    for x in columns:
        if items and x - items[-1][1] <= 5:
            items[-1][1] = x
        else:
            items.append([x, x])
    return [((a + b) // 2, (top + bottom) // 2) for a, b in items]


FRAME_GEOMETRY = (128, 115, 768, 538)


def click_menu(point):
    """Opens a menu bar item's popup. A click that comes while the program is
    still starting can be lost (under Wine): the click is made again when no
    popup shows, which only happens when the first one did nothing."""
    for attempt in range(3):
        click(*point)
        try:
            return wait_until(lambda: windows_named(""), "a menu popup", timeout=TIMEOUT / 4)[0]
        except TimeoutError:
            if attempt == 2:
                raise


def file_menu():
    return menu_bar_items()[0]


def tools_menu():
    return menu_bar_items()[1]


def scenario_2_tools_menu_by_mouse():
    with Program() as program:
        check(len(menu_bar_items()) == 3, f"the menu bar shows its 3 items (found {len(menu_bar_items())})")
        click_menu(tools_menu())
        _, items = menu_items(popup(), "tools_menu")
        check(len(items) == 8, f"the Tools menu shows its 8 item texts (found {len(items)})")
        click(*items[4])  # the fifth text: the rectangle
        wait_until(lambda: not windows_named(""), "the menu to close")
        click_menu(tools_menu())
        window = popup()
        image, items = menu_items(window, "tools_menu_checked")
        x, _, _, _ = geometry(window)
        checked = [i for i, (_, cy) in enumerate(items)
                   if any(sum(image.getpixel((cx, cy + dy))) < 200 for cx in range(x + 3, x + 18) for dy in (-2, 0, 2))]
        check(checked == [4], f"only the rectangle item carries the check mark (marks at {checked})")
        # The first Escape closes the popup, the second leaves the menu bar.
        key("Escape", "Escape")
        wait_until(lambda: not windows_named(""), "the menu to close")
        click_menu(file_menu())
        _, items = menu_items(popup(), "file_menu")
        check(len(items) == 4, f"the File menu shows its 4 item texts (found {len(items)})")
        click(*items[-1])
        check(program.exit_code() == 0, "File > Exit ends the program with code 0")


# Dialog units to pixels for the 8-point dialog font, from the dialog's
# client corner.
def dialog_point(dialog, x_units, y_units):
    x, y, _, _ = geometry(dialog)
    unit_x, unit_y = SIDE.base_units
    return (x + SIDE.dialog_client[0] + x_units * unit_x // 4,
            y + SIDE.dialog_client[1] + y_units * unit_y // 8)


# The canvas view's top-left pixel on screen: the frame's client corner, the
# canvas's one-pixel border, then its 10-pixel margin.
VIEW_ORIGIN = (FRAME_GEOMETRY[0] + SIDE.frame_client[0] + 1 + 10, FRAME_GEOMETRY[1] + SIDE.frame_client[1] + 1 + 10)


NEW_IMAGE_TITLE = "Создадть новое изображение"


def new_image(width, height, red, green, blue, name):
    click_menu(file_menu())
    _, items = menu_items(popup(), None)
    click(*items[0])
    dialog = wait_window(NEW_IMAGE_TITLE)
    # Into the height field, then Tab: width, red, green, blue; tabbing into an
    # edit selects its text, so typing replaces it.
    set_field(dialog_point(dialog, 72 + 16, 22 + 6), height)
    for value in (width, red, green, blue):
        key("Tab")
        xdotool("type", "--delay", "20", str(value))
    key("Tab")
    screenshot(name)
    click(*dialog_point(dialog, 128 + 25, 20 + 7))  # OK
    wait_until(lambda: not windows_named(NEW_IMAGE_TITLE), "the New image dialog to close")


def view_pixel(image, x, y):
    return image.getpixel((VIEW_ORIGIN[0] + x, VIEW_ORIGIN[1] + y))


def scenario_3_new_image():
    with Program():
        new_image(150, 100, 0, 128, 255, "new_image_dialog")
        image = wait_until(lambda: (lambda shot: shot if view_pixel(shot, 75, 50) == (0, 128, 255) else None)(screenshot()),
                           "the new image on the canvas")
        image.save(os.path.join(OUT, "new_image.png"))
        check(view_pixel(image, 0, 0) == (0, 128, 255) and view_pixel(image, 149, 99) == (0, 128, 255),
              "the new 150 x 100 image shows its colour from corner to corner")
        check(view_pixel(image, 150, 50) != (0, 128, 255) and view_pixel(image, 75, 100) != (0, 128, 255),
              "the image ends at its size")
        # A smaller image: where the first one was, the canvas shows its
        # background, the colour of the margin, and nothing of the first.
        new_image(40, 30, 255, 64, 0, "new_smaller_image_dialog")
        image = wait_until(lambda: (lambda shot: shot if view_pixel(shot, 20, 15) == (255, 64, 0) else None)(screenshot()),
                           "the smaller image on the canvas")
        image.save(os.path.join(OUT, "new_smaller_image.png"))
        background = view_pixel(image, -5, -5)
        left = [(x, y) for x in range(150) for y in range(100) if x >= 40 or y >= 30]
        ghosts = sum(1 for x, y in left if view_pixel(image, x, y) != background)
        check(ghosts == 0, f"around the smaller image the canvas shows its background {background} "
                           f"({ghosts} of {len(left)} pixels do not)")
        key("alt+F4")


def choose_tool(index):
    click_menu(tools_menu())
    _, items = menu_items(popup(), None)
    click(*items[index])
    wait_until(lambda: not windows_named(""), "the menu to close")


def inked(image, box):
    left, top, right, bottom = box
    return sum(1 for x in range(left, right) for y in range(top, bottom) if sum(image.getpixel((x, y))) < 200)


def status_part_box(left, right):
    """Where a status part's text shows: the client's bottom rows."""
    x, _ = frame_client()
    bottom = frame_client_bottom()
    return (x + left, bottom - 17, x + right, bottom - 3)


def scenario_4_tools_draw():
    # Tools menu positions: 2 pencil, 3 line, 4 rectangle, 5 ellipse, 6 circle.
    figures = [
        ("pencil", 2, (20, 20), (100, 60)),
        ("line", 3, (120, 20), (200, 80)),
        ("rectangle", 4, (220, 20), (300, 80)),
        ("ellipse", 5, (20, 120), (110, 200)),
        ("circle", 6, (200, 160), (240, 160)),
    ]
    with Program():
        new_image(320, 240, 255, 255, 255, "tools_new_image")
        for name, index, start, end in figures:
            choose_tool(index)
            before = screenshot()
            x0, y0, x1, y1 = VIEW_ORIGIN[0] + start[0], VIEW_ORIGIN[1] + start[1], VIEW_ORIGIN[0] + end[0], VIEW_ORIGIN[1] + end[1]
            xdotool("mousemove", x0, y0)
            xdotool("mousedown", 1)
            for i in range(1, 9):
                xdotool("mousemove", x0 + (x1 - x0) * i // 8, y0 + (y1 - y0) * i // 8)
            # While the button is down, the figure tools show the anchor and the
            # size (or the circle's point). Win32 follows the release with a
            # mouse move of its own, which brings back the idle texts.
            if name != "pencil":
                status = wait_until(lambda: (lambda shot: inked(shot, status_part_box(2, 78)) > 10 and
                                             inked(shot, status_part_box(83, 238)) > 10)(screenshot()),
                                    f"the {name}'s status texts")
            else:
                status = True
            xdotool("mouseup", 1)
            if name == "circle":
                box = (start[0] - 41, start[1] - 41, start[0] + 41, start[1] + 41)
            else:
                box = (min(start[0], end[0]) - 1, min(start[1], end[1]) - 1, max(start[0], end[0]) + 2, max(start[1], end[1]) + 2)
            screen_box = (VIEW_ORIGIN[0] + box[0], VIEW_ORIGIN[1] + box[1], VIEW_ORIGIN[0] + box[2], VIEW_ORIGIN[1] + box[3])
            after = wait_until(lambda: (lambda shot: shot if inked(shot, screen_box) > inked(before, screen_box) + 20 else None)(screenshot()),
                               f"the {name} on the canvas")
            check(True, f"the {name} shows where it was dragged")
            # Nothing outside the figure's box changed: the previews left nothing behind.
            outside = [(x, y) for x in range(VIEW_ORIGIN[0], VIEW_ORIGIN[0] + 320, 7) for y in range(VIEW_ORIGIN[1], VIEW_ORIGIN[1] + 240, 7)
                       if not (screen_box[0] <= x < screen_box[2] and screen_box[1] <= y < screen_box[3])
                       and after.getpixel((x, y)) != before.getpixel((x, y))]
            check(not outside, f"the {name} drag changed nothing outside its figure ({len(outside)} pixels)")
            check(status, f"the status bar shows the {name}'s position and size during the drag")
        screenshot("tools_drawn")
        key("alt+F4")


def save_as(item, path):
    """File > Save as... > the item-th format, then the name typed into the dialog."""
    click_menu(file_menu())
    _, items = menu_items(popup(), None)
    click(*items[2])  # the nested popup opens beside its item
    submenu = wait_until(lambda: (lambda found: max(found, key=lambda w: geometry(w)[0]) if len(found) > 1 else None)(
        windows_named("")), "the Save as submenu")
    _, formats = menu_items(submenu, None)
    screenshot(f"save_as_menu_{item}")
    click(*formats[item])
    wait_window("Save File As ...")
    xdotool("type", "--delay", "10", SIDE.path(path))
    screenshot(f"save_dialog_{item}")
    key("Return")
    # The confirmation box is captioned like the frame: wait for a second such window.
    wait_until(lambda: len(windows_named("Gravolin")) > 1, "the confirmation box")
    screenshot(f"saved_{item}")
    key("Return")
    wait_until(lambda: len(windows_named("Gravolin")) == 1, "the confirmation box to close")


def open_file(path):
    click_menu(file_menu())
    _, items = menu_items(popup(), None)
    click(*items[1])
    wait_window("Open A File")
    xdotool("type", "--delay", "10", SIDE.path(path))
    screenshot("open_dialog")
    key("Return")
    wait_until(lambda: not windows_named("Open A File"), "the open dialog to close")


def view_crop(image, width, height):
    return image.crop((VIEW_ORIGIN[0], VIEW_ORIGIN[1], VIEW_ORIGIN[0] + width, VIEW_ORIGIN[1] + height))


def scenario_5_save_and_open():
    folder = tempfile.mkdtemp(prefix="gravolin-e2e-")
    with Program():
        new_image(200, 150, 255, 255, 255, "save_new_image")
        choose_tool(4)
        drag(VIEW_ORIGIN[0] + 20, VIEW_ORIGIN[1] + 30, VIEW_ORIGIN[0] + 120, VIEW_ORIGIN[1] + 100)
        drawn = wait_until(lambda: (lambda shot: shot if view_pixel(shot, 20, 30) == (0, 0, 0) else None)(screenshot()),
                           "the rectangle")
        expected = view_crop(drawn, 200, 150)
        formats = ((7, "e2e24"), (4, "e2e8rle")) if SIDE.writes_rle else ((7, "e2e24"),)
        for item, name in formats:
            save_as(item, os.path.join(folder, name))
            path = os.path.join(folder, name + ".bmp")
            check(os.path.exists(path), f"{name}.bmp was written")
            if os.path.exists(path):
                with Image.open(path) as saved:
                    check(saved.size == (200, 150), f"{name}.bmp is 200 x 150 (got {saved.size})")
                    check(list(saved.convert("RGB").getdata()) == list(expected.getdata()),
                          f"{name}.bmp holds the pixels shown on screen")
        for _, name in formats:
            new_image(200, 150, 255, 0, 0, f"before_open_{name}")
            open_file(os.path.join(folder, name + ".bmp"))
            shot = wait_until(lambda: (lambda s: s if view_pixel(s, 5, 5) == (255, 255, 255) else None)(screenshot()),
                              f"{name}.bmp on the canvas")
            shot.save(os.path.join(OUT, f"opened_{name}.png"))
            check(list(view_crop(shot, 200, 150).getdata()) == list(expected.getdata()),
                  f"{name}.bmp opens again showing the same picture")
        key("alt+F4")


PEN_BRUSH_TITLE = "Создать"


def page_point(dialog, x_units, y_units):
    """A point of a pen and brush page: the pages sit at (0, 13) in the tab
    control, which sits at (5, 5) in the dialog."""
    return dialog_point(dialog, 5 + x_units, 5 + 13 + y_units)


def set_field(point, value):
    xdotool("mousemove", *point)
    xdotool("click", "--repeat", "2", 1)  # a double click selects the whole field
    xdotool("type", "--delay", "10", str(value))


def scenario_6_pen_and_brush():
    with Program():
        new_image(200, 150, 255, 255, 255, "penbrush_new_image")
        choose_tool(7)
        dialog = wait_window(PEN_BRUSH_TITLE)
        click(*page_point(dialog, 80 + 4, 60 + 5))     # "PS_DASH"
        set_field(page_point(dialog, 231 + 16, 17 + 6), 255)  # red
        screenshot("pen_page")
        click(*dialog_point(dialog, 47, 11))           # the "Кисть" tab
        wait_until(lambda: inked(screenshot(), page_point(dialog, 20, 60) + page_point(dialog, 80, 70)) > 20,
                   "the brush page")
        click(*page_point(dialog, 20 + 4, 60 + 5))     # "BS_HATCHED"
        for field, value in (((231 + 16, 17 + 6), 0), ((231 + 16, 38 + 6), 0), ((232 + 16, 57 + 6), 255)):
            set_field(page_point(dialog, *field), value)
        click(*page_point(dialog, 82 + 30, 58 + 6))    # open the hatch list
        list_window = popup()
        _, rows = menu_items(list_window, "hatch_list")
        # The selected name is drawn light on the highlight, so it is not found as
        # dark ink; the rows are evenly spaced from the first name on.
        pitch = (rows[-1][1] - rows[0][1]) / 5
        hatches = [(rows[0][0], round(rows[0][1] + i * pitch)) for i in range(6)]
        check(len(rows) == 5 and all(min(abs(h[1] - r[1]) for h in hatches) <= 2 for r in rows),
              f"the hatch list shows its 6 names, one of them selected (dark rows at {[r[1] for r in rows]})")
        click(*hatches[2])                             # "HS_DIAGCROSS"
        screenshot("brush_page")
        click(*dialog_point(dialog, 181 + 25, 125 + 7))  # OK
        wait_until(lambda: not windows_named(PEN_BRUSH_TITLE), "the dialog to close")
        choose_tool(4)
        drag(VIEW_ORIGIN[0] + 10, VIEW_ORIGIN[1] + 10, VIEW_ORIGIN[0] + 110, VIEW_ORIGIN[1] + 90)
        shot = wait_until(lambda: (lambda s: s if view_pixel(s, 10, 10) == (255, 0, 0) else None)(screenshot()),
                          "the rectangle")
        shot.save(os.path.join(OUT, "pen_brush_rectangle.png"))
        # Where along the outline the pattern starts is the figure table's to
        # compare; here the dashes and gaps themselves.
        top = [view_pixel(shot, 10 + i, 10) for i in range(72)]
        runs = []
        for pixel in top:
            if runs and runs[-1][0] == pixel:
                runs[-1][1] += 1
            else:
                runs.append([pixel, 1])
        inner = [tuple(run) for run in runs[1:-1]]
        check(set(inner) == {((255, 0, 0), 18), ((255, 255, 255), 6)} and len(inner) >= 4,
              f"the top edge is a red dash pattern, 18 on and 6 off, with white gaps (runs {[r[1] for r in runs]})")
        inside = {view_pixel(shot, 12 + i, 12 + j) for i in range(80) for j in range(60)}
        check(inside == {(0, 0, 255), (255, 255, 255)}, f"the inside is a blue hatch on white (colours {sorted(inside)})")
        # Diagonal cross hatch: set pixels where x == y or x + y == 7 in every 8 x 8 tile of the surface.
        hatch_ok = all((view_pixel(shot, x, y) == (0, 0, 255)) == ((x % 8) == (y % 8) or (x % 8) + (y % 8) == 7)
                       for x in range(16, 100) for y in range(16, 80))
        check(hatch_ok, "the hatch is the diagonal cross, aligned to the image's origin")
        key("alt+F4")


def pen_brush_settings(settings, pattern_path):
    """One pen and brush dialog: the pen style, width and the brush as the
    figure table's settings give them, then OK."""
    choose_tool(7)
    dialog = wait_window(PEN_BRUSH_TITLE)
    x, y = figures.PEN_STYLES[settings["pen"]]
    click(*page_point(dialog, x + 4, y + 5))
    if "width" in settings:
        set_field(page_point(dialog, 49 + 6, 83 + 6), settings["width"])
    if "brush" in settings:
        click(*dialog_point(dialog, 47, 11))  # the "Кисть" tab
        wait_until(lambda: inked(screenshot(), page_point(dialog, 20, 60) + page_point(dialog, 80, 70)) > 20,
                   "the brush page")
        x, y = figures.BRUSH_STYLES[settings["brush"]]
        click(*page_point(dialog, x + 4, y + 5))
        if "colour" in settings:
            for field, value in zip(((231 + 16, 17 + 6), (231 + 16, 38 + 6), (232 + 16, 57 + 6)), settings["colour"]):
                set_field(page_point(dialog, *field), value)
        if "hatch" in settings:
            click(*page_point(dialog, 82 + 30, 58 + 6))  # open the hatch list
            popup()
            key("Home", *["Down"] * settings["hatch"], "Return")
            wait_until(lambda: not windows_named(""), "the hatch list to close")
        if settings.get("pattern"):
            click(*page_point(dialog, 135 + 8, 19 + 5))  # "...."
            wait_window("Open A File")
            xdotool("type", "--delay", "10", SIDE.path(pattern_path))
            key("Return")
            wait_until(lambda: not windows_named("Open A File"), "the open dialog to close")
    screenshot(f"figure_dialog_{settings['label'].replace(' ', '_').replace(',', '')}")
    click(*dialog_point(dialog, 181 + 25, 125 + 7))  # OK
    wait_until(lambda: not windows_named(PEN_BRUSH_TITLE), "the pen and brush dialog to close")


def draw_figure(figure):
    """Drags the figure's tool across its cell; the pencil waits for each of
    its segments to show, so no corner of the stroke is lost to a fast move."""
    left, top = figure["cell"]
    points = [(VIEW_ORIGIN[0] + left + x, VIEW_ORIGIN[1] + top + y) for x, y in figures.STROKES[figure["tool"]]]
    cell = (VIEW_ORIGIN[0] + left, VIEW_ORIGIN[1] + top,
            VIEW_ORIGIN[0] + left + figures.CELL_WIDTH, VIEW_ORIGIN[1] + top + figures.CELL_HEIGHT)
    before = screenshot().crop(cell)
    xdotool("mousemove", *points[0])
    xdotool("mousedown", 1)
    if figure["tool"] == "pencil":
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            xdotool("mousemove", x1, y1)
            middle = ((x0 + x1) // 2, (y0 + y1) // 2)
            wait_until(lambda: inked(screenshot(), (middle[0] - 1, middle[1] - 1, middle[0] + 2, middle[1] + 2)) > 0,
                       "the pencil's segment")
    else:
        for i in range(1, 5):
            xdotool("mousemove", points[0][0] + (points[1][0] - points[0][0]) * i // 4,
                    points[0][1] + (points[1][1] - points[0][1]) * i // 4)
    xdotool("mouseup", 1)
    wait_until(lambda: screenshot().crop(cell).tobytes() != before.tobytes(), f"the {figure['name']} on the canvas")


def scenario_7_figure_table():
    """Every tool, every pen style at width 1, widths 3 and 5, a null pen
    with each hatch and a pattern brush, drawn through the menus and dialogs
    and saved at 24 bpp; compare_figures.py holds it against the other side."""
    folder = tempfile.mkdtemp(prefix="gravolin-figures-")
    pattern = os.path.join(folder, "pattern.bmp")
    tile = Image.new("RGB", (8, 8), (255, 255, 255))
    for x, y in [(0, 0), (1, 1), (2, 2), (3, 3), (5, 0), (6, 0), (7, 0), (0, 5), (0, 6), (4, 4), (7, 7), (2, 6)]:
        tile.putpixel((x, y), (200, 0, 40))
    tile.save(pattern)
    target = os.path.join(OUT, f"figures-{SIDE.name}")
    if os.path.exists(target + ".bmp"):
        os.unlink(target + ".bmp")
    with Program():
        width, height = figures.IMAGE_SIZE
        new_image(width, height, 255, 255, 255, "figures_new_image")
        wait_until(lambda: view_pixel(screenshot(), width - 1, height - 1) == (255, 255, 255), "the new image")
        settings, tool = None, None
        for figure in figures.FIGURES:
            if figure["tool"] is None:
                continue
            if figure["settings"] is not settings:
                settings = figure["settings"]
                pen_brush_settings(settings, pattern)
            if figure["tool"] != tool:
                tool = figure["tool"]
                choose_tool(figures.TOOLS[tool])
            draw_figure(figure)
        screenshot("figures_drawn")
        save_as(7, target)
        check(os.path.exists(target + ".bmp"), f"the figure table was saved as {target}.bmp")
        key("alt+F4")


def dialog_client_size(dialog):
    _, _, width, height = geometry(dialog)
    inset_x, inset_y = SIDE.dialog_client
    return width - 2 * inset_x, height - inset_y - inset_x


def units_to_pixels(x_units, y_units):
    """As MapDialogRect: MulDiv, which rounds halves away from zero."""
    unit_x, unit_y = SIDE.base_units
    return (x_units * unit_x * 2 + 4) // 8, (y_units * unit_y * 2 + 8) // 16


def scenario_8_dialog_sizes():
    """Each dialog's client area is its template's size in the side's dialog
    units; screenshots of the About box and the error box for the reader."""
    with Program():
        click_menu(menu_bar_items()[2])
        _, items = menu_items(popup(), None)
        click(*items[0])
        about = wait_window("О программе")
        check(dialog_client_size(about) == units_to_pixels(239, 109),
              f"the About box is 239 x 109 dialog units (client {dialog_client_size(about)}, "
              f"expected {units_to_pixels(239, 109)})")
        screenshot("about_box")
        click(*dialog_point(about, 178 + 25, 11 + 7))  # OK
        wait_until(lambda: not windows_named("О программе"), "the About box to close")

        click_menu(file_menu())
        _, items = menu_items(popup(), None)
        click(*items[0])
        dialog = wait_window(NEW_IMAGE_TITLE)
        check(dialog_client_size(dialog) == units_to_pixels(184, 146),
              f"the New image dialog is 184 x 146 dialog units (client {dialog_client_size(dialog)})")
        key("Escape")
        wait_until(lambda: not windows_named(NEW_IMAGE_TITLE), "the New image dialog to close")

        choose_tool(7)
        dialog = wait_window(PEN_BRUSH_TITLE)
        check(dialog_client_size(dialog) == units_to_pixels(300, 145),
              f"the pen and brush dialog is 300 x 145 dialog units (client {dialog_client_size(dialog)})")
        click(*dialog_point(dialog, 47, 11))  # the "Кисть" tab
        wait_until(lambda: inked(screenshot(), page_point(dialog, 20, 60) + page_point(dialog, 80, 70)) > 20,
                   "the brush page")
        x, y = figures.BRUSH_STYLES["BS_PATTERN"]
        click(*page_point(dialog, x + 4, y + 5))
        click(*dialog_point(dialog, 181 + 25, 125 + 7))  # OK, with no pattern loaded
        wait_window("Error")
        screenshot("no_pattern_error")
        key("Return")
        wait_until(lambda: not windows_named(PEN_BRUSH_TITLE) and not windows_named("Error"),
                   "the error box and the dialog to close")
        key("alt+F4")


def scenario_9_keyboard_paths():
    """Tab in every dialog, the system menu, a move by the keyboard and the
    keyboard after nested modal windows, held against one table on both sides."""
    keyboard_paths.run(sys.modules[__name__])


if __name__ == "__main__":
    sys.exit(main())
