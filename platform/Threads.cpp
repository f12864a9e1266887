/*
 * Thin layer over pthreads and sysconf. A thread begun by StartNativeThread must later be either
 * joined or detached, once, for its resources to be released; after that its handle must not be
 * used again.
 */
#include "platform/Threads.h"

#include <algorithm>
#include <type_traits>

#include <pthread.h>
#include <unistd.h>

namespace platform {

static_assert(std::is_same_v<pthread_t, NativeThread>, "NativeThread holds a pthread_t");

namespace {

// Returns 0 when the query fails, which drops out of the maximum taken in StartNativeThread.
std::size_t DefaultStackSize() {
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    return size;
}

}  // namespace

bool StartNativeThread(void* (*entry)(void*), void* argument, std::size_t stackSize,
                       NativeThread& thread) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    // A Windows stack size only commits memory within a larger reservation;
    // here it is a hard limit, so never go below the platform default.
    const long page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    std::size_t size = std::max({stackSize, DefaultStackSize(), std::size_t(PTHREAD_STACK_MIN)});
    // Rounds up to whole pages: with 4096-byte pages, 10000 becomes 12288 and 8192 stays.
    size = (size + page - 1) / page * page;
    pthread_attr_setstacksize(&attr, size);
    pthread_t created;
    const int rc = pthread_create(&created, &attr, entry, argument);
    pthread_attr_destroy(&attr);
    if (rc != 0) return false;
    // Written only on success, so after a failure the caller's handle keeps its old value.
    thread = created;
    return true;
}

void JoinNativeThread(NativeThread thread) { pthread_join(thread, nullptr); }

void DetachNativeThread(NativeThread thread) { pthread_detach(thread); }

bool IsCallingThread(NativeThread thread) { return pthread_equal(thread, pthread_self()) != 0; }

int OnlineProcessorCount() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 when it cannot tell; callers still get a usable count.
    return n > 0 ? static_cast<int>(n) : 1;
}

std::uint32_t CallingThreadId() { return static_cast<std::uint32_t>(gettid()); }

}  // namespace platform
