/*
 * Builds one background picture: a hidden rectangle that fixes the size, and over it a holder that
 * the loader fills.
 */
#include "publisher/construct/Background.h"

#include "publisher/utils/Path.h"
#include "publisher/utils/ServiceJson.h"

#include "runtime/display/Shape.h"

namespace game {

std::shared_ptr<Background> Background::create(const std::string& type, const rt::Value& authAnswer) {
    // Any type other than exactly "horizontal" gives the upright shape and its picture.
    bool horizontal = type == "horizontal";
    auto background = rt::make<Background>();
    auto size = rt::make<rt::Shape>();
    size->graphics().beginFill(0xFFFFFF, 1);
    size->graphics().drawRect(0, 0, horizontal ? LoadThumb::BACKGROUND_LONG : LoadThumb::BACKGROUND_SHORT,
                              horizontal ? LoadThumb::BACKGROUND_SHORT : LoadThumb::BACKGROUND_LONG);
    size->graphics().endFill();
    size->setVisible(false);
    background->addChild(size);
    background->m_holder = rt::make<rt::Sprite>();
    background->addChild(background->m_holder);
    const rt::Value& file = ServiceJson::member(authAnswer, horizontal ? "image_h" : "image_v");
    // The loader gets a raw pointer to the holder. As a member declared after m_holder it is
    // destroyed first, so keep that order.
    background->m_loader.load(Path::icon(ServiceJson::text(file)), background->m_holder.get(), true, horizontal);
    return background;
}

} // namespace game
