/*
 * Checks listener order, identity, lifetime and event flow, first on single dispatchers and then
 * along a small display tree. Dispatch is synchronous: listeners append to a string or vector, and
 * the test compares the result as soon as dispatchEvent returns. Each test makes its own Runtime
 * first, so the log and the stage start fresh.
 */
#include "runtime/events/EventDispatcher.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/run/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace rt;

namespace {

// Supplies two methods of one object, so that listeners can differ by method alone.
struct Recorder : EventDispatcher {
    std::vector<std::string> calls;
    void onPing(Event&) { calls.push_back("ping"); }
    void onOther(Event&) { calls.push_back("other"); }
};

// Higher priority runs first and equal priorities keep the order of registration: b and d at 5,
// then a and c at 0.
TEST(EventDispatcher, PrioritiesThenRegistrationOrder) {
    Runtime runtime;
    EventDispatcher d;
    std::string order;
    d.addEventListener("e", Listener([&](Event&) { order += "a"; }), false, 0);
    d.addEventListener("e", Listener([&](Event&) { order += "b"; }), false, 5);
    d.addEventListener("e", Listener([&](Event&) { order += "c"; }), false, 0);
    d.addEventListener("e", Listener([&](Event&) { order += "d"; }), false, 5);
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(order, "bdac");
}

TEST(EventDispatcher, MethodListenerIdentity) {
    Runtime runtime;
    auto r = make<Recorder>();
    r->addEventListener("e", Listener::of(r.get(), &Recorder::onPing));
    r->addEventListener("e", Listener::of(r.get(), &Recorder::onPing)); // same: kept once
    r->addEventListener("e", Listener::of(r.get(), &Recorder::onOther));
    r->dispatchEvent(Event("e"));
    EXPECT_EQ(r->calls, (std::vector<std::string>{"ping", "other"}));
    // This Listener is built anew, so it is matched by object and method and not by being the
    // instance that was added.
    r->removeEventListener("e", Listener::of(r.get(), &Recorder::onPing));
    r->calls.clear();
    r->dispatchEvent(Event("e"));
    EXPECT_EQ(r->calls, (std::vector<std::string>{"other"}));
}

// Additions wait for the next dispatch, but a removal counts at once: "second" is taken out before
// its turn and does not run in the first round.
TEST(EventDispatcher, ChangesDuringDispatchWaitForTheNextOne) {
    Runtime runtime;
    EventDispatcher d;
    std::string order;
    // Kept in a variable because a closure listener can be removed only through something that
    // matches the one registered; a second lambda with the same body is a different type.
    Listener second([&](Event&) { order += "2"; });
    Listener added([&](Event&) { order += "+"; });
    d.addEventListener("e", Listener([&](Event&) {
                           order += "1";
                           d.removeEventListener("e", second);
                           d.addEventListener("e", added);
                       }));
    d.addEventListener("e", second);
    d.dispatchEvent(Event("e"));
    EXPECT_EQ(order, "1");
    d.dispatchEvent(Event("e"));
    // The first listener runs again and adds "+" a second time, yet it appears once, since it is
    // already registered.
    EXPECT_EQ(order, "11+");
}

TEST(EventDispatcher, ListenerExceptionIsLoggedAndDispatchGoesOn) {
    Runtime runtime;
    EventDispatcher d;
    bool after = false;
    // Registered ahead of the other listener, so the exception is thrown before that one has had
    // its turn.
    d.addEventListener("e", Listener([](Event&) { throw std::runtime_error("boom"); }));
    d.addEventListener("e", Listener([&](Event&) { after = true; }));
    d.dispatchEvent(Event("e"));
    EXPECT_TRUE(after);
    EXPECT_TRUE(runtime.log().contains("boom"));
}

TEST(EventDispatcher, ListenerOfDestroyedObjectIsDropped) {
    Runtime runtime;
    EventDispatcher d;
    auto r = make<Recorder>();
    // The last argument makes the registration weak, so the dispatcher does not keep the recorder
    // alive and the reset below destroys it.
    d.addEventListener("e", Listener::of(r.get(), &Recorder::onPing), false, 0, true);
    r.reset();
    d.dispatchEvent(Event("e")); // must not call into the freed object
    // The dead entry is gone after the dispatch and not merely skipped.
    EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(EventDispatcher, CaptureTargetBubbleOrderWithStops) {
    Runtime runtime;
    auto outer = make<Sprite>(), inner = make<Sprite>(), leaf = make<Sprite>();
    runtime.stage().addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> seen;
    // The tag is captured by value because the parameter ends with this call, while the vector
    // outlives the listeners' use. The number after the colon is the phase: 1 capture, 2 target, 3
    // bubble.
    auto log = [&](const char* tag) {
        return Listener([&seen, tag](Event& e) {
            seen.push_back(std::string(tag) + ":" + std::to_string(static_cast<int>(e.eventPhase())));
        });
    };
    runtime.stage().addEventListener("e", log("stage-capture"), true);
    outer->addEventListener("e", log("outer-capture"), true);
    outer->addEventListener("e", log("outer-bubble"));
    leaf->addEventListener("e", log("leaf"));
    // A capture listener on the target itself is not called, so this tag is absent from the
    // expected list.
    leaf->addEventListener("e", log("leaf-capture-ignored"), true);
    // Added before the high one, so that priority and not registration order has to decide.
    inner->addEventListener("e", log("inner-bubble-low"), false, -1);
    inner->addEventListener("e", log("inner-bubble-high"), false, 1);
    runtime.stage().addEventListener("e", log("stage-bubble"));
    leaf->dispatchEvent(Event("e", true));
    EXPECT_EQ(seen, (std::vector<std::string>{"stage-capture:1", "outer-capture:1", "leaf:2", "inner-bubble-high:3",
                                              "inner-bubble-low:3", "outer-bubble:3", "stage-bubble:3"}));

    // stopPropagation finishes the current object; stopImmediatePropagation ends at once.
    seen.clear();
    // Priority 2 puts this ahead of both inner listeners. They still run, but outer and stage no
    // longer see the bubble.
    inner->addEventListener("e", Listener([](Event& e) { e.stopPropagation(); }), false, 2);
    leaf->dispatchEvent(Event("e", true));
    EXPECT_EQ(seen.back(), "inner-bubble-low:3");
    seen.clear();
    // Priority 3 runs before everything else on inner, including the stopPropagation listener
    // still registered there, so the leaf's entry is the last one.
    inner->addEventListener("e", Listener([](Event& e) { e.stopImmediatePropagation(); }), false, 3);
    leaf->dispatchEvent(Event("e", true));
    EXPECT_EQ(seen.back(), "leaf:2");
}

// dispatchEvent returns false when the default was prevented. The third Event argument is what
// lets preventDefault take effect.
TEST(EventDispatcher, PreventDefaultOnlyForCancelable) {
    Runtime runtime;
    EventDispatcher d;
    d.addEventListener("e", Listener([](Event& e) { e.preventDefault(); }));
    EXPECT_FALSE(d.dispatchEvent(Event("e", false, true)));
    EXPECT_TRUE(d.dispatchEvent(Event("e", false, false)));
}

TEST(EventDispatcher, RedispatchInsideListenerSendsAClone) {
    Runtime runtime;
    EventDispatcher a, b;
    EventDispatcher* seenTarget = nullptr;
    b.addEventListener("e", Listener([&](Event& e) { seenTarget = e.target(); }));
    // The event already has "a" as its target here. The listener on "b" must nevertheless see "b",
    // so the event cannot be passed on unchanged.
    a.addEventListener("e", Listener([&](Event& e) { b.dispatchEvent(e); }));
    a.dispatchEvent(Event("e"));
    EXPECT_EQ(seenTarget, &b);
}

} // namespace
