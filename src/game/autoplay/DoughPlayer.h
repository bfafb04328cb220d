#pragma once

#include "autoplay/StepPlayer.h"

#include "runtime/geom/Rectangle.h"

#include <string>
#include <vector>

namespace rt {
class MovieClip;
}

namespace game {

// Plays a bowl scene whose step clip stops at labels, each waiting for one task: a good carried into the bowl
// ("bowl" of the step clip), or a stir, in which the pointer comes from the free rectangle into the stir
// rectangle and circles there until the bar is full (the hand follows it; circling is asked for again until the
// clip moves on). The dough scenes are made of these, and the sauce scene begins with them.
class DoughPlayer : public StepPlayer {
public:
    // Points a stir lap, laps a stir gesture, and how much of the stir rectangle the circles span.
    static constexpr int STIR_POINTS_PER_LAP = 8;
    static constexpr int STIR_LAPS = 12;
    static constexpr double STIR_SPAN = 0.8;
    // Frames the pointer takes from the free rectangle into the stir rectangle.
    static constexpr int STIR_ENTRY_FRAMES = 6;

    // What the step clip waits for at one label; rectangles in the step clip's coordinates.
    struct Task {
        std::string label;
        // The good to carry into the bowl; empty for a stir.
        std::string good;
        rt::Rectangle freeRect;
        rt::Rectangle stirRect;

        static Task drop(std::string label, std::string good) { return {std::move(label), std::move(good), {}, {}}; }
        static Task stir(std::string label, rt::Rectangle freeRect, rt::Rectangle stirRect) {
            return {std::move(label), {}, freeRect, stirRect};
        }
    };

    explicit DoughPlayer(std::vector<Task> tasks) : m_tasks(std::move(tasks)) {}

    std::optional<Play> next(const StepView& view) override;

private:
    static std::optional<Play> drop(rt::MovieClip& stepMC, const Task& task);
    static Play stir(rt::MovieClip& stepMC, const Task& task);

    std::vector<Task> m_tasks;
};

} // namespace game
