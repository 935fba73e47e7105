// The menu bar from the keyboard: Alt and F10, arrows along the bar and in
// popups, Enter, Escape, and mnemonics, typed inside the menu or with Alt
// from the frame.
#include "menu_fixture.h"

#include <cctype>

namespace {

using namespace menutest;

// Plays keys written as words: Alt, F10, Up, Down, Left, Right, Enter, Esc,
// Alt+<key letter> (pressed with Alt held), "Alt+text" (typed with Alt held),
// "ru" and "us" (the keyboard layout the next keys type with); anything else
// is typed as text.
void Play(const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    if (k == "Alt") headless::Key(VK_MENU);
    else if (k == "ru" || k == "us") headless::SetKeyboardLayout(k.c_str());
    else if (k == "F10") headless::Key(VK_F10);
    else if (k == "Up") headless::Key(VK_UP);
    else if (k == "Down") headless::Key(VK_DOWN);
    else if (k == "Left") headless::Key(VK_LEFT);
    else if (k == "Right") headless::Key(VK_RIGHT);
    else if (k == "Enter") headless::Key(VK_RETURN);
    else if (k == "Esc") headless::Key(VK_ESCAPE);
    else if (k.size() == 5 && k.compare(0, 4, "Alt+") == 0) headless::KeyWith(VK_MENU, (unsigned char)k[4]);
    else if (k.compare(0, 5, "Alt+\"") == 0) {
      headless::KeyDown(VK_MENU);
      headless::Type(k.substr(5).c_str());
      headless::KeyUp(VK_MENU);
    } else headless::Type(k.c_str());
  }
}

struct KeyCase {
  const char* what;
  std::vector<std::string> keys;
  std::vector<WPARAM> commands;
};

// The keys of a case, with bytes beyond ASCII as \x escapes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  for (const std::string& k : c.keys) {
    *out << ' ';
    for (unsigned char ch : k) {
      if (ch < 0x80 && std::isalnum(ch))
        *out << ch;
      else if (ch == '+' || ch == '"')
        *out << ch;
      else
        *out << "\\x" << std::hex << int(ch) << std::dec;
    }
  }
}

class MenuKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeys, ChooseTheExpectedCommand) {
  const KeyCase& c = GetParam();
  Frame f = MakeFrame();
  Play(c.keys);
  RunProgram();
  EXPECT_EQ(recorded().commands, c.commands) << c.what;
  ExpectClosed();
}

std::vector<KeyCase> Cases() {
  return {
      {"Alt selects File; Enter opens it at New; Enter chooses", {"Alt", "Enter", "Enter"}, Commands({401})},
      {"F10 works as Alt", {"F10", "Down", "Down", "Enter"}, Commands({402})},
      {"Up opens at the last item", {"Alt", "Up", "Enter"}, Commands({403})},
      {"Up from the first item wraps to the last", {"Alt", "Down", "Up", "Enter"}, Commands({403})},
      {"Down skips the separator", {"Alt", "Down", "Down", "Down", "Down", "Enter"}, Commands({403})},
      {"Down from the last item wraps to the first",
       {"Alt", "Down", "Down", "Down", "Down", "Down", "Enter"},
       Commands({401})},
      {"Right opens the submenu at its first item", {"Alt", "Down", "Down", "Down", "Right", "Enter"}, Commands({411})},
      {"Down in the submenu skips its separator",
       {"Alt", "Down", "Down", "Down", "Right", "Down", "Enter"},
       Commands({412})},
      {"Left closes the submenu only",
       {"Alt", "Down", "Down", "Down", "Right", "Left", "Down", "Enter"},
       Commands({403})},
      {"Right on a plain item opens the next menu of the bar", {"Alt", "Down", "Right", "Enter"}, Commands({421})},
      // Win32 goes round the bar through the system menu.
      {"Left from the first menu opens the system menu; Left again the bar's last item, a command",
       {"Alt", "Down", "Left", "Left", "Enter"},
       Commands({440})},
      {"Right moves along the bar, through the system menu and round to the first",
       {"Alt", "Right", "Right", "Right", "Right", "Right", "Down", "Enter"},
       Commands({401})},
      {"Enter in the system menu gives no WM_COMMAND", {"Alt", "Left", "Down", "Down", "Enter"}, {}},
      {"Enter on a grayed item chooses nothing", {"Alt", "Right", "Up", "Up", "Enter", "Esc", "Esc"}, {}},
      {"Escape closes one level at a time", {"Alt", "Down", "Down", "Down", "Right", "Esc", "Esc", "Esc"}, {}},
      {"Escape then arrows: the menu is still there", {"Alt", "Down", "Esc", "Right", "Down", "Enter"},
       Commands({421})},
      {"Alt again closes the bar", {"Alt", "Alt", "Enter"}, {}},
      {"F10 closes an open menu", {"Alt", "Down", "F10", "Enter"}, {}},
      {"A letter on the bar opens its menu", {"Alt", "t", "Enter"}, Commands({421})},
      {"A letter in a popup chooses its item", {"Alt", "Down", "x"}, Commands({403})},
      {"Letters are matched without regard to case", {"Alt", "F", "O"}, Commands({402})},
      {"A letter opens a submenu at its first item", {"Alt", "f", "a", "t"}, Commands({412})},
      {"An item without an underlined letter answers to its first one", {"Alt", "t", "c"}, Commands({424})},
      {"A letter two items share selects the next of them", {"Alt", "t", "p", "Enter"}, Commands({422})},
      {"A letter two items share wraps round to the first of them", {"Alt", "t", "p", "p", "Enter"}, Commands({421})},
      {"A letter on the bar's command item chooses it", {"Alt", "r"}, Commands({440})},
      {"A Cyrillic mnemonic, typed in either case", {"Alt", "\xcf", "\xee"}, Commands({431})},
      {"A letter that matches nothing changes nothing", {"Alt", "Down", "q", "Enter"}, Commands({401})},
      {"Alt+letter from the frame opens that menu at its first item", {"Alt+T", "Enter"}, Commands({421})},
      {"Alt+letter of the bar's command item chooses it", {"Alt+R"}, Commands({440})},
      {"Alt with a Cyrillic letter", {"Alt+\"\xef", "Enter"}, Commands({431})},
      {"Alt+letter matching nothing opens nothing", {"Alt+Q", "Enter"}, {}},
      {"Alt and the key of a Cyrillic mnemonic on a Russian layout", {"ru", "Alt+G", "us", "Enter"},
       Commands({431})},
  };
}

// Test names from the descriptions: their words, capitalised and run together.
std::string CaseName(const testing::TestParamInfo<KeyCase>& info) {
  std::string name;
  bool capital = true;
  for (const char* p = info.param.what; *p; ++p) {
    if (std::isalnum((unsigned char)*p)) {
      name += capital ? char(std::toupper((unsigned char)*p)) : *p;
      capital = false;
    } else {
      capital = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, MenuKeys, testing::ValuesIn(Cases()), CaseName);

// The levels as they close, watched from inside the menu's loop.
TEST(MenuKeyboard, EscapeClosesOneLevelAtATime) {
  Frame f = MakeFrame();
  Play({"Alt", "Down", "Down", "Down", "Right"});
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.file));
    EXPECT_TRUE(IsOpen(f, f.saveAs));
    EXPECT_EQ(PopupWindows().size(), 2u);
    EXPECT_EQ(GetCapture(), f.window);
    headless::Key(VK_ESCAPE);
  });
  headless::WhenIdle([&] {
    EXPECT_TRUE(IsOpen(f, f.file));
    EXPECT_FALSE(IsOpen(f, f.saveAs));
    EXPECT_EQ(PopupWindows().size(), 1u);
    headless::Key(VK_ESCAPE);
  });
  headless::WhenIdle([&] {
    // Back on the bar: nothing open, but the menu still has the keyboard.
    EXPECT_TRUE(PopupWindows().empty());
    EXPECT_EQ(GetCapture(), f.window);
    headless::Key(VK_ESCAPE);
  });
  headless::WhenIdle([&] { ExpectClosed(); });
  RunProgram();
  EXPECT_TRUE(recorded().commands.empty());
  ExpectClosed();
}

// Key strokes meant for the menu do not reach the focused window.
TEST(MenuKeyboard, TheMenuTakesItsKeys) {
  Frame f = MakeFrame();
  SetFocus(f.window);
  Play({"Alt", "Down", "Down", "Right", "Left", "Esc", "Esc"});
  RunProgram();
  EXPECT_EQ(recorded().keysDown, 0);
  EXPECT_TRUE(recorded().commands.empty());
  ExpectClosed();
}

// The messages a keyboard choice sends the owner, in order.
TEST(MenuKeyboard, MenuMessagesComeInWin32Order) {
  Frame f = MakeFrame();
  Play({"Alt", "Down", "Down", "Enter"});
  RunProgram();
  std::vector<std::string> expected = {"WM_ENTERMENULOOP", "WM_INITMENU", "WM_INITMENUPOPUP 0", "WM_EXITMENULOOP",
                                       "WM_COMMAND 402"};
  EXPECT_MESSAGES(expected, recorded().menuMessages);
  // File (position 0, a popup) on the bar, New, Open, then the closing one.
  std::vector<std::string> selections = {"0/90", "191/80", "192/80", "0/ffff"};
  EXPECT_MESSAGES(selections, recorded().selections);
  EXPECT_EQ(recorded().commandLParams, std::vector<LPARAM>{0});
}

}  // namespace
