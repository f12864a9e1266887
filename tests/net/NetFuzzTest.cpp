/*
 * Feeds random, broken input to the frame codec and to the discovery responder. One function
 * builds the frames for both tests: the codec is driven directly, pass by pass, with its byte
 * counts checked, while the responder gets the frames as datagrams over loopback and must still
 * answer a well-formed request afterwards. Each test seeds its generator with a constant, so a run
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "tasks/net/NetManager.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocketUdpBcast.h"
#include "tests/net/NetTestSupport.h"

namespace {

using varko::test::CountLogLines;
using varko::test::WaitFor;

// Pieces of markers stand beside the words and whole markers, so that joining them gives near
// misses and overlaps that random bytes would hardly ever form.
const char* const kPieces[] = {"GETSETTINGS", "SETSETTINGS", "MODELPARAM", "MODELING", "RETURNRESULT",
                               "GETNEWJOB",   "BCDISCOVER",  "REPLAYBC",   "BUSY",     "*:*:*",
                               "*:*^^^*:*",   "*:*",         "^^^",        " need CPU resource ",
                               "<set a=\"1\"/>"};

// Frames built from words, markers and bytes, then cut, flipped and spliced.
std::string MutatedFrame(std::mt19937& rng) {
    std::string frame;
    const int pieces = static_cast<int>(rng() % 6);
    for (int i = 0; i < pieces; ++i) {
        if (rng() % 4 == 0) {
            const std::size_t n = rng() % 40;
            for (std::size_t k = 0; k < n; ++k) frame += static_cast<char>(rng() % 256);
        } else {
            frame += kPieces[rng() % std::size(kPieces)];
        }
    }
    const int mutations = static_cast<int>(rng() % 4);
    // Erasing can empty the frame, and rng() % 0 is undefined, so the loop stops there. The
    // position thus lies inside the string, and erase clips a count that runs past the end.
    for (int m = 0; m < mutations && !frame.empty(); ++m) {
        const std::size_t at = rng() % frame.size();
        switch (rng() % 3) {
            case 0: frame[at] = static_cast<char>(rng() % 256); break;
            case 1: frame.erase(at, rng() % 8); break;
            default: frame.insert(at, 1, "*:^"[rng() % 3]); break;
        }
    }
    return frame;
}

TEST(NetFuzz, CodecTakesAnyBufferApart) {
    std::mt19937 rng(20261216);
    NetProtocol p;
    for (int round = 0; round < 20000; ++round) {
        std::string buffer = MutatedFrame(rng) + MutatedFrame(rng);
        for (int pass = 0; p.HasWholeMessage(buffer); ++pass) {
            // A frame has at most 5 * 39 + 3 = 198 bytes, a buffer 396. A pass that finds an end
            // marker removes its 9 bytes, so reaching 1000 passes means the codec no longer
            // consumes anything.
            ASSERT_LT(pass, 1000);
            const std::size_t before = buffer.size();
            int code = 0;
            p.ParseCommand(buffer, code);
            ASSERT_TRUE(code == -1 || !p.CommandHeader(code).empty());
            ASSERT_EQ(before - buffer.size(), code == -1 ? 0 : p.CommandHeader(code).size());
            std::string body;
            // Taken after ParseCommand, which cuts "BUSY*:*:*^^^*:*" down to "^^^*:*": no end
            // marker is left there, so CutMessage has to hand over everything and empty the
            // buffer.
            const std::size_t whole = buffer.size();
            // The word's marker can overlap the end marker ("*:*:*^^^*:*").
            const bool ended = buffer.find("*:*^^^*:*") != std::string::npos;
            p.CutMessage(buffer, body);
            ASSERT_EQ(body.find("*:*^^^*:*"), std::string::npos);
            if (ended)
                ASSERT_EQ(body.size() + 9 + buffer.size(), whole);
            else
                ASSERT_TRUE(buffer.empty());
        }
    }
}

TEST(NetFuzz, ResponderSurvivesMutatedDatagrams) {
    const std::uint16_t port = varko::test::FreeLoopbackPort(true);
    ASSERT_NE(port, 0);

    const std::string listening = "Ожидаем запросов по UDP на всех адресах, порт " + std::to_string(port);
    NetManager manager(port, true, "127.0.0.1");
    ASSERT_EQ(manager.Start(), 0);
    // A datagram sent before the port is bound would be lost.
    ASSERT_TRUE(WaitFor([&] { return CountLogLines(listening) == 1; }, 2000));

    NetSocketUdpBcast client(port);
    ASSERT_TRUE(client.SetBroadcastAddress("127.0.0.1"));
    ASSERT_EQ(client.OpenBroadcast(), 0);
    std::mt19937 rng(1216);
    for (int i = 0; i < 400; ++i) {
        std::string frame = MutatedFrame(rng);
        if (i % 50 == 0) frame = std::string(1500 + rng() % 3000, '*');  // past the datagram bound
        client.SendToTarget(frame);
    }
    // Afterwards a request is answered again (an empty datagram may have made
    // the responder bind anew; answers to mutated requests may still come).
    const std::string request = "BCDISCOVER*:*:*" + std::string(" need CPU resource ") + "*:*^^^*:*";
    const std::string answer = "REPLAYBC*:*:*127.0.0.1:" + ToFixedWidthString(port) + "*:*^^^*:*";
    bool answered = false;
    // Text without an end marker stays with the responder and spoils the word of the next request,
    // so an early attempt may only flush it and get no answer.
    for (int attempt = 0; attempt < 20 && !answered; ++attempt) {
        std::string heard;
        client.Receive(heard);  // drains what earlier frames brought
        heard.clear();
        client.SendToTarget(request);
        answered = WaitFor([&] { client.Receive(heard); return heard.find(answer) != std::string::npos; }, 300);
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(manager.IsRunning());
    NetManager::StopAll();
    EXPECT_TRUE(WaitFor([&] { return !manager.IsRunning(); }, 2000));
}

}  // namespace
