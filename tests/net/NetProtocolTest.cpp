/*
 * Checks the framing of network messages: a command word, a begin marker, a body and an end
 * marker. Codes are first turned into headers and frames; then a table of buffers goes through the
 * receiving side twice, once by HasWholeMessage, ParseCommand and CutMessage in that order, and
 * once by TakeMessage, which must agree with them when the message is whole and its word known.
 */
#include <gtest/gtest.h>

#include <string>

#include "tasks/net/NetProtocol.h"

namespace {

const std::string B = "*:*:*";
const std::string E = "*:*^^^*:*";

TEST(NetProtocol, HeadersOfKnownAndUnknownCodes) {
    NetProtocol p;
    EXPECT_EQ(p.CommandHeader(1011), "BUSY" + B);
    EXPECT_EQ(p.CommandHeader(5), "GETNEWJOB" + B);
    EXPECT_EQ(p.CommandHeader(7), "");
    EXPECT_EQ(p.CommandHeader(-1), "");
    // The discovery request is 43 bytes; the longest answer 48.
    EXPECT_EQ((p.CommandHeader(1000) + " need CPU resource " + E).size(), 43u);
    // 8 bytes of word, 5 of begin marker, 16 of address with its colon, 10 of padded port and 9 of
    // end marker.
    EXPECT_EQ((p.CommandHeader(1001) + "255.255.255.255:     18999" + E).size(), 48u);
    EXPECT_EQ(p.Frame(1011, " Try connect later"), "BUSY" + B + " Try connect later" + E);
    EXPECT_EQ(p.Frame(2, ""), "MODELPARAM" + B + E);
}

// One pass of a receiver: whole?, then ParseCommand and CutMessage; or
// TakeMessage.
struct CodecCase {
    const char* name;
    std::string buffer;
    bool whole;
    int code;
    std::string body;
    std::string rest;
};

TEST(NetProtocol, OnePassOverABuffer) {
    // An end marker makes a buffer whole even with no begin marker, but not when the only begin
    // marker comes after it. The word must match exactly: case, a blank in front or an extra
    // letter gives -1.
    const CodecCase cases[] = {
        {"one message", "GETNEWJOB" + B + "abc" + E, true, 5, "abc", ""},
        {"first of two", "MODELING" + B + "x" + E + "BUSY" + B + "y" + E, true, 3, "x", "BUSY" + B + "y" + E},
        {"second of two", "BUSY" + B + "y" + E, true, 1011, "y", ""},
        {"body still arriving", "MODELING" + B + "ab", false, 3, "ab", ""},
        {"rest arrived", "MODELING" + B + "ab" + "c" + E, true, 3, "abc", ""},
        {"lower-case word", "getnewjob" + B + "abc" + E, true, -1, "getnewjob" + B + "abc", ""},
        {"blank in front", " BUSY" + B + "y" + E, true, -1, " BUSY" + B + "y", ""},
        {"word as a prefix", "BUSYX" + B + "y" + E, true, -1, "BUSYX" + B + "y", ""},
        {"empty body", "BCDISCOVER" + B + E, true, 1000, "", ""},
        {"no begin marker", "abc" + E, true, -1, "abc", ""},
        {"end before begin", "abc" + E + "BUSY" + B, false, -1, "abc", "BUSY" + B},
        {"no marker at all", "abc", false, -1, "abc", ""},
        {"empty", "", false, -1, "", ""},
    };
    NetProtocol p;
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.buffer;
        EXPECT_EQ(p.HasWholeMessage(buffer), c.whole);
        EXPECT_EQ(buffer, c.buffer);
        // No case expects 99, so ParseCommand has to write the code even when it knows no word.
        int code = 99;
        p.ParseCommand(buffer, code);
        EXPECT_EQ(code, c.code);
        if (c.code == -1) {
            EXPECT_EQ(buffer, c.buffer);
        }
        std::string body = "left over";
        // CutMessage does not ask whether the message is whole: for "body still arriving" it hands
        // over "ab" and empties the buffer, so a receiver must call HasWholeMessage first.
        p.CutMessage(buffer, body);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(buffer, c.rest);

        // The same pass in one call: a message of an unknown word is left
        // whole in the buffer.
        buffer = c.buffer;
        code = 99;
        body = "left over";
        EXPECT_EQ(p.TakeMessage(buffer, code, body), c.whole);
        if (!c.whole) {
            EXPECT_EQ(buffer, c.buffer);
            EXPECT_EQ(code, 99);
        } else if (c.code == -1) {
            // True with code -1 means the message is still in the buffer; the caller has to remove
            // it, or the next call meets it again.
            EXPECT_EQ(code, -1);
            EXPECT_EQ(buffer, c.buffer);
            EXPECT_EQ(body, "left over");
        } else {
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(body, c.body);
            EXPECT_EQ(buffer, c.rest);
        }
    }
}

}  // namespace
