// The open and save dialogs as a user meets them: title and filter, the
// folder listing, going into and out of folders by double click and Enter,
// typed names and paths, and the refusals that keep the dialog open.
#include "filedialog_fixture.h"

using fdtest::Front;
using fdtest::Listed;
using fdtest::Request;
using fdtest::Tree;

namespace {

using Strings = std::vector<std::string>;

// root: folders Alpha, beta (with inner.bmp), .hidden; files b.bmp, A.BMP,
// Zeta.Bmp, c.txt, notes, .secret.bmp.
void MakeTree(const Tree& tree) {
  // These names tell the listing's rules apart: dot names are left out, c.txt and notes fail a
  // *.bmp filter, and A.BMP and Zeta.Bmp try matching and sorting in mixed case.
  tree.Folder("Alpha");
  tree.Folder("beta");
  tree.Folder(".hidden");
  tree.File("beta/inner.bmp");
  tree.File("beta/other.txt");
  for (const char* name : {"b.bmp", "A.BMP", "Zeta.Bmp", "c.txt", "notes", ".secret.bmp"}) tree.File(name);
}

// What *.bmp shows of the root: the parent entry, then folders with a slash at the end, then
// files, sorted without regard to case. By bytes Zeta.Bmp would come before b.bmp, since 'Z' is
// 0x5A and 'b' is 0x62.
const Strings kRootListing = {"../", "Alpha/", "beta/", "A.BMP", "b.bmp", "Zeta.Bmp"};

}  // namespace

TEST(FileDialogOpen, ShowsTitleFilterAndTheFolderSortedFoldersFirst) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open A File", fdtest::kOpenFlags);
  r.StartIn(tree.path);
  // GetOpenFileNameA below returns once the dialog is closed, so the checks are queued first and
  // run inside that call. The step has to end by closing the dialog, or the call would go on
  // waiting.
  headless::WhenIdle([&] {
    HWND dialog = Front();
    EXPECT_NE(owner, dialog);
    EXPECT_EQ(owner, GetWindow(dialog, GW_OWNER));
    EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner waits while the dialog is open";
    EXPECT_EQ("Open A File", fdtest::Text(dialog));
    EXPECT_EQ("BMP", fdtest::ItemText(dialog, cmb1));
    EXPECT_EQ("Look in:", fdtest::ItemText(dialog, stc4));
    EXPECT_EQ(tree.path, fdtest::ItemText(dialog, stc1));
    EXPECT_EQ("File name:", fdtest::ItemText(dialog, stc3));
    EXPECT_EQ("Files of type:", fdtest::ItemText(dialog, stc2));
    EXPECT_EQ("Open", fdtest::ItemText(dialog, IDOK));
    EXPECT_EQ("Cancel", fdtest::ItemText(dialog, IDCANCEL));
    EXPECT_EQ("", fdtest::ItemText(dialog, edt1)) << "the name field starts empty";
    EXPECT_EQ(GetDlgItem(dialog, edt1), GetFocus());
    EXPECT_EQ(kRootListing, Listed(dialog));
    headless::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
  // A cancel and a failure both return FALSE; the extended error of 0 is what marks the cancel.
  // The buffer, zeroed by Request, stays empty.
  EXPECT_EQ(0u, CommDlgExtendedError());
  EXPECT_EQ(0, r.file[0]);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(owner, GetActiveWindow());
}

TEST(FileDialogOpen, DefaultTitlesAndButtonsOfOpenAndSave) {
  Tree tree;
  HWND owner = fdtest::MakeOwner();
  struct Case {
    bool save;
    const char* title;
    const char* button;
  };
  for (const Case& c : {Case{false, "Open", "Open"}, Case{true, "Save As", "Save"}}) {
    Request r(owner, nullptr, 0, "Bitmap Files (*.bmp)\0*.bmp\0");
    r.StartIn(tree.path);
    headless::WhenIdle([&] {
      EXPECT_EQ(c.title, fdtest::Text(Front()));
      EXPECT_EQ(c.button, fdtest::ItemText(Front(), IDOK));
      EXPECT_EQ("Bitmap Files (*.bmp)", fdtest::ItemText(Front(), cmb1));
      EXPECT_EQ(Strings{"../"}, Listed(Front()));
      // Posted and not sent, so this step returns before the dialog's message loop handles the
      // close. It counts as a cancel, with no extended error.
      PostMessageA(Front(), WM_CLOSE, 0, 0);  // the close box
    });
    EXPECT_FALSE(c.save ? GetSaveFileNameA(&r.ofn) : GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(0u, CommDlgExtendedError());
  }
}

TEST(FileDialogOpen, DoubleClickAndEnterGoIntoFoldersAndChooseFiles) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open A File", fdtest::kOpenFlags);
  r.StartIn(tree.path);
  // Set by the first step and shared by reference with the later ones. An input ends its step and
  // its effect is checked in the next, so the steps must keep this order.
  HWND dialog = nullptr;
  headless::WhenIdle([&] {
    dialog = Front();
    fdtest::DoubleClickItem(dialog, "beta/");
  });
  headless::WhenIdle([&] {
    EXPECT_EQ((Strings{"../", "inner.bmp"}), Listed(dialog));
    EXPECT_EQ(tree.Path("beta"), fdtest::ItemText(dialog, stc1));
    // Keyboard: into the list, onto "..", Enter.
    SetFocus(GetDlgItem(dialog, lst1));
    headless::Key(VK_HOME);
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ(kRootListing, Listed(dialog));
    EXPECT_EQ(tree.path, fdtest::ItemText(dialog, stc1));
    headless::Key(VK_DOWN);  // a fresh list: the first key selects the first item, ".."
    headless::Key(VK_DOWN);  // "Alpha/"
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ(Strings{"../"}, Listed(dialog)) << "Alpha is empty";
    // The new list has no selection yet, so one Down lands on "../", its sole entry, and Enter
    // goes back up.
    headless::Key(VK_DOWN);
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ(kRootListing, Listed(dialog));
    fdtest::DoubleClickItem(dialog, "b.bmp");
  });
  ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
  EXPECT_EQ(tree.Path("b.bmp"), r.file);
  // Both offsets count from the start of r.file. With a folder path of 10 characters the slash is
  // at 10, the name at 11, its dot at 12 and "bmp" at 13, hence size + 1 and size + 3.
  EXPECT_EQ(tree.path.size() + 1, r.ofn.nFileOffset);
  EXPECT_EQ(tree.path.size() + 3, r.ofn.nFileExtension);
  EXPECT_EQ(1u, r.ofn.nFilterIndex);
  EXPECT_EQ(0u, CommDlgExtendedError());
}

TEST(FileDialogOpen, AClickPutsTheFileNameInTheEditAndEnterInTheListChoosesIt) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open A File", fdtest::kOpenFlags);
  r.StartIn(tree.path);
  headless::WhenIdle([&] {
    fdtest::ClickItem(Front(), "Zeta.Bmp");
  });
  headless::WhenIdle([&] {
    EXPECT_EQ("Zeta.Bmp", fdtest::ItemText(Front(), edt1));
    fdtest::ClickItem(Front(), "beta/");
  });
  headless::WhenIdle([&] {
    EXPECT_EQ("Zeta.Bmp", fdtest::ItemText(Front(), edt1)) << "a folder leaves the name alone";
    headless::Key(VK_END);  // the keyboard selects too
  });
  headless::WhenIdle([&] {
    EXPECT_EQ("Zeta.Bmp", fdtest::ItemText(Front(), edt1));
    // End had landed on Zeta.Bmp, the last entry, whose name was in the edit already. Up moves to
    // b.bmp, and the new name in the next step shows that keys fill the edit as clicks do.
    headless::Key(VK_UP);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ("b.bmp", fdtest::ItemText(Front(), edt1));
    headless::Key(VK_RETURN);
  });
  ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
  EXPECT_EQ(tree.Path("b.bmp"), r.file);
}

TEST(FileDialogOpen, TypedNamesAndPathsAreTakenFromTheFolderShown) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  struct Case {
    std::string typed;
    std::string expected;  // relative to the tree
  };
  // Backslashes count as slashes, and "." and ".." are resolved, so Alpha/../beta/./inner.bmp
  // comes back without Alpha/.. and the dot. The *.bmp filter governs the listing and not typed
  // names, which is why notes and other.txt are taken.
  const Case cases[] = {
      {"b.bmp", "b.bmp"},
      {"  A.BMP  ", "A.BMP"},  // spaces round the name do not count
      {"beta/inner.bmp", "beta/inner.bmp"},
      {"beta\\inner.bmp", "beta/inner.bmp"},
      {"Alpha/../beta/./inner.bmp", "beta/inner.bmp"},
      {tree.Path("beta/other.txt"), "beta/other.txt"},  // absolute, and any type
      {"notes", "notes"},
  };
  for (const Case& c : cases) {
    Request r(owner, "Open A File", fdtest::kOpenFlags);
    r.StartIn(tree.path);
    headless::WhenIdle([&] { fdtest::TypeName(c.typed.c_str()); });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn)) << c.typed;
    EXPECT_EQ(tree.Path(c.expected), r.file) << c.typed;
  }
}

TEST(FileDialogOpen, ATypedFolderOrPatternChangesTheListing) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open A File", fdtest::kOpenFlags);
  r.StartIn(tree.path);
  // A typed name that turns out to be a folder is entered and not returned. The next step can type
  // at once, since the emptied edit keeps the focus.
  headless::WhenIdle([&] { fdtest::TypeName("beta"); });
  headless::WhenIdle([&] {
    EXPECT_EQ(tree.Path("beta"), fdtest::ItemText(Front(), stc1));
    EXPECT_EQ("", fdtest::ItemText(Front(), edt1)) << "the folder's name is used up";
    // A typed pattern replaces the filter's *.bmp for the listing. It matches without regard to
    // case: *.TXT finds other.txt, while inner.bmp drops out.
    fdtest::TypeName("*.TXT");
  });
  headless::WhenIdle([&] {
    EXPECT_EQ((Strings{"../", "other.txt"}), Listed(Front()));
    fdtest::TypeName(tree.path.c_str());
  });
  headless::WhenIdle([&] {
    EXPECT_EQ((Strings{"../", "Alpha/", "beta/", "c.txt"}), Listed(Front())) << "the pattern stays";
    headless::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
}

TEST(FileDialogOpen, AMissingFileIsRefusedWithAMessageAndTheDialogStays) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open A File", fdtest::kOpenFlags);
  r.StartIn(tree.path);
  HWND dialog = nullptr;
  headless::WhenIdle([&] {
    dialog = Front();
    // kOpenFlags holds OFN_FILEMUSTEXIST, which turns a missing name into a message box. The box
    // becomes the active window, so Front() gives the box until it is dismissed.
    fdtest::TypeName("missing.bmp");
  });
  headless::WhenIdle([&] {
    HWND box = Front();
    EXPECT_NE(dialog, box);
    EXPECT_EQ(dialog, GetWindow(box, GW_OWNER));
    EXPECT_EQ("Open A File", fdtest::Text(box));
    EXPECT_EQ("missing.bmp\nFile not found.\nCheck the file name and try again.", fdtest::BoxText(box));
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ(dialog, Front()) << "still open";
    EXPECT_EQ(GetDlgItem(dialog, edt1), GetFocus());
    EXPECT_EQ("missing.bmp", fdtest::ItemText(dialog, edt1));
    fdtest::TypeName("nowhere/x.bmp");  // replaces the selected name
  });
  headless::WhenIdle([&] {
    // A missing folder has its own message, apart from the one for a missing file, and the text
    // repeats the path as typed.
    EXPECT_EQ("nowhere/x.bmp\nPath does not exist.\nCheck the path and try again.", fdtest::BoxText(Front()));
    headless::Key(VK_RETURN);
  });
  // The Enter before closed just the box, so this Escape reaches the dialog and cancels it. After
  // two refusals and a cancel the buffer is still empty.
  headless::WhenIdle([&] { headless::Key(VK_ESCAPE); });
  EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
  EXPECT_EQ(0u, CommDlgExtendedError());
  EXPECT_EQ(0, r.file[0]);
}

TEST(FileDialogSave, ANewNameIsTakenAndReplacingAsksOnlyWhenTold) {
  Tree tree;
  MakeTree(tree);
  HWND owner = fdtest::MakeOwner();
  {
    // kSaveFlags has neither OFN_FILEMUSTEXIST nor OFN_OVERWRITEPROMPT, so a new name passes here
    // and an existing one passes in the next block.
    Request r(owner, "Save File As ...", fdtest::kSaveFlags, "Bitmap Files (*.bmp)\0*.bmp\0");
    r.StartIn(tree.path);
    headless::WhenIdle([&] { fdtest::TypeName("new.bmp"); });
    ASSERT_TRUE(GetSaveFileNameA(&r.ofn));
    EXPECT_EQ(tree.Path("new.bmp"), r.file);
  }
  {
    Request r(owner, "Save File As ...", fdtest::kSaveFlags, "Bitmap Files (*.bmp)\0*.bmp\0");
    r.StartIn(tree.path);
    headless::WhenIdle([&] { fdtest::DoubleClickItem(Front(), "b.bmp"); });
    ASSERT_TRUE(GetSaveFileNameA(&r.ofn)) << "an existing file, no question";
    EXPECT_EQ(tree.Path("b.bmp"), r.file);
  }
  {
    Request r(owner, "Save File As ...", fdtest::kSaveFlags | OFN_OVERWRITEPROMPT, "Bitmap Files (*.bmp)\0*.bmp\0");
    r.StartIn(tree.path);
    HWND dialog = nullptr;
    headless::WhenIdle([&] {
      dialog = Front();
      fdtest::TypeName("b.bmp");
    });
    headless::WhenIdle([&] {
      EXPECT_EQ("b.bmp already exists.\nDo you want to replace it?", fdtest::BoxText(Front()));
      headless::Key(VK_TAB);  // to No
      headless::Key(VK_RETURN);
    });
    headless::WhenIdle([&] {
      // No closes the question and leaves the dialog with b.bmp still in its edit, so Enter
      // submits the same name and the question comes a second time.
      EXPECT_EQ(dialog, Front());
      headless::Key(VK_RETURN);
    });
    headless::WhenIdle([&] { headless::Key(VK_RETURN); });  // Yes, the default
    ASSERT_TRUE(GetSaveFileNameA(&r.ofn));
    EXPECT_EQ(tree.Path("b.bmp"), r.file);
  }
}
