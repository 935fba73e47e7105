// ReplaceFileA and MoveFileExA(MOVEFILE_REPLACE_EXISTING) over the host file
// system: who may replace what, the Win32 error of each refusal, what the
// replaced file keeps (mode, owner, group), symbolic links followed or
// replaced, links that lead nowhere or round in a loop, and a replacement
// from another file system. The calls run as an
// ordinary user (uid 65534), for whom permissions apply; the files are
// prepared by the test, as root where they belong to someone else.
#include <gtest/gtest.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ordinary_user.h"

namespace {

namespace fs = std::filesystem;
using ordinaryuser::GiveToUser;
using ordinaryuser::IsRoot;

const uid_t OtherUser = 4242;

std::string ReadText(const std::string& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return "(folder)";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const std::string& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// The folder on /dev/shm that goes with a case folder: another file system
// where /tmp is a disk. Empty when /dev/shm is the same device.
std::string FarFolder(const std::string& folder) {
  std::string far = "/dev/shm/" + fs::path(folder).filename().string();
  struct stat here = {}, there = {};
  if (stat("/dev/shm", &there) != 0 || stat(folder.c_str(), &here) != 0 || here.st_dev == there.st_dev) return "";
  return far;
}

// A file of the case: name (relative to the case folder), owner and group
// (-1: the ordinary user), mode; or a folder, or a link.
struct Entry {
  const char* name;
  char kind;  // 'f' file "old", 'd' folder, 'l' link
  mode_t mode;
  uid_t owner;
  gid_t group;
  const char* linkText;
};

const uid_t Mine = uid_t(-1);
const gid_t MyGroup = gid_t(-1);

// The world the calls meet. "closed" is a folder the user may not write in;
// "shared" one everyone writes in.
const Entry World[] = {
    {"home", 'd', 0755, Mine, MyGroup, nullptr},
    {"away", 'd', 0755, Mine, MyGroup, nullptr},
    {"shared", 'd', 0777, 0, 0, nullptr},
    {"closed", 'd', 0755, 0, 0, nullptr},
    {"home/plain", 'f', 0644, Mine, MyGroup, nullptr},
    {"home/plain2", 'f', 0644, Mine, MyGroup, nullptr},
    {"home/private", 'f', 0600, Mine, MyGroup, nullptr},
    {"home/readonly", 'f', 0444, Mine, MyGroup, nullptr},
    {"home/roots", 'f', 0644, 0, 0, nullptr},
    {"home/groupzero", 'f', 0664, Mine, 0, nullptr},
    {"home/folder", 'd', 0755, Mine, MyGroup, nullptr},
    {"home/link", 'l', 0, Mine, MyGroup, "../away/linked"},
    {"away/linked", 'f', 0640, Mine, MyGroup, nullptr},
    {"home/dangling", 'l', 0, Mine, MyGroup, "nowhere"},
    {"home/dangling-away", 'l', 0, Mine, MyGroup, "../away/made"},
    {"home/dangling-no-folder", 'l', 0, Mine, MyGroup, "../missing/made"},
    {"home/loop-a", 'l', 0, Mine, MyGroup, "loop-b"},
    {"home/loop-b", 'l', 0, Mine, MyGroup, "loop-a"},
    {"away/far", 'f', 0604, Mine, MyGroup, nullptr},
    {"shared/others", 'f', 0666, OtherUser, OtherUser, nullptr},
    {"shared/others2", 'f', 0666, OtherUser, OtherUser, nullptr},
    {"closed/mine", 'f', 0644, Mine, MyGroup, nullptr},
    {"home/moveplain", 'f', 0644, Mine, MyGroup, nullptr},
    {"home/moveplain2", 'f', 0644, Mine, MyGroup, nullptr},
    {"home/movero", 'f', 0444, Mine, MyGroup, nullptr},
    {"home/moveroots", 'f', 0644, 0, 0, nullptr},
    {"home/movelink", 'l', 0, Mine, MyGroup, "../away/movelinked"},
    {"away/movelinked", 'f', 0644, Mine, MyGroup, nullptr},
};

bool BelongsToOthers(const Entry& e) { return e.owner != Mine || e.group != MyGroup; }

void Prepare(const std::string& folder) {
  for (const Entry& e : World) {
    std::string path = folder + "/" + e.name;
    if (e.kind == 'd') {
      ASSERT_TRUE(fs::create_directory(path)) << path;
    } else if (e.kind == 'l') {
      ASSERT_EQ(symlink(e.linkText, path.c_str()), 0) << path;
    } else {
      WriteText(path, "old", 0600);
    }
    GiveToUser(path);
    if (IsRoot() && BelongsToOthers(e))
      ASSERT_EQ(lchown(path.c_str(), e.owner == Mine ? ordinaryuser::UserId : e.owner,
                       e.group == MyGroup ? ordinaryuser::GroupId : e.group),
                0);
    if (e.kind != 'l') ASSERT_EQ(chmod(path.c_str(), e.mode), 0) << path;
  }
  // An ordinary user running the tests cannot give "closed" to root; without
  // its write bit it refuses the owner too.
  if (!IsRoot()) ASSERT_EQ(chmod((folder + "/closed").c_str(), 0555), 0);
  // A chain of 41 links, one more than the host follows, and one of 40.
  for (int length : {40, 41}) {
    std::string start = folder + "/home/chain" + std::to_string(length) + "-";
    for (int i = 0; i < length; ++i) {
      std::string link = start + std::to_string(i);
      ASSERT_EQ(symlink((start + std::to_string(i + 1)).c_str(), link.c_str()), 0) << link;
      GiveToUser(link);
    }
    WriteText(start + std::to_string(length), "old", 0644);
    GiveToUser(start + std::to_string(length));
  }
  std::string far = FarFolder(folder);
  if (!far.empty()) {
    ASSERT_TRUE(fs::create_directory(far));
    GiveToUser(far);
    ASSERT_EQ(symlink((far + "/made").c_str(), (folder + "/home/dangling-far").c_str()), 0);
    GiveToUser(folder + "/home/dangling-far");
  }
}

// What the replaced name keeps after a successful call.
enum class Keeps { Everything, ModeOnly, Nothing };

struct Call {
  const char* what;
  bool replace;             // ReplaceFileA, else MoveFileExA(source, target)
  const char* target;       // the replaced file, or the new name
  const char* source;       // made by the user with "new" first; "far:" puts it on /dev/shm; null: none
  DWORD flags;
  BOOL result;
  DWORD error;              // GetLastError() after a failure
  const char* targetAfter;  // what reading the target name gives afterwards
  Keeps keeps;
  bool needsOthersFiles;    // meets a file given to another user: only when prepared by root
  const char* untouched;    // a file that must still read "old", or null
};

const Call Calls[] = {
    {"a file of the user's", true, "home/plain", "home/n-plain", 0, TRUE, 0, "new", Keeps::Everything, false},
    {"a private file keeps 0600", true, "home/private", "home/n-private", 0, TRUE, 0, "new", Keeps::Everything, false},
    {"the read-only attribute", true, "home/readonly", "home/n-ro", 0, FALSE, ERROR_ACCESS_DENIED, "old",
     Keeps::Everything, false},
    {"a file the user may not write", true, "home/roots", "home/n-roots", 0, FALSE, ERROR_ACCESS_DENIED, "old",
     Keeps::Everything, true},
    {"another owner's file", true, "shared/others", "shared/n-others", 0, FALSE, ERROR_INVALID_OWNER, "old",
     Keeps::Everything, true},
    {"another owner's file, ACL errors ignored", true, "shared/others2", "shared/n-others2",
     REPLACEFILE_IGNORE_ACL_ERRORS, TRUE, 0, "new", Keeps::ModeOnly, true},
    {"a group the user is not in", true, "home/groupzero", "home/n-group", 0, FALSE, ERROR_INVALID_PRIMARY_GROUP,
     "old", Keeps::Everything, true},
    {"a folder that refuses the new name", true, "closed/mine", "home/n-closed", 0, FALSE,
     ERROR_UNABLE_TO_REMOVE_REPLACED, "old", Keeps::Everything, false},
    {"a folder that refuses the copy from another file system", true, "closed/mine", "far:n-closed", 0, FALSE,
     ERROR_UNABLE_TO_MOVE_REPLACEMENT, "old", Keeps::Everything, false},
    {"through a symbolic link", true, "home/link", "home/n-link", 0, TRUE, 0, "new", Keeps::Everything, false},
    {"from another file system", true, "away/far", "far:n-far", 0, TRUE, 0, "new", Keeps::Everything, false},
    {"a dangling link gets the file it names", true, "home/dangling", "home/n-dangling", 0, TRUE, 0, "new",
     Keeps::Nothing, false},
    {"a dangling link into another folder", true, "home/dangling-away", "home/n-dangling-away", 0, TRUE, 0, "new",
     Keeps::Nothing, false},
    {"a dangling link to another file system", true, "home/dangling-far", "home/n-dangling-far", 0, TRUE, 0, "new",
     Keeps::Nothing, false},
    {"a dangling link into a missing folder", true, "home/dangling-no-folder", "home/n-dangling-nf", 0, FALSE,
     ERROR_PATH_NOT_FOUND, "(missing)", Keeps::Everything, false},
    {"a loop of links", true, "home/loop-a", "home/n-loop", 0, FALSE, ERROR_CANT_RESOLVE_FILENAME, "(missing)",
     Keeps::Everything, false},
    {"a chain of 41 links", true, "home/chain41-0", "home/n-chain41", 0, FALSE, ERROR_CANT_RESOLVE_FILENAME,
     "(missing)", Keeps::Everything, false, "home/chain41-41"},
    {"a chain of 40 links", true, "home/chain40-0", "home/n-chain40", 0, TRUE, 0, "new", Keeps::Everything, false},
    {"no replaced file", true, "home/missing", "home/n-missing", 0, FALSE, ERROR_FILE_NOT_FOUND, "(missing)",
     Keeps::Everything, false},
    {"no folder", true, "home/no-folder/x", "home/n-nofolder", 0, FALSE, ERROR_PATH_NOT_FOUND, "(missing)",
     Keeps::Everything, false},
    {"a folder is no file", true, "home/folder", "home/n-folder", 0, FALSE, ERROR_ACCESS_DENIED, "(folder)",
     Keeps::Everything, false},
    {"no replacement", true, "home/plain2", nullptr, 0, FALSE, ERROR_FILE_NOT_FOUND, "old", Keeps::Everything,
     false},
    {"move over a file of the user's", false, "home/moveplain", "home/n-move", MOVEFILE_REPLACE_EXISTING, TRUE, 0,
     "new", Keeps::Nothing, false},
    {"move over the read-only attribute", false, "home/movero", "home/n-movero", MOVEFILE_REPLACE_EXISTING, FALSE,
     ERROR_ACCESS_DENIED, "old", Keeps::Everything, false},
    {"move over a file the user may not write", false, "home/moveroots", "home/n-moveroots",
     MOVEFILE_REPLACE_EXISTING, FALSE, ERROR_ACCESS_DENIED, "old", Keeps::Everything, true},
    {"move over a file without the flag", false, "home/moveplain2", "home/n-moveplain2", 0, FALSE,
     ERROR_ALREADY_EXISTS, "old", Keeps::Everything, false},
    {"move over a link replaces the link", false, "home/movelink", "home/n-movelink", MOVEFILE_REPLACE_EXISTING, TRUE,
     0, "new", Keeps::Nothing, false, "away/movelinked"},
};

std::string Name(const std::string& folder, const char* name) {
  std::string text = name;
  if (text.rfind("far:", 0) == 0) return FarFolder(folder) + "/" + text.substr(4);
  return folder + "/" + text;
}

// Names a ReplaceFileA copy or a program's temporary file would leave.
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
    if (e.path().filename().string().find(".~") != std::string::npos) found.push_back(e.path());
  return found;
}

void MakeCalls(const std::string& folder) {
  bool othersFiles = ordinaryuser::InCopy() || IsRoot();
  bool far = !FarFolder(folder).empty();
  if (!far) std::cout << "/dev/shm is not another file system here: the calls across file systems are left out\n";
  for (const Call& c : Calls) {
    bool usesFar = (c.source && std::string(c.source).rfind("far:", 0) == 0) ||
                   std::string(c.target).find("-far") != std::string::npos;
    if ((c.needsOthersFiles && !othersFiles) || (usesFar && !far)) continue;
    SCOPED_TRACE(c.what);
    std::string target = Name(folder, c.target);
    std::string source = c.source ? Name(folder, c.source) : folder + "/home/none";
    if (c.source) WriteText(source, "new", 0644);
    struct stat before = {}, after = {}, own = {};
    stat(target.c_str(), &before);
    bool wasLink = lstat(target.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    SetLastError(12345);
    BOOL result = c.replace ? ReplaceFileA(target.c_str(), source.c_str(), nullptr, c.flags, nullptr, nullptr)
                            : MoveFileExA(source.c_str(), target.c_str(), c.flags);
    DWORD error = GetLastError();
    EXPECT_EQ(result, c.result);
    if (!c.result) EXPECT_EQ(error, c.error);
    EXPECT_EQ(ReadText(target), c.targetAfter);
    if (c.source) EXPECT_EQ(ReadText(source), result ? "(missing)" : "new") << "the replacement";
    stat(target.c_str(), &after);
    if (!result || c.keeps != Keeps::Nothing) {
      EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << after.st_mode << " not " << before.st_mode;
      if (!result || c.keeps == Keeps::Everything) {
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
      }
    }
    // ReplaceFileA follows a link; MoveFileExA replaces it.
    bool isLink = lstat(target.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    EXPECT_EQ(isLink, wasLink && (c.replace || !result));
    if (c.untouched) EXPECT_EQ(ReadText(folder + "/" + c.untouched), "old");
    std::error_code ignored;
    std::string resolvedFolder = fs::path(fs::weakly_canonical(target, ignored)).parent_path();
    EXPECT_EQ(Leftovers(resolvedFolder), std::vector<std::string>{});
    if (c.source) unlink(source.c_str());
  }
}

TEST(ReplaceFile, CallsAsAnOrdinaryUser) {
  ordinaryuser::RunCase(Prepare, MakeCalls, [](const std::string& folder) {
    std::string far = FarFolder(folder);
    if (!far.empty()) {
      EXPECT_EQ(Leftovers(far), std::vector<std::string>{});
      std::error_code error;
      fs::remove_all(far, error);
    }
  });
}

// Root passes every permission check, but not the read-only attribute: no
// write bit refuses replacing, moving over and opening for writing.
TEST(ReplaceFile, TheReadOnlyAttributeHoldsForRootToo) {
  ordinaryuser::CaseFolder folder;
  std::string target = folder.path + "/readonly", source = folder.path + "/new";
  WriteText(target, "old", 0444);
  WriteText(source, "new", 0644);
  SetLastError(0);
  EXPECT_FALSE(ReplaceFileA(target.c_str(), source.c_str(), nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  SetLastError(0);
  EXPECT_FALSE(MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  for (DWORD creation : {DWORD(CREATE_ALWAYS), DWORD(OPEN_EXISTING), DWORD(TRUNCATE_EXISTING), DWORD(OPEN_ALWAYS)}) {
    SCOPED_TRACE(creation);
    SetLastError(0);
    EXPECT_EQ(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  }
  HANDLE reading = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reading, INVALID_HANDLE_VALUE) << "reading is allowed";
  CloseHandle(reading);
  EXPECT_EQ(ReadText(target), "old");
  EXPECT_EQ(ReadText(source), "new");
}

// Arguments Win32 refuses before touching a file.
TEST(ReplaceFile, ArgumentsRefused) {
  ordinaryuser::CaseFolder folder;
  std::string target = folder.path + "/old", source = folder.path + "/new", backup = folder.path + "/backup";
  WriteText(target, "old", 0644);
  WriteText(source, "new", 0644);
  int exclude = 0;
  struct Case {
    const char* what;
    const char* replaced;
    const char* replacement;
    const char* backup;
    DWORD flags;
    void* exclude;
    DWORD error;
  };
  const Case cases[] = {
      {"no replaced name", nullptr, source.c_str(), nullptr, 0, nullptr, ERROR_INVALID_PARAMETER},
      {"no replacement name", target.c_str(), nullptr, nullptr, 0, nullptr, ERROR_INVALID_PARAMETER},
      {"an unknown flag", target.c_str(), source.c_str(), nullptr, 0x100, nullptr, ERROR_INVALID_PARAMETER},
      {"the reserved exclude", target.c_str(), source.c_str(), nullptr, 0, &exclude, ERROR_INVALID_PARAMETER},
      {"a backup, which is not made", target.c_str(), source.c_str(), backup.c_str(), 0, nullptr,
       ERROR_NOT_SUPPORTED},
      {"an empty replaced name", "", source.c_str(), nullptr, 0, nullptr, ERROR_PATH_NOT_FOUND},
      {"a file replacing itself", target.c_str(), target.c_str(), nullptr, 0, nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_FALSE(ReplaceFileA(c.replaced, c.replacement, c.backup, c.flags, c.exclude, nullptr));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(ReadText(source), "new");
  }
  EXPECT_FALSE(ReplaceFileA(target.c_str(), source.c_str(), nullptr, 0, nullptr, &exclude));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << "the reserved pointer";
  EXPECT_TRUE(ReplaceFileA(target.c_str(), source.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr));
  EXPECT_EQ(ReadText(target), "new");
}

}  // namespace
