// The test API of the headless backend (headless.h).
#include "headless.h"

#include <cstdio>
#include <cstring>

#include "headless_backend.h"
#include "inspect.h"

namespace backend {
int& RequestedScreenWidth();
int& RequestedScreenHeight();
}  // namespace backend

namespace headless {
namespace {

using backend::Event;
using backend::EventType;
using backend::HeadlessBackend;

void Push(const Event& e) {
  if (HeadlessBackend* h = backend::Headless()) h->input.push_back(e);
}

void PushMouse(EventType type, int x, int y, int button) {
  Event e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.button = button;
  Push(e);
}

// The lower-case 1251 letter of each letter key, A to Z, on the Russian layout.
const unsigned char kRussianLetters[26] = {
    0xF4, 0xE8, 0xF1, 0xE2, 0xF3, 0xE0, 0xEF, 0xF0, 0xF8, 0xEE, 0xEB, 0xE4, 0xFC,
    0xF2, 0xF9, 0xE7, 0xE9, 0xEA, 0xFB, 0xE5, 0xE3, 0xEC, 0xF6, 0xF7, 0xED, 0xFF,
};

// The character the layout puts on a key, unshifted; -1 for none.
int LayoutCharacterOf(unsigned vk, const HeadlessBackend& h) {
  if (vk >= 'A' && vk <= 'Z') return h.russianLayout ? kRussianLetters[vk - 'A'] : int(vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return int(vk);
  if (vk == VK_SPACE) return ' ';
  return -1;
}

// The character a key types with the modifiers held, as a host would send it.
int CharacterOf(unsigned vk, const HeadlessBackend& h) {
  if (h.control || h.alt) return -1;
  int ch = LayoutCharacterOf(vk, h);
  if (vk >= 'A' && vk <= 'Z' && h.shift) return ch - 0x20;  // Latin and 1251 Cyrillic alike
  if (vk >= '0' && vk <= '9' && h.shift) return -1;
  return ch;
}

void SetModifier(unsigned vk, bool down, HeadlessBackend& h) {
  if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) h.shift = down;
  if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) h.control = down;
  if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) h.alt = down;
}

bool WriteBmp(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  int rowBytes = (width * 3 + 3) & ~3;
  uint32_t imageSize = uint32_t(rowBytes) * uint32_t(height);
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + i] = (unsigned char)(v >> (8 * i));
  };
  put32(2, 54 + imageSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  header[26] = 1;
  header[28] = 24;
  put32(34, imageSize);
  bool ok = std::fwrite(header, 1, 54, f) == 54;
  std::vector<unsigned char> row(size_t(rowBytes), 0);
  for (int y = height - 1; y >= 0 && ok; --y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      row[size_t(x) * 3] = (unsigned char)(p);
      row[size_t(x) * 3 + 1] = (unsigned char)(p >> 8);
      row[size_t(x) * 3 + 2] = (unsigned char)(p >> 16);
    }
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace

void SetScreenSize(int width, int height) {
  backend::RequestedScreenWidth() = width;
  backend::RequestedScreenHeight() = height;
  if (HeadlessBackend* h = backend::Headless()) {
    h->screenWidth = width;
    h->screenHeight = height;
  }
}

void MouseMove(int x, int y) { PushMouse(EventType::MouseMove, x, y, 0); }
void MouseDown(int x, int y, int button) { PushMouse(EventType::MouseDown, x, y, button); }
void MouseUp(int x, int y, int button) { PushMouse(EventType::MouseUp, x, y, button); }

void Wheel(int x, int y, int notches) {
  Event e;
  e.type = EventType::MouseWheel;
  e.x = x;
  e.y = y;
  e.delta = notches;
  Push(e);
}

void Click(int x, int y) {
  MouseMove(x, y);
  MouseDown(x, y);
  MouseUp(x, y);
}

void DoubleClick(int x, int y) {
  Click(x, y);
  MouseDown(x, y);
  MouseUp(x, y);
}

void KeyDown(unsigned vk) {
  HeadlessBackend* h = backend::Headless();
  if (!h) return;
  SetModifier(vk, true, *h);
  Event e;
  e.type = EventType::KeyDown;
  e.vk = vk;
  int layoutCh = LayoutCharacterOf(vk, *h);
  e.layoutCh = layoutCh > 0 ? (unsigned char)layoutCh : 0;
  Push(e);
  int ch = CharacterOf(vk, *h);
  if (ch >= 0) {
    Event t;
    t.type = EventType::Text;
    t.ch = (unsigned char)ch;
    Push(t);
  }
}

void KeyUp(unsigned vk) {
  HeadlessBackend* h = backend::Headless();
  if (!h) return;
  SetModifier(vk, false, *h);
  Event e;
  e.type = EventType::KeyUp;
  e.vk = vk;
  Push(e);
}

void Key(unsigned vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void KeyWith(unsigned modifierVk, unsigned vk) {
  KeyDown(modifierVk);
  Key(vk);
  KeyUp(modifierVk);
}

void Type(const char* text1251) {
  if (!text1251) return;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text1251); *p; ++p) {
    unsigned char c = *p;
    unsigned vk = 0;
    if (c >= 'a' && c <= 'z') vk = c - 'a' + 'A';
    else if (c >= 'A' && c <= 'Z') vk = c;
    else if (c >= '0' && c <= '9') vk = c;
    else if (c == ' ') vk = VK_SPACE;
    else if (c == '\r' || c == '\n') vk = VK_RETURN;
    else if (c == '\t') vk = VK_TAB;
    else if (c == '\b') vk = VK_BACK;
    bool typed = c >= 0x20 && c != 0x7F;
    Event down;
    down.type = EventType::KeyDown;
    down.vk = vk;
    if (vk) Push(down);
    if (typed) {
      Event t;
      t.type = EventType::Text;
      t.ch = c;
      Push(t);
    }
    Event up;
    up.type = EventType::KeyUp;
    up.vk = vk;
    if (vk) Push(up);
  }
}

void SetKeyboardLayout(const char* name) {
  if (HeadlessBackend* h = backend::Headless()) h->russianLayout = name && std::strcmp(name, "ru") == 0;
}

void CloseButton(HWND topLevel) {
  Event e;
  e.type = EventType::CloseRequest;
  e.surface = user::HostSurfaceOf(topLevel, nullptr);
  if (e.surface) Push(e);
}

namespace {

backend::Surface* HostOf(HWND topLevel) {
  return backend::Headless() ? user::HostSurfaceOf(topLevel, nullptr) : nullptr;
}

}  // namespace

void HostMove(HWND topLevel, int x, int y) {
  if (backend::Surface* s = HostOf(topLevel)) backend::Headless()->HostBounds(s, x, y, s->width, s->height);
}

void HostResize(HWND topLevel, int width, int height) {
  if (backend::Surface* s = HostOf(topLevel)) backend::Headless()->HostBounds(s, s->x, s->y, width, height);
}

void HostMaximize(HWND topLevel) {
  if (backend::Surface* s = HostOf(topLevel)) backend::Headless()->SetState(s, backend::HostState::Maximized);
}

void HostMinimize(HWND topLevel) {
  if (backend::Surface* s = HostOf(topLevel)) backend::Headless()->HostMinimize(s);
}

void HostRestore(HWND topLevel) {
  if (backend::Surface* s = HostOf(topLevel)) backend::Headless()->HostRestore(s);
}

void HostGiveFocus(HWND topLevel) {
  backend::Surface* s = HostOf(topLevel);
  if (!s || !s->visible) return;
  backend::Headless()->focused = s;
  backend::Headless()->focusLost = false;
  Event e;
  e.type = EventType::FocusGained;
  e.surface = s;
  Push(e);
}

void SetWorkArea(const RECT& area) {
  if (HeadlessBackend* h = backend::Headless()) {
    h->workX = area.left;
    h->workY = area.top;
    h->workWidth = area.right - area.left;
    h->workHeight = area.bottom - area.top;
  }
}

bool GetHostWindow(HWND topLevel, HostWindow* host) {
  backend::Surface* s = HostOf(topLevel);
  if (!s || !host) return false;
  host->bounds = {s->x, s->y, s->x + s->width, s->y + s->height};
  host->visible = s->visible;
  host->minimized = s->minimized;
  host->maximized = s->maximized;
  host->popup = s->style.popup;
  host->resizable = s->style.resizable;
  host->minimizeBox = s->style.minimizeBox;
  host->maximizeBox = s->style.maximizeBox;
  host->closeBox = s->style.closeBox;
  host->minimumSize = {s->minimumWidth, s->minimumHeight};
  host->takesFocus = s->enabled;
  host->owner = user::WindowOfSurface(s->owner);
  host->title = s->title;
  return true;
}

HWND HostFocus() {
  HeadlessBackend* h = backend::Headless();
  return h && h->focused ? user::WindowOfSurface(h->focused) : nullptr;
}

void WhenIdle(std::function<void()> step) {
  if (HeadlessBackend* h = backend::Headless()) h->steps.push_back(std::move(step));
}

size_t PendingSteps() {
  HeadlessBackend* h = backend::Headless();
  return h ? h->steps.size() : 0;
}

void AdvanceTime(unsigned milliseconds) {
  if (HeadlessBackend* h = backend::Headless()) h->clock += milliseconds;
}

uint32_t ScreenPixel(int x, int y) {
  HeadlessBackend* h = backend::Headless();
  if (!h) return 0;
  user::PresentNow();
  return h->Pixel(x, y);
}

bool ScreenRect(const RECT& rect, std::vector<uint32_t>* pixels) {
  HeadlessBackend* h = backend::Headless();
  if (!h || !pixels || rect.right < rect.left || rect.bottom < rect.top) return false;
  user::PresentNow();
  pixels->clear();
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) pixels->push_back(h->Pixel(x, y));
  return true;
}

bool WindowPixels(HWND window, std::vector<uint32_t>* pixels, int* width, int* height) {
  if (!backend::Headless() || !pixels) return false;
  user::PresentNow();
  RECT r;
  backend::Surface* s = user::HostSurfaceOf(window, &r);
  if (!s) return false;
  int w = r.right - r.left, h = r.bottom - r.top;
  pixels->assign(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = r.left + x, sy = r.top + y;
      if (sx < 0 || sy < 0 || sx >= s->pixelsWidth || sy >= s->pixelsHeight) continue;
      (*pixels)[size_t(y) * size_t(w) + size_t(x)] = s->pixels[size_t(sy) * size_t(s->pixelsWidth) + size_t(sx)];
    }
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

bool SaveScreenBmp(const char* path) {
  HeadlessBackend* h = backend::Headless();
  if (!h) return false;
  std::vector<uint32_t> pixels;
  ScreenRect({0, 0, h->screenWidth, h->screenHeight}, &pixels);
  return WriteBmp(path, pixels, h->screenWidth, h->screenHeight);
}

bool SaveWindowBmp(HWND window, const char* path) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!WindowPixels(window, &pixels, &w, &h)) return false;
  return WriteBmp(path, pixels, w, h);
}

HCURSOR CurrentCursor() { return user::VisibleCursor(); }

void SetClipboardText(const char* utf8) {
  if (HeadlessBackend* h = backend::Headless()) h->SetClipboardText(utf8 ? utf8 : "");
}

bool ClipboardText(std::string* utf8) {
  HeadlessBackend* h = backend::Headless();
  return h && utf8 && h->GetClipboardText(utf8);
}

void ClearClipboard() {
  if (HeadlessBackend* h = backend::Headless()) {
    h->hasClipboardText = false;
    h->clipboard.clear();
  }
}

}  // namespace headless
