#pragma once
// The maximisers of the older engine: the direction search over a Stat's
// estimated law parameters and the one-parameter Newton method. Both run the
// search core of samples/SearchCore.h on Stat::Objective and its
// derivatives, testing trial points with Stat::PointFeasible, and leave the
// best point found in the law.
//
// At trace level ("Trace") 3 and above each call rewrites the trace file
// "traceLevel().txt" in the current directory with the course of the
// search, at level 4 with every line-search point and Newton step as well.
// While the Stat's log threshold admits level 2 the direction search shows
// its iteration and objective in the status bar. The iteration limit is the
// program-wide "MaxIteration", read at every call.
//
// Random directions come from a generator of the call seeded with 390625,
// so that two calls with the same law and options give the same result.
// One thread at a time (the trace file is one for the process).

class Stat;

// The trace file's name.
inline constexpr char kTraceFileName[] = "traceLevel().txt";

// n is the law's parameter count; epsx and epsf the tolerances on the
// parameters and on the objective. Returns the largest objective value
// reached; 0 (with the out-of-memory report) when working memory cannot be
// had. The law needs at least one estimated parameter.
long double MaximizeByDirectionSearch(Stat* stat, int n, double epsx, double epsf);

// Over parameter i alone. Returns the best objective value; 0 without any
// change, logging "Начальное значение не допустимо" at level 4, when the
// start is out of range.
long double NewtonMaximize1D(Stat* stat, int i, double epsx, double epsf);
