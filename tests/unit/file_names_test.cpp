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

TEST(TemporaryFileName, TheTargetsNameWithTheMarkAndTheAttempt) {
  struct Case {
    const char* name;
    unsigned attempt;
    const char* temporary;  // null: no such attempt
  };
  const Case cases[] = {
      {"/tmp/pictures/photo.bmp", 0, "/tmp/pictures/photo.bmp.gravolin~0"},
      {"/tmp/pictures/photo.bmp", 1, "/tmp/pictures/photo.bmp.gravolin~1"},
      {"/tmp/pictures/photo.bmp", 15, "/tmp/pictures/photo.bmp.gravolin~F"},
      {"/tmp/pictures/photo.bmp", 16, nullptr},  // the attempts are used up
      {"C:\\pictures\\photo.BMP", 7, "C:\\pictures\\photo.BMP.gravolin~7"},
      {"x", 2, "x.gravolin~2"},
      {"/a/b/", 0, nullptr},  // no name part to name it after
      {"", 0, nullptr},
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

// A path near the limit gives up the end of its name part to the mark; the
// folder part is never cut.
TEST(TemporaryFileName, ALongPathShortensItsNamePartOnly) {
  char temporary[MAX_PATH];
  const std::string folder = "/" + std::string(200, 'f') + "/";
  struct Case {
    size_t nameLength;
    const char* expected;  // the name part of the temporary file; null: none
  };
  const Case cases[] = {
      {46, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.gravolin~3"},  // 259 characters in all
      {47, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.gravolin~3"},  // one character gives way
      {57, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.gravolin~3"},  // the longest name there
      {12, "nnnnnnnnnnnn.gravolin~3"},
  };
  for (const Case& c : cases) {
    std::string name = folder + std::string(c.nameLength, 'n');
    ASSERT_LT(name.size(), size_t(MAX_PATH));
    ASSERT_TRUE(TemporaryFileName(name.c_str(), 3, temporary, sizeof temporary)) << c.nameLength;
    EXPECT_EQ(std::string(temporary), folder + c.expected) << c.nameLength;
    EXPECT_LT(strlen(temporary), size_t(MAX_PATH));
  }
  // With fewer than 11 characters left for the name part, the mark does not
  // fit without cutting into the folder.
  std::string deep = "/" + std::string(MAX_PATH - 8, 'a') + "/x.bmp";
  ASSERT_EQ(deep.size(), size_t(MAX_PATH - 1));
  EXPECT_FALSE(TemporaryFileName(deep.c_str(), 0, temporary, sizeof temporary));

  std::string tooLong(MAX_PATH, 'a');
  EXPECT_FALSE(TemporaryFileName(tooLong.c_str(), 0, temporary, sizeof temporary));
  ASSERT_TRUE(TemporaryFileName("photo.bmp", 0, temporary, 21));
  EXPECT_STREQ(temporary, "photo.bmp.gravolin~0");
  ASSERT_TRUE(TemporaryFileName("photo.bmp", 0, temporary, 20)) << "the terminator takes a character's room";
  EXPECT_STREQ(temporary, "photo.bm.gravolin~0");
  EXPECT_FALSE(TemporaryFileName("photo.bmp", 0, temporary, 12)) << "no room for a character of the name";
}

}  // namespace
