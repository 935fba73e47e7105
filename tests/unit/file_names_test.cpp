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

TEST(TemporaryFileName, SameFolderSameLength) {
  char temporary[MAX_PATH];
  ASSERT_TRUE(TemporaryFileName("/tmp/pictures/photo.bmp", temporary, sizeof temporary));
  EXPECT_STREQ(temporary, "/tmp/pictures/photo.bm~");

  std::string longest(MAX_PATH - 1, 'a');
  ASSERT_TRUE(TemporaryFileName(longest.c_str(), temporary, sizeof temporary));
  EXPECT_EQ(strlen(temporary), size_t(MAX_PATH - 1));

  // A name that could be its own temporary name has none.
  EXPECT_FALSE(TemporaryFileName("photo.bm~", temporary, sizeof temporary));
  EXPECT_FALSE(TemporaryFileName("", temporary, sizeof temporary));
  std::string tooLong(MAX_PATH, 'a');
  EXPECT_FALSE(TemporaryFileName(tooLong.c_str(), temporary, sizeof temporary));
}

}  // namespace
