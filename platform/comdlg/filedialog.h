// The open and save dialogs' pieces: host paths and folder listings, the
// state of one dialog, and the dialog window that runs it.
#ifndef PLATFORM_COMDLG_FILEDIALOG_H
#define PLATFORM_COMDLG_FILEDIALOG_H

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

namespace filedialog {

// Host paths are UTF-8, absolute and normalized: no ".", "..", empty or
// trailing parts ("/" is the root).
std::string Normalize(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);
std::string ParentOf(const std::string& path);
std::string NameOf(const std::string& path);
bool IsFolder(const std::string& path);
bool Exists(const std::string& path);
std::string CurrentFolder();

// A 1251 name against a filter pattern: one or more globs separated by ";"
// ("*.bmp;*.dib"), "*" and "?" as wildcards, letter case ignored.
bool MatchesPattern(const std::string& name, const std::string& patterns);

struct Entry {
  std::string hostName;  // UTF-8, as the file system has it
  std::string shown;     // 1251; a folder ends in "/"
  bool folder = false;
  bool representable = true;  // the name has a 1251 form
};

// The entries of a folder as the list shows them: ".." (but at the root),
// the sub-folders, then the files matching patterns, each part sorted as
// a sorted list box sorts. Names beginning with "." are hidden, as the host
// hides them. False when the folder cannot be read.
bool ListFolder(const std::string& folder, const std::string& patterns, std::vector<Entry>* out);

// The folder the last successful choice was made in ("" before any).
std::string& LastFolder();

// One pair of a filter list.
struct Filter {
  std::string shown;
  std::string patterns;
};

// One GetOpenFileNameA or GetSaveFileNameA call.
struct Session {
  OPENFILENAMEA* ofn = nullptr;
  bool save = false;
  std::string title;         // the caption
  std::vector<Filter> filters;
  DWORD filterIndex = 1;     // 1-based, into filters
  std::string patterns;      // what the list shows: the filter's, or typed
  std::string folder;        // the folder listed, host path
  std::vector<Entry> entries;
  std::string chosen;        // 1251 full path, once chosen
  std::string chosenHost;    // the same as a host path
  DWORD error = 0;           // for CommDlgExtendedError
};

// Runs the dialog; true when a file was chosen (session.chosen), false for
// Cancel or a failure (session.error).
bool RunDialog(Session* session);

}  // namespace filedialog

#endif
