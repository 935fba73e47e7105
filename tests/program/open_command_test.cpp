// File > Open as a user meets it: the dialog's texts and filter, the names it
// refuses, Cancel, a 640 x 480 file shown from the current scroll offsets,
// the bitmaps each Open keeps and releases, a file without its last row's
// padding, files that cannot be read, and a path too long for the program's
// buffer.
#include <cstring>

#include "fifo_guard.h"
#include "file_commands.h"

namespace {

using namespace files;

// The arrows of the canvas's scroll bars: each as long as its bar is thick.
POINT RightArrow() {
  RECT c = ClientRect(app.hwndCanvas);
  int thickness = GetSystemMetrics(SM_CYHSCROLL);
  return ScreenPoint(app.hwndCanvas, c.right - thickness / 2 - 1, c.bottom + thickness / 2);
}

POINT DownArrow() {
  RECT c = ClientRect(app.hwndCanvas);
  int thickness = GetSystemMetrics(SM_CXVSCROLL);
  return ScreenPoint(app.hwndCanvas, c.right + thickness / 2, c.bottom - thickness / 2 - 1);
}

void ClickTimes(POINT (*where)(), int times) {
  Then([where, times] {
    for (int i = 0; i < times; ++i) {
      POINT p = where();
      headless::AdvanceTime(1000);
      headless::Click(p.x, p.y);
    }
  });
}

// Everything an Open may change, to compare before and after.
struct ImageState {
  DWORD width, height, scrollX, scrollY;
  HBITMAP image, kept, inSurface;
  size_t liveBitmaps;
  Pixels pixels;
  static ImageState Now() {
    return {app.imageWidth,         app.imageHeight, app.scrollX,   app.scrollY,    app.hbmImage,
            app.hbmSurfaceOriginal, SurfaceBitmap(), LiveBitmaps(), SurfacePixels()};
  }
};

void ExpectUnchanged(const ImageState& before, const char* what) {
  ImageState now = ImageState::Now();
  EXPECT_EQ(now.width, before.width) << what;
  EXPECT_EQ(now.height, before.height) << what;
  EXPECT_EQ(now.scrollX, before.scrollX) << what;
  EXPECT_EQ(now.scrollY, before.scrollY) << what;
  EXPECT_EQ(now.image, before.image) << what;
  EXPECT_EQ(now.kept, before.kept) << what;
  EXPECT_EQ(now.inSurface, before.inSurface) << what;
  EXPECT_EQ(now.liveBitmaps, before.liveBitmaps) << what << ": no bitmap made or lost";
  EXPECT_TRUE(now.pixels == before.pixels) << what << ": the image's pixels changed";
  EXPECT_EQ(ViewDifference(), "") << what;
}

TEST(OpenDialog, TitleFilterEmptyNameAndTheRecordTheProgramFills) {
  Folder folder;
  WriteBytes(folder / "a.bmp", Bmp24(TwoColours(4, 4)));
  WriteBytes(folder / "B.BMP", Bmp24(TwoColours(4, 4)));
  WriteBytes(folder / "c.txt", {'x'});
  fs::create_directory(folder / "sub");
  StartProgram();
  for (int round = 0; round < 2; ++round) {
    ChooseByMouse(IDM_OPEN);
    Then([&folder, round] {
      HWND dialog = Front();
      EXPECT_EQ(Text(dialog), "Open A File");
      EXPECT_EQ(GetWindow(dialog, GW_OWNER), app.hwndFrame);
      EXPECT_FALSE(IsWindowEnabled(app.hwndFrame)) << "the dialog is modal to the frame";
      EXPECT_EQ(ItemText(dialog, cmb1), "BMP");
      EXPECT_EQ(SendDlgItemMessageA(dialog, cmb1, CB_GETCOUNT, 0, 0), 1) << "one filter";
      EXPECT_EQ(ItemText(dialog, edt1), "") << "the name field starts empty, round " << round;
      const OPENFILENAMEA& record = app.fileDialog;
      EXPECT_EQ(record.lStructSize, DWORD(OPENFILENAME_SIZE_VERSION_400A));
      EXPECT_EQ(record.hwndOwner, app.hwndFrame);
      EXPECT_EQ(record.lpstrFile, app.fileName);
      EXPECT_EQ(record.nMaxFile, 260u);
      EXPECT_EQ(record.lpstrInitialDir, nullptr);
      EXPECT_EQ(record.lpstrDefExt, nullptr);
      EXPECT_EQ(record.Flags & ~DWORD(OFN_READONLY), DWORD(0x00281000));
      EXPECT_EQ(std::memcmp(record.lpstrFilter, "BMP\0*.bmp\0", 11), 0) << "one filter: BMP, *.bmp, the end";
      TypeAndEnter(folder.path);
    });
    Then([&folder] {
      EXPECT_EQ(ItemText(Front(), stc1), folder.path);
      EXPECT_EQ(Listed(Front()), (std::vector<std::string>{"../", "sub/", "a.bmp", "B.BMP"}))
          << "*.bmp in any letter case, and nothing else";
      // Leave a name in the field: the next Open must start empty again.
      headless::Type("a.bmp");
      headless::Key(VK_ESCAPE);
    });
    ExpectFrameInFront("after Escape");
  }
  Then([] {
    EXPECT_EQ(app.imageWidth, 0u);
    EXPECT_EQ(app.hbmImage, nullptr);
    EXPECT_EQ(app.hbmSurfaceOriginal, nullptr);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// OFN_FILEMUSTEXIST: the dialog names the file it cannot find and stays open.
TEST(OpenDialog, ANameThatDoesNotExistIsRefusedAndTheDialogStays) {
  Folder folder;
  StartProgram();
  std::string missing = folder / "missing.bmp";
  OpenFile(missing);
  Then([missing] {
    HWND box = Front();
    HWND dialog = GetWindow(box, GW_OWNER);
    EXPECT_EQ(Text(dialog), "Open A File");
    EXPECT_EQ(Text(box), "Open A File");
    EXPECT_EQ(BoxText(box), missing + "\nFile not found.\nCheck the file name and try again.");
    headless::Key(VK_RETURN);
  });
  Then([missing] {
    EXPECT_EQ(Text(Front()), "Open A File") << "the dialog is still open";
    EXPECT_EQ(ItemText(Front(), edt1), missing) << "the name stays to be corrected";
    headless::Key(VK_ESCAPE);
  });
  ExpectFrameInFront("after Escape");
  Then([] {
    EXPECT_EQ(app.hbmImage, nullptr);
    EXPECT_EQ(app.imageWidth, 0u);
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A small screen makes a 640 x 480 image larger than the view both ways, so
// both offsets can be moved before the second file is opened.
TEST(OpenCommand, A640x480FileSetsTheSizeAndIsShownFromTheCurrentOffsets) {
  headless::SetScreenSize(800, 600);
  Folder folder;
  Picture first = ManyColours(640, 480), second = EightColours(640, 480);
  WriteBytes(folder / "first.bmp", Bmp24(first));
  WriteBytes(folder / "second.bmp", Bmp24(second));
  StartProgram();
  OpenFile(folder / "first.bmp");
  Then([&first] {
    EXPECT_EQ(app.imageWidth, 640u);
    EXPECT_EQ(app.imageHeight, 480u);
    EXPECT_EQ(BitmapSize(app.hbmImage).cx, 640);
    EXPECT_EQ(SurfaceDifference(first), "");
    ASSERT_LT(View().cx, 640);
    ASSERT_LT(View().cy, 480);
    EXPECT_EQ(ViewDifference(), "");
  });
  ClickTimes(RightArrow, 3);
  ClickTimes(DownArrow, 5);
  Then([] {
    EXPECT_EQ(app.scrollX, 3u);
    EXPECT_EQ(app.scrollY, 5u);
  });
  OpenFile(folder / "second.bmp");
  Then([&second] {
    EXPECT_EQ(app.scrollX, 3u) << "Open keeps the offsets";
    EXPECT_EQ(app.scrollY, 5u);
    EXPECT_EQ(GetScrollPos(app.hwndCanvas, SB_HORZ), 3);
    EXPECT_EQ(GetScrollPos(app.hwndCanvas, SB_VERT), 5);
    EXPECT_EQ(SurfaceDifference(second), "");
    EXPECT_EQ(ViewDifference(), "");
    POINT corner = ScreenPoint(app.hwndCanvas, ViewMargin, ViewMargin);
    EXPECT_EQ(headless::ScreenPixel(corner.x, corner.y), second.At(3, 5)) << "the view starts at (3, 5)";
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Escape and the Cancel button both leave everything as it was: the image,
// its size, the offsets, the bitmaps and what the view shows.
TEST(OpenCommand, CancelChangesNothing) {
  headless::SetScreenSize(800, 600);
  Folder folder;
  WriteBytes(folder / "shown.bmp", Bmp24(ManyColours(640, 480)));
  WriteBytes(folder / "other.bmp", Bmp24(TwoColours(20, 20)));
  StartProgram();
  OpenFile(folder / "shown.bmp");
  ClickTimes(DownArrow, 2);
  static ImageState before;
  for (bool byButton : {false, true}) {
    ChooseByMouse(IDM_OPEN);
    Then([byButton] {
      before = ImageState::Now();
      EXPECT_EQ(before.scrollY, 2u);
      headless::Type("other.bmp");  // a name typed, then given up
      if (byButton) {
        POINT p = Center(WindowRect(GetDlgItem(Front(), IDCANCEL)));
        headless::Click(p.x, p.y);
      } else {
        headless::Key(VK_ESCAPE);
      }
    });
    ExpectFrameInFront("after Cancel");
    Then([byButton] { ExpectUnchanged(before, byButton ? "the Cancel button" : "Escape"); });
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

// New, Open, Open: the New's image is kept aside, unseen, by the first Open;
// the second Open deletes the first opened image and keeps the New's. At the
// end the frame puts it back and releases the image shown.
TEST(OpenBitmaps, NewOpenOpen) {
  Folder folder;
  Picture a = ManyColours(30, 20), b = EightColours(25, 35);
  WriteBytes(folder / "a.bmp", Bmp24(a));
  WriteBytes(folder / "b.bmp", Bmp24(b));
  StartProgram();
  static HBITMAP made, openedA, openedB;
  static size_t liveAfterFirstOpen;
  NewImage(50, 40);
  Then([] { made = app.hbmImage; });
  OpenFile(folder / "a.bmp");
  Then([&a] {
    openedA = app.hbmImage;
    EXPECT_NE(openedA, made);
    EXPECT_EQ(SurfaceBitmap(), openedA);
    EXPECT_EQ(app.hbmSurfaceOriginal, made) << "the New's image is kept";
    EXPECT_TRUE(Alive(made));
    EXPECT_EQ(BitmapSize(made).cx, 50) << "and is whole";
    EXPECT_EQ(SurfaceDifference(a), "");
    EXPECT_EQ(ViewDifference(), "");
    liveAfterFirstOpen = LiveBitmaps();
  });
  // The second file is picked by a double click in the list.
  ChooseByMouse(IDM_OPEN);
  PickFromList("Open A File", folder.path, "b.bmp");
  Then([&b] {
    openedB = app.hbmImage;
    EXPECT_FALSE(Alive(openedA)) << "the first opened image is deleted";
    EXPECT_TRUE(Alive(made)) << "the New's image is still kept";
    EXPECT_EQ(app.hbmSurfaceOriginal, made);
    EXPECT_EQ(SurfaceBitmap(), openedB);
    EXPECT_EQ(app.imageWidth, 25u);
    EXPECT_EQ(app.imageHeight, 35u);
    EXPECT_EQ(SurfaceDifference(b), "");
    EXPECT_EQ(ViewDifference(), "");
    EXPECT_EQ(LiveBitmaps(), liveAfterFirstOpen) << "one made, one deleted";
  });
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_FALSE(Alive(openedB)) << "the image shown at exit is released";
  EXPECT_TRUE(Alive(made));
  EXPECT_EQ(SurfaceBitmap(), made) << "back in the surface";
}

// Open, New, Open: the first Open keeps the surface's 1 x 1 placeholder; the
// New replaces the opened image; the second Open deletes the New's image and
// still keeps the placeholder.
TEST(OpenBitmaps, OpenNewOpen) {
  Folder folder;
  Picture a = TwoColours(12, 9), b = ManyColours(40, 30);
  WriteBytes(folder / "a.bmp", Bmp24(a));
  WriteBytes(folder / "b.bmp", Bmp24(b));
  StartProgram();
  static HBITMAP placeholder, openedA, made;
  Then([] {
    placeholder = SurfaceBitmap();
    EXPECT_EQ(BitmapSize(placeholder).cx, 1);
    EXPECT_EQ(BitmapSize(placeholder).cy, 1);
  });
  OpenFile(folder / "a.bmp");
  Then([&a] {
    openedA = app.hbmImage;
    EXPECT_EQ(app.hbmSurfaceOriginal, placeholder);
    EXPECT_TRUE(Alive(placeholder));
    EXPECT_EQ(SurfaceDifference(a), "");
  });
  NewImage(60, 30);
  Then([] {
    made = app.hbmImage;
    EXPECT_FALSE(Alive(openedA)) << "New deletes the image it replaces";
    EXPECT_EQ(app.hbmSurfaceOriginal, placeholder) << "New leaves the kept bitmap alone";
    EXPECT_TRUE(Alive(placeholder));
  });
  OpenFile(folder / "b.bmp");
  Then([&b] {
    EXPECT_FALSE(Alive(made)) << "the second Open deletes the New's image";
    EXPECT_EQ(app.hbmSurfaceOriginal, placeholder);
    EXPECT_TRUE(Alive(placeholder));
    EXPECT_EQ(SurfaceDifference(b), "");
    EXPECT_EQ(ViewDifference(), "");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

// Exit after an Open: the placeholder goes back into the surface, the opened
// image is released, and no other bitmap is left behind.
TEST(OpenBitmaps, ExitAfterOpen) {
  Folder folder;
  WriteBytes(folder / "a.bmp", Bmp24(EightColours(16, 16)));
  StartProgram();
  static HBITMAP placeholder, opened;
  static size_t liveAtStart;
  Then([] {
    placeholder = SurfaceBitmap();
    liveAtStart = LiveBitmaps();
  });
  OpenFile(folder / "a.bmp");
  Then([] {
    opened = app.hbmImage;
    EXPECT_EQ(app.hbmSurfaceOriginal, placeholder);
  });
  ChooseByMouse(IDM_EXIT);
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_FALSE(IsWindow(app.hwndFrame));
  EXPECT_FALSE(Alive(opened));
  EXPECT_TRUE(Alive(placeholder));
  EXPECT_EQ(SurfaceBitmap(), placeholder);
  EXPECT_EQ(LiveBitmaps(), liveAtStart);
}

// A file whose last row lacks only its padding holds every pixel, and both
// the program and Pillow show them all. A file short of a pixel byte too
// still shows its whole rows, the row cut short black.
TEST(OpenCommand, AFileWithoutTheLastRowsPaddingShowsEveryRow) {
  Folder folder, decoded;
  struct Case {
    const char* name;
    Picture picture;
    size_t cut;          // bytes taken off the end of the file
    bool lastRowShown;   // the top row, stored last
  };
  const Case cases[] = {
      {"three-by-two.bmp", ManyColours(3, 2), 3, true},  // rows of 9 bytes in 12
      {"five-by-four.bmp", EightColours(5, 4), 1, true},  // 15 in 16
      {"pixel-short.bmp", ManyColours(3, 2), 4, false},
  };
  std::vector<std::string> shown;
  for (const Case& c : cases) {
    Bytes file = Bmp24(c.picture);
    file.resize(file.size() - c.cut);
    WriteBytes(folder / c.name, file);
    if (c.lastRowShown) shown.push_back(folder / c.name);
  }
  std::vector<dibtest::RawImage> pillow = DecodeWithPillow(decoded, shown);
  StartProgram();
  for (const Case& c : cases) {
    OpenFile(folder / c.name);
    Then([&c] {
      SCOPED_TRACE(c.name);
      Picture expected = c.picture;
      if (!c.lastRowShown)
        std::fill(expected.rgb.begin(), expected.rgb.begin() + expected.width, 0u);
      EXPECT_EQ(SurfaceDifference(expected), "");
      EXPECT_EQ(ViewDifference(), "");
    });
  }
  for (size_t i = 0; i < pillow.size(); ++i) {
    SCOPED_TRACE(shown[i]);
    const Picture& picture = cases[i].picture;
    ASSERT_EQ(pillow[i].width, picture.width);
    ASSERT_EQ(pillow[i].height, picture.height);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) EXPECT_EQ(pillow[i].At(x, y), picture.At(x, y)) << x << ", " << y;
  }
  EXPECT_EQ(RunUntilClosed(), 0);
}

// A file that cannot be read as a bitmap costs nothing: whatever was shown
// stays, with its size and both kept handles, and the box names the file.
// Among them a FIFO and a device named *.bmp, refused at once: nobody ever
// writes to the FIFO. Run with no image yet, after a New, and after an Open.
enum class Before { Nothing, New, Open };

class UnreadableFile : public ::testing::TestWithParam<Before> {};

TEST_P(UnreadableFile, KeepsTheImageAndSaysSo) {
  Folder folder;
  Picture shown = ManyColours(30, 20), next = EightColours(10, 10);
  Bytes good = Bmp24(shown);
  WriteBytes(folder / "shown.bmp", good);
  WriteBytes(folder / "next.bmp", Bmp24(next));
  WriteBytes(folder / "text.bmp", Bytes{'N', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p', '\n'});
  WriteBytes(folder / "cut.bmp", Bytes(good.begin(), good.begin() + 54 + 92 * 5));  // 5 of 20 rows
  WriteBytes(folder / "header.bmp", Bytes(good.begin(), good.begin() + 30));
  WriteBytes(folder / "empty.bmp", Bytes());
  testfifo::FifoGuard fifo(folder / "pipe.bmp");
  ASSERT_TRUE(fifo.Made()) << "mkfifo failed";
  std::error_code error;
  fs::create_symlink("/dev/zero", folder / "device.bmp", error);
  ASSERT_FALSE(error) << "no link to /dev/zero";
  const char* unreadable[] = {"text.bmp", "cut.bmp", "header.bmp", "empty.bmp", "pipe.bmp", "device.bmp"};
  StartProgram();
  if (GetParam() == Before::New) NewImage(44, 33);
  if (GetParam() == Before::Open) OpenFile(folder / "shown.bmp");
  static ImageState state;
  Then([] { state = ImageState::Now(); });
  for (const char* name : unreadable) {
    std::string path = folder / name;
    OpenFile(path);
    CloseBox("Cannot read the BMP file " + path, "Error");
    ExpectFrameInFront(name);
    Then([name] { ExpectUnchanged(state, name); });
  }
  // The bookkeeping goes on as if the failures had not been: a good file
  // replaces the image, and an image opened before is released.
  OpenFile(folder / "next.bmp");
  Then([&next] {
    EXPECT_EQ(SurfaceDifference(next), "");
    if (GetParam() == Before::Open) {
      EXPECT_FALSE(Alive(state.image)) << "the image opened before the failures";
      EXPECT_EQ(app.hbmSurfaceOriginal, state.kept);
    } else {
      EXPECT_EQ(app.hbmSurfaceOriginal, state.inSurface) << "the first Open keeps what the surface held";
    }
    EXPECT_TRUE(Alive(app.hbmSurfaceOriginal));
  });
  fifo.Watch();
  EXPECT_EQ(RunUntilClosed(), 0);
  EXPECT_FALSE(fifo.Stop()) << "Open waited for a writer on the FIFO";
}

INSTANTIATE_TEST_SUITE_P(OpenCommand, UnreadableFile, ::testing::Values(Before::Nothing, Before::New, Before::Open),
                         [](const ::testing::TestParamInfo<Before>& info) {
                           return std::string(info.param == Before::Nothing ? "WithNoImage"
                                              : info.param == Before::New   ? "AfterNew"
                                                                            : "AfterOpen");
                         });

// A name typed in a deep folder makes a path longer than the program's 260
// bytes: the dialog fails and puts the size it needed into the buffer, where
// the program takes nothing for a path and shows nothing.
TEST(OpenCommand, APathTooLongForTheBufferIsNeverTakenForAPath) {
  Folder folder;
  std::string deep = folder.path;
  while (deep.size() < 240) deep += "/" + std::string(std::min<size_t>(40, 249 - deep.size()), 'd');
  ASSERT_LT(deep.size(), 259u);
  fs::create_directories(deep);
  std::string name = "picture-with-a-long-name.bmp";
  std::string path = deep + "/" + name;
  ASSERT_GT(path.size(), 259u);
  WriteBytes(path, Bmp24(TwoColours(8, 8)));
  StartProgram();
  static ImageState before;
  Then([] { before = ImageState::Now(); });
  ChooseByMouse(IDM_OPEN);
  TypeIntoDialog("Open A File", deep);
  Then([name] { TypeAndEnter(name); });
  ExpectFrameInFront("after the long path");
  Then([path] {
    WORD needed = 0;
    std::memcpy(&needed, app.fileName, 2);
    EXPECT_EQ(needed, path.size() + 1) << "the dialog wrote the size it needs";
    EXPECT_NE(app.fileName[0], 0) << "so the first byte alone would pass for a path";
    ExpectUnchanged(before, "the long path");
  });
  EXPECT_EQ(RunUntilClosed(), 0);
}

}  // namespace
