/*
 * Lets two connected peers show each other that they hold the same secret without sending it,
 * keeps the process's network settings and checks the requests that come from peers. In the proof
 * each side sends a random number, then an HMAC-SHA256 over its role and both numbers, and
 * compares the other side's HMAC with the one it computes itself. ProveSharedSecret runs one such
 * exchange; ProveAsClient repeats it on a new connection while the old one gets cut. The settings
 * sit behind one mutex and are handed out as copies.
 */
#include "tasks/net/NetSecurity.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "core/Exceptions.h"
#include "core/Log.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "tasks/SimulationRequest.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocket.h"

namespace {

constexpr std::size_t kNonceBytes = 32;
// The length of an HMAC-SHA256 result, sent as 64 hex digits.
constexpr std::size_t kMacBytes = 32;
// Nothing of the proof is longer; a peer that sends more is not one of ours.
constexpr std::size_t kHandshakeLimit = 512;
constexpr char kNonceWord[] = "AUTHNONCE";
constexpr char kProofWord[] = "AUTHPROOF";

std::mutex settingsMutex;
// Built on first use; the caller must hold settingsMutex while it uses the reference.
NetServiceSettings& Settings() {
    static NetServiceSettings settings;
    return settings;
}

// Writes lower-case digits, high half first, which is the form FromHex accepts.
std::string Hex(const unsigned char* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

// Accepts exactly 2 * size lower-case hex digits. On a bad digit it returns false with bytes
// partly filled, so the caller must not use them then.
bool FromHex(const std::string& text, std::vector<unsigned char>& bytes, std::size_t size) {
    if (text.size() != 2 * size) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.assign(size, 0);
    for (std::size_t i = 0; i < size; ++i) {
        const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // For example, "a7" gives 10 * 16 + 7 = 167.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

// The two handshake words are not in NetProtocol's table, so its own Frame, which looks a word up
// by code, cannot build these messages.
std::string Frame(const char* word, const std::string& body) {
    NetProtocol protocol;
    return std::string(word) + protocol.BeginMarker() + body + protocol.EndMarker();
}

// Takes the first frame of the word from the buffer; false while it is not
// whole yet. A frame of another word sets `wrong`.
bool TakeFrame(std::string& buffer, const char* word, std::string& body, bool& wrong) {
    NetProtocol protocol;
    if (!protocol.HasWholeMessage(buffer)) return false;
    const std::string head = std::string(word) + protocol.BeginMarker();
    // The word has to stand at the very start of the buffer. On a mismatch the buffer stays
    // untouched, which lets ProveSharedSecret look for a busy answer in it.
    if (buffer.compare(0, head.size(), head) != 0) {
        wrong = true;
        return false;
    }
    buffer.erase(0, head.size());
    // Bytes behind the end marker remain in the buffer: they may be the start of the next frame.
    protocol.CutMessage(buffer, body);
    return true;
}

// The role word makes the two sides' results differ for the same pair of numbers, so a side cannot
// pass by sending back the proof it was given. The message is 6 + 32 + 32 = 70 bytes. Returns an
// empty vector when HMAC fails, which the caller detects by the size.
std::vector<unsigned char> Mac(const std::string& secret, const char* role, const std::vector<unsigned char>& clientNonce,
                               const std::vector<unsigned char>& serverNonce) {
    std::vector<unsigned char> message(role, role + std::char_traits<char>::length(role));
    message.insert(message.end(), clientNonce.begin(), clientNonce.end());
    message.insert(message.end(), serverNonce.begin(), serverNonce.end());
    std::vector<unsigned char> mac(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), message.data(), message.size(), mac.data(),
              &length))
        return {};
    mac.resize(length);
    return mac;
}

// Declared ahead because CheckPeerRequest calls it before its definition.
std::string CheckRequest(ParametersSet& request, const NetServiceSettings& limits);

// Ends a failed proof: the reason goes into the report when there is one, else into the log.
// Closes the socket and returns -1, so a caller can return its result directly.
int Fail(NetSocket& socket, const std::string& why, NetProofReport* report) {
    if (report) {
        report->failure = why;
    } else {
        const std::string peer = socket.Host().empty() ? std::string() : " с " + socket.Peer();
        Logger::Instance()->Log(" Проверка общего секрета" + peer + " не пройдена: " + why + "; соединение закрыто");
    }
    socket.Close();
    return -1;
}

// Ends an attempt whose connection was lost. It logs nothing and leaves the report alone, since
// ProveAsClient may still try again.
int Cut(NetSocket& socket) {
    socket.Close();
    return kNetProofCut;
}

}  // namespace

NetServiceSettings NetServiceSettingsFromOptions(const GlobalOptionsRecord& options) {
    // Starts from the current settings so that fields the options do not set, such as the limits
    // for peers' requests, keep their values. The result takes effect only through
    // SetNetServiceSettings.
    NetServiceSettings settings = GetNetServiceSettings();
    settings.serve = options.NetTaskService != 0;
    settings.port = options.Port;
    settings.secret = options.NetSecret;
    // "*" and an empty address both end up empty, which stands for listening on every address.
    settings.listenAddress = options.NetListenAddress == "*" ? std::string() : options.NetListenAddress;
    settings.discoveryAddress = options.NetBroadcastAddress;
    return settings;
}

void SetNetServiceSettings(const NetServiceSettings& settings) {
    std::lock_guard<std::mutex> lock(settingsMutex);
    Settings() = settings;
}

NetServiceSettings GetNetServiceSettings() {
    // The copy is made under the lock; it does not follow later changes of the settings.
    std::lock_guard<std::mutex> lock(settingsMutex);
    return Settings();
}

// Both sides run the same steps, each sending before it waits, so neither blocks the other.
// Returns 0 with the socket left open, kNetProofBusy or kNetProofCut on the client's side, or -1;
// the socket is closed on each result but 0.
int ProveSharedSecret(NetSocket& socket, const std::string& secret, bool server, int milliseconds, std::string& rest,
                      NetProofReport* report) {
    rest.clear();
    socket.SetReceiveSlice(100);
    // Each frame is taken as soon as it is whole: no wait for bytes behind it.
    socket.SetReceiveWaits(50, 0);
    auto fail = [&](const std::string& why) { return Fail(socket, why, report); };
    // Two sides without a secret would agree with each other, so an empty one is refused before
    // anything is sent.
    if (secret.empty()) return fail(std::string("общий секрет не задан (") + kNetSecretKeyText + ")");
    std::vector<unsigned char> own(kNonceBytes);
    if (RAND_bytes(own.data(), static_cast<int>(own.size())) != 1) return fail("нет случайного числа");
    // A failed send is final for the server, while the client reports a cut, which ProveAsClient
    // answers with a new connection.
    if (socket.Send(Frame(kNonceWord, Hex(own.data(), own.size()))) < 0)
        return server ? fail("случайное число не отправлено") : Cut(socket);

    // One deadline covers both receives together, not each of them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::string buffer;
    std::string lost;  // why the connection ended; what came before it is still read
    // Receives until a whole frame of the word has come, or fails.
    auto receive = [&](const char* word, std::string& body) -> std::string {
        for (;;) {
            bool wrong = false;
            // Tried before the checks for a lost connection and the deadline, so a frame that
            // arrived just before the close still counts.
            if (TakeFrame(buffer, word, body, wrong)) return std::string();
            if (wrong) return std::string("вместо ") + word + " пришло другое сообщение";
            // Reached only while no whole frame is at hand. A frame of the proof takes 9 + 5 + 64
            // + 9 = 87 characters, so even two of them stay far below the limit.
            if (buffer.size() > kHandshakeLimit) return "слишком длинное сообщение";
            if (!lost.empty()) return lost;
            if (std::chrono::steady_clock::now() >= deadline) return "нет ответа в отведенное время";
            const long got = socket.Receive(buffer);
            if (!socket.Valid()) lost = got == 0 ? "другая сторона закрыла соединение" : "соединение разорвано";
        }
    };

    std::string body;
    if (std::string why = receive(kNonceWord, body); !why.empty()) {
        NetProtocol protocol;
        int word = kNetNoCommand;
        // ParseCommand removes a matched word, so it works on a copy. Only the client looks for a
        // busy answer in place of the random number.
        std::string head = buffer;
        if (!server && protocol.HasWholeMessage(head)) protocol.ParseCommand(head, word);
        if (word == kNetBusy) {
            if (!report) Logger::Instance()->Log(" Удаленный хост занят; соединение закрыто");
            socket.Close();
            return kNetProofBusy;
        }
        // The connection may be lost while the reason is another one, such as a wrong frame; only
        // the loss itself counts as a cut that is worth a retry.
        if (!server && !lost.empty() && why == lost) return Cut(socket);
        return fail(why);
    }
    std::vector<unsigned char> other;
    if (!FromHex(body, other, kNonceBytes)) return fail("случайное число искажено");
    // Turns away a peer that merely echoes what it receives.
    if (CRYPTO_memcmp(other.data(), own.data(), kNonceBytes) == 0) return fail("вернулось собственное случайное число");
    // Both sides must feed the numbers to the HMAC in the same order, the client's first, or their
    // results would never match.
    const std::vector<unsigned char>& clientNonce = server ? other : own;
    const std::vector<unsigned char>& serverNonce = server ? own : other;
    const std::vector<unsigned char> proof = Mac(secret, server ? "server" : "client", clientNonce, serverNonce);
    const std::vector<unsigned char> expected = Mac(secret, server ? "client" : "server", clientNonce, serverNonce);
    // Mac returns an empty vector on failure; the check also ensures that the comparison below has
    // 32 bytes to read.
    if (proof.size() != kMacBytes || expected.size() != kMacBytes) return fail("HMAC не вычислен");
    if (socket.Send(Frame(kProofWord, Hex(proof.data(), proof.size()))) < 0)
        return server ? fail("подтверждение не отправлено") : Cut(socket);

    if (std::string why = receive(kProofWord, body); !why.empty()) {
        if (!server && !lost.empty() && why == lost) return Cut(socket);
        return fail(why);
    }
    std::vector<unsigned char> answer;
    // FromHex goes first, as it guarantees the 32 bytes that CRYPTO_memcmp reads. That comparison
    // takes the same time wherever the bytes differ.
    if (!FromHex(body, answer, kMacBytes) || CRYPTO_memcmp(answer.data(), expected.data(), kMacBytes) != 0)
        return fail(std::string("неверное подтверждение: секреты сторон различаются (сверьте ") + kNetSecretKeyText +
                    " на обоих компьютерах)");
    // Bytes that came behind the proof already belong to the next message; the caller must read
    // them before it receives more.
    rest.swap(buffer);
    return 0;
}

// The connect callback has to open a fresh connection each time, because a cut attempt leaves the
// socket closed. Each attempt gets the full time for itself; the deadline here only decides
// whether another one begins.
int ProveAsClient(NetSocket& socket, const std::string& secret, int milliseconds, std::string& rest,
                  const std::function<bool()>& connect, const std::function<bool(int)>& pause,
                  NetProofReport* report) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The pause doubles after each cut, up to kNetCutPauseMaxMs.
    for (int wait = kNetCutPauseMs;; wait = std::min(2 * wait, kNetCutPauseMaxMs)) {
        if (!connect()) {
            socket.Close();
            return kNetNotConnected;
        }
        const int proof = ProveSharedSecret(socket, secret, false, milliseconds, rest, report);
        if (proof != kNetProofCut) return proof;
        // A pause that would reach the deadline is not begun. A pause callback that returns false,
        // as on a stop, ends with the same busy result.
        if (std::chrono::steady_clock::now() + std::chrono::milliseconds(wait) >= deadline || !pause(wait))
            return kNetProofBusy;
    }
}

// Returns an empty string for an acceptable request, else the reason. A value of the wrong type in
// a peer's request thus becomes a refusal instead of an exception in the caller.
std::string CheckPeerRequest(ParametersSet& request, const NetServiceSettings& limits) {
    try {
        return CheckRequest(request, limits);
    } catch (const IllegalOperationException&) {
        return "значение не того типа";
    }
}

namespace {

std::string CheckRequest(ParametersSet& request, const NetServiceSettings& limits) {
    // The values by the rule the peer's own generator applied to them, then
    // what this copy is willing to hold for a peer.
    if (std::string fault = SimulationRequestFault(request); !fault.empty()) return fault;
    if (static_cast<int>(request.Get(ParamKey::DistributionsList)->GetDistributions()->size()) > limits.maxLaws)
        return "законов больше допустимого";
    if (static_cast<int>(request.Get(ParamKey::CriteriaList)->GetCriteria()->size()) > limits.maxCriteria)
        return "критериев больше допустимого";
    // Sample volumes share the limit of the laws; a count equal to the limit still passes.
    if (static_cast<int>(request.Get(ParamKey::sampleVolumeList)->GetVectorInt()->size()) > limits.maxLaws)
        return "объемов выборок больше допустимого";
    for (const char* key : {ParamKey::RNGSeed, ParamKey::ReturnGetNewJob})
        if (!request.Has(key)) return std::string("нет ключа ") + key;
    // The job's numbers are checked only when the code is 0; with another code the request passes
    // without them.
    if (ParametersSet::GetInt(request, ParamKey::ReturnGetNewJob, -1) == 0 && !PeerJobIsSound(request, limits))
        return "задание вне допустимых пределов";
    return std::string();
}

}  // namespace

bool PeerJobIsSound(const ParametersSet& set, const NetServiceSettings& limits) {
    // A missing number reads as -1 and so fails the range check below. With a limit of 1000, a
    // count of 0 or 1000 passes and 1001 does not; for JobNumber only its presence matters.
    const int m = ParametersSet::GetInt(set, ParamKey::SampleNumber, -1);
    const int from = ParametersSet::GetInt(set, ParamKey::SampleNumberFrom, -1);
    return m >= 0 && m <= limits.maxSamplesPerJob && from >= 0 && set.Has(ParamKey::JobNumber);
}
