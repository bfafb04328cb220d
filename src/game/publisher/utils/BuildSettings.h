#pragma once

namespace game {

// Settings the build gives the publisher service client. They move into the header the build generates from its
// cache settings; until then these defaults point at the local development services.
struct BuildSettings {
    // The game's key at the publisher service: 32 lower-case hexadecimal characters. Never written to a log.
    static constexpr const char* PUBLISHER_GAME_KEY = "5d41402abc4b2a76b9719d911017c592";
    // The publisher service's base address (ends in "/"); the run may override it (rt::ServiceEndpoints).
    static constexpr const char* PUBLISHER_BASE_URL = "http://127.0.0.1:8765/";
};

} // namespace game
