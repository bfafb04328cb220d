/*
 * Checks the table from CookingSteps::byIndex() against the expected names, then runs each entry's
 * factory to see that it makes what the name says.
 */
#include "steps/CookingSteps.h"

#include "runtime/core/Object.h"
#include "runtime/headless/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace game;

// The sequencer's list puts the cooking steps at these indices; each entry makes a fresh step of its own type.
TEST(CookingStepsTest, EveryCookingIndexMakesAFreshStepOfItsType) {
    rt::HeadlessRuntime runtime;
    const std::map<int, std::string> expected = {
        {2, "GameStepFecth"}, {3, "GameStep3"},     {5, "GameStepFecth"}, {6, "GameStep6"},
        {7, "GameStep7"},     {9, "GameStepFecth"}, {10, "GameStep10"},   {12, "GameStep12"},
        {13, "GameStep13"},   {14, "GameStep14"},   {16, "GameStep16"},   {18, "NewGameStep18"},
    };
    const auto steps = CookingSteps::byIndex();
    // With equal sizes, finding each expected index once also rules out extra ones.
    ASSERT_EQ(steps.size(), expected.size());
    for (const auto& [index, name] : expected) {
        SCOPED_TRACE(index);
        ASSERT_EQ(steps.count(index), 1u);
        const CookingSteps::Entry& entry = steps.at(index);
        EXPECT_EQ(entry.name, name);
        auto first = entry.make();
        // The first step is still held, so the second cannot be given its address, which would
        // make the comparison fail.
        auto second = entry.make();
        EXPECT_NE(first, second);
        EXPECT_EQ(dynamic_cast<rt::Object&>(*first).typeName(), name);
    }
}
