// The display backend, opened once: PLATFORM_BACKEND=headless asks for the
// in-memory screen, anything else means real windows on the X display.
#include "backend.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace backend {
namespace {

Backend*& Instance() {
  static Backend* instance = nullptr;
  return instance;
}

}  // namespace

bool Open(std::string* reason) {
  Backend*& instance = Instance();
  if (instance) return true;
  const char* choice = std::getenv("PLATFORM_BACKEND");
  if (choice && std::strcmp(choice, "headless") == 0)
    instance = CreateHeadless();
  else if (!choice || !*choice || std::strcmp(choice, "sdl") == 0)
    instance = CreateSdl(reason);
  else
    *reason = std::string("PLATFORM_BACKEND is '") + choice + "', which is neither sdl nor headless";
  return instance != nullptr;
}

Backend& Get() {
  if (!Instance()) {
    // The entry point opens the backend before WinMain and ends the program
    // when it cannot; only a process with a main of its own comes here
    // first, and without a display it has nothing to draw on.
    std::string reason;
    if (!Open(&reason)) {
      std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
      std::abort();
    }
  }
  return *Instance();
}

}  // namespace backend
