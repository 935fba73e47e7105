// GetOpenFileNameA, GetSaveFileNameA and CommDlgExtendedError: the checks of
// the record, the filter and start folder chosen, and what is written back.
#include "filedialog.h"

#include <cstring>

#include "host_files.h"

namespace filedialog {
namespace {

DWORD& ExtendedError() {
  static DWORD error = 0;
  return error;
}

// The pairs of a filter list: shown text, then pattern, the list ending at
// an empty text (or at a shown text without its pattern).
std::vector<Filter> ReadFilters(const char* filters) {
  std::vector<Filter> out;
  if (!filters) return out;
  for (const char* at = filters; *at;) {
    Filter f;
    f.shown = at;
    at += f.shown.size() + 1;
    if (!*at) break;
    f.patterns = at;
    at += f.patterns.size() + 1;
    out.push_back(f);
  }
  return out;
}

// lpstrInitialDir when it names a folder, else the folder of the last
// choice, else the current directory.
std::string StartFolder(const OPENFILENAMEA& ofn) {
  std::string host;
  if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir && hostfiles::ToHostPath(ofn.lpstrInitialDir, &host)) {
    std::string folder = Join(CurrentFolder(), host);
    if (IsFolder(folder)) return folder;
  }
  if (!LastFolder().empty() && IsFolder(LastFolder())) return LastFolder();
  return CurrentFolder();
}

// The offset of the name in a path, and of its extension: after the last
// dot of the name; at the terminator when the name has none; 0 when the
// name ends in a dot (Win32's rules for nFileExtension).
void NameOffsets(const std::string& path, WORD* nameOffset, WORD* extensionOffset) {
  size_t slash = path.find_last_of("/\\");
  size_t name = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  *nameOffset = WORD(name);
  if (dot == std::string::npos || dot < name) {
    *extensionOffset = WORD(path.size());
  } else if (dot + 1 == path.size()) {
    *extensionOffset = 0;
  } else {
    *extensionOffset = WORD(dot + 1);
  }
}

// Writes the chosen path. A path that does not fit fails with
// FNERR_BUFFERTOOSMALL and, as Win32 does, the size it needs in the first two
// bytes of the buffer.
bool WriteResult(OPENFILENAMEA* ofn, const Session& session) {
  const std::string& path = session.chosen;
  size_t needed = path.size() + 1;
  if (needed > ofn->nMaxFile) {
    if (ofn->nMaxFile >= 2) {
      WORD size = WORD(needed > 0xFFFF ? 0xFFFF : needed);
      std::memcpy(ofn->lpstrFile, &size, sizeof size);
    }
    ExtendedError() = FNERR_BUFFERTOOSMALL;
    return false;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), needed);
  NameOffsets(path, &ofn->nFileOffset, &ofn->nFileExtension);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    lstrcpynA(ofn->lpstrFileTitle, path.c_str() + ofn->nFileOffset, int(ofn->nMaxFileTitle));
  }
  ofn->nFilterIndex = session.filterIndex;
  return true;
}

BOOL Run(LPOPENFILENAMEA ofn, bool save) {
  ExtendedError() = 0;
  if (!ofn) {
    ExtendedError() = CDERR_INITIALIZATION;
    return FALSE;
  }
  if (ofn->lStructSize != OPENFILENAME_SIZE_VERSION_400A && ofn->lStructSize != sizeof(OPENFILENAMEA)) {
    ExtendedError() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ofn->lpstrFile) {
    ExtendedError() = CDERR_INITIALIZATION;
    return FALSE;
  }
  if (ofn->hwndOwner && !IsWindow(ofn->hwndOwner)) {
    ExtendedError() = CDERR_DIALOGFAILURE;
    return FALSE;
  }

  Session session;
  session.ofn = ofn;
  session.save = save;
  session.title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
  // nFilterIndex 0 (or one past the list) takes the first filter; with no
  // filter list every file is shown.
  session.filters = ReadFilters(ofn->lpstrFilter);
  session.filterIndex = ofn->nFilterIndex;
  if (session.filterIndex < 1 || session.filterIndex > session.filters.size()) session.filterIndex = 1;
  session.patterns = session.filters.empty() ? "*" : session.filters[session.filterIndex - 1].patterns;
  session.folder = StartFolder(*ofn);

  if (!RunDialog(&session)) {
    ExtendedError() = session.error;
    return FALSE;
  }
  if (!WriteResult(ofn, session)) return FALSE;
  LastFolder() = ParentOf(session.chosenHost);
  return TRUE;
}

}  // namespace
}  // namespace filedialog

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return filedialog::Run(ofn, false); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return filedialog::Run(ofn, true); }

DWORD CommDlgExtendedError(void) { return filedialog::ExtendedError(); }
