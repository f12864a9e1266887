#pragma once
// Starting another program beside this one, without a shell between: the
// arguments reach it as they are, whatever characters they hold. And where
// this program itself lives.

#include <string>
#include <vector>

namespace platform {

// Starts the program (looked up in PATH) with the CP1251 arguments,
// converted to the system's encoding, and does not wait for it; its end is
// collected in the background. False when it could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// The full path of the running executable, in code page 1251; empty when
// the system does not tell.
std::string ExecutablePath();

}  // namespace platform
