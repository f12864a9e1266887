#pragma once
// The search algorithms shared by the maximisers of parameter estimation
// (samples/Maximizers.h) and those of the older engine (engine/): the
// direction search and the one-parameter bracketing and Newton search, over
// an objective given as callbacks. Each caller supplies the objective and
// its derivatives at the law's current parameters, whether a point may be
// evaluated at all, and, when it keeps a trace, the events of the search.
//
// The direction search (rule: 0 random, 1 coordinates in turn, 2 signs of
// trial steps of size eps, 3 gradient, 4 conjugate gradient with the
// Fletcher-Reeves beta, 5 with the Polak-Ribiere-like beta; 4 and 5 restart
// with the gradient every nEst iterations): each direction is probed 1e-6
// ahead and behind; a line search halves or doubles the step (from 0.001)
// and takes parabola steps once three points are known, at most 100 points
// per line. It ends after maxIterations iterations, when a move is shorter
// than eps in every parameter (not under rule 1), when the objective gains
// less than epsf, when no ascent direction is found, or, polled once per
// iteration, when the thread's running task is asked to stop
// (GuiWaitStopCheck::StopRequested). The accepted probe
// is recorded at the step where it was taken, so that the point chosen is
// always the point whose value is returned. The law is left at the best
// point on every exit.
//
// The one-parameter search walks down (and, failing that, up) from the
// start in doubling steps until the objective falls, then narrows that
// bracket with Newton steps, bisecting where Newton leaves the bracket or
// the curvature is not negative; it polls the stop at every step. The caller
// checks the start.
//
// Random directions come from a 15-bit generator of the call, seeded with
// 390625: a call repeats itself on any thread whatever others draw. Working
// state is per call: a few arrays of the parameter count, nothing per value.

#include <string>

class Distribution;

// Seed of the random directions of every call.
inline constexpr int kDirectionSeed = 390625;

// Why a search ended.
enum class SearchExit {
    NoDirection,         // every probe failed
    ParameterTolerance,  // the move was below eps in every parameter
    FunctionTolerance,   // the objective gained less than epsf
    IterationLimit,
    NoLeftBracket,       // one-parameter search: no fall found below the start
    NoRightBracket,      //   nor above it
    BracketNarrow,       //   the bracket became narrower than eps
    Stopped,             // the thread's task was asked to stop
};

// What every window, report and log line says of an estimate whose search
// stopped on its iteration limit: "оценка не сошлась за N итераций".
std::string NotConvergedText(int iterations);

// How a search ended and where: the objective at the law's final point,
// whether the law may be evaluated there, the exit and the iterations.
struct SearchOutcome {
    double value = 0;
    bool feasible = true;
    SearchExit exit = SearchExit::FunctionTolerance;
    int iterations = 0;
    bool searched = false;  // a search ran (false: nothing to move)

    // The final point is no estimate: outside the law's domain, or the
    // objective there is not a number above -1e100.
    bool Impossible() const;
    // No estimate at all: an impossible point, or a stopped search.
    bool NoEstimate() const { return Impossible() || exit == SearchExit::Stopped; }
    // What the reports say of the estimate ("оценка не сошлась ..."): a
    // stop, an impossible point, the iteration limit, no bracket of the
    // maximum; empty when the search reached its tolerances at a possible
    // point.
    std::string Problem() const;
};

class SearchObjective {
public:
    virtual ~SearchObjective() = default;
    // At the law's current parameters.
    virtual double Value() = 0;
    virtual double Derivative(int i) = 0;
    virtual double SecondDerivative(int i, int j) = 0;
    // Whether the law's current parameters may be evaluated.
    virtual bool Feasible() = 0;

    // Events of the searches, for a trace; nothing by default.
    virtual void Started(double /*f*/) {}
    virtual void IterationStarted(int /*iteration*/, double /*f*/) {}
    virtual void ProbeFailed() {}
    // The accepted direction d at x (entries of estimated parameters, flag
    // non-zero, in use) and the rule that gave it.
    virtual void DirectionChosen(const double* /*x*/, const double* /*d*/, const char* /*estimated*/, int /*n*/,
                                 int /*rule*/) {}
    // A point of the line search evaluated (probes and rule-2 trials are not).
    virtual void LinePoint(double /*step*/, double /*value*/) {}
    // The halving went below eps.
    virtual void StepBelowTolerance() {}
    virtual void GrowStarted() {}
    // After the move: the point, the derivatives (zeros under rules 0 to 2),
    // the value, and the length of the derivative vector.
    virtual void Moved(const double* /*x*/, const double* /*g*/, const char* /*estimated*/, int /*n*/, double /*f*/,
                       double /*gradientLength*/) {}
    // One-parameter search: the bracket L < x < R, the second derivative
    // taken, a Newton step's first derivative and point, a trial.
    virtual void Bracket(double /*left*/, double /*x*/, double /*right*/) {}
    virtual void Curvature(double /*d2*/) {}
    virtual void NewtonStep(double /*d2*/, double /*d1*/, double /*t*/) {}
    virtual void Trial(double /*t*/, double /*value*/) {}
    virtual void Finished(SearchExit /*exit*/, int /*iterations*/) {}
};

// Over the law's parameters 0..parameterCount-1 of which the estimated ones
// move. Returns the best objective value; with nothing estimated, the value
// at the start (no event).
//
// scales, when given, holds one positive number per parameter: the search
// then runs on each parameter divided by its scale, so that steps, probes,
// tolerances and directions mean the same whatever the unit of the data
// (a scale in the hundreds and a shape near 1 otherwise make the gradient
// rules crawl). The events still get points and derivatives in the law's
// own units.
double DirectionSearch(Distribution& law, int parameterCount, int rule, double eps, double epsf, int maxIterations,
                       SearchObjective& objective, const double* scales = nullptr, SearchOutcome* outcome = nullptr);

// The search of both estimation paths: the direction search, under the
// gradient rules (3 to 5) on the parameters scaled by StartingScales with
// the data's spread, the other rules unscaled. Under the point types of
// extreme points (2, 3, 12, 13), whose objectives have kinks where no
// direction climbs, a Nelder-Mead simplex on the scaled parameters then
// goes on from where it stopped, restarting until a restart gains less than
// epsf. Fills outcome when given.
double EstimationSearch(Distribution& law, int parameterCount, int rule, double eps, double epsf, int maxIterations,
                        double spread, int pointType, SearchObjective& objective, SearchOutcome* outcome = nullptr);

// Scales for DirectionSearch from the law's current (starting) parameters:
// the power of two at or below the size of each value; for shifts and
// truncation points the size plus spread (the data's range, ignored unless
// finite and positive), so that a shift starting near 0 still moves in the
// data's unit; 1 for mixture weights and for values that are 0 or not
// finite. Powers of two make the scaling exact.
void StartingScales(const Distribution& law, int parameterCount, double spread, double* scales);

// Over parameter i alone, from its current value; the start must be
// feasible. Returns the best value found; the start value and its objective
// come back when no bracket is found.
double BracketNewtonSearch(Distribution& law, int i, double eps, double epsf, int maxIterations,
                           SearchObjective& objective, SearchOutcome* outcome = nullptr);
