// The SDL backend's X11 side on a real X display (run under Xvfb like
// backend_sdl.cpp): protocol errors about windows already destroyed are
// survived and recorded, and waiting for events sends nothing to windows.
// Skipped when there is no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "../../platform/backend/sdl/sdl_x11.h"

// Last: Xlib's macros (Expose, None, Bool) would clash with the layer's names.
#include <X11/Xlib.h>

namespace {

// The screen's pixels at a point, read by ImageMagick from the X server.
uint32_t ScreenPixel(int x, int y) {
  char command[160];
  std::snprintf(command, sizeof command, "import -window root -crop 1x1+%d+%d -depth 8 rgb:- 2>/dev/null", x, y);
  FILE* pipe = popen(command, "r");
  if (!pipe) return 0;
  unsigned char rgb[3] = {0, 0, 0};
  size_t got = std::fread(rgb, 1, 3, pipe);
  pclose(pipe);
  return got == 3 ? uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2] : 0;
}

class BackendSdlX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    if (std::system("command -v import >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs ImageMagick's import";
    std::string reason;
    sdl.reset(backend::CreateSdl(&reason));
    ASSERT_NE(sdl, nullptr) << reason;
  }

  void PresentColour(backend::Surface* surface, int width, int height, uint32_t pixel) {
    std::vector<uint32_t> frame(size_t(width) * height, pixel);
    sdl->Present(surface, frame.data(), width, height, width);
  }

  std::unique_ptr<backend::Backend> sdl;
};

// The fatal error SDL's wake-up could cause, made on purpose: an event sent
// to a window already destroyed. The server answers BadWindow; the layer's
// handler records it and the process goes on, its windows still working.
TEST_F(BackendSdlX11, AnErrorAboutADestroyedWindowIsRecordedAndSurvived) {
  backend::Surface* frame = sdl->Create(100, 80, 120, 90, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->Show(frame, true);
  backend::Surface* popup = sdl->Create(130, 100, 40, 30, true, frame);
  ASSERT_NE(popup, nullptr);
  sdl->Show(popup, true);
  sdl->Destroy(popup);
  unsigned long gone = sdlbackend::LastGoneX11Window();
  auto* display = static_cast<Display*>(sdlbackend::X11Display());
  ASSERT_NE(gone, 0ul) << "the destroyed popup's X window was noted";
  ASSERT_NE(display, nullptr);
  size_t before = sdlbackend::SurvivedXErrorCount();
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 8;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);  // the error comes back before this returns
  EXPECT_EQ(before + 1, sdlbackend::SurvivedXErrorCount());
  sdlbackend::SurvivedXError last = sdlbackend::LastSurvivedXError();
  EXPECT_EQ(gone, last.resource);
  EXPECT_EQ(BadWindow, last.errorCode);
  EXPECT_EQ(25, last.requestCode) << "X_SendEvent";
  // Still alive and working: the frame shows what it is given.
  PresentColour(frame, 120, 90, 0x20A040);
  EXPECT_EQ(ScreenPixel(150, 120), 0x20A040u);
  sdl->Destroy(frame);
}

// Popups made and destroyed while events are waited for, over and over: the
// wait sends nothing to windows, so nothing can arrive for one already gone.
TEST_F(BackendSdlX11, PopupsComeAndGoWhileTheLayerWaits) {
  backend::Surface* frame = sdl->Create(100, 80, 200, 150, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->Show(frame, true);
  PresentColour(frame, 200, 150, 0x808080);
  size_t before = sdlbackend::SurvivedXErrorCount();
  for (int round = 0; round < 200; ++round) {
    backend::Surface* popup = sdl->Create(120 + round % 50, 100, 60, 40, true, frame);
    ASSERT_NE(popup, nullptr);
    sdl->Show(popup, true);
    PresentColour(popup, 60, 40, 0xE0A020);
    backend::Event event;
    while (sdl->Poll(&event)) {
    }
    sdl->Wait(&event, 1);
    sdl->Destroy(popup);
  }
  EXPECT_EQ(before, sdlbackend::SurvivedXErrorCount()) << "no error came back at all";
  sdl->Destroy(frame);
}

// Under Xvfb alone no window manager answers: the backend minimises,
// maximises and restores as one would, and reports it as the host's change.
TEST_F(BackendSdlX11, WithNoWindowManagerTheBackendActsAsOne) {
  backend::SurfaceStyle style;
  style.resizable = style.minimizeBox = style.maximizeBox = style.closeBox = true;
  backend::Surface* frame = sdl->Create(100, 80, 120, 90, style, nullptr);
  ASSERT_NE(frame, nullptr);
  if (sdlbackend::HasWindowManager()) {
    sdl->Destroy(frame);
    GTEST_SKIP() << "a window manager runs on this display";
  }
  sdl->Show(frame, true);
  PresentColour(frame, 120, 90, 0x3366CC);
  auto nextChange = [this]() {
    backend::Event event;
    uint32_t start = sdl->Milliseconds();
    while (sdl->Milliseconds() - start < 5000)
      if (sdl->Wait(&event, 100) && event.type == backend::EventType::HostChanged) return event;
    ADD_FAILURE() << "no HostChanged";
    return backend::Event();
  };
  int x = 0, y = 0, width = 0, height = 0;
  sdl->WorkArea(&x, &y, &width, &height);
  sdl->SetState(frame, backend::HostState::Maximized);
  backend::Event maximized = nextChange();
  EXPECT_EQ(backend::HostState::Maximized, maximized.state);
  EXPECT_EQ(width, maximized.width);
  EXPECT_EQ(height, maximized.height);
  sdl->SetState(frame, backend::HostState::Normal);
  backend::Event restored = nextChange();
  EXPECT_EQ(backend::HostState::Normal, restored.state);
  EXPECT_EQ(100, restored.x);
  EXPECT_EQ(120, restored.width);
  sdl->SetState(frame, backend::HostState::Minimized);
  EXPECT_EQ(backend::HostState::Minimized, nextChange().state);
  EXPECT_EQ(backend::HostState::Minimized, sdl->GetState(frame));
  EXPECT_NE(ScreenPixel(150, 120), 0x3366CCu) << "not on the screen";
  sdl->SetState(frame, backend::HostState::Normal);
  EXPECT_EQ(backend::HostState::Normal, nextChange().state);
  PresentColour(frame, 120, 90, 0x3366CC);
  EXPECT_EQ(ScreenPixel(150, 120), 0x3366CCu) << "shown again";
  sdl->Destroy(frame);
}

}  // namespace
