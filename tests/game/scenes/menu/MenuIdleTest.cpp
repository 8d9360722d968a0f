// The settled menu, through the real frame loop on a fake clock: nothing that waits in the
// background (the upload outbox, the runs kept for the store) wakes the loop while there is
// nothing for it to do, so a minute of idling is one wait.
#include "tests/game/scenes/IdleMenu.h"

#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuIdle, AMinuteOnTheSettledMenuIsOneWaitAndNoFrames) {
    fixture::IdleMenu menu;
    ASSERT_NE(fixture::FindShown(menu.test->Get(), "experiment0"), nullptr) << "the menu did not open";
    fixture::IdleWaiter waiter(menu.wall, menu.test->Get(), 60);
    engine::FrameLoop loop(menu.test->Get(), waiter);
    loop.Run();
    EXPECT_EQ(waiter.waits, 1);
    // The frame that finds nothing to do, and the one that reads the quit.
    EXPECT_LE(loop.Frames(), 3u);
}

}  // namespace
