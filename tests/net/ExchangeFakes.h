#pragma once
// Stand-ins for the other side of the job exchange, all on loopback: a
// listening fake server for the client's tests, a fake client for the
// session's, frames built and read by hand, and a simulation's job source.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetSocket.h"
#include "tasks/net/TaskNet.h"
#include "transforms/ListParameters.h"

namespace fakes {

inline constexpr char kSecret[] = "loopback test secret";

// A server on a free loopback port with the test secret.
inline NetServiceSettings LoopbackServerSettings(int workers, int idleMs, int handshakeMs) {
    RegisterListParameterKinds();
    RegisterCriteriaListKind();
    NetServiceSettings s;
    s.serve = true;
    s.listenAddress = "127.0.0.1";
    s.port = 0;
    s.secret = kSecret;
    s.sessionWorkers = workers;
    s.idleMs = idleMs;
    s.handshakeMs = handshakeMs;
    s.maxMessageBytes = 64 * 1024;
    return s;
}

inline std::string Frame(int word, const std::string& body) {
    NetProtocol p;
    return p.CommandHeader(word) + body + p.EndMarker();
}

// A request of one criterion and one law of size 20.
inline std::unique_ptr<ParametersSet> Request(int samples, int perJob) {
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterCriteriaList(
        "CriteriaList", new CriteriaVector{TestManager::Instance()->CreateByName("Criterion_CoxStuartMean")}));
    request->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9}));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{20}));
    request->Set(NewParameterInt("SampleNumber", samples));
    request->Set(NewParameterInt("RNGSeed", 100));
    request->Set(NewParameterInt("ElementsPerThread", perJob));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    request->Set(NewParameterInt("NumberOfThreads", 1));
    return request;
}

// A job set as the client would send it: the request with a job.
inline std::unique_ptr<ParametersSet> JobSet(int job, int from, int count, int code = 0) {
    auto set = Request(1000, 100);
    set->Set(NewParameterInt("JobNumber", job));
    set->Set(NewParameterInt("SampleNumberFrom", from));
    set->Set(NewParameterInt("SampleNumber", count));
    set->Set(NewParameterInt("ReturnGetNewJob", code));
    return set;
}

// A finished job as a worker returns it: one sample of `records` values.
inline std::string ResultText(ParametersSet& job, int jobNumber, int from, int count, int records) {
    std::unique_ptr<ParametersSet> result(job.Clone());
    result->Set(NewParameterInt("JobNumber", jobNumber));
    result->Set(NewParameterInt("SampleNumberFrom", from));
    result->Set(NewParameterInt("SampleNumber", count));
    std::vector<Observation> values;
    for (int i = 0; i < records; ++i) values.emplace_back(i + 1, 0.5 * i, 0.5 * i, 1);
    SampleHeader header;
    header.SetTitle("S");
    result->Set(new ParameterSamplesList("samples", new std::vector<Sample*>{new Sample(header, values)}));
    return result->ToText();
}

// Reads until a whole message has come; false when the time ran out or the
// connection closed first.
inline bool ReadFrame(NetSocket& socket, std::string& buffer, int& word, std::string& body, int ms = 3000) {
    NetProtocol p;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!p.HasWholeMessage(buffer)) {
        if (!socket.Valid() || std::chrono::steady_clock::now() > end) return false;
        socket.Receive(buffer);
    }
    p.ParseCommand(buffer, word);
    p.CutMessage(buffer, body);
    return true;
}

// True when the peer closes the connection within the time.
inline bool ClosedWithin(NetSocket& socket, int ms) {
    std::string sink;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (socket.Valid()) {
        if (std::chrono::steady_clock::now() > end) return false;
        socket.Receive(sink);
        if (sink.size() > 1000000) sink.clear();
    }
    return true;
}

// A listening socket on a free loopback port.
struct Listener {
    NetSocket socket{0};
    std::uint16_t port = 0;
    Listener() {
        socket.SetListenAddress("127.0.0.1");
        if (socket.Listen() == 0) port = socket.ListeningPort();
    }
    std::unique_ptr<NetSocket> Accept(int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            int error = 0;
            if (auto c = socket.Accept(error)) return c;
        }
        return nullptr;
    }
};

inline std::unique_ptr<NetSocket> Connect(std::uint16_t port) {
    auto s = std::make_unique<NetSocket>();
    s->SetAddress("127.0.0.1:" + std::to_string(port));
    if (s->Connect() != 0) return nullptr;
    return s;
}

// A running job source of `samples` samples in jobs of `perJob`.
inline std::unique_ptr<TaskGenerator> Source(int samples, int perJob) {
    auto generator = std::make_unique<TaskGenerator>(new TaskMath);
    auto request = Request(samples, perJob);
    generator->Expand(request.get());
    generator->Start();
    return generator;
}

// Gives the client the first job of a source made by Source(200, 50), for
// the peer at the loopback port.
inline void GiveFirstJob(TaskNet& client, TaskGenerator& source, std::uint16_t port) {
    auto set = Request(200, 50);
    source.GetNewJob(set.get());
    set->Set(NewParameterString("ConnectToRemoteIp", "127.0.0.1:" + std::to_string(port)));
    client.SetInner(&source);
    client.SetParameters(set.get());
}

}  // namespace fakes
