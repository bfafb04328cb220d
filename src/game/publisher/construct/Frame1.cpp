/*
 * Makes one tappable game icon and carries out its tap. The factory wires the holder, the release
 * listener and the loader; the loader later puts the picture into the holder, where picture()
 * finds it. A tap uses the ids and the store address kept since construction.
 */
#include "publisher/construct/Frame1.h"

#include "publisher/QuilLora.h"
#include "publisher/utils/Path.h"

#include "runtime/display/Bitmap.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/io/UrlOpener.h"

namespace game {

Frame1::Frame1(std::string game_id, std::optional<std::string> udid, std::string campaign_id, std::string market,
               int master_id, double size)
    : _game_id(std::move(game_id)), _campaign_id(std::move(campaign_id)), _udid(std::move(udid)),
      _market(std::move(market)), _master_id(master_id), _size(size), m_thumb(rt::make<rt::Sprite>()) {}

std::shared_ptr<Frame1> Frame1::create(const std::string& game_id, const std::string& icon,
                                       const std::optional<std::string>& udid, const std::string& campaign_id,
                                       const std::string& market, int master_id, double size) {
    auto frame = rt::make<Frame1>(game_id, udid, campaign_id, market, master_id, size);
    frame->m_thumb->setButtonMode(true);
    frame->m_thumb->setUseHandCursor(true);
    frame->addChild(frame->m_thumb);
    frame->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Listener::of(frame.get(), &Frame1::onRelease));
    // The loader keeps raw pointers to the holder and the frame. As a member declared after
    // m_thumb it is destroyed first, which closes the load before the frame lets go of the holder.
    frame->m_loader.load(Path::icon(icon), frame->m_thumb.get(), false, false, size, frame.get());
    return frame;
}

rt::Bitmap* Frame1::picture() const {
    // The holder has no child until the load completes, so a pending or failed load gives null.
    return m_thumb->numChildren() ? dynamic_cast<rt::Bitmap*>(m_thumb->getChildAt(0)) : nullptr;
}

void Frame1::onRelease(rt::Event&) {
    // NOTE: listeners of BANNER_CLICKED may take the banner down; this keeps the icon alive to finish the tap.
    auto protector = self();
    QuilLora::DISPACHER().dispatchEvent(rt::Event(QuilLora::BANNER_CLICKED));
    QuilLora::sendBannerClick(_game_id, _campaign_id, _udid, _master_id);
    rt::navigateToURL(_market);
}

} // namespace game
