// The "Static" class: text labels (left, centred, right, unwrapped), filled
// rectangles and frames.
#include <string>

#include <windows.h>

#include "control_record.h"
#include "system_classes.h"

namespace {

struct Static {
  HFONT font = nullptr;  // WM_SETFONT
};

Static* Record(HWND label) { return controls::RecordOf<Static>(label); }

UINT Type(HWND label) { return UINT(GetWindowLongA(label, GWL_STYLE)) & SS_TYPEMASK; }

bool IsText(UINT type) {
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// The colour of a filled rectangle or a frame: black, gray or white.
int ShapeColor(UINT type) {
  switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
      return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
      return COLOR_BTNSHADOW;
    default:
      return COLOR_BTNHIGHLIGHT;
  }
}

bool IsFrame(UINT type) {
  return type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME || type == SS_ETCHEDFRAME;
}

std::string Text(HWND label) {
  int length = GetWindowTextLengthA(label);
  std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
  int copied = GetWindowTextA(label, &text[0], int(text.size()));
  text.resize(size_t(copied > 0 ? copied : 0));
  return text;
}

UINT TextFormat(HWND label, UINT type) {
  DWORD style = DWORD(GetWindowLongA(label, GWL_STYLE));
  UINT format = DT_EXPANDTABS;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;
  switch (type) {
    case SS_CENTER:
      return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT:
      return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
      return format | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
      break;
    default:
      format |= DT_WORDBREAK;
      break;
  }
  // WS_EX_RIGHT turns a left-aligned label into a right-aligned one.
  return format | ((GetWindowLongA(label, GWL_EXSTYLE) & WS_EX_RIGHT) ? DT_RIGHT : DT_LEFT);
}

void PaintText(HWND label, HDC dc, const RECT& client, UINT type) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  HWND parent = GetParent(label);
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(label)))
                        : nullptr;
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const Static* s = Record(label);
  HFONT font = s ? s->font : nullptr;
  HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  if (!IsWindowEnabled(label)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  std::string text = Text(label);
  RECT r = client;
  DrawTextA(dc, text.c_str(), int(text.size()), &r, TextFormat(label, type));
  SelectObject(dc, oldFont);
}

// A frame is drawn in the paint DC like everything else, so it keeps to the
// update region: where a subclass has painted the inside and validated it
// before passing WM_PAINT on, Win32 draws no frame over its paint.
void PaintFrame(HDC dc, const RECT& client, UINT type) {
  if (type == SS_ETCHEDFRAME) {
    RECT edge = client;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  } else {
    FrameRect(dc, &client, GetSysColorBrush(ShapeColor(type)));
  }
}

void Paint(HWND label) {
  UINT type = Type(label);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(label, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(label, &client);
  if (IsText(type)) {
    PaintText(label, dc, client, type);
  } else if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
    FillRect(dc, &client, GetSysColorBrush(ShapeColor(type)));
  } else if (IsFrame(type)) {
    // The inside of a frame is never painted: it shows what lies beneath.
    PaintFrame(dc, client, type);
  }
  EndPaint(label, &ps);
}

LRESULT CALLBACK StaticProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  Static* s = controls::AttachRecord<Static>(label, message);
  if (message == WM_NCCREATE && !s) return FALSE;
  if (!s || message == WM_NCCREATE) return DefWindowProcA(label, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      // A frame is transparent: the parent paints beneath it, and its inside
      // shows what lies there (or what a subclass paints).
      if (IsFrame(Type(label))) {
        SetWindowLongA(label, GWL_EXSTYLE, GetWindowLongA(label, GWL_EXSTYLE) | LONG(WS_EX_TRANSPARENT));
      }
      return 0;
    case WM_PAINT:
      Paint(label);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // text statics fill their background in WM_PAINT
    case WM_NCHITTEST:
      // Without SS_NOTIFY a static is transparent to the mouse (Win32).
      if (!(GetWindowLongA(label, GWL_STYLE) & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(label, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      LRESULT result = DefWindowProcA(label, message, wParam, lParam);
      if (IsText(Type(label))) InvalidateRect(label, nullptr, FALSE);
      return result;
    }
    case WM_ENABLE:
      if (IsText(Type(label))) InvalidateRect(label, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      if (GetWindowLongA(label, GWL_STYLE) & SS_NOTIFY) {
        SendMessageA(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), 0 /* STN_CLICKED */),
                     reinterpret_cast<LPARAM>(label));
      }
      return 0;
  }
  return DefWindowProcA(label, message, wParam, lParam);
}

}  // namespace

namespace user {

extern const system_classes::SystemClass kStaticClass = {
    "Static", StaticProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, controls::kRecordBytes, IDC_ARROW, nullptr};

}  // namespace user
