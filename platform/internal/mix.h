// The 16 binary mix modes as an and/xor pair: every R2_ mode is a bitwise
// function of pen colour P and pixel D, and any such function can be written
// dst = (dst & a) ^ x with a and x depending on P alone. Span loops then need
// no switch on the mode.
#ifndef PLATFORM_GDI_MIX_H
#define PLATFORM_GDI_MIX_H

#include <windows.h>

#include <cstdint>

namespace gdi {

constexpr uint32_t kRgbMask = 0x00FFFFFF;

// A display pixel (0x00RRGGBB) from a COLORREF (0x00BBGGRR) and back.
inline uint32_t PixelFromColor(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
inline COLORREF ColorFromPixel(uint32_t pixel) { return PixelFromColor(pixel); }

// dst = (dst & a) ^ x, for one source colour.
struct Mix {
  uint32_t a = kRgbMask;
  uint32_t x = 0;
};

inline uint32_t Apply(const Mix& mix, uint32_t dst) { return (dst & mix.a) ^ mix.x; }

// A mode's recipe for turning a source pixel into a Mix: a = (p & aP) ^ aK,
// x = (p & xP) ^ xK. Used as is for pattern brushes, whose colour changes
// from pixel to pixel.
struct MixRule {
  uint32_t aP = 0, aK = kRgbMask, xP = 0, xK = 0;
};

bool ValidRop2(int rop2);
MixRule MixRuleFor(int rop2);  // rop2 must be valid

inline Mix MixFromRule(const MixRule& rule, uint32_t pixel) {
  Mix mix;
  mix.a = ((pixel & rule.aP) ^ rule.aK) & kRgbMask;
  mix.x = ((pixel & rule.xP) ^ rule.xK) & kRgbMask;
  return mix;
}

inline Mix MixFor(int rop2, COLORREF color) { return MixFromRule(MixRuleFor(rop2), PixelFromColor(color)); }

}  // namespace gdi

#endif
