// Running the middle of a test as an ordinary user (uid and gid 65534, no
// supplementary groups), where file permissions apply as they never do for
// root.
//
// A case has three parts: prepare (files and their rights, made by the test
// process, which as root may give files to other users), the part run as the
// ordinary user, and check. When the test process is root, the middle part
// runs in a copy of the test executable started under setpriv with a filter
// for this one test; the copy lives in a folder of its own under /tmp, so
// uid 65534 can reach it wherever the build tree is (CI clones under /root).
// When the test process is already an ordinary user, all three parts run in
// it.
#ifndef TESTS_SUPPORT_ORDINARY_USER_H
#define TESTS_SUPPORT_ORDINARY_USER_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace ordinaryuser {

const uid_t UserId = 65534;
const gid_t GroupId = 65534;
// Set in the copy: the case's folder.
const char FolderVariable[] = "GRAVOLIN_ORDINARY_USER_FOLDER";

inline bool InCopy() { return getenv(FolderVariable) != nullptr; }
inline bool IsRoot() { return geteuid() == 0; }

// Makes path belong to the ordinary user, when the test may give it away
// (as root); an ordinary user running the tests owns it already.
inline void GiveToUser(const std::string& path) {
  if (IsRoot()) EXPECT_EQ(lchown(path.c_str(), UserId, GroupId), 0) << path;
}

// The output of a shell command and its exit status.
inline int RunCommand(const std::string& command, std::string* output) {
  output->clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A folder of the test's own under /tmp that everyone may enter; removed
// with all it holds when the case ends.
struct CaseFolder {
  std::string path;
  CaseFolder() {
    char name[] = "/tmp/gravolin-user-XXXXXX";
    path = mkdtemp(name) ? name : "";
    if (!path.empty()) chmod(path.c_str(), 0755);
  }
  ~CaseFolder() {
    if (path.empty()) return;
    // Give write access back to every folder so that everything can go.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(path, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
      if (it->is_directory(error) && !it->is_symlink(error)) chmod(it->path().c_str(), 0755);
    std::filesystem::remove_all(path, error);
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;
};

// The test executable copied where uid 65534 can run it; made once per
// process, removed at exit.
inline std::string ReachableExecutable() {
  static CaseFolder* folder = nullptr;
  static std::string copy;
  if (folder) return copy;
  folder = new CaseFolder;
  copy = folder->path + "/tests";
  std::error_code error;
  if (!std::filesystem::copy_file("/proc/self/exe", copy, error) || chmod(copy.c_str(), 0755) != 0) copy.clear();
  atexit([] { delete folder; });
  return copy;
}

// Runs the three parts of a case. Each gets the case's folder; the middle
// one runs as the ordinary user. A prepare that skips or fails ends the case.
inline void RunCase(const std::function<void(const std::string&)>& prepare,
                    const std::function<void(const std::string&)>& asUser,
                    const std::function<void(const std::string&)>& check) {
  if (InCopy()) {
    ASSERT_EQ(geteuid(), UserId) << "the copy is not the ordinary user";
    asUser(getenv(FolderVariable));
    return;
  }
  CaseFolder folder;
  ASSERT_FALSE(folder.path.empty());
  prepare(folder.path);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  if (!IsRoot()) {
    asUser(folder.path);
  } else {
    std::string output;
    if (RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups true", &output) != 0)
      GTEST_SKIP() << "setpriv cannot become uid 65534 here: " << output;
    std::string executable = ReachableExecutable();
    ASSERT_FALSE(executable.empty()) << "the test executable cannot be copied under /tmp";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    // The copy runs this test alone; timeout bounds it should it hang.
    std::string command = "cd '" + folder.path + "' && " + FolderVariable + "='" + folder.path +
                          "' exec timeout --kill-after=5 100 setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                          executable + "' --gtest_filter='" + filter + "'";
    int status = RunCommand(command, &output);
    ASSERT_EQ(status, 0) << "the part run as uid 65534 failed:\n" << output;
    if (output.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << "the copy did not run " << filter << ":\n"
                                                                      << output;
  }
  if (::testing::Test::HasFatalFailure()) return;
  check(folder.path);
}

}  // namespace ordinaryuser

#endif
