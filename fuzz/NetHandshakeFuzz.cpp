// Fuzz entry of the proof of the shared secret: the bytes are what the peer
// sends before it closes, to a server or (odd length) a client. No
// input proves a secret it does not know; every one ends in a refusal.

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) std::abort();
    const int buffer = 1 << 20;
    ::setsockopt(pair[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    for (std::size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(pair[1], data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(pair[1], SHUT_WR);
    const bool server = size % 2 == 0;
    std::unique_ptr<NetSocket> socket = NetSocket::Adopt(pair[0]);
    std::string rest;
    const int result = ProveSharedSecret(*socket, "fuzz secret", server, 2000, rest);
    socket.reset();
    ::close(pair[1]);
    if (result == 0) std::abort();
    return 0;
}
