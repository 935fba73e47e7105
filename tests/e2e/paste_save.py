#!/usr/bin/python3
"""End-to-end: a path pasted from the X clipboard into the Save dialog.

Run by tests/e2e/paste_save.sh inside xvfb-run. Another program (xclip)
holds a path on the CLIPBOARD selection; the user makes a new image, opens
File > Save as..., pastes the path into the name field with Ctrl+V and
copies it back with Ctrl+C (read again through xclip), empties the field,
pastes the path again (held by xclip once more) with the edit's context
menu, presses Enter, and the file is written (read by Pillow).
On the way, a letter typed into the New image dialog's number field shows
the balloon tip. Every wait is for a condition, bounded in time.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

from xsession import TIMEOUT, check, failures, geometry, key, run, wait_until, windows_named, xdotool

EXE = sys.argv[1]
OUT = sys.argv[2]


def screenshot(name):
    path = os.path.join(OUT, f"{name}.png")
    run("import", "-window", "root", path)
    return Image.open(path).convert("RGB")


def clipboard():
    """What the CLIPBOARD selection holds now, as any X client reads it."""
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                            timeout=TIMEOUT)
    return result.stdout if result.returncode == 0 else None


def hold(text):
    """Another program (xclip, in the foreground) owning the CLIPBOARD
    selection with text, until someone else takes it."""
    holder = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    holder.stdin.write(text.encode("utf-8"))
    holder.stdin.close()
    wait_until(lambda: clipboard() == text, "xclip to hold the text")
    return holder


def name_field(dialog):
    """The centre of the file dialog's name field: 58, 159, 150 x 13 units of a
    280 x 198 unit dialog, measured from the dialog's size on screen."""
    x, y, width, height = geometry(dialog)
    return x + (58 + 75) * width // 280, y + (159 + 6) * height // 198


def main():
    os.makedirs(OUT, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="gravolin-paste-")
    path = os.path.join(folder, "пасте")
    holders = []
    program = subprocess.Popen([EXE], env=dict(os.environ, PLATFORM_BACKEND="sdl"))
    try:
        holders.append(hold(path))
        wait_until(lambda: windows_named("Gravolin"), "the frame")
        # File > New by keys: F10 selects the bar, Down opens File at New.
        key("F10", "Down", "Return")
        wait_until(lambda: windows_named("Создадть новое изображение"), "the New image dialog")
        key("Tab", "Tab")  # from OK, focused at the opening, to the height field
        # A letter in a number field: the balloon says why nothing was typed,
        # and the next key takes it away.
        xdotool("type", "x")
        wait_until(lambda: windows_named("Unacceptable Character"), "the balloon tip")
        screenshot("number_balloon")
        key("End")
        wait_until(lambda: not windows_named("Unacceptable Character"), "the balloon to go")
        key("ctrl+a")
        for value in (40, 60, 0, 128, 255):  # height, width, red, green, blue
            xdotool("type", "--delay", "20", str(value))
            key("Tab")
        key("Return")
        wait_until(lambda: not windows_named("Создадть новое изображение"), "the New image dialog to close")
        # File > Save as... > 24 bpp, the eighth format of its submenu.
        key("F10", "Down", "Down", "Down", "Right")
        for _ in range(7):
            key("Down")
        key("Return")
        dialog = wait_until(lambda: windows_named("Save File As ..."), "the Save dialog")[0]
        field = name_field(dialog)
        # Ctrl+V takes the path from xclip; Ctrl+A, Ctrl+C gives it back to X.
        key("ctrl+v", "ctrl+a", "ctrl+c")
        wait_until(lambda: holders[0].poll() is not None, "xclip to lose the clipboard to the program")
        check(clipboard() == path, "Ctrl+V pasted the path and Ctrl+C put it back on the X clipboard")
        key("ctrl+a", "Delete")
        # Another program takes the clipboard; the context menu's Paste, chosen by its letter.
        holders.append(hold(path))
        xdotool("mousemove", *field)
        xdotool("click", 3)
        wait_until(lambda: windows_named(""), "the edit's context menu")
        screenshot("paste_context_menu")
        key("p")
        wait_until(lambda: not windows_named(""), "the context menu to close")
        screenshot("paste_pasted")
        key("Return")
        wait_until(lambda: len(windows_named("Gravolin")) > 1, "the confirmation box")
        screenshot("paste_saved")
        key("Return")
        wait_until(lambda: len(windows_named("Gravolin")) == 1, "the confirmation box to close")
        saved = path + ".bmp"
        check(os.path.exists(saved), "the pasted path was written, with .bmp appended")
        if os.path.exists(saved):
            with Image.open(saved) as image:
                check(image.size == (60, 40), f"the file is 60 x 40 (got {image.size})")
                colours = set(image.convert("RGB").getdata())
                check(colours == {(0, 128, 255)}, f"the file holds the new image's colour (got {sorted(colours)[:4]})")
        key("alt+F4")
        program.wait(timeout=TIMEOUT)
    except Exception as error:
        failures.append(str(error))
        print("FAIL:", error)
    finally:
        for process in [program] + holders:
            if process.poll() is None:
                process.kill()
                process.wait()
    print(f"paste e2e: {'failed' if failures else 'passed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
