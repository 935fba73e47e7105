// Saves that end with SIGKILL in the middle, as a crash or the user's
// kill -9 ends them: the file saved over keeps its picture, and the next save
// of the same name removes what the dead one left, for both ways a save
// writes (a new file put in the target's place, and the complete file's
// bytes copied into a target with other names). The temporary file of a
// save still running is left alone, and files of the user's with names like
// temporary files are never touched.
//
// The save to be killed runs in a child process that the test traces
// (ptrace): it is stopped at the very write the case names and killed
// there, so no timing decides how far the save got.
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "file_commands.h"

namespace {

using namespace files;

// The file a descriptor of another process has open.
std::string OpenFileName(pid_t process, int fd) {
  char link[64], name[4096];
  snprintf(link, sizeof link, "/proc/%d/fd/%d", int(process), fd);
  ssize_t length = readlink(link, name, sizeof name);
  return length > 0 ? std::string(name, size_t(length)) : "";
}

// The program in a traced child process, opening source and saving it at
// 24 bits to target. The child stops before the program starts.
class TracedSave {
 public:
  TracedSave(const std::string& source, const std::string& target) {
    child_ = fork();
    if (child_ == 0) {
      if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
      raise(SIGSTOP);
      StartProgram();
      OpenFile(source);
      SaveFile(IDM_SAVE_24BPP, target);
      CloseBox(target, "Gravolin");
      RunUntilClosed();
      _exit(0);  // the save was not stopped
    }
    int status = 0;
    if (child_ < 0 || waitpid(child_, &status, 0) != child_ || !WIFSTOPPED(status)) {
      ADD_FAILURE() << "the child process could not be traced";
      child_ = -1;
      return;
    }
    ptrace(PTRACE_SETOPTIONS, child_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  }
  ~TracedSave() { Kill(); }
  TracedSave(const TracedSave&) = delete;
  TracedSave& operator=(const TracedSave&) = delete;

  // Runs the child until it is about to make its count-th write into a file
  // whose name watched accepts, and holds it there, the write not made.
  // False when the child ended first.
  bool StopAtWrite(const std::function<bool(const std::string&)>& watched, int count) {
    int seen = 0, signal = 0;
    while (child_ > 0) {
      int status = 0;
      if (ptrace(PTRACE_SYSCALL, child_, nullptr, signal) != 0 || waitpid(child_, &status, 0) != child_) break;
      signal = 0;
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        child_ = -1;
        break;
      }
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal = WSTOPSIG(status);  // the child's own signal, passed on
        continue;
      }
      __ptrace_syscall_info call = {};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, child_, sizeof call, &call) <= 0) continue;
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_write &&
          watched(OpenFileName(child_, int(call.entry.args[0]))) && ++seen == count)
        return true;
    }
    return false;
  }

  // kill -9.
  void Kill() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A folder with the picture to save over, a second name of it when the case
// asks for one, and the user's own files with names like temporary files.
struct Scene {
  Folder folder, sources;
  std::string target = folder / "photo.bmp";
  std::string temporary = target + ".gravolin~0";
  Bytes old = Bmp24(TwoColours(40, 30));
  Picture killed = ManyColours(300, 200), saved = EightColours(300, 200);
  const std::vector<std::pair<std::string, Bytes>> usersFiles = {
      {"photo~000.bmp", Bytes(300, 7)}, {"photo.bm~", Bytes(20, 9)}, {"photo~000", Bytes(10, 3)}};

  explicit Scene(bool secondName) {
    WriteBytes(target, old);
    if (secondName) EXPECT_EQ(link(target.c_str(), (folder / "other-name.bmp").c_str()), 0);
    for (const auto& file : usersFiles) WriteBytes(folder / file.first, file.second);
    WriteBytes(sources / "killed.bmp", Bmp24(killed));
    WriteBytes(sources / "saved.bmp", Bmp24(saved));
  }

  // The names a finished save leaves: the picture's and the user's.
  std::vector<std::string> NamesAfterASave(bool secondName) const {
    std::vector<std::string> names = {"photo.bmp"};
    if (secondName) names.push_back("other-name.bmp");
    for (const auto& file : usersFiles) names.push_back(file.first);
    std::sort(names.begin(), names.end());
    return names;
  }

  void ExpectUsersFilesUntouched() const {
    for (const auto& file : usersFiles) EXPECT_TRUE(ReadBytes(folder / file.first) == file.second) << file.first;
  }
};

// The pixels of a file as Pillow reads them, against the picture.
void ExpectPillowReads(const std::string& path, const Picture& picture) {
  Folder decoded;
  std::vector<dibtest::RawImage> images = DecodeWithPillow(decoded, {path});
  ASSERT_EQ(images.size(), 1u);
  ASSERT_EQ(images[0].width, picture.width) << path;
  ASSERT_EQ(images[0].height, picture.height) << path;
  int differ = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) differ += images[0].At(x, y) != picture.At(x, y);
  EXPECT_EQ(differ, 0) << path << ": pixels Pillow reads otherwise";
}

struct Case {
  const char* name;
  bool secondName;    // the target has another name, so its bytes are copied into it
  bool inTheTarget;   // killed copying into the target, else writing the temporary file
  int write;          // the write into that file the save is killed at
  bool targetKept;    // the target still holds the old picture after the kill
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The file header and the info block are the first two writes, the pixels
// the third; a copy into the target goes 64 KiB at a time.
const Case Cases[] = {
    {"TemporaryFileBesideTheTarget", false, false, 3, true},
    {"TemporaryFileOfAHardLinkedTarget", true, false, 3, true},
    {"CopyIntoAHardLinkedTarget", true, true, 2, false},
};

class KilledSave : public ::testing::TestWithParam<Case> {};

TEST_P(KilledSave, TheNextSaveRemovesWhatItLeft) {
  const Case& c = GetParam();
  Scene scene(c.secondName);
  {
    TracedSave save(scene.sources / "killed.bmp", scene.target);
    std::string watched = c.inTheTarget ? scene.target : scene.temporary;
    ASSERT_TRUE(save.StopAtWrite([&](const std::string& name) { return name == watched; }, c.write))
        << "the save ended before its write into " << watched;
    save.Kill();
  }
  // What the kill left: the temporary file, and the target as it was unless
  // the copy into it had begun.
  ASSERT_TRUE(Exists(scene.temporary)) << "the killed save left no temporary file";
  if (c.targetKept) {
    EXPECT_TRUE(ReadBytes(scene.target) == scene.old) << "the kill spoiled the picture saved over";
    if (c.secondName) EXPECT_TRUE(ReadBytes(scene.folder / "other-name.bmp") == scene.old);
  }

  StartProgram();
  OpenFile(scene.sources / "saved.bmp");
  SaveFile(IDM_SAVE_24BPP, scene.target);
  CloseBox(scene.target, "Gravolin");
  Then([&] {
    EXPECT_EQ(scene.folder.Names(), scene.NamesAfterASave(c.secondName)) << "nothing of the saves is left";
    scene.ExpectUsersFilesUntouched();
  });
  EXPECT_EQ(RunUntilClosed(), 0);
  ExpectPillowReads(scene.target, scene.saved);
  if (c.secondName) {
    EXPECT_TRUE(ReadBytes(scene.folder / "other-name.bmp") == ReadBytes(scene.target)) << "the other name";
    struct stat info = {};
    stat(scene.target.c_str(), &info);
    EXPECT_EQ(info.st_nlink, 2u) << "the names are still one file";
  }
}

INSTANTIATE_TEST_SUITE_P(Save, KilledSave, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A save held in the middle of its temporary file is alive: another save of
// the same name passes its file by, takes the next name, and finishes. Once
// the held save is killed, the save after removes its file.
TEST(KilledSave, ATemporaryFileALiveSaveHoldsIsLeftAlone) {
  Scene scene(false);
  TracedSave held(scene.sources / "killed.bmp", scene.target);
  ASSERT_TRUE(held.StopAtWrite([&](const std::string& name) { return name == scene.temporary; }, 3));
  static bool firstSaveWritten = false;
  StartProgram();
  OpenFile(scene.sources / "saved.bmp");
  SaveFile(IDM_SAVE_24BPP, scene.target);
  CloseBox(scene.target, "Gravolin");
  Then([&] {
    std::vector<std::string> names = scene.NamesAfterASave(false);
    names.push_back("photo.bmp.gravolin~0");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(scene.folder.Names(), names) << "the live save's file stays, and only it";
    EXPECT_EQ(ReadBytes(scene.temporary).size(), 1090u) << "the live save's file as it left it";
    firstSaveWritten = ReadBytes(scene.target).size() == 1090u + 200 * 900;
    held.Kill();
  });
  SaveFile(IDM_SAVE_24BPP, scene.target);
  CloseBox(scene.target, "Gravolin");
  Then([&] {
    EXPECT_EQ(scene.folder.Names(), scene.NamesAfterASave(false)) << "the killed save's file is gone";
    scene.ExpectUsersFilesUntouched();
  });
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_TRUE(firstSaveWritten) << "the save beside the live one";
  ExpectPillowReads(scene.target, scene.saved);
}

}  // namespace
