// The file dialog tests' pieces: a folder tree made for each test, an owner
// window, the record a call takes, and reading and driving the dialog while
// it runs (each step is queued with headless::WhenIdle before the call).
#ifndef TESTS_PLATFORM_FILEDIALOG_FIXTURE_H
#define TESTS_PLATFORM_FILEDIALOG_FIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>
#include <stdlib.h>

#include <headless.h>

#include "screenshot.h"
#include "temp_folder.h"
#include "window_text.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fdtest {

namespace fs = std::filesystem;

// The test's own folder (temp_folder.h). Names are given in UTF-8.
struct Tree : testutil::TempFolder {
  void Folder(const std::string& relative) const { fs::create_directories(fs::u8path(*this / relative)); }
  void File(const std::string& relative) const {
    fs::path full = fs::u8path(*this / relative);
    fs::create_directories(full.parent_path());
    std::ofstream(full) << "x";
  }
  std::string Path(const std::string& relative) const { return *this / relative; }
};

inline HWND MakeOwner() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcA;
  wc.hbrBackground = HBRUSH(uintptr_t(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = "FileDialogOwner";
  RegisterClassExA(&wc);
  return CreateWindowExA(0, "FileDialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 700, 560, nullptr,
                         nullptr, nullptr, nullptr);
}

// The record as the program fills it: 260 bytes for the name, one filter.
struct Request {
  OPENFILENAMEA ofn = {};
  char file[260] = {};
  std::string initialDir;

  Request(HWND owner, const char* title, DWORD flags, const char* filters = "BMP\0*.bmp\0") {
    ofn.lStructSize = sizeof(OPENFILENAMEA);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filters;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title;
    ofn.Flags = flags;
  }
  void StartIn(const std::string& folder) {
    initialDir = folder;
    ofn.lpstrInitialDir = initialDir.c_str();
  }
};

const DWORD kOpenFlags = OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
const DWORD kSaveFlags = OFN_EXPLORER | OFN_LONGNAMES;

inline std::string Text(HWND window) { return testutil::TextOf(window); }

inline std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }

// The dialog (or message box) the user is looking at.
inline HWND Front() { return GetActiveWindow(); }

// What a message box says.
inline std::string BoxText(HWND box) { return ItemText(box, 0xFFFF); }

inline std::vector<std::string> Listed(HWND dialog) {
  HWND list = GetDlgItem(dialog, lst1);
  std::vector<std::string> out;
  int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char buffer[512] = {};
    SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
    out.push_back(buffer);
  }
  return out;
}

// The screen point of a listed item, scrolled into view first.
inline POINT ItemPoint(HWND dialog, const std::string& shown) {
  HWND list = GetDlgItem(dialog, lst1);
  std::vector<std::string> items = Listed(dialog);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] != shown) continue;
    RECT r = {}, client = {};
    GetClientRect(list, &client);
    SendMessageA(list, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
    if (r.top < 0 || r.bottom > client.bottom) {
      SendMessageA(list, LB_SETTOPINDEX, WPARAM(i), 0);
      SendMessageA(list, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
    }
    POINT p = {r.left + 20, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
  }
  ADD_FAILURE() << "not listed: " << shown;
  return {0, 0};
}

// Clicks well apart in time, so that no two make a double click by chance.
inline void ClickItem(HWND dialog, const std::string& shown) {
  POINT p = ItemPoint(dialog, shown);
  headless::AdvanceTime(1000);
  headless::Click(p.x, p.y);
}

inline void DoubleClickItem(HWND dialog, const std::string& shown) {
  POINT p = ItemPoint(dialog, shown);
  headless::AdvanceTime(1000);
  headless::DoubleClick(p.x, p.y);
}

// Types into the name edit (which has the focus) and presses Enter.
inline void TypeName(const char* text1251) {
  headless::Type(text1251);
  headless::Key(VK_RETURN);
}

}  // namespace fdtest

#endif
