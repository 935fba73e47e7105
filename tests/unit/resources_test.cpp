// The program's compiled resources, read back from the .res linked into it:
// menu 600, the five dialog templates, the cursors, the icon and the manifest.
#include <gtest/gtest.h>

#include "main_menu.h"
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "cursor.h"
#include "handles.h"
#include "resource.h"
#include "resources.h"

namespace {

using resources::DialogItem;
using resources::DialogTemplate;

TEST(ProgramResources, Menu600) {
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINMENU));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(mainmenu::Flatten(menu), mainmenu::Expected);
  // The suffixes start at the 19th character, after spaces, never a tab.
  char text[64];
  GetMenuStringA(menu, IDM_SAVE_16BPP_BITFIELDS, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text).find("BITFIELDS"), 18u);
  GetMenuStringA(menu, IDM_SAVE_8BPP_RLE, text, sizeof text, MF_BYCOMMAND);
  EXPECT_EQ(std::string(text).find("RLE"), 18u);
  DestroyMenu(menu);
}

struct ExpectedItem {
  int id;
  const char* className;
  const char* text;  // null: any non-empty text of the program's own wording
  uint32_t style;
  uint32_t exStyle;
  int x, y, cx, cy;
};

struct ExpectedDialog {
  const char* name;
  uint32_t style;
  int x, y, cx, cy;
  const char* caption;
  int weight;
  std::vector<ExpectedItem> items;
};

std::string Describe(const DialogItem& item, bool anyText) {
  char line[256];
  snprintf(line, sizeof line, "%d %s \"%s\" %08X %X (%d, %d) %dx%d help %u data %zu", item.id, item.className.c_str(),
           anyText ? "*" : item.text.c_str(), item.style, item.exStyle, item.x, item.y, item.cx, item.cy,
           item.helpId, item.creationData.size());
  return line;
}

std::string Describe(const ExpectedItem& item) {
  char line[256];
  snprintf(line, sizeof line, "%d %s \"%s\" %08X %X (%d, %d) %dx%d help 0 data 0", item.id, item.className,
           item.text ? item.text : "*", item.style, item.exStyle, item.x, item.y, item.cx, item.cy);
  return line;
}

void ExpectDialog(const ExpectedDialog& e) {
  SCOPED_TRACE(e.name);
  DialogTemplate t;
  ASSERT_TRUE(resources::LoadDialog(e.name, &t));
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(t.helpId, 0u);
  EXPECT_EQ(t.style, e.style);
  EXPECT_EQ(t.exStyle, 0u);
  EXPECT_EQ(t.x, e.x);
  EXPECT_EQ(t.y, e.y);
  EXPECT_EQ(t.cx, e.cx);
  EXPECT_EQ(t.cy, e.cy);
  EXPECT_EQ(t.caption, e.caption);
  EXPECT_TRUE(t.menu.empty());
  EXPECT_EQ(t.menuOrdinal, -1);
  EXPECT_TRUE(t.className.empty());
  EXPECT_EQ(t.classOrdinal, -1);
  EXPECT_TRUE(t.hasFont);
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.weight, e.weight);
  EXPECT_FALSE(t.italic);
  EXPECT_EQ(t.charset, 1);
  EXPECT_EQ(t.face, "MS Shell Dlg");
  ASSERT_EQ(t.items.size(), e.items.size());
  for (size_t i = 0; i < e.items.size(); ++i) {
    const ExpectedItem& want = e.items[i];
    const DialogItem& got = t.items[i];
    // Class names compare without regard to case: "BUTTON" is "Button".
    std::string gotLine = Describe(got, !want.text);
    std::string wantLine = Describe(want);
    size_t space = gotLine.find(' ', gotLine.find(' ') + 1);
    for (size_t k = 0; k < space; ++k) gotLine[k] = char(toupper((unsigned char)gotLine[k]));
    for (size_t k = 0; k < space; ++k) wantLine[k] = char(toupper((unsigned char)wantLine[k]));
    EXPECT_EQ(gotLine, wantLine) << "control " << i + 1;
    EXPECT_EQ(got.textOrdinal, -1);
    if (!want.text) {
      EXPECT_FALSE(got.text.empty()) << "control " << i + 1;
      EXPECT_EQ(got.text.find_first_of("\r\n"), std::string::npos) << "control " << i + 1;
    }
  }
}

const uint32_t kStaticLeft = 0x50020000, kGroupCentred = 0x50000307, kNumberEdit = 0x50812000,
               kSwatch = 0x50020007, kDefault = 0x50010001, kPush = 0x50010000, kTabStatic = 0x50030000,
               kRight = 0x1000;

TEST(ProgramResources, NewImageTemplate) {
  ExpectDialog({"IDD_NEWIMAGE", 0x90C808E8, 0, 0, 184, 146,
                "\xD1\xEE\xE7\xE4\xE0\xE4\xF2\xFC \xED\xEE\xE2\xEE\xE5 \xE8\xE7\xEE\xE1\xF0\xE0\xE6\xE5\xED\xE8\xE5",
                400,
                {
                    {1, "Button", "OK", kDefault, 0, 128, 20, 50, 14},
                    {2, "Button", "Cancel", kPush, 0, 128, 38, 50, 14},
                    {3000, "Edit", "", kNumberEdit, 0, 72, 22, 32, 12},
                    {3001, "Edit", "", kNumberEdit, 0, 72, 42, 32, 12},
                    {-1, "Static", "\xC2\xFB\xF1\xEE\xF2\xE0", kStaticLeft, kRight, 15, 23, 28, 10},
                    {-1, "Static", "\xD8\xE8\xF0\xE8\xED\xE0", kStaticLeft, kRight, 15, 44, 29, 8},
                    {-1, "Static", "R", kStaticLeft, 0, 60, 81, 8, 8},
                    {-1, "Static", "G", kStaticLeft, 0, 59, 99, 8, 8},
                    {-1, "Static", "B", kStaticLeft, 0, 60, 119, 8, 8},
                    {1000, "Edit", "", kNumberEdit, 0, 72, 78, 32, 12},
                    {1001, "Edit", "", kNumberEdit, 0, 72, 98, 32, 12},
                    {-1, "Button", "\xD0\xE0\xE7\xEC\xE5\xF0 \xE8\xE7\xEE\xE1\xF0\xE0\xE6\xE5\xED\xE8\xFF",
                     kGroupCentred, 0, 9, 9, 103, 51},
                    {-1, "Button", "\xD6\xE2\xE5\xF2 \xF4\xEE\xED\xE0", kGroupCentred, 0, 9, 67, 100, 70},
                    {1002, "Edit", "", kNumberEdit, 0, 72, 116, 32, 12},
                    {1008, "Static", "", kSwatch, 0, 17, 82, 35, 45},
                }});
}

TEST(ProgramResources, AboutTemplate) {
  ExpectDialog({"IDD_ABOUT", 0x80C808C8, 0, 0, 239, 109, "\xCE \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE5", 400,
                {
                    {1, "Button", "OK", kDefault, 0, 178, 11, 50, 14},
                    {-1, "Button", "\xC0\xE2\xF2\xEE\xF0", kGroupCentred, 0, 7, 7, 158, 45},
                    {-1, "Static", nullptr, kStaticLeft, 0, 17, 21, 60, 9},
                    {-1, "Static", nullptr, kStaticLeft, 0, 92, 20, 66, 26},
                    {-1, "Button", "THANKS !!!", kGroupCentred, 0, 8, 56, 157, 44},
                    {-1, "Static", nullptr, kStaticLeft, 0, 15, 72, 73, 20},
                    {-1, "Static", nullptr, 0x50020001, 0, 177, 61, 54, 26},
                }});
}

TEST(ProgramResources, AboutTextsNameATeamAtExampleOrg) {
  DialogTemplate t;
  ASSERT_TRUE(resources::LoadDialog("IDD_ABOUT", &t));
  ASSERT_EQ(t.items.size(), 7u);
  const std::string& contact = t.items[3].text;
  size_t first = contact.find("@example.org");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(contact.find("@example.org", first + 1), std::string::npos) << "two addresses";
}

TEST(ProgramResources, PenBrushTemplate) {
  ExpectDialog({"IDD_PENBRUSH", 0x90C808E8, 0, 0, 300, 145, "\xD1\xEE\xE7\xE4\xE0\xF2\xFC", 400,
                {
                    {1, "Button", "OK", kDefault, 0, 181, 125, 50, 14},
                    {2, "Button", "Cancel", kPush, 0, 235, 125, 50, 14},
                    // A tab stop and a control parent (WS_EX_CONTROLPARENT), so
                    // the keyboard reaches the page inside it.
                    {1000, "SysTabControl32", "", 0x50010000, 0x10000, 5, 5, 290, 115},
                }});
}

TEST(ProgramResources, PenPageTemplate) {
  const uint32_t radio = 0x50010009;
  // DS_CONTROL (0x400): the page is a control of the dialog around it.
  ExpectDialog({"IDD_PEN", 0x50000448, 0, 13, 290, 100, "", 400,
                {
                    {-1, "Static", "B", kTabStatic, 0, 220, 60, 8, 8},
                    {-1, "Static", "G", kTabStatic, 0, 220, 40, 8, 8},
                    {-1, "Static", "R", kTabStatic, 0, 219, 20, 8, 8},
                    {1000, "Edit", "", kNumberEdit, 0, 231, 17, 32, 12},
                    {1001, "Edit", "", kNumberEdit, 0, 231, 38, 32, 12},
                    {1009, "Edit", "", kNumberEdit, 0, 232, 57, 32, 12},
                    {-1, "Static", "\xD8\xE8\xF0\xE8\xED\xE0", kTabStatic, kRight, 9, 83, 28, 8},
                    {3001, "Edit", "", kNumberEdit, 0, 49, 83, 13, 12},
                    {1007, "Button", "PS_DASH", radio, 0, 80, 60, 46, 10},
                    {1006, "Button", "PS_DASHDOT", radio, 0, 80, 39, 60, 10},
                    {1005, "Button", "PS_DASHDOTDOT", radio, 0, 80, 20, 74, 10},
                    {1004, "Button", "PS_DOT", radio, 0, 20, 60, 42, 10},
                    {1003, "Button", "PS_NULL", radio, 0, 20, 40, 44, 10},
                    {1002, "Button", "PS_SOLID", radio, 0, 20, 20, 48, 10},
                    {-1, "Button", "\xD1\xF2\xE8\xEB\xFC", 0x50010007, 0, 7, 6, 150, 70},
                    {-1, "Button", "\xD6\xE2\xE5\xF2", 0x50010307, 0, 167, 6, 100, 70},
                    {1008, "Static", "", kSwatch, 0, 175, 20, 35, 45},
                }});
}

TEST(ProgramResources, BrushPageTemplate) {
  const uint32_t radio = 0x50000009;
  ExpectDialog({"IDD_BRUSH", 0x50000448, 0, 13, 290, 100, "", 0,
                {
                    {-1, "Button", "\xD1\xF2\xE8\xEB\xFC", 0x50000007, 0, 7, 6, 150, 70},
                    {1002, "Button", "BS_SOLID", radio, 0, 20, 20, 48, 10},
                    {1003, "Button", "BS_NULL", radio, 0, 20, 40, 44, 10},
                    {1004, "Button", "BS_HATCHED", radio, 0, 20, 60, 59, 10},
                    {3002, "Button", "....", 0x58010000, 0, 135, 19, 16, 11},
                    {1005, "Button", "\xCA\xE8\xF1\xF2\xFC \xF1  BMP", radio, 0, 75, 20, 59, 10},
                    {1007, "ComboBox", "", 0x58210343, 0, 82, 58, 65, 72},
                    {-1, "Static", "B", kTabStatic, 0, 220, 60, 8, 8},
                    {-1, "Static", "G", kTabStatic, 0, 220, 40, 8, 8},
                    {-1, "Static", "R", kTabStatic, 0, 219, 20, 8, 8},
                    {1000, "Edit", "", kNumberEdit, 0, 231, 17, 32, 12},
                    {1001, "Edit", "", kNumberEdit, 0, 231, 38, 32, 12},
                    {1009, "Edit", "", kNumberEdit, 0, 232, 57, 32, 12},
                    {-1, "Button", "\xD6\xE2\xE5\xF2", 0x50010307, 0, 167, 6, 100, 70},
                    {1008, "Static", "", kSwatch, 0, 175, 20, 35, 45},
                }});
}

// The raw RT_CURSOR image behind a cursor group, to check its bit depth.
int CursorBits(int id) {
  resources::Data group, image;
  if (!resources::Find(RT_GROUP_CURSOR, MAKEINTRESOURCEA(id), &group) || group.size < 20) return -1;
  int imageId = group.bytes[18] | group.bytes[19] << 8;
  if (!resources::Find(RT_CURSOR, MAKEINTRESOURCEA(imageId), &image) || image.size < 20) return -1;
  return image.bytes[4 + 14] | image.bytes[4 + 15] << 8;
}

TEST(ProgramResources, CursorsWithTheirHotspots) {
  struct Case {
    int id, hotX, hotY;
  } cases[] = {{IDC_CROSSHAIR, 16, 16}, {IDC_PICKER, 8, 23}, {IDC_PENCIL, 12, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HCURSOR handle = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id));
    ASSERT_NE(handle, nullptr);
    cursors::Cursor* cursor = handles::As<cursors::Cursor>(handle, handles::Kind::Cursor);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->height, 32);
    EXPECT_EQ(cursor->hotX, c.hotX);
    EXPECT_EQ(cursor->hotY, c.hotY);
    EXPECT_EQ(CursorBits(c.id), 1) << "monochrome";
    // Monochrome: every pixel is black, white, transparent or inverting.
    for (uint32_t p : cursor->pixels) ASSERT_TRUE(p == 0 || p == 0x01000000 || p == 0xFF000000 || p == 0xFFFFFFFF);
    uint32_t hot = cursor->pixels[size_t(c.hotY) * 32 + c.hotX];
    if (c.id == IDC_CROSSHAIR) {
      EXPECT_EQ(hot, 0x01000000u) << "the middle pixel inverts the screen";
      // ... inside a hollow 3x3 square.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx || dy) EXPECT_EQ(cursor->pixels[size_t(16 + dy) * 32 + 16 + dx], 0xFF000000u) << dx << "," << dy;
    } else {
      EXPECT_EQ(hot, 0xFF000000u) << "the tip is a black pixel";
    }
  }
}

TEST(ProgramResources, Icon500) {
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_GRAVOLIN));
  ASSERT_NE(icon, nullptr);
  cursors::Cursor* picture = handles::As<cursors::Cursor>(icon, handles::Kind::Cursor);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 32);
  EXPECT_EQ(picture->height, 32);
  resources::Data group;
  ASSERT_TRUE(resources::Find(RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_GRAVOLIN), &group));
  ASSERT_EQ(group.bytes[4], 1);  // one image ...
  EXPECT_EQ(group.bytes[6], 32);
  EXPECT_EQ(group.bytes[7], 32);
  EXPECT_EQ(group.bytes[8], 16);  // ... of 16 colours
  EXPECT_EQ(group.bytes[12], 4);  // 4 bits per pixel
  int opaque = 0;
  for (uint32_t p : picture->pixels) opaque += p >> 24 == 0xFF;
  EXPECT_GT(opaque, 200) << "a picture, not an empty icon";
}

TEST(ProgramResources, ManifestBindsCommonControls6) {
  resources::Data data;
  ASSERT_TRUE(resources::Find(RT_MANIFEST, MAKEINTRESOURCEA(1), &data));
  EXPECT_EQ(data.language, 1033);
  std::string text(reinterpret_cast<const char*>(data.bytes), data.size);
  for (const char* needed :
       {"processorArchitecture=\"x86\"", "version=\"5.1.0.0\"", "type=\"win32\"", "<description>Windows Shell</description>",
        "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"", "language=\"*\"",
        "publicKeyToken=\"6595b64144ccf1df\""})
    EXPECT_NE(text.find(needed), std::string::npos) << needed;
}

}  // namespace
