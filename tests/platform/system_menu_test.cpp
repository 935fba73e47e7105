// The system menu: Win32's items and texts, greyed as the window's style and
// state rule them out; opened by Alt+Space, by Left from the bar's first
// title and by Alt alone in a window without a bar; its commands as
// WM_SYSCOMMAND; Move and Size by the keyboard.
#include "dialog_test_util.h"
#include "menu_fixture.h"

namespace {

using namespace menutest;

// An item of the system menu: its text and whether it is greyed.
struct Shown {
  std::string text;
  bool grey;
  bool operator==(const Shown& o) const { return text == o.text && grey == o.grey; }
};

void PrintTo(const Shown& s, std::ostream* out) { *out << '"' << s.text << '"' << (s.grey ? " grey" : ""); }

std::vector<Shown> SystemMenuShown(HWND window) {
  std::vector<Shown> shown;
  HMENU menu = GetSystemMenu(window, FALSE);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = "";
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    shown.push_back({state & MF_SEPARATOR ? "-" : text, (state & MF_GRAYED) != 0});
  }
  return shown;
}

std::vector<Shown> Items(bool restore, bool move, bool size, bool minimize, bool maximize) {
  return {{"&Restore", !restore}, {"&Move", !move},     {"&Size", !size},
          {"Mi&nimize", !minimize}, {"Ma&ximize", !maximize}, {"-", false},
          {"&Close\tAlt+F4", false}};
}

// What the system menu shows once open, for a window as each case makes it.
struct Greying {
  const char* what;
  DWORD style;
  int show;  // ShowWindow's command
  std::vector<Shown> expected;
};

void PrintTo(const Greying& g, std::ostream* out) { *out << g.what; }

class SystemMenuItems : public testing::TestWithParam<Greying> {};

}  // namespace

TEST_P(SystemMenuItems, AreWin32sGreyedAsTheWindowIs) {
  const Greying& g = GetParam();
  Frame f = MakeFrame();
  SetWindowLongA(f.window, GWL_STYLE, LONG(g.style | WS_VISIBLE));
  ShowWindow(f.window, g.show);
  std::vector<Shown> shown;
  HMENU opened = nullptr;
  headless::WhenIdle([] { headless::KeyWith(VK_MENU, VK_SPACE); });
  headless::WhenIdle([&] {
    shown = SystemMenuShown(f.window);
    std::vector<HWND> popups = PopupWindows();
    if (popups.size() == 1) opened = HMENU(SendMessageA(popups[0], MN_GETHMENU, 0, 0));
    headless::Key(VK_ESCAPE);
    headless::Key(VK_ESCAPE);
  });
  RunProgram();
  EXPECT_EQ(opened, GetSystemMenu(f.window, FALSE)) << "Alt+Space opens it";
  EXPECT_EQ(shown, g.expected);
  ASSERT_EQ(recorded().popupInits.size(), 1u);
  EXPECT_EQ(HIWORD(recorded().popupInits[0]), TRUE) << "WM_INITMENUPOPUP tells it is the system menu";
  EXPECT_EQ(GetMenuState(GetSystemMenu(f.window, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_DEFAULT, UINT(MF_DEFAULT))
      << "Close is the default item";
  ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemMenuItems,
    testing::Values(
        Greying{"an overlapped window", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, Items(false, true, true, true, true)},
        Greying{"maximised", WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, Items(true, false, false, true, false)},
        Greying{"a dialog's frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, SW_SHOWNORMAL,
                Items(false, true, false, false, false)},
        Greying{"no maximise box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, SW_SHOWNORMAL,
                Items(false, true, true, true, false)}));

namespace {

// Keys and what the frame hears, with where the loop ends up.
struct SystemPath {
  const char* what;
  std::vector<std::function<void()>> keys;
  std::vector<WPARAM> systemCommands;
  std::vector<WPARAM> commands;
};

void PrintTo(const SystemPath& p, std::ostream* out) { *out << p.what; }

class SystemMenuKeys : public testing::TestWithParam<SystemPath> {};

void Press(UINT vk) { headless::Key(vk); }
std::function<void()> Keys(std::initializer_list<UINT> keys) {
  std::vector<UINT> list(keys);
  return [list] {
    for (UINT vk : list) Press(vk);
  };
}
std::function<void()> AltSpace() {
  return [] { headless::KeyWith(VK_MENU, VK_SPACE); };
}
std::function<void()> Type(const char* text) {
  return [text] { headless::Type(text); };
}

}  // namespace

TEST_P(SystemMenuKeys, ReachItAndCarryOutItsCommands) {
  Frame f = MakeFrame();
  for (const auto& step : GetParam().keys) headless::WhenIdle(step);
  headless::WhenIdle([&] {
    if (IsWindow(f.window) && !PopupWindows().empty()) Keys({VK_ESCAPE, VK_ESCAPE})();
  });
  RunProgram();
  EXPECT_EQ(recorded().systemCommands, GetParam().systemCommands);
  EXPECT_EQ(recorded().commands, GetParam().commands);
  ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SystemMenuKeys,
    testing::Values(
        SystemPath{"Alt+Space, then Up wraps to Close, and Enter", {AltSpace(), Keys({VK_UP, VK_RETURN})},
                   {SC_CLOSE}, {}},
        SystemPath{"a mnemonic chooses: n for Minimize", {AltSpace(), Type("n")}, {SC_MINIMIZE}, {}},
        SystemPath{"a greyed item chooses nothing: Restore", {AltSpace(), Keys({VK_RETURN, VK_ESCAPE, VK_ESCAPE})}, {}, {}},
        SystemPath{"Right from the system menu opens the first title", {AltSpace(), Keys({VK_RIGHT, VK_RETURN})}, {},
                   {401}},
        SystemPath{"F10 then Left selects it; Down opens it", {Keys({VK_F10, VK_LEFT, VK_DOWN}), Type("x")},
                   {SC_MAXIMIZE}, {}},
        SystemPath{"Alt+F4 is Close", {[] { headless::KeyWith(VK_MENU, VK_F4); }}, {SC_CLOSE}, {}}));

namespace {

struct Moving {
  const char* what;
  const char* mnemonic;  // "m" Move, "s" Size
  std::vector<UINT> keys;
  RECT change;  // added to the window rectangle's left, top, right, bottom
};

void PrintTo(const Moving& m, std::ostream* out) { *out << m.what; }

class KeyboardMove : public testing::TestWithParam<Moving> {};

}  // namespace

// With no window manager to take them, Move and Size run in the layer:
// 8 pixels an arrow key, Enter keeps the result, Escape puts it back.
TEST_P(KeyboardMove, MovesOrSizesByEightPixelsAnArrow) {
  const Moving& m = GetParam();
  Frame f = MakeFrame();
  RECT before = {}, after = {};
  headless::WhenIdle([&] {
    GetWindowRect(f.window, &before);
    headless::KeyWith(VK_MENU, VK_SPACE);
    headless::Type(m.mnemonic);
  });
  headless::WhenIdle([&] {
    for (UINT vk : m.keys) headless::Key(vk);
  });
  headless::WhenIdle([&] { GetWindowRect(f.window, &after); });
  RunProgram();
  RECT expected = {before.left + m.change.left, before.top + m.change.top, before.right + m.change.right,
                   before.bottom + m.change.bottom};
  EXPECT_TRUE(EqualRect(&after, &expected)) << after.left << "," << after.top << " " << after.right << ","
                                            << after.bottom;
  headless::HostWindow host;
  ASSERT_TRUE(headless::GetHostWindow(f.window, &host));
  EXPECT_TRUE(EqualRect(&host.bounds, &after)) << "the host shows it where it is";
  EXPECT_EQ(recorded().systemCommands, (std::vector<WPARAM>{m.mnemonic[0] == 'm' ? WPARAM(SC_MOVE) : WPARAM(SC_SIZE)}));
  EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardMove,
    testing::Values(Moving{"Move: Left, Left, Up, Enter", "m", {VK_LEFT, VK_LEFT, VK_UP, VK_RETURN}, {-16, -8, -16, -8}},
                    Moving{"Move cancelled by Escape", "m", {VK_RIGHT, VK_DOWN, VK_ESCAPE}, {0, 0, 0, 0}},
                    Moving{"Size: the first Right picks the right edge", "s",
                           {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, {0, 0, 16, 8}},
                    Moving{"Size: Left then Up pick the top left corner", "s",
                           {VK_LEFT, VK_UP, VK_LEFT, VK_UP, VK_RETURN}, {-8, -8, 0, 0}}));

// A dialog has the system menu too, opened by Alt+Space and, with no bar,
// by Alt alone; Move is there, Size greyed; its Close is the dialog's WM_CLOSE.
TEST(SystemMenuOfADialog, OpensByAltSpaceOrAltAndClosesTheDialog) {
  HWND owner = dlgtest::MakeOwner();
  std::vector<Shown> shown;
  size_t popupsAfterAlt = 9, popupsAfterDown = 0;
  headless::WhenIdle([] { headless::KeyWith(VK_MENU, VK_SPACE); });
  headless::WhenIdle([&] {
    shown = SystemMenuShown(dlgtest::recorder().dialog);
    Keys({VK_ESCAPE, VK_ESCAPE, VK_MENU})();
  });
  headless::WhenIdle([&] {
    popupsAfterAlt = PopupWindows().size();
    headless::Key(VK_DOWN);
  });
  headless::WhenIdle([&] {
    popupsAfterDown = PopupWindows().size();
    headless::Type("c");
  });
  headless::WhenIdle([] { EndDialog(dlgtest::recorder().dialog, 0); });
  DialogBoxParamA(nullptr, "CONTROLS", owner, dlgtest::RecordingProc, 0);
  EXPECT_EQ(shown, Items(false, true, false, false, false));
  EXPECT_EQ(popupsAfterAlt, 0u) << "Alt selects the system menu without opening it";
  EXPECT_EQ(popupsAfterDown, 1u);
  EXPECT_EQ(dlgtest::recorder().closes, 1) << "Close sent WM_CLOSE";
  ExpectClosed();
}
