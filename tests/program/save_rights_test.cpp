// File > Save as over files whose rights, owner and links the user expects
// kept: a read-only file is refused and keeps every byte, a saved file keeps
// its mode, owner and group, a symbolic link stays a link and the file it
// points to gets the picture (also one that is not there yet), every name of
// a hard-linked file shows the picture, and a file the user may write in a
// folder the user may not is written in place. Where rights matter the save runs as an
// ordinary user (uid 65534), for whom permissions apply.
#include <sys/stat.h>
#include <unistd.h>

#include "file_commands.h"
#include "ordinary_user.h"

namespace {

using namespace files;
using ordinaryuser::GiveToUser;

// A save the user makes: the name typed, relative to the case's folder, and
// whether it is written (the confirmation box) or refused ("Cannot write").
struct Save {
  const char* what;
  std::string name;
  bool written;
  bool inPlace;  // the file keeps its inode: written into, not replaced
};

const Picture& Saved() {
  static const Picture picture = EightColours(24, 16);
  return picture;
}

// Where the program saves the same picture as a new file, to compare with.
const char ReferenceName[] = "out/reference.bmp";

// The program run by the user: the picture opened, then saved at 24 bits to
// each name, the box each save ends in checked, and last the reference.
void SaveEach(const std::string& folder, const std::vector<Save>& saves) {
  Folder sources;
  WriteBytes(sources / "source.bmp", Bmp24(Saved()));
  StartProgram();
  OpenFile(sources / "source.bmp");
  Then([] { ASSERT_EQ(SurfaceDifference(Saved()), ""); });
  for (const Save& save : saves) {
    std::string path = folder + "/" + save.name;
    SaveFile(IDM_SAVE_24BPP, path);
    if (save.written)
      CloseBox(path, "Gravolin");
    else
      CloseBox("Cannot write " + path, "Error");
    ExpectFrameInFront(save.what);
  }
  SaveFile(IDM_SAVE_24BPP, folder + "/" + ReferenceName);
  CloseBox(folder + "/" + ReferenceName, "Gravolin");
  EXPECT_EQ(RunUntilClosed(), 0);
}

// What a name is before and after a save: the link, if it is one; the file
// it resolves to, with its rights and bytes; the names in both folders.
struct Snapshot {
  bool link = false;
  std::string linkText;
  std::string resolved;
  struct stat file = {};
  Bytes bytes;
  std::vector<std::string> names;
};

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
    names.push_back(folder + "/" + e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Snapshot Take(const std::string& path) {
  Snapshot s;
  struct stat own = {};
  if (lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
    s.link = true;
    s.linkText = fs::read_symlink(path).string();
  }
  std::error_code error;
  s.resolved = fs::canonical(path, error).string();
  stat(s.resolved.c_str(), &s.file);
  s.bytes = ReadBytes(s.resolved);
  s.names = NamesIn(fs::path(path).parent_path());
  for (const std::string& name : NamesIn(fs::path(s.resolved).parent_path())) s.names.push_back(name);
  std::sort(s.names.begin(), s.names.end());
  return s;
}

std::string Octal(mode_t mode) {
  char text[16];
  snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
  return text;
}

// After the saves: a written file holds the reference's bytes and kept its
// mode, owner and group (and its inode when written in place); a refused
// one is as it was; a link is still the same link; no file came or went.
void CheckSaves(const std::string& folder, const std::vector<Save>& saves, const std::vector<Snapshot>& before) {
  Bytes reference = ReadBytes(folder + "/" + ReferenceName);
  ASSERT_EQ(reference.size(), 1090u + 16 * 72) << "the reference save";
  for (size_t i = 0; i < saves.size(); ++i) {
    const Save& save = saves[i];
    SCOPED_TRACE(save.what);
    Snapshot after = Take(folder + "/" + save.name);
    const Snapshot& was = before[i];
    EXPECT_EQ(after.link, was.link);
    EXPECT_EQ(after.linkText, was.linkText);
    EXPECT_EQ(after.resolved, was.resolved);
    EXPECT_TRUE(after.bytes == (save.written ? reference : was.bytes))
        << (save.written ? "not the picture saved" : "the refused file changed");
    EXPECT_EQ(Octal(after.file.st_mode), Octal(was.file.st_mode));
    EXPECT_EQ(after.file.st_uid, was.file.st_uid) << "owner";
    EXPECT_EQ(after.file.st_gid, was.file.st_gid) << "group";
    if (save.inPlace) EXPECT_EQ(after.file.st_ino, was.file.st_ino) << "written in place";
    EXPECT_EQ(after.names, was.names) << "a file came or went";
  }
}

// A file of old bytes, with its mode; owned by the ordinary user.
void MakeFile(const std::string& path, mode_t mode, size_t size = 700) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 29 + 3);
  ASSERT_TRUE(WriteBytes(path, bytes)) << path;
  GiveToUser(path);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// A folder with its mode, owned by the ordinary user unless root keeps it.
void MakeFolder(const std::string& path, mode_t mode, bool usersOwn = true) {
  ASSERT_TRUE(fs::create_directory(path)) << path;
  if (usersOwn) GiveToUser(path);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// Files given to someone else: only root can make them.
void RequireRoot() {
  if (!ordinaryuser::IsRoot()) GTEST_SKIP() << "giving files to other users needs root";
}

// The case run whole: prepare makes the files, the user saves, the saves
// are checked against what prepare left.
void RunSaves(const std::vector<Save>& saves, const std::function<void(const std::string&)>& prepare,
              const std::function<void(const std::string&)>& alsoCheck = nullptr) {
  std::vector<Snapshot> before;
  ordinaryuser::RunCase(
      [&](const std::string& folder) {
        MakeFolder(folder + "/out", 0755);
        prepare(folder);
        for (const Save& save : saves) before.push_back(Take(folder + "/" + save.name));
      },
      [&](const std::string& folder) { SaveEach(folder, saves); },
      [&](const std::string& folder) {
        CheckSaves(folder, saves, before);
        if (alsoCheck) alsoCheck(folder);
      });
}

TEST(SaveRights, AReadOnlyFileIsRefusedAndKeepsEveryByte) {
  const std::vector<Save> saves = {
      {"the user's own file, 0444", "home/readonly.bmp", false, false},
      {"the user's own file, 0400", "home/private-readonly.bmp", false, false},
      {"a 0444 file in a folder the user cannot write", "closed/readonly.bmp", false, false},
      {"a link to a 0444 file", "home/link.bmp", false, false},
      {"a file the user may not write, in the user's folder", "home/roots.bmp", false, false},
  };
  RunSaves(saves, [](const std::string& folder) {
    MakeFolder(folder + "/home", 0755);
    MakeFile(folder + "/home/readonly.bmp", 0444);
    MakeFile(folder + "/home/private-readonly.bmp", 0400);
    MakeFolder(folder + "/closed", 0755, false);
    MakeFile(folder + "/closed/readonly.bmp", 0444);
    ASSERT_EQ(symlink("readonly.bmp", (folder + "/home/link.bmp").c_str()), 0);
    GiveToUser(folder + "/home/link.bmp");
    MakeFile(folder + "/home/roots.bmp", 0644);
    if (ordinaryuser::IsRoot()) {
      ASSERT_EQ(chown((folder + "/home/roots.bmp").c_str(), 0, 0), 0);
    } else {
      ASSERT_EQ(chmod((folder + "/home/roots.bmp").c_str(), 0444), 0);  // the nearest an ordinary user can make
    }
    if (!ordinaryuser::IsRoot()) ASSERT_EQ(chmod((folder + "/closed").c_str(), 0555), 0);
  });
}

// Root ignores permissions, but not the read-only attribute: a file with no
// write bit is refused to root as well.
TEST(SaveRights, NoWriteBitIsRefusedToRootToo) {
  const std::vector<Save> saves = {
      {"0444", "home/readonly.bmp", false, false},
      {"0555", "home/runnable.bmp", false, false},
      {"0000", "home/closed.bmp", false, false},
  };
  std::vector<Snapshot> before;
  Folder folder;
  fs::create_directory(folder / "home");
  fs::create_directory(folder / "out");
  MakeFile(folder / "home/readonly.bmp", 0444);
  MakeFile(folder / "home/runnable.bmp", 0555);
  MakeFile(folder / "home/closed.bmp", 0000);
  for (const Save& save : saves) before.push_back(Take(folder / save.name));
  SaveEach(folder.path, saves);
  CheckSaves(folder.path, saves, before);
}

TEST(SaveRights, ASavedFileKeepsItsModeOwnerAndGroup) {
  const std::vector<Save> saves = {
      {"0600", "home/private.bmp", true, false},   {"0640", "home/group.bmp", true, false},
      {"0604", "home/odd.bmp", true, false},       {"0666", "home/everyone.bmp", true, false},
      {"0700", "home/runnable.bmp", true, false},  {"0620", "home/group-writes.bmp", true, false},
  };
  RunSaves(saves, [](const std::string& folder) {
    MakeFolder(folder + "/home", 0755);
    const std::pair<const char*, mode_t> files[] = {
        {"private.bmp", 0600}, {"group.bmp", 0640},    {"odd.bmp", 0604},
        {"everyone.bmp", 0666}, {"runnable.bmp", 0700}, {"group-writes.bmp", 0620},
    };
    for (const auto& file : files) MakeFile(folder + "/home/" + file.first, file.second);
  });
}

// A file of another owner, or of a group the user is not in, that the user
// may write: the new file could not be given that owner or group, so the
// file is written in place and stays theirs.
TEST(SaveRights, SomeoneElsesFileIsWrittenInPlaceAndStaysTheirs) {
  const std::vector<Save> saves = {
      {"another user's 0666 file", "shared/theirs.bmp", true, true},
      {"the user's file of another group", "shared/group.bmp", true, true},
      {"another user's 0666 file in a sticky folder", "sticky/theirs.bmp", true, true},
  };
  RunSaves(saves, [](const std::string& folder) {
    RequireRoot();
    if (testing::Test::IsSkipped()) return;
    MakeFolder(folder + "/shared", 0777, false);
    MakeFolder(folder + "/sticky", 01777, false);
    for (const char* name : {"/shared/theirs.bmp", "/sticky/theirs.bmp"}) {
      MakeFile(folder + name, 0666);
      ASSERT_EQ(chown((folder + name).c_str(), 4242, 4343), 0);
    }
    MakeFile(folder + "/shared/group.bmp", 0644);
    ASSERT_EQ(chown((folder + "/shared/group.bmp").c_str(), ordinaryuser::UserId, 0), 0);
  });
}

// No new file can be made beside the target, but the target may be written:
// it is written in place, also when the user names it through a link.
TEST(SaveRights, AWritableFileInAFolderTheUserCannotWriteIsWrittenInPlace) {
  const std::vector<Save> saves = {
      {"the user's file", "closed/mine.bmp", true, true},
      {"a file anyone may write", "closed/anyones.bmp", true, true},
      {"a link from the user's folder", "home/link.bmp", true, true},
  };
  RunSaves(saves, [](const std::string& folder) {
    MakeFolder(folder + "/home", 0755);
    MakeFolder(folder + "/closed", 0755, false);
    MakeFile(folder + "/closed/mine.bmp", 0644);
    MakeFile(folder + "/closed/anyones.bmp", 0666);
    if (ordinaryuser::IsRoot()) ASSERT_EQ(chown((folder + "/closed/anyones.bmp").c_str(), 0, 0), 0);
    ASSERT_EQ(symlink("../closed/mine.bmp", (folder + "/home/link.bmp").c_str()), 0);
    GiveToUser(folder + "/home/link.bmp");
    if (!ordinaryuser::IsRoot()) ASSERT_EQ(chmod((folder + "/closed").c_str(), 0555), 0);
  });
}

// A file with more names than one (hard links) is written in place, so that
// every name shows the new picture and all stay one file with its rights:
// saved by its first name, by another, and through a symbolic link.
const std::vector<Save>& HardLinkSaves() {
  static const std::vector<Save> saves = {
      {"the first of three names", "home/three.bmp", true, true},
      {"the second of two names", "home/second.bmp", true, true},
      {"a symbolic link to a file of two names", "home/link.bmp", true, true},
  };
  return saves;
}

void PrepareHardLinks(const std::string& folder) {
  MakeFolder(folder + "/home", 0755);
  MakeFolder(folder + "/away", 0755);
  MakeFile(folder + "/home/three.bmp", 0640);
  ASSERT_EQ(link((folder + "/home/three.bmp").c_str(), (folder + "/home/three-b.bmp").c_str()), 0);
  ASSERT_EQ(link((folder + "/home/three.bmp").c_str(), (folder + "/away/three-c.bmp").c_str()), 0);
  MakeFile(folder + "/home/first.bmp", 0600);
  ASSERT_EQ(link((folder + "/home/first.bmp").c_str(), (folder + "/home/second.bmp").c_str()), 0);
  MakeFile(folder + "/away/linked.bmp", 0644);
  ASSERT_EQ(link((folder + "/away/linked.bmp").c_str(), (folder + "/away/linked-b.bmp").c_str()), 0);
  ASSERT_EQ(symlink("../away/linked.bmp", (folder + "/home/link.bmp").c_str()), 0);
  GiveToUser(folder + "/home/link.bmp");
}

// Every other name of a saved file reads the picture, and is still the
// same file.
void CheckOtherNames(const std::string& folder) {
  const std::pair<const char*, const char*> names[] = {
      {"home/three.bmp", "home/three-b.bmp"}, {"home/three.bmp", "away/three-c.bmp"},
      {"home/second.bmp", "home/first.bmp"},  {"away/linked.bmp", "away/linked-b.bmp"}};
  Bytes reference = ReadBytes(folder + "/" + ReferenceName);
  for (const auto& pair : names) {
    SCOPED_TRACE(pair.second);
    struct stat saved = {}, other = {};
    stat((folder + "/" + pair.first).c_str(), &saved);
    stat((folder + "/" + pair.second).c_str(), &other);
    EXPECT_EQ(other.st_ino, saved.st_ino) << "still one file";
    EXPECT_GE(other.st_nlink, 2u);
    EXPECT_TRUE(ReadBytes(folder + "/" + pair.second) == reference) << "the other name shows the old picture";
  }
}

TEST(SaveLinks, EveryNameOfAHardLinkedFileShowsThePictureAsAnOrdinaryUser) {
  RunSaves(HardLinkSaves(), PrepareHardLinks, CheckOtherNames);
}

TEST(SaveLinks, EveryNameOfAHardLinkedFileShowsThePictureAsTheTestsUser) {
  Folder folder;
  fs::create_directory(folder / "out");
  PrepareHardLinks(folder.path);
  std::vector<Snapshot> before;
  for (const Save& save : HardLinkSaves()) before.push_back(Take(folder / save.name));
  SaveEach(folder.path, HardLinkSaves());
  CheckSaves(folder.path, HardLinkSaves(), before);
  CheckOtherNames(folder.path);
}

// A link that leads nowhere gets the file it names, in that file's folder,
// and stays a link. A link into a missing folder, a loop of links and a
// chain longer than the host follows are refused with the path, and every
// link and file stays as it was.
TEST(SaveLinks, ADanglingLinkGetsItsFileAndALoopIsRefused) {
  Folder folder;
  for (const char* name : {"links", "files", "out"}) fs::create_directory(folder / name);
  std::vector<std::pair<std::string, std::string>> links = {
      {"links/dangling.bmp", "../files/made.bmp"},
      {"links/no-folder.bmp", "../missing/made.bmp"},
      {"links/loop-a.bmp", "loop-b.bmp"},
      {"links/loop-b.bmp", "loop-a.bmp"},
  };
  for (int i = 0; i < 41; ++i)
    links.push_back({"links/chain-" + std::to_string(i) + ".bmp", "chain-" + std::to_string(i + 1) + ".bmp"});
  for (const auto& l : links) ASSERT_EQ(symlink(l.second.c_str(), (folder / l.first).c_str()), 0) << l.first;
  MakeFile(folder / "links/chain-41.bmp", 0644);
  Bytes chainEnd = ReadBytes(folder / "links/chain-41.bmp");
  std::vector<std::string> linkNames = NamesIn(folder / "links");
  const std::vector<Save> saves = {
      {"a dangling link", "links/dangling.bmp", true, false},
      {"a dangling link into a missing folder", "links/no-folder.bmp", false, false},
      {"a loop of links", "links/loop-a.bmp", false, false},
      {"a chain of 41 links", "links/chain-0.bmp", false, false},
  };
  SaveEach(folder.path, saves);
  for (const auto& l : links) {
    SCOPED_TRACE(l.first);
    std::error_code error;
    EXPECT_TRUE(fs::is_symlink(folder / l.first, error)) << "no longer a link";
    EXPECT_EQ(fs::read_symlink(folder / l.first, error).string(), l.second);
  }
  EXPECT_EQ(NamesIn(folder / "links"), linkNames) << "a file came or went beside the links";
  EXPECT_EQ(NamesIn(folder / "files"), std::vector<std::string>{folder / "files/made.bmp"});
  EXPECT_TRUE(ReadBytes(folder / "files/made.bmp") == ReadBytes(folder / ReferenceName));
  EXPECT_TRUE(ReadBytes(folder / "links/chain-41.bmp") == chainEnd);
  Folder decoded;
  std::vector<dibtest::RawImage> images = DecodeWithPillow(decoded, {folder / "files/made.bmp"});
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, Saved().width);
  EXPECT_EQ(images[0].height, Saved().height);
}

// Saving through a symbolic link: the link stays as it was and the file it
// resolves to gets the picture, with its rights; no file is left beside
// either. Pillow reads the picture back from the file.
TEST(SaveLinks, ALinkStaysALinkAndTheFileItPointsToIsSaved) {
  Folder folder;
  for (const char* name : {"links", "files", "out"}) fs::create_directory(folder / name);
  MakeFile(folder / "files/picture.bmp", 0640);
  MakeFile(folder / "files/other.bmp", 0600);
  MakeFile(folder / "files/private.bmp", 0600);
  ASSERT_EQ(symlink("../files/picture.bmp", (folder / "links/relative.bmp").c_str()), 0);
  ASSERT_EQ(symlink((folder / "files/other.bmp").c_str(), (folder / "links/absolute.bmp").c_str()), 0);
  ASSERT_EQ(symlink("beside.bmp", (folder / "files/chain.bmp").c_str()), 0);
  ASSERT_EQ(symlink("private.bmp", (folder / "files/beside.bmp").c_str()), 0);
  std::vector<Save> saves = {
      {"a relative link into another folder", "links/relative.bmp", true, false},
      {"an absolute link", "links/absolute.bmp", true, false},
      {"a chain of two links", "files/chain.bmp", true, false},
  };
  // /dev/shm is another file system here: the new file is copied beside the
  // file the link points to before it takes its place.
  Folder shm;
  char shmName[] = "/dev/shm/gravolin-links-XXXXXX";
  struct stat tmpInfo = {}, shmInfo = {};
  bool otherDevice = mkdtemp(shmName) && stat(folder.path.c_str(), &tmpInfo) == 0 &&
                     stat(shmName, &shmInfo) == 0 && tmpInfo.st_dev != shmInfo.st_dev;
  if (otherDevice) {
    shm.path = shmName;
    MakeFile(shm / "far.bmp", 0604);
    ASSERT_EQ(symlink((shm / "far.bmp").c_str(), (folder / "links/far.bmp").c_str()), 0);
    saves.push_back({"a link to another file system", "links/far.bmp", true, false});
  } else {
    std::cout << "/dev/shm is not another file system here: the copy across file systems is not tried\n";
    rmdir(shmName);
  }
  std::vector<Snapshot> before;
  for (const Save& save : saves) before.push_back(Take(folder / save.name));
  SaveEach(folder.path, saves);
  CheckSaves(folder.path, saves, before);
  Folder decoded;
  std::vector<dibtest::RawImage> images = DecodeWithPillow(decoded, {folder / "files/picture.bmp"});
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, Saved().width);
  EXPECT_EQ(images[0].height, Saved().height);
  int differ = 0;
  for (int y = 0; y < images[0].height && y < Saved().height; ++y)
    for (int x = 0; x < images[0].width && x < Saved().width; ++x) differ += images[0].At(x, y) != Saved().At(x, y);
  EXPECT_EQ(differ, 0) << "pixels Pillow reads otherwise";
}

}  // namespace
