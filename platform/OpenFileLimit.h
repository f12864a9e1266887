#pragma once
// How many files the process may hold open at once. Runs that keep one file
// per simulated quantity open for their whole length ask for the most they
// can get before they create anything.

namespace platform {

// Raises the soft limit of open files to the hard limit and returns the soft
// limit then in force; a very large number when there is no limit.
long RaiseOpenFileLimit();

}  // namespace platform
