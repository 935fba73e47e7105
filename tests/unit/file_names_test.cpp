// Names of saved files: bounded appending, the ".bmp" rule, temporary names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image.h"

namespace {

TEST(AppendString, AppendsWithinTheBuffer) {
  struct Case {
    const char* start;
    size_t capacity;
    const char* source;
    bool appended;
    const char* result;
  };
  const Case cases[] = {
      {"photo", 16, ".bmp", true, "photo.bmp"},
      {"photo", 10, ".bmp", true, "photo.bmp"},   // exactly fills the buffer with its terminator
      {"photo", 9, ".bmp", false, "photo"},       // one byte short: left as it was
      {"", 5, ".bmp", true, ".bmp"},
      {"", 4, ".bmp", false, ""},
      {"abc", 8, "", true, "abc"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    memset(buffer, 'x', sizeof buffer);
    strcpy(buffer, c.start);
    EXPECT_EQ(AppendString(buffer, c.capacity, c.source), c.appended) << c.start << " + " << c.source;
    EXPECT_STREQ(buffer, c.result);
    EXPECT_EQ(buffer[c.capacity], 'x') << "wrote past the buffer";
  }
}

TEST(AppendString, FillsTheFileNameBufferToItsLastByte) {
  char fileName[MAX_PATH];
  std::string longest(MAX_PATH - 5, 'a');  // 255 characters leave room for ".bmp" and the zero
  strcpy(fileName, longest.c_str());
  EXPECT_TRUE(AppendString(fileName, sizeof fileName, ".bmp"));
  EXPECT_EQ(strlen(fileName), size_t(MAX_PATH - 1));

  std::string tooLong(MAX_PATH - 4, 'a');
  strcpy(fileName, tooLong.c_str());
  EXPECT_FALSE(AppendString(fileName, sizeof fileName, ".bmp"));
  EXPECT_EQ(std::string(fileName), tooLong);
}

TEST(HasBmpExtension, InAnyLetterCase) {
  struct Case {
    const char* name;
    bool hasExtension;
  };
  const Case cases[] = {
      {"photo.bmp", true},  {"photo.BMP", true},  {"photo.Bmp", true}, {"/a/b/photo.bMp", true},
      {".bmp", true},       {"photo", false},     {"photo.bm", false}, {"photo.bmp.txt", false},
      {"photobmp", false},  {"bmp", false},       {"", false},         {"photo.dib", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasBmpExtension(c.name), c.hasExtension) << c.name;
}

TEST(TemporaryFileName, SameFolderSameLengthNumberedTail) {
  struct Case {
    const char* name;
    unsigned attempt;
    const char* temporary;  // null: no such attempt
  };
  const Case cases[] = {
      {"/tmp/pictures/photo.bmp", 0, "/tmp/pictures/photo~000"},
      {"/tmp/pictures/photo.bmp", 1, "/tmp/pictures/photo~001"},
      {"/tmp/pictures/photo.bmp", 0xABC, "/tmp/pictures/photo~ABC"},
      {"/tmp/pictures/photo.bmp", 0xFFF, "/tmp/pictures/photo~FFF"},
      {"/tmp/pictures/photo.bmp", 0x1000, nullptr},  // the attempts are used up
      {"C:\\pictures\\photo.BMP", 7, "C:\\pictures\\photo~007"},
      {".bmp", 2, "~002"},
      {"/a/bc", 0xF, "/a/~F"},        // a short name keeps its folder: fewer digits
      {"/a/bc", 0x10, nullptr},
      {"/a/b/c", 0, nullptr},         // one character leaves no room for a number
      {"/a/b/", 0, nullptr},
      {"", 0, nullptr},
      {"abc/de\\fgh", 3, "abc/de\\~03"},  // either separator ends the folder
  };
  for (const Case& c : cases) {
    char temporary[MAX_PATH];
    memset(temporary, 'x', sizeof temporary);
    bool made = TemporaryFileName(c.name, c.attempt, temporary, sizeof temporary);
    EXPECT_EQ(made, c.temporary != nullptr) << c.name << " attempt " << c.attempt;
    if (made && c.temporary) {
      EXPECT_STREQ(temporary, c.temporary);
    }
  }
}

TEST(TemporaryFileName, FitsWheneverTheNameFits) {
  char temporary[MAX_PATH];
  std::string longest = "/" + std::string(MAX_PATH - 8, 'a') + "/x.bmp";  // 259 characters
  ASSERT_EQ(longest.size(), size_t(MAX_PATH - 1));
  memset(temporary, 'x', sizeof temporary);
  ASSERT_TRUE(TemporaryFileName(longest.c_str(), 0, temporary, sizeof temporary));
  EXPECT_EQ(strlen(temporary), longest.size());
  EXPECT_EQ(std::string(temporary), longest.substr(0, longest.size() - 4) + "~000");

  std::string tooLong(MAX_PATH, 'a');
  EXPECT_FALSE(TemporaryFileName(tooLong.c_str(), 0, temporary, sizeof temporary));
  EXPECT_FALSE(TemporaryFileName("photo.bmp", 0, temporary, 9)) << "no room for the terminator";
  EXPECT_TRUE(TemporaryFileName("photo.bmp", 0, temporary, 10));
}

}  // namespace
