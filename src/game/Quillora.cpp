/*
 * Keeps a service banner in step with a clip's time on the stage. Arrival there leads to build(),
 * which fits the art's button to its holder, picks a shape and passes scaled design values to the
 * publisher client; the clip's own departure calls hide(). A per-run registry, filled after the
 * build, lets getInstance() find a clip through its parent's name.
 */
#include "Quillora.h"

#include "publisher/QuilLora.h"
#include "webgame/utils/ArtChild.h"

#include "runtime/core/Trace.h"
#include "runtime/core/Value.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/Event.h"
#include "runtime/run/Runtime.h"

#include <cmath>

namespace game {

double Quillora::design(const std::string& key) {
    static const std::map<std::string, double> values = {
        {"v_b_w", 300}, {"v_b_h", 780}, {"v_c_x", 18}, {"v_c_y", 28}, {"v_c_w", 264}, {"v_c_h", 742}, {"v_t_s", 242},
        {"h_b_w", 780}, {"h_b_h", 300}, {"h_c_x", 20}, {"h_c_y", 20}, {"h_c_w", 742}, {"h_c_h", 264}, {"h_t_s", 242},
    };
    auto found = values.find(key);
    // An unknown key gives 0, and build() divides by the "_b_w" and "_b_h" values, so a new shape
    // letter needs its own entries here.
    return found == values.end() ? 0 : found->second;
}

void Quillora::hide() {
    try {
        // QuilLora, with a capital L, is the publisher's client and not this class, so this is no
        // recursion.
        QuilLora::hide();
    } catch (const std::exception&) {
    }
}

std::shared_ptr<Quillora> Quillora::getInstance(const rt::DisplayObject& clip) {
    auto& registry = rt::Runtime::current()->singleton<Instances>().byParentName;
    auto found = registry.find(clip.name());
    // The registry holds weak references, so a destroyed clip yields null.
    return found == registry.end() ? nullptr : found->second.lock();
}

void Quillora::onConstruct() {
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Listener::of(this, &Quillora::onAddedToStage));
    // A clip already on the stage has missed the event, so the handler is run by hand.
    if (stage()) {
        rt::Event event(rt::Event::ADDED_TO_STAGE);
        onAddedToStage(event);
    }
}

void Quillora::onAddedToStage(rt::Event&) {
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Listener::of(this, &Quillora::onRemovedFromStage));
    build(std::nullopt);
    if (parent()) rt::Runtime::current()->singleton<Instances>().byParentName[parent()->name()] = self<Quillora>();
}

void Quillora::onRemovedFromStage(rt::Event& event) {
    // The banner's own pieces leaving the stage send this too; only the clip's own departure takes it down.
    if (event.target() == this) hide();
}

void Quillora::show() { build(width() > height() ? 'h' : 'v'); }

void Quillora::build(std::optional<char> letter) {
    rt::DisplayObject* btn = button();
    if (!btn || !btn->parent()) return;
    rt::DisplayObjectContainer& holder = *btn->parent();
    // Measured before the scale is reset, since the reset changes the holder's size.
    double w = holder.width(), h = holder.height();
    holder.setScaleX(1);
    holder.setScaleY(1);
    btn->setWidth(w);
    btn->setHeight(h);
    btn->setVisible(false);
    std::string type = letter.value_or(width() > height() ? 'h' : 'v') == 'h' ? "horizontal" : "vertical";
    std::string t(1, type[0]);
    // A horizontal button of 390 × 150 gives 390 / 780 = 0.5 and 150 / 300 = 0.5, so the icon area
    // starts at 10, 10 and measures 371 × 132, with a thumb size of 121.
    double rx = btn->width() / design(t + "_b_w");
    double ry = btn->height() / design(t + "_b_h");
    QuilLora::show(type, 0, 0, width(), height(), self<rt::DisplayObjectContainer>(),
                   std::floor(design(t + "_c_x") * rx), std::floor(design(t + "_c_y") * ry),
                   std::floor(design(t + "_c_w") * rx), std::floor(design(t + "_c_h") * ry),
                   std::floor(design(t + "_t_s") * ry));
}

rt::DisplayObject* Quillora::button() const { return findDescendant(*this, BUTTON); }

void Quillora::setVisible(bool visible) {
    logVisible(visible);
    rt::MovieClip::setVisible(visible);
}

bool Quillora::setProperty(const std::string& name, const rt::Value& value) {
    // Only this name is logged; every name still goes on to the base class.
    if (name == "visible") logVisible(value.toBool());
    return rt::MovieClip::setProperty(name, value);
}

void Quillora::logVisible(bool visible) {
    rt::trace(visible ? "[quillora] set visible true" : "[quillora] set visible false");
}

} // namespace game
