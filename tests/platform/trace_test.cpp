// The trace switch: the channels PLATFORM_TRACE names write their lines to
// stderr, the others stay quiet.
#include <gtest/gtest.h>
#include <windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "trace.h"

namespace {

// What the action writes to stderr.
std::string StderrOf(const std::function<void()>& action) {
  char path[] = "/tmp/gravolin-trace-XXXXXX";
  int file = mkstemp(path);
  if (file < 0) return "<no temporary file>";
  std::fflush(stderr);
  int saved = dup(2);
  dup2(file, 2);
  action();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  unlink(path);
  return text.str();
}

TEST(Trace, ChannelsFromTheList) {
  struct Case {
    const char* list;
    unsigned channels;
  } cases[] = {
      {"", 0},
      {"bmp", trace::Bmp},
      {"msg,host", trace::Msg | trace::Host},
      {"host,font", trace::Host | trace::Font},
      {"focus", trace::Focus},
      {"all", trace::Bmp | trace::Msg | trace::Host | trace::Font | trace::Focus},
      {"bmp,unknown,", trace::Bmp},
      {"bm", 0},
  };
  for (const Case& c : cases) {
    trace::Configure(c.list);
    EXPECT_EQ(trace::Channels(), c.channels) << c.list;
  }
  trace::Configure("");
}

TEST(Trace, ARefusedBmpSaysWhyOnlyWhenAsked) {
  char path[] = "/tmp/gravolin-trace-bmp-XXXXXX";
  int file = mkstemp(path);
  ASSERT_GE(file, 0);
  ASSERT_EQ(write(file, "BMnot really", 12), 12);
  close(file);
  auto load = [&] { EXPECT_EQ(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr); };
  trace::Configure("");
  EXPECT_EQ(StderrOf(load), "");
  trace::Configure("bmp");
  std::string said = StderrOf(load);
  EXPECT_EQ(said.rfind(std::string("[bmp] ") + path + ": refused: ", 0), 0u) << said;
  trace::Configure("");
  unlink(path);
}

TEST(Trace, MessagesSentAndPosted) {
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  trace::Configure("msg");
  std::string said = StderrOf([&] {
    SendMessageA(window, WM_USER + 1, 2, 3);
    PostMessageA(window, WM_USER + 4, 5, 6);
  });
  trace::Configure("");
  EXPECT_NE(said.find("[msg] send"), std::string::npos) << said;
  EXPECT_NE(said.find(" 0401 2 3"), std::string::npos) << said;
  EXPECT_NE(said.find("[msg] post"), std::string::npos) << said;
  EXPECT_NE(said.find(" 0404 5 6"), std::string::npos) << said;
  DestroyWindow(window);
}

// The focus channel tells where the keyboard goes, as a test driving the
// program from outside reads it: the active window's title in UTF-8, the
// focused window's class and control id.
TEST(Trace, FocusTellsTheActiveWindowAndTheFocusedControl) {
  HWND frame = CreateWindowExA(0, "Static", "\xCF\xF0\xEE\xE1\xE0", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200,
                               100, nullptr, nullptr, nullptr, nullptr);
  HWND button = CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frame, HMENU(7), nullptr,
                                nullptr);
  ASSERT_TRUE(frame && button);
  trace::Configure("focus");
  std::string said = StderrOf([&] {
    SetFocus(frame);
    SetFocus(button);
  });
  trace::Configure("");
  EXPECT_NE(said.find("[focus] active \"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0\" focus Button 7\n"),
            std::string::npos)
      << said;
  DestroyWindow(frame);
}

}  // namespace
