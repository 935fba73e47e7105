// The faces text is drawn with: found through fontconfig as it is configured
// (FONTCONFIG_FILE) and in Wine's font folder of the data folders
// (XDG_DATA_DIRS), Tahoma first; and the characters Tahoma lacks drawn by the
// faces after it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "font.h"
#include "handles.h"
#include "pixel_target.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Where the Debian packages tools/install-deps.sh installs keep the faces the
// cases copy: fonts-wine, fonts-liberation2, fonts-dejavu-core.
const std::string kWine = "/usr/share/wine/fonts/";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Sets an environment variable for the life of a scope.
class ScopedVariable {
 public:
  // Keeps the name pointer without copying it, so the name must outlive the object; the uses below
  // pass string literals. The old value is copied into a string before setenv runs, because setenv
  // may invalidate what getenv returned.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // Also runs when an ASSERT leaves the test early, so a failing case does not leak its settings
  // into the next test.
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  // Empty when the variable was not set at all, which is different from set to "": the first is
  // undone with unsetenv, the second with setenv.
  std::optional<std::string> old_;
};

// Cuts the leading folder off each path so results compare with the short paths of the table. A
// face from outside the folder keeps its whole path and so shows up in the failed comparison
// instead of passing unnoticed.
std::vector<std::string> PathsOf(const std::vector<gdi::FaceFile>& files, const std::string& under) {
  std::vector<std::string> paths;
  for (const gdi::FaceFile& file : files) {
    EXPECT_EQ(file.index, 0) << file.path;
    paths.push_back(file.path.rfind(under, 0) == 0 ? file.path.substr(under.size()) : file.path);
  }
  return paths;
}

struct Placed {
  std::string source;
  const char* where;  // inside the case's folder
};

struct Case {
  const char* what;
  std::vector<Placed> files;
  // One case lists "nothing:share/": the first folder is never created and has to be skipped, and
  // the trailing slash must not give a doubled slash in the paths found.
  const char* dataDirs;  // folders inside the case's folder, ':' between them
  // Compared as ordered lists, so the order of preference counts. A family without a bold file has
  // its regular file in the bold list too, as the third and fourth cases show.
  std::vector<std::string> regular, bold;
};

// Each case has a fontconfig configuration of its own that names only its
// folder "fonts", and data folders of its own.
TEST(FontFiles, FoundThroughFontconfigAndWinesFolderTahomaFirst) {
  const Case cases[] = {
      {"Tahoma under other names, in a folder the configuration names",
       {{kWine + "tahoma.ttf", "fonts/dialog.ttf"}, {kWine + "tahomabd.ttf", "fonts/dialog-bold.ttf"}},
       "share",
       {"fonts/dialog.ttf"},
       {"fonts/dialog-bold.ttf"}},
      {"Tahoma in Wine's folder of the second data folder, Liberation Sans configured",
       {{kLiberation + "LiberationSans-Regular.ttf", "fonts/LiberationSans-Regular.ttf"},
        {kLiberation + "LiberationSans-Bold.ttf", "fonts/LiberationSans-Bold.ttf"},
        {kWine + "tahoma.ttf", "share/wine/fonts/tahoma.ttf"},
        {kWine + "tahomabd.ttf", "share/wine/fonts/tahomabd.ttf"}},
       "nothing:share/",
       {"share/wine/fonts/tahoma.ttf", "fonts/LiberationSans-Regular.ttf"},
       {"share/wine/fonts/tahomabd.ttf", "fonts/LiberationSans-Bold.ttf"}},
      {"a configured Tahoma, without its bold face, before Wine's",
       {{kWine + "tahoma.ttf", "fonts/tahoma.ttf"}, {kWine + "tahomabd.ttf", "share/wine/fonts/tahomabd.ttf"}},
       "share",
       {"fonts/tahoma.ttf"},
       {"fonts/tahoma.ttf"}},
      {"no Tahoma: Liberation Sans, then DejaVu Sans without its bold face",
       {{kLiberation + "LiberationSans-Regular.ttf", "fonts/LiberationSans-Regular.ttf"},
        {kLiberation + "LiberationSans-Bold.ttf", "fonts/LiberationSans-Bold.ttf"},
        {kDejaVu + "DejaVuSans.ttf", "fonts/DejaVuSans.ttf"}},
       "share",
       {"fonts/LiberationSans-Regular.ttf", "fonts/DejaVuSans.ttf"},
       {"fonts/LiberationSans-Bold.ttf", "fonts/DejaVuSans.ttf"}},
      {"none of the families: whatever face there is",
       {{kDejaVu + "DejaVuSerif.ttf", "fonts/DejaVuSerif.ttf"}},
       "share",
       {"fonts/DejaVuSerif.ttf"},
       {"fonts/DejaVuSerif.ttf"}},
      {"no face at all", {}, "share", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TempFolder folder;
    const std::string root = folder.path + "/";
    for (const Placed& file : c.files) {
      // Makes "fonts" or "share/wine/fonts" as the case needs. The case without files creates
      // neither, so there the configuration names a folder that does not exist.
      fs::create_directories(fs::path(root + file.where).parent_path());
      ASSERT_TRUE(fs::copy_file(file.source, root + file.where)) << file.source;
    }
    // The stream is a temporary, closed and flushed at the end of this statement, before the
    // search reads the file. The cache folder lies inside the case's folder, which keeps each
    // case's font cache apart from the others.
    std::ofstream(root + "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                       << "<fontconfig><dir>" << root << "fonts</dir><cachedir>" << root
                                       << "cache</cachedir></fontconfig>\n";
    std::string dataDirs;
    const std::string list = c.dataDirs;
    // Puts the case's folder before each part of the list: "nothing:share/" becomes root +
    // "nothing", a colon, then root + "share/". For the last part end is npos, and substr cuts the
    // oversized length down to what is left.
    for (size_t start = 0;;) {
      size_t end = list.find(':', start);
      dataDirs += (dataDirs.empty() ? "" : ":") + root + list.substr(start, end - start);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    ScopedVariable config("FONTCONFIG_FILE", root + "fonts.conf");
    ScopedVariable data("XDG_DATA_DIRS", dataDirs);

    // The cases run in one process with different variables, so the expectations hold only if each
    // call looks at the environment anew.
    gdi::FaceFiles files = gdi::FindFaceFiles();
    EXPECT_EQ(PathsOf(files.regular, root), c.regular);
    EXPECT_EQ(PathsOf(files.bold, root), c.bold);
  }
}

// Sets no variables, so it depends on the machine's own configuration and needs all three font
// packages installed. File names alone are compared, since the folders are the system's choice.
TEST(FontFiles, TheUsersConfigurationGivesWinesTahomaThenLiberationSansThenDejaVuSans) {
  gdi::FaceFiles files = gdi::FindFaceFiles();
  std::vector<std::string> regular, bold;
  for (const gdi::FaceFile& file : files.regular) regular.push_back(fs::path(file.path).filename());
  for (const gdi::FaceFile& file : files.bold) bold.push_back(fs::path(file.path).filename());
  EXPECT_EQ(regular, (std::vector<std::string>{"tahoma.ttf", "LiberationSans-Regular.ttf", "DejaVuSans.ttf"}));
  EXPECT_EQ(bold, (std::vector<std::string>{"tahomabd.ttf", "LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf"}));
  ASSERT_FALSE(files.regular.empty());
  // The first face must come from a folder ending in "wine/fonts", so a tahoma.ttf from elsewhere
  // does not satisfy the test.
  EXPECT_EQ(fs::path(files.regular[0].path).parent_path().filename(), "fonts");
  EXPECT_EQ(fs::path(files.regular[0].path).parent_path().parent_path().filename(), "wine");
}

// Wine's Tahoma lacks the Serbian and Macedonian letters of code page 1251
// (and its bold more of them); Liberation Sans draws those.
TEST(FontFiles, EveryCharacterOfTheCodePageHasInkOfItsOwn) {
  // Each weight has its own list of faces, so a gap filled for the regular weight proves nothing
  // about the bold one.
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    // The negative height asks for 11 pixels of character height rather than of cell height;
    // RUSSIAN_CHARSET selects code page 1251 for the bytes below.
    HFONT handle = CreateFontA(-11, 0, 0, 0, weight, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
    gdi::Font* font = handles::As<gdi::Font>(handle, handles::Kind::Font);
    ASSERT_NE(font, nullptr);
    // 0x98 is the one byte with no character: the missing-character box.
    const gdi::Glyph* missing = gdi::GetGlyph(font, 0x98);
    // This pointer is compared with in every later round, so the glyph must stay valid while
    // GetGlyph produces others.
    ASSERT_NE(missing, nullptr);
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
    // loop. Starting at 0x21 leaves out the space, which has no ink.
    for (int c = 0x21; c <= 0xFF; ++c) {
      if (c == 0x98 || c == 0xA0 || c == 0x7F) continue;  // no character, no-break space, delete
      const gdi::Glyph* glyph = gdi::GetGlyph(font, (unsigned char)c);
      ASSERT_NE(glyph, nullptr);
      bool inked = false;
      for (uint8_t coverage : glyph->coverage) inked = inked || coverage > 0;
      EXPECT_TRUE(inked) << std::hex << c << " weight " << std::dec << weight;
      EXPECT_GT(glyph->advance, 0) << std::hex << c;
      // Ink alone could come from the missing-character box, so the shape is compared as well.
      // Size and top are part of it because equal coverage bytes can still describe a different
      // shape or position.
      bool box = glyph->width == missing->width && glyph->height == missing->height &&
                 glyph->top == missing->top && glyph->coverage == missing->coverage;
      EXPECT_FALSE(box) << std::hex << c << " is drawn as the missing-character box, weight " << std::dec << weight;
    }
    DeleteObject(handle);
  }
}

}  // namespace
