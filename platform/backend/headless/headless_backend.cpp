#include "headless_backend.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace backend {
namespace {

HeadlessBackend* current = nullptr;
constexpr uint32_t kDesktopColor = 0x003A6EA5;

}  // namespace

HeadlessBackend* Headless() {
  Get();
  return current;
}

int& RequestedScreenWidth() {
  static int width = 1024;
  return width;
}

int& RequestedScreenHeight() {
  static int height = 768;
  return height;
}

Backend* CreateHeadless() {
  current = new HeadlessBackend(RequestedScreenWidth(), RequestedScreenHeight());
  return current;
}

HeadlessBackend::~HeadlessBackend() {
  for (Surface* s : zorder) delete s;
}

void HeadlessBackend::ScreenSize(int* width, int* height) {
  *width = screenWidth;
  *height = screenHeight;
}

void HeadlessBackend::WorkArea(int* x, int* y, int* width, int* height) {
  *x = workX;
  *y = workY;
  *width = workWidth < 0 ? screenWidth : workWidth;
  *height = workHeight < 0 ? screenHeight : workHeight;
}

Surface* HeadlessBackend::Create(int x, int y, int width, int height, const SurfaceStyle& style, Surface* owner) {
  auto* s = new Surface;
  s->x = x;
  s->y = y;
  s->width = width;
  s->height = height;
  s->style = style;
  s->owner = owner;
  zorder.insert(zorder.begin(), s);
  return s;
}

void HeadlessBackend::Destroy(Surface* surface) {
  if (focused == surface) LoseFocus();
  zorder.erase(std::remove(zorder.begin(), zorder.end(), surface), zorder.end());
  for (Surface* s : zorder)
    if (s->owner == surface) s->owner = nullptr;
  delete surface;
}

void HeadlessBackend::SetBounds(Surface* surface, int x, int y, int width, int height) {
  surface->x = x;
  surface->y = y;
  surface->width = width;
  surface->height = height;
}

void HeadlessBackend::SetMinimumSize(Surface* surface, int width, int height) {
  surface->minimumWidth = width;
  surface->minimumHeight = height;
}

HostState HeadlessBackend::StateOf(const Surface* surface) {
  if (surface->minimized) return HostState::Minimized;
  return surface->maximized ? HostState::Maximized : HostState::Normal;
}

namespace {

void QueueHostChanged(HeadlessBackend& h, Surface* surface) {
  Event e;
  e.type = EventType::HostChanged;
  e.surface = surface;
  e.x = surface->x;
  e.y = surface->y;
  e.width = surface->width;
  e.height = surface->height;
  e.state = HeadlessBackend::StateOf(surface);
  h.input.push_back(e);
}

}  // namespace

// The screen has no decorations: a maximised surface fills the work area.
void HeadlessBackend::SetState(Surface* surface, HostState state) {
  if (StateOf(surface) == state) return;
  bool maximize = state == HostState::Maximized;
  surface->minimized = state == HostState::Minimized;
  if (state != HostState::Minimized && maximize != surface->maximized) {
    if (maximize) {
      surface->normalX = surface->x;
      surface->normalY = surface->y;
      surface->normalWidth = surface->width;
      surface->normalHeight = surface->height;
      WorkArea(&surface->x, &surface->y, &surface->width, &surface->height);
    } else {
      surface->x = surface->normalX;
      surface->y = surface->normalY;
      surface->width = surface->normalWidth;
      surface->height = surface->normalHeight;
    }
    surface->maximized = maximize;
  }
  QueueHostChanged(*this, surface);
}

void HeadlessBackend::HostBounds(Surface* surface, int x, int y, int width, int height) {
  surface->x = x;
  surface->y = y;
  // A window manager keeps a resizable window at its minimum size or larger.
  surface->width = width > surface->minimumWidth ? width : surface->minimumWidth;
  surface->height = height > surface->minimumHeight ? height : surface->minimumHeight;
  QueueHostChanged(*this, surface);
}

void HeadlessBackend::HostMinimize(Surface* surface) {
  if (surface->minimized) return;
  surface->minimized = true;
  QueueHostChanged(*this, surface);
}

void HeadlessBackend::HostRestore(Surface* surface) {
  if (surface->minimized) {
    surface->minimized = false;
    QueueHostChanged(*this, surface);
  } else if (surface->maximized) {
    SetState(surface, HostState::Normal);
  }
}

void HeadlessBackend::SetTitle(Surface* surface, const char* utf8) { surface->title = utf8 ? utf8 : ""; }

void HeadlessBackend::SetIcon(Surface*, const uint32_t*, int, int) {}

void HeadlessBackend::Show(Surface* surface, bool visible) {
  surface->visible = visible;
  if (!visible && focused == surface) LoseFocus();
}

void HeadlessBackend::Raise(Surface* surface) {
  zorder.erase(std::remove(zorder.begin(), zorder.end(), surface), zorder.end());
  zorder.insert(zorder.begin(), surface);
}

void HeadlessBackend::Focus(Surface* surface) {
  if (!surface->visible) return;
  Raise(surface);
  focused = surface;
  focusLost = false;
}

void HeadlessBackend::LoseFocus() {
  focused = nullptr;
  focusLost = true;
}

void HeadlessBackend::Present(Surface* surface, const uint32_t* pixels, int width, int height, int stride) {
  surface->pixelsWidth = width;
  surface->pixelsHeight = height;
  surface->pixels.resize(size_t(width) * size_t(height));
  for (int row = 0; row < height; ++row)
    std::copy(pixels + size_t(row) * size_t(stride), pixels + size_t(row) * size_t(stride) + width,
              surface->pixels.begin() + long(row) * width);
}

bool HeadlessBackend::Poll(Event* event) {
  while (!input.empty()) {
    *event = input.front();
    input.pop_front();
    // As on an X server without a window manager: once the window with the
    // keyboard focus went, keys reach no window until another takes it.
    bool key = event->type == EventType::KeyDown || event->type == EventType::KeyUp || event->type == EventType::Text;
    if (!key || !focusLost) return true;
  }
  return false;
}

bool HeadlessBackend::Wait(Event* event, int) {
  if (Poll(event)) return true;
  // Virtual time does not pass on its own: with nothing queued the test's
  // next step runs, and without one the program would wait forever.
  if (!steps.empty()) {
    std::function<void()> step = std::move(steps.front());
    steps.pop_front();
    step();
    if (Poll(event)) return true;
    event->type = EventType::Timer;
    return false;
  }
  std::fprintf(stderr,
               "headless: the program waits for input, but the test has no steps left "
               "(add headless::WhenIdle steps that end the message loop)\n");
  std::fflush(stderr);
  std::fflush(stdout);
  _exit(99);
}

void HeadlessBackend::SetCursor(const CursorImage* cursor) { cursorIsArrow = cursor == nullptr; }

bool HeadlessBackend::GetClipboardText(std::string* utf8) {
  if (!hasClipboardText) return false;
  *utf8 = clipboard;
  return true;
}

void HeadlessBackend::SetClipboardText(const std::string& utf8) {
  clipboard = utf8;
  hasClipboardText = true;
}

uint32_t HeadlessBackend::Pixel(int x, int y) const {
  for (const Surface* s : zorder) {
    if (!s->visible || s->minimized) continue;
    int px = x - s->x, py = y - s->y;
    if (px < 0 || py < 0 || px >= s->width || py >= s->height) continue;
    if (px >= s->pixelsWidth || py >= s->pixelsHeight) continue;
    return s->pixels[size_t(py) * size_t(s->pixelsWidth) + size_t(px)];
  }
  return kDesktopColor;
}

}  // namespace backend
