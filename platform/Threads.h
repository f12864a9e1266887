#pragma once
// Operating-system threads at their plainest: start one with a stack size,
// join or let go of it, tell whether it is the calling thread, and the few
// facts the task engine asks of the system (processors, thread identifier).
// The thread wrapper and its registry (core/Thread.h) build on these.

#include <cstddef>
#include <cstdint>

namespace platform {

// The system's handle of a started thread; a value, copied freely.
using NativeThread = unsigned long;

// Starts entry(argument) on a new thread whose stack is at least stackSize
// bytes and never less than the system's default, rounded up to whole
// pages. False, with nothing started, when the system refuses.
bool StartNativeThread(void* (*entry)(void*), void* argument, std::size_t stackSize,
                       NativeThread& thread);

// Waits for the thread's end and releases it. Not on the thread itself.
void JoinNativeThread(NativeThread thread);
// Lets the thread release itself when it ends.
void DetachNativeThread(NativeThread thread);
// True when called on the thread itself.
bool IsCallingThread(NativeThread thread);

// The processors the system reports online (at least 1).
int OnlineProcessorCount();

// The calling thread's system-wide identifier.
std::uint32_t CallingThreadId();

}  // namespace platform
