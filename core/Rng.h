#pragma once
// Reproducible uniform random numbers. Every law draws from its own generator;
// simulations split over threads and computers reach a job's first draw by
// seeding and skipping, made cheap by a process-wide store of checkpoints.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "core/Sync.h"

// A source of uniform random numbers.
class RNG {
public:
    virtual ~RNG() = default;

    // The next raw draw, 0 ... 2147483647.
    virtual int NextInt() = 0;
    // The next n raw draws into out, the same as n calls of NextInt: one
    // call for a whole sample's worth.
    virtual void NextInts(int* out, std::size_t n);
    // The next uniform number in [0, 1): the next raw draw times 2^-31, a
    // value that a double holds exactly (hot paths compute it from NextInt).
    virtual long double NextDouble() = 0;
    // Starts the sequence named by seed.
    virtual void SetSeed(std::uint32_t seed) = 0;
    // Tries to stand at draw index n (counted from the last seeding) from a
    // stored checkpoint at or below it. On success n holds the index reached.
    virtual bool JumpToCheckpoint(std::uint64_t& n) = 0;
    // Meant right after seeding: stands where n draws after the seeding would,
    // jumping to the checkpoint at n rounded down to 10000 when it is stored.
    // On a generator that has drawn, that jump is to draw index n, the
    // fallback n draws from here; RNG_Uniform always counts from here.
    virtual void Skip(std::uint64_t n);
    // The same as SetSeed(1).
    virtual void Reset();

protected:
    RNG() = default;
};

// 64-bit linear congruential generator; output is bits 32..62 of the state.
class RNG_Uniform : public RNG {
public:
    // One stored generator state.
    struct x_ns {
        std::uint64_t x = 0;
    };

    static constexpr std::uint64_t kMultiplier = 0x0000015A00004E35ULL;
    static constexpr std::uint64_t kIncrement = 1;
    static constexpr std::uint64_t kCheckpointInterval = 10000;

    RNG_Uniform() = default;

    int NextInt() override;
    void NextInts(int* out, std::size_t n) override;
    long double NextDouble() override;
    void SetSeed(std::uint32_t seed) override;
    bool JumpToCheckpoint(std::uint64_t& n) override;
    // Relative to the current position; uses a checkpoint when one lies ahead.
    void Skip(std::uint64_t n) override;

    std::uint64_t State() const { return x_; }
    std::uint64_t DrawCount() const { return count_; }
    std::uint32_t Stream() const { return stream_; }
    // False until the first SetSeed or Reset: such a generator neither stores
    // nor uses checkpoints, since its sequence is not the one of any seed.
    bool IsSeeded() const { return seeded_; }

private:
    void StoreCheckpoint();

    std::uint64_t x_ = 1;
    std::uint64_t count_ = 0;
    std::uint32_t stream_ = 1;
    bool seeded_ = false;
};

// The checkpoints of one stream. Entries are only ever added, up to a fixed
// number; past it a checkpoint is dropped, and a skip beyond the last one
// kept draws its way from there.
class AbstractRNGStorage : private syscore::Noncopyable {
public:
    // 2^17 checkpoints, 1.3e9 draws, some 8 MB.
    static constexpr std::size_t kDefaultCapacity = std::size_t(1) << 17;

    explicit AbstractRNGStorage(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // Inserts the pair unless that draw count is already stored or the store
    // is full.
    void Store(std::uint64_t drawCount, const RNG_Uniform::x_ns& state);
    // Copies the state stored for that draw count; false (state untouched)
    // when there is none.
    bool Find(std::uint64_t drawCount, RNG_Uniform::x_ns& state);
    std::size_t Size();

private:
    syscore::Mutex mutex_;
    std::size_t capacity_;
    std::map<std::uint64_t, RNG_Uniform::x_ns> states_;
};

// The process-wide checkpoint store, keyed by stream (seed). It keeps the
// streams used last; a store handed out stays valid for as long as its
// holder keeps it, even when Clear or a newer stream has dropped it here.
class RNGStateStorage : private syscore::Noncopyable {
public:
    // Streams kept at most.
    static constexpr std::size_t kMaxStreams = 16;

    // Created on first use; never destroyed while the process runs, so that
    // threads still drawing at exit never meet a destroyed store.
    static RNGStateStorage* Instance();

    // The stream's checkpoints, created empty when the stream has none. When
    // that makes more than kMaxStreams, the stream asked for least recently
    // is dropped.
    std::shared_ptr<AbstractRNGStorage> StreamStore(std::uint32_t stream);
    // Drops every stream.
    void Clear();
    std::size_t StreamCount();

private:
    struct Entry {
        std::shared_ptr<AbstractRNGStorage> store;
        std::uint64_t lastUse = 0;
    };

    RNGStateStorage() = default;

    syscore::Mutex mutex_;
    std::uint64_t uses_ = 0;
    std::map<std::uint32_t, Entry> streams_;
};

// Error policy of the factories: an unknown id is thrown.
struct DefaultFactoryError {
    class Exception : public std::exception {
    public:
        explicit Exception(std::string id) : id_(std::move(id)) {}
        const std::string& GetId() const { return id_; }

    private:
        std::string id_;
    };

    template <class Id>
    [[noreturn]] static void OnUnknownType(const Id& id) {
        throw Exception(std::string(id));
    }
};

// Maps ids to creator functions. After set-up the map is only read, so
// CreateObject needs no lock.
template <class Product, class Id, class Creator, class ErrorPolicy>
class Factory : private syscore::Noncopyable {
public:
    // False, keeping the earlier creator, when the id is already registered.
    bool Register(const Id& id, Creator creator) {
        return creators_.emplace(id, creator).second;
    }

    bool Unregister(const Id& id) { return creators_.erase(id) == 1; }

    // A new product owned by the caller; an unknown id goes to OnUnknownType.
    Product* CreateObject(const Id& id) const {
        auto it = creators_.find(id);
        if (it == creators_.end()) {
            OnUnknownType(id);
        }
        return (it->second)();
    }

    [[noreturn]] static void OnUnknownType(const Id& id) { ErrorPolicy::OnUnknownType(id); }

private:
    std::map<Id, Creator> creators_;
};

RNG* CreateRngUniform();

// The process-wide generator factory; knows "RNG_Uniform".
class RNGFactory : public Factory<RNG, std::string, RNG* (*)(), DefaultFactoryError> {
public:
    static RNGFactory* Instance();
    // Deletes the factory; a later Instance builds a new one.
    static void Destroy();

private:
    RNGFactory();
    ~RNGFactory();
};
