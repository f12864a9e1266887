/*
 * Runs the two maximum searches over a Stat's objective and records their course and outcome. Each
 * entry function builds a Trace, wraps the Stat in a StatObjective and passes that to the search
 * core, which calls back for values, derivatives and feasibility and reports its events. The
 * adapter turns those events into trace lines and counts, which the entry function prints as a
 * closing summary. NoteOutcome then carries the result into the Stat's failure fields, which
 * several searches of one estimation share.
 */
#include "engine/StatMaximizers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "platform/TextEncoding.h"
#include "samples/SearchCore.h"
#include "samples/Stat.h"

namespace {

// The limit is an atomic read on its own, so relaxed order is enough; it implies nothing about the
// state of other options.
int MaxIterations() { return GlobalOptions.MaxIteration.load(std::memory_order_relaxed); }

// The trace file of one call: open from level 3, lines marked detailed only
// from level 4. Numbers in the stream's default form, six digits.
class Trace {
public:
    // The level is read once, so a change during a search does not affect this call. Mode "w"
    // empties the previous trace as soon as the object is built.
    Trace() : level_(GetTraceLevel()) {
        if (level_ >= 3) file_ = platform::OpenFile(kTraceFileName, "w");
    }
    ~Trace() {
        if (file_ != nullptr) std::fclose(file_);
    }
    // A copy would hold the same FILE pointer, and the second destructor would close it again.
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool On() const { return file_ != nullptr; }
    bool Detailed() const { return file_ != nullptr && level_ >= 4; }

    // The arguments go straight to fprintf, so each must match its conversion: %ld for the long
    // counters, %d for int, %g for double.
    template <class... A>
    void Put(const char* format, A... args) {
        if (file_ != nullptr) std::fprintf(file_, format, args...);
    }
    // Uses fputs, so a percent sign in the text is written as it stands.
    void Text(const char* text) {
        if (file_ != nullptr) std::fputs(text, file_);
    }

private:
    int level_;
    std::FILE* file_ = nullptr;
};

// Stat::Objective for the search core, counting evaluations and writing
// the events to the trace.
class StatObjective final : public SearchObjective {
public:
    StatObjective(Stat& stat, Trace& trace, bool newton, int parameter)
        : stat_(stat), trace_(trace), newton_(newton), parameter_(parameter) {}

    // The Stat computes in long double and the core works in double, so the result is narrowed
    // here. Only calls made through this adapter are counted: when the Stat forms a derivative by
    // differences, its own Objective calls do not add to values.
    double Value() override {
        ++values;
        return static_cast<double>(stat_.Objective());
    }
    double Derivative(int i) override {
        ++derivatives;
        return static_cast<double>(stat_.ObjectiveDerivative(i));
    }
    double SecondDerivative(int i, int j) override {
        ++secondDerivatives;
        return static_cast<double>(stat_.ObjectiveSecondDerivative(i, j));
    }
    bool Feasible() override { return stat_.PointFeasible() != 0; }

    void Started(double f) override {
        if (newton_)
            trace_.Put("\n Начальное значение x = %g, f = %g\n", stat_.law->GetParameter(parameter_), f);
        else
            trace_.Put("\nНач. значение функции %g\n", f);
    }
    // The status bar depends on the Stat's log threshold, not on the trace level, so it can be
    // updated with no trace file open. In UTF-8 the longest text takes 68 bytes with its
    // terminator (16+1+11+1+14+1+23+1), within the 96 of the buffer.
    void IterationStarted(int iteration, double f) override {
        trace_.Put("\n_%d_", iteration);
        if (Logger::IsEnabled(2, stat_.logConfig)) {
            char text[96];
            std::snprintf(text, sizeof text, "Итерация %d Функция %.16g", iteration, f);
            Logger::Instance()->SetStatus(text);
        }
    }
    void ProbeFailed() override { trace_.Text("?"); }
    // The arrays are indexed by law parameter, and those not being estimated are skipped, so
    // printed indices may have gaps: with estimated = {1,0,1} only t[0] and t[2] appear.
    void DirectionChosen(const double* x, const double* d, const char* estimated, int n, int rule) override {
        if (!trace_.On()) return;
        for (int i = 0; i < n; ++i)
            if (estimated[i]) trace_.Put("\nt[%d]=%g\ts[%d]=%g", i, x[i], i, d[i]);
        trace_.Put("\nНаправление поиска: %s", SearchMethodName(rule));
        if (trace_.Detailed()) trace_.Text("\n<<<");
    }
    void LinePoint(double step, double value) override {
        if (trace_.Detailed()) trace_.Put("\nla=%g f=%g ", step, value);
    }
    void StepBelowTolerance() override { trace_.Text("\nНаправление выбрано неудачно !!!"); }
    void GrowStarted() override {
        if (trace_.Detailed()) trace_.Text("\n>>>");
    }
    void Moved(const double* x, const double* g, const char* estimated, int n, double f,
               double gradientLength) override {
        if (!trace_.On()) return;
        for (int i = 0; i < n; ++i)
            if (estimated[i]) trace_.Put("\n t[%d]=%g\t df/dt[%d]=%g", i, x[i], i, g[i]);
        if (trace_.Detailed()) trace_.Put("\nf(t) = %g\ndf/dt=%g\n", f, gradientLength);
    }
    void Bracket(double left, double x, double right) override {
        trace_.Put("\n Удачная тройка (%g,%g,%g)\n", left, x, right);
    }
    void Curvature(double d2) override {
        if (trace_.Detailed()) trace_.Put("\n 2-я производная %g\n", d2);
    }
    void NewtonStep(double d2, double d1, double t) override {
        if (trace_.Detailed()) trace_.Put("\n 2-я производная %g\n 1-я производная %g\n x_опт = %g\n", d2, d1, t);
    }
    void Trial(double t, double value) override {
        if (trace_.Detailed()) trace_.Put("\n x = %g f = %g \n", t, value);
    }
    // Keeps the count and the exit reason for the summary that follows the search. The parameter
    // hides the member of the same name, hence this->exit. The iteration limit is named in the
    // trace only for the Newton search.
    void Finished(SearchExit exit, int count) override {
        iterations = count;
        this->exit = exit;
        switch (exit) {
        case SearchExit::NoDirection:
            trace_.Text("\nВыход из-за невозможности выбрать направление");
            break;
        case SearchExit::ParameterTolerance:
            trace_.Text(newton_ ? "\nВыход по переменным\n" : "\nВыход из-за достижения требуемой точности по переменным");
            break;
        case SearchExit::FunctionTolerance:
            trace_.Text(newton_ ? "\nВыход по функции\n" : "\nВыход из-за достижения требуемой точности по функции");
            break;
        case SearchExit::IterationLimit:
            if (newton_) trace_.Text("\nВыход по числу итераций\n");
            break;
        case SearchExit::NoLeftBracket:
            trace_.Text("\n Не найдена граница слева\n");
            break;
        case SearchExit::NoRightBracket:
            trace_.Text("\n Не найдена граница справа\n");
            break;
        case SearchExit::BracketNarrow:
            break;
        case SearchExit::Stopped:
            trace_.Text("\nВыход по запросу остановки\n");
            break;
        }
    }

    long values = 0;
    long derivatives = 0;
    long secondDerivatives = 0;
    int iterations = 0;
    SearchExit exit = SearchExit::IterationLimit;

private:
    // Held by reference: the Stat and the Trace must outlive the adapter, so the callers declare
    // the Trace first.
    Stat& stat_;
    Trace& trace_;
    bool newton_;
    int parameter_;
};

// The first search of an estimation that did not reach its maximum names
// the estimation's problem.
void NoteOutcome(Stat& stat, const SearchOutcome& outcome) {
    // Set before the early return below, so a later search without an estimate still raises the
    // flag when an earlier problem is already recorded.
    if (outcome.NoEstimate()) stat.estimateFailed = true;
    // The first problem wins: if one search ends with a problem after 50 iterations and the next
    // after 80, the text and the 50 stay.
    if (!stat.estimationProblem.empty()) return;
    stat.estimationProblem = outcome.Problem();
    // An outcome without a problem leaves the convergence fields untouched.
    if (stat.estimationProblem.empty()) return;
    stat.notConverged = true;
    stat.notConvergedAfter = outcome.iterations;
}

}  // namespace

// Hands the core the law, the method code, the tolerances, the width of the Stat's range and
// est_subj, then notes the outcome and writes the summary.
long double MaximizeByDirectionSearch(Stat* stat, int n, double epsx, double epsf) {
    Trace trace;
    trace.Put("\n Метод поиска %d\n", stat->search);
    trace.Put("\n Точность по переменным %g, по функции %g\n", epsx, epsf);
    // The parameter index is read only in Newton mode, so 0 is a mere filler here.
    StatObjective objective(*stat, trace, false, 0);
    SearchOutcome outcome;
    double f;
    try {
        // The same search as the newer estimation's (samples/Maximizers.h).
        f = EstimationSearch(*stat->law, n, stat->search, epsx, epsf, MaxIterations(),
                             stat->rangeRight - stat->rangeLeft, stat->est_subj, objective, &outcome);
    } catch (const std::bad_alloc&) {
        // This path skips NoteOutcome, so the Stat's failure fields stay as they were; the 0
        // returned is not an objective value.
        ReportOutOfMemory("для поиска максимума");
        return 0;
    }
    NoteOutcome(*stat, outcome);
    trace.Put("\n\nМаксимум функции                          %g", f);
    trace.Put("\nЧисло итераций                            %d", objective.iterations);
    trace.Put("\nЧисло вычислений функции                  %ld", objective.values);
    trace.Put("\nЧисло вычислений производной по параметру %ld\n", objective.derivatives);
    return f;
}

// Checks the start, lets the core bracket the maximum and refine it over parameter i, and notes
// the outcome before deciding whether a summary is due.
long double NewtonMaximize1D(Stat* stat, int i, double epsx, double epsf) {
    Distribution& law = *stat->law;
    // The walks pull trial points back towards the start, so the start must
    // be a point of the law as a whole, not only of parameter i.
    if (!law.IsParameterValid(i) || !law.AreParametersValid()) {
        if (Logger::IsEnabled(4, stat->logConfig)) Logger::Instance()->Log("Начальное значение не допустимо");
        return 0;
    }
    // Opened only after the start is accepted, so a refused start leaves the previous trace file
    // as it was.
    Trace trace;
    trace.Text("\n Метод Ньютона \n");
    trace.Put("\n Точность по переменным %g, по функции %g\n", epsx, epsf);
    StatObjective objective(*stat, trace, true, i);
    SearchOutcome outcome;
    const double f = BracketNewtonSearch(law, i, epsx, epsf, MaxIterations(), objective, &outcome);
    NoteOutcome(*stat, outcome);
    // With no bracket on one side there is no optimum to summarise; Finished has already traced
    // which side failed, and the value found is still returned.
    if (objective.exit == SearchExit::NoLeftBracket || objective.exit == SearchExit::NoRightBracket) return f;
    trace.Put("\n\nОптимальное значение                      %g", law.GetParameter(i));
    trace.Put("\nМаксимум функции                          %g", f);
    trace.Put("\nЧисло итераций                            %d", objective.iterations);
    trace.Put("\nЧисло вычислений функции                  %ld", objective.values);
    trace.Put("\nЧисло вычислений 1-й производной          %ld", objective.derivatives);
    trace.Put("\nЧисло вычислений 2-й производной          %ld\n", objective.secondDerivatives);
    return f;
}
