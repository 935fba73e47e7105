// Moves, sizes and the three window states, made by the program (SetWindowPos,
// ShowWindow) and by the host (a window manager's drags and caption buttons,
// injected as the SDL backend delivers them): the messages in Win32's order
// (as a probe program showed it under Wine), IsIconic, IsZoomed and
// GetWindowPlacement, what the host is asked to show, and the hints the
// host gets from a window's style.
#include <gtest/gtest.h>
#include <windows.h>

#include <headless.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "window_test_util.h"

namespace {

using Messages = std::vector<std::string>;

Messages& seen() {
  static Messages messages;
  return messages;
}

WPARAM refusedCommand = 0;  // a system command the procedure keeps from DefWindowProcA

std::string SizeType(WPARAM type) {
  return type == SIZE_MINIMIZED ? "minimized" : type == SIZE_MAXIMIZED ? "maximized" : "restored";
}

std::string CommandName(WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_MINIMIZE: return "SC_MINIMIZE";
    case SC_MAXIMIZE: return "SC_MAXIMIZE";
    case SC_RESTORE: return "SC_RESTORE";
    case SC_CLOSE: return "SC_CLOSE";
    default: return "other";
  }
}

// Logs the position and state messages, with what matters of each.
LRESULT CALLBACK StateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  char text[80] = "";
  switch (message) {
    case WM_SYSCOMMAND:
      std::snprintf(text, sizeof text, "WM_SYSCOMMAND %s", CommandName(wParam).c_str());
      break;
    case WM_SIZE:
      std::snprintf(text, sizeof text, "WM_SIZE %s %dx%d", SizeType(wParam).c_str(), LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_MOVE:
      std::snprintf(text, sizeof text, "WM_MOVE %d,%d", short(LOWORD(lParam)), short(HIWORD(lParam)));
      break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_GETMINMAXINFO:
    case WM_NCCALCSIZE:
    case WM_QUERYOPEN:
      std::snprintf(text, sizeof text, "%s", testutil::MessageName(message).c_str());
      break;
    default:
      break;
  }
  if (*text) seen().push_back(text);
  if (message == WM_SYSCOMMAND && refusedCommand && (wParam & 0xFFF0) == refusedCommand) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

constexpr RECT kNormal = {100, 80, 500, 380};

HWND MakeFrame(DWORD style = WS_OVERLAPPEDWINDOW) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = StateProc;
  wc.hbrBackground = HBRUSH(uintptr_t(COLOR_APPWORKSPACE + 1));
  wc.lpszClassName = "StateFrame";
  RegisterClassExA(&wc);
  HWND frame = CreateWindowExA(0, "StateFrame", "State", style | WS_VISIBLE, kNormal.left, kNormal.top,
                               kNormal.right - kNormal.left, kNormal.bottom - kNormal.top, nullptr, nullptr, nullptr,
                               nullptr);
  dlgtest::RunUntilIdle();
  seen().clear();
  return frame;
}

RECT WindowRectOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

std::string Text(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", long(r.left), long(r.top), long(r.right), long(r.bottom));
  return text;
}

constexpr RECT kScreen = {0, 0, 1024, 768};
constexpr RECT kIcon = {-32000, -32000, -32000 + 160, -32000 + 24};

struct StateCase {
  const char* name;
  std::function<void(HWND)> before;  // brings the window to the state the case starts from
  std::function<void(HWND)> act;
  Messages expected;
  RECT rect;
  bool iconic, zoomed;
  UINT showCmd;
  bool hostMinimized, hostMaximized;
};

void Nothing(HWND) {}

const Messages kMaximize = {"WM_GETMINMAXINFO", "WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_NCCALCSIZE",
                            "WM_WINDOWPOSCHANGED", "WM_MOVE 0,0", "WM_SIZE maximized 1024x768"};
const Messages kMinimize = {"WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_NCCALCSIZE", "WM_WINDOWPOSCHANGED",
                            "WM_MOVE -32000,-32000", "WM_SIZE minimized 0x0"};
const Messages kRestore = {"WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_NCCALCSIZE", "WM_WINDOWPOSCHANGED",
                           "WM_MOVE 100,80", "WM_SIZE restored 400x300"};

Messages Then(Messages first, const Messages& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

class WindowStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(WindowStates, MessagesStateAndHost) {
  const StateCase& c = GetParam();
  HWND frame = MakeFrame();
  c.before(frame);
  dlgtest::RunUntilIdle();
  seen().clear();
  c.act(frame);
  dlgtest::RunUntilIdle();
  EXPECT_MESSAGES(c.expected, seen());
  EXPECT_EQ(Text(c.rect), Text(WindowRectOf(frame)));
  EXPECT_EQ(c.iconic, IsIconic(frame) != FALSE);
  EXPECT_EQ(c.zoomed, IsZoomed(frame) != FALSE);
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  ASSERT_TRUE(GetWindowPlacement(frame, &placement));
  EXPECT_EQ(c.showCmd, placement.showCmd);
  EXPECT_EQ(Text(c.iconic || c.zoomed ? kNormal : c.rect), Text(placement.rcNormalPosition))
      << "the normal rectangle is kept";
  headless::HostWindow host;
  ASSERT_TRUE(headless::GetHostWindow(frame, &host));
  EXPECT_EQ(c.hostMinimized, host.minimized) << "the host shows the state the window is in";
  EXPECT_EQ(c.hostMaximized, host.maximized);
  if (!c.iconic) EXPECT_EQ(Text(c.rect), Text(host.bounds)) << "the host shows the window where it is";
}

const StateCase kStateCases[] = {
    {"HostMaximizes", Nothing, headless::HostMaximize, Then({"WM_SYSCOMMAND SC_MAXIMIZE"}, kMaximize), kScreen,
     false, true, SW_SHOWMAXIMIZED, false, true},
    {"HostMinimizes", Nothing, headless::HostMinimize, Then({"WM_SYSCOMMAND SC_MINIMIZE"}, kMinimize), kIcon, true,
     false, SW_SHOWMINIMIZED, true, false},
    {"HostRestoresFromTheIcon", headless::HostMinimize, headless::HostRestore,
     Then({"WM_SYSCOMMAND SC_RESTORE", "WM_QUERYOPEN"}, kRestore), kNormal, false, false, SW_SHOWNORMAL, false, false},
    {"HostRestoresAMaximizedWindow", headless::HostMaximize, headless::HostRestore,
     Then({"WM_SYSCOMMAND SC_RESTORE"}, kRestore), kNormal, false, false, SW_SHOWNORMAL, false, false},
    {"AMaximizedWindowComesBackFromTheIconMaximized",
     [](HWND w) {
       headless::HostMaximize(w);
       headless::HostMinimize(w);
     },
     headless::HostRestore, Then({"WM_SYSCOMMAND SC_RESTORE", "WM_QUERYOPEN"}, kMaximize), kScreen, false, true,
     SW_SHOWMAXIMIZED, false, true},
    {"ShowWindowMaximizes", Nothing, [](HWND w) { ShowWindow(w, SW_MAXIMIZE); }, kMaximize, kScreen, false, true,
     SW_SHOWMAXIMIZED, false, true},
    {"ShowWindowMinimizes", Nothing, [](HWND w) { ShowWindow(w, SW_MINIMIZE); }, kMinimize, kIcon, true, false,
     SW_SHOWMINIMIZED, true, false},
    {"ShowWindowRestores", [](HWND w) { ShowWindow(w, SW_MINIMIZE); }, [](HWND w) { ShowWindow(w, SW_RESTORE); },
     Then({"WM_QUERYOPEN"}, kRestore), kNormal, false, false, SW_SHOWNORMAL, false, false},
    {"HostResizes", Nothing, [](HWND w) { headless::HostResize(w, 520, 310); },
     {"WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_NCCALCSIZE", "WM_WINDOWPOSCHANGED", "WM_SIZE restored 520x310"},
     {100, 80, 620, 390}, false, false, SW_SHOWNORMAL, false, false},
    {"HostMoves", Nothing, [](HWND w) { headless::HostMove(w, 300, 200); },
     {"WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_WINDOWPOSCHANGED", "WM_MOVE 300,200"}, {300, 200, 700, 500},
     false, false, SW_SHOWNORMAL, false, false},
    {"HostResizesOnlyToTheMinimumTrackSize", Nothing, [](HWND w) { headless::HostResize(w, 40, 10); },
     {"WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_NCCALCSIZE", "WM_WINDOWPOSCHANGED", "WM_SIZE restored 112x27"},
     {100, 80, 212, 107}, false, false, SW_SHOWNORMAL, false, false},
    {"TheProgramMovesAndSizesIt", Nothing, [](HWND w) { MoveWindow(w, 150, 120, 300, 200, TRUE); },
     {"WM_WINDOWPOSCHANGING", "WM_GETMINMAXINFO", "WM_NCCALCSIZE", "WM_WINDOWPOSCHANGED", "WM_MOVE 150,120",
      "WM_SIZE restored 300x200"},
     {150, 120, 450, 320}, false, false, SW_SHOWNORMAL, false, false},
};

INSTANTIATE_TEST_SUITE_P(All, WindowStates, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(WindowStates, TheMinimumTrackSizeReachesTheHostAndTheProgramIsHeldToIt) {
  HWND frame = MakeFrame();
  headless::HostWindow host;
  ASSERT_TRUE(headless::GetHostWindow(frame, &host));
  EXPECT_EQ(GetSystemMetrics(SM_CXMINTRACK), host.minimumSize.cx);
  EXPECT_EQ(GetSystemMetrics(SM_CYMINTRACK), host.minimumSize.cy);
  SetWindowPos(frame, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
  RECT r = WindowRectOf(frame);
  EXPECT_EQ(GetSystemMetrics(SM_CXMINTRACK), r.right - r.left) << "WM_WINDOWPOSCHANGING's default keeps the track size";
  EXPECT_EQ(GetSystemMetrics(SM_CYMINTRACK), r.bottom - r.top);
}

TEST(WindowStates, AProgramThatRefusesTheHostsMinimizeStaysAndTheHostFollows) {
  HWND frame = MakeFrame();
  refusedCommand = SC_MINIMIZE;
  headless::HostMinimize(frame);
  dlgtest::RunUntilIdle();
  refusedCommand = 0;
  EXPECT_MESSAGES(Messages{"WM_SYSCOMMAND SC_MINIMIZE"}, seen());
  EXPECT_FALSE(IsIconic(frame));
  headless::HostWindow host;
  ASSERT_TRUE(headless::GetHostWindow(frame, &host));
  EXPECT_FALSE(host.minimized) << "the host is asked to show the window again";
}

TEST(WindowStates, MinimizeAndRestoreKeepEveryPixel) {
  HWND frame = MakeFrame();
  HWND child = CreateWindowExA(0, "Static", "Pixels", WS_CHILD | WS_VISIBLE | SS_LEFT, 20, 20, 120, 30, frame,
                               nullptr, nullptr, nullptr);
  ASSERT_TRUE(child);
  dlgtest::RunUntilIdle();
  dlgtest::Shot before = dlgtest::ShotOf(frame);
  headless::HostMinimize(frame);
  dlgtest::RunUntilIdle();
  EXPECT_EQ(0x003A6EA5u, headless::ScreenPixel(kNormal.left + 5, kNormal.top + 5)) << "the desktop shows through";
  EXPECT_EQ(nullptr, WindowFromPoint({kNormal.left + 30, kNormal.top + 30})) << "a minimised window takes no clicks";
  headless::HostRestore(frame);
  dlgtest::RunUntilIdle();
  dlgtest::Shot after = dlgtest::ShotOf(frame);
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  EXPECT_TRUE(before.pixels == after.pixels) << "the restored window shows what it showed";
  EXPECT_EQ(frame, GetActiveWindow()) << "the restored window is active again";
}

TEST(WindowStates, AfterAHostMoveCoordinatesAndClicksFollowTheWindow) {
  HWND frame = MakeFrame();
  HWND child = CreateWindowExA(0, "StateFrame", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, frame, nullptr, nullptr,
                               nullptr);
  headless::HostMove(frame, 300, 200);
  dlgtest::RunUntilIdle();
  POINT p = {5, 6};
  ClientToScreen(child, &p);
  EXPECT_EQ(315, p.x);
  EXPECT_EQ(216, p.y);
  POINT q = {0, 0};
  MapWindowPoints(child, nullptr, &q, 1);
  EXPECT_EQ(310, q.x);
  EXPECT_EQ(210, q.y);
  EXPECT_EQ(child, WindowFromPoint({320, 220}));
  EXPECT_EQ(frame, WindowFromPoint({380, 280}));
  EXPECT_EQ(nullptr, WindowFromPoint({kNormal.left + 20, kNormal.top + 20})) << "nothing is left where it was";
}

// The host's decorations and the actions it offers, from the style.
struct HintCase {
  const char* name;
  DWORD style;
  bool resizable, minimizeBox, maximizeBox, closeBox;
};

class HostHints : public ::testing::TestWithParam<HintCase> {};

TEST_P(HostHints, FollowTheStyle) {
  const HintCase& c = GetParam();
  HWND frame = MakeFrame(c.style);
  headless::HostWindow host;
  ASSERT_TRUE(headless::GetHostWindow(frame, &host));
  EXPECT_FALSE(host.popup);
  EXPECT_EQ(c.resizable, host.resizable);
  EXPECT_EQ(c.minimizeBox, host.minimizeBox);
  EXPECT_EQ(c.maximizeBox, host.maximizeBox);
  EXPECT_EQ(c.closeBox, host.closeBox);
  EXPECT_EQ("State", host.title);
}

const HintCase kHintCases[] = {
    {"OverlappedWindow", WS_OVERLAPPEDWINDOW, true, true, true, true},
    {"CaptionAndSystemMenu", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, false, false, false, true},
    {"BoxesWithoutASystemMenuAreNotShown", WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false,
     false, false, false},
    {"ThickFrameOnly", WS_POPUP | WS_CAPTION | WS_THICKFRAME, true, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(All, HostHints, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST(HostHints, AModalDialogIsFixedOwnedAndKeepsItsOwnerFromTheHost) {
  HWND frame = MakeFrame();
  headless::WhenIdle([frame] {
    HWND dialog = GetActiveWindow();
    ASSERT_NE(frame, dialog);
    headless::HostWindow host;
    ASSERT_TRUE(headless::GetHostWindow(dialog, &host));
    EXPECT_FALSE(host.resizable);
    EXPECT_FALSE(host.minimizeBox);
    EXPECT_FALSE(host.maximizeBox);
    EXPECT_TRUE(host.closeBox);
    EXPECT_EQ(frame, host.owner) << "kept above its owner's host window";
    // The host's close on the disabled owner is ignored; a move is followed.
    headless::CloseButton(frame);
    headless::HostMove(frame, 200, 150);
  });
  headless::WhenIdle([frame] {
    HWND dialog = GetActiveWindow();
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(200, WindowRectOf(frame).left);
    // The host's close on the dialog is its close box: WM_CLOSE, which the
    // dialog manager turns into IDCANCEL.
    headless::CloseButton(dialog);
  });
  headless::WhenIdle([] {
    EXPECT_EQ(1, dlgtest::recorder().closes);
    ASSERT_EQ(1u, dlgtest::recorder().commands.size());
    EXPECT_EQ(WPARAM(IDCANCEL), LOWORD(dlgtest::recorder().commands[0]));
    EndDialog(dlgtest::recorder().dialog, 0);
  });
  dlgtest::recorder() = dlgtest::Recorder();
  dlgtest::recorder().handleClose = false;
  DialogBoxParamA(GetModuleHandleA(nullptr), "CONTROLS", frame, dlgtest::RecordingProc, 0);
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_EQ(frame, GetActiveWindow()) << "the owner is active again";
}

// A dialog has no icon of its own: minimised alone by the host, it is shown
// again (its disabled owner would wait for it unseen); minimised with its
// owner, it waits and comes back with it.
TEST(HostHints, ADialogMinimizedAloneComesBackAndOneMinimizedWithItsOwnerWaits) {
  HWND frame = MakeFrame();
  auto hostMinimized = [](HWND window) {
    headless::HostWindow host;
    EXPECT_TRUE(headless::GetHostWindow(window, &host));
    return host.minimized;
  };
  headless::WhenIdle([] { headless::HostMinimize(GetActiveWindow()); });
  headless::WhenIdle([frame, hostMinimized] {
    HWND dialog = dlgtest::recorder().dialog;
    EXPECT_FALSE(hostMinimized(dialog)) << "shown again";
    EXPECT_FALSE(IsIconic(dialog));
    headless::HostMinimize(frame);
    headless::HostMinimize(dialog);
  });
  headless::WhenIdle([frame, hostMinimized] {
    HWND dialog = dlgtest::recorder().dialog;
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_TRUE(hostMinimized(dialog)) << "it went with its owner";
    EXPECT_FALSE(IsIconic(dialog));
    headless::HostRestore(frame);
    headless::HostRestore(dialog);
  });
  headless::WhenIdle([frame, hostMinimized] {
    HWND dialog = dlgtest::recorder().dialog;
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_FALSE(hostMinimized(dialog));
    EXPECT_EQ(dialog, GetActiveWindow()) << "the dialog has the input again";
    EndDialog(dialog, 0);
  });
  dlgtest::recorder() = dlgtest::Recorder();
  DialogBoxParamA(GetModuleHandleA(nullptr), "CONTROLS", frame, dlgtest::RecordingProc, 0);
}

TEST(WorkArea, ItIsWhatMaximizedWindowsAndCentredDialogsUse) {
  headless::SetWorkArea({0, 30, 1024, 738});
  RECT area = {};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(Text({0, 30, 1024, 738}), Text(area));
  EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &area, 0));
  EXPECT_EQ(1024, GetSystemMetrics(SM_CXSCREEN)) << "the screen metrics stay the full screen";
  EXPECT_EQ(768, GetSystemMetrics(SM_CYSCREEN));

  HWND frame = MakeFrame();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  ASSERT_TRUE(GetWindowPlacement(frame, &placement));
  EXPECT_EQ(Text({100, 50, 500, 350}), Text(placement.rcNormalPosition)) << "workspace coordinates";
  ShowWindow(frame, SW_MAXIMIZE);
  EXPECT_EQ(Text({0, 30, 1024, 738}), Text(WindowRectOf(frame)));

  headless::WhenIdle([] {
    RECT r = WindowRectOf(GetActiveWindow());
    EXPECT_EQ(30 + (708 - (r.bottom - r.top)) / 2, r.top) << "DS_CENTER centres in the work area";
    EndDialog(GetActiveWindow(), 0);
  });
  DialogBoxParamA(GetModuleHandleA(nullptr), "CONTROLS", frame, dlgtest::RecordingProc, 0);
}

TEST(WindowStates, BadHandlesAndArgumentsFailTheWin32Way) {
  EXPECT_FALSE(IsIconic(nullptr));
  EXPECT_FALSE(IsZoomed(HWND(uintptr_t(0x1234))));
  WINDOWPLACEMENT placement = {};
  SetLastError(0);
  EXPECT_FALSE(GetWindowPlacement(HWND(uintptr_t(0x1234)), &placement));
  EXPECT_EQ(DWORD(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  HWND frame = MakeFrame();
  EXPECT_FALSE(GetWindowPlacement(frame, nullptr));
  EXPECT_FALSE(ShowWindow(frame, 99));
}

}  // namespace
