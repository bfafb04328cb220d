#pragma once

#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Event;
class ImageLoader;
} // namespace rt

namespace game {

// Loads one picture of the promotion banner (an icon or a background) from the service and puts it, smoothed and
// sized, into its target container. The loader is owned by whoever owns the target, so a picture that arrives after
// its holder is gone is simply dropped. A failed load leaves the target empty, writes "Error: " and the error to the
// debug log and is not retried.
class LoadThumb {
public:
    // Size of a banner background picture, horizontal (the vertical one is the same turned).
    static constexpr double BACKGROUND_LONG = 780;
    static constexpr double BACKGROUND_SHORT = 300;
    // The most a banner picture may weigh; the service's pictures are a few kilobytes.
    static constexpr std::size_t MAX_PICTURE_BYTES = 2u << 20;
    // A picture is kept at most at the size it is shown at (an icon's size, a background's long side), and never
    // larger than this many pixels a side, whatever the service sends: larger ones are scaled down as decoded.
    static constexpr int MAX_KEPT_SIDE = int(BACKGROUND_LONG);

    LoadThumb();
    ~LoadThumb();
    LoadThumb(const LoadThumb&) = delete;
    LoadThumb& operator=(const LoadThumb&) = delete;

    // Loads the address into target: a background sized 780 × 300 (horizontal) or 300 × 780, or an icon picture
    // sized size × size; an empty address fails at once. When the picture of an owner icon arrives, the service client
    // hears of it first.
    void load(const std::string& address, rt::DisplayObjectContainer* target, bool isBackground = false,
              bool horizontal = false, double size = 192, rt::DisplayObject* owner = nullptr);

private:
    void onComplete(rt::Event& event);
    void onError(rt::Event& event);

    std::shared_ptr<rt::ImageLoader> m_loader;
    rt::DisplayObjectContainer* m_target = nullptr;
    rt::DisplayObject* m_owner = nullptr;
    bool m_isBackground = false;
    bool m_horizontal = false;
    double m_size = 192;
};

} // namespace game
