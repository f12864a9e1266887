/*
 * Builds outgoing messages and takes received ones apart by searching for the two markers.
 * Received text gathers in the caller's buffer; once HasWholeMessage is true, ParseCommand removes
 * the head and CutMessage the body, in that order. TakeMessage does these steps in one call.
 */
#include "tasks/net/NetProtocol.h"

#include <cstring>

namespace {

constexpr const char* kBegin = "*:*:*";
constexpr const char* kEnd = "*:*^^^*:*";
// Must equal the length of kEnd, since CutMessage erases this many characters; change both
// together.
constexpr std::size_t kEndLength = 9;

struct Word {
    int code;
    const char* text;
};

constexpr Word kWords[] = {
    {kNetGetSettings, "GETSETTINGS"}, {kNetSetSettings, "SETSETTINGS"}, {kNetModelParam, "MODELPARAM"},
    {kNetModeling, "MODELING"},       {kNetReturnResult, "RETURNRESULT"}, {kNetGetNewJob, "GETNEWJOB"},
    {kNetReleaseJob, "RELEASEJOB"},
    {kNetDiscover, "BCDISCOVER"},     {kNetDiscoverReply, "REPLAYBC"},  {kNetBusy, "BUSY"},
};

}  // namespace

std::string NetProtocol::CommandHeader(int code) const {
    for (const Word& w : kWords)
        if (w.code == code) return std::string(w.text) + kBegin;
    return std::string();
}

const char* NetProtocol::BeginMarker() const { return kBegin; }

const char* NetProtocol::EndMarker() const { return kEnd; }

std::string NetProtocol::Frame(int code, const std::string& body) const { return CommandHeader(code) + body + kEnd; }

bool NetProtocol::HasWholeMessage(const std::string& buffer) const {
    const std::size_t b = buffer.find(kBegin);
    const std::size_t e = buffer.find(kEnd);
    if (e == std::string::npos) return false;
    // In a framed BUSY with an empty body the begin marker is at 4 and the end marker at 9, so the
    // message is whole.
    return b == std::string::npos || e > b;
}

void NetProtocol::ParseCommand(std::string& buffer, int& code) const {
    code = kNetNoCommand;
    const std::size_t b = buffer.find(kBegin);
    if (b == std::string::npos) return;
    for (const Word& w : kWords) {
        // The word must fill the text from the buffer's start to the marker: "xBUSY" puts the
        // marker at 5, not 4, and does not match.
        if (b == std::strlen(w.text) && buffer.compare(0, b, w.text) == 0) {
            code = w.code;
            buffer.erase(0, b + std::strlen(kBegin));
            return;
        }
    }
}

void NetProtocol::CutMessage(std::string& buffer, std::string& body) const {
    const std::size_t e = buffer.find(kEnd);
    if (e == std::string::npos) {
        body = buffer;
        buffer.clear();
        return;
    }
    body.assign(buffer, 0, e);
    buffer.erase(0, e + kEndLength);
}

bool NetProtocol::TakeMessage(std::string& buffer, int& code, std::string& body) const {
    if (!HasWholeMessage(buffer)) return false;
    ParseCommand(buffer, code);
    // After an unknown word the caller must clear the buffer itself, or the next call finds the
    // same message again.
    if (code != kNetNoCommand) CutMessage(buffer, body);
    return true;
}
