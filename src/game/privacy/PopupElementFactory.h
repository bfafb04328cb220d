#pragma once

#include "privacy/IPopupElementFactory.h"

#include <functional>
#include <map>
#include <string>

namespace game {

// The game's element factory: a table from kind to a maker. It knows "ctrl" (a bare QuilEf) from the start; the
// other kinds are added by whoever builds them, so the popup runtime needs no list of element classes.
class PopupElementFactory : public IPopupElementFactory {
public:
    using Maker = std::function<std::shared_ptr<QuilEf>()>;

    PopupElementFactory();

    // Makes (or replaces) the maker of a kind.
    void setMaker(const std::string& kind, Maker maker);
    // Whether a kind has a maker.
    bool knows(std::string_view kind) const;

    std::shared_ptr<QuilEf> makeElement(std::string_view kind) override;

private:
    std::map<std::string, Maker, std::less<>> m_makers;
};

} // namespace game
