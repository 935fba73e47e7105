#!/usr/bin/python3
"""The Windows installer under Wine, as a user meets it: installed silently,
started from its Start menu shortcut, closed, uninstalled silently, and
nothing left behind.

Run by tests/install/windows.sh inside xvfb-run, with WINEPREFIX a fresh
prefix and HOME a folder of its own. Every wait is for a condition (a
window, a process ending), bounded in time.
"""
import glob
import os
import re
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xsession  # noqa: E402
from xsession import check, failures, key, run, wait_until, windows_named  # noqa: E402

BUILD, OUT = sys.argv[1:3]
ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# Wine starts slower than the Linux build.
TIMEOUT = xsession.TIMEOUT = 60.0
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gravolin"
VENDOR_KEY = r"HKLM\Software\The Gravolin developers"
SHELL_FOLDERS = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
BITS = os.environ["WINE_BITS"]
WINDRES = "x86_64-w64-mingw32-windres" if BITS == "64" else "i686-w64-mingw32-windres"


def wine(*args):
    """A Wine program's exit code and standard output. Its messages come in
    the console's code page, not always UTF-8."""
    result = subprocess.run(["wine", *args], capture_output=True, text=True, errors="replace", timeout=TIMEOUT)
    return result.returncode, result.stdout


def wait_for_wine():
    """Waits until every process of the prefix has ended: NSIS's uninstaller
    runs a copy of itself and returns at once."""
    subprocess.run(["wineserver", "-w"], timeout=TIMEOUT, check=True)


def registry(key_name):
    """A registry key's values by name, or None when the key is missing."""
    code, output = wine("reg", "query", key_name)
    if code != 0:
        return None
    values = {}
    for line in output.splitlines():
        parts = re.split(r"\s{4}", line.strip())
        if len(parts) == 3:
            values[parts[0]] = parts[2]
    return values


def unix_path(windows_path):
    return run("winepath", "-u", windows_path)


def version_resource(exe):
    """The executable's version strings, as binutils' windres reads the file."""
    text = run(WINDRES, "-i", exe, "-O", "rc")
    block = text[text.index("VERSIONINFO"):]
    return dict(re.findall(r'VALUE "(\w+)", "([^"]*)"', block[:block.index("VarFileInfo")]))


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, names in os.walk(folder) for f in names)


def check_packages(setup, version):
    resource = version_resource(os.path.join(BUILD, "gravolin.exe"))
    expected = {"ProductName": "Gravolin", "ProductVersion": version, "FileVersion": version,
                "CompanyName": "The Gravolin developers", "OriginalFilename": "gravolin.exe"}
    for name, value in expected.items():
        check(resource.get(name) == value, f"the version resource's {name} is {value!r} (got {resource.get(name)!r})")
    copyright_text = resource.get("LegalCopyright", "")
    check("Copyright (c) The Gravolin developers" in copyright_text and "MIT License" in copyright_text,
          f"the version resource names the copyright and the MIT License (got {copyright_text!r})")
    zips = glob.glob(os.path.join(BUILD, f"gravolin-{version}-win{BITS}.zip"))
    check(len(zips) == 1, f"CPack made gravolin-{version}-win{BITS}.zip beside {os.path.basename(setup)}")
    if zips:
        with zipfile.ZipFile(zips[0]) as archive:
            names = sorted(os.path.basename(n) for n in archive.namelist() if not n.endswith("/"))
            check(names == ["LICENSE.txt", "gravolin.exe"], f"the zip holds the program and its licence (got {names})")


def install(setup):
    code, _ = wine(setup, "/S")
    wait_for_wine()
    check(code == 0, f"the silent install ends with exit code 0 (got {code})")
    _, program_files = wine("cmd", "/c", "echo %ProgramFiles%")
    folder = program_files.strip() + "\\Gravolin"
    files = files_under(unix_path(folder))
    check(files == ["LICENSE.txt", "Uninstall.exe", "gravolin.exe"],
          f"{folder} holds the program, its licence and the uninstaller (got {files})")
    with open(os.path.join(unix_path(folder), "LICENSE.txt"), "rb") as installed, \
            open(os.path.join(ROOT, "LICENSE"), "rb") as source:
        check(installed.read() == source.read(), "the installed licence is the project's")
    return folder


def check_registration(folder, version):
    entry = registry(UNINSTALL_KEY) or {}
    expected = {"DisplayName": "Gravolin", "DisplayVersion": version, "Publisher": "The Gravolin developers",
                "UninstallString": f'"{folder}\\Uninstall.exe"', "DisplayIcon": f"{folder}\\gravolin.exe"}
    for name, value in expected.items():
        check(entry.get(name) == value, f"Uninstall\\Gravolin has {name} {value!r} (got {entry.get(name)!r})")


def shortcut_path():
    programs = (registry(SHELL_FOLDERS) or {}).get("Common Programs", "")
    return programs + "\\Gravolin\\Gravolin.lnk"


def check_shortcut(folder):
    path = unix_path(shortcut_path())
    exists = os.path.isfile(path)
    check(exists, f"the Start menu has the shortcut {shortcut_path()}")
    if exists:
        with open(path, "rb") as link:
            data = link.read().lower()
        target = f"{folder}\\gravolin.exe".lower()
        check(target.encode("utf-16-le") in data or target.encode() in data, f"the shortcut starts {target}")


def start_and_close():
    """Starts the program from its shortcut and closes it with Alt+F4."""
    # start /wait ends with the exit code of the program it started.
    program = subprocess.Popen(["wine", "start", "/wait", shortcut_path()])
    try:
        frame = wait_until(lambda: windows_named("Gravolin"), "the installed program's frame")[0]
        xsession.xdotool("windowfocus", "--sync", frame)
        run("import", "-window", "root", os.path.join(OUT, "installed.png"))
        key("alt+F4")
        code = program.wait(timeout=TIMEOUT)
        check(code == 0, f"the installed program ends with exit code 0 on Alt+F4 (got {code})")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    wait_for_wine()


def uninstall(folder, home_before):
    uninstaller = (registry(UNINSTALL_KEY) or {}).get("UninstallString", "").strip('"')
    code, _ = wine(uninstaller, "/S")
    wait_for_wine()
    check(code == 0, f"the silent uninstall ends with exit code 0 (got {code})")
    check(not os.path.exists(unix_path(folder)), f"{folder} is gone")
    shortcut_folder = unix_path(shortcut_path().rsplit("\\", 1)[0])
    check(not os.path.exists(shortcut_folder), "the Start menu folder is gone")
    for key_name in (UNINSTALL_KEY, VENDOR_KEY):
        check(registry(key_name) is None, f"{key_name} is gone")
    left = [p for p in files_under(os.path.join(os.environ["WINEPREFIX"], "drive_c")) if "gravolin" in p.lower()]
    check(not left, f"nothing named after the program is left in the prefix (got {left})")
    written = sorted(set(files_under(os.environ["HOME"])) - set(home_before))
    check(not written, f"nothing was written outside the prefix (got {written})")


def main():
    os.makedirs(OUT, exist_ok=True)
    setups = glob.glob(os.path.join(BUILD, "gravolin-setup-*.exe"))
    if len(setups) != 1:
        print(f"FAIL: expected one gravolin-setup-*.exe in {BUILD}, found {setups}")
        return 1
    setup = setups[0]
    version = re.match(r"gravolin-setup-(.+?)(-x64)?\.exe$", os.path.basename(setup)).group(1)
    print(f"== {os.path.basename(setup)} in a {BITS}-bit prefix")
    home_before = files_under(os.environ["HOME"])
    try:
        check_packages(setup, version)
        folder = install(setup)
        check_registration(folder, version)
        check_shortcut(folder)
        start_and_close()
        uninstall(folder, home_before)
    except Exception as error:  # a step that cannot go on is one failure
        failures.append(str(error))
        print("FAIL:", error)
    print(f"windows installer: {len(failures)} failed" if failures else "windows installer: passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
