#include "SingleInstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pizza {

namespace {
constexpr char kShow = 'S';

// An abstract socket address: a NUL, then the name (cut to what the address holds).
socklen_t addressOf(const std::string& name, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Abstract sockets have no owner or permissions: anyone on the machine can claim a name or connect to it. Each end
// therefore believes only a peer that runs as the same user.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}
} // namespace

SingleInstance::SingleInstance(const std::string& name) : m_address(name) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un address;
    socklen_t length = addressOf(m_address, address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    m_listener = fd;
}

SingleInstance::~SingleInstance() {
    if (m_listener >= 0) close(m_listener);
}

bool SingleInstance::askFirstToShow() const {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address;
    socklen_t length = addressOf(m_address, address);
    bool asked = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && peerIsThisUser(fd) &&
                 write(fd, &kShow, 1) == 1;
    close(fd);
    return asked;
}

bool SingleInstance::takeRequest() {
    if (m_listener < 0) return false;
    bool asked = false;
    for (int fd; (fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        // The request is one byte, written before the asking start closes; anything else is not a start of ours.
        char byte = 0;
        pollfd wait{fd, POLLIN, 0};
        if (peerIsThisUser(fd) && poll(&wait, 1, 100) == 1 && read(fd, &byte, 1) == 1 && byte == kShow) asked = true;
        close(fd);
    }
    return asked;
}

} // namespace pizza
