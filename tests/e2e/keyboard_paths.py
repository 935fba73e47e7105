"""The keyboard paths of the end-to-end run, driven the same way on both
sides and held against one table: where the focus is when each dialog opens
and at every Tab, the menu keys that reach the system menu, Alt+Space and a
move by the keyboard, a click on the frame under a dialog, and where the
keyboard is after each nested modal window.

Each side tells where its keyboard is (sides.Side.keyboard): the active
window's title, the focused window's class and control id, and whether a
menu is open. Every step waits until the side answers what the table says,
bounded in time, so a side that differs fails the step it differs at.
"""
import figures
from xsession import check, click, geometry, key, wait_until, xdotool

FRAME = ("Gravolin", "Davavoze32 0")
ABOUT = "О программе"
NEW_IMAGE = "Создадть новое изображение"
PEN_BRUSH = "Создать"

# The stops Tab makes from each dialog's opening, where the first tab stop
# has the focus, until it is back there: "class id", -1 for a label or a
# group box, which are tab stops too. The pen and brush dialog's tab control
# is never one: it holds the page, whose controls follow Cancel.
NEW_IMAGE_TABS = ["Button 1", "Button 2", "Edit 3000", "Edit 3001", "Edit 1000", "Edit 1001", "Edit 1002",
                  "Button 1"]
PEN_PAGE_TABS = ["Button 1", "Button 2", "Static -1", "Static -1", "Static -1", "Edit 1000", "Edit 1001",
                 "Edit 1009", "Static -1", "Edit 3001", "Button 1007", "Button 1006", "Button 1005",
                 "Button 1004", "Button 1003", "Button 1002", "Button -1", "Button -1", "Button 1"]
# From the tab control, which a click on a tab focuses; the brush page's
# checked radio button is its one tab stop among them.
BRUSH_PAGE_TABS = ["SysTabControl32 1000", "Button 1", "Button 2", "Button 1002", "Static -1", "Static -1",
                   "Static -1", "Edit 1000", "Edit 1001", "Edit 1009", "Button -1", "Button 1"]


def expect(h, active, focus, menu=False, what=""):
    """Waits until the side's keyboard is as given; a check either way."""
    wanted = (active, focus, menu)
    try:
        wait_until(lambda: h.SIDE.keyboard() == wanted, f"the keyboard at {wanted}", timeout=h.TIMEOUT / 2)
        check(True, f"{what}: {active!r}, {focus}{', in the menu' if menu else ''}")
    except TimeoutError:
        check(False, f"{what}: expected {wanted}, the side has {h.SIDE.keyboard()}")


def tab_through(h, active, stops, what):
    expect(h, active, stops[0], what=f"{what}, at the start")
    for i, stop in enumerate(stops[1:], 1):
        key("Tab")
        expect(h, active, stop, what=f"{what}, Tab {i}")


def about_box(h, frame):
    # Left from the first title selects the system menu, Left again the last title.
    key("F10")
    expect(h, *FRAME, menu=True, what="F10")
    key("Left", "Left", "Down", "Return")
    expect(h, ABOUT, "Button 1", what="the About box opens at OK")
    key("Tab")
    expect(h, ABOUT, "Button 1", what="OK is its one tab stop")
    # A click on the frame under it: the box stays active.
    fx, fy, fw, fh = geometry(frame)
    click(fx + 40, fy + fh - 60)
    expect(h, ABOUT, "Button 1", what="a click on the disabled frame")
    xdotool("mousemove", fx + fw // 2, fy + fh // 2)  # back over the box
    key("alt+space")
    expect(h, ABOUT, "Button 1", menu=True, what="Alt+Space in the About box")
    h.screenshot("keyboard_about_system_menu")
    key("Escape", "Escape")
    expect(h, ABOUT, "Button 1", what="two Escapes leave its system menu")
    key("space")
    expect(h, *FRAME, what="Space on OK closes it")


def new_image(h):
    key("F10", "Down", "Return")
    tab_through(h, NEW_IMAGE, NEW_IMAGE_TABS, "the New image dialog")
    key("shift+Tab")
    expect(h, NEW_IMAGE, "Edit 1002", what="Shift+Tab goes back")
    key("Escape")
    expect(h, *FRAME, what="Escape ends it")


def pen_brush(h):
    key("F10", "Right", "Down", "Up", "Return")
    tab_through(h, PEN_BRUSH, PEN_PAGE_TABS, "the pen page")
    dialog = h.wait_window(PEN_BRUSH)
    click(*h.dialog_point(dialog, 47, 11))  # the "Кисть" tab
    tab_through(h, PEN_BRUSH, BRUSH_PAGE_TABS, "the brush page")
    # Arrows on the focused tabs switch the page: Tab past OK and Cancel
    # shows which page is in.
    for tab, arrow, first in ((47, "Left", "Static -1"), (20, "Right", "Button 1002")):
        click(*h.dialog_point(dialog, tab, 11))
        key(arrow)
        expect(h, PEN_BRUSH, "SysTabControl32 1000", what=f"{arrow} on the tabs")
        key("Tab", "Tab", "Tab")
        expect(h, PEN_BRUSH, first, what=f"{arrow} on the tabs switched the page")
    x, y = figures.BRUSH_STYLES["BS_PATTERN"]
    click(*h.page_point(dialog, x + 4, y + 5))
    click(*h.page_point(dialog, 135 + 8, 19 + 5))  # "...."
    h.wait_window("Open A File")
    key("Escape")
    expect(h, PEN_BRUSH, "Button 3002", what="the open dialog cancelled gives the keys back to \"....\"")
    click(*h.dialog_point(dialog, 181 + 25, 125 + 7))  # OK
    expect(h, "Error", "Button 1", what="OK with no pattern: the error box")
    key("Return")
    expect(h, *FRAME, what="after the error box the dialog has ended")
    key("F10")
    expect(h, *FRAME, menu=True, what="F10 works at once on the frame")
    key("Escape")
    expect(h, *FRAME, what="Escape leaves the bar")


def keyboard_move(h, frame):
    before = geometry(frame)
    key("alt+space")
    expect(h, *FRAME, menu=True, what="Alt+Space on the frame")
    h.wait_until(lambda: h.windows_named(""), "the system menu")
    h.screenshot("keyboard_frame_system_menu")
    key("Down", "Return")  # Move, the second item
    expect(h, *FRAME, what="Move leaves the menu")
    key("Left", "Left", "Up", "Return")
    after = h.wait_until(lambda: (lambda g: g if g[:2] != before[:2] else None)(geometry(frame)), "the frame to move")
    check((after[0] - before[0], after[1] - before[1]) == (-16, -8),
          f"Move by the keyboard: 8 pixels an arrow (moved by {after[0] - before[0]}, {after[1] - before[1]})")
    key("alt+space", "Down", "Return", "Right", "Right", "Down", "Return")
    h.wait_until(lambda: geometry(frame)[:2] == before[:2], "the frame back in its place")


def run(h):
    """h: the e2e module, with its side and helpers."""
    with h.Program() as program:
        # Wine without a window manager sends keys to the window under the pointer.
        fx, fy, fw, fh = geometry(program.frame)
        xdotool("mousemove", fx + fw // 2, fy + fh // 2)
        expect(h, *FRAME, what="the frame at the start")
        about_box(h, program.frame)
        new_image(h)
        pen_brush(h)
        keyboard_move(h, program.frame)
        key("alt+F4")
        check(program.exit_code() == 0, "Alt+F4 ends the program")
