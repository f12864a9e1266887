#pragma once
#include "params/ParameterKeys.h"
// The one text form of every message between copies of the program: a
// command word, the begin marker, a body and the end marker. No length field:
// a receiver finds the limits of a message only by the markers.

#include <string>

// Command codes of the words; kNetNoCommand stands for no word of the table.
constexpr int kNetGetSettings = 0;
constexpr int kNetSetSettings = 1;
constexpr int kNetModelParam = 2;
constexpr int kNetModeling = 3;
constexpr int kNetReturnResult = 4;
constexpr int kNetGetNewJob = 5;
// A peer's worker could not run the job of the body's keys.
constexpr int kNetReleaseJob = 6;
constexpr int kNetDiscover = 1000;
constexpr int kNetDiscoverReply = 1001;
constexpr int kNetBusy = 1011;
constexpr int kNetNoCommand = -1;

// The keys of an answer to a request for a job: its code, the wait it asks
// for, and the job's number, count and first sample.
inline constexpr const char* kNetJobKeys[] = {ParamKey::ReturnGetNewJob, ParamKey::NeedWaitTimeForNewJob,
                                              ParamKey::JobNumber, ParamKey::SampleNumber, ParamKey::SampleNumberFrom};

// Stateless; instances are interchangeable and usable from any thread.
class NetProtocol {
public:
    // The word of the code followed by the begin marker; empty for a code
    // outside the table.
    std::string CommandHeader(int code) const;
    const char* BeginMarker() const;
    const char* EndMarker() const;
    // The whole message of the code: its header, the body and the end marker.
    std::string Frame(int code, const std::string& body) const;

    // True when the first end marker lies behind the first begin marker (an
    // absent marker counting as position -1). The buffer is not changed.
    bool HasWholeMessage(const std::string& buffer) const;

    // Sets code to that of the word in front of the first begin marker (the
    // whole text in front, compared case-sensitively), else to -1. A matched
    // word and its marker are removed from the buffer.
    void ParseCommand(std::string& buffer, int& code) const;

    // Body becomes the text in front of the first end marker, which is removed
    // with the marker; without an end marker, the whole buffer, which is
    // emptied.
    void CutMessage(std::string& buffer, std::string& body) const;

    // One pass of a receiver: false while the buffer holds no whole message;
    // else code is that of its word and the message is cut into body, or,
    // for a word outside the table, code is kNetNoCommand and the buffer
    // stays as it was.
    bool TakeMessage(std::string& buffer, int& code, std::string& body) const;
};
