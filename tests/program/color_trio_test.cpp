// The colour trio and its swatch, used through the New image dialog: every
// keystroke and every spin button step goes into the component at once and
// repaints the swatch; only the low 8 bits of a component reach the colour.
#include "dialog_harness.h"

#include <platform_test.h>

#include <string>
#include <vector>

using namespace dialogs;

namespace {

const int Swatch = 1008;

DWORD* ComponentOf(int editId) {
  if (editId == RedEdit) return &app.bkRed;
  if (editId == GreenEdit) return &app.bkGreen;
  return &app.bkBlue;
}

// The screen colour with one channel of white replaced by value.
uint32_t WhiteWith(int editId, DWORD value) {
  return Rgb(editId == RedEdit ? value : 255, editId == GreenEdit ? value : 255, editId == BlueEdit ? value : 255);
}

// Every pixel of the swatch on screen: its edge and the colour inside. The
// swatch's paint validates all it fills, so Win32 draws no black frame over
// it: the edge shows the colour too.
struct SwatchLook {
  int wrongFrame = 0, wrongInside = 0;
  uint32_t inside = 0;
};

SwatchLook LookAtSwatch(uint32_t expected) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  headless::WindowPixels(Item(Swatch), &pixels, &width, &height);
  SwatchLook look;
  look.inside = pixels.empty() ? 0 : pixels[size_t(height / 2) * size_t(width) + size_t(width / 2)];
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      if (frame)
        look.wrongFrame += p != expected;
      else
        look.wrongInside += p != expected;
    }
  }
  return look;
}

struct Channel {
  const char* what;
  int editId;
};

void PrintTo(const Channel& c, std::ostream* out) { *out << c.what; }

const Channel Channels[] = {{"red", RedEdit}, {"green", GreenEdit}, {"blue", BlueEdit}};

}  // namespace

class TrioTyping : public testing::TestWithParam<Channel> {};

// 3, 30, 300 typed one key at a time: the component and the swatch follow
// each key, and 300 shows as 44. bkColor waits for OK.
TEST_P(TrioTyping, EachKeystrokeStoresTheNumberAndRepaintsTheSwatch) {
  const int edit = GetParam().editId;
  StartProgram();
  OpenNewImage();
  struct Seen {
    std::string text;
    DWORD component;
    SwatchLook swatch;
    COLORREF swatchColor, bkColor;
  };
  std::vector<Seen> seen;
  const DWORD shown[] = {3, 30, 44};
  size_t brushesBefore = 0, brushesAfter = 0;
  Then([&] {
    ClickOn(Item(edit));
    headless::Key(VK_END);
    headless::KeyWith(VK_SHIFT, VK_HOME);
  });
  Then([&] { brushesBefore = platform_test::LiveHandles(platform_test::HandleKind::Brush); });
  for (const char* key : {"3", "0", "0"}) {
    Then([=] { headless::Type(key); });
    Then([&, edit] {
      size_t i = seen.size();
      seen.push_back({ItemText(edit), *ComponentOf(edit), LookAtSwatch(WhiteWith(edit, shown[i])), app.swatchColor,
                      app.bkColor});
    });
  }
  Then([&] {
    brushesAfter = platform_test::LiveHandles(platform_test::HandleKind::Brush);
    headless::Key(VK_ESCAPE);
  });
  RunUntilClosed();

  ASSERT_EQ(seen.size(), 3u);
  const char* texts[] = {"3", "30", "300"};
  const DWORD stored[] = {3, 30, 300};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(seen[i].text, texts[i]);
    EXPECT_EQ(seen[i].component, stored[i]) << "the component keeps the whole number";
    EXPECT_EQ(FromColorref(seen[i].swatchColor), WhiteWith(edit, shown[i]));
    EXPECT_EQ(seen[i].swatch.wrongInside, 0) << "the swatch shows " << std::hex << seen[i].swatch.inside;
    EXPECT_EQ(seen[i].swatch.wrongFrame, 0) << "no black frame over the fill";
    EXPECT_EQ(seen[i].bkColor, 0u) << "bkColor changes only at OK";
  }
  EXPECT_EQ(brushesAfter, brushesBefore) << "each swatch paint deletes its brush";
}

INSTANTIATE_TEST_SUITE_P(Channels, TrioTyping, testing::ValuesIn(Channels),
                         [](const testing::TestParamInfo<Channel>& info) { return NameOf(info.param.what); });

// Backspace by Backspace down to an empty field, which reads as 0.
TEST(ColorTrio, DeletingAllDigitsMakesTheComponentZero) {
  StartProgram();
  OpenNewImage();
  Then([] {
    ClickOn(Item(GreenEdit));
    headless::Key(VK_END);
  });
  std::vector<std::string> texts;
  std::vector<DWORD> components;
  std::vector<uint32_t> swatches;
  for (int i = 0; i < 3; ++i) {
    Then([] { headless::Key(VK_BACK); });
    Then([&] {
      texts.push_back(ItemText(GreenEdit));
      components.push_back(app.bkGreen);
      swatches.push_back(ColorAtCenterOf(Item(Swatch)));
    });
  }
  Then([] { headless::Key(VK_ESCAPE); });
  RunUntilClosed();

  EXPECT_EQ(texts, (std::vector<std::string>{"25", "2", ""}));
  EXPECT_EQ(components, (std::vector<DWORD>{25, 2, 0}));
  EXPECT_EQ(swatches, (std::vector<uint32_t>{Rgb(255, 25, 255), Rgb(255, 2, 255), Rgb(255, 0, 255)}));
}

// A spin button steps its field within its range, by an arrow click or by
// the arrow keys in the field; each step reaches the component and the
// swatch. Size fields step within 0..999 and colour fields within 0..255.
struct Step {
  const char* what;
  int editId;
  const char* typed;  // nullptr: the field as it opened
  bool byKey;
  Arrow arrow;
  const char* expected;
};

void PrintTo(const Step& s, std::ostream* out) { *out << s.what; }

class SpinStep : public testing::TestWithParam<Step> {};

TEST_P(SpinStep, StepsTheFieldAndRunsTheRule) {
  const Step& s = GetParam();
  StartProgram();
  OpenNewImage();
  if (s.typed) Then([&] { TypeInto(s.editId, s.typed); });
  Then([&] {
    if (!s.byKey) {
      ClickArrow(s.editId, s.arrow);
      return;
    }
    ClickOn(Item(s.editId));
    headless::Key(s.arrow == UpArrow ? VK_UP : VK_DOWN);
  });
  std::string text;
  DWORD component = 0;
  uint32_t swatch = 0;
  bool isColour = s.editId != HeightEdit && s.editId != WidthEdit;
  Then([&] {
    text = ItemText(s.editId);
    if (isColour) component = *ComponentOf(s.editId);
    swatch = ColorAtCenterOf(Item(Swatch));
    headless::Key(VK_ESCAPE);
  });
  RunUntilClosed();

  EXPECT_EQ(text, s.expected);
  if (isColour) {
    DWORD value = DWORD(std::stoul(s.expected));
    EXPECT_EQ(component, value) << "the step arrives as EN_CHANGE";
    EXPECT_EQ(swatch, WhiteWith(s.editId, value));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SpinStep,
    testing::Values(Step{"red down from 255", RedEdit, nullptr, false, DownArrow, "254"},
                    Step{"red up stays at 255", RedEdit, nullptr, false, UpArrow, "255"},
                    Step{"green up from 0", GreenEdit, "0", false, UpArrow, "1"},
                    Step{"blue down stays at 0", BlueEdit, "0", false, DownArrow, "0"},
                    Step{"blue up from 254 by key", BlueEdit, "254", true, UpArrow, "255"},
                    Step{"red down by key", RedEdit, "100", true, DownArrow, "99"},
                    Step{"height up from 400", HeightEdit, nullptr, false, UpArrow, "401"},
                    Step{"width down from 400 by key", WidthEdit, nullptr, true, DownArrow, "399"},
                    Step{"height up stays at 999", HeightEdit, "999", false, UpArrow, "999"},
                    Step{"width down stays at 0", WidthEdit, "0", false, DownArrow, "0"}),
    [](const testing::TestParamInfo<Step>& info) { return NameOf(info.param.what); });

// The spin buttons sit against the right edge of their fields, and the
// swatch opens already painted in the colour the fields hold.
TEST(ColorTrio, OpensWithTheSpinButtonsBesideTheFieldsAndTheSwatchInTheirColour) {
  StartProgram();
  OpenNewImage();
  Then([] { TypeFields({"10", "10", "12", "34", "56"}); });
  Then([] { ClickOn(Item(IDOK)); });
  OpenNewImage();
  std::vector<std::string> misplaced;
  SwatchLook swatch;
  COLORREF swatchColor = 0;
  Then([&] {
    for (int id : {HeightEdit, WidthEdit, RedEdit, GreenEdit, BlueEdit}) {
      RECT edit, spin = {};
      GetWindowRect(Item(id), &edit);
      HWND updown = SpinOf(id);
      if (updown) GetWindowRect(updown, &spin);
      bool beside = updown && spin.left >= edit.right - 2 && spin.left <= edit.right && spin.top == edit.top &&
                    spin.bottom == edit.bottom;
      if (!beside) misplaced.push_back(std::to_string(id));
    }
    swatch = LookAtSwatch(Rgb(12, 34, 56));
    swatchColor = app.swatchColor;
    headless::Key(VK_ESCAPE);
  });
  RunUntilClosed();

  EXPECT_EQ(misplaced, std::vector<std::string>{}) << "fields without a spin button at their right edge";
  EXPECT_EQ(FromColorref(swatchColor), Rgb(12, 34, 56));
  EXPECT_EQ(swatch.wrongInside, 0) << std::hex << swatch.inside;
  EXPECT_EQ(swatch.wrongFrame, 0);
}

// A component above 255 left by an earlier OK is the spin button's position
// at the next opening; the spin button brings it into its range, and the
// field's text is what the component then holds. Cancel puts back the
// number the dialog opened with.
TEST(ColorTrio, AComponentAbove255OpensAsItsSpinButtonShowsIt) {
  StartProgram();
  MakeImage({"10", "10", "300", "256", "20"});
  OpenNewImage();
  Fields shown;
  DWORD red = 0, green = 0;
  uint32_t swatch = 0;
  Then([&] {
    shown = ReadFields();
    red = app.bkRed;
    green = app.bkGreen;
    swatch = ColorAtCenterOf(Item(Swatch));
    ClickOn(Item(IDCANCEL));
  });
  RunUntilClosed();

  EXPECT_EQ(shown, (Fields{"400", "400", "255", "255", "20"}));
  EXPECT_EQ(red, 255u);
  EXPECT_EQ(green, 255u);
  EXPECT_EQ(swatch, Rgb(255, 255, 20));
  EXPECT_EQ(app.bkRed, 300u) << "the backup was taken before the spin buttons";
  EXPECT_EQ(app.bkGreen, 256u);
  EXPECT_EQ(FromColorref(app.bkColor), Rgb(44, 0, 20)) << "only OK composes bkColor";
}

// A repaint of part of the swatch fills exactly that part, in swatchColor:
// the fill reaches the update rectangle's corner and the rest is clipped away.
TEST(ColorTrio, APartialRepaintFillsExactlyThePartThatNeededIt) {
  StartProgram();
  OpenNewImage();
  const RECT part = {6, 9, 17, 21};
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  Then([&] {
    app.swatchColor = RGB(0, 0, 255);
    InvalidateRect(Item(Swatch), &part, FALSE);
  });
  Then([&] {
    headless::WindowPixels(Item(Swatch), &pixels, &width, &height);
    ClickOn(Item(IDCANCEL));
  });
  RunUntilClosed();

  ASSERT_GT(width, 20);
  ASSERT_GT(height, 22);
  int wrong = 0;
  for (int y = 1; y < height - 1; ++y) {
    for (int x = 1; x < width - 1; ++x) {
      bool inPart = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
      wrong += pixels[size_t(y) * size_t(width) + size_t(x)] != (inPart ? Rgb(0, 0, 255) : Rgb(255, 255, 255));
    }
  }
  EXPECT_EQ(wrong, 0);
}
