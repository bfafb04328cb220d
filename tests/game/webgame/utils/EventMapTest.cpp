/*
 * Subscriptions made through a registry are checked against live dispatchers: what it records,
 * what reaches the source, and what is left after removal. The fixture's recorder makes listeners
 * that append a name to the shared list of calls, and send dispatches an event, so that list shows
 * which listeners ran and in what order. Tests then compare it with the registry's items and with
 * what the source itself reports. The last tests let a source die first, to pin how a record
 * behaves when its dispatcher is gone.
 */
#include "webgame/utils/EventMap.h"

#include "runtime/core/Object.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Event.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

struct EventMapTest : ::testing::Test {
    // Declared first, so the runtime is built before the source and destroyed after it. The member
    // may share the namespace's name because a lookup in front of :: ignores variables.
    rt::HeadlessRuntime rt;
    std::shared_ptr<rt::EventDispatcher> source = rt::make<rt::EventDispatcher>();
    std::vector<std::string> calls;

    // Two calls give listeners that do not compare equal, even for the same name. A test that
    // needs an equal record must keep one listener in a variable and pass it again.
    rt::Listener recorder(const std::string& name) {
        // The name is copied into the closure, while the list is reached through the fixture
        // pointer, so a listener must not run after the fixture is gone.
        return rt::Listener([this, name](rt::Event&) { calls.push_back(name); });
    }
    void send(rt::EventDispatcher& target, const std::string& type = rt::Event::CHANGE) {
        target.dispatchEvent(rt::Event(type));
    }
};

TEST_F(EventMapTest, EqualSubscriptionIsRecordedOnceAndRemovedOnce) {
    EventMap map;
    rt::Listener listener = recorder("l");
    map.addListener(source.get(), rt::Event::CHANGE, listener);
    map.addListener(source.get(), rt::Event::CHANGE, listener);
    ASSERT_EQ(map.items().size(), 1u);
    send(*source);
    EXPECT_EQ(calls.size(), 1u);

    map.removeAllListener();
    EXPECT_TRUE(map.items().empty());
    EXPECT_FALSE(source->hasEventListener(rt::Event::CHANGE));
    send(*source);
    EXPECT_EQ(calls.size(), 1u);
}

// Records differ when any of source, type, listener or capture flag differs; each is undone at its source.
TEST_F(EventMapTest, RecordsDifferInAnyOfTheFourFields) {
    auto parent = rt::make<rt::Sprite>();
    auto child = rt::make<rt::Sprite>();
    // Done before any listener is registered, so the ADDED event of this call leaves nothing in
    // the list.
    parent->addChild(child);
    rt::Listener listener = recorder("l");
    EventMap map;
    map.addListener(parent.get(), rt::Event::ADDED, listener, false);
    map.addListener(parent.get(), rt::Event::ADDED, listener, true);
    map.addListener(parent.get(), rt::Event::REMOVED, listener);
    map.addListener(child.get(), rt::Event::ADDED, listener);
    map.addListener(parent.get(), rt::Event::ADDED, recorder("other"));
    EXPECT_EQ(map.items().size(), 5u);

    // A bubbling event from the child reaches the parent's capture and bubble subscriptions both.
    child->dispatchEvent(rt::Event(rt::Event::ADDED, true));
    // The three "l" are the parent's capture, the child as target and the parent's bubble
    // subscription; "other" was added to the parent last and follows. The REMOVED record stays
    // silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"l", "l", "l", "other"}));

    map.removeAllListener();
    EXPECT_TRUE(map.items().empty());
    for (auto* d : {static_cast<rt::EventDispatcher*>(parent.get()), static_cast<rt::EventDispatcher*>(child.get())})
        for (const char* type : {rt::Event::ADDED, rt::Event::REMOVED})
            EXPECT_FALSE(d->hasEventListener(type));
}

TEST_F(EventMapTest, RemoveListenerUnsubscribesAndForgetsTheFirstEqualRecord) {
    rt::Listener a = recorder("a");
    rt::Listener b = recorder("b");
    EventMap map;
    map.addListener(source.get(), rt::Event::CHANGE, a);
    map.addListener(source.get(), rt::Event::CHANGE, b);
    map.removeListener(source.get(), rt::Event::CHANGE, a);
    // An assertion that stops the test, since the next line indexes the first item.
    ASSERT_EQ(map.items().size(), 1u);
    EXPECT_EQ(map.items()[0].listener, b);
    send(*source);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    // Never added: unsubscribed at the source, which ignores it; the registry stays as it is.
    map.removeListener(source.get(), rt::Event::CHANGE, recorder("never"));
    EXPECT_EQ(map.items().size(), 1u);
}

TEST_F(EventMapTest, PriorityGoesToTheSourceAndTheMapCanBeFilledAgain) {
    EventMap map;
    map.addListener(source.get(), rt::Event::CHANGE, recorder("low"), false, 0);
    map.addListener(source.get(), rt::Event::CHANGE, recorder("high"), false, 100);
    send(*source);
    // "high" was added second but runs first: 100 goes before 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"high", "low"}));
    map.removeAllListener();

    calls.clear();
    map.addListener(source.get(), rt::Event::CHANGE, recorder("again"));
    send(*source);
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
    EXPECT_EQ(map.items().size(), 1u);
}

// Art can be replaced before its owner disposes: a gone source is passed over, the rest are undone.
TEST_F(EventMapTest, SourceThatHasGoneIsPassedOver) {
    EventMap map;
    auto doomed = rt::make<rt::EventDispatcher>();
    map.addListener(doomed.get(), rt::Event::CHANGE, recorder("doomed"));
    map.addListener(source.get(), rt::Event::CHANGE, recorder("kept"));
    // The record stays in the map, so the removal meets a dead source first and must still go on
    // to the live one.
    doomed.reset();
    map.removeAllListener();
    EXPECT_TRUE(map.items().empty());
    EXPECT_FALSE(source->hasEventListener(rt::Event::CHANGE));
}

// A source living at the address of a gone one is another source: its subscription is a record of its own.
TEST_F(EventMapTest, LaterSourceAtTheSameAddressIsNotEqual) {
    rt::EventDispatcher* first = source.get();
    ListenerItem gone(first, rt::Event::CHANGE, recorder("l"), false);
    // Reusing the listener keeps type, listener and flag equal, so just the source can tell the
    // two items apart.
    rt::Listener listener = gone.listener;
    source.reset();
    // The allocator may or may not hand out the old address again; the expectations below hold
    // either way.
    auto next = rt::make<rt::EventDispatcher>();
    ListenerItem fresh(next.get(), rt::Event::CHANGE, listener, false);
    EXPECT_FALSE(gone.sourceAlive());
    EXPECT_TRUE(fresh.sourceAlive());
    EXPECT_FALSE(gone == fresh);
    // The counterpart: with the same live source the items are equal.
    EXPECT_TRUE(fresh == ListenerItem(next.get(), rt::Event::CHANGE, listener, false));
}

} // namespace
