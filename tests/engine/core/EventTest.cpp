/*
 * Checks the rules for calling an event's subscribers, above all when the list changes while a
 * raise is under way. The handlers write to a local list or counter, so the tests can see who was
 * called, in what order and how often. A change made during a raise affects the next raise, not
 * the current one.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(Event, RaisingWithNoSubscriberDoesNothing) {
    Event<int> event;
    event.Raise(3);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

// The first raise gives a1 then b1, in order of subscription. With a removed, the second gives
// just b2.
TEST(Event, SubscribersAreCalledInOrderAndUnsubscribeRemovesOne) {
    Event<const std::string&> event;
    std::vector<std::string> calls;
    SubscriptionId a = event.Subscribe([&](const std::string& s) { calls.push_back("a" + s); });
    event.Subscribe([&](const std::string& s) { calls.push_back("b" + s); });
    event.Raise("1");
    event.Unsubscribe(a);
    event.Raise("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, UnsubscribingDuringARaiseSkipsNoOtherHandlerOfThatRaise) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference, because the ids are known only after Subscribe has returned.
    SubscriptionId first, second;
    first = event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(first);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Subscribe([&] { calls.push_back("third"); });
    // The first handler removes itself and the second, yet this raise still calls all three. The
    // next raise reaches only the third.
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "third"}));
}

TEST(Event, SubscribingDuringARaiseTakesEffectFromTheNextRaise) {
    Event<> event;
    int late = 0;
    // The outer handler adds another counter on each raise. The second raise runs the one added by
    // the first, while the one it adds itself has to wait, so late is 1 and not 2.
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, ConnectionUnsubscribesWhenItEnds) {
    Event<int> event;
    int total = 0;
    {
        // The subscription lasts as long as this variable. Leaving the block ends it, so the later
        // 5 is not added and the total stays 2.
        auto connection = event.Connect([&](int v) { total += v; });
        event.Raise(2);
    }
    event.Raise(5);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}
