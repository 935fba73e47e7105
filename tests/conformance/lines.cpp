// LineTo with thin, styled and wide pens: which pixels each line covers,
// printed as rows so the layer's output can be compared with Win32's.
#include "conformance.h"

namespace {

struct Path {
  const char* name;
  int count;
  POINT points[8];  // MoveToEx to the first, LineTo each next
};

// Every octant, slopes with half-way ties, and a pencil-like chain.
const Path kThinPaths[] = {
    {"right", 2, {{1, 1}, {9, 1}}},
    {"left", 2, {{9, 1}, {1, 1}}},
    {"down", 2, {{1, 1}, {1, 9}}},
    {"up", 2, {{1, 9}, {1, 1}}},
    {"tie 2:1 right down", 2, {{1, 1}, {9, 5}}},
    {"tie 2:1 left up", 2, {{9, 5}, {1, 1}}},
    {"tie 2:1 right up", 2, {{1, 5}, {9, 1}}},
    {"tie 2:1 left down", 2, {{9, 1}, {1, 5}}},
    {"tie 1:2 down right", 2, {{1, 1}, {5, 9}}},
    {"tie 1:2 up left", 2, {{5, 9}, {1, 1}}},
    {"tie 1:2 up right", 2, {{1, 9}, {5, 1}}},
    {"tie 1:2 down left", 2, {{5, 1}, {1, 9}}},
    {"tie 6:2 right down", 2, {{0, 1}, {12, 5}}},
    {"tie 6:2 left up", 2, {{12, 5}, {0, 1}}},
    {"3:1 right down", 2, {{1, 1}, {10, 4}}},
    {"3:1 left up", 2, {{10, 4}, {1, 1}}},
    {"5:3 right up", 2, {{1, 6}, {11, 0}}},
    {"5:3 left down", 2, {{11, 0}, {1, 6}}},
    {"diagonal", 2, {{1, 1}, {7, 7}}},
    {"anti-diagonal", 2, {{7, 1}, {1, 7}}},
    {"pencil stroke", 7, {{1, 2}, {4, 3}, {8, 1}, {11, 6}, {7, 9}, {3, 8}, {2, 4}}},
};

void ThinLines() {
  for (const Path& path : kThinPaths) {
    Surface s(13, 11);
    Tools tools(s.dc, CreatePen(PS_SOLID, 1, kPen), (HBRUSH)GetStockObject(NULL_BRUSH));
    MoveToEx(s.dc, path.points[0].x, path.points[0].y, NULL);
    for (int i = 1; i < path.count; i++) LineTo(s.dc, path.points[i].x, path.points[i].y);
    char name[96];
    sprintf(name, "thin %s", path.name);
    s.Print(name);
  }
}

void StyledLines() {
  const int styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int style : styles) {
    for (int bkMode : {OPAQUE, TRANSPARENT}) {
      Surface s(40, 9);
      Tools tools(s.dc, CreatePen(style, 1, kPen), (HBRUSH)GetStockObject(NULL_BRUSH));
      SetBkColor(s.dc, kGap);
      SetBkMode(s.dc, bkMode);
      MoveToEx(s.dc, 0, 0, NULL);
      LineTo(s.dc, 39, 0);
      MoveToEx(s.dc, 39, 2, NULL);
      LineTo(s.dc, 0, 2);
      MoveToEx(s.dc, 0, 4, NULL);
      LineTo(s.dc, 39, 8);
      // A chain: does the pattern run on from one LineTo to the next?
      MoveToEx(s.dc, 0, 6, NULL);
      LineTo(s.dc, 5, 6);
      LineTo(s.dc, 10, 6);
      LineTo(s.dc, 20, 6);
      char name[96];
      sprintf(name, "styled %s %s", StyleName(style), bkMode == OPAQUE ? "opaque" : "transparent");
      s.Print(name);
    }
  }
}

// Wider pens, their bands and dots, on longer paths.
void WiderLines() {
  const Path paths[] = {
      {"dot", 1, {{14, 14}}},
      {"shallow", 2, {{3, 9}, {26, 18}}},
      {"steep", 2, {{9, 3}, {16, 26}}},
      {"chain", 5, {{4, 5}, {24, 8}, {12, 24}, {25, 25}, {5, 14}}},
  };
  for (int width : {6, 7, 9, 16, 17}) {
    for (const Path& path : paths) {
      Surface s(30, 30);
      Tools tools(s.dc, CreatePen(PS_SOLID, width, kPen), (HBRUSH)GetStockObject(NULL_BRUSH));
      MoveToEx(s.dc, path.points[0].x, path.points[0].y, NULL);
      if (path.count == 1) LineTo(s.dc, path.points[0].x, path.points[0].y);
      for (int i = 1; i < path.count; i++) LineTo(s.dc, path.points[i].x, path.points[i].y);
      char name[96];
      sprintf(name, "wider %d %s", width, path.name);
      s.Print(name);
    }
  }
}

void WideLines() {
  const int styles[] = {PS_SOLID, PS_DASH, PS_INSIDEFRAME};
  const Path paths[] = {
      {"dot", 2, {{7, 7}, {7, 7}}},
      {"horizontal", 2, {{4, 7}, {14, 7}}},
      {"vertical", 2, {{7, 3}, {7, 12}}},
      {"diagonal", 2, {{4, 4}, {13, 11}}},
      {"steep", 2, {{5, 2}, {9, 13}}},
      {"corner", 3, {{3, 3}, {13, 3}, {13, 12}}},
  };
  for (int style : styles) {
    for (int width = 2; width <= 5; width++) {
      for (const Path& path : paths) {
        Surface s(18, 16);
        Tools tools(s.dc, CreatePen(style, width, kPen), (HBRUSH)GetStockObject(NULL_BRUSH));
        MoveToEx(s.dc, path.points[0].x, path.points[0].y, NULL);
        for (int i = 1; i < path.count; i++) LineTo(s.dc, path.points[i].x, path.points[i].y);
        char name[96];
        sprintf(name, "wide %s %d %s", StyleName(style), width, path.name);
        s.Print(name);
      }
    }
  }
}

}  // namespace

int main() {
  ThinLines();
  StyledLines();
  WideLines();
  WiderLines();
  return 0;
}
