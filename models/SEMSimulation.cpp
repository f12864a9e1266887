// Simulation of a model's data: X from the exogenous variables, U from the
// noise laws or given samples, Y by solving the structural equations row by
// row.

#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "samples/Sample.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// After row t of n: one text for each tenth of the rows, so at most ten a
// phase. The status sink only queues the text for the window.
void ShowProgress(SEM::Progress progress, const char* phase, int t, int n) {
    if (progress == SEM::Progress::Shown && (10LL * t) % n == 0) {
        SetStatusText(std::string(phase) + ToString(100LL * t / n) + "%");
    }
}

}  // namespace

void SEM::SeedNoise(std::uint32_t seed) {
    for (std::size_t i = 0; i < noise_.size(); ++i) {
        if (Distribution* law = noise_[i]->Law()) {
            law->GetRNG().SetSeed(seed + 7U * static_cast<std::uint32_t>(i));
        }
    }
}

double SEM::ExogenousValue(int position, int t, Random15& generator) {
    if (position < 1 || position > VariableCount()) {
        throw ModelError();
    }
    Variable& v = *variables_[position - 1];
    if (v.kind_ != Variable::kExogenous) {
        return 0.0;
    }
    if (v.fromRange_) {
        return generator.Uniform(v.min_, v.max_);
    }
    v.parser_.BindTime(static_cast<double>(t));
    return v.parser_.Evaluate();
}

bool SEM::DrawsExogenousValues() const {
    for (const auto& v : variables_) {
        if (v->kind_ == Variable::kExogenous && v->fromRange_) {
            return true;
        }
    }
    return false;
}

void SEM::SimulateExogenous(int n, Random15* generator, Progress progress) {
    if (n < 0) {
        throw ModelError();
    }
    Random15& draws = generator != nullptr ? *generator : exogenousGenerator_;
    const int K = PredeterminedCount();
    TMatrix x;
    if (K > 0) {
        x = TMatrix(n, K);
        std::vector<int> positions(static_cast<std::size_t>(nExo_));
        for (int j = 1; j <= nExo_; ++j) {
            positions[j - 1] = VariablePosition(Variable::kExogenous, j);
        }
        // Rows outer, variables inner: one draw per range variable per row.
        for (int t = 1; t <= n; ++t) {
            for (int j = 1; j <= nExo_; ++j) {
                x.At(t - 1, j - 1) = ExogenousValue(positions[j - 1], t, draws);
            }
            if (progress == Progress::Shown) {
                ShowProgress(progress, "Моделирование экзогенных переменных:выполнено ", t, n);
            }
        }
    }
    n_ = n;
    X_ = std::move(x);
}

void SEM::CheckExogenousSample() const {
    if (PredeterminedCount() > 0 && (X_.Rows() != n_ || X_.Cols() != PredeterminedCount())) {
        throw ModelError();
    }
}

void SEM::SimulateEndogenous(Progress progress) {
    CheckExogenousSample();
    U_ = TMatrix(n_, nEnd_);
    for (int i = 1; i <= nEnd_; ++i) {
        Error& item = *noise_[i - 1];
        Distribution* law = item.DrawsNoise() ? item.Law() : nullptr;
        for (int t = 1; t <= n_; ++t) {
            U_.At(t - 1, i - 1) = law != nullptr ? law->Random() : 0.0;
            ShowProgress(progress, "Моделирование шума:выполнено ", t, n_);
        }
    }
    SolveEndogenous(progress);
}

namespace {

// U from samples[i - 1] for equation i, every sample checked first.
template <class Samples, class SizeOf, class ValueAt>
TMatrix NoiseFromSamples(const Samples& samples, int nEnd, int n, SizeOf sizeOf, ValueAt valueAt,
                         SEM::Progress progress) {
    if (samples.size() < static_cast<std::size_t>(nEnd)) {
        throw ModelError();
    }
    for (int i = 0; i < nEnd; ++i) {
        if (sizeOf(samples[i]) < static_cast<std::size_t>(n)) {
            throw ModelError();
        }
    }
    TMatrix u(n, nEnd);
    // The sizes were checked above: the rows are written without range
    // checks, and the progress is looked at only when it is shown.
    for (int i = 1; i <= nEnd; ++i) {
        for (int t = 1; t <= n; ++t) {
            u.RowData(t - 1)[i - 1] = valueAt(samples[i - 1], t - 1);
            if (progress == SEM::Progress::Shown) {
                ShowProgress(progress, "Моделирование шума:выполнено ", t, n);
            }
        }
    }
    return u;
}

}  // namespace

void SEM::SimulateEndogenousFromSamples(std::span<const std::span<const double>> samples, Progress progress) {
    CheckExogenousSample();
    U_ = NoiseFromSamples(
        samples, nEnd_, n_, [](std::span<const double> s) { return s.size(); },
        [](std::span<const double> s, int k) { return s[k]; }, progress);
    SolveEndogenous(progress);
}

void SEM::SimulateEndogenousFromSamples(std::span<const Sample* const> samples, Progress progress) {
    CheckExogenousSample();
    U_ = NoiseFromSamples(
        samples, nEnd_, n_,
        [](const Sample* s) { return s != nullptr && s->Count() > 0 ? static_cast<std::size_t>(s->Count()) : 0; },
        [](const Sample* s, int k) { return s->xa(k); }, progress);
    SolveEndogenous(progress);
}

void SEM::SolveEndogenous(Progress progress) {
    Y_ = TMatrix(n_, nEnd_);
    const TMatrix Bi = B_.Inverse();
    const int K = PredeterminedCount();
    const bool hasX = K > 0;
    // B^-1 Gamma is the same for every row; each row then takes the product
    // with x_t, term by term as TMatrix::Multiply rounds it.
    const TMatrix BiGamma = hasX ? Bi.Multiply(Gamma_) : TMatrix();

    const std::vector<LagSlot> lags = LagSlots();
    // The lag slot of each column of X (lag 0 for an exogenous column), so
    // that a row's product reads a lagged value where it was computed
    // instead of through its copy in X, just stored.
    std::vector<LagSlot> byColumn(static_cast<std::size_t>(K), LagSlot{0, 0, 0});
    int deepest = 0;
    for (const LagSlot& slot : lags) {
        byColumn[static_cast<std::size_t>(slot.column)] = slot;
        deepest = std::max(deepest, slot.lag);
    }
    // From the row after the deepest lag on, every lagged value lies in Y:
    // such a column reads it at a fixed distance from the row's own values,
    // and an exogenous column (distance 0) reads its row of X.
    std::vector<std::ptrdiff_t> back(static_cast<std::size_t>(K), 0);
    for (int j = 0; j < K; ++j) {
        const LagSlot& slot = byColumn[static_cast<std::size_t>(j)];
        back[static_cast<std::size_t>(j)] =
            slot.lag == 0 ? 0 : static_cast<std::ptrdiff_t>(slot.lag) * nEnd_ - slot.endogenous;
    }

    // The sizes were fixed above, so the rows are read without range checks.
    // First B^-1 u_t of every row, into Y: it depends on no other row, so
    // the rows' products overlap, and the chain from one row to the next
    // below is only the lagged part.
    for (int row = 0; row < n_; ++row) {
        const double* u = U_.RowData(row);
        double* y = Y_.RowData(row);
        for (int i = 0; i < nEnd_; ++i) {
            const double* a = Bi.RowData(i);
            double sum = 0.0;
            for (int j = 0; j < nEnd_; ++j) {
                sum = static_cast<double>(sum + static_cast<long double>(a[j]) * u[j]);
            }
            y[i] = sum;
        }
    }
    static const double kZero = 0.0;
    for (int t = 1; t <= n_; ++t) {
        const int row = t - 1;
        double* y = Y_.RowData(row);
        if (hasX && t > deepest) {
            // The same operations as below, without the checks for lags
            // that reach before the first row.
            double* x = X_.RowData(row);
            for (const LagSlot& slot : lags) {
                x[slot.column] = y[slot.endogenous - static_cast<std::ptrdiff_t>(slot.lag) * nEnd_];
            }
            for (int i = 0; i < nEnd_; ++i) {
                const double* a = BiGamma.RowData(i);
                double sum = 0.0;
                for (int j = 0; j < K; ++j) {
                    const std::ptrdiff_t d = back[static_cast<std::size_t>(j)];
                    const double value = d == 0 ? x[j] : y[-d];
                    sum = static_cast<double>(sum + static_cast<long double>(a[j]) * value);
                }
                y[i] = static_cast<double>(static_cast<long double>(sum) + y[i]);
            }
        } else if (hasX) {
            double* x = X_.RowData(row);
            for (const LagSlot& slot : lags) {
                x[slot.column] = slot.lag < t ? Y_.RowData(row - slot.lag)[slot.endogenous] : 0.0;
            }
            for (int i = 0; i < nEnd_; ++i) {
                const double* a = BiGamma.RowData(i);
                double sum = 0.0;
                for (int j = 0; j < K; ++j) {
                    const LagSlot& slot = byColumn[static_cast<std::size_t>(j)];
                    const double* value = slot.lag == 0  ? x + j
                                          : slot.lag < t ? Y_.RowData(row - slot.lag) + slot.endogenous
                                                         : &kZero;
                    sum = static_cast<double>(sum + static_cast<long double>(a[j]) * *value);
                }
                // B^-1 Gamma x_t + B^-1 u_t, the sum rounded once.
                y[i] = static_cast<double>(static_cast<long double>(sum) + y[i]);
            }
        } else {
            for (int i = 0; i < nEnd_; ++i) {
                y[i] = static_cast<double>(static_cast<long double>(0.0) + y[i]);
            }
        }
        if (progress == Progress::Shown) {
            ShowProgress(progress, "Моделирование эндогенных переменных:выполнено ", t, n_);
        }
    }
    if (progress == Progress::Shown) {
        SetStatusText(std::string());
    }
}
