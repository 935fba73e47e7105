// Host paths and folder listings for the file dialogs. File names come from
// the file system in UTF-8 and are shown in code page 1251.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "codepage.h"
#include "filedialog.h"
#include "listbox.h"

namespace filedialog {
namespace {

// A name with no 1251 form is shown with this in place of what is missing.
const char kReplacement = '?';

bool GlobMatch(const char* name, const char* nameEnd, const char* glob, const char* globEnd) {
  // Backtracking over the last "*" only: enough for every glob, linear in
  // practice.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (name < nameEnd) {
    if (glob < globEnd && *glob == '*') {
      star = glob++;
      resume = name;
    } else if (glob < globEnd &&
               (*glob == '?' || codepage::ToLower((unsigned char)*glob) == codepage::ToLower((unsigned char)*name))) {
      ++glob;
      ++name;
    } else if (star) {
      glob = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (glob < globEnd && *glob == '*') ++glob;
  return glob == globEnd;
}

bool ByShownName(const Entry& a, const Entry& b) { return listbox::CompareText(a.shown, b.shown) < 0; }

}  // namespace

std::string Normalize(const std::string& path) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(at, slash - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = slash + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (!name.empty() && name[0] == '/') return Normalize(name);
  return Normalize(folder + "/" + name);
}

std::string ParentOf(const std::string& path) { return Normalize(path + "/.."); }

std::string NameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return Normalize(buffer.data());
}

bool MatchesPattern(const std::string& name, const std::string& patterns) {
  size_t at = 0;
  while (at <= patterns.size()) {
    size_t end = patterns.find(';', at);
    if (end == std::string::npos) end = patterns.size();
    size_t first = at, last = end;
    while (first < last && patterns[first] == ' ') ++first;
    while (last > first && patterns[last - 1] == ' ') --last;
    // "*.*" is every name, with or without a dot, as Win32 has it.
    std::string glob = patterns.substr(first, last - first);
    if (glob == "*.*") glob = "*";
    if (!glob.empty() && GlobMatch(name.data(), name.data() + name.size(), glob.data(), glob.data() + glob.size()))
      return true;
    at = end + 1;
  }
  return false;
}

bool ListFolder(const std::string& folder, const std::string& patterns, std::vector<Entry>* out) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  std::vector<Entry> folders, files;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name.empty() || name[0] == '.') continue;
    Entry e;
    e.hostName = name;
    e.folder = IsFolder(Join(folder, name));
    e.representable = codepage::Utf8ToCp1251Shown(name, kReplacement, &e.shown);
    if (e.folder) {
      e.shown += "/";
      folders.push_back(e);
    } else if (MatchesPattern(e.shown, patterns)) {
      files.push_back(e);
    }
  }
  closedir(dir);
  std::stable_sort(folders.begin(), folders.end(), ByShownName);
  std::stable_sort(files.begin(), files.end(), ByShownName);
  out->clear();
  if (folder != "/") {
    Entry up;
    up.hostName = "..";
    up.shown = "../";
    up.folder = true;
    out->push_back(up);
  }
  out->insert(out->end(), folders.begin(), folders.end());
  out->insert(out->end(), files.begin(), files.end());
  return true;
}

std::string& LastFolder() {
  static std::string folder;
  return folder;
}

}  // namespace filedialog
