/*
 * Checks the atomic integer, the mutex with its scoped lock, and the copy ban on these types, the
 * last at compile time. The lock tests start a second thread that sets a flag once it owns the
 * mutex, and read that flag before and after the release.
 */
#include "core/Sync.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace {

using namespace std::chrono_literals;

static_assert(!std::is_copy_constructible_v<syscore::AtomicInt>);
static_assert(!std::is_copy_assignable_v<syscore::AtomicInt>);
static_assert(!std::is_copy_constructible_v<syscore::Mutex>);

TEST(Sync, AtomicIntSetOnOneThreadIsSeenOnAnother) {
    syscore::AtomicInt value(7);
    EXPECT_EQ(value.Get(), 7);
    std::thread writer([&] { value.Set(42); });
    writer.join();
    EXPECT_EQ(value.Get(), 42);
}

// The two written values differ in every byte, so a half-finished write would read as a mixture
// such as 0x1234FFFF. Zero is allowed because the reader may run before the first Set.
TEST(Sync, AtomicIntNeverTorn) {
    syscore::AtomicInt value(0);
    std::atomic<bool> stop{false};
    std::atomic<bool> bad{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) value.Set(i % 2 ? -1 : 0x12345678);
        stop = true;
    });
    while (!stop) {
        int v = value.Get();
        if (v != -1 && v != 0x12345678 && v != 0) bad = true;
    }
    writer.join();
    EXPECT_FALSE(bad);
}

TEST(Sync, SecondThreadWaitsForTheLock) {
    syscore::Mutex m;
    std::atomic<bool> acquired{false};
    // Declared outside the locked block so that join comes after the release; joining while
    // holding the lock would deadlock.
    std::thread other;
    {
        syscore::AutoLock lock(m);
        other = std::thread([&] {
            syscore::AutoLock inner(m);
            acquired = true;
        });
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(acquired);
    }
    other.join();
    EXPECT_TRUE(acquired);
}

// Its owner locks it twice (a plain mutex would hang here) and must release
// it twice before another thread gets it.
TEST(Sync, MutexIsFreeOnlyAfterAsManyReleasesAsAcquisitions) {
    syscore::Mutex m;
    std::atomic<bool> acquired{false};
    std::thread other;
    {
        syscore::AutoLock outer(m);
        {
            syscore::AutoLock inner(m);
            other = std::thread([&] {
                syscore::AutoLock lock(m);
                acquired = true;
            });
        }
        // One release of two: still owned here.
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(acquired);
    }
    other.join();
    EXPECT_TRUE(acquired);
}

struct NoncopyableChild : syscore::Noncopyable {
    int x = 0;
};
static_assert(!std::is_copy_constructible_v<NoncopyableChild>);
static_assert(!std::is_copy_assignable_v<NoncopyableChild>);
static_assert(!std::is_copy_assignable_v<syscore::Mutex>);

TEST(Sync, ExceptionInsideGuardedBlockReleasesTheMutex) {
    syscore::Mutex m;
    try {
        syscore::AutoLock lock(m);
        throw IllegalOperationException();
    } catch (const IllegalOperationException&) {
    }
    std::atomic<bool> acquired{false};
    // Another thread must try the lock, because the owner could take it again even if the
    // exception had left it held. A mutex still held would make this join hang.
    std::thread([&] {
        syscore::AutoLock lock(m);
        acquired = true;
    }).join();
    EXPECT_TRUE(acquired);
}

}  // namespace
