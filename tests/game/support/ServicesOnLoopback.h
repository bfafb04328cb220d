#pragma once

#include "game/publisher/MoreGamesFixture.h"
#include "game/publisher/PublisherFixture.h"
#include "game/support/GameArt.h"

#include "ServiceEndpoints.h"

#include <nlohmann/json.hpp>

namespace game::test {

// A publisher service on loopback whose auth answer carries a list of three games, so that the client enables the
// more-games screen. Declare it before the run (the server outlives the run's requests) and serve() the run
// before art.start().
struct PublisherOnLoopback {
    PublisherOnLoopback() {
        nlohmann::json answer = {{"success", true}, {"master_id", 5}, {"moreapps", moregamestest::serviceList(3)}};
        service.answer("getAuth/index", answer.dump());
    }
    // Sends the run's publisher requests here.
    void serve(GameArt& art) { art.runtime.singleton<game::ServiceEndpoints>().setPublisherBase(service.base()); }
    publishertest::FakeService service;
};

// The more-games screen's skin while it is on the stage (the stage's child holding "mcHead"), else null.
inline rt::DisplayObjectContainer* moreGamesScreen(GameArt& art) {
    rt::Stage& stage = art.runtime.stage();
    for (int i = 0; i < stage.numChildren(); ++i) {
        auto* child = dynamic_cast<rt::DisplayObjectContainer*>(stage.getChildAt(i));
        if (child && child->getChildByName("mcHead")) return child;
    }
    return nullptr;
}

} // namespace game::test
