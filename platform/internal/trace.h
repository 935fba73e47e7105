// The layer's trace switch, for debugging: PLATFORM_TRACE=bmp,msg,host,font,focus
// (or "all") writes what those parts do to stderr. Off by default; a channel that
// is off costs one test of a cached mask.
#ifndef PLATFORM_TRACE_H
#define PLATFORM_TRACE_H

namespace trace {

enum Channel : unsigned {
  Bmp = 1u << 0,   // why a BMP file was refused
  Msg = 1u << 1,   // messages sent and posted
  Host = 1u << 2,  // events from the display backend
  Font = 1u << 3,  // the face files text is drawn with
  Focus = 1u << 4, // where the keyboard goes: the active window, the focus, the menu
};

// The channels named in PLATFORM_TRACE, read once.
unsigned Channels();
inline bool On(Channel channel) { return (Channels() & channel) != 0; }
// Sets the channels from a list like the variable's; for tests.
void Configure(const char* list);

// One line on stderr, led by the channel's name.
void Print(Channel channel, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace trace

#define PLATFORM_TRACE(channel, ...)                             \
  do {                                                           \
    if (trace::On(channel)) trace::Print(channel, __VA_ARGS__); \
  } while (0)

#endif
