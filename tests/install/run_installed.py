#!/usr/bin/python3
"""Starts an installed Gravolin the way a desktop starts it and closes it again.

run_installed.py EXE OUT start     the frame shows (its menu bar drawn), and
                                   Alt+F4 ends the program with exit code 0
run_installed.py EXE OUT picture   the same, with a small drawing made through
                                   the menus and the pen and brush dialog first;
                                   the frame is kept as OUT/screenshot.png, the
                                   picture of the program in the README

Run inside Xvfb (1024x768, no window manager), with the end-to-end test's
machinery: the same waits, input and screenshots. Exits 1 when a check fails.
"""
import os
import sys

EXE, OUT, MODE = sys.argv[1:4]
# The end-to-end machinery reads its side, the executable and the output
# folder from the command line when it is imported.
sys.argv = [sys.argv[0], "linux", EXE, OUT]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e  # noqa: E402

from e2e import VIEW_ORIGIN, check, choose_tool, dialog_point, drag, key, page_point, set_field  # noqa: E402


def menu_bar_drawn(frame):
    """A screenshot once the frame's menu bar is on screen: the light button
    face (192 grey in the classic colours), with dark text."""
    x, y, width, _ = e2e.geometry(frame)
    shot = e2e.screenshot()
    row = [shot.getpixel((x + i, y + 10)) for i in range(0, min(width, 200))]
    return shot if any(sum(p) > 500 for p in row) and any(sum(p) < 200 for p in row) else None


def pen_and_brush(pen_style, pen, width, brush_style, brush):
    """Sets the pen (a style radio button's position, its colour and width)
    and the brush (a style radio button's position and its colour) in the pen
    and brush dialog."""
    choose_tool(7)
    dialog = e2e.wait_window(e2e.PEN_BRUSH_TITLE)
    x, y, _, _ = e2e.geometry(dialog)
    e2e.click(x + 25, y + 18)                        # the "Перо" tab
    e2e.click(*page_point(dialog, pen_style[0] + 4, pen_style[1] + 5))
    for field, value in zip(((231 + 16, 17 + 6), (231 + 16, 38 + 6), (232 + 16, 57 + 6)), pen):
        set_field(page_point(dialog, *field), value)
    set_field(page_point(dialog, 49 + 6, 83 + 6), width)
    e2e.click(x + 70, y + 18)                        # the "Кисть" tab
    e2e.wait_until(lambda: e2e.inked(e2e.screenshot(), page_point(dialog, 20, 60) + page_point(dialog, 80, 70)) > 20,
                   "the brush page")
    e2e.click(*page_point(dialog, brush_style[0] + 4, brush_style[1] + 5))
    for field, value in zip(((231 + 16, 17 + 6), (231 + 16, 38 + 6), (232 + 16, 57 + 6)), brush):
        set_field(page_point(dialog, *field), value)
    e2e.click(*dialog_point(dialog, 181 + 25, 125 + 7))  # OK
    e2e.wait_until(lambda: not e2e.windows_named(e2e.PEN_BRUSH_TITLE), "the pen and brush dialog to close")


PICTURE_SIZE = (720, 450)


def draw(tool, start, end):
    choose_tool(tool)
    before = e2e.view_crop(e2e.screenshot(), *PICTURE_SIZE)
    drag(VIEW_ORIGIN[0] + start[0], VIEW_ORIGIN[1] + start[1], VIEW_ORIGIN[0] + end[0], VIEW_ORIGIN[1] + end[1])
    e2e.wait_until(lambda: e2e.view_crop(e2e.screenshot(), *PICTURE_SIZE).tobytes() != before.tobytes(), "the figure")


def make_picture(program):
    """A few figures with a wide coloured pen and a solid brush, then a
    dashed red pen and a hatched brush."""
    e2e.new_image(*PICTURE_SIZE, 255, 255, 255, "picture_new_image")
    pen_and_brush((20, 20), (0, 0, 128), 3, (20, 20), (255, 200, 0))   # PS_SOLID, BS_SOLID
    draw(4, (40, 40), (300, 200))
    draw(5, (350, 50), (680, 210))
    pen_and_brush((80, 60), (200, 0, 0), 1, (20, 60), (0, 128, 0))     # PS_DASH, BS_HATCHED
    draw(6, (170, 330), (260, 330))
    draw(3, (350, 420), (680, 260))


def main():
    mode = MODE
    with e2e.Program() as program:
        shot = e2e.wait_until(lambda: menu_bar_drawn(program.frame), "the frame with its menu bar")
        check(True, "the installed program shows its frame with the menu bar")
        if mode == "picture":
            make_picture(program)
            shot = e2e.screenshot()
        x, y, width, height = e2e.geometry(program.frame)
        shot.crop((x, y, x + width, y + height)).save(os.path.join(e2e.OUT, "screenshot.png" if mode == "picture" else "started.png"))
        key("alt+F4")
        code = program.exit_code()
        check(code == 0, f"Alt+F4 ends the installed program with exit code 0 (got {code})")
    return 1 if e2e.failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as error:  # a step that cannot go on is a failure, with what it waited for
        print("FAIL:", error)
        sys.exit(1)
