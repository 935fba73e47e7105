// The edit's context menu: where it opens, which items it greys, and its
// commands chosen by mouse and by keys.
#include <gtest/gtest.h>

#include <functional>

#include "controls_scene.h"

using scene::Sel;

namespace {

const char* const kItems[] = {"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "Select &All"};
constexpr int kUndo = 0, kCut = 2, kCopy = 3, kPaste = 4, kDelete = 5, kSelectAll = 7;

HWND OpenPopup() {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(w, name, sizeof name);
    if (std::string(name) == "#32768" && IsWindowVisible(w)) return w;
  }
  return nullptr;
}

HMENU OpenMenu() {
  HWND popup = OpenPopup();
  return popup ? HMENU(SendMessageA(popup, MN_GETHMENU, 0, 0)) : nullptr;
}

// The items as the open menu shows them: "text" or "text (grayed)".
std::vector<std::string> Shown() {
  std::vector<std::string> items;
  HMENU menu = OpenMenu();
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    char text[64] = "";
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    bool grayed = GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_GRAYED;
    items.push_back(std::string(text) + (grayed ? " (grayed)" : ""));
  }
  return items;
}

std::vector<std::string> Expected(std::initializer_list<int> grayed) {
  std::vector<std::string> items;
  for (int i = 0; i < 8; ++i) {
    bool g = std::find(grayed.begin(), grayed.end(), i) != grayed.end();
    items.push_back(std::string(kItems[i]) + (g ? " (grayed)" : ""));
  }
  return items;
}

POINT ItemCentre(int position) {
  RECT r = {0, 0, 0, 0};
  GetMenuItemRect(nullptr, OpenMenu(), UINT(position), &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void RightClick(HWND window, int x, int y) {
  POINT p = scene::OnScreen(window, x, y);
  headless::MouseMove(p.x, p.y);
  headless::MouseDown(p.x, p.y, 2);
  headless::MouseUp(p.x, p.y, 2);
}

HWND Prepared(HWND dialog, const char* text, int start, int end) {
  HWND edit = GetDlgItem(dialog, scene::kScrolling);
  SetWindowTextA(edit, text);
  SendMessageA(edit, EM_SETSEL, WPARAM(start), LPARAM(end));
  return edit;
}

}  // namespace

TEST(EditMenu, ARightClickOpensTheMenuWithTheItemsThatCannotApplyGreyed) {
  const struct {
    const char* name;
    std::function<void(HWND edit)> setUp;
    std::vector<std::string> items;
  } cases[] = {
      {"nothing selected, empty clipboard", [](HWND) { headless::ClearClipboard(); },
       Expected({kUndo, kCut, kCopy, kPaste, kDelete})},
      {"a selection, text on the clipboard, a change to undo",
       [](HWND e) {
         headless::SetClipboardText("x");
         SendMessageA(e, EM_REPLACESEL, TRUE, LPARAM("q"));
         SendMessageA(e, EM_SETSEL, 0, 1);
       },
       Expected({})},
      {"read-only with a selection",
       [](HWND e) {
         headless::SetClipboardText("x");
         SendMessageA(e, EM_REPLACESEL, TRUE, LPARAM("q"));
         SendMessageA(e, EM_SETSEL, 0, 1);
         SendMessageA(e, EM_SETREADONLY, TRUE, 0);
       },
       Expected({kUndo, kCut, kPaste, kDelete})},
      {"everything selected", [](HWND e) { SendMessageA(e, EM_SETSEL, 0, -1); },
       Expected({kUndo, kPaste, kSelectAll})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless::ClearClipboard();
    HWND dialog = scene::OpenDialog();
    HWND edit = Prepared(dialog, "abc", 3, 3);
    c.setUp(edit);
    SetFocus(GetDlgItem(dialog, scene::kNumberA));
    scene::Run(dialog);
    std::string before = scene::Text(edit);
    DWORD selection = scene::Selection(edit);
    RightClick(edit, 5, 5);
    POINT at = scene::OnScreen(edit, 5, 5);
    std::vector<std::string> shown;
    RECT where = {0, 0, 0, 0};
    HWND focus = nullptr;
    headless::WhenIdle([&] {
      shown = Shown();
      GetWindowRect(OpenPopup(), &where);
      focus = GetFocus();
      headless::Key(VK_ESCAPE);
    });
    scene::Run(dialog);
    EXPECT_EQ(c.items, shown);
    EXPECT_EQ(at.x, where.left);
    EXPECT_EQ(at.y, where.top);
    EXPECT_EQ(edit, focus);  // the click focused the edit first
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_EQ(nullptr, GetCapture());
    // Neither the right click nor closing the menu changed the text or the selection.
    EXPECT_EQ(before, scene::Text(edit));
    EXPECT_EQ(selection, scene::Selection(edit));
    DestroyWindow(dialog);
  }
}

// Each way of choosing: a left click, a right click (the menu takes the
// right button too), and keys (arrows and Enter, an underlined letter),
// with the menu opened by the mouse, Shift+F10 or the menu key.
TEST(EditMenu, ItemsChosenByMouseAndByKeysDoTheirCommands) {
  using headless::Key;
  const struct {
    const char* name;
    std::function<void(HWND edit)> open;
    std::function<void()> choose;
    const char* text;
    const char* clipboard;
    DWORD selection;
  } cases[] = {
      {"click Copy", [](HWND e) { RightClick(e, 5, 5); },
       [] {
         POINT p = ItemCentre(kCopy);
         headless::Click(p.x, p.y);
       },
       "abcd", "bc", Sel(1, 3)},
      {"right click Cut", [](HWND e) { RightClick(e, 5, 5); },
       [] {
         POINT p = ItemCentre(kCut);
         headless::MouseMove(p.x, p.y);
         headless::MouseDown(p.x, p.y, 2);
         headless::MouseUp(p.x, p.y, 2);
       },
       "ad", "bc", Sel(1, 1)},
      {"Shift+F10, Down to Paste, Enter", [](HWND) { headless::KeyWith(VK_SHIFT, VK_F10); },
       [] {
         for (int i = 0; i < 4; ++i) Key(VK_DOWN);  // Undo, Cut, Copy, Paste: a separator is skipped
         Key(VK_RETURN);
       },
       "aPd", "P", Sel(2, 2)},
      {"menu key, A for Select All", [](HWND) { Key(VK_APPS); }, [] { Key('A'); }, "abcd", "P", Sel(0, 4)},
      {"menu key, D for Delete", [](HWND) { Key(VK_APPS); }, [] { Key('D'); }, "ad", "P", Sel(1, 1)},
      {"click Delete, then Undo", [](HWND e) { SendMessageA(e, WM_CLEAR, 0, 0), RightClick(e, 5, 5); },
       [] {
         POINT p = ItemCentre(kUndo);
         headless::Click(p.x, p.y);
       },
       "abcd", "P", Sel(1, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless::SetClipboardText("P");
    HWND dialog = scene::OpenDialog();
    HWND edit = Prepared(dialog, "abcd", 1, 3);
    SetFocus(edit);
    scene::Run(dialog);
    c.open(edit);
    bool opened = false;
    headless::WhenIdle([&] {
      opened = OpenPopup() != nullptr;
      c.choose();
    });
    scene::Run(dialog);
    EXPECT_TRUE(opened);
    EXPECT_EQ(nullptr, OpenPopup());
    EXPECT_EQ(c.text, scene::Text(edit));
    std::string clipboard;
    headless::ClipboardText(&clipboard);
    EXPECT_EQ(c.clipboard, clipboard);
    EXPECT_EQ(c.selection, scene::Selection(edit));
    DestroyWindow(dialog);
  }
}

// From the keyboard the menu opens at the edit's centre; a click on a greyed
// item leaves it open, a click outside closes it and does nothing else.
TEST(EditMenu, GreyedItemsAndClicksOutside) {
  headless::ClearClipboard();
  HWND dialog = scene::OpenDialog();
  HWND edit = Prepared(dialog, "abcd", 4, 4);
  SetFocus(edit);
  scene::Run(dialog);
  headless::KeyWith(VK_SHIFT, VK_F10);
  RECT where = {0, 0, 0, 0};
  bool openAfterGreyedClick = false;
  headless::WhenIdle([&] {
    GetWindowRect(OpenPopup(), &where);
    POINT p = ItemCentre(kPaste);
    headless::Click(p.x, p.y);
  });
  headless::WhenIdle([&] {
    openAfterGreyedClick = OpenPopup() != nullptr;
    RECT frame;
    GetWindowRect(dialog, &frame);
    headless::Click(frame.right - 3, frame.bottom - 3);
  });
  scene::Run(dialog);
  RECT client;
  GetClientRect(edit, &client);
  POINT centre = scene::OnScreen(edit, client.right / 2, client.bottom / 2);
  EXPECT_EQ(centre.x, where.left);
  EXPECT_EQ(centre.y, where.top);
  EXPECT_TRUE(openAfterGreyedClick);
  EXPECT_EQ(nullptr, OpenPopup());
  EXPECT_EQ("abcd", scene::Text(edit));
  EXPECT_EQ(edit, GetFocus());
}

namespace {

std::vector<std::string>& contextMenus() {
  static std::vector<std::string> seen;
  return seen;
}

WNDPROC dialogProc = nullptr;

LRESULT CALLBACK RecordContextMenu(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU)
    contextMenus().push_back(std::to_string(GetDlgCtrlID(HWND(wParam))) + " at " +
                             std::to_string(short(LOWORD(lParam))) + "," + std::to_string(short(HIWORD(lParam))));
  return CallWindowProcA(dialogProc, window, message, wParam, lParam);
}

}  // namespace

// DefWindowProcA makes WM_CONTEXTMENU of a right button release (screen
// coordinates), of Shift+F10 and of the menu key (-1, -1), and passes it
// from a child that shows no menu up to its parent.
TEST(ContextMenuMessage, ComesFromTheButtonAndTheKeysAndGoesUpToTheParent) {
  HWND dialog = scene::OpenDialog();
  dialogProc = WNDPROC(SetWindowLongPtrA(dialog, GWLP_WNDPROC, LONG_PTR(RecordContextMenu)));
  HWND ok = GetDlgItem(dialog, IDOK);
  SetFocus(ok);
  scene::Run(dialog);
  RightClick(ok, 3, 4);
  headless::KeyWith(VK_SHIFT, VK_F10);
  headless::Key(VK_APPS);
  headless::Key(VK_F10);  // F10 alone is the menu bar's key (the dialog has none)
  scene::Run(dialog);
  POINT at = scene::OnScreen(ok, 3, 4);
  std::string click = "1 at " + std::to_string(at.x) + "," + std::to_string(at.y);
  EXPECT_EQ((std::vector<std::string>{click, "1 at -1,-1", "1 at -1,-1"}), contextMenus());
  DestroyWindow(dialog);
}
