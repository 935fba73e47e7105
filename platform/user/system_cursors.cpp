// The system cursors and icons that LoadCursorA / LoadIconA give for a null
// instance, drawn here: there are no system resource files to read them from.
#include "system_cursors.h"

#include <cmath>
#include <cstring>

namespace cursors {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kInvert = 0x01000000u;
constexpr int kSize = 32;

Cursor Blank(int hotX, int hotY) {
  Cursor c;
  c.width = kSize;
  c.height = kSize;
  c.hotX = hotX;
  c.hotY = hotY;
  c.pixels.assign(size_t(kSize) * kSize, 0);
  c.shared = true;
  return c;
}

void Put(Cursor& c, int x, int y, uint32_t colour) {
  if (x >= 0 && y >= 0 && x < c.width && y < c.height) c.pixels[size_t(y) * c.width + x] = colour;
}

// The classic arrow: 'B' black outline, 'W' white body, hotspot at its tip.
const char* const kArrow[] = {
    "B...........", "BB..........", "BWB.........", "BWWB........", "BWWWB.......",
    "BWWWWB......", "BWWWWWB.....", "BWWWWWWB....", "BWWWWWWWB...", "BWWWWWWWWB..",
    "BWWWWWWWWWB.", "BWWWWWWBBBBB", "BWWWBWWB....", "BWWBBWWB....", "BWB..BWWB...",
    "BB...BWWB...", "B.....BWWB..", "......BWWB..", ".......BB...",
};

Cursor Arrow() {
  Cursor c = Blank(0, 0);
  c.systemArrow = true;
  for (int y = 0; y < int(sizeof kArrow / sizeof kArrow[0]); ++y)
    for (int x = 0; kArrow[y][x]; ++x)
      if (kArrow[y][x] != '.') Put(c, x, y, kArrow[y][x] == 'B' ? kBlack : kWhite);
  return c;
}

// The text beam inverts what it covers, so it shows on any background.
Cursor IBeam() {
  Cursor c = Blank(16, 16);
  for (int y = 9; y <= 23; ++y) Put(c, 16, y, kInvert);
  for (int x = 13; x <= 19; ++x) {
    if (x == 16) continue;
    Put(c, x, 8, kInvert);
    Put(c, x, 24, kInvert);
  }
  Put(c, 16, 8, kInvert);
  Put(c, 16, 24, kInvert);
  return c;
}

Cursor Cross() {
  Cursor c = Blank(16, 16);
  for (int i = 5; i <= 27; ++i) {
    Put(c, i, 16, kInvert);
    Put(c, 16, i, kInvert);
  }
  return c;
}

// An hourglass with sand in its lower half.
Cursor Wait() {
  Cursor c = Blank(16, 16);
  for (int x = 8; x <= 24; ++x) {
    Put(c, x, 4, kBlack);
    Put(c, x, 5, kBlack);
    Put(c, x, 26, kBlack);
    Put(c, x, 27, kBlack);
  }
  for (int y = 6; y <= 25; ++y) {
    int half = int(std::lround(1 + std::fabs(y - 15.5) * 0.65));
    int left = 16 - half, right = 16 + half;
    Put(c, left, y, kBlack);
    Put(c, right, y, kBlack);
    for (int x = left + 1; x < right; ++x) Put(c, x, y, y >= 20 ? kBlack : kWhite);
  }
  return c;
}

// The generic application icon: a small window with a blue caption.
Cursor Application() {
  Cursor c = Blank(16, 16);
  for (int y = 4; y <= 27; ++y)
    for (int x = 2; x <= 29; ++x) {
      bool border = y == 4 || y == 27 || x == 2 || x == 29;
      Put(c, x, y, border ? kBlack : y <= 9 ? 0xFF000080u : kWhite);
    }
  return c;
}

}  // namespace

bool MakeSystemCursor(unsigned id, Cursor* out) {
  switch (id) {
    case 32512: *out = Arrow(); return true;   // IDC_ARROW
    case 32513: *out = IBeam(); return true;   // IDC_IBEAM
    case 32514: *out = Wait(); return true;    // IDC_WAIT
    case 32515: *out = Cross(); return true;   // IDC_CROSS
  }
  return false;
}

bool MakeSystemIcon(unsigned id, Cursor* out) {
  if (id != 32512) return false;  // IDI_APPLICATION
  *out = Application();
  return true;
}

}  // namespace cursors
