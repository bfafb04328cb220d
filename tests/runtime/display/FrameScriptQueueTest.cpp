#include "runtime/display/MovieClip.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

// A clip made under one runtime may die under the next (a test's fixture, a class-wide holder): its bookkeeping in
// the first runtime's frame-script queue must not reach into the second's.
TEST(FrameScriptQueue, AClipThatOutlivesItsRuntimeLeavesTheNextRuntimesQueueAlone) {
    std::shared_ptr<rt::MovieClip> survivor;
    {
        rt::HeadlessRuntime first;
        survivor = rt::make<rt::MovieClip>();
    }
    rt::HeadlessRuntime second;
    auto clip = rt::make<rt::MovieClip>();
    int ran = 0;
    clip->setFrameScript(0, [&] { ++ran; });
    survivor.reset();
    second.advanceFrames(1);
    EXPECT_EQ(ran, 1);
}
