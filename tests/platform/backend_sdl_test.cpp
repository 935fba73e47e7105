// The SDL backend on a real X display: surfaces land where they are put and
// show the pixels presented, and input made with xdotool comes back as
// events in screen coordinates. Run under Xvfb with no window manager:
//   xvfb-run -a -s "-screen 0 1024x768x24 -noreset" build/tests/platform_tests --gtest_filter='BackendSdl*'
// Skipped when there is no display.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend.h"
#include "../../platform/backend/sdl/sdl_cursor.h"
#include "../../platform/backend/sdl/sdl_keys.h"

namespace {

bool HaveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// The screen's pixels in a rectangle, read by ImageMagick from the X server.
std::vector<uint32_t> ScreenPixels(int x, int y, int width, int height) {
  char command[160];
  std::snprintf(command, sizeof command, "import -window root -crop %dx%d+%d+%d -depth 8 rgb:- 2>/dev/null", width,
                height, x, y);
  std::vector<uint32_t> pixels;
  FILE* pipe = popen(command, "r");
  if (!pipe) return pixels;
  unsigned char rgb[3];
  while (std::fread(rgb, 1, 3, pipe) == 3) pixels.push_back(uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
  pclose(pipe);
  return pixels;
}

void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

class BackendSdl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    if (!HaveTool("xdotool") || !HaveTool("import")) GTEST_SKIP() << "needs xdotool and ImageMagick's import";
    std::string reason;
    sdl.reset(backend::CreateSdl(&reason));
    ASSERT_NE(sdl, nullptr) << reason;
  }

  // Presents a frame of one colour.
  void PresentColour(backend::Surface* surface, int width, int height, uint32_t pixel) {
    std::vector<uint32_t> frame(size_t(width) * height, pixel);
    sdl->Present(surface, frame.data(), width, height, width);
  }

  // The next event that matches, skipping others; a failure after 5 s.
  backend::Event WaitFor(const std::function<bool(const backend::Event&)>& wanted, const char* what) {
    uint32_t start = sdl->Milliseconds();
    backend::Event event;
    while (sdl->Milliseconds() - start < 5000) {
      if (sdl->Wait(&event, 100) && wanted(event)) return event;
    }
    ADD_FAILURE() << "no " << what;
    return backend::Event();
  }

  backend::Event WaitFor(backend::EventType type, const char* what) {
    return WaitFor([type](const backend::Event& e) { return e.type == type; }, what);
  }

  std::unique_ptr<backend::Backend> sdl;
};

TEST_F(BackendSdl, SurfacesShowWhatIsPresentedWhereTheyArePut) {
  int screenWidth = 0, screenHeight = 0;
  sdl->ScreenSize(&screenWidth, &screenHeight);
  EXPECT_GE(screenWidth, 640);
  EXPECT_GE(screenHeight, 480);

  backend::Surface* frame = sdl->Create(100, 80, 64, 48, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->SetTitle(frame, "Gravolin \xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB");
  std::vector<uint32_t> icon(32 * 32, 0xFF3366CC);
  sdl->SetIcon(frame, icon.data(), 32, 32);
  sdl->Show(frame, true);
  PresentColour(frame, 64, 48, 0x3366CC);
  std::vector<uint32_t> shown = ScreenPixels(100, 80, 64, 48);
  ASSERT_EQ(shown.size(), 64u * 48u);
  EXPECT_EQ(shown.front(), 0x3366CCu);
  EXPECT_EQ(shown.back(), 0x3366CCu);
  EXPECT_NE(ScreenPixels(99, 79, 1, 1).at(0), 0x3366CCu);  // nothing outside it

  // A popup owned by it, above it.
  backend::Surface* popup = sdl->Create(140, 100, 40, 30, true, frame);
  ASSERT_NE(popup, nullptr);
  sdl->Show(popup, true);
  sdl->Raise(popup);
  PresentColour(popup, 40, 30, 0xE0A020);
  EXPECT_EQ(ScreenPixels(150, 110, 1, 1).at(0), 0xE0A020u);
  EXPECT_EQ(ScreenPixels(120, 90, 1, 1).at(0), 0x3366CCu);

  // Moved and resized, it shows the new frame at the new place; the part of
  // the frame it uncovered asks for a frame again.
  sdl->SetBounds(popup, 300, 200, 50, 40);
  PresentColour(popup, 50, 40, 0x20C040);
  EXPECT_EQ(ScreenPixels(300, 200, 1, 1).at(0), 0x20C040u);
  EXPECT_EQ(ScreenPixels(349, 239, 1, 1).at(0), 0x20C040u);
  backend::Surface* framePointer = frame;
  WaitFor([framePointer](const backend::Event& e) { return e.type == backend::EventType::Expose && e.surface == framePointer; },
          "Expose of the uncovered frame");
  PresentColour(frame, 64, 48, 0x3366CC);
  EXPECT_EQ(ScreenPixels(150, 110, 1, 1).at(0), 0x3366CCu);

  sdl->Show(popup, false);
  EXPECT_NE(ScreenPixels(310, 210, 1, 1).at(0), 0x20C040u);
  sdl->Destroy(popup);
  sdl->Destroy(frame);
}

TEST_F(BackendSdl, MouseEventsComeInScreenCoordinatesAndDragsLeavingTheWindowKeepMoving) {
  backend::Surface* frame = sdl->Create(100, 80, 120, 90, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->Show(frame, true);
  PresentColour(frame, 120, 90, 0x808080);

  Xdotool("mousemove 130 120");
  backend::Event move = WaitFor(
      [](const backend::Event& e) { return e.type == backend::EventType::MouseMove && e.x == 130 && e.y == 120; },
      "move to 130,120");
  EXPECT_EQ(move.surface, frame);

  Xdotool("mousedown 1");
  backend::Event down = WaitFor(backend::EventType::MouseDown, "button press");
  EXPECT_EQ(down.button, 1);
  EXPECT_EQ(down.x, 130);
  EXPECT_EQ(down.y, 120);
  EXPECT_EQ(down.surface, frame);

  // Out of the window with the button held: moves keep coming.
  Xdotool("mousemove 400 300");
  backend::Event outside = WaitFor(
      [](const backend::Event& e) { return e.type == backend::EventType::MouseMove && e.x == 400 && e.y == 300; },
      "move to 400,300 outside the window");
  EXPECT_EQ(outside.surface, frame);
  Xdotool("mouseup 1");
  backend::Event up = WaitFor(backend::EventType::MouseUp, "button release");
  EXPECT_EQ(up.button, 1);
  EXPECT_EQ(up.x, 400);
  EXPECT_EQ(up.y, 300);

  Xdotool("mousemove 150 130 click 3");
  backend::Event right = WaitFor(backend::EventType::MouseDown, "right button press");
  EXPECT_EQ(right.button, 2);
  EXPECT_EQ(right.x, 150);
  EXPECT_EQ(right.y, 130);
  WaitFor(backend::EventType::MouseUp, "right button release");

  Xdotool("click 4");
  backend::Event wheel = WaitFor(backend::EventType::MouseWheel, "wheel");
  EXPECT_EQ(wheel.delta, 1);
  EXPECT_EQ(wheel.x, 150);
  Xdotool("click 5");
  EXPECT_EQ(WaitFor(backend::EventType::MouseWheel, "wheel").delta, -1);
  sdl->Destroy(frame);
}

TEST_F(BackendSdl, KeysBecomeVirtualKeysAndTypingBecomes1251Characters) {
  backend::Surface* frame = sdl->Create(100, 80, 120, 90, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->Show(frame, true);
  PresentColour(frame, 120, 90, 0x808080);
  Xdotool("mousemove 130 120");

  struct Case {
    const char* keys;
    unsigned vk;
  } cases[] = {
      {"a", 'A'}, {"z", 'Z'}, {"7", '7'}, {"F1", VK_F1}, {"F5", VK_F1 + 4}, {"F12", VK_F1 + 11},
      {"Left", VK_LEFT}, {"Down", VK_DOWN}, {"Home", VK_HOME}, {"Next", VK_NEXT}, {"Tab", VK_TAB},
      {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"BackSpace", VK_BACK}, {"Delete", VK_DELETE},
      {"Insert", VK_INSERT}, {"space", VK_SPACE}, {"Shift_L", VK_SHIFT}, {"Shift_R", VK_SHIFT},
      {"Control_R", VK_CONTROL}, {"Alt_L", VK_MENU},
  };
  for (const Case& c : cases) {
    Xdotool(std::string("key ") + c.keys);
    backend::Event down = WaitFor(backend::EventType::KeyDown, c.keys);
    EXPECT_EQ(down.vk, c.vk) << c.keys;
    EXPECT_FALSE(down.repeat);
    backend::Event up = WaitFor(backend::EventType::KeyUp, c.keys);
    EXPECT_EQ(up.vk, c.vk) << c.keys;
  }

  // Alt with a letter is a menu key, not typing: keys but no character.
  Xdotool("key alt+f");
  EXPECT_EQ(WaitFor(backend::EventType::KeyDown, "Alt").vk, unsigned(VK_MENU));
  EXPECT_EQ(WaitFor(backend::EventType::KeyDown, "F").vk, unsigned('F'));

  // Typed text comes as characters, one event each.
  Xdotool("type 'q!A'");
  std::string typed;
  while (typed.size() < 3) {
    backend::Event text = WaitFor(backend::EventType::Text, "typed characters");
    if (text.type != backend::EventType::Text) break;
    typed += char(text.ch);
  }
  EXPECT_EQ(typed, "q!A");
  sdl->Destroy(frame);
}

TEST(BackendSdlText, TypedUtf8BecomesCp1251AndWhatItLacksIsDropped) {
  struct Case {
    const char* utf8;
    const char* cp1251;
  } cases[] = {
      {"q", "q"},
      {"\xD0\x96\xD1\x91", "\xC6\xB8"},          // Cyrillic Zhe, yo
      {"\xE2\x82\xAC\xE2\x84\x96", "\x88\xB9"},  // euro sign, numero sign
      {"a\xE4\xB8\x80" "b", "ab"},                  // a CJK ideograph has no 1251 form
      {"\xC3\xA9", ""},                             // nor has e acute
      {"x\xC3", "x"},                                // a cut-off sequence
      {"\x80y", "y"},                                // a stray continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(sdlbackend::TypedCharacters(c.utf8), c.cp1251) << c.utf8;
}

// The X keysyms of the keys' symbols, as a layout group gives them, to 1251.
TEST(BackendSdlText, LayoutKeysymsBecomeCp1251) {
  const struct {
    unsigned long keysym;
    unsigned char cp1251;
  } cases[] = {
      {0x61, 'a'},         {0x41, 'A'},         {0xE9, 0},           // e acute is Latin-1 but not 1251
      {0x6C6, 0xF4},       {0x6E6, 0xD4},       {0x6D0, 0xEF},       // Cyrillic ef, EF, pe
      {0x6C0, 0xFE},       {0x6FF, 0xDA},       {0x6A3, 0xB8},       // yu, HARDSIGN, io
      {0x6A6, 0xB3},       {0x6AD, 0xB4},       {0x6BE, 0xA1},       // Ukrainian i, ghe with upturn, Short U
      {0x6B0, 0xB9},       {0x1000444, 0xF4},   {0x10020AC, 0x88},   // numero sign, Unicode ef and euro
      {0x7E1, 0},          {0xFF1B, 0},         {0x7F, 0},           // Greek alpha, Escape, delete
  };
  for (const auto& c : cases) EXPECT_EQ(sdlbackend::KeysymCharacter(c.keysym), c.cp1251) << std::hex << c.keysym;
}

TEST(BackendSdlText, KeysByPositionAsWin32Codes) {
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_A), unsigned('A'));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_0), unsigned('0'));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_1), unsigned('1'));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_F10), unsigned(VK_F10));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_KP_ENTER), unsigned(VK_RETURN));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_RALT), unsigned(VK_MENU));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_KP_7), unsigned(VK_NUMPAD0 + 7));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_APPLICATION), unsigned(VK_APPS));
  EXPECT_EQ(sdlbackend::VirtualKeyOf(SDL_SCANCODE_MUTE), 0u);
}

TEST_F(BackendSdl, KeyboardFocusReturnsToTheOwnerWhenADialogGoes) {
  backend::Surface* frame = sdl->Create(100, 80, 120, 90, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->Show(frame, true);
  backend::Surface* dialog = sdl->Create(150, 100, 60, 40, false, frame);
  ASSERT_NE(dialog, nullptr);
  sdl->Show(dialog, true);
  sdl->Focus(dialog);
  WaitFor([dialog](const backend::Event& e) { return e.type == backend::EventType::FocusGained && e.surface == dialog; },
          "focus on the dialog");
  Xdotool("mousemove 600 500 key b");  // the pointer away from both
  EXPECT_EQ(WaitFor(backend::EventType::KeyDown, "key in the dialog").surface, dialog);
  sdl->Destroy(dialog);
  Xdotool("key c");
  backend::Event key = WaitFor(backend::EventType::KeyDown, "key after the dialog went");
  EXPECT_EQ(key.vk, unsigned('C'));
  EXPECT_EQ(key.surface, frame);
  sdl->Destroy(frame);
}

// Only Focus hands over the keyboard: a surface raised for its place (a
// window owned by the one activated) leaves it where it is, a popup shown
// (a menu) takes none, and hiding a surface that no longer has it changes
// nothing.
TEST_F(BackendSdl, OnlyFocusMovesTheKeyboard) {
  backend::Surface* frame = sdl->Create(100, 80, 120, 90, false, nullptr);
  backend::Surface* dialog = sdl->Create(150, 100, 60, 40, false, frame);
  ASSERT_TRUE(frame && dialog);
  sdl->Show(frame, true);
  sdl->Show(dialog, true);
  sdl->Focus(dialog);
  WaitFor([dialog](const backend::Event& e) { return e.type == backend::EventType::FocusGained && e.surface == dialog; },
          "focus on the dialog");
  sdl->Focus(frame);
  sdl->Raise(dialog);
  Xdotool("mousemove 600 500 key d");
  EXPECT_EQ(WaitFor(backend::EventType::KeyDown, "key after the frame took the focus").surface, frame);
  sdl->Show(dialog, false);
  Xdotool("key e");
  backend::Event key = WaitFor(backend::EventType::KeyDown, "key after the dialog was hidden");
  EXPECT_EQ(key.vk, unsigned('E'));
  EXPECT_EQ(key.surface, frame);
  backend::Surface* menu = sdl->Create(120, 90, 40, 30, true, frame);
  ASSERT_NE(menu, nullptr);
  sdl->Show(menu, true);
  Xdotool("key f");
  EXPECT_EQ(WaitFor(backend::EventType::KeyDown, "key while a popup shows").surface, frame);
  sdl->Destroy(menu);
  Xdotool("key g");
  EXPECT_EQ(WaitFor(backend::EventType::KeyDown, "key after the popup went").surface, frame);
  sdl->Destroy(dialog);
  sdl->Destroy(frame);
}

TEST_F(BackendSdl, CursorsFromImagesAndTheArrow) {
  backend::Surface* frame = sdl->Create(100, 80, 64, 64, false, nullptr);
  ASSERT_NE(frame, nullptr);
  sdl->Show(frame, true);
  std::vector<uint32_t> pixels(32 * 32, 0);
  for (int i = 0; i < 32; ++i) {
    pixels[16 * 32 + i] = 0x01000000;  // inverting
    pixels[i * 32 + 16] = 0xFF000000;  // black
  }
  backend::CursorImage image;
  image.width = image.height = 32;
  image.hotX = image.hotY = 16;
  image.pixels = pixels.data();
  // Setting the same image again and again, as the layer does on every move, is cheap and safe.
  for (int i = 0; i < 100; ++i) sdl->SetCursor(&image);
  sdl->SetCursor(nullptr);
  sdl->SetCursor(&image);
  sdl->Destroy(frame);
}

// The host clipboard is X's CLIPBOARD selection, shared with other programs
// (xclip here): text goes both ways as UTF-8. While xclip reads what SDL
// holds, SDL must go on answering the X server, so the events are pumped.
TEST_F(BackendSdl, ClipboardTextIsSharedWithOtherProgramsAsUtf8) {
  if (!HaveTool("xclip")) GTEST_SKIP() << "needs xclip";
  const std::string path = "/tmp/\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C";  // "/tmp/Путь"
  sdl->SetClipboardText(path);
  std::string copied;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    FILE* pipe = popen("timeout 10 xclip -o -selection clipboard", "r");
    char buffer[256];
    size_t n = pipe ? std::fread(buffer, 1, sizeof buffer, pipe) : 0;
    if (pipe) pclose(pipe);
    copied.assign(buffer, n);
    done = true;
  });
  backend::Event event;
  while (!done) sdl->Wait(&event, 10);
  reader.join();
  EXPECT_EQ(path, copied);

  // xclip keeps the selection from the background until another owner takes it.
  ASSERT_EQ(0, std::system("printf 'C:\\\\\xD0\xAF' | xclip -selection clipboard"));  // C:\Я
  // xclip may take the selection only after it has gone to the background,
  // and SDL learns it lost the selection from an event: wait for both.
  std::string pasted;
  for (int tries = 0; tries < 1000 && pasted != "C:\\\xD0\xAF"; ++tries) {
    sdl->Wait(&event, 10);
    EXPECT_TRUE(sdl->GetClipboardText(&pasted));
  }
  EXPECT_EQ("C:\\\xD0\xAF", pasted);
  sdl->SetClipboardText("");  // takes the selection back, so xclip ends
}

// SDL has no inverting cursor pixels: the crosshair's inverting centre shows
// the pixel under it inside its black ring, and a lone inverting pixel gets a
// white rim. Needs no display.
TEST(SdlCursorPixels, InvertingPixelsShowTheScreenInsideARim) {
  const uint32_t K = 0xFF000000, W = 0xFFFFFFFF, I = 0x01000000, T = 0;
  const uint32_t crosshair[5 * 5] = {
      T, T, T, T, T,  //
      T, K, K, K, T,  //
      T, K, I, K, T,  //
      T, K, K, K, T,  //
      T, T, T, T, I,  //
  };
  const uint32_t shown[5 * 5] = {
      T, T, T, T, T,  //
      T, K, K, K, T,  //
      T, K, T, K, T,  //
      T, K, K, K, W,  //
      T, T, T, W, T,  //
  };
  backend::CursorImage image;
  image.width = image.height = 5;
  image.hotX = image.hotY = 2;
  image.pixels = crosshair;
  EXPECT_EQ(sdlbackend::ShownCursorPixels(image), std::vector<uint32_t>(shown, shown + 25));
}

}  // namespace
