// Screenshots for a person to look at: the headless screen saved as a BMP
// into the folder TEST_SHOT_DIR names (tools/test.sh points it into the build
// tree). Without it the shot goes into fallbackFolder, a folder the test made,
// when one is given, and is not taken otherwise.
#ifndef TESTS_SUPPORT_SCREENSHOT_H
#define TESTS_SUPPORT_SCREENSHOT_H

#include <gtest/gtest.h>
#include <windows.h>

#include <headless.h>

#include <cstdlib>
#include <string>

namespace testutil {

// Where a screenshot goes; empty when none is to be taken.
inline std::string ScreenshotPath(const std::string& fileName, const std::string& fallbackFolder) {
  const char* named = std::getenv("TEST_SHOT_DIR");
  const std::string folder = named && *named ? named : fallbackFolder;
  return folder.empty() ? "" : folder + "/" + fileName;
}

inline void SaveScreenshot(const std::string& fileName, const std::string& fallbackFolder = "") {
  const std::string path = ScreenshotPath(fileName, fallbackFolder);
  if (!path.empty()) EXPECT_TRUE(headless::SaveScreenBmp(path.c_str())) << path;
}

// The same, of one window's pixels alone.
inline void SaveWindowScreenshot(HWND window, const std::string& fileName) {
  const std::string path = ScreenshotPath(fileName, "");
  if (!path.empty()) EXPECT_TRUE(headless::SaveWindowBmp(window, path.c_str())) << path;
}

}  // namespace testutil

#endif
