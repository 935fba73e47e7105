"""The two sides the end-to-end scenarios run on, and what differs between them.

linux: the Linux build on our layer. A top-level's X window is exactly its
Win32 window rectangle, and with no window manager under Xvfb nothing draws a
caption or border, so a client area starts at the window's corner (the
frame's below its menu bar).

wine: gravolin.exe under Wine, in the prefix tests/e2e/wine_prefix.sh made.
Wine draws the frames itself (Decorated = N), so where client areas sit and
the dialog base units are asked of Wine by e2e_geometry.exe, a Win32 probe
built beside the executable.
"""
import os
import subprocess
import tempfile

import xsession


class Side:
    name = ""
    timeout = 20.0
    # Wine cannot write RLE bitmaps from GetDIBits (a Wine fault): those files
    # are checked on our side alone.
    writes_rle = True

    def command(self, exe):
        return [exe], dict(os.environ, PLATFORM_BACKEND="sdl")

    def path(self, path):
        """A file name as the program's file dialogs take it."""
        return path

    def finish(self):
        """Waits for what the program left running on the side to end."""

    def stderr(self):
        """Where the program's standard error goes (None: inherited)."""
        return None

    def keyboard(self):
        """Where the keyboard is in the program: the active window's title,
        the focused window as "class id", and whether a menu is open."""
        raise NotImplementedError


class Linux(Side):
    name = "linux"
    frame_client = (0, 20)
    menu_height = 20
    dialog_client = (0, 0)
    base_units = (6, 13)
    border = 0

    # The layer tells where its keyboard goes on its focus trace channel.
    def command(self, exe):
        command, env = Side.command(self, exe)
        return command, dict(env, PLATFORM_TRACE="focus")

    def stderr(self):
        self.trace = tempfile.NamedTemporaryFile(prefix="gravolin-focus-", suffix=".log")
        return self.trace

    def keyboard(self):
        active, focus, menu = "", "none 0", False
        with open(self.trace.name, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                if line.startswith("[focus] active "):
                    title, _, rest = line[len("[focus] active "):].rstrip("\n").rpartition(" focus ")
                    active, focus = title.strip('"'), rest
                elif line.startswith("[focus] menu "):
                    menu = line.strip().endswith(" on")
        return active, focus, menu


class Wine(Side):
    name = "wine"
    # Wine starts a server and its desktop process with the first program.
    timeout = 40.0
    writes_rle = False

    def __init__(self, exe):
        self.prefix = os.environ["WINEPREFIX"]
        self.env = dict(os.environ, WINEDEBUG="-all", LC_ALL="ru_RU.UTF-8")
        # The Linux side may have run on this server before, and its
        # last window took the focus with it.
        xsession.focus_follows_pointer()
        probe = os.path.join(os.path.dirname(os.path.abspath(exe)), "e2e_geometry.exe")
        self.focus_probe = os.path.join(os.path.dirname(os.path.abspath(exe)), "e2e_focus.exe")
        output = subprocess.run(["wine", probe], env=self.env, capture_output=True, text=True,
                                timeout=120, check=True).stdout
        values = dict((key, int(value)) for key, value in (line.split() for line in output.splitlines() if line.strip()))
        self.frame_client = (values["frame_client_x"], values["frame_client_y"])
        self.menu_height = values["menu_height"]
        self.dialog_client = (values["dialog_client_x"], values["dialog_client_y"])
        self.base_units = (values["base_unit_x"], values["base_unit_y"])
        # A sizing frame's border is as wide at the bottom as at the sides.
        self.border = self.frame_client[0]
        print(f"wine: frame client at {self.frame_client}, menu bar {self.menu_height}, "
              f"dialog client at {self.dialog_client}, base units {self.base_units}")

    def command(self, exe):
        return ["wine", exe], self.env

    def path(self, path):
        return "Z:" + path.replace("/", "\\")

    def finish(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=self.timeout)

    # Win32 tells another process where a thread's keyboard is: the probe
    # built beside the executable asks it (GetGUIThreadInfo).
    def keyboard(self):
        output = subprocess.run(["wine", self.focus_probe, "Davavoze32"], env=self.env, capture_output=True, text=True,
                                timeout=self.timeout).stdout
        values = dict(line.rstrip("\r").partition(" ")[::2] for line in output.splitlines() if line.strip())
        return values.get("active", ""), values.get("focus", "none 0"), values.get("menu", "none") != "none"


def make(name, exe):
    if name == "linux":
        return Linux()
    if name == "wine":
        return Wine(exe)
    raise SystemExit(f"unknown side {name!r}: linux or wine")
