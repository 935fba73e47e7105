// Screenshots for a person to look at: the headless screen saved as a BMP
// into the folder TEST_SHOT_DIR names (tools/test.sh points it into the build
// tree). Without it the shot goes into fallbackFolder, a folder the test made,
// when one is given, and is not taken otherwise.
#ifndef TESTS_SUPPORT_SCREENSHOT_H
#define TESTS_SUPPORT_SCREENSHOT_H

#include <gtest/gtest.h>

#include <headless.h>

#include <cstdlib>
#include <string>

namespace testutil {

inline void SaveScreenshot(const std::string& fileName, const std::string& fallbackFolder = "") {
  const char* named = std::getenv("TEST_SHOT_DIR");
  const std::string folder = named && *named ? named : fallbackFolder;
  if (folder.empty()) return;
  const std::string path = folder + "/" + fileName;
  EXPECT_TRUE(headless::SaveScreenBmp(path.c_str())) << path;
}

}  // namespace testutil

#endif
