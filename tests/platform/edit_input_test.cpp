// The caret and the selection as the keyboard and the mouse move them.
#include <gtest/gtest.h>

#include <functional>

#include "controls_scene.h"

using scene::Sel;

namespace {

struct KeyCase {
  const char* name;
  std::function<void()> keys;
  DWORD selection;  // EM_GETSEL: start in the low word, end in the high word
};

}  // namespace

TEST(EditInput, KeysMoveTheCaretAndShiftSelects) {
  using headless::Key;
  using scene::ShiftKeys;
  const KeyCase cases[] = {
      {"home", [] { Key(VK_HOME); }, Sel(0, 0)},
      {"home, right, right", [] { Key(VK_HOME), Key(VK_RIGHT), Key(VK_RIGHT); }, Sel(2, 2)},
      {"left past the start stays", [] { Key(VK_HOME), Key(VK_LEFT); }, Sel(0, 0)},
      {"right past the end stays", [] { Key(VK_RIGHT); }, Sel(5, 5)},
      {"end, left", [] { Key(VK_LEFT); }, Sel(4, 4)},
      {"shift+left twice",
       [] {
         ShiftKeys({VK_LEFT, VK_LEFT});
       },
       Sel(3, 5)},
      {"shift+home", [] { ShiftKeys({VK_HOME}); }, Sel(0, 5)},
      {"home, shift+end", [] { Key(VK_HOME), ShiftKeys({VK_END}); }, Sel(0, 5)},
      {"home, shift+right twice, shift+left",
       [] {
         Key(VK_HOME), ShiftKeys({VK_RIGHT, VK_RIGHT, VK_LEFT});
       },
       Sel(0, 1)},
      {"a selection collapses with a plain left",
       [] {
         ShiftKeys({VK_LEFT, VK_LEFT}), Key(VK_LEFT);
       },
       Sel(2, 2)},
      {"up and down move like left and right", [] { Key(VK_UP), Key(VK_UP), Key(VK_DOWN); }, Sel(4, 4)},
      {"ctrl+a selects all", [] { Key(VK_HOME), headless::KeyWith(VK_CONTROL, 'A'); }, Sel(0, 5)},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = scene::OpenDialog();
    HWND edit = GetDlgItem(dialog, scene::kNumberA);
    SetWindowTextA(edit, "12345");
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 5, 5);
    scene::Run(dialog);
    c.keys();
    scene::Run(dialog);
    EXPECT_EQ(c.selection, scene::Selection(edit));
    // Typing replaces the selection and leaves the caret after the digit.
    headless::Type("0");
    scene::Run(dialog);
    int start = LOWORD(c.selection), end = HIWORD(c.selection);
    std::string expected = std::string("12345").replace(size_t(start), size_t(end - start), "0");
    EXPECT_EQ(expected, scene::Text(edit));
    EXPECT_EQ(Sel(start + 1, start + 1), scene::Selection(edit));
    DestroyWindow(dialog);
  }
}

TEST(EditInput, ShiftSelectionKeepsItsAnchorWhenTheCaretCrossesIt) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "12345");
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 2, 2);
  scene::Run(dialog);
  scene::ShiftKeys({VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT});
  scene::Run(dialog);
  EXPECT_EQ(Sel(1, 2), scene::Selection(edit));
  // EM_SETSEL takes its two ends in either order; -1 as the end means the
  // end of the text, and -1 as the start removes the selection.
  SendMessageA(edit, EM_SETSEL, 4, 1);
  EXPECT_EQ(Sel(1, 4), scene::Selection(edit));
  DWORD start = 99, end = 99;
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(1u, start);
  EXPECT_EQ(4u, end);
  SendMessageA(edit, EM_SETSEL, 2, -1);
  EXPECT_EQ(Sel(2, 5), scene::Selection(edit));
  SendMessageA(edit, EM_SETSEL, -1, 0);
  EXPECT_EQ(Sel(5, 5), scene::Selection(edit));
  SendMessageA(edit, EM_SETSEL, 0, 99);
  EXPECT_EQ(Sel(0, 5), scene::Selection(edit));
}

TEST(EditInput, AClickPlacesTheCaretAtTheNearestBoundaryAndFocuses) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "12345");
  RECT client;
  GetClientRect(edit, &client);
  int y = client.bottom / 2;
  struct {
    int x;
    DWORD selection;
  } clicks[] = {
      {scene::Boundary(edit, 3), Sel(3, 3)},
      {scene::Boundary(edit, 1) + 1, Sel(1, 1)},
      {scene::Boundary(edit, 2) - 1, Sel(2, 2)},
      {0, Sel(0, 0)},
      {client.right - 1, Sel(5, 5)},
  };
  for (const auto& c : clicks) {
    scene::Click(edit, c.x, y);
    scene::Run(dialog);
    EXPECT_EQ(edit, GetFocus());
    EXPECT_EQ(c.selection, scene::Selection(edit)) << "x " << c.x;
  }
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(EditInput, DraggingSelectsWithCaptureAndShiftClickExtends) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "12345");
  RECT client;
  GetClientRect(edit, &client);
  int y = client.bottom / 2;
  POINT from = scene::OnScreen(edit, scene::Boundary(edit, 4), y);
  POINT to = scene::OnScreen(edit, scene::Boundary(edit, 1), y);
  headless::MouseMove(from.x, from.y);
  headless::MouseDown(from.x, from.y);
  headless::MouseMove(to.x, to.y);
  scene::Run(dialog);
  EXPECT_EQ(edit, GetCapture());
  EXPECT_EQ(Sel(1, 4), scene::Selection(edit));
  // Outside the edit the capture keeps the drag going: past the left edge
  // the selection runs to the start.
  headless::MouseMove(from.x, from.y - 200);
  headless::MouseMove(to.x - 300, to.y);
  headless::MouseUp(to.x - 300, to.y);
  scene::Run(dialog);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(Sel(0, 4), scene::Selection(edit));
  headless::MouseMove(from.x, from.y);  // no longer dragging: nothing changes
  scene::Run(dialog);
  EXPECT_EQ(Sel(0, 4), scene::Selection(edit));

  // Shift+click moves the caret end and keeps the anchor (4).
  headless::KeyDown(VK_SHIFT);
  scene::Click(edit, scene::Boundary(edit, 5), y);
  headless::KeyUp(VK_SHIFT);
  scene::Run(dialog);
  EXPECT_EQ(Sel(4, 5), scene::Selection(edit));
}

TEST(EditInput, ADoubleClickSelectsAll) {
  HWND dialog = scene::OpenDialog();
  HWND edit = GetDlgItem(dialog, scene::kNumberA);
  SetWindowTextA(edit, "255");
  POINT p = scene::OnScreen(edit, scene::Boundary(edit, 1), 5);
  headless::DoubleClick(p.x, p.y);
  scene::Run(dialog);
  EXPECT_EQ(Sel(0, 3), scene::Selection(edit));
  headless::Type("9");
  scene::Run(dialog);
  EXPECT_EQ("9", scene::Text(edit));
}
