#include "core/Rng.h"

#include <mutex>

// ---------------------------------------------------------------- RNG

void RNG::Skip(std::uint64_t n) {
    std::uint64_t m = n;
    if (JumpToCheckpoint(m)) {
        for (std::uint64_t i = m; i < n; ++i) {
            NextInt();
        }
        return;
    }
    for (std::uint64_t i = 0; i < n; ++i) {
        NextInt();
    }
}

void RNG::NextInts(int* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = NextInt();
}

void RNG::Reset() { SetSeed(1); }

// ---------------------------------------------------------------- RNG_Uniform

namespace {

inline std::uint64_t Advance(std::uint64_t x) {
    return x * RNG_Uniform::kMultiplier + RNG_Uniform::kIncrement;
}

inline int Output(std::uint64_t x) { return static_cast<int>((x >> 32) & 0x7FFFFFFFu); }

}  // namespace

int RNG_Uniform::NextInt() {
    x_ = Advance(x_);
    ++count_;
    // Only every 10000th draw of a seeded generator touches the shared store.
    if (count_ % kCheckpointInterval == 0 && seeded_ && count_ != 0) {
        StoreCheckpoint();
    }
    return Output(x_);
}

void RNG_Uniform::NextInts(int* out, std::size_t n) {
    // In runs that end at the next checkpoint, so that the loop itself only
    // advances the state.
    std::size_t i = 0;
    while (i < n) {
        const std::uint64_t toCheckpoint = kCheckpointInterval - count_ % kCheckpointInterval;
        const std::size_t run = n - i < toCheckpoint ? n - i : static_cast<std::size_t>(toCheckpoint);
        std::uint64_t x = x_;
        for (std::size_t k = 0; k < run; ++k) {
            x = Advance(x);
            out[i + k] = Output(x);
        }
        x_ = x;
        count_ += run;
        i += run;
        if (count_ % kCheckpointInterval == 0 && seeded_) StoreCheckpoint();
    }
}

long double RNG_Uniform::NextDouble() {
    // 2^-31: a multiple of it from 0 to 1 - 2^-31.
    return static_cast<long double>(NextInt()) * 4.656612873077392578125e-10L;
}

void RNG_Uniform::SetSeed(std::uint32_t seed) {
    stream_ = seed;
    x_ = Advance(static_cast<std::uint64_t>(seed));
    count_ = 0;
    seeded_ = true;
}

void RNG_Uniform::StoreCheckpoint() {
    RNGStateStorage::Instance()->StreamStore(stream_)->Store(count_, x_ns{x_});
}

bool RNG_Uniform::JumpToCheckpoint(std::uint64_t& n) {
    if (!seeded_) {
        return false;
    }
    const std::uint64_t k = n / kCheckpointInterval * kCheckpointInterval;
    if (k == 0) {
        return false;
    }
    x_ns stored;
    if (!RNGStateStorage::Instance()->StreamStore(stream_)->Find(k, stored)) {
        return false;
    }
    x_ = stored.x;
    count_ = k;
    n = k;
    return true;
}

void RNG_Uniform::Skip(std::uint64_t n) {
    // The target is counted from the current position, so the outcome never
    // depends on whether a checkpoint happens to be stored; from a fresh seed
    // this is the same as jumping to draw index n.
    const std::uint64_t target = count_ + n;
    std::uint64_t remaining = n;
    if (target >= count_) {
        std::uint64_t m = target;
        if (m / kCheckpointInterval * kCheckpointInterval > count_ && JumpToCheckpoint(m)) {
            remaining = target - m;
        }
    }
    // The rest in O(log n) steps: n steps of x -> a x + c compose to
    // x -> A x + C with A = a^n and C = c (a^(n-1) + ... + 1), by squaring.
    // The outcome is the state those draws would have left.
    std::uint64_t A = 1, C = 0, a = kMultiplier, c = kIncrement;
    for (std::uint64_t n = remaining; n != 0; n >>= 1) {
        if (n & 1) {
            A *= a;
            C = C * a + c;
        }
        c *= a + 1;
        a *= a;
    }
    x_ = A * x_ + C;
    count_ += remaining;
}

// ---------------------------------------------------------------- store

void AbstractRNGStorage::Store(std::uint64_t drawCount, const RNG_Uniform::x_ns& state) {
    syscore::AutoLock lock(mutex_);
    if (states_.size() < capacity_) states_.emplace(drawCount, state);
}

bool AbstractRNGStorage::Find(std::uint64_t drawCount, RNG_Uniform::x_ns& state) {
    syscore::AutoLock lock(mutex_);
    auto it = states_.find(drawCount);
    if (it == states_.end()) {
        return false;
    }
    state = it->second;
    return true;
}

std::size_t AbstractRNGStorage::Size() {
    syscore::AutoLock lock(mutex_);
    return states_.size();
}

RNGStateStorage* RNGStateStorage::Instance() {
    // Thread-safe construction; deliberately never deleted.
    static RNGStateStorage* const instance = new RNGStateStorage();
    return instance;
}

std::shared_ptr<AbstractRNGStorage> RNGStateStorage::StreamStore(std::uint32_t stream) {
    syscore::AutoLock lock(mutex_);
    Entry& entry = streams_[stream];
    entry.lastUse = ++uses_;
    if (!entry.store) {
        entry.store = std::make_shared<AbstractRNGStorage>();
        if (streams_.size() > kMaxStreams) {
            auto oldest = streams_.begin();
            for (auto it = streams_.begin(); it != streams_.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            streams_.erase(oldest);
        }
    }
    return entry.store;
}

void RNGStateStorage::Clear() {
    syscore::AutoLock lock(mutex_);
    streams_.clear();
}

std::size_t RNGStateStorage::StreamCount() {
    syscore::AutoLock lock(mutex_);
    return streams_.size();
}

// ---------------------------------------------------------------- factory

RNG* CreateRngUniform() { return new RNG_Uniform(); }

namespace {

std::mutex& FactoryMutex() {
    static std::mutex m;
    return m;
}

RNGFactory* factoryInstance = nullptr;

}  // namespace

RNGFactory::RNGFactory() { Register("RNG_Uniform", &CreateRngUniform); }

RNGFactory::~RNGFactory() { Unregister("RNG_Uniform"); }

RNGFactory* RNGFactory::Instance() {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    if (factoryInstance == nullptr) {
        factoryInstance = new RNGFactory();
    }
    return factoryInstance;
}

void RNGFactory::Destroy() {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    delete factoryInstance;
    factoryInstance = nullptr;
}
