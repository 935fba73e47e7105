// The dialog font: "MS Shell Dlg" metrics at the character heights dialogs
// and controls use, and the pixels of texts the program shows, drawn at
// 8 points (11 pixels), regular and bold.
#include "conformance.h"

namespace {

HFONT ShellFont(int height, int weight) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Shell Dlg");
}

void Metrics() {
  const int heights[] = {-8, -11, -12, -13, -16, -24};
  const int weights[] = {FW_NORMAL, FW_BOLD};
  Surface s(1, 1);
  for (int weight : weights) {
    for (int height : heights) {
      HFONT font = ShellFont(height, weight);
      HGDIOBJ old = SelectObject(s.dc, font);
      TEXTMETRICA tm = {};
      BOOL got = GetTextMetricsA(s.dc, &tm);
      SelectObject(s.dc, old);
      DeleteObject(font);
      printf("== metrics height %d weight %d\n", height, weight);
      printf("returns %d: cell %ld, ascent %ld, descent %ld, internal leading %ld, external leading %ld, weight %ld\n",
             got ? 1 : 0, long(tm.tmHeight), long(tm.tmAscent), long(tm.tmDescent), long(tm.tmInternalLeading),
             long(tm.tmExternalLeading), long(tm.tmWeight));
    }
  }
}

// Black on white, the cell's top-left corner at (1, 1).
void Text(const char* name, const char* text, int weight) {
  Surface s(180, 15);
  s.Clear(kWhite);
  HFONT font = ShellFont(-11, weight);
  HGDIOBJ old = SelectObject(s.dc, font);
  SetTextColor(s.dc, kBlack);
  SetBkMode(s.dc, TRANSPARENT);
  TextOutA(s.dc, 1, 1, text, lstrlenA(text));
  SelectObject(s.dc, old);
  DeleteObject(font);
  char title[96];
  sprintf(title, "text %s weight %d", name, weight);
  s.Print(title);
}

}  // namespace

int main() {
  Metrics();
  Text("hatch names", "HS_DIAGCROSS HS_HORIZONTAL", FW_NORMAL);
  Text("hatch names", "HS_BDIAGONAL HS_FDIAGONAL", FW_NORMAL);
  // "Размер изображения" (image size), a group box title.
  Text("russian", "\xD0\xE0\xE7\xEC\xE5\xF0 \xE8\xE7\xEE\xE1\xF0\xE0\xE6\xE5\xED\xE8\xFF", FW_NORMAL);
  Text("status", "RGB (255, 128, 0) 1024, 768", FW_NORMAL);
  Text("balloon title", "Unacceptable Character", FW_BOLD);
  // "Ширина" (width), bold.
  Text("russian", "\xD8\xE8\xF0\xE8\xED\xE0 Cancel", FW_BOLD);
  return 0;
}
