// Stock objects: made on first use, never deleted, shared by every DC.
#include "objects.h"

#include "handles.h"

namespace gdi {
namespace {

// The records also stay listed here: the handle table is torn down at exit,
// and stock objects must not then look leaked.
const void* gKeptRecords[16];
int gKeptCount = 0;

template <typename T>
void* Register(handles::Kind kind, T* record) {
  record->stock = true;
  if (gKeptCount < 16) gKeptRecords[gKeptCount++] = record;
  return handles::Add(kind, record);
}

HBRUSH MakeBrush(int style, COLORREF color) {
  Brush* brush = new Brush;
  brush->style = style;
  brush->color = color;
  return static_cast<HBRUSH>(Register(handles::Kind::Brush, brush));
}

HPEN MakePen(int style, COLORREF color) {
  Pen* pen = new Pen;
  pen->style = style;
  pen->color = color;
  return static_cast<HPEN>(Register(handles::Kind::Pen, pen));
}

}  // namespace

HBITMAP PlaceholderBitmap() {
  static HBITMAP placeholder = [] {
    Bitmap* bitmap = new Bitmap;
    bitmap->width = 1;
    bitmap->height = 1;
    bitmap->pixels.Allocate(1, true);
    MarkChanged(bitmap);
    return static_cast<HBITMAP>(Register(handles::Kind::Bitmap, bitmap));
  }();
  return placeholder;
}

HBRUSH StockBrush(int index) {
  static HBRUSH brushes[] = {
      MakeBrush(BS_SOLID, RGB(255, 255, 255)), MakeBrush(BS_SOLID, RGB(192, 192, 192)),
      MakeBrush(BS_SOLID, RGB(128, 128, 128)), MakeBrush(BS_SOLID, RGB(64, 64, 64)),
      MakeBrush(BS_SOLID, RGB(0, 0, 0)),       MakeBrush(BS_NULL, 0),
  };
  // The DC brush's colour is fixed here: the layer has no SetDCBrushColor.
  static HBRUSH dcBrush = MakeBrush(BS_SOLID, RGB(255, 255, 255));
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return brushes[index];
  return index == DC_BRUSH ? dcBrush : nullptr;
}

HPEN StockPen(int index) {
  static HPEN pens[] = {MakePen(PS_SOLID, RGB(255, 255, 255)), MakePen(PS_SOLID, RGB(0, 0, 0)),
                        MakePen(PS_NULL, 0)};
  static HPEN dcPen = MakePen(PS_SOLID, RGB(0, 0, 0));
  if (index >= WHITE_PEN && index <= NULL_PEN) return pens[index - WHITE_PEN];
  return index == DC_PEN ? dcPen : nullptr;
}

}  // namespace gdi

HGDIOBJ GetStockObject(int index) {
  if (index == SYSTEM_FONT || index == DEFAULT_GUI_FONT) return gdi::StockFont(index);
  if (HBRUSH brush = gdi::StockBrush(index)) return brush;
  return gdi::StockPen(index);
}
