// The open and save dialog window: its template, the folder list, the name
// edit, and what Enter, OK, double clicks and typed names do.
#include <dlgs.h>

#include "codepage.h"
#include "filedialog.h"
#include "host_files.h"
#include "dialog.h"

namespace filedialog {
namespace {

// Dialog units in the 8-point dialog font: about 420 x 300 pixels.
resources::DialogItem Item(const char* className, const char* text, int id, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle = 0) {
  resources::DialogItem item;
  item.exStyle = exStyle;
  item.className = className;
  item.text = text;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = int16_t(x);
  item.y = int16_t(y);
  item.cx = int16_t(cx);
  item.cy = int16_t(cy);
  return item;
}

resources::DialogTemplate MakeTemplate(const Session& s) {
  resources::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  t.cx = 280;
  t.cy = 198;
  t.caption = s.title;
  t.hasFont = true;
  t.pointSize = 8;
  t.weight = FW_NORMAL;
  t.charset = DEFAULT_CHARSET;
  t.face = "MS Shell Dlg";
  const DWORD label = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  t.items = {
      Item("Static", "Look in:", stc4, label, 7, 9, 48, 9),
      Item("Static", "", stc1, label, 58, 9, 215, 9),
      Item("ListBox", "", lst1, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 7, 22, 266,
           130, WS_EX_CLIENTEDGE),
      Item("Static", "File name:", stc3, label | WS_GROUP, 7, 161, 48, 9),
      Item("Edit", "", edt1, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 58, 159, 150, 13, WS_EX_CLIENTEDGE),
      Item("Static", "Files of type:", stc2, label | WS_GROUP, 7, 179, 48, 9),
      Item("ComboBox", "", cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 58, 177, 150, 60),
      Item("Button", s.save ? "Save" : "Open", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 216, 158, 57, 15),
      Item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 216, 176, 57, 15),
  };
  return t;
}

Session* SessionOf(HWND dialog) { return reinterpret_cast<Session*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  int length = GetWindowTextLengthA(item);
  std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(item, &text[0], int(text.size()));
  text.resize(size_t(copied > 0 ? copied : 0));
  return text;
}

void Warn(HWND dialog, const Session& s, const std::string& text) {
  MessageBoxA(dialog, text.c_str(), s.title.c_str(), MB_OK | MB_ICONWARNING);
}

std::string Shown(const std::string& host) {
  std::string shown;
  codepage::Utf8ToCp1251Shown(host, '?', &shown);
  return shown;
}

void WarnUnusable(HWND dialog, const Session& s, const std::string& shownName) {
  Warn(dialog, s, "The name \"" + shownName + "\" has characters this program cannot use.\nRename it or choose another.");
}

// Back to the name edit with its text selected, as after every refusal.
void FocusName(HWND dialog) {
  HWND edit = GetDlgItem(dialog, edt1);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

// The folder's path in the "Look in:" label; a long one loses its start to
// "..." so that its end, the folder's own name, stays in view.
void ShowFolderPath(HWND dialog, const std::string& folder) {
  HWND label = GetDlgItem(dialog, stc1);
  std::string text = Shown(folder);
  RECT client;
  GetClientRect(label, &client);
  HDC dc = GetDC(label);
  if (dc) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    for (size_t cut = 1; size.cx > client.right && cut < text.size(); ++cut) {
      std::string shorter = "..." + text.substr(cut);
      GetTextExtentPoint32A(dc, shorter.c_str(), int(shorter.size()), &size);
      if (size.cx <= client.right) text = shorter;
    }
    SelectObject(dc, old);
    ReleaseDC(label, dc);
  }
  SetWindowTextA(label, text.c_str());
}

// Lists folder; false (and nothing changed) when it cannot be read.
bool ShowFolder(HWND dialog, Session* s, const std::string& folder) {
  std::vector<Entry> entries;
  if (!ListFolder(folder, s->patterns, &entries)) return false;
  s->folder = folder;
  s->entries = entries;
  HWND list = GetDlgItem(dialog, lst1);
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i].shown.c_str()));
    SendMessageA(list, LB_SETITEMDATA, WPARAM(index), LPARAM(i));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ShowFolderPath(dialog, folder);
  return true;
}

void OpenFolder(HWND dialog, Session* s, const std::string& folder, const std::string& typed) {
  if (!ShowFolder(dialog, s, folder)) Warn(dialog, *s, typed + "\nThe folder cannot be opened.");
}

const Entry* SelectedEntry(HWND dialog, const Session& s) {
  HWND list = GetDlgItem(dialog, lst1);
  LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return nullptr;
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, WPARAM(index), 0);
  if (data < 0 || size_t(data) >= s.entries.size()) return nullptr;
  return &s.entries[size_t(data)];
}

void Choose(HWND dialog, Session* s, const std::string& host) {
  std::string path;
  if (!codepage::Utf8ToCp1251(host, &path)) {
    WarnUnusable(dialog, *s, Shown(host));
    return;
  }
  s->chosen = path;
  s->chosenHost = host;
  EndDialog(dialog, 1);
}

// A typed name with "*" or "?" is a new pattern for the list (and may name
// the folder to list, too), as in Win32's file dialogs.
void ApplyPattern(HWND dialog, Session* s, const std::string& typed) {
  size_t slash = typed.find_last_of("/\\");
  std::string folder = s->folder;
  if (slash != std::string::npos) {
    std::string host;
    std::string folderPart = typed.substr(0, slash + 1);
    if (!hostfiles::ToHostPath(folderPart.c_str(), &host) || !IsFolder(Join(s->folder, host))) {
      Warn(dialog, *s, typed + "\nPath does not exist.\nCheck the path and try again.");
      return;
    }
    folder = Join(s->folder, host);
  }
  std::string patterns = typed.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string old = s->patterns;
  s->patterns = patterns;
  if (!ShowFolder(dialog, s, folder)) s->patterns = old;
  SetDlgItemTextA(dialog, edt1, patterns.c_str());
  FocusName(dialog);
}

// OK, or Enter: the typed name (relative to the folder listed, or absolute)
// opens a folder or chooses a file, after the checks the flags ask for.
void Accept(HWND dialog, Session* s) {
  std::string typed = ItemText(dialog, edt1);
  size_t first = typed.find_first_not_of(' ');
  size_t last = typed.find_last_not_of(' ');
  typed = first == std::string::npos ? "" : typed.substr(first, last - first + 1);
  if (typed.empty()) return;
  if (typed.find_first_of("*?") != std::string::npos) {
    ApplyPattern(dialog, s, typed);
    return;
  }
  std::string host;
  if (!hostfiles::ToHostPath(typed.c_str(), &host)) {
    Warn(dialog, *s, typed + "\nThe file name is not valid.");
    FocusName(dialog);
    return;
  }
  std::string path = Join(s->folder, host);
  if (IsFolder(path)) {
    if (ShowFolder(dialog, s, path)) {
      SetDlgItemTextA(dialog, edt1, "");
    } else {
      Warn(dialog, *s, typed + "\nThe folder cannot be opened.");
    }
    FocusName(dialog);
    return;
  }
  DWORD flags = s->ofn->Flags;
  const char* defExt = s->ofn->lpstrDefExt;
  if (defExt && *defExt && NameOf(path).find('.') == std::string::npos) {
    std::string ext;
    if (hostfiles::ToHostPath(defExt, &ext)) path += "." + ext;
  }
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(ParentOf(path))) {
    Warn(dialog, *s, typed + "\nPath does not exist.\nCheck the path and try again.");
    FocusName(dialog);
    return;
  }
  bool exists = Exists(path);
  if ((flags & OFN_FILEMUSTEXIST) && !exists) {
    Warn(dialog, *s, typed + "\nFile not found.\nCheck the file name and try again.");
    FocusName(dialog);
    return;
  }
  if (s->save && exists && (flags & OFN_OVERWRITEPROMPT)) {
    std::string question = typed + " already exists.\nDo you want to replace it?";
    if (MessageBoxA(dialog, question.c_str(), s->title.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) {
      FocusName(dialog);
      return;
    }
  }
  Choose(dialog, s, path);
}

// A double click, or Enter in the list: a folder opens; a file is taken as
// if typed, so it meets the same checks.
void Activate(HWND dialog, Session* s, const Entry& entry) {
  if (!entry.representable) {
    std::string name = entry.shown;
    if (entry.folder) name.pop_back();
    WarnUnusable(dialog, *s, name);
    return;
  }
  if (entry.folder) {
    OpenFolder(dialog, s, Join(s->folder, entry.hostName), Shown(Join(s->folder, entry.hostName)));
    return;
  }
  SetDlgItemTextA(dialog, edt1, entry.shown.c_str());
  Accept(dialog, s);
}

void Init(HWND dialog, Session* s) {
  HWND types = GetDlgItem(dialog, cmb1);
  for (const Filter& f : s->filters) SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.shown.c_str()));
  SendMessageA(types, CB_SETCURSEL, WPARAM(s->filterIndex - 1), 0);
  // A name already in the buffer starts in the edit.
  const OPENFILENAMEA& ofn = *s->ofn;
  if (ofn.nMaxFile > 0 && ofn.lpstrFile[0]) {
    size_t length = 0;
    while (length < ofn.nMaxFile && ofn.lpstrFile[length]) ++length;
    SetDlgItemTextA(dialog, edt1, std::string(ofn.lpstrFile, length).c_str());
  }
  if (!ShowFolder(dialog, s, s->folder)) ShowFolder(dialog, s, "/");
  // The name edit takes the focus once the dialog shows (and its text is
  // selected, as WM_NEXTDLGCTL does).
  PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, edt1)), TRUE);
}

void Command(HWND dialog, Session* s, WORD id, WORD code) {
  switch (id) {
    case lst1:
      if (code == LBN_SELCHANGE) {
        // A file the user points at becomes the name to take.
        const Entry* e = SelectedEntry(dialog, *s);
        if (e && !e->folder && e->representable) SetDlgItemTextA(dialog, edt1, e->shown.c_str());
      } else if (code == LBN_DBLCLK) {
        if (const Entry* e = SelectedEntry(dialog, *s)) Activate(dialog, s, Entry(*e));
      }
      break;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        LRESULT chosen = SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0);
        if (chosen >= 0 && size_t(chosen) < s->filters.size()) {
          s->filterIndex = DWORD(chosen + 1);
          s->patterns = s->filters[size_t(chosen)].patterns;
          ShowFolder(dialog, s, s->folder);
        }
      }
      break;
    case IDOK: {
      const Entry* e = SelectedEntry(dialog, *s);
      if (e && (GetFocus() == GetDlgItem(dialog, lst1) || ItemText(dialog, edt1).empty())) {
        Activate(dialog, s, Entry(*e));
      } else {
        Accept(dialog, s);
      }
      break;
    }
    case IDCANCEL:
      s->error = 0;
      EndDialog(dialog, 0);
      break;
  }
}

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    Init(dialog, reinterpret_cast<Session*>(lParam));
    return FALSE;
  }
  Session* s = SessionOf(dialog);
  if (!s) return FALSE;
  if (message == WM_COMMAND) {
    Command(dialog, s, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool RunDialog(Session* s) {
  resources::DialogTemplate t = MakeTemplate(*s);
  HINSTANCE instance = s->ofn->hInstance ? s->ofn->hInstance : GetModuleHandleA(nullptr);
  INT_PTR result = dialog::DoModal(instance, t, s->ofn->hwndOwner, FileDialogProc, reinterpret_cast<LPARAM>(s));
  if (result == -1) {
    s->error = CDERR_DIALOGFAILURE;
    return false;
  }
  return result == 1 && !s->chosen.empty();
}

}  // namespace filedialog
