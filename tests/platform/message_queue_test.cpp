// The message queue: the order messages come in, PeekMessageA, quitting,
// timers on the virtual clock, and the headless idle steps.
#include <gtest/gtest.h>

#include "window_test_util.h"

using testutil::log;
using Messages = std::vector<std::string>;

namespace {

HWND MakeWindow() {
  testutil::RegisterLoggingClass("Queue", 0, HBRUSH(uintptr_t(COLOR_WINDOW + 1)));
  HWND w = CreateWindowExA(0, "Queue", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  log().names = {{w, "w"}};
  testutil::RunUntilIdle();
  log().entries.clear();
  return w;
}

// Takes every message the queue has now, without dispatching.
Messages Drain() {
  Messages got;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    got.push_back(log().Name(msg.hwnd) + " " + testutil::MessageName(msg.message));
    if (msg.message == WM_PAINT) ValidateRect(msg.hwnd, nullptr);
  }
  return got;
}

std::vector<UINT_PTR> procTimers;
void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) { procTimers.push_back(id); }

}  // namespace

TEST(MessageQueue, PostedComeFirstThenQuitThenInputThenPaintThenTimers) {
  HWND w = MakeWindow();
  SetTimer(w, 1, 10, nullptr);
  headless::AdvanceTime(10);
  InvalidateRect(w, nullptr, FALSE);
  headless::Key('A');
  PostMessageA(w, WM_USER, 0, 0);
  PostMessageA(w, WM_USER + 1, 0, 0);
  Messages expected = {"w WM_USER", "w 0x0401", "w WM_KEYDOWN", "w WM_KEYUP", "w WM_PAINT", "w WM_TIMER"};
  EXPECT_MESSAGES(expected, Drain());
}

TEST(MessageQueue, PeekCanLeaveTheMessageAndFilterByRange) {
  HWND w = MakeWindow();
  PostMessageA(w, WM_USER, 1, 0);
  PostMessageA(w, WM_COMMAND, 2, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(UINT(WM_USER), msg.message);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(2u, msg.wParam);
  ASSERT_TRUE(PeekMessageA(&msg, w, 0, 0, PM_REMOVE));
  EXPECT_EQ(UINT(WM_USER), msg.message);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, GetMessageReturnsZeroForQuitWithItsCode) {
  MakeWindow();
  PostQuitMessage(7);
  MSG msg;
  EXPECT_EQ(FALSE, GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(UINT(WM_QUIT), msg.message);
  EXPECT_EQ(7u, msg.wParam);
  MSG none;
  EXPECT_FALSE(PeekMessageA(&none, nullptr, 0, 0, PM_REMOVE)) << "the quit is taken once";
}

TEST(MessageQueue, MessagesForADestroyedWindowAreDropped) {
  HWND w = MakeWindow();
  HWND other = CreateWindowExA(0, "Queue", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  log().names[other] = "other";
  PostMessageA(w, WM_USER, 0, 0);
  PostMessageA(other, WM_USER, 0, 0);
  DestroyWindow(w);
  Messages expected = {"other WM_USER"};
  EXPECT_MESSAGES(expected, Drain());
}

TEST(MessageQueue, TimersFireAsTheClockAdvancesOncePerDueTime) {
  HWND w = MakeWindow();
  EXPECT_EQ(5u, SetTimer(w, 5, 100, nullptr));
  UINT_PTR thread = SetTimer(nullptr, 0, 30, TimerProc);
  EXPECT_NE(0u, thread);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  headless::AdvanceTime(99);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(nullptr, msg.hwnd);
  DispatchMessageA(&msg);
  EXPECT_EQ(std::vector<UINT_PTR>{thread}, procTimers);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "a late timer fires once, not once per period";
  headless::AdvanceTime(1);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(w, msg.hwnd);
  EXPECT_EQ(UINT(WM_TIMER), msg.message);
  EXPECT_EQ(5u, msg.wParam);
  EXPECT_TRUE(KillTimer(w, 5));
  EXPECT_FALSE(KillTimer(w, 5));
  EXPECT_TRUE(KillTimer(nullptr, thread));
  headless::AdvanceTime(1000);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, SendCallsTheProcedureAtOnceAndPostWaitsForTheLoop) {
  HWND w = MakeWindow();
  PostMessageA(w, WM_USER, 0, 0);
  SendMessageA(w, WM_USER + 1, 0, 0);
  Messages expected = {"w 0x0401"};
  EXPECT_MESSAGES(expected, log().entries);
  testutil::RunUntilIdle();
  expected = {"w 0x0401", "w WM_USER"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(MessageQueue, IdleStepsRunInOrderInsideTheLoop) {
  HWND w = MakeWindow();
  std::vector<int> order;
  headless::WhenIdle([&] {
    order.push_back(1);
    PostMessageA(w, WM_USER, 0, 0);
  });
  headless::WhenIdle([&] { order.push_back(2); });
  EXPECT_EQ(2u, headless::PendingSteps());
  testutil::RunUntilIdle();
  EXPECT_EQ((std::vector<int>{1, 2}), order);
  Messages expected = {"w WM_USER"};
  EXPECT_MESSAGES(expected, log().entries);
}

TEST(MessageQueueDeathTest, WaitingWithNoStepsLeftExitsWith99) {
  EXPECT_EXIT(
      {
        MakeWindow();
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
      },
      testing::ExitedWithCode(99), "no steps left");
}
