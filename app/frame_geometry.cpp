// Size and position of the frame on the screen.
#include "app.h"

#include <cmath>

// Dividing first is deliberate: 14 / 100 * 75 lands a little above 10.5 and
// rounds to 11. nearbyint rounds a tie to the even neighbour (1024.5 -> 1024).
int PercentOf(int value, int percent) {
  double quotient = value / 100.0;
  double product = quotient * percent;
  return static_cast<int>(std::nearbyint(product));
}

// Both halves drop their remainder before the subtraction: (537, 1024) -> 244.
DWORD CenterOffset(DWORD size, DWORD total) {
  return (total >> 1) - (size >> 1);
}
