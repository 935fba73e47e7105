// wsprintfA against the Win32 formatting rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace {

struct Case {
  std::string expected;
  std::string actual;
};

template <typename... Args>
Case Format(const char* expected, const char* format, Args... args) {
  char buffer[1100];
  std::memset(buffer, 0x55, sizeof buffer);
  int length = wsprintfA(buffer, format, args...);
  std::string text(buffer);
  EXPECT_EQ(length, int(text.size())) << format;
  return {expected, text};
}

TEST(Wsprintf, FormatsAsWin32) {
  const Case cases[] = {
      Format("12, 34", "%u, %u", 12, 34),
      Format("4294967295, 0", "%u, %u", -1, 0),
      Format("-5, -2147483648", "%i, %i", -5, INT32_MIN),
      Format("-7 2147483647", "%d %d", -7, INT32_MAX),
      Format("RGB (255, 0, 128)", "RGB (%u, %u, %u)", 255, 0, 128),
      Format("ff FF 0x1a 0XBEEF", "%x %X %#x %#X", 255, 255, 26, 0xBEEF),
      Format("[   42][42   ][00042][-0042]", "[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42),
      Format("[007][-007][  007]", "[%.3d][%.3d][%5.3u]", 7, -7, 7),
      Format("[0][0]", "[%.0d][%.d]", 0, 0),  // a precision of 0 counts as 1
      Format("[  abc][abc  ][ab][x]", "[%5s][%-5s][%.2s][%c]", "abc", "abc", "abc", 'x'),
      Format("[(null)]", "[%s]", static_cast<const char*>(nullptr)),
      Format("100% q", "100%% %q"),  // a character that is no field is copied
      Format("-1 65535 ffff", "%hd %hu %hx", 0xFFFF, 0x1FFFF, 0xFFFFF),
      Format("-3 4294967293 fffffffd", "%ld %lu %lx", -3L, -3L, -3L),
      Format("\xCF\xF0\xE8 w", "%ls %lc", L"\u041F\u0440\u0438", L'w'),
      Format("\xF0\xEE\xE4", "%s", "\xF0\xEE\xE4"),
      Format("50", "%lu", 50UL),
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Wsprintf, OutputStopsAt1024Bytes) {
  std::string longText(2000, 'a');
  char buffer[1100];
  std::memset(buffer, 0x55, sizeof buffer);
  EXPECT_EQ(wsprintfA(buffer, "%s", longText.c_str()), 1023);
  EXPECT_EQ(std::string(buffer), std::string(1023, 'a'));
  EXPECT_EQ(buffer[1024], 0x55);  // nothing written past the limit
  std::memset(buffer, 0x55, sizeof buffer);
  EXPECT_EQ(wsprintfA(buffer, "%2000d", 5), 1023);
  EXPECT_EQ(buffer[1024], 0x55);
}

}  // namespace
