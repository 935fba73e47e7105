// Every text of the New image dialog, its error box and the About box fits
// inside its control at the layer's font. With TEST_SHOT_DIR naming a
// folder, a screenshot of each is saved there for a person to look at.
#include "dialog_harness.h"

#include <string>
#include <vector>

using namespace dialogs;

namespace {

struct Shown {
  const char* what;
  const char* shot;
  void (*open)();
};

void PrintTo(const Shown& s, std::ostream* out) { *out << s.what; }

void OpenErrorBox() {
  OpenNewImage();
  Then([] { TypeInto(WidthEdit, "0"); });
  Then([] { ClickOn(Item(IDOK)); });
}

}  // namespace

class DialogTexts : public testing::TestWithParam<Shown> {};

TEST_P(DialogTexts, FitTheirControls) {
  StartProgram();
  GetParam().open();
  std::vector<std::string> tooLong;
  size_t controls = 0;
  Then([&] {
    for (HWND w = GetWindow(Active(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++controls;
    tooLong = TextsThatDoNotFit(Active());
    program::SaveScreenshot(GetParam().shot);
    headless::Key(VK_RETURN);
  });
  Then([] {
    if (DialogInFront()) headless::Key(VK_ESCAPE);
  });
  RunUntilClosed();

  EXPECT_GT(controls, 1u);
  EXPECT_EQ(tooLong, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTexts,
    testing::Values(Shown{"the New image dialog", "new_image_dialog", OpenNewImage},
                    Shown{"the error box", "new_image_error", OpenErrorBox},
                    Shown{"the About box", "about_box", OpenAbout}),
    [](const testing::TestParamInfo<Shown>& info) { return NameOf(info.param.what); });
