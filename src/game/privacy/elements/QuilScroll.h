#pragma once

#include "privacy/elements/QuilAgeInput.h"

#include <string>

namespace rt {
class Event;
class Stage;
} // namespace rt

namespace game {

// The element "scroll": a year-of-birth wheel (art McScroll: a three-line field txt, buttons btnUp and btnDown).
// Dragging on the element or holding a button gathers movement; every SENSITIVITY of it steps the year by one,
// never past the current year. The popup's commands read yearMoved and userAge. Set up on reaching the stage.
class QuilScroll : public QuilAgeInput {
public:
    static constexpr int SENSITIVITY = 21;
    static constexpr int BUTTON_SPEED = 3;
    static constexpr int MODE_IDLE = 999;
    static constexpr int MODE_DRAG = 0;
    static constexpr int MODE_UP = -1;
    static constexpr int MODE_DOWN = 1;
    static constexpr const char* UNSET_LINE = "---";

    QuilScroll();

    // Whether the player has moved the wheel.
    bool yearMoved() const { return m_yearMoved; }
    // The year in the middle line is yearUser; the age is the latest year minus it.
    int userAge() const override { return m_latestYear - yearUser(); }
    // Puts the wheel back to latest year - age, showing "---" in the middle until it moves.
    void setAgeAdult(int age) override;
    // The largest year the wheel shows: the device clock's year.
    int latestYear() const { return m_latestYear; }
    int mode() const { return m_mode; }
    // The art, once the element was added to the stage.
    const std::shared_ptr<rt::MovieClip>& mc() const { return m_mc; }

    // Stops the frame tick and the press and release subscriptions, drops the art, then stops listening to presses.
    void dispose() override;
    // Adds yearMoved, and the art clip mc and its three-line field txt (read only).
    std::optional<rt::Value> getProperty(const std::string& name) const override;
    bool setProperty(const std::string& name, const rt::Value& value) override;
    std::string typeName() const override { return "QuilScroll"; }

private:
    static int currentYear();
    void onAddedToStage(rt::Event& event);
    void setUp();
    void onDown(rt::MouseEvent& event);
    void onUpDown(rt::MouseEvent& event);
    void onDownDown(rt::MouseEvent& event);
    void onStageUp(rt::MouseEvent& event);
    void onTick(rt::Event& event);
    void step(int delta);
    // Three lines; unset shows the year on the first line and "---" in the middle.
    void draw(bool unset);
    rt::DisplayObject* child(const std::string& name) const;
    static double pointerY();

    std::shared_ptr<rt::MovieClip> m_mc;
    rt::Stage* m_stage = nullptr;
    bool m_yearMoved = false;
    int m_latestYear;
    int m_mode = MODE_IDLE;
    double m_movement = 0;
    double m_lastY = 0;
};

} // namespace game
