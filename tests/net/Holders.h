#pragma once
// Connections that hold a job server's places for unproven connections and
// never prove the secret: each on a thread of its own, from the loopback
// addresses given, says its part, waits until the server closes it and
// connects again at once, until the object goes. For the admission tests
// and the admission benchmark; all traffic stays on loopback.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sockets.h"
#include "tasks/net/NetProtocol.h"

namespace holders {

enum class Kind { Nothing, OneByte, PartOfFrame, WholeNonce, WrongProof };

inline const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Nothing: return "nothing";
        case Kind::OneByte: return "one byte";
        case Kind::PartOfFrame: return "part of a frame";
        case Kind::WholeNonce: return "a whole nonce";
        case Kind::WrongProof: return "a wrong proof";
    }
    return "?";
}

inline constexpr Kind kKinds[] = {Kind::Nothing, Kind::OneByte, Kind::PartOfFrame, Kind::WholeNonce, Kind::WrongProof};

// 127.0.0.1 is the clients'; holders come from 127.0.0.2 on unless told.
inline constexpr std::uint32_t kLoopback = 0x7F000001u;

class Holders {
public:
    // `size` holders of the kind, the i-th from address first + i % addresses.
    Holders(std::uint16_t port, Kind kind, int size, int addresses, std::uint32_t first = kLoopback + 1) {
        for (int i = 0; i < size; ++i)
            threads_.emplace_back([this, port, kind, from = first + static_cast<std::uint32_t>(i % addresses)] {
                while (!stop_) Hold(port, kind, from);
            });
    }
    ~Holders() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    // Connections made so far; beyond the holders' number, each was closed
    // by the server and made again.
    int Connections() const { return connections_; }

private:
    void Hold(std::uint16_t port, Kind kind, std::uint32_t from) {
        const platform::SocketHandle s = platform::OpenStreamSocket();
        if (platform::BindSocket(s, {from, 0}) != 0 || platform::ConnectSocketWithin(s, {kLoopback, port}, 2000) != 0) {
            platform::CloseSocket(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return;
        }
        ++connections_;
        NetProtocol protocol;
        const std::string nonce = std::string("AUTHNONCE") + protocol.BeginMarker() + std::string(64, 'a') + protocol.EndMarker();
        std::string said;
        if (kind == Kind::OneByte) said = "A";
        if (kind == Kind::PartOfFrame) said = nonce.substr(0, 30);
        if (kind == Kind::WholeNonce || kind == Kind::WrongProof) said = nonce;
        if (!said.empty()) platform::SendSome(s, said.data(), said.size());
        std::string heard;
        bool proofSent = false;
        char chunk[512];
        while (!stop_) {
            const int ready = platform::WaitReadable(s, 50);
            if (ready < 0) break;
            if (ready == 0) continue;
            const long n = platform::ReceiveSome(s, chunk, sizeof chunk);
            if (n <= 0) break;
            heard.append(chunk, static_cast<std::size_t>(n));
            // The server's nonce has come: a proof that cannot hold.
            if (kind == Kind::WrongProof && !proofSent && heard.find(protocol.EndMarker()) != std::string::npos) {
                const std::string proof =
                    std::string("AUTHPROOF") + protocol.BeginMarker() + std::string(64, '0') + protocol.EndMarker();
                platform::SendSome(s, proof.data(), proof.size());
                proofSent = true;
            }
        }
        platform::CloseSocket(s);
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<std::thread> threads_;
};

}  // namespace holders
