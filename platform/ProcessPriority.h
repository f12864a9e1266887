#pragma once
// The scheduling priority of the calling thread, which runs the long
// simulations of the older windows: lowered to the least the system offers
// and set back afterwards. An unprivileged process may lower its priority
// but usually not raise it again; the caller then learns that.

namespace platform {

// The priority now (a nice value: higher runs less); false when it cannot
// be read.
bool CurrentPriority(int& priority);
// To the lowest priority; false when refused.
bool LowestPriority();
// Back to a priority read earlier; false when refused.
bool SetPriority(int priority);

}  // namespace platform
