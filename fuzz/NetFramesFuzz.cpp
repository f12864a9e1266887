// Fuzz entry of what a peer sends after the handshake: the bytes are taken
// apart into messages as a receiver does, and each body is read as a
// parameter set and checked against the request limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "params/ParametersSet.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSecurity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    static const NetServiceSettings limits;
    const NetProtocol protocol;
    std::string buffer(fuzzsupport::Bytes(data, size));
    for (int pass = 0; pass < 1000; ++pass) {
        const std::size_t before = buffer.size();
        int code = kNetNoCommand;
        std::string body;
        if (!protocol.TakeMessage(buffer, code, body)) return 0;
        if (code == kNetNoCommand) {
            if (buffer.size() != before) std::abort();
            return 0;
        }
        if (buffer.size() >= before) std::abort();
        ParametersSet set;
        if (set.ReadText(body) == nullptr) continue;
        CheckPeerRequest(set, limits);
        try {
            PeerJobIsSound(set, limits);
        } catch (const IllegalOperationException&) {
        }
    }
    std::abort();  // a thousand messages cannot come from so few bytes
}
