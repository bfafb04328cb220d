#pragma once

#include "publisher/construct/LoadThumb.h"

#include "runtime/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace rt {
class Bitmap;
class Event;
} // namespace rt

namespace game {

// One game icon of the promotion banner: its picture, loaded from the service's uploads, in a holder with the hand
// cursor. A release on it is a tap: the client's BANNER_CLICKED goes out, then the click report, then the game's
// store page opens.
class Frame1 : public rt::Sprite {
public:
    // Use create(): the icon starts loading its picture once it is a shared object.
    Frame1(std::string game_id, std::optional<std::string> udid, std::string campaign_id, std::string market,
           int master_id, double size);
    // An icon for the game, its picture file name under the uploads, the device id, the campaign, the store
    // address, the id from the auth answer and the picture's size.
    static std::shared_ptr<Frame1> create(const std::string& game_id, const std::string& icon,
                                          const std::optional<std::string>& udid, const std::string& campaign_id,
                                          const std::string& market, int master_id, double size);

    const std::string& game_id() const { return _game_id; }
    const std::string& campaign_id() const { return _campaign_id; }
    // The holder of the picture.
    rt::Sprite& thumb() const { return *m_thumb; }
    // The picture once it arrived, else null.
    rt::Bitmap* picture() const;

    std::string typeName() const override { return "Frame1"; }

private:
    void onRelease(rt::Event& event);

    std::string _game_id;
    std::string _campaign_id;
    std::optional<std::string> _udid;
    std::string _market;
    int _master_id = 0;
    double _size = 0;
    std::shared_ptr<rt::Sprite> m_thumb;
    LoadThumb m_loader;
};

} // namespace game
