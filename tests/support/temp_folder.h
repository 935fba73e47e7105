// A folder of the test's own for the files it writes, removed with all it
// holds when the test ends. Under /tmp, so the path is ASCII and reads the
// same in UTF-8 and in the program's code page.
#ifndef TESTS_SUPPORT_TEMP_FOLDER_H
#define TESTS_SUPPORT_TEMP_FOLDER_H

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testutil {

struct TempFolder {
  std::string path;
  TempFolder() {
    char name[] = "/tmp/gravolin-test-XXXXXX";
    path = mkdtemp(name) ? name : "";
  }
  ~TempFolder() {
    std::error_code error;
    if (!path.empty()) std::filesystem::remove_all(path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

}  // namespace testutil

#endif
