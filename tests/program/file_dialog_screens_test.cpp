// The open and save dialogs and the boxes of Open and Save as, over the
// program with an image shown, saved as screenshots when
// TEST_SHOT_DIR names a folder, to look at what the user sees.
#include "file_commands.h"

namespace {

using namespace files;

TEST(FileDialogScreens, DialogsAndBoxesOverTheProgram) {
  Folder folder;
  WriteBytes(folder / "picture.bmp", Bmp24(ManyColours(500, 300)));
  WriteBytes(folder / "a-rather-long-file-name-for-the-list.bmp", Bmp24(TwoColours(4, 4)));
  WriteBytes(folder / "notes.txt", {'x'});
  WriteBytes(folder / "broken.bmp", {'x'});
  fs::create_directory(folder / "pictures");
  StartProgram();
  OpenFile(folder / "picture.bmp");
  ChooseByMouse(IDM_OPEN);
  TypeIntoDialog("Open A File", folder.path);
  Then([] { headless::Type("picture.bmp"); });
  Then([] {
    SaveScreenshot("open_dialog");
    headless::Key(VK_ESCAPE);
  });
  ChooseSaveAs(IDM_SAVE_24BPP);
  TypeIntoDialog("Save File As ...", folder.path);
  Then([] { headless::Type("copy"); });
  Then([] {
    SaveScreenshot("save_dialog");
    headless::Key(VK_RETURN);
  });
  Then([] {
    EXPECT_EQ(Text(Front()), "Gravolin");
    SaveScreenshot("save_confirmation");
    headless::Key(VK_RETURN);
  });
  SaveFile(IDM_SAVE_24BPP, folder / "missing-folder/with-a-name-long-enough-to-need-room");
  Then([] {
    EXPECT_EQ(Text(Front()), "Error");
    SaveScreenshot("save_cannot_write");
    headless::Key(VK_RETURN);
  });
  OpenFile(folder / "broken.bmp");
  Then([] {
    EXPECT_EQ(Text(Front()), "Error");
    SaveScreenshot("open_cannot_read");
    headless::Key(VK_RETURN);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
