/*
 * Pairs each subscription made at a source with a record, so that an owner can undo them together
 * later without naming them again.
 */
#include "webgame/utils/EventMap.h"

#include <algorithm>

namespace game {

void EventMap::addListener(rt::EventDispatcher* source, const std::string& eventType, const rt::Listener& listener,
                           bool useCapture, int priority, bool weakReference) {
    if (!source) return;
    source->addEventListener(eventType, listener, useCapture, priority, weakReference);
    ListenerItem item(source, eventType, listener, useCapture);
    if (std::find(m_items.begin(), m_items.end(), item) == m_items.end()) m_items.push_back(std::move(item));
}

void EventMap::removeListener(rt::EventDispatcher* source, const std::string& eventType, const rt::Listener& listener,
                              bool useCapture) {
    if (!source) return;
    source->removeEventListener(eventType, listener, useCapture);
    // The item built for the search takes its guard from the live source, so a record of a gone
    // source at the same address does not match.
    auto found = std::find(m_items.begin(), m_items.end(), ListenerItem(source, eventType, listener, useCapture));
    if (found != m_items.end()) m_items.erase(found);
}

void EventMap::removeAllListener() {
    // Take the records out first: a source's removal may end up in code that fills this map again.
    std::vector<ListenerItem> items;
    items.swap(m_items);
    // The record's pointer dangles once a shared source has gone, so sourceAlive is asked before
    // it is used.
    for (const auto& item : items)
        if (item.sourceAlive()) item.dispatcher->removeEventListener(item.eventType, item.listener, item.useCapture);
}

} // namespace game
