// Uses Gravolin's dialogs as a person would, on top of the program harness
// (start-up, idle steps, menus by mouse and keys): clicks and typing in
// dialog controls, spin button arrows, and what the person sees back
// (control texts, colours on screen, whether every text fits its control).
#ifndef TESTS_PROGRAM_DIALOG_HARNESS_H
#define TESTS_PROGRAM_DIALOG_HARNESS_H

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <headless.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "program_harness.h"
#include "window_text.h"

namespace dialogs {

using program::Center;
using program::ChooseByMouse;
using program::ImageOnScreen;
using program::RunUntilClosed;
using program::ScreenPoint;
using program::StartProgram;
using program::Then;

// A dialog an item runs is open when the step after the choice runs.
inline void OpenNewImage() { ChooseByMouse(IDM_NEW); }
inline void OpenAbout() { ChooseByMouse(IDM_ABOUT); }

inline POINT CenterOf(HWND window) { return Center(program::WindowRect(window)); }

inline void ClickOn(HWND window) {
  POINT p = CenterOf(window);
  headless::Click(p.x, p.y);
}

// The dialog or message box now in front: the modal loops keep it active.
inline HWND Active() { return GetActiveWindow(); }
inline HWND Item(int id) { return GetDlgItem(Active(), id); }

using testutil::TextOf;
inline std::string ItemText(int id) { return TextOf(Item(id)); }

inline std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The dialog class "#32770": a dialog or a message box is in front.
inline bool DialogInFront() { return Active() && ClassOf(Active()) == "#32770"; }
inline bool DialogOpen(const char* caption) { return DialogInFront() && TextOf(Active()) == caption; }

// Replaces what an edit holds with text, as a person does: a click into it,
// End, Shift+Home to select everything, then the keys.
inline void TypeInto(int editId, const char* text) {
  ClickOn(Item(editId));
  headless::Key(VK_END);
  headless::KeyWith(VK_SHIFT, VK_HOME);
  if (*text)
    headless::Type(text);
  else
    headless::Key(VK_BACK);
}

// The spin button whose buddy is the edit, and a click on one of its arrows.
inline HWND SpinOf(int editId) {
  HWND edit = Item(editId);
  for (HWND w = GetWindow(Active(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (ClassOf(w) == UPDOWN_CLASSA && HWND(SendMessageA(w, UDM_GETBUDDY, 0, 0)) == edit) return w;
  return nullptr;
}
enum Arrow { UpArrow, DownArrow };
inline void ClickArrow(int editId, Arrow arrow) {
  RECT r;
  GetWindowRect(SpinOf(editId), &r);
  int quarter = (r.bottom - r.top) / 4;
  headless::Click((r.left + r.right) / 2, arrow == UpArrow ? r.top + quarter : r.bottom - 1 - quarter);
}

// 0x00RRGGBB, as the screen and the surface are read back.
inline uint32_t Rgb(DWORD red, DWORD green, DWORD blue) {
  return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}
inline uint32_t FromColorref(COLORREF c) { return program::OnScreen(c); }
inline uint32_t SurfacePixel(int x, int y) { return FromColorref(program::SurfacePixel(x, y)); }
inline uint32_t ImagePixelOnScreen(int x, int y) { return program::ScreenPixelOfImage(x, y); }

// The colour in the middle of a window, as the screen shows it.
inline uint32_t ColorAtCenterOf(HWND window) {
  POINT p = CenterOf(window);
  return headless::ScreenPixel(p.x, p.y);
}

// The record as bytes, to show that something left every field alone.
inline std::vector<unsigned char> StateBytes() {
  std::vector<unsigned char> bytes(sizeof app);
  std::memcpy(bytes.data(), &app, sizeof app);
  return bytes;
}

// Texts of the dialog's controls that do not fit inside their windows: a
// static's text as it wraps at its width, a button's or a group box's title
// on one line with room for its frame.
inline std::vector<std::string> TextsThatDoNotFit(HWND dialog) {
  std::vector<std::string> faults;
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    std::string text = TextOf(w);
    if (text.empty()) continue;
    RECT client;
    GetClientRect(w, &client);
    HDC dc = GetDC(w);
    HGDIOBJ oldFont = SelectObject(dc, HGDIOBJ(SendMessageA(w, WM_GETFONT, 0, 0)));
    RECT need = client;
    bool fits;
    if (ClassOf(w) == "Static") {
      DrawTextA(dc, text.c_str(), int(text.size()), &need, DT_CALCRECT | DT_WORDBREAK);
      fits = need.right <= client.right && need.bottom <= client.bottom;
    } else {
      DrawTextA(dc, text.c_str(), int(text.size()), &need, DT_CALCRECT | DT_SINGLELINE);
      const int frame = 6;  // the button's edges, or the group box's line beside its title
      fits = need.right - need.left + 2 * frame <= client.right && need.bottom - need.top <= client.bottom;
    }
    SelectObject(dc, oldFont);
    ReleaseDC(w, dc);
    if (!fits) faults.push_back(text);
  }
  return faults;
}

// ---- The New image dialog: its fields in template order.

const int HeightEdit = 3000, WidthEdit = 3001, RedEdit = 1000, GreenEdit = 1001, BlueEdit = 1002;

struct Fields {
  std::string height, width, red, green, blue;
};

inline bool operator==(const Fields& a, const Fields& b) {
  return a.height == b.height && a.width == b.width && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline void PrintTo(const Fields& f, std::ostream* out) {
  *out << "height " << f.height << ", width " << f.width << ", RGB " << f.red << "/" << f.green << "/" << f.blue;
}

inline Fields ReadFields() {
  return {ItemText(HeightEdit), ItemText(WidthEdit), ItemText(RedEdit), ItemText(GreenEdit), ItemText(BlueEdit)};
}

// Types every field of the open dialog; an empty text clears the field.
inline void TypeFields(const Fields& f) {
  TypeInto(HeightEdit, f.height.c_str());
  TypeInto(WidthEdit, f.width.c_str());
  TypeInto(RedEdit, f.red.c_str());
  TypeInto(GreenEdit, f.green.c_str());
  TypeInto(BlueEdit, f.blue.c_str());
}

// A whole New by mouse: the menu, the fields, a click on OK.
inline void MakeImage(const Fields& f) {
  OpenNewImage();
  Then([=] { TypeFields(f); });
  Then([] { ClickOn(Item(IDOK)); });
}

// A test name from a case's description: its letters and digits, each word
// capitalised.
inline std::string NameOf(const char* what) {
  std::string name;
  bool wordStart = true;
  for (const char* c = what; *c; ++c) {
    bool alnum = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    if (alnum) name += wordStart && *c >= 'a' && *c <= 'z' ? char(*c - 'a' + 'A') : *c;
    wordStart = !alnum;
  }
  return name;
}

}  // namespace dialogs

#endif
