// The tab control and the combo box in a modal dialog built as the pen and
// brush dialog builds it: each page a modeless child dialog of the tab
// control, made afresh at every switch, with the dialog keyboard around them.
#include <commctrl.h>

#include <string>

#include "dialog_test_util.h"
#include "window_test_util.h"

using Messages = std::vector<std::string>;
using testutil::Pixel;

namespace {

const char* const kHatches[] = {"HS_BDIAGONAL", "HS_CROSS", "HS_DIAGCROSS", "HS_FDIAGONAL", "HS_HORIZONTAL",
                                "HS_VERTICAL"};

struct Tabbed {
  HWND dialog = nullptr;
  HWND tab = nullptr;
  HWND page = nullptr;
  int pagesMade = 0;
  Messages dialogHeard;  // what reaches the dialog's procedure
  Messages pageHeard;    // what reaches the page's
} tabbed;

std::string Command(WPARAM wParam) {
  return "WM_COMMAND " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam));
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* name : kHatches) SendDlgItemMessageA(page, 1007, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessageA(page, 1007, CB_SETCURSEL, 1, 0);
  } else if (message == WM_COMMAND) {
    tabbed.pageHeard.push_back(Command(wParam));
  }
  return 0;
}

HWND MakePage() {
  ++tabbed.pagesMade;
  return CreateDialogParamA(nullptr, "TABPAGE", tabbed.tab, PageProc, 0);
}

INT_PTR CALLBACK TabbedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      tabbed.dialog = dialog;
      tabbed.tab = GetDlgItem(dialog, 1000);
      const char* labels[] = {"Pen", "Brush"};
      for (int i = 0; i < 2; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(labels[i]);
        SendMessageA(tabbed.tab, TCM_INSERTITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
      }
      tabbed.page = MakePage();
      return 0;
    }
    case WM_NOTIFY: {
      UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
      tabbed.dialogHeard.push_back("WM_NOTIFY " + std::to_string(int(code)));
      if (code == TCN_SELCHANGE) {
        DestroyWindow(tabbed.page);
        tabbed.page = MakePage();
      }
      return 0;
    }
    case WM_COMMAND:
      tabbed.dialogHeard.push_back(Command(wParam));
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, INT_PTR(wParam));
      return 0;
  }
  return 0;
}

// Runs TABBED modally, one step per idle moment; the last step ends it.
INT_PTR RunTabbed(const std::vector<std::function<void()>>& steps) {
  tabbed = Tabbed{};
  HWND owner = dlgtest::MakeOwner();
  for (const auto& step : steps) headless::WhenIdle(step);
  INT_PTR result = DialogBoxParamA(nullptr, "TABBED", owner, TabbedProc, 0);
  DestroyWindow(owner);
  return result;
}

RECT ScreenRectOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r;
}

POINT TabCenter(int index) {
  RECT r = {};
  SendMessageA(tabbed.tab, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
  POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tabbed.tab, &p);
  return p;
}

HWND Combo() { return GetDlgItem(tabbed.page, 1007); }
bool Dropped() { return SendMessageA(Combo(), CB_GETDROPPEDSTATE, 0, 0) != 0; }
LRESULT HatchIndex() { return SendMessageA(Combo(), CB_GETCURSEL, 0, 0); }

std::string Notify(UINT code) { return "WM_NOTIFY " + std::to_string(int(code)); }

}  // namespace

TEST(TabDialog, APageIsPaintedInsideTheTabControlAndRebuiltAtEachSwitch) {
  HWND firstPage = nullptr;
  INT_PTR result = RunTabbed({
      [&] {
        firstPage = tabbed.page;
        ASSERT_TRUE(IsWindow(firstPage));
        EXPECT_EQ(tabbed.tab, GetParent(firstPage));
        EXPECT_EQ(0, SendMessageA(tabbed.tab, TCM_GETCURSEL, 0, 0));
        // The page sits below the tabs, inside the tab control.
        RECT page = ScreenRectOf(firstPage), tab = ScreenRectOf(tabbed.tab), item = {};
        SendMessageA(tabbed.tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_GE(page.top, tab.top + item.bottom);
        EXPECT_LE(page.bottom, tab.bottom);
        testutil::SaveScreenshot("tab_dialog.bmp");
        // The page's group box frame shows where the page is: the tab
        // control painted below it, not over it.
        HWND group = GetWindow(firstPage, GW_CHILD);
        RECT frame = ScreenRectOf(group);
        int dark = 0;
        for (int x = frame.left; x < frame.right; ++x)
          for (int y = frame.top; y < frame.top + 12; ++y)
            if (headless::ScreenPixel(x, y) == Pixel(GetSysColor(COLOR_BTNSHADOW))) ++dark;
        EXPECT_GT(dark, 50);
        tabbed.dialogHeard.clear();
        POINT p = TabCenter(1);
        headless::Click(p.x, p.y);
      },
      [&] {
        EXPECT_FALSE(IsWindow(firstPage));
        EXPECT_TRUE(IsWindow(tabbed.page));
        EXPECT_EQ(2, tabbed.pagesMade);
        EXPECT_EQ(1, SendMessageA(tabbed.tab, TCM_GETCURSEL, 0, 0));
        EXPECT_MESSAGES((Messages{Notify(TCN_SELCHANGING), Notify(TCN_SELCHANGE), Notify(NM_CLICK)}),
                        tabbed.dialogHeard);
        headless::Key(VK_ESCAPE);
      },
  });
  EXPECT_EQ(IDCANCEL, result);
}

TEST(TabDialog, TheComboOfAPageTellsThePageAndKeepsEnterAndEscapeFromTheDialog) {
  INT_PTR result = RunTabbed({
      [&] {
        tabbed.dialogHeard.clear();
        dlgtest::ClickOn(Combo());
      },
      [&] {
        ASSERT_TRUE(Dropped());
        testutil::SaveScreenshot("tab_dialog_combo.bmp");
        // The fourth row of the list, under the box.
        RECT box = ScreenRectOf(Combo());
        HWND list = WindowFromPoint({box.left + 5, box.bottom + 3});
        RECT client;
        GetClientRect(list, &client);
        POINT row = {client.right / 2, 3 * client.bottom / 6 + client.bottom / 12};
        ClientToScreen(list, &row);
        headless::Click(row.x, row.y);
      },
      [&] {
        EXPECT_FALSE(Dropped());
        EXPECT_EQ(3, HatchIndex());
        // F4, Down and Enter: Enter chooses in the list, the dialog stays.
        headless::Key(VK_F4);
        headless::Key(VK_DOWN);
        headless::Key(VK_RETURN);
      },
      [&] {
        EXPECT_FALSE(Dropped());
        EXPECT_EQ(4, HatchIndex());
        headless::Key(VK_F4);
        headless::Key(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(Dropped());
        EXPECT_EQ(4, HatchIndex());
        EXPECT_TRUE(IsWindowVisible(tabbed.dialog));
        // With the list closed, Escape is the dialog's again.
        headless::Key(VK_ESCAPE);
      },
  });
  EXPECT_EQ(IDCANCEL, result);
  // The page heard its combo; the dialog heard only its Cancel.
  EXPECT_MESSAGES((Messages{Command(MAKEWPARAM(IDCANCEL, 0))}), tabbed.dialogHeard);
  int changes = 0;
  for (const std::string& m : tabbed.pageHeard)
    if (m == Command(MAKEWPARAM(1007, CBN_SELCHANGE))) ++changes;
  EXPECT_EQ(2, changes) << testutil::Join(tabbed.pageHeard);
}

// The keyboard as Win32 gives it: the dialog opens at OK; Tab walks the
// buttons and the page's tab stops, never stopping at the tab control
// itself, which is the page's container; a click focuses the tab control,
// whose arrows switch pages as a click does; Ctrl+Tab is Tab.
TEST(TabDialog, TheKeyboardWalksTheButtonsAndThePageAndArrowsOnTheTabsSwitchPages) {
  std::vector<int> focus;
  auto note = [&] { focus.push_back(dlgtest::IdOf(GetFocus())); };
  auto tab = [&] {
    note();
    headless::Key(VK_TAB);
  };
  HWND firstPage = nullptr;
  INT_PTR result = RunTabbed({
      tab, tab, tab, tab,
      [&] {
        note();
        headless::KeyWith(VK_SHIFT, VK_TAB);
      },
      [&] {
        note();
        firstPage = tabbed.page;
        POINT p = TabCenter(1);
        headless::Click(p.x, p.y);
      },
      [&] {
        note();
        EXPECT_FALSE(IsWindow(firstPage));
        tabbed.dialogHeard.clear();
        headless::Key(VK_LEFT);
      },
      [&] {
        EXPECT_EQ(0, SendMessageA(tabbed.tab, TCM_GETCURSEL, 0, 0));
        EXPECT_EQ(3, tabbed.pagesMade);
        EXPECT_MESSAGES((Messages{Notify(TCN_SELCHANGING), Notify(TCN_SELCHANGE)}), tabbed.dialogHeard);
        note();
        headless::KeyWith(VK_CONTROL, VK_TAB);
      },
      [&] {
        note();
        EXPECT_EQ(0, SendMessageA(tabbed.tab, TCM_GETCURSEL, 0, 0)) << "Ctrl+Tab switches nothing";
        headless::Key(VK_ESCAPE);
      },
  });
  EXPECT_EQ(IDCANCEL, result);
  // OK at the opening; Cancel; the page's "...." and list; OK again, past the
  // tab control; back to the list; the tab control, clicked, keeps the focus
  // through its pages; Ctrl+Tab goes on to OK.
  std::vector<int> expected = {IDOK, IDCANCEL, 3002, 1007, IDOK, 1007, 1000, 1000, IDOK};
  EXPECT_EQ(focus, expected);
}
