#pragma once
// Peers on loopback for the peer finder's tests: a job server that proves a
// secret, and a discovery responder that answers with given host texts.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/TextUtils.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/NetSocketUdpBcast.h"
#include "tests/net/ExchangeFakes.h"
#include "tests/net/NetTestSupport.h"

namespace fakes {

// A job server on a free loopback port with the secret.
struct ProvingServer {
    std::unique_ptr<NetServerTaskLink> link;
    explicit ProvingServer(const std::string& secret) {
        NetServiceSettings s = LoopbackServerSettings(1, 400, 1000);
        s.secret = secret;
        link = std::make_unique<NetServerTaskLink>(s);
        EXPECT_EQ(link->Start(), 0);
        EXPECT_TRUE(varko::test::WaitFor([&] { return link->Port() != 0; }, 5000));
    }
    ~ProvingServer() {
        link->Stop();
        EXPECT_TRUE(link->Wait(10000));
    }
    // The text a discovery answer gives for it.
    std::string Answer() const { return "127.0.0.1:" + ToFixedWidthString(link->Port()); }
    // As the finder lists it, the form a user types.
    std::string Listed() const { return "127.0.0.1:" + std::to_string(link->Port()); }
};

// Answers every discovery request that reaches its loopback port with one
// answer per body.
struct FakeResponder {
    NetSocketUdpBcast socket{0};
    std::vector<std::string> bodies;
    std::atomic<bool> done{false};
    std::thread thread;
    explicit FakeResponder(std::vector<std::string> answers) : bodies(std::move(answers)) {
        EXPECT_TRUE(socket.SetBindAddress("127.0.0.1"));
        EXPECT_EQ(socket.Bind(), 0);
        NetProtocol protocol;
        const std::string request = protocol.Frame(kNetDiscover, "");
        const std::string marker = protocol.BeginMarker();
        const std::string head = request.substr(0, request.find(marker) + marker.size());
        thread = std::thread([this, head, protocol] {
            while (!done) {
                std::string heard;
                if (socket.Receive(heard) < 1 || heard.rfind(head, 0) != 0) continue;
                for (const std::string& body : bodies) socket.Reply(protocol.Frame(kNetDiscoverReply, body));
            }
        });
    }
    ~FakeResponder() {
        done = true;
        thread.join();
    }
};

}  // namespace fakes
