#include "steps/CookingSteps.h"

#include "steps/GameStep10.h"
#include "steps/GameStep12.h"
#include "steps/GameStep13.h"
#include "steps/GameStep14.h"
#include "steps/GameStep16.h"
#include "steps/GameStep3.h"
#include "steps/GameStep6.h"
#include "steps/GameStep7.h"
#include "steps/GameStepFecth.h"
#include "steps/NewGameStep18.h"

namespace game {

namespace {
template <class T> CookingSteps::Entry entry(const char* name) {
    return {name, [] { return std::shared_ptr<IGameStep>(rt::make<T>()); }};
}
} // namespace

std::map<int, CookingSteps::Entry> CookingSteps::byIndex() {
    // The indices have gaps (4, 8 and 11, for example), so a lookup has to allow for a miss.
    return {
        {2, entry<GameStepFecth>("GameStepFecth")}, {3, entry<GameStep3>("GameStep3")},
        {5, entry<GameStepFecth>("GameStepFecth")}, {6, entry<GameStep6>("GameStep6")},
        {7, entry<GameStep7>("GameStep7")},         {9, entry<GameStepFecth>("GameStepFecth")},
        {10, entry<GameStep10>("GameStep10")},      {12, entry<GameStep12>("GameStep12")},
        {13, entry<GameStep13>("GameStep13")},      {14, entry<GameStep14>("GameStep14")},
        {16, entry<GameStep16>("GameStep16")},      {18, entry<NewGameStep18>("NewGameStep18")},
    };
}

} // namespace game
