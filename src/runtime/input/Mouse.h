#pragma once

namespace rt {

// The system pointer of the current runtime.
class Mouse {
public:
    static void hide();
    static void show();
};

} // namespace rt
