#!/usr/bin/python3
"""How the real executable starts, or says why it cannot, as real processes.

Run by tests/e2e/startup.sh. Each case starts the program in an environment
of its own (none of the caller's display variables) and checks its exit code
and what it printed:

- no display, a display with no server behind it, a Wayland session without
  XWayland's display, an unknown backend: exit code 1 and one line saying
  what failed;
- a display that closes its first connections at once, as an X server does
  while it resets: the frame comes up all the same;
- under a Wayland compositor (weston's headless backend with XWayland), with
  SDL_VIDEODRIVER unset or naming any driver: the frame on XWayland's display
  when DISPLAY names it, else exit code 1 saying an X display is needed.

A program that shows its frame is closed with Alt+F4 and must exit with 0.
Screenshots of the frame go to the output folder. Every wait is for a
condition, bounded in time.
"""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading

from PIL import Image

from xsession import TIMEOUT, Display, check, failures, run, wait_until, windows_named

EXE = sys.argv[1]
OUT = sys.argv[2]

# The menu bar's colour (the layer's button face).
FACE = (192, 192, 192)
NO_DISPLAY = "gravolin: cannot open a display: DISPLAY is not set"
NEEDS_X = ("gravolin: this program needs an X display, which a Wayland desktop gives through XWayland, "
           "but DISPLAY is not set")
DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "SDL_VIDEODRIVER", "PLATFORM_BACKEND",
                     "PLATFORM_TRACE")


def environment(**variables):
    env = {name: value for name, value in os.environ.items() if name not in DISPLAY_VARIABLES}
    env.update({name: value for name, value in variables.items() if value is not None})
    return env


class Run:
    """One start of the executable, its standard error kept in a file."""

    def __init__(self, env):
        self.errors = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([EXE], env=env, stdout=subprocess.DEVNULL, stderr=self.errors)

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        return self.process.wait(timeout=TIMEOUT)


def expect_refusal(case, env, message):
    """The program ends at once with exit code 1 and the one line message."""
    program = Run(env)
    try:
        code = program.process.wait(timeout=TIMEOUT)
    finally:
        program.end()
    said = program.stderr()
    check(code == 1, f"{case}: exit code 1" + ("" if code == 1 else f", not {code}"))
    check(said == message + "\n", f"{case}: says {message!r}" + ("" if said == message + "\n" else f", not {said!r}"))


def expect_frame(case, env, display, shot):
    """The program shows its frame on display, draws its menu bar, and ends
    with exit code 0 on Alt+F4."""
    previous = os.environ.get("DISPLAY")
    os.environ["DISPLAY"] = display
    program = Run(env)
    try:
        def frame():
            if program.process.poll() is not None:
                raise RuntimeError(f"the program ended with {program.process.returncode}: {program.stderr()!r}")
            return windows_named("Gravolin")
        window = wait_until(frame, f"{case}: the frame")[0]
        path = os.path.join(OUT, f"{shot}.png")
        wait_until(lambda: menu_bar_drawn(window, path), f"{case}: the menu bar drawn")
        # Sent to the window itself: a compositor's X server may take no
        # input from the XTEST extension.
        run("xdotool", "key", "--window", window, "alt+F4", check=False)
        code = program.process.wait(timeout=TIMEOUT)
        said = program.stderr()
        check(code == 0, f"{case}: the frame came, and Alt+F4 ended it with exit code 0" + ("" if code == 0 else f", not {code}"))
        check(said == "", f"{case}: nothing on standard error" + ("" if said == "" else f", but {said!r}"))
    except Exception as error:
        failures.append(f"{case}: {error}")
        print("FAIL:", case, error)
    finally:
        program.end()
        if previous is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = previous


def menu_bar_drawn(window, path):
    """Whether most of the window's top rows are the menu bar's face colour."""
    if subprocess.run(["import", "-window", str(window), path], capture_output=True, timeout=TIMEOUT).returncode:
        return False
    image = Image.open(path).convert("RGB")
    rows = [image.getpixel((x, y)) for y in range(2, 16) for x in range(0, image.width, 4)]
    return sum(pixel == FACE for pixel in rows) > len(rows) * 3 // 4


class FreeDisplayNumber:
    """A display number no X server uses, kept free by its lock file, as X
    servers lock theirs."""

    def __enter__(self):
        for number in range(700, 1000):
            lock = f"/tmp/.X{number}-lock"
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            try:
                descriptor = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
            except FileExistsError:
                continue
            os.write(descriptor, b"%10d\n" % os.getpid())
            os.close(descriptor)
            self.number, self.lock = number, lock
            return self
        raise RuntimeError("no free display number")

    def __exit__(self, *exc):
        os.unlink(self.lock)
        return False


class ResettingDisplay(FreeDisplayNumber):
    """A display that closes its first `refusals` connections as soon as
    they come, as an X server does while it resets, and joins later ones to
    a real server's socket."""

    def __init__(self, server_socket, refusals):
        self.server_socket = server_socket
        self.refusals = refusals
        self.refused = 0
        self.joined = 0

    def __enter__(self):
        super().__enter__()
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        # Xlib tries the display's abstract socket first.
        self.listener.bind(f"\0/tmp/.X11-unix/X{self.number}")
        self.listener.listen(8)
        threading.Thread(target=self.serve, daemon=True).start()
        self.name = f":{self.number}"
        return self

    def serve(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            if self.refused < self.refusals:
                self.refused += 1
                client.close()
                continue
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.server_socket)
            self.joined += 1
            for source, sink in ((client, server), (server, client)):
                threading.Thread(target=pump, args=(source, sink), daemon=True).start()

    def __exit__(self, *exc):
        self.listener.close()
        return super().__exit__(*exc)


def pump(source, sink):
    try:
        while data := source.recv(65536):
            sink.sendall(data)
    except OSError:
        pass
    for end in (source, sink):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class Weston:
    """weston's headless backend with XWayland, in a runtime folder of its
    own. WAYLAND_DISPLAY and XDG_RUNTIME_DIR name it; x_display is XWayland's."""

    SOCKET = "gravolin-test"
    READY = re.compile(r"xserver listening on display (:\d+)")

    def __enter__(self):
        self.runtime = tempfile.mkdtemp(prefix="gravolin-weston-")
        os.chmod(self.runtime, 0o700)
        self.log = open(os.path.join(OUT, "weston.log"), "w")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--xwayland", f"--socket={self.SOCKET}", "--idle-time=0",
             "--width=1024", "--height=768", "--no-config"],
            env=dict(environment(), XDG_RUNTIME_DIR=self.runtime), stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, text=True)
        self.x_display = None
        self.ready = threading.Event()
        threading.Thread(target=self.keep_log, daemon=True).start()
        if not self.ready.wait(TIMEOUT) or not self.x_display:
            self.__exit__(None, None, None)
            raise RuntimeError(f"weston did not start XWayland (see {self.log.name})")
        return self

    def keep_log(self):
        """Copies weston's log to the file, noting XWayland's display on the way."""
        for line in self.process.stderr:
            self.log.write(line)
            self.log.flush()
            found = self.READY.search(line)
            if found and not self.ready.is_set():
                self.x_display = found.group(1)
                self.ready.set()
        self.ready.set()  # weston ended

    def env(self, **variables):
        return environment(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.SOCKET, **variables)

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return False


def refusals():
    print("== without a display to open")
    expect_refusal("no display", environment(), NO_DISPLAY)
    expect_refusal("an empty DISPLAY", environment(DISPLAY=""), NO_DISPLAY)
    expect_refusal("a Wayland session without WAYLAND_DISPLAY", environment(XDG_SESSION_TYPE="wayland"), NEEDS_X)
    with FreeDisplayNumber() as free:
        expect_refusal("a display with no server", environment(DISPLAY=f":{free.number}"),
                       f"gravolin: cannot open the display ':{free.number}': no X server accepts connections there")
    expect_refusal("an unknown backend", environment(PLATFORM_BACKEND="curses"),
                   "gravolin: PLATFORM_BACKEND is 'curses', which is neither sdl nor headless")


def resetting_display():
    print("== a display that is resetting")
    with Display(window_manager=False) as server:
        socket_path = f"/tmp/.X11-unix/X{server.name[1:]}"
        with ResettingDisplay(socket_path, refusals=2) as display:
            expect_frame("a resetting display", environment(DISPLAY=display.name), server.name, "resetting_display")
            check(display.refused == 2, f"the display closed {display.refused} connections, expected 2")


def wayland():
    print("== under a Wayland compositor with XWayland")
    with Weston() as weston:
        for driver in (None, "wayland", "x11", "dummy"):
            named = f"SDL_VIDEODRIVER={driver}" if driver else "no SDL_VIDEODRIVER"
            expect_frame(f"XWayland's DISPLAY, {named}", weston.env(DISPLAY=weston.x_display, SDL_VIDEODRIVER=driver),
                         weston.x_display, f"xwayland_{driver or 'default'}")
            expect_refusal(f"WAYLAND_DISPLAY only, {named}", weston.env(SDL_VIDEODRIVER=driver), NEEDS_X)


def main():
    os.makedirs(OUT, exist_ok=True)
    for part in (refusals, resetting_display, wayland):
        try:
            part()
        except Exception as error:  # a part that cannot go on is one failure
            failures.append(f"{part.__name__}: {error}")
            print("FAIL:", part.__name__, error)
    print(f"start-up: {len(failures)} failed" if failures else "start-up: all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
