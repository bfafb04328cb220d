/*
 * Exercises an action that stores a function with its arguments and calls it on each excute(). It
 * can be built from a function taking a list of values, or through make() from a callable with
 * typed arguments. After dispose() the stored parts are released and further runs do nothing.
 */
#include "webgame/handler/HandlerAction.h"

#include "runtime/core/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game;

namespace {

TEST(HandlerActionTest, ValueListFunctionGetsItsThreeArgumentsInOrderOnEachRun) {
    std::vector<std::vector<rt::Value>> runs;
    HandlerAction action([&](const std::vector<rt::Value>& args) { runs.push_back(args); },
                         {rt::Value(7), rt::Value("two"), rt::Value(true)});
    action.excute();
    // The second run must see the same values, so the first may not use up the stored arguments.
    action.excute();
    std::vector<rt::Value> expected{rt::Value(7), rt::Value("two"), rt::Value(true)};
    EXPECT_EQ(runs, (std::vector<std::vector<rt::Value>>{expected, expected}));
}

struct Board {
    std::vector<std::string> log;
    void cut(int pieces, const std::string& what, double size) {
        log.push_back(std::to_string(pieces) + " " + what + " " + std::to_string(int(size)));
    }
};

TEST(HandlerActionTest, MakeBindsTypedArgumentsToAnyCallable) {
    std::string seen;
    auto plain = HandlerAction::make(
        [&](int a, const std::string& b, double c) { seen = std::to_string(a) + b + std::to_string(int(c)); }, 1,
        std::string("x"), 3.0);
    plain->excute();
    EXPECT_EQ(seen, "1x3");

    Board board;
    // For a member function the object's address is the first bound argument; the action does not
    // own the board, which must outlive its runs.
    auto method = HandlerAction::make(&Board::cut, &board, 4, std::string("olives"), 12.0);
    method->excute();
    method->excute();
    EXPECT_EQ(board.log, (std::vector<std::string>{"4 olives 12", "4 olives 12"}));

    int ran = 0;
    auto none = HandlerAction::make([&] { ++ran; });
    none->excute();
    EXPECT_EQ(ran, 1);
}

TEST(HandlerActionTest, DisposeReleasesFunctionAndArguments) {
    auto held = rt::make<rt::Object>();
    std::weak_ptr<rt::Object> watch = held;
    int ran = 0;
    // Moving the pointer in leaves the action as sole owner, so the expired watch proves that
    // dispose() let the argument go.
    auto action = HandlerAction::make([&ran](std::shared_ptr<rt::Object>) { ++ran; }, std::move(held));
    HandlerAction values([&ran](const std::vector<rt::Value>&) { ++ran; }, {rt::Value(rt::make<rt::Object>())});
    action->dispose();
    values.dispose();
    EXPECT_TRUE(watch.expired());
    action->excute();
    values.excute();
    EXPECT_EQ(ran, 0);
}

TEST(HandlerActionTest, ExceptionsPassToWhoeverRunsTheAction) {
    auto action = HandlerAction::make([] { throw std::runtime_error("tool broke"); });
    EXPECT_THROW(action->excute(), std::runtime_error);
}

// A tool may dispose of its own end action while that action runs.
TEST(HandlerActionTest, ActionMayDisposeOfItselfWhileRunning) {
    // Captured by reference, so the function does not own the action that stores it.
    std::shared_ptr<HandlerAction> action;
    std::vector<rt::Value> seen;
    action = std::make_shared<HandlerAction>(
        [&](const std::vector<rt::Value>& args) {
            // The arguments are read after this call, so excute() has to keep function and values
            // alive until the function returns, even though dispose() drops the stored ones.
            action->dispose();
            seen = args;
        },
        std::vector<rt::Value>{rt::Value("still here")});
    action->excute();
    EXPECT_EQ(seen, (std::vector<rt::Value>{rt::Value("still here")}));
}

} // namespace
