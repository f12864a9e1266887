#include "samples/SearchCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/GuiThread.h"
#include "core/Random15.h"
#include "core/SmallNumerics.h"
#include "distributions/Distribution.h"

namespace {

// The (step, objective) pairs of one line search: at most 100, and only
// values that are numbers of magnitude below 1e100.
class LinePoints {
public:
    static constexpr int kCapacity = 100;

    void Clear() { n_ = 0; }
    void Add(double step, double value) {
        if (n_ < kCapacity && std::fabs(value) < 1e100) {
            step_[n_] = step;
            value_[n_] = value;
            ++n_;
        }
    }
    int Count() const { return n_; }
    double Step(int i) const { return step_[i]; }
    double Value(int i) const { return value_[i]; }
    // The vertex of the parabola through pairs i, j and l; 0 when it does
    // not open downwards.
    double Vertex(int i, int j, int l, double coef[3]) const {
        return FitParabola(step_[i], step_[j], step_[l], value_[i], value_[j], value_[l], coef);
    }

private:
    std::array<double, kCapacity> step_;
    std::array<double, kCapacity> value_;
    int n_ = 0;
};

// The law's estimated parameters at c*(x + s*d): x and d in units of the
// scales c.
class Line {
public:
    Line(Distribution& law, SearchObjective& objective, const std::vector<char>& estimated, const double* c,
         const double* x, const double* d)
        : law_(law), obj_(objective), estimated_(estimated), c_(c), x_(x), d_(d) {}

    void Set(double s) {
        const int n = static_cast<int>(estimated_.size());
        for (int j = 0; j < n; ++j)
            if (estimated_[static_cast<std::size_t>(j)]) law_.SetParameter(j, c_[j] * (x_[j] + s * d_[j]));
    }
    // The objective at x + s*d when the point may be evaluated.
    bool Try(double s, double& value) {
        Set(s);
        if (!obj_.Feasible()) return false;
        value = obj_.Value();
        return true;
    }

private:
    Distribution& law_;
    SearchObjective& obj_;
    const std::vector<char>& estimated_;
    const double* c_;
    const double* x_;
    const double* d_;
};

}  // namespace

std::string NotConvergedText(int iterations) {
    const int tens = iterations % 100, ones = iterations % 10;
    const char* word = "итераций";
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            word = "итерацию";
        else if (ones >= 2 && ones <= 4)
            word = "итерации";
    }
    return "оценка не сошлась за " + std::to_string(iterations) + " " + word;
}

bool SearchOutcome::Impossible() const { return !feasible || !(value > -1e100) || !std::isfinite(value); }

std::string SearchOutcome::Problem() const {
    if (!searched) return {};
    if (exit == SearchExit::Stopped) return "оценка не сошлась: поиск остановлен";
    if (Impossible())
        return "оценка не сошлась: в найденной точке целевая функция не вычисляется (точка вне области закона)";
    if (exit == SearchExit::IterationLimit) return NotConvergedText(iterations);
    if (exit == SearchExit::NoLeftBracket || exit == SearchExit::NoRightBracket)
        return "оценка не сошлась: не найден отрезок, содержащий максимум";
    return {};
}

namespace {

// The law's state at the end of a search, for the caller's outcome.
void Conclude(SearchOutcome* outcome, SearchObjective& obj, double f, SearchExit exit, int iterations) {
    if (outcome == nullptr) return;
    outcome->value = f;
    outcome->feasible = obj.Feasible();
    outcome->exit = exit;
    outcome->iterations = iterations;
    outcome->searched = true;
}

}  // namespace

void StartingScales(const Distribution& law, int parameterCount, double spread, double* scales) {
    const bool spreadUsable = std::isfinite(spread) && spread > 0 && spread < 1e100;
    for (int j = 0; j < parameterCount; ++j) {
        const int kind = law.GetParameterKind(j);
        const double v = std::fabs(law.GetParameter(j));
        double c = v;
        if (kind == kMixtureWeightKind)
            c = 1;
        else if ((kind == kShiftKind || kind == kLowerThresholdKind || kind == kUpperThresholdKind ||
                  kind == kLeftCutKind || kind == kRightCutKind) &&
                 spreadUsable)
            c = v + spread;
        // A power of two, so that moving to the scaled units and back is
        // exact and a search that does not move leaves the law as it was.
        int exponent = 0;
        if (std::isfinite(c) && c > 0 && c < 1e100) std::frexp(c, &exponent);
        scales[j] = std::ldexp(1.0, exponent == 0 ? 0 : exponent - 1);
    }
}

double DirectionSearch(Distribution& law, int parameterCount, int rule0, double eps, double epsf, int maxIterations,
                       SearchObjective& obj, const double* scales, SearchOutcome* outcome) {
    int n = parameterCount;
    if (n > law.GetParameterCount()) n = law.GetParameterCount();
    if (n < 0) n = 0;
    std::vector<char> estimated(static_cast<std::size_t>(n));
    int nEst = 0;
    for (int j = 0; j < n; ++j)
        if (law.GetEstimated(j) != 0) {
            estimated[static_cast<std::size_t>(j)] = 1;
            ++nEst;
        }
    double f = obj.Value();
    if (nEst == 0) {
        if (outcome != nullptr) *outcome = SearchOutcome{f, obj.Feasible()};
        return f;
    }

    Random15 random(kDirectionSeed);
    const int search = rule0;
    // x, g and d in units of the scales c; the events get them in the law's
    // own units (xs, gs, ds).
    std::vector<double> work(8 * static_cast<std::size_t>(n), 0.0);
    double* x = work.data();
    double* g = x + n;
    double* d = g + n;
    double* c = d + n;
    double* xs = c + n;
    double* gs = xs + n;
    double* ds = gs + n;
    double* u = ds + n;
    for (int j = 0; j < n; ++j) c[j] = scales != nullptr ? scales[j] : 1.0;
    auto isEstimated = [&](int j) { return estimated[static_cast<std::size_t>(j)] != 0; };
    auto inLawUnits = [&](const double* from, double* to, bool derivative) {
        for (int j = 0; j < n; ++j) to[j] = derivative ? from[j] / c[j] : from[j] * c[j];
        return to;
    };

    for (int j = 0; j < n; ++j) {
        if (!isEstimated(j)) continue;
        x[j] = law.GetParameter(j) / c[j];
        if (search >= 3) g[j] = c[j] * obj.Derivative(j);
    }
    obj.Started(f);
    Line line(law, obj, estimated, c, x, u);
    LinePoints points;
    int k = 0;
    int restarts = 0;
    double h = 0.001;
    double A1 = 1, A2 = 1, B1 = 1, B2 = 1;
    double vertex = 0;
    double coef[3] = {0, 0, 0};

    SearchExit exit = SearchExit::IterationLimit;
    int iteration = 0;
    for (; iteration < maxIterations; ++iteration) {
        if (GuiWaitStopCheck::StopRequested()) {
            exit = SearchExit::Stopped;
            break;
        }
        points.Clear();
        vertex = 0;
        obj.IterationStarted(iteration, f);
        const double fPrev = f;
        points.Add(0, f);
        if (h < eps) h = 0.001;
        if (restarts == nEst) {
            restarts = 0;
            h = 0.001;
        }
        for (k %= n; !isEstimated(k); k = (k + 1) % n) {
        }

        // The direction.
        int rule = search;
        if ((rule == 4 || rule == 5) && restarts == 0) rule = 3;
        switch (rule) {
        case 0:
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) d[j] = random.Uniform(-1, 1);
            break;
        case 1:
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) d[j] = j == k ? 1 : 0;
            break;
        case 2:
            for (int j = 0; j < n; ++j) {
                if (!isEstimated(j)) continue;
                law.SetParameter(j, c[j] * (x[j] + eps));
                const double fPlus = obj.Feasible() ? obj.Value() : f - 1;
                law.SetParameter(j, c[j] * (x[j] - eps));
                const double fMinus = obj.Feasible() ? obj.Value() : f - 1;
                law.SetParameter(j, c[j] * x[j]);
                d[j] = (fPlus > fMinus && fPlus > f) ? 1 : (fMinus > fPlus && fMinus > f) ? -1 : 0;
            }
            break;
        case 3:
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) d[j] = g[j];
            break;
        case 4:
        case 5: {
            const double beta = rule == 4 ? (A2 == 0 ? A1 : A1 / A2) : (B2 == 0 ? B1 : B1 / B2);
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) d[j] = beta * d[j] + g[j];
            break;
        }
        default:
            break;
        }
        for (int j = 0; j < n; ++j) {
            if (!isEstimated(j)) continue;
            if (std::fabs(d[j]) >= 1e100) d[j] = std::copysign(1.0, d[j]);
            if (law.GetParameterKind(j) == kMixtureWeightKind && std::fabs(d[j]) > 1) d[j] = std::copysign(1.0, d[j]);
        }
        // On scaled parameters the line runs along the direction of unit
        // length u, so that the probe and the first step are 1e-6 and 0.001
        // of the parameters' sizes, not of a gradient that vanishes near the
        // maximum, where steps of its size drown in the objective's rounding.
        // The conjugate rules go on from d itself.
        auto unitLine = [&] {
            double length = 0;
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) length += d[j] * d[j];
            length = std::sqrt(length);
            const double by = scales != nullptr && length > 0 && std::isfinite(length) ? length : 1;
            for (int j = 0; j < n; ++j) u[j] = isEstimated(j) ? d[j] / by : 0;
        };
        unitLine();
        auto reverse = [&] {
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) {
                    d[j] = -d[j];
                    u[j] = -u[j];
                }
        };

        // Probes just ahead and just behind; a random direction when both fail.
        // Along a unit direction a probe 1e-6 long cannot see the maximum
        // closer than about that: there a second pair, 1e-9 long.
        constexpr double kProbe = 0.000001;
        const int probeLengths = scales != nullptr ? 2 : 1;
        bool accepted = false;
        double probe = 0;
        double probeStep = kProbe;
        for (int attempt = 0; attempt < 4 * nEst + 1 && !accepted; ++attempt) {
            for (int length = 0; length < probeLengths && !accepted; ++length) {
                probeStep = length == 0 ? kProbe : kProbe * 0.001;
                // A pair that fails leaves the direction as it came for the
                // next length; one behind that succeeds leaves it reversed.
                for (int side = 0; side < 2 && !accepted; ++side) {
                    accepted = line.Try(probeStep, probe) && probe > f;
                    if (!accepted) reverse();
                }
            }
            if (accepted) break;
            for (int j = 0; j < n; ++j)
                if (isEstimated(j)) d[j] = random.Uniform(-1, 1);
            unitLine();
            rule = 0;
            obj.ProbeFailed();
        }
        if (!accepted) {
            exit = SearchExit::NoDirection;
            break;
        }
        // The accepted probe is recorded where it was taken, so that the
        // value chosen below is always that of the point the law is moved to.
        points.Add(probeStep, probe);
        obj.DirectionChosen(inLawUnits(x, xs, false), inLawUnits(u, ds, false), estimated.data(), n, rule);

        // Shrinking from 2h until a step reaches f.
        h = 2 * h;
        double trial = f - 1;
        bool firstPass = true;
        bool firstReached = false;
        do {
            h /= 2;
            if (h < eps) {
                h = eps;
                obj.StepBelowTolerance();
                // Without a second recorded value the point stays where it is.
                trial = points.Count() >= 2 ? points.Value(1) : f - 1;
                break;
            }
            double value = 0;
            if (line.Try(h, value)) {
                trial = value;
                points.Add(h, value);
                obj.LinePoint(h, value);
            } else {
                trial = f - 1;
            }
            if (firstPass) firstReached = !(trial < f);
            firstPass = false;
        } while (trial < f);
        f = trial;

        // Growing while the steps pay, by parabola steps once they predict well.
        if (firstReached) {
            obj.GrowStarted();
            double value = trial;
            bool valid = true;
            for (int c = 1;; ++c) {
                f = value;
                if (c >= 4 && points.Count() >= 3 && vertex > 0 &&
                    std::fabs(EvalParabola(h, coef) - f) <= 0.1 * std::fabs(f - fPrev))
                    h = vertex;
                else
                    h = 2 * h;
                const int m = points.Count();
                if (c >= 3 && m >= 3) vertex = points.Vertex(m - 3, m - 2, m - 1, coef);
                valid = line.Try(h, value);
                if (valid) {
                    points.Add(h, value);
                    obj.LinePoint(h, value);
                }
                // A step that has run off to infinity is no step.
                if (!(valid && value > f && std::fabs(h - vertex) > eps && std::isfinite(h))) break;
            }
            const int m = points.Count();
            if (m >= 3) vertex = points.Vertex(m - 3, m - 2, m - 1, coef);
        } else {
            const int m = points.Count();
            if (m >= 3) vertex = points.Vertex(0, m - 2, m - 1, coef);
        }
        if (vertex > 0) {
            double value = 0;
            if (line.Try(vertex, value)) {
                points.Add(vertex, value);
                obj.LinePoint(vertex, value);
            }
        }

        // The best recorded point, the earliest of equals.
        h = 0;
        f = fPrev;
        for (int i = 0; i < points.Count(); ++i)
            if (points.Value(i) > f) {
                h = points.Step(i);
                f = points.Value(i);
            }
        for (int j = 0; j < n; ++j)
            if (isEstimated(j)) x[j] += h * u[j];
        line.Set(0);

        A1 = A2 = B1 = B2 = 0;
        for (int j = 0; j < n; ++j) {
            if (!isEstimated(j) || search < 3) continue;
            const double gOld = g[j];
            if (h > 0) g[j] = c[j] * obj.Derivative(j);
            A1 += g[j] * g[j];
            A2 += gOld * gOld;
            B1 += (g[j] - gOld) * g[j];
            B2 += gOld * d[j];
        }
        obj.Moved(inLawUnits(x, xs, false), inLawUnits(g, gs, true), estimated.data(), n, f, std::sqrt(A1));
        ++restarts;
        ++k;

        bool shortMove = true;
        for (int j = 0; j < n; ++j)
            if (isEstimated(j) && std::fabs(h * u[j]) >= eps) shortMove = false;
        if (shortMove && rule != 1) {
            exit = SearchExit::ParameterTolerance;
            break;
        }
        if (std::fabs(f - fPrev) < epsf) {
            // A conjugate direction that gains nothing says that conjugacy
            // is lost, not that the maximum is reached: once more from the
            // gradient.
            if ((search == 4 || search == 5) && rule != 3) {
                restarts = nEst;
                continue;
            }
            exit = SearchExit::FunctionTolerance;
            break;
        }
    }
    // Probes and line points may have left the law elsewhere.
    line.Set(0);
    obj.Finished(exit, iteration);
    Conclude(outcome, obj, f, exit, iteration);
    return f;
}

namespace {

// Nelder-Mead on the estimated parameters over their scales c, from the
// law's point of value f: for objectives with kinks, where a gradient search
// stops on a ridge that no single direction climbs. Restarts from the best
// vertex until a restart gains less than epsf. Leaves the law at the best
// vertex and returns its value.
double SimplexPolish(Distribution& law, const std::vector<int>& moving, const std::vector<double>& c, double f,
                     double eps, double epsf, SearchObjective& obj, SearchExit& exit, int& iterations) {
    const int m = static_cast<int>(moving.size());
    const auto vertices = static_cast<std::size_t>(m + 1);
    std::vector<double> y(vertices * static_cast<std::size_t>(m)), value(vertices), centre(static_cast<std::size_t>(m)),
        trial(static_cast<std::size_t>(m)), second(static_cast<std::size_t>(m));
    auto row = [&](std::size_t v) { return y.data() + v * static_cast<std::size_t>(m); };
    auto evaluate = [&](const double* point) {
        for (int k = 0; k < m; ++k) law.SetParameter(moving[static_cast<std::size_t>(k)], c[static_cast<std::size_t>(k)] * point[k]);
        if (!obj.Feasible()) return -HUGE_VAL;
        const double v = obj.Value();
        return std::isfinite(v) && v > -1e100 ? v : -HUGE_VAL;
    };
    // Enough for a contraction to 1e-13 of the scale many times over.
    const int kMaxIterations = 5000 * (m + 1);
    constexpr double kSize = 1e-13;
    const double size = std::max(eps, kSize);
    for (int k = 0; k < m; ++k) row(0)[k] = law.GetParameter(moving[static_cast<std::size_t>(k)]) / c[static_cast<std::size_t>(k)];
    value[0] = f;
    for (int restart = 0; restart < 20; ++restart) {
        const double start = value[0];
        for (std::size_t v = 1; v < vertices; ++v) {
            std::copy(row(0), row(0) + m, row(v));
            row(v)[v - 1] += 0.01 * std::max(1.0, std::fabs(row(0)[v - 1]));
            value[v] = evaluate(row(v));
        }
        for (;; ++iterations) {
            if (GuiWaitStopCheck::StopRequested()) {
                exit = SearchExit::Stopped;
                break;
            }
            if (iterations >= kMaxIterations) {
                exit = SearchExit::IterationLimit;
                break;
            }
            // Best first, worst last.
            for (std::size_t a = 1; a < vertices; ++a)
                for (std::size_t b = a; b > 0 && value[b] > value[b - 1]; --b) {
                    std::swap(value[b], value[b - 1]);
                    std::swap_ranges(row(b), row(b) + m, row(b - 1));
                }
            double diameter = 0;
            for (std::size_t v = 1; v < vertices; ++v)
                for (int k = 0; k < m; ++k) diameter = std::max(diameter, std::fabs(row(v)[k] - row(0)[k]));
            if (diameter < size) {
                exit = SearchExit::ParameterTolerance;
                break;
            }
            const std::size_t worst = vertices - 1;
            std::fill(centre.begin(), centre.end(), 0.0);
            for (std::size_t v = 0; v < worst; ++v)
                for (int k = 0; k < m; ++k) centre[static_cast<std::size_t>(k)] += row(v)[k] / m;
            auto along = [&](double t, std::vector<double>& to) {
                for (int k = 0; k < m; ++k) {
                    const auto q = static_cast<std::size_t>(k);
                    to[q] = centre[q] + t * (row(worst)[k] - centre[q]);
                }
                return evaluate(to.data());
            };
            const double reflected = along(-1, trial);
            if (reflected > value[0]) {
                const double expanded = along(-2, second);
                const bool grow = expanded > reflected;
                std::copy_n((grow ? second : trial).data(), m, row(worst));
                value[worst] = grow ? expanded : reflected;
            } else if (reflected > value[worst - 1]) {
                std::copy_n(trial.data(), m, row(worst));
                value[worst] = reflected;
            } else {
                const bool outside = reflected > value[worst];
                const double contracted = along(outside ? -0.5 : 0.5, second);
                if (outside ? contracted >= reflected : contracted > value[worst]) {
                    std::copy_n(second.data(), m, row(worst));
                    value[worst] = contracted;
                } else {
                    for (std::size_t v = 1; v < vertices; ++v) {
                        for (int k = 0; k < m; ++k) row(v)[k] = row(0)[k] + 0.5 * (row(v)[k] - row(0)[k]);
                        value[v] = evaluate(row(v));
                    }
                }
            }
        }
        for (std::size_t a = 1; a < vertices; ++a)
            if (value[a] > value[0]) {
                std::swap(value[a], value[0]);
                std::swap_ranges(row(a), row(a) + m, row(0));
            }
        if (exit != SearchExit::ParameterTolerance || !(value[0] - start >= epsf)) break;
    }
    evaluate(row(0));
    return value[0];
}

// Point types whose objectives have kinks: the extreme points of interval
// records, where the point changes with the parameters.
bool Kinked(int pointType) {
    return pointType == 2 || pointType == 3 || pointType == 12 || pointType == 13;
}

}  // namespace

double EstimationSearch(Distribution& law, int parameterCount, int rule, double eps, double epsf, int maxIterations,
                        double spread, int pointType, SearchObjective& objective, SearchOutcome* outcome) {
    const int count = std::max(0, std::min(parameterCount, law.GetParameterCount()));
    std::vector<double> scales(static_cast<std::size_t>(count));
    StartingScales(law, count, spread, scales.data());
    SearchOutcome own;
    SearchOutcome& result = outcome != nullptr ? *outcome : own;
    double f = DirectionSearch(law, parameterCount, rule, eps, epsf, maxIterations, objective,
                               rule >= 3 ? scales.data() : nullptr, &result);
    if (!Kinked(pointType) || !result.searched || result.exit == SearchExit::Stopped || !(f > -1e100)) return f;
    std::vector<int> moving;
    std::vector<double> c;
    for (int j = 0; j < count; ++j)
        if (law.GetEstimated(j) != 0) {
            moving.push_back(j);
            c.push_back(scales[static_cast<std::size_t>(j)]);
        }
    SearchExit exit = SearchExit::ParameterTolerance;
    int iterations = 0;
    f = SimplexPolish(law, moving, c, f, eps, epsf, objective, exit, iterations);
    result.value = f;
    result.feasible = objective.Feasible();
    result.exit = exit;
    result.iterations += iterations;
    return f;
}

namespace {

// Halvings towards the best point before a trial point counts as not
// feasible; after 64 the trial point equals the best point to the last bit.
constexpr int kMaxHalvings = 100;

// theta_i := v, halved towards m while the point is not feasible. False when
// the cap is reached first.
bool PullBack(Distribution& law, SearchObjective& obj, int i, double m, double& v) {
    law.SetParameter(i, v);
    for (int halvings = 0; !obj.Feasible(); ++halvings) {
        if (halvings == kMaxHalvings) return false;
        v = (m + v) / 2;
        law.SetParameter(i, v);
    }
    return true;
}

}  // namespace

double BracketNewtonSearch(Distribution& law, int i, double eps, double epsf, int maxIterations,
                           SearchObjective& obj, SearchOutcome* outcome) {
    const double x0 = law.GetParameter(i);
    const double f0 = obj.Value();
    obj.Started(f0);
    int n = 0;
    double m = x0;
    double r = f0;
    double u = 2e100;
    double t = 0.001;
    auto restart = [&](SearchExit exit) {
        law.SetParameter(i, x0);
        obj.Finished(exit, n);
        Conclude(outcome, obj, f0, exit, n);
        return f0;
    };

    // Downward walk in doubling steps while the objective does not fall.
    double v = m - t;
    while (v > -1e100) {
        if (GuiWaitStopCheck::StopRequested()) return restart(SearchExit::Stopped);
        if (++n > maxIterations) break;
        if (!PullBack(law, obj, i, m, v)) break;
        const double F = obj.Value();
        if (F < r) break;
        u = m;
        m = v;
        r = F;
        t *= 2;
        v = m - t;
    }
    if (n > maxIterations || v <= -1e100) return restart(SearchExit::NoLeftBracket);

    // Upward walk, when no downward step was taken.
    if (u == 2e100) {
        t = 0.001;
        u = m + t;
        while (u < 1e100) {
            if (GuiWaitStopCheck::StopRequested()) return restart(SearchExit::Stopped);
            if (++n > maxIterations) break;
            if (!PullBack(law, obj, i, m, u)) break;
            const double F = obj.Value();
            if (F < r) break;
            v = m;
            m = u;
            r = F;
            t *= 2;
            u = m + t;
        }
        if (n > maxIterations || u >= 1e100) return restart(SearchExit::NoRightBracket);
    }

    // Newton steps inside the bracket [v, u] around the best point m.
    obj.Bracket(v, m, u);
    law.SetParameter(i, m);
    double H = obj.SecondDerivative(i, i);
    obj.Curvature(H);
    SearchExit exit = SearchExit::BracketNarrow;
    while (u - v > eps) {
        if (GuiWaitStopCheck::StopRequested()) {
            exit = SearchExit::Stopped;
            break;
        }
        if (++n > maxIterations) {
            exit = SearchExit::IterationLimit;
            break;
        }
        double c;
        if (H < 0) {
            law.SetParameter(i, m);
            const double G = obj.Derivative(i);
            c = m - G / H;
            obj.NewtonStep(H, G, c);
            if (c >= u || c <= v) c = G >= 0 ? (m + u) / 2 : (m + v) / 2;
        } else {
            c = u - m >= m - v ? (m + u) / 2 : (m + v) / 2;
        }
        law.SetParameter(i, c);
        // A point inside a bracket of feasible ends is feasible for the laws
        // we know; one that is not counts as no better.
        const double F = obj.Feasible() ? obj.Value() : r;
        obj.Trial(c, F);
        bool bestMoved = false;
        if (F > r) {
            if (std::fabs(m - c) < eps || std::fabs(r - F) < epsf) {
                exit = std::fabs(m - c) < eps ? SearchExit::ParameterTolerance : SearchExit::FunctionTolerance;
                m = c;
                r = F;
                break;
            }
            if (m < c)
                v = m;
            else
                u = m;
            m = c;
            r = F;
            bestMoved = true;
        } else if (c > m) {
            u = c;
        } else {
            v = c;
        }
        if (H < 0 && bestMoved) {
            law.SetParameter(i, c);
            H = obj.SecondDerivative(i, i);
        }
        obj.Bracket(v, m, u);
    }
    law.SetParameter(i, m);
    obj.Finished(exit, n);
    Conclude(outcome, obj, r, exit, n);
    return r;
}
