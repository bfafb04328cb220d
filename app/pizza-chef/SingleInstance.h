#pragma once

#include <string>

namespace pizza {

// One game per player on a desktop: the first start claims a name (a Linux abstract socket, which the kernel frees
// when the process ends, however it ends), and a second start with the same name asks the first to show its window
// instead of opening another. The name is the runner's choice; it follows the app storage, so that runs on other
// storage (--storage, the tests) are each their own game. Either end believes only a peer of the same user, since
// anyone on the machine may claim or reach an abstract socket's name.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Whether this process holds the name. False also when the socket could not be made at all, which lets the
    // game start as though it were alone.
    bool first() const { return m_listener >= 0; }
    // For a start that is not first: asks the holder to show itself; false when no holder answered (it ended in
    // between, or the name could not be claimed for another reason), and the game should start after all.
    bool askFirstToShow() const;
    // For the holder: whether a later start asked since the last call. Never waits.
    bool takeRequest();

private:
    std::string m_address;
    int m_listener = -1;
};

} // namespace pizza
