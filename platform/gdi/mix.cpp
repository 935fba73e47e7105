#include "mix.h"

namespace gdi {

bool ValidRop2(int rop2) { return rop2 >= R2_BLACK && rop2 <= R2_WHITE; }

// R2_ codes minus one are the truth table of the mode: bit (2 * P + D) holds
// the result for pen bit P and pixel bit D.
MixRule MixRuleFor(int rop2) {
  unsigned table = unsigned(rop2 - 1) & 15;
  auto bit = [&](unsigned pen, unsigned pixel) { return (table >> (2 * pen + pixel)) & 1; };
  auto all = [](unsigned b) { return b ? kRgbMask : 0u; };
  MixRule rule;
  // x is the result for a pixel of 0; a is whether a pixel bit of 1 flips it.
  rule.xK = all(bit(0, 0));
  rule.xP = all(bit(0, 0) ^ bit(1, 0));
  rule.aK = all(bit(0, 0) ^ bit(0, 1));
  rule.aP = all((bit(0, 0) ^ bit(0, 1)) ^ (bit(1, 0) ^ bit(1, 1)));
  return rule;
}

}  // namespace gdi
