#pragma once

#include "privacy/elements/QuilPicHolder.h"

#include <memory>

namespace rt {
class Bitmap;
}

namespace game {

// The element "pic": one bitmap of the picture library (QuilPicBase::getPic), shared with every other picture of
// that name; empty at first.
class QuilPicture : public QuilPicHolder {
public:
    QuilPicture();

    // The bitmap child.
    rt::Bitmap& bitmap() const { return *m_bitmap; }

    std::string typeName() const override { return "QuilPicture"; }

protected:
    void showPic(const std::string& name) override;
    // The bitmap child while it has pixels.
    rt::DisplayObject* shownPic() const override;

private:
    std::shared_ptr<rt::Bitmap> m_bitmap;
};

} // namespace game
