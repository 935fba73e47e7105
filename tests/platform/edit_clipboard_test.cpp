// The edit's clipboard and undo: the messages, the keys a Windows user
// presses for them, and the host clipboard the headless screen keeps.
#include <gtest/gtest.h>

#include <functional>

#include "controls_scene.h"

using scene::Sel;

namespace {

std::string Clipboard() {
  std::string text;
  return headless::ClipboardText(&text) ? text : "(none)";
}

// The scrolling field of the scene, holding text with [start, end) selected.
HWND Prepared(HWND dialog, const char* text, int start, int end) {
  HWND edit = GetDlgItem(dialog, scene::kScrolling);
  SetWindowTextA(edit, text);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, WPARAM(start), LPARAM(end));
  scene::Run(dialog);
  return edit;
}

struct ClipboardCase {
  const char* name;
  const char* clipboardBefore;  // UTF-8; null: empty
  std::function<void(HWND edit)> act;
  const char* text;             // the edit's text after
  const char* clipboardAfter;   // UTF-8; "(none)": empty
  DWORD selection;
};

void Send(HWND edit, UINT message) { SendMessageA(edit, message, 0, 0); }
void Keys(unsigned modifier, unsigned vk) { headless::KeyWith(modifier, vk); }

}  // namespace

// Text "abcdef" with "cd" selected, each command once.
TEST(EditClipboard, MessagesAndKeysMoveTextThroughTheClipboard) {
  const ClipboardCase cases[] = {
      {"WM_COPY", nullptr, [](HWND e) { Send(e, WM_COPY); }, "abcdef", "cd", Sel(2, 4)},
      {"WM_CUT", nullptr, [](HWND e) { Send(e, WM_CUT); }, "abef", "cd", Sel(2, 2)},
      {"WM_CLEAR leaves the clipboard", "x", [](HWND e) { Send(e, WM_CLEAR); }, "abef", "x", Sel(2, 2)},
      {"WM_PASTE replaces the selection", "XYZ", [](HWND e) { Send(e, WM_PASTE); }, "abXYZef", "XYZ", Sel(5, 5)},
      {"WM_PASTE of an empty clipboard", nullptr, [](HWND e) { Send(e, WM_PASTE); }, "abcdef", "(none)",
       Sel(2, 4)},
      {"a paste takes the first line", "one\r\ntwo", [](HWND e) { Send(e, WM_PASTE); }, "aboneef", "one\r\ntwo",
       Sel(5, 5)},
      {"Ctrl+C", nullptr, [](HWND) { Keys(VK_CONTROL, 'C'); }, "abcdef", "cd", Sel(2, 4)},
      {"Ctrl+X", nullptr, [](HWND) { Keys(VK_CONTROL, 'X'); }, "abef", "cd", Sel(2, 2)},
      {"Ctrl+V", "12", [](HWND) { Keys(VK_CONTROL, 'V'); }, "ab12ef", "12", Sel(4, 4)},
      {"Ctrl+Insert copies", nullptr, [](HWND) { Keys(VK_CONTROL, VK_INSERT); }, "abcdef", "cd", Sel(2, 4)},
      {"Shift+Insert pastes", "12", [](HWND) { Keys(VK_SHIFT, VK_INSERT); }, "ab12ef", "12", Sel(4, 4)},
      {"Shift+Delete cuts", nullptr, [](HWND) { Keys(VK_SHIFT, VK_DELETE); }, "abef", "cd", Sel(2, 2)},
      {"Delete alone leaves the clipboard", "x", [](HWND) { headless::Key(VK_DELETE); }, "abef", "x", Sel(2, 2)},
  };
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    headless::ClearClipboard();
    if (c.clipboardBefore) headless::SetClipboardText(c.clipboardBefore);
    HWND dialog = scene::OpenDialog();
    HWND edit = Prepared(dialog, "abcdef", 2, 4);
    c.act(edit);
    scene::Run(dialog);
    EXPECT_EQ(c.text, scene::Text(edit));
    EXPECT_EQ(c.clipboardAfter, Clipboard());
    EXPECT_EQ(c.selection, scene::Selection(edit));
    DestroyWindow(dialog);
  }
}

// The host clipboard holds UTF-8; the edit's text is 1251 both ways, and a
// character with no 1251 form arrives as "?".
TEST(EditClipboard, TextCrossesAsUtf8) {
  headless::SetClipboardText("\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C \xE2\x82\xAC \xE4\xB8\xAD");  // "Путь € 中"
  HWND dialog = scene::OpenDialog();
  HWND edit = Prepared(dialog, "", 0, 0);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ("\xCF\xF3\xF2\xFC \x88 ?", scene::Text(edit));
  SendMessageA(edit, EM_SETSEL, 0, 4);
  SendMessageA(edit, WM_COPY, 0, 0);
  EXPECT_EQ("\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C", Clipboard());
}

// ES_READONLY refuses every change but still copies; ES_NUMBER refuses typed
// letters but not a paste; the text limit holds for a paste as for typing.
TEST(EditClipboard, StylesAndTheLimitApplyToPasteAsOnWin32) {
  HWND dialog = scene::OpenDialog();
  HWND edit = Prepared(dialog, "abcdef", 2, 4);
  SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
  headless::SetClipboardText("XY");
  for (UINT message : {WM_PASTE, WM_CLEAR, WM_CUT}) SendMessageA(edit, message, 0, 0);
  headless::KeyWith(VK_CONTROL, 'V');
  headless::KeyWith(VK_CONTROL, 'Z');
  scene::Run(dialog);
  EXPECT_EQ("abcdef", scene::Text(edit));
  EXPECT_EQ("cd", Clipboard());  // WM_CUT copied

  HWND number = GetDlgItem(dialog, scene::kNumberA);
  SetFocus(number);
  headless::SetClipboardText("4x2");
  SendMessageA(number, WM_PASTE, 0, 0);
  EXPECT_EQ("4x2", scene::Text(number));

  SendMessageA(number, EM_LIMITTEXT, 5, 0);
  SendMessageA(number, EM_SETSEL, 3, 3);
  headless::SetClipboardText("6789");
  scene::notes().clear();
  SendMessageA(number, WM_PASTE, 0, 0);
  EXPECT_EQ("4x267", scene::Text(number));
  EXPECT_EQ((scene::Notes{"3000 EN_CHANGE", "3000 EN_MAXTEXT"}), scene::notes());
}

// One level of undo: keys typed in a row undo together, an undo of the undo
// redoes, and setting the text forgets it.
TEST(EditUndo, OneLevelThatAnUndoRedoes) {
  HWND dialog = scene::OpenDialog();
  HWND edit = Prepared(dialog, "ab", 2, 2);
  EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  headless::Type("cde");
  scene::Run(dialog);
  EXPECT_EQ("abcde", scene::Text(edit));
  EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  headless::KeyWith(VK_CONTROL, 'Z');
  scene::Run(dialog);
  EXPECT_EQ("ab", scene::Text(edit));
  EXPECT_EQ(Sel(2, 2), scene::Selection(edit));
  EXPECT_TRUE(SendMessageA(edit, EM_UNDO, 0, 0));
  EXPECT_EQ("abcde", scene::Text(edit));
  EXPECT_EQ(Sel(2, 5), scene::Selection(edit));  // the restored text is selected

  // Backspaces in a row undo together too, and so does a paste over a selection.
  SendMessageA(edit, EM_SETSEL, 5, 5);
  headless::Key(VK_BACK);
  headless::Key(VK_BACK);
  scene::Run(dialog);
  EXPECT_EQ("abc", scene::Text(edit));
  SendMessageA(edit, WM_UNDO, 0, 0);
  EXPECT_EQ("abcde", scene::Text(edit));
  headless::SetClipboardText("Z");
  SendMessageA(edit, EM_SETSEL, 1, 4);
  SendMessageA(edit, WM_PASTE, 0, 0);
  EXPECT_EQ("aZe", scene::Text(edit));
  SendMessageA(edit, WM_UNDO, 0, 0);
  EXPECT_EQ("abcde", scene::Text(edit));
  EXPECT_EQ(Sel(1, 4), scene::Selection(edit));

  const struct {
    const char* name;
    std::function<void()> forget;
  } forgetting[] = {
      {"WM_SETTEXT", [&] { SetWindowTextA(edit, "abcde"); }},
      {"EM_EMPTYUNDOBUFFER", [&] { SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0); }},
      {"EM_REPLACESEL that cannot be undone", [&] { SendMessageA(edit, EM_REPLACESEL, FALSE, LPARAM("q")); }},
  };
  for (const auto& f : forgetting) {
    SCOPED_TRACE(f.name);
    SendMessageA(edit, EM_SETSEL, 5, 5);
    SendMessageA(edit, EM_REPLACESEL, TRUE, LPARAM("x"));
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    f.forget();
    EXPECT_FALSE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    std::string before = scene::Text(edit);
    SendMessageA(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(before, scene::Text(edit));
  }
}
