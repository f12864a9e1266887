/*
 * Runs the TCP socket class over real loopback connections and pins down what its callers may rely
 * on. Most tests build a connected pair on a port the system picks, send from one end and read at
 * the other. Receive appends to the caller's buffer and reports bytes, silence or an ending
 * through its one result, while Valid tells whether the socket can still be used. Connection
 * endings, a passed receive limit and failed listening are provoked on purpose to fix both
 * answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/Sockets.h"
#include "tasks/net/NetSocket.h"
#include "tests/net/NetTestSupport.h"

namespace {

using varko::test::WaitFor;

TEST(NetSocket, SetAddressReadsHostAndPort) {
    struct Case {
        const char* text;
        int result;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"10.0.0.7", 0, "10.0.0.7", 18999},            // the port stays
        {"10.0.0.7:20000", 0, "10.0.0.7", 20000},
        {"10.0.0.7:", 0, "10.0.0.7", 0},
        {"127.0.0.1:     18998", 0, "127.0.0.1", 18998},  // the text of a discovery answer
        {"10.0.0.7:65535", 0, "10.0.0.7", 65535},
        {"10.0.0.7:70000", -1, "127.0.0.1", 18999},     // refused, nothing changes
        {"10.0.0.7:-5", -1, "127.0.0.1", 18999},
        {"10.0.0.7:99999999999999999999", -1, "127.0.0.1", 18999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NetSocket s(18999);
        EXPECT_EQ(s.SetAddress(c.text), c.result);
        EXPECT_EQ(s.Host(), c.host);
        EXPECT_EQ(s.Port(), c.port);
    }
}

// A listening server on a free loopback port and a connected client.
struct Pair {
    NetSocket server{0};
    std::unique_ptr<NetSocket> accepted;
    std::unique_ptr<NetSocket> client;

    // The checks here do not stop a test, since a constructor cannot use the ASSERT macros; each
    // test therefore asserts `accepted` before using it.
    explicit Pair(std::size_t receiveLimit = NetSocket::kDefaultReceiveLimit) {
        EXPECT_TRUE(server.SetListenAddress("127.0.0.1"));
        // Set on the listening socket before the accept, because the accepted one takes its limit
        // from it: with 3000 here, 4000 waiting bytes end in kTooLong.
        server.SetReceiveLimit(receiveLimit);
        EXPECT_EQ(server.Listen(), 0);
        client = std::make_unique<NetSocket>(0);
        EXPECT_EQ(client->SetAddress("127.0.0.1:" + std::to_string(server.ListeningPort())), 0);
        EXPECT_EQ(client->Connect(), 0);
        // Starts at a value Accept must overwrite, so a zero below is its own answer. Null with
        // error 0 means no client yet, hence the repeated tries.
        int error = 1;
        for (int i = 0; i < 40 && !accepted; ++i) {
            accepted = server.Accept(error);
            EXPECT_EQ(error, 0);
        }
        EXPECT_TRUE(accepted);
    }
};

TEST(NetSocket, ReceiveTakesEverythingWaitingInOneCall) {
    Pair pair;
    ASSERT_TRUE(pair.accepted);
    std::string buffer = "kept";
    EXPECT_EQ(pair.accepted->Receive(buffer), NetSocket::kNothing);  // nothing yet
    EXPECT_EQ(buffer, "kept");

    std::string text(4000, 'a');
    // The letters repeat every 26 bytes and 1500 is no multiple of 26, so swapped or lost chunks
    // would change the text.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(pair.client->Send(text), 4000);
    EXPECT_EQ(pair.accepted->Receive(buffer), 4000);  // three reads of at most 1500
    EXPECT_EQ(buffer, "kept" + text);

    // A zero byte ends the chunk's text; the count is the whole chunk.
    buffer.clear();
    EXPECT_EQ(pair.client->Send(std::string("ab\0cd", 5)), 5);
    EXPECT_EQ(pair.accepted->Receive(buffer), 5);
    EXPECT_EQ(buffer, "ab");
    EXPECT_TRUE(pair.accepted->Valid());
}

TEST(NetSocket, SendWritesEverythingPastAFullSocket) {
    Pair pair;
    ASSERT_TRUE(pair.accepted);
    // Far more than the socket buffers hold: one send cannot take it all.
    const std::string text(8u << 20, 'x');
    std::string received;
    // Drains the socket while the main thread is still inside Send; with nobody reading, the
    // buffers would stay full. Only this thread touches `received` until the join.
    std::thread reader([&] {
        WaitFor([&] { pair.accepted->Receive(received); return received.size() >= text.size(); }, 20000);
    });
    // Not an ASSERT: returning before the join would destroy a running thread object and terminate
    // the process.
    EXPECT_EQ(pair.client->Send(text), static_cast<long>(text.size()));
    reader.join();
    EXPECT_EQ(received.size(), text.size());
}

TEST(NetSocket, ReceiveEndsTheConversation) {
    {
        SCOPED_TRACE("the peer closed");
        NetSocket server(0);
        ASSERT_TRUE(server.SetListenAddress("127.0.0.1"));
        ASSERT_EQ(server.Listen(), 0);
        // A plain socket closes with a normal end of stream, not a reset.
        const platform::SocketHandle peer = platform::OpenStreamSocket();
        ASSERT_NE(peer, platform::kNoSocket);
        ASSERT_EQ(platform::ConnectSocket(peer, {0x7F000001u, server.ListeningPort()}), 0);
        int error = 0;
        std::unique_ptr<NetSocket> accepted;
        for (int i = 0; i < 40 && !accepted; ++i) accepted = server.Accept(error);
        ASSERT_TRUE(accepted);
        platform::CloseSocket(peer);
        std::string buffer;
        EXPECT_TRUE(WaitFor([&] { return accepted->Receive(buffer) != NetSocket::kNothing; }, 2000));
        EXPECT_FALSE(accepted->Valid());
        // A dead socket answers like an idle one, so a caller has to ask Valid to tell them apart.
        EXPECT_EQ(accepted->Receive(buffer), NetSocket::kNothing);
    }
    {
        SCOPED_TRACE("the peer reset the connection");
        Pair pair;
        ASSERT_TRUE(pair.accepted);
        pair.client->Close();
        std::string buffer;
        long result = NetSocket::kNothing;
        // Keeps the result that ended the wait, as another Receive would no longer report the
        // loss.
        EXPECT_TRUE(WaitFor([&] { return (result = pair.accepted->Receive(buffer)) != NetSocket::kNothing; }, 2000));
        EXPECT_EQ(result, NetSocket::kConnectionLost);
        EXPECT_FALSE(pair.accepted->Valid());
    }
    {
        SCOPED_TRACE("the receive limit passed");
        Pair pair(3000);
        ASSERT_TRUE(pair.accepted);
        EXPECT_EQ(pair.client->Send(std::string(4000, 'z')), 4000);
        std::string buffer;
        EXPECT_EQ(pair.accepted->Receive(buffer), NetSocket::kTooLong);
        EXPECT_FALSE(pair.accepted->Valid());
        EXPECT_LE(buffer.size(), 3000u);
    }
}

TEST(NetSocket, ListenTwiceAndOnATakenPort) {
    NetSocket first(0);
    ASSERT_TRUE(first.SetListenAddress("127.0.0.1"));
    ASSERT_EQ(first.Listen(), 0);
    // A repeated Listen fails but leaves the working listener intact, whereas failing on a taken
    // port leaves the socket invalid.
    EXPECT_EQ(first.Listen(), -1);
    EXPECT_TRUE(first.Valid());

    NetSocket second(first.ListeningPort());
    ASSERT_TRUE(second.SetListenAddress("127.0.0.1"));
    EXPECT_EQ(second.Listen(), -1);
    EXPECT_FALSE(second.Valid());

    int error = 1;
    EXPECT_EQ(first.Accept(error), nullptr);  // no client waiting
    EXPECT_EQ(error, 0);
    EXPECT_EQ(second.Accept(error), nullptr);  // not listening: listen again
    EXPECT_EQ(error, -1);
}

}  // namespace
