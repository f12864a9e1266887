#pragma once
// Locks shared by every thread of the process.

#include <atomic>
#include <mutex>

namespace syscore {

// Forbids copying and assignment of derived classes.
class Noncopyable {
protected:
    Noncopyable() = default;
    ~Noncopyable() = default;

public:
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;
};

// A process mutex. Re-entrant: its owner may acquire it again, and it is free
// after as many releases as acquisitions. Taken only through AutoLock.
class Mutex : private Noncopyable {
public:
    Mutex() = default;

private:
    friend class AutoLock;
    std::recursive_mutex m_;
};

// Owns a Mutex for the length of a block; waits without a time-out.
class AutoLock : private Noncopyable {
public:
    explicit AutoLock(Mutex& m) : m_(m) { m_.m_.lock(); }
    ~AutoLock() { m_.m_.unlock(); }

private:
    Mutex& m_;
};

// A shared integer, read and written without a lock: flags such as a task's
// running flag are read once per replicate of a simulation. Sequentially
// consistent, as the mutex it replaces was. There is deliberately no
// read-modify-write operation.
class AtomicInt : private Noncopyable {
public:
    explicit AtomicInt(int value = 0) : value_(value) {}

    int Get() const { return value_.load(); }
    void Set(int value) { value_.store(value); }

private:
    std::atomic<int> value_;
};

}  // namespace syscore
