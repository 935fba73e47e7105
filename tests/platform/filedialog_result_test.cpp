// What the file dialogs hand back: the path and its offsets, the record
// checks, a path too long for the buffer, names in code page 1251 and names
// without a 1251 form, and the folder a dialog starts in.
#include <unistd.h>

#include <cstring>

#include "filedialog_fixture.h"

using fdtest::Front;
using fdtest::Listed;
using fdtest::Request;
using fdtest::Tree;

namespace {

using Strings = std::vector<std::string>;

// "Privet.bmp" in Cyrillic, as the file system holds it and as 1251 has it.
const char kCyrillicUtf8[] = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.bmp";
const char kCyrillic1251[] = "\xCF\xF0\xE8\xE2\xE5\xF2.bmp";
// Two CJK ideographs: no 1251 form.
const char kForeignUtf8[] = "\xE6\x97\xA5\xE6\x9C\xAC.bmp";

// Chooses name by typing it, in a dialog started in folder.
BOOL TypeAndOpen(Request* r, const std::string& folder, const std::string& name) {
  // The request comes by pointer because ofn.lpstrFile points at the buffer inside it; a copy
  // would still have its path written to the original.
  r->StartIn(folder);
  // With this one step queued, the name has to end the call, by success or by an error. A name
  // refused with a message box would leave the dialog waiting.
  headless::WhenIdle([name] { fdtest::TypeName(name.c_str()); });
  return GetOpenFileNameA(&r->ofn);
}

}  // namespace

TEST(FileDialogResult, NameOffsetsTitleAndFilterIndexFollowWin32) {
  Tree tree;
  HWND owner = fdtest::MakeOwner();
  struct Case {
    const char* name;
    size_t extension;  // from the name's start; 0 for none of Win32's kinds
    bool atEnd;        // no extension: the offset of the terminator
  };
  // The extension starts after the last dot: in archive.tar.gz the dots are at 7 and 11, so it
  // starts at 12. A name with no dot gets the terminator's offset, and one that ends in a dot gets
  // 0.
  const Case cases[] = {
      {"a.bmp", 2, false}, {"archive.tar.gz", 12, false}, {"README", 0, true}, {"dot.", 0, false},
  };
  for (const Case& c : cases) {
    tree.File(c.name);
    Request r(owner, "Open A File", fdtest::kOpenFlags, "Any\0*\0");
    // Room for seven characters and the terminator, so archive.tar.gz comes back as archive.
    char title[8] = {};
    r.ofn.lpstrFileTitle = title;
    r.ofn.nMaxFileTitle = sizeof title;
    ASSERT_TRUE(TypeAndOpen(&r, tree.path, c.name)) << c.name;
    std::string path = tree.Path(c.name);
    EXPECT_EQ(path, r.file);
    EXPECT_EQ(tree.path.size() + 1, r.ofn.nFileOffset) << c.name;
    // README and "dot." both have extension 0 in the table, so atEnd is tested first to tell them
    // apart.
    size_t expected = c.atEnd ? path.size() : c.extension ? r.ofn.nFileOffset + c.extension : 0;
    EXPECT_EQ(expected, r.ofn.nFileExtension) << c.name;
    EXPECT_EQ(std::string(c.name).substr(0, sizeof title - 1), title) << "the name alone, cut to its buffer";
    EXPECT_EQ(1u, r.ofn.nFilterIndex);
  }
}

TEST(FileDialogResult, FilterIndexChoosesThePatternAndIsWrittenBack) {
  Tree tree;
  tree.File("a.bmp");
  tree.File("b.txt");
  HWND owner = fdtest::MakeOwner();
  // Pairs of label and pattern, each string ended by a zero; the literal's own terminator after
  // the last \0 makes the empty string that ends the list. A semicolon separates patterns within
  // one pair.
  const char filters[] = "Bitmaps\0*.bmp;*.dib\0Text\0*.txt\0";
  struct Case {
    DWORD index;
    const char* shown;
    Strings listed;
    DWORD written;
  };
  // The index counts from 1. Both 0 and 7 fall outside the two pairs and mean the first, and the
  // call writes back the number really used.
  const Case cases[] = {
      {0, "Bitmaps", {"../", "a.bmp"}, 1},
      {2, "Text", {"../", "b.txt"}, 2},
      {7, "Bitmaps", {"../", "a.bmp"}, 1},  // past the list: the first
  };
  for (const Case& c : cases) {
    Request r(owner, "Open", fdtest::kOpenFlags, filters);
    r.ofn.nFilterIndex = c.index;
    r.StartIn(tree.path);
    headless::WhenIdle([&] {
      EXPECT_EQ(c.shown, fdtest::ItemText(Front(), cmb1));
      EXPECT_EQ(c.listed, Listed(Front()));
      fdtest::DoubleClickItem(Front(), c.listed[1]);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(c.written, r.ofn.nFilterIndex);
  }

  // The user picks the other filter in the "Files of type:" list.
  Request r(owner, "Open", fdtest::kOpenFlags, filters);
  r.StartIn(tree.path);
  headless::WhenIdle([&] {
    SetFocus(GetDlgItem(Front(), cmb1));
    // The box starts on the first pair, as Request leaves the index at 0. Down moves to the
    // second, which must relist the folder and be written back as 2.
    headless::Key(VK_DOWN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ("Text", fdtest::ItemText(Front(), cmb1));
    EXPECT_EQ((Strings{"../", "b.txt"}), Listed(Front()));
    fdtest::DoubleClickItem(Front(), "b.txt");
  });
  ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
  EXPECT_EQ(tree.Path("b.txt"), r.file);
  EXPECT_EQ(2u, r.ofn.nFilterIndex);
}

TEST(FileDialogResult, ThePathMustFitTheBufferOrTheNeededSizeIsWrittenInstead) {
  Tree tree;
  tree.File("picture.bmp");
  HWND owner = fdtest::MakeOwner();
  std::string path = tree.Path("picture.bmp");
  struct Case {
    DWORD maxFile;
    bool fits;
  };
  // nMaxFile counts the terminator: a path of 30 characters fits in 31 and fails in 30. Sizes 2
  // and 1 lie on either side of having room for the two-byte size.
  const Case cases[] = {{DWORD(path.size() + 1), true}, {DWORD(path.size()), false}, {2, false}, {1, false}};
  for (const Case& c : cases) {
    Request r(owner, "Open", fdtest::kOpenFlags);
    // A Z marks a byte the call has not touched. The buffer stays 260 bytes long whatever nMaxFile
    // says, so bytes past the stated size can still be checked.
    std::memset(r.file, 'Z', sizeof r.file);
    r.ofn.nMaxFile = c.maxFile;
    BOOL ok = TypeAndOpen(&r, tree.path, "picture.bmp");
    SCOPED_TRACE(c.maxFile);
    if (c.fits) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(path, r.file);
      EXPECT_EQ(0u, CommDlgExtendedError());
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(DWORD(FNERR_BUFFERTOOSMALL), CommDlgExtendedError());
    if (c.maxFile >= 2) {
      WORD needed = 0;
      // The size comes back as a 16-bit number in the first two bytes; memcpy reads it without
      // assuming that a char array is aligned for WORD.
      std::memcpy(&needed, r.file, 2);
      EXPECT_EQ(path.size() + 1, needed) << "the size needed, terminator included";
      EXPECT_EQ('Z', r.file[2]) << "nothing more is written";
    } else {
      EXPECT_EQ('Z', r.file[0]) << "no room even for the size";
    }
  }
}

TEST(FileDialogResult, TheRecordIsCheckedBeforeAnyDialog) {
  HWND owner = fdtest::MakeOwner();
  struct Case {
    DWORD structSize;
    bool nullFile;
    DWORD error;
  };
  const Case cases[] = {
      {sizeof(OPENFILENAMEA) - 1, false, CDERR_STRUCTSIZE},
      {0, false, CDERR_STRUCTSIZE},
      {sizeof(OPENFILENAMEA), true, CDERR_INITIALIZATION},
  };
  for (const Case& c : cases) {
    Request r(owner, "Open", fdtest::kOpenFlags);
    r.ofn.lStructSize = c.structSize;
    if (c.nullFile) r.ofn.lpstrFile = nullptr;
    // No step is queued for these calls: the checks must fail before a dialog opens, since nothing
    // here would close one.
    EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(c.error, CommDlgExtendedError());
    EXPECT_FALSE(GetSaveFileNameA(&r.ofn));
    EXPECT_EQ(c.error, CommDlgExtendedError());
  }
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  EXPECT_TRUE(IsWindowEnabled(owner));

  // The older, shorter record is a record too.
  Tree tree;
  Request r(owner, "Open", fdtest::kOpenFlags);
  r.ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  r.StartIn(tree.path);
  headless::WhenIdle([] { headless::Key(VK_ESCAPE); });
  EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
  // The 0 shows that FALSE came from the Escape and not from the size check, which would have left
  // CDERR_STRUCTSIZE.
  EXPECT_EQ(0u, CommDlgExtendedError());
}

TEST(FileDialogResult, CyrillicNamesAreShownAndReturnedIn1251) {
  Tree tree;
  tree.File(kCyrillicUtf8);
  tree.File(std::string("\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0") + "/inner.bmp");  // a folder "Papka"
  HWND owner = fdtest::MakeOwner();
  std::string expected = tree.Path(kCyrillic1251);
  {
    Request r(owner, "Open A File", fdtest::kOpenFlags);
    r.StartIn(tree.path);
    headless::WhenIdle([&] {
      EXPECT_EQ((Strings{"../", "\xCF\xE0\xEF\xEA\xE0/", kCyrillic1251}), Listed(Front()));
      // Items are found by comparing the listed bytes, so the 1251 form is needed here although
      // the name on disk is UTF-8.
      fdtest::DoubleClickItem(Front(), kCyrillic1251);
    });
    ASSERT_TRUE(GetOpenFileNameA(&r.ofn));
    EXPECT_EQ(expected, r.file);
  }
  {
    Request r(owner, "Open A File", fdtest::kOpenFlags);
    ASSERT_TRUE(TypeAndOpen(&r, tree.path, kCyrillic1251)) << "typed";
    EXPECT_EQ(expected, r.file);
  }
  {
    Request r(owner, "Open A File", fdtest::kOpenFlags);
    ASSERT_TRUE(TypeAndOpen(&r, tree.path, "\xCF\xE0\xEF\xEA\xE0\\inner.bmp"));
    EXPECT_EQ(tree.Path("\xCF\xE0\xEF\xEA\xE0/inner.bmp"), r.file);
  }
  // The path opens through the ANSI file calls, back in UTF-8.
  HANDLE file = CreateFileA(expected.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(INVALID_HANDLE_VALUE, file);
  CloseHandle(file);
}

TEST(FileDialogResult, ANameWithNo1251FormIsListedButCannotBeChosen) {
  Tree tree;
  tree.File(kForeignUtf8);
  tree.File(std::string("\xE6\x97\xA5") + "/x.bmp");  // a folder with such a name
  tree.File("ok.bmp");
  HWND owner = fdtest::MakeOwner();
  Request r(owner, "Open A File", fdtest::kOpenFlags);
  r.StartIn(tree.path);
  HWND dialog = nullptr;
  headless::WhenIdle([&] {
    dialog = Front();
    EXPECT_EQ((Strings{"../", "?/", "??.bmp", "ok.bmp"}), Listed(dialog));
    fdtest::ClickItem(dialog, "??.bmp");
  });
  headless::WhenIdle([&] {
    EXPECT_EQ("", fdtest::ItemText(dialog, edt1)) << "its name does not go into the edit";
    fdtest::DoubleClickItem(dialog, "??.bmp");
  });
  headless::WhenIdle([&] {
    HWND box = Front();
    EXPECT_EQ(dialog, GetWindow(box, GW_OWNER));
    EXPECT_EQ("The name \"??.bmp\" has characters this program cannot use.\nRename it or choose another.",
              fdtest::BoxText(box));
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ(dialog, Front());
    fdtest::DoubleClickItem(dialog, "?/");
  });
  headless::WhenIdle([&] {
    // A folder is refused like a file, and the message leaves out the slash that the list adds to
    // its name.
    EXPECT_EQ("The name \"?\" has characters this program cannot use.\nRename it or choose another.",
              fdtest::BoxText(Front()));
    headless::Key(VK_RETURN);
  });
  headless::WhenIdle([&] {
    EXPECT_EQ(tree.path, fdtest::ItemText(dialog, stc1)) << "the folder did not open";
    headless::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(GetOpenFileNameA(&r.ofn));
  EXPECT_EQ(0, r.file[0]);
}

TEST(FileDialogResult, StartsInTheInitialFolderElseTheLastChoiceElseTheCurrentFolder) {
  Tree tree;
  tree.File("here/a.bmp");
  tree.File("there/b.bmp");
  tree.File("elsewhere/c.bmp");
  HWND owner = fdtest::MakeOwner();
  char saved[4096] = {};
  ASSERT_TRUE(getcwd(saved, sizeof saved));
  // The current directory belongs to the whole process, so it is saved first and put back at the
  // end; later tests in the same process would otherwise start inside this tree.
  ASSERT_EQ(0, chdir(tree.Path("here").c_str()));

  // Opens the dialog, notes the folder it starts in, then types choose, or cancels if choose is
  // null. The folder is read before the choice, so a choice shows its effect in the next call.
  auto startFolder = [&](const char* initialDir, const char* choose) {
    Request r(owner, "Open", fdtest::kOpenFlags);
    if (initialDir) r.StartIn(initialDir);
    std::string shown;
    headless::WhenIdle([&] {
      shown = fdtest::ItemText(Front(), stc1);
      if (choose) {
        fdtest::TypeName(choose);
      } else {
        headless::Key(VK_ESCAPE);
      }
    });
    EXPECT_EQ(choose != nullptr, GetOpenFileNameA(&r.ofn) != FALSE);
    return shown;
  };
  // The order of these calls matters, as the last choice is remembered from one call to the next.
  // The current directory is checked before a file is chosen here.
  EXPECT_EQ(tree.Path("here"), startFolder(nullptr, nullptr)) << "the current directory";
  EXPECT_EQ(tree.Path("here"), startFolder("", nullptr)) << "an empty initial folder is none";
  EXPECT_EQ(tree.Path("there"), startFolder(tree.Path("there").c_str(), nullptr));
  EXPECT_EQ(tree.Path("here"), startFolder(nullptr, "../there/b.bmp")) << "a cancel is no choice";
  EXPECT_EQ(tree.Path("there"), startFolder(nullptr, nullptr)) << "the folder of the last choice";
  EXPECT_EQ(tree.Path("elsewhere"), startFolder("../elsewhere", nullptr)) << "relative to the current directory";
  // The cancelled visit to elsewhere left the last choice at there, which takes the place of the
  // missing folder.
  EXPECT_EQ(tree.Path("there"), startFolder("missing", nullptr)) << "a missing initial folder is none";
  ASSERT_EQ(0, chdir(saved));
}
