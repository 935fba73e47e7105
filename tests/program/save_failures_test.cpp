// File > Save as when it cannot, or must not, write: no image, folders that
// cannot be written, a full disk, names too long for the buffer; and the
// names it writes: the extension added only when missing, an existing file
// replaced without a question, and no other file ever touched.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include "file_commands.h"
#include "image.h"

namespace {

using namespace files;

// A folder with an image open in the program: a picture from a file of its
// own, outside the folder the test saves into.
struct Scene {
  Folder folder, sources;
  Picture picture;
  explicit Scene(const Picture& p) : picture(p) {
    WriteBytes(sources / "source.bmp", Bmp24(picture));
    StartProgram();
    OpenFile(sources / "source.bmp");
    Then([this] { ASSERT_EQ(SurfaceDifference(picture), ""); });
  }
};

// A step: the file holds these bytes, as it did before.
void ExpectBytes(const std::string& path, const Bytes& bytes, const char* what) {
  Then([path, bytes, what] { EXPECT_TRUE(ReadBytes(path) == bytes) << path << " changed: " << what; });
}

void ExpectNames(const Folder& folder, std::vector<std::string> names, const char* what) {
  std::sort(names.begin(), names.end());
  Then([&folder, names, what] { EXPECT_EQ(folder.Names(), names) << what; });
}

Bytes Junk(size_t size) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = uint8_t(i * 37 + 11);
  return b;
}

TEST(SaveDialog, TitleFilterEmptyNameAndTheRecordTheProgramFills) {
  Scene scene(TwoColours(8, 8));
  for (int round = 0; round < 2; ++round) {
    ChooseSaveAs(IDM_SAVE_4BPP);
    Then([round] {
      HWND dialog = Front();
      EXPECT_EQ(Text(dialog), "Save File As ...");
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), app.hwndFrame);
      EXPECT_EQ(ItemText(dialog, cmb1), "Bitmap Files (*.bmp)");
      EXPECT_EQ(SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0), 1) << "one filter";
      EXPECT_EQ(ItemText(dialog, IDOK), "Save");
      EXPECT_EQ(ItemText(dialog, edt1), "") << "the name field starts empty, round " << round;
      const OPENFILENAMEA& record = app.fileDialog;
      EXPECT_EQ(record.lStructSize, DWORD(OPENFILENAME_SIZE_VERSION_400A));
      EXPECT_EQ(record.lpstrFile, app.fileName);
      EXPECT_EQ(record.nMaxFile, 260u);
      EXPECT_EQ(record.Flags & ~DWORD(OFN_READONLY), DWORD(0x00280000)) << "no OFN_OVERWRITEPROMPT";
      EXPECT_EQ(std::memcmp(record.lpstrFilter, "Bitmap Files (*.bmp)\0*.bmp\0", 28), 0);
      headless::Type("never-written");
      headless::Key(VK_ESCAPE);
    });
    ExpectFrameInFront("Cancel shows no box");
  }
  ExpectNames(scene.folder, {}, "Cancel writes nothing");
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Before any New or Open there is nothing to save: the box says so, and no
// file is made or changed.
TEST(SaveFailures, NoImageWritesNothing) {
  Folder folder;
  Bytes kept = Junk(3000);
  WriteBytes(folder / "kept.bmp", kept);
  StartProgram();
  for (const char* name : {"new", "kept.bmp"}) {
    SaveFile(IDM_SAVE_24BPP, folder / name);
    CloseBox("There is no image to save", "Error");
    ExpectFrameInFront(name);
  }
  ExpectNames(folder, {"kept.bmp"}, "no file made");
  ExpectBytes(folder / "kept.bmp", kept, "no image");
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Places the file cannot go (tests run as root, so a folder without write
// permission would still be written): the box names the path, and nothing
// is left behind, not even a temporary file.
TEST(SaveFailures, AFileThatCannotBeMadeIsReportedAndLeavesNothing) {
  Scene scene(EightColours(20, 10));
  Bytes plain = Junk(100);
  WriteBytes(scene.folder / "plain.txt", plain);
  fs::create_directory(scene.folder / "taken.bmp");
  struct Case {
    const char* what;
    std::string typed;
  };
  const Case cases[] = {
      {"a missing folder", scene.folder / "missing/sub/picture"},
      {"a path through a regular file", scene.folder / "plain.txt/picture"},
      {"a folder of /proc", "/proc/gravolin-picture"},
      {"a folder of the name with its extension", scene.folder / "taken"},  // written, then the rename fails
  };
  for (const Case& c : cases) {
    std::string written = HasBmpExtension(c.typed.c_str()) ? c.typed : c.typed + ".bmp";
    SaveFile(IDM_SAVE_8BPP, c.typed);
    CloseBox("Cannot write " + written, "Error");
    ExpectFrameInFront(c.what);
    ExpectNames(scene.folder, {"plain.txt", "taken.bmp"}, c.what);
  }
  ExpectBytes(scene.folder / "plain.txt", plain, "the regular file");
  Then([&scene] {
    EXPECT_TRUE(fs::is_empty(scene.folder / "taken.bmp"));
    EXPECT_FALSE(Exists("/proc/gravolin-picture.bmp"));
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A write that stops short: the process's file size limit (RLIMIT_FSIZE)
// makes write(2) fail with EFBIG past 4096 bytes, as a full disk fails it with
// ENOSPC. The target keeps every byte it had; the next save, with room
// again, replaces it.
TEST(SaveFailures, AWriteCutShortLeavesTheTargetAsItWas) {
  Scene scene(ManyColours(640, 480));
  std::string target = scene.folder / "photo.bmp";
  Bytes before = Bmp24(TwoColours(5, 5));
  WriteBytes(target, before);
  static rlimit unlimited;
  Then([] {
    signal(SIGXFSZ, SIG_IGN);  // the failed write returns EFBIG instead of ending the process
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit small = {4096, unlimited.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  });
  for (UINT command : {IDM_SAVE_24BPP, IDM_SAVE_8BPP_RLE}) {
    SaveFile(command, target);
    CloseBox("Cannot write " + target, "Error");
    ExpectBytes(target, before, "the write cut short");
    ExpectNames(scene.folder, {"photo.bmp"}, "no temporary file is left");
  }
  Then([] { setrlimit(RLIMIT_FSIZE, &unlimited); });
  SaveFile(IDM_SAVE_24BPP, target);
  CloseBox(target, "Gravolin");
  Then([target] { EXPECT_EQ(ReadBytes(target).size(), 922690u); });
  ExpectNames(scene.folder, {"photo.bmp"}, "after the save");
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A real full file system: a 64 KB tmpfs (16 pages) mounted at disk in a
// mount namespace of this test process alone, where mounting is allowed.
bool MountSmallDisk(const std::string& disk) {
  fs::create_directory(disk);
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// A step: the small disk holds these names and no others.
void ExpectNamesOnDisk(const std::string& disk, std::vector<std::string> names, const char* what) {
  std::sort(names.begin(), names.end());
  Then([disk, names, what] {
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(disk)) found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names) << what;
  });
}

TEST(SaveFailures, AFullDiskLeavesTheTargetAsItWas) {
  Folder outer;
  std::string disk = outer / "disk";
  if (!MountSmallDisk(disk))
    GTEST_SKIP() << "no tmpfs can be mounted here; the write cut short by RLIMIT_FSIZE covers the failure";
  std::string target = disk + "/photo.bmp";
  Bytes before = Bmp24(EightColours(30, 30));
  WriteBytes(target, before);
  {
    Scene scene(ManyColours(300, 200));  // 180000 bytes at 24 bits: more than the disk holds
    SaveFile(IDM_SAVE_24BPP, target);
    CloseBox("Cannot write " + target, "Error");
    ExpectBytes(target, before, "the full disk");
    ExpectNamesOnDisk(disk, {"photo.bmp"}, "no temporary file is left");
    // A file that fits is written there.
    SaveFile(IDM_SAVE_1BPP, disk + "/small.bmp");
    CloseBox(disk + "/small.bmp", "Gravolin");
    EXPECT_EQ(RunUntilClosed(), 0);
  }
  umount2(disk.c_str(), MNT_DETACH);
}

// A full disk and a file of two names, which is written in place: the
// complete file goes beside it first, and the target then takes its new
// length before a byte of it changes. Here the temporary file fits but the
// grown target does not, so the save fails with both names as they were.
TEST(SaveFailures, AFullDiskLeavesAHardLinkedTargetAsItWas) {
  Folder outer;
  std::string disk = outer / "disk";
  if (!MountSmallDisk(disk)) GTEST_SKIP() << "no tmpfs can be mounted here";
  std::string target = disk + "/photo.bmp", other = disk + "/other-name.bmp";
  Bytes before = Bmp24(EightColours(30, 30));  // one page of the 16
  WriteBytes(target, before);
  ASSERT_EQ(link(target.c_str(), other.c_str()), 0);
  {
    Scene scene(ManyColours(120, 100));  // 37090 bytes at 24 bits: ten pages, twice over too many
    SaveFile(IDM_SAVE_24BPP, target);
    CloseBox("Cannot write " + target, "Error");
    ExpectBytes(target, before, "the full disk");
    ExpectBytes(other, before, "the full disk");
    ExpectNamesOnDisk(disk, {"other-name.bmp", "photo.bmp"}, "no temporary file is left");
    // A picture that fits goes into both names.
    SaveFile(IDM_SAVE_1BPP, target);
    CloseBox(target, "Gravolin");
    Then([target, other] {
      EXPECT_EQ(ReadBytes(target).size(), 1090u + 100 * 16);
      EXPECT_TRUE(ReadBytes(other) == ReadBytes(target));
    });
    EXPECT_EQ(RunUntilClosed(), 0);
  }
  umount2(disk.c_str(), MNT_DETACH);
}

// The buffer holds 259 characters: a name of 256 or more leaves no room for
// ".bmp", so the box says so and nothing is written; a name that already
// ends in ".bmp" needs no room, and a path the dialog cannot fit into the
// buffer at all is never taken for a name.
TEST(SaveNames, NamesTooLongForTheExtension) {
  Scene scene(TwoColours(6, 6));
  std::string deep = scene.folder.path;
  while (deep.size() < 225) deep += "/" + std::string(std::min<size_t>(30, 230 - deep.size()), 'd');
  fs::create_directories(deep);
  auto nameOfLength = [deep](size_t total, const std::string& ending) {
    return deep + "/" + std::string(total - deep.size() - 1 - ending.size(), 'n') + ending;
  };
  struct Case {
    std::string typed;
    bool written;
  };
  const Case cases[] = {
      {nameOfLength(255, ""), true},  // 259 with ".bmp"
      {nameOfLength(256, ""), false},
      {nameOfLength(259, ".x"), false},
      {nameOfLength(259, ".BMP"), true},  // written as typed, 259 characters, its temporary file too
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    SaveFile(IDM_SAVE_4BPP, c.typed);
    if (c.written) {
      std::string path = HasBmpExtension(c.typed.c_str()) ? c.typed : c.typed + ".bmp";
      ASSERT_EQ(path.size(), 259u);
      CloseBox(path, "Gravolin");
      names.push_back(fs::path(path).filename());
    } else {
      CloseBox("The file name is too long", "Error");
    }
    ExpectFrameInFront(c.typed.c_str());
  }
  // 262 characters: the dialog fails with the size it needed in the buffer.
  ChooseSaveAs(IDM_SAVE_4BPP);
  TypeIntoDialog("Save File As ...", deep);
  Then([&deep] { TypeAndEnter(std::string(262 - deep.size() - 1, 'z')); });
  ExpectFrameInFront("a path the buffer cannot hold");
  std::sort(names.begin(), names.end());
  Then([&deep, names] {
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(deep)) found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// ".bmp" is added only when the name does not end in it, in any letter
// case; the box shows the name as written.
TEST(SaveNames, TheExtensionIsAddedOnlyWhenMissing) {
  Scene scene(EightColours(9, 9));
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {
      {"upper.BMP", "upper.BMP"}, {"lower.bmp", "lower.bmp"},       {"mixed.bMp", "mixed.bMp"},
      {"plain", "plain.bmp"},     {"other.bmp.txt", "other.bmp.txt.bmp"}, {"short.bm", "short.bm.bmp"},
  };
  std::vector<std::string> names;
  for (const Case& c : cases) {
    SaveFile(IDM_SAVE_32BPP, scene.folder / c.typed);
    CloseBox(scene.folder / c.written, "Gravolin");
    names.push_back(c.written);
  }
  ExpectNames(scene.folder, names, "one file for each name, none with a second extension");
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Picking an existing file in the list replaces it at once: the next box is
// the confirmation. Files of the user's with names like temporary files, of
// the "photo.bm~" and the "photo~000" kinds, and a folder and a link named
// as the save's own temporary file would be, are passed over and not
// touched.
TEST(SaveNames, AnExistingFileIsReplacedWithoutAQuestionAndNoOtherFileIsTouched) {
  Scene scene(ManyColours(33, 21));
  Bytes old = Junk(5000), nearOld = Junk(10), nearNew = Junk(20);
  WriteBytes(scene.folder / "old.bmp", old);
  WriteBytes(scene.folder / "old.bm~", nearOld);
  WriteBytes(scene.folder / "old~000", nearNew);
  fs::create_directory(scene.folder / "old~001");
  WriteBytes(scene.folder / "old~000.bmp", nearNew);
  fs::create_directory(scene.folder / "old.bmp.gravolin~0");
  WriteBytes(scene.sources / "elsewhere.bmp", nearOld);
  fs::create_symlink(scene.sources / "elsewhere.bmp", scene.folder / "old.bmp.gravolin~1");
  ChooseSaveAs(IDM_SAVE_24BPP);
  PickFromList("Save File As ...", scene.folder.path, "old.bmp");
  CloseBox(scene.folder / "old.bmp", "Gravolin");
  Then([&scene] {
    Bytes file = ReadBytes(scene.folder / "old.bmp");
    EXPECT_EQ(file.size(), 1090u + 21 * 100) << "the new file, rows of 100 bytes";
    ASSERT_GE(file.size(), 2u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
  });
  ExpectBytes(scene.folder / "old.bm~", nearOld, "a file named like the old temporary file");
  ExpectBytes(scene.folder / "old~000", nearNew, "a file named like an older temporary file");
  ExpectBytes(scene.folder / "old~000.bmp", nearNew, "the user's photo~000.bmp");
  ExpectBytes(scene.sources / "elsewhere.bmp", nearOld, "the file the link leads to");
  ExpectNames(scene.folder,
              {"old.bm~", "old.bmp", "old.bmp.gravolin~0", "old.bmp.gravolin~1", "old~000", "old~000.bmp", "old~001"},
              "nothing left over");
  Then([&scene] {
    EXPECT_TRUE(fs::is_empty(scene.folder / "old~001"));
    EXPECT_TRUE(fs::is_empty(scene.folder / "old.bmp.gravolin~0"));
    EXPECT_TRUE(fs::is_symlink(scene.folder / "old.bmp.gravolin~1"));
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A Cyrillic name is typed in code page 1251, shown so in the box, stored in
// UTF-8 by the file system, and listed again in 1251 to be opened.
TEST(SaveNames, ACyrillicNameIsSavedAndOpenedAgain) {
  Scene scene(EightColours(12, 7));
  const std::string typed1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Privet" in Cyrillic
  const std::string storedUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.bmp";
  SaveFile(IDM_SAVE_4BPP_RLE, scene.folder / typed1251);
  CloseBox(scene.folder / (typed1251 + ".bmp"), "Gravolin");
  ExpectNames(scene.folder, {storedUtf8}, "the name in UTF-8 on disk");
  NewImage(3, 3);
  ChooseByMouse(IDM_OPEN);
  PickFromList("Open A File", scene.folder.path, typed1251 + ".bmp");
  Then([&scene] { EXPECT_EQ(SurfaceDifference(scene.picture), ""); });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
