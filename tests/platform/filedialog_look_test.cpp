// How the file dialogs look: their size, every text inside its control, a
// long folder path shortened at its start, and screenshots of both dialogs
// (filedialog_open.bmp and filedialog_save.bmp, see screenshot.h).
#include "filedialog_fixture.h"

using fdtest::Front;
using fdtest::Request;
using fdtest::Tree;

namespace {

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The text's extent in the control's own font.
SIZE TextSize(HWND control, const std::string& text) {
  HDC dc = GetDC(control);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  RECT r = {0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// Every label and button of the dialog shows its whole text.
void ExpectTextsFit(HWND dialog) {
  int checked = 0;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    std::string kind = ClassOf(c);
    if (kind != "Static" && kind != "Button" && kind != "ComboBox") continue;
    std::string text = fdtest::Text(c);
    RECT client;
    GetClientRect(c, &client);
    SIZE size = TextSize(c, text);
    // A push button keeps room for its edges and the focus rectangle, a
    // combo box for its arrow button.
    int margin = kind == "Button" ? 8 : kind == "ComboBox" ? GetSystemMetrics(SM_CXVSCROLL) + 4 : 0;
    EXPECT_LE(size.cx + margin, client.right) << "\"" << text << "\" is cut";
    EXPECT_LE(size.cy, client.bottom) << "\"" << text << "\" is cut";
    ++checked;
  }
  EXPECT_EQ(7, checked) << "four labels, the filter, two buttons";
}

void Look(bool save, const Tree& tree, const char* shot) {
  HWND owner = fdtest::MakeOwner();
  Request r(owner, save ? "Save File As ..." : "Open A File", save ? fdtest::kSaveFlags : fdtest::kOpenFlags,
            save ? "Bitmap Files (*.bmp)\0*.bmp\0" : "BMP\0*.bmp\0");
  r.StartIn(tree.path);
  headless::WhenIdle([&] {
    HWND dialog = Front();
    RECT frame;
    GetWindowRect(dialog, &frame);
    EXPECT_NEAR(420, frame.right - frame.left, 40);
    EXPECT_NEAR(300, frame.bottom - frame.top, 40);
    ExpectTextsFit(dialog);
    fdtest::ClickItem(dialog, "image101.bmp");
  });
  headless::WhenIdle([&] {
    testutil::SaveScreenshot(shot, tree.path);
    headless::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(save ? GetSaveFileNameA(&r.ofn) : GetOpenFileNameA(&r.ofn));
  DestroyWindow(owner);
}

void MakeTree(const Tree& tree) {
  tree.Folder("Pictures");
  tree.Folder("\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE");  // "Foto" in Cyrillic
  for (int i = 0; i < 14; ++i) tree.File("image" + std::to_string(100 + i) + ".bmp");
  tree.File("sunset.bmp");
}

}  // namespace

TEST(FileDialogLook, OpenDialogTextsFitAndAScreenshotIsSaved) {
  Tree tree;
  MakeTree(tree);
  Look(false, tree, "filedialog_open.bmp");
}

TEST(FileDialogLook, SaveDialogTextsFitAndAScreenshotIsSaved) {
  Tree tree;
  MakeTree(tree);
  Look(true, tree, "filedialog_save.bmp");
}

TEST(FileDialogLook, ALongFolderPathLosesItsStartAndKeepsItsEnd) {
  Tree tree;
  std::string deep = "a-rather-long-folder-name/another-long-folder-name/and-a-third-one/the-folder-itself";
  tree.Folder(deep);
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open", fdtest::kOpenFlags);
  r.StartIn(tree.Path(deep));
  headless::WhenIdle([&] {
    HWND label = GetDlgItem(Front(), stc1);
    std::string shown = fdtest::Text(label);
    EXPECT_EQ("...", shown.substr(0, 3));
    EXPECT_EQ("/the-folder-itself", shown.substr(shown.size() - 18));
    RECT client;
    GetClientRect(label, &client);
    EXPECT_LE(TextSize(label, shown).cx, client.right);
    EXPECT_GT(TextSize(label, "x" + shown).cx, client.right - 12) << "no more is cut than needed";
    headless::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
}
