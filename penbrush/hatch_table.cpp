#include "penbrush.h"

namespace {

const DWORD HatchStyles[HatchCount] = {HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};

}  // namespace

const char* const HatchNames[HatchCount] = {"HS_BDIAGONAL", "HS_CROSS", "HS_DIAGCROSS", "HS_FDIAGONAL",
                                            "HS_HORIZONTAL", "HS_VERTICAL"};

int HatchIndexOf(DWORD hatchStyle) {
  for (int index = 0; index < HatchCount; ++index)
    if (HatchStyles[index] == hatchStyle)
      return index;
  return -1;
}

bool HatchStyleAt(LRESULT index, DWORD* hatchStyle) {
  if (index < 0 || index >= HatchCount)
    return false;
  *hatchStyle = HatchStyles[index];
  return true;
}
