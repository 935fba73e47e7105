// PLATFORM_TRACE: a comma-separated list of channels, read at the first trace.
#include "trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace trace {
namespace {

struct Name {
  const char* text;
  unsigned channels;
};

const Name kNames[] = {
    {"bmp", Bmp},
    {"msg", Msg},
    {"host", Host},
    {"font", Font},
    {"focus", Focus},
    {"all", Bmp | Msg | Host | Font | Focus},
};

unsigned Parse(const char* list) {
  unsigned channels = 0;
  while (list && *list) {
    const char* end = std::strchr(list, ',');
    size_t length = end ? size_t(end - list) : std::strlen(list);
    for (const Name& name : kNames)
      if (std::strlen(name.text) == length && std::strncmp(name.text, list, length) == 0) channels |= name.channels;
    list = end ? end + 1 : nullptr;
  }
  return channels;
}

// Bit 31 marks the mask as read.
constexpr unsigned kRead = 1u << 31;
unsigned mask = 0;

const char* NameOf(Channel channel) {
  for (const Name& name : kNames)
    if (name.channels == channel) return name.text;
  return "trace";
}

}  // namespace

unsigned Channels() {
  if (!(mask & kRead)) mask = kRead | Parse(std::getenv("PLATFORM_TRACE"));
  return mask & ~kRead;
}

void Configure(const char* list) { mask = kRead | Parse(list); }

void Print(Channel channel, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "[%s] %s\n", NameOf(channel), line);
}

}  // namespace trace
