/*
 * Binds kind names to makers, so that the factory can build popup elements without knowing their
 * classes.
 */
#include "privacy/elements/QuilElements.h"

#include "privacy/PopupElementFactory.h"
#include "privacy/elements/QuilAge20Btn.h"
#include "privacy/elements/QuilAge9Btn.h"
#include "privacy/elements/QuilButton.h"
#include "privacy/elements/QuilParentsTask.h"
#include "privacy/elements/QuilPicture.h"
#include "privacy/elements/QuilScroll.h"
#include "privacy/elements/QuilText.h"
#include "privacy/elements/QuilVector.h"

namespace game {

namespace {

// T is fixed at compile time, so the lambda captures nothing and makes a new object at each call.
// T needs a constructor without arguments, as rt::make is given none.
template <class T> void add(PopupElementFactory& factory, const char* kind) {
    factory.setMaker(kind, [] { return rt::make<T>(); });
}

} // namespace

void QuilElements::registerAll(PopupElementFactory& factory) {
    add<QuilPicture>(factory, "pic");
    add<QuilVector>(factory, "vec");
    add<QuilText>(factory, "txt");
    add<QuilButton>(factory, "btn");
    add<QuilParentsTask>(factory, "prtask");
    add<QuilAge9Btn>(factory, "agebtns9");
    add<QuilAge20Btn>(factory, "agebtns20");
    add<QuilScroll>(factory, "scroll");
}

} // namespace game
