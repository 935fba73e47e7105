// Pens and brushes, and the calls common to every GDI object.
#include "objects.h"

#include "handles.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace gdi {

Pen* LookupPen(HPEN pen) { return handles::As<Pen>(pen, handles::Kind::Pen); }
Brush* LookupBrush(HBRUSH brush) { return handles::As<Brush>(brush, handles::Kind::Brush); }

namespace {

template <typename Handle, typename T>
Handle Register(handles::Kind kind, T* record) {
  Handle handle = static_cast<Handle>(handles::Add(kind, record));
  if (!handle) delete record;
  return handle;
}

HBRUSH NewBrush(int style, COLORREF color, int hatch) {
  Brush* brush = new (std::nothrow) Brush;
  if (!brush) return nullptr;
  brush->style = style;
  brush->color = color;
  brush->hatch = hatch;
  return Register<HBRUSH>(handles::Kind::Brush, brush);
}

// Copies at most size bytes of record into buffer, as GetObject does.
int CopyOut(const void* record, size_t recordSize, int size, void* buffer) {
  if (!buffer) return int(recordSize);
  if (size <= 0) return 0;
  size_t count = std::min(recordSize, size_t(size));
  std::memcpy(buffer, record, count);
  return int(count);
}

HGDIOBJ SelectBitmap(DC* dc, HBITMAP handle, Bitmap* bitmap) {
  // Only memory DCs take bitmaps, and a bitmap can be in one DC at a time
  // (the stock placeholder in any number).
  if (!dc->memory) return nullptr;
  if (handle == dc->bitmap) return handle;
  if (!bitmap->stock && bitmap->selectedCount > 0) return nullptr;
  HBITMAP old = dc->bitmap;
  if (Bitmap* previous = LookupBitmap(old)) previous->selectedCount--;
  bitmap->selectedCount++;
  AttachBitmap(dc, handle, bitmap);
  return old;
}

}  // namespace

}  // namespace gdi

using gdi::Bitmap;
using gdi::Brush;
using gdi::DC;
using gdi::Pen;

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  Pen* pen = new (std::nothrow) Pen;
  if (!pen) return nullptr;
  pen->style = style;
  pen->width = std::max(width, 0);
  pen->color = color;
  return gdi::Register<HPEN>(handles::Kind::Pen, pen);
}

HBRUSH CreateSolidBrush(COLORREF color) { return gdi::NewBrush(BS_SOLID, color, 0); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  return gdi::NewBrush(BS_HATCHED, color, hatch);
}

HBRUSH CreatePatternBrush(HBITMAP handle) {
  Bitmap* bitmap = gdi::LookupBitmap(handle);
  if (!bitmap || bitmap->pixels.empty()) return nullptr;
  Brush* brush = new (std::nothrow) Brush;
  if (!brush) return nullptr;
  // The brush keeps its own copy, so the bitmap may be deleted while it lives.
  try {
    brush->pattern.assign(bitmap->pixels.begin(), bitmap->pixels.end());
  } catch (const std::bad_alloc&) {
    delete brush;
    return nullptr;
  }
  brush->style = BS_PATTERN;
  brush->patternWidth = bitmap->width;
  brush->patternHeight = bitmap->height;
  return gdi::Register<HBRUSH>(handles::Kind::Brush, brush);
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ object) {
  DC* dc = gdi::LookupDC(dcHandle);
  if (!dc || !object) return nullptr;
  HGDIOBJ old = nullptr;
  switch (handles::KindOf(object)) {
    case handles::Kind::Pen:
      old = dc->pen;
      dc->pen = static_cast<HPEN>(object);
      return old;
    case handles::Kind::Brush:
      old = dc->brush;
      dc->brush = static_cast<HBRUSH>(object);
      return old;
    case handles::Kind::Font:
      old = dc->font;
      dc->font = static_cast<HFONT>(object);
      return old;
    case handles::Kind::Bitmap: {
      HBITMAP bitmap = static_cast<HBITMAP>(object);
      return gdi::SelectBitmap(dc, bitmap, gdi::LookupBitmap(bitmap));
    }
    default:
      return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  handles::Kind kind = handles::KindOf(object);
  // Stock objects are never deleted; Win32 reports success for them.
  bool stock = false;
  switch (kind) {
    case handles::Kind::Pen: stock = gdi::LookupPen(static_cast<HPEN>(object))->stock; break;
    case handles::Kind::Brush: stock = gdi::LookupBrush(static_cast<HBRUSH>(object))->stock; break;
    case handles::Kind::Bitmap: stock = gdi::LookupBitmap(static_cast<HBITMAP>(object))->stock; break;
    case handles::Kind::Font:
      stock = object == gdi::StockFont(SYSTEM_FONT) || object == gdi::StockFont(DEFAULT_GUI_FONT);
      break;
    default:
      return FALSE;  // null, stale, or not a GDI object
  }
  if (stock) return TRUE;
  // Win32 refuses to delete an object that is still selected into a DC.
  if (gdi::SelectedInAnyDC(object)) return FALSE;
  switch (kind) {
    case handles::Kind::Pen: delete gdi::LookupPen(static_cast<HPEN>(object)); break;
    case handles::Kind::Brush: delete gdi::LookupBrush(static_cast<HBRUSH>(object)); break;
    case handles::Kind::Bitmap: delete gdi::LookupBitmap(static_cast<HBITMAP>(object)); break;
    case handles::Kind::Font: {
      gdi::Font* font = handles::As<gdi::Font>(object, handles::Kind::Font);
      handles::Remove(object);
      gdi::DestroyFont(font);
      return TRUE;
    }
    default: break;
  }
  handles::Remove(object);
  return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  switch (handles::KindOf(object)) {
    case handles::Kind::Bitmap: {
      Bitmap* bitmap = gdi::LookupBitmap(static_cast<HBITMAP>(object));
      BITMAP record{};
      record.bmType = 0;
      record.bmWidth = bitmap->width;
      record.bmHeight = bitmap->height;
      record.bmWidthBytes = bitmap->width * 4;
      record.bmPlanes = 1;
      record.bmBitsPixel = 32;
      record.bmBits = nullptr;  // a device-dependent bitmap shows no bits
      return gdi::CopyOut(&record, sizeof record, size, buffer);
    }
    case handles::Kind::Pen: {
      Pen* pen = gdi::LookupPen(static_cast<HPEN>(object));
      LOGPEN record{};
      record.lopnStyle = UINT(pen->style);
      record.lopnWidth.x = pen->width;
      record.lopnColor = pen->color;
      return gdi::CopyOut(&record, sizeof record, size, buffer);
    }
    case handles::Kind::Brush: {
      Brush* brush = gdi::LookupBrush(static_cast<HBRUSH>(object));
      LOGBRUSH record{};
      record.lbStyle = UINT(brush->style);
      record.lbColor = brush->style == BS_PATTERN ? 0 : brush->color;
      record.lbHatch = brush->style == BS_HATCHED ? ULONG_PTR(brush->hatch) : 0;
      return gdi::CopyOut(&record, sizeof record, size, buffer);
    }
    case handles::Kind::Font:
      return gdi::GetFontObject(handles::As<gdi::Font>(object, handles::Kind::Font), size, buffer);
    default:
      return 0;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  switch (handles::KindOf(object)) {
    case handles::Kind::Pen: return OBJ_PEN;
    case handles::Kind::Brush: return OBJ_BRUSH;
    case handles::Kind::Bitmap: return OBJ_BITMAP;
    case handles::Kind::Font: return OBJ_FONT;
    case handles::Kind::DC: return gdi::LookupDC(static_cast<HDC>(object))->memory ? OBJ_MEMDC : OBJ_DC;
    default: return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC dcHandle, UINT type) {
  DC* dc = gdi::LookupDC(dcHandle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    case OBJ_BITMAP: return dc->bitmap;
    default: return nullptr;
  }
}
