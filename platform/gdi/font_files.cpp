// The face files text is drawn with, found through fontconfig as the user has
// it configured, so a face installed anywhere fontconfig looks is found.
#include "font.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "trace.h"

namespace gdi {
namespace {

// Tahoma is the face Win32 draws "MS Shell Dlg" with; Debian's fonts-wine
// carries one with its metrics. Liberation Sans (Arial's metrics) and DejaVu
// Sans stand in when it is missing, and give the characters it lacks (the
// Serbian and Macedonian letters of code page 1251).
const char* const kFamilies[] = {"Tahoma", "Liberation Sans", "DejaVu Sans"};
// Asked for when none of them is installed, so text still shows.
const char kAnyFamily[] = "sans-serif";

bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  return false;
}

// fontconfig's best scalable upright face for family at weight; nothing when
// that face is of another family (fontconfig always finds some face) and
// sameFamily asks for this one.
std::optional<FaceFile> Match(FcConfig* config, const char* family, int weight, bool sameFamily) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return std::nullopt;
  std::optional<FaceFile> found;
  FcBool scalable = FcFalse;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
      FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && (!sameFamily || HasFamily(font, family))) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    found = FaceFile{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(font);
  return found;
}

// Wine keeps its fonts in its own data folder, which fontconfig does not
// index: each data folder's wine/fonts joins this configuration only.
void AddWineFonts(FcConfig* config) {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // The XDG base directory rule: unset or empty means these two.
  std::string list = dirs && *dirs ? dirs : "/usr/local/share/:/usr/share/";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir[0] != '/') continue;
    std::string fonts = dir + (dir.back() == '/' ? "" : "/") + "wine/fonts";
    struct stat info;
    if (stat(fonts.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(fonts.c_str()));
  }
}

void Trace(const char* weight, const std::vector<FaceFile>& files) {
  for (const FaceFile& file : files) PLATFORM_TRACE(trace::Font, "%s: %s, face %d", weight, file.path.c_str(), file.index);
  if (files.empty()) PLATFORM_TRACE(trace::Font, "%s: no face found", weight);
}

}  // namespace

FaceFiles FindFaceFiles() {
  FaceFiles files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return files;
  if (!Match(config, kFamilies[0], FC_WEIGHT_REGULAR, true)) AddWineFonts(config);
  for (const char* family : kFamilies) {
    std::optional<FaceFile> regular = Match(config, family, FC_WEIGHT_REGULAR, true);
    if (!regular) continue;
    // A family without a bold face draws bold text with its regular one.
    std::optional<FaceFile> bold = Match(config, family, FC_WEIGHT_BOLD, true);
    files.regular.push_back(*regular);
    files.bold.push_back(bold ? *bold : *regular);
  }
  if (files.regular.empty()) {
    std::optional<FaceFile> regular = Match(config, kAnyFamily, FC_WEIGHT_REGULAR, false);
    std::optional<FaceFile> bold = Match(config, kAnyFamily, FC_WEIGHT_BOLD, false);
    if (regular) {
      files.regular.push_back(*regular);
      files.bold.push_back(bold ? *bold : *regular);
    }
  }
  FcConfigDestroy(config);
  Trace("regular", files.regular);
  Trace("bold", files.bold);
  return files;
}

}  // namespace gdi
