#pragma once

#include "runtime/display/MovieClip.h"

#include <memory>
#include <string>

namespace rt {
class Event;
}

namespace game {

// The consent settings button (art BtnConfigMc): child 0 is the menu (eight frames: for corners 1 to 4 of the
// stage, without and then with the consent button; holders btnPrv and btnCns), child 1 the gear. Once on the stage
// it finds its corner (1 top left, 2 top right, 3 bottom right, 4 bottom left), puts the consent engine's privacy and
// consent buttons into its menu, sticks to the corner and goes away with its host when the screen clip that holds
// the host moves to another frame or the button leaves the stage.
class BtnConfig : public rt::MovieClip {
public:
    // A button on the art library's BtnConfigMc; null where the library lacks it.
    static std::shared_ptr<BtnConfig> make();
    // A button that takes over the art's children (menu first, gear second).
    static std::shared_ptr<BtnConfig> make(const std::shared_ptr<rt::MovieClip>& art);

    // Sets the button up when it reaches the stage (bound classes come here with their children built).
    void onConstruct() override;

    // The corner found at set-up (0 before it).
    int corner() const { return m_corner; }
    rt::MovieClip* menu() const { return m_menu; }
    rt::MovieClip* gear() const { return m_gear; }
    // Whether the frame tick that watches the screen clip runs.
    bool watching() const { return m_watching; }

    std::string typeName() const override { return "BtnConfigMc"; }

private:
    void onAddedToStage(rt::Event& event);
    void setUp();
    int findCorner() const;
    void align();
    void takeOver(const char* holderName, rt::MovieClip* button);
    void onTick(rt::Event& event);
    void onGearPress(rt::Event& event);
    void end();

    rt::MovieClip* m_menu = nullptr;
    rt::MovieClip* m_gear = nullptr;
    int m_corner = 0;
    bool m_setUp = false;
    bool m_watching = false;
    std::weak_ptr<rt::DisplayObject> m_host;
    std::weak_ptr<rt::DisplayObject> m_screen;
    int m_screenFrame = 0;
};

} // namespace game
