// Picks the display backend once: PLATFORM_BACKEND=sdl|headless, else sdl
// when a display is there, else headless.
#include "backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace backend {

Backend& Get() {
  static Backend* instance = nullptr;
  if (!instance) {
    const char* choice = std::getenv("PLATFORM_BACKEND");
    if (choice && std::strcmp(choice, "headless") == 0) {
      instance = CreateHeadless();
    } else {
      bool wanted = choice && std::strcmp(choice, "sdl") == 0;
      bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
      if (wanted || display) instance = CreateSdl();
      if (!instance) {
        if (wanted) std::fprintf(stderr, "platform: no SDL display, using the headless screen\n");
        instance = CreateHeadless();
      }
    }
  }
  return *instance;
}

}  // namespace backend
