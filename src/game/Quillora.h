#pragma once

#include "runtime/display/MovieClip.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rt {
class DisplayObject;
class Event;
class Value;
} // namespace rt

namespace game {

// A promotion banner placed by the art: the clip's child button "quillora_btn" spans the banner's area in its
// parent. On the stage the clip asks the service client for a banner of its own shape ("horizontal" when wider than
// high, else "vertical"), with the icon area scaled from the design sizes of that shape; off the stage the banner
// goes. Instances are found by the name of their parent.
class Quillora : public rt::MovieClip {
public:
    static constexpr const char* SYMBOL = "Quillora";
    static constexpr const char* BUTTON = "quillora_btn";

    // Design values by the type's first letter and a suffix ("v_b_w", "h_c_x"...): banner width and height ("_b_w",
    // "_b_h"), icon area x, y, width, height ("_c_x", "_c_y", "_c_w", "_c_h") and thumb size ("_t_s").
    static double design(const std::string& key);
    // Removes the service's banner; failures are ignored.
    static void hide();
    // The clip registered under that clip's name (the parent of a placed banner), or null.
    static std::shared_ptr<Quillora> getInstance(const rt::DisplayObject& clip);

    // Builds its banner when it reaches the stage (at once if it is there already).
    void onConstruct() override;
    // Builds the banner again, keeping the shape it has now.
    void show();
    // Shows or hides the clip, with a line in the debug log.
    void setVisible(bool visible);
    bool setProperty(const std::string& name, const rt::Value& value) override;

private:
    // The clips by their parents' names, for getInstance; one registry per run.
    struct Instances {
        std::map<std::string, std::weak_ptr<Quillora>> byParentName;
    };

    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);
    // Sizes the button to its holder's size at scale 1 and asks for the banner; the type letter is worked out
    // after the sizing unless given.
    void build(std::optional<char> letter);
    rt::DisplayObject* button() const;
    static void logVisible(bool visible);
};

} // namespace game
