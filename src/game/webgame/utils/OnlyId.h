#pragma once

namespace game {

// A run-wide sequence number: gives the order in which things happened (the placements of toppings).
class OnlyId {
public:
    // The next number: 1 for the first call after reset.
    static int getOnlyId();
    // Starts the sequence again.
    static void reset();

private:
    static OnlyId& current();

    int m_count = 0;
};

} // namespace game
