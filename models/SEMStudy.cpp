// The study of estimates: N samples simulated from a model's true
// coefficients and noise laws, each estimated by one method, the estimates of
// every structural parameter (and optionally of every reduced-form
// coefficient) written as sample files, each value right after its
// replication, so that memory does not grow with N.

#include "core/Log.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/ModelPaths.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "platform/OpenFileLimit.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Descriptors the process may hold besides the study's files: the standard
// streams, the log, sockets of the network services.
constexpr long kReservedFiles = 64;

// The open output files of a run, closed whatever way the run ends.
class OutputFiles {
public:
    OutputFiles() = default;
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;
    // A run that fails part way keeps the values it wrote: each file
    // replaces its old one then too, whole.
    ~OutputFiles() {
        for (const auto& file : files_) {
            if (!file->Commit()) Logger::Instance()->Log(file->Error());
        }
    }

    // Each file is written beside its old one, which it replaces only when
    // it is closed, so that an interrupted run never leaves a fragment.
    void Open(const std::string& path, const std::string& title, int count) {
        auto file = std::make_unique<platform::ReplacingFile>(path);
        if (!file->IsOpen()) {
            Logger::Instance()->Log(file->Error());
            throw ModelError();
        }
        files_.push_back(std::move(file));
        paths_.push_back(path);
        const std::string head = title + "\n0 " + std::to_string(count) + "\n";
        Put(files_.size() - 1, head.data(), head.size());
    }

    // A file of text lines only.
    void Open(const std::string& path) {
        auto file = std::make_unique<platform::ReplacingFile>(path);
        if (!file->IsOpen()) {
            Logger::Instance()->Log(file->Error());
            throw ModelError();
        }
        files_.push_back(std::move(file));
        paths_.push_back(path);
    }

    void Text(std::size_t file, const char* data, std::size_t size) { Put(file, data, size); }

    // "%.16lf\n", whatever the process locale, without allocating.
    void Value(std::size_t file, double value) {
        char buffer[400];
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 16);
        if (error != std::errc()) {
            throw ModelError();
        }
        *end = '\n';
        Put(file, buffer, static_cast<std::size_t>(end - buffer) + 1);
    }

    void EmptyLine(std::size_t file) { Put(file, "\n", 1); }

    // Closes every file in the order opened, passing each path on; a file
    // that does not close cleanly throws after all are closed.
    void CloseAll() {
        bool failed = false;
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (!files_[i]->Commit()) {
                Logger::Instance()->Log(files_[i]->Error());
                failed = true;
            }
            TraceMessage("Выборка записана в файл " + paths_[i]);
        }
        files_.clear();
        if (failed) {
            throw ModelError();
        }
    }

private:
    void Put(std::size_t file, const char* data, std::size_t size) {
        if (!files_[file]->Write(data, size)) {
            Logger::Instance()->Log(files_[file]->Error());
            throw ModelError();
        }
    }

    std::vector<std::unique_ptr<platform::ReplacingFile>> files_;
    std::vector<std::string> paths_;
};

// Appends value in general form with `digits` significant digits, as
// "%.*g" writes it whatever the process locale, without allocating.
char* PutGeneral(char* at, char* end, double value, int digits) {
    const auto [next, error] = std::to_chars(at, end, value, std::chars_format::general, digits);
    if (error != std::errc()) {
        throw ModelError();
    }
    return next;
}

char* PutText(char* at, char* end, const char* text) {
    while (*text != '\0') {
        if (at == end) {
            throw ModelError();
        }
        *at++ = *text++;
    }
    return at;
}

// Replaces the count on line 2 of a sample file written by the run.
void SetSampleCount(const std::string& path, int count) {
    std::string text;
    {
        std::FILE* f = platform::OpenFile(path, "rb");
        if (f == nullptr) {
            throw ModelError();
        }
        char buffer[65536];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            text.append(buffer, got);
        }
        const bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (failed) {
            throw ModelError();
        }
    }
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos) {
        throw ModelError();
    }
    text.replace(first + 1, second - first - 1, "0 " + std::to_string(count));
    platform::ReplacingFile file(path);
    file.Write(text);
    if (!file.Commit()) {
        Logger::Instance()->Log(file.Error());
        throw ModelError();
    }
}

// A private copy, taken under the statistics lock: the registered model keeps
// its data and coefficients whatever happens, and a criterion on a worker
// thread never meets it half-changed.
std::unique_ptr<SEM> LockedCopy(const SEM& model) {
    syscore::AutoLock lock(ModelStatisticsLock());
    return model.Copy();
}

// The noise laws' names, which end a run's folder name.
std::string NoiseSuffix(const SEM& model, int nEnd) {
    std::string suffix;
    for (int i = 1; i <= nEnd; ++i) {
        suffix += "_" + model.NoiseName(i);
    }
    return suffix;
}

// One seed fixes the exogenous sample, drawn once for every replication, and
// the noise.
void SeedAndDrawExogenous(SEM& model, int seed, int rows) {
    model.ExogenousGenerator().Seed(seed);
    model.SeedNoise(static_cast<std::uint32_t>(seed));
    model.SimulateExogenous(rows, nullptr, SEM::Progress::Silent);
}

}  // namespace

std::unique_ptr<SEM> SEM::Copy() const {
    auto copy = std::make_unique<SEM>();
    for (const auto& v : variables_) {
        std::unique_ptr<Variable> variable;
        switch (v->kind_) {
        case Variable::kEndogenous:
            variable = Variable::NewEndogenous(v->number_);
            break;
        case Variable::kExogenous:
            variable = v->fromRange_ ? Variable::NewExogenousRange(v->number_, v->min_, v->max_)
                                     : Variable::NewExogenousExpression(v->number_, v->expression_);
            break;
        default:
            variable = Variable::NewLagged(v->number_, v->lag_, v->endogenous_);
            break;
        }
        copy->variables_.push_back(std::move(variable));
    }
    copy->nEnd_ = nEnd_;
    copy->nExo_ = nExo_;
    copy->nLag_ = nLag_;
    copy->included_ = included_;
    copy->name_ = name_;
    copy->B_ = B_;
    copy->Gamma_ = Gamma_;
    copy->X_ = X_;
    copy->U_ = U_;
    copy->Y_ = Y_;
    copy->B0_ = B0_;
    copy->Gamma0_ = Gamma0_;
    copy->Pi_ = Pi_;
    copy->n_ = n_;
    for (const auto& item : noise_) {
        copy->noise_.push_back(item->Law() != nullptr
                                   ? std::make_unique<Error>(*item->Law(), item->LawName(), item->Index())
                                   : std::make_unique<Error>());
    }
    copy->k_ = k_;
    copy->simN_ = simN_;
    copy->method_ = method_;
    copy->estReduceForm_ = estReduceForm_;
    copy->xi1_ = xi1_;
    copy->xi2_ = xi2_;
    copy->depth_ = depth_;
    copy->equation_ = equation_;
    copy->parameter_ = parameter_;
    copy->exogenousGenerator_ = exogenousGenerator_;
    return copy;
}

TMatrix SEM::EquationCovarianceFactor(int equation) const {
    CheckEquation(equation);
    const int K = PredeterminedCount();
    if (K > 0 && (X_.Rows() != n_ || X_.Cols() != K)) {
        throw ModelError();
    }
    // P0 = (B^-1 Gamma)', K x nEnd; the columns of the other included
    // endogenous variables, in list order.
    const TMatrix P0 = B_.Inverse().Multiply(Gamma_).Transpose();
    std::vector<int> others;
    for (int p = 0; p < VariableCount(); ++p) {
        const Variable& v = *variables_[p];
        if (included_[equation - 1][p] && v.kind_ == Variable::kEndogenous && v.number_ != equation) {
            others.push_back(v.number_ - 1);
        }
    }
    TMatrix Pii(K, static_cast<int>(others.size()));
    for (int c = 0; c < Pii.Cols(); ++c) {
        for (int j = 0; j < K; ++j) {
            Pii.At(j, c) = P0.At(j, others[c]);
        }
    }
    const TMatrix Xi = IncludedPredeterminedSample(equation);
    // X Pi_i is the part of the endogenous regressors that X predicts.
    const TMatrix predicted = K > 0 ? X_.Multiply(Pii) : TMatrix(n_, 0);
    const int m = Pii.Cols();
    const int k = Xi.Cols();
    const TMatrix a = predicted.Transpose().Multiply(predicted);
    const TMatrix b = predicted.Transpose().Multiply(Xi);
    const TMatrix d = Xi.Transpose().Multiply(Xi);
    TMatrix Q(m + k, m + k);
    for (int r = 0; r < m; ++r) {
        for (int c = 0; c < m; ++c) Q.At(r, c) = a.At(r, c);
        for (int c = 0; c < k; ++c) {
            Q.At(r, m + c) = b.At(r, c);
            Q.At(m + c, r) = b.At(r, c);
        }
    }
    for (int r = 0; r < k; ++r) {
        for (int c = 0; c < k; ++c) Q.At(m + r, m + c) = d.At(r, c);
    }
    return Q.Inverse();
}

SEM::StudyOutcome SEM::SimulateEstimates(const std::string& baseFolder, int N, int n, int seed, int method,
                                         double xi1, double xi2, bool reducedForm,
                                         const StudyProgress& progress) const {
    const std::unique_ptr<SEM> model = LockedCopy(*this);
    SEM& m = *model;
    const int K = m.PredeterminedCount();
    const int nEnd = m.nEnd_;
    if (N < 1 || n < 1 || n <= K || method < 0 || method > 5 || nEnd < 1 || m.SystemIdentification() == 0) {
        throw ModelError();
    }
    for (int i = 1; i <= nEnd; ++i) {
        if (n <= m.CountIncludedPredetermined(i) + m.CountIncludedEndogenous(i) - 1) {
            throw ModelError();
        }
    }
    const std::vector<std::string> names = m.ParameterNames();
    const std::string methodText = MethodName(method, xi1, xi2);
    const int P = static_cast<int>(names.size());
    const long files = P + (reducedForm ? 2L * nEnd * K : 0L);
    if (files + kReservedFiles > platform::RaiseOpenFileLimit()) {
        throw ModelError();
    }

    std::string leaf = methodText + "_" + ToString(static_cast<long long>(N)) + "_" +
                       ToString(static_cast<long long>(n)) + "_" + ToString(static_cast<long long>(seed));
    leaf += NoiseSuffix(m, nEnd);
    StudyOutcome outcome;
    outcome.folder = JoinPath(JoinPath(baseFolder, PathComponent(m.name_)), PathComponent(leaf));
    // Every file name is made before the folder, so that a name that cannot
    // be one refuses the run before anything exists.
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        paths.push_back(JoinPath(outcome.folder, PathComponent(name + ".dat")));
    }
    auto piName = [](int I, int j) { return "(" + std::to_string(I) + "," + std::to_string(j) + ")"; };
    if (reducedForm) {
        for (const std::string& prefix : {std::string("pi_reduce"), "pi" + methodText}) {
            for (int I = 1; I <= nEnd; ++I) {
                for (int j = 1; j <= K; ++j) {
                    paths.push_back(JoinPath(outcome.folder, PathComponent(prefix + piName(I, j) + ".dat")));
                }
            }
        }
    }
    // A folder that cannot be made shows itself when its first file cannot.
    std::error_code ec;
    std::filesystem::create_directories(platform::ToOsPath(outcome.folder), ec);

    OutputFiles out;
    for (int p = 0; p < P; ++p) {
        out.Open(paths[p], names[p], N);
    }
    for (std::size_t f = P; f < paths.size(); ++f) {
        const int index = static_cast<int>(f) - P;
        out.Open(paths[f], "pi" + piName(index % (nEnd * K) / K + 1, index % K + 1), N);
    }

    SeedAndDrawExogenous(m, seed, n);

    const TMatrix trueB = m.B_;
    const TMatrix trueGamma = m.Gamma_;
    auto writePi = [&](const TMatrix& pi, std::size_t first) {
        for (int I = 0; I < nEnd; ++I) {
            for (int j = 0; j < K; ++j) {
                out.Value(first + static_cast<std::size_t>(I) * K + j, pi.At(I, j));
            }
        }
    };
    for (int r = 1; r <= N; ++r) {
        m.SimulateEndogenous(Progress::Silent);
        m.B0_ = trueB;
        m.Gamma0_ = trueGamma;
        m.Estimate(method, xi1, xi2);
        const std::vector<double> values = m.ParameterValues();
        for (int p = 0; p < P; ++p) {
            out.Value(static_cast<std::size_t>(p), values[p]);
        }
        if (reducedForm) {
            // Both reduced forms on all n rows: least squares, then B^-1
            // Gamma of the estimates just made, which a second estimation on
            // the same data would repeat value for value.
            m.Pi_ = m.OlsReducedForm();
            writePi(m.Pi_, static_cast<std::size_t>(P));
            m.Pi_ = m.B_.Inverse().Multiply(m.Gamma_);
            writePi(m.Pi_, static_cast<std::size_t>(P) + static_cast<std::size_t>(nEnd) * K);
        }
        m.B_ = m.B0_;
        m.Gamma_ = m.Gamma0_;
        outcome.replications = r;
        if (progress && !progress(r, N)) {
            outcome.cancelled = true;
            break;
        }
    }

    if (!outcome.cancelled) {
        // One factor per equation that has parameters.
        std::vector<TMatrix> factors(static_cast<std::size_t>(nEnd));
        for (int p = 1; p <= P; ++p) {
            const int i = m.EquationOfParameter(p);
            const int s = m.ParameterPositionInEquation(i, p);
            TMatrix& factor = factors[i - 1];
            if (factor.Rows() == 0) {
                factor = m.EquationCovarianceFactor(i);
            }
            out.EmptyLine(static_cast<std::size_t>(p - 1));
            out.Value(static_cast<std::size_t>(p - 1), std::sqrt(factor.At(s - 1, s - 1)));
        }
    }
    out.CloseAll();
    if (outcome.cancelled) {
        // The files say how many values they hold.
        for (const std::string& path : paths) {
            SetSampleCount(path, outcome.replications);
        }
    }
    return outcome;
}

SEM::ForecastOutcome SEM::SimulateForecasts(const std::string& baseFolder, int N, int n, int h, int seed,
                                            bool byOls, int method, double xi1, double xi2, double q,
                                            const StudyProgress& progress) const {
    const std::unique_ptr<SEM> model = LockedCopy(*this);
    SEM& m = *model;
    const int K = m.PredeterminedCount();
    const int nEnd = m.nEnd_;
    const long long dfResidual = static_cast<long long>(n) - K;
    const long long dfLaw = dfResidual - nEnd + 1;
    if (N < 1 || n < 1 || h < 1 || K < 1 || nEnd < 1 || dfLaw < 1 || !(q >= 0.0) || !std::isfinite(q) ||
        static_cast<long long>(n) + h > 2147483647LL) {
        throw ModelError();
    }
    if (!byOls) {
        if (method < 0 || method > 5 || m.SystemIdentification() == 0) {
            throw ModelError();
        }
        for (int i = 1; i <= nEnd; ++i) {
            if (n <= m.CountIncludedPredetermined(i) + m.CountIncludedEndogenous(i) - 1) {
                throw ModelError();
            }
        }
    }
    if (2L * nEnd + 1 + kReservedFiles > platform::RaiseOpenFileLimit()) {
        throw ModelError();
    }

    std::string leaf = "Prognoz_" + (byOls ? std::string("Reduce") : MethodName(method, xi1, xi2)) + "_" +
                       ToString(static_cast<long long>(N)) + "_" + ToString(static_cast<long long>(n)) + "_" +
                       ToString(static_cast<long long>(seed));
    leaf += NoiseSuffix(m, nEnd);
    ForecastOutcome outcome;
    outcome.folder = JoinPath(JoinPath(baseFolder, PathComponent(m.name_)), PathComponent(leaf));
    std::vector<std::string> names;
    for (int i = 1; i <= nEnd; ++i) {
        names.push_back(m.VariableNameOf(1, i));
    }
    std::vector<std::string> intervalPaths;
    std::vector<std::string> errorPaths;
    for (const std::string& name : names) {
        intervalPaths.push_back(JoinPath(outcome.folder, PathComponent(name + ".int")));
        errorPaths.push_back(JoinPath(outcome.folder, PathComponent(name + ".dat")));
    }
    const std::string tauPath = JoinPath(outcome.folder, "ellipsoid.tau");
    std::error_code ec;
    std::filesystem::create_directories(platform::ToOsPath(outcome.folder), ec);

    // Files 0 .. nEnd - 1 the intervals, nEnd .. 2 nEnd - 1 the errors, then
    // the ellipsoid.
    OutputFiles out;
    for (const std::string& path : intervalPaths) {
        out.Open(path);
    }
    for (int i = 0; i < nEnd; ++i) {
        out.Open(errorPaths[i], names[i], N);
    }
    out.Open(tauPath);
    const std::size_t tauFile = 2 * static_cast<std::size_t>(nEnd);

    SeedAndDrawExogenous(m, seed, n + h);

    const TMatrix trueB = m.B_;
    const TMatrix trueGamma = m.Gamma_;
    m.B0_ = trueB;
    m.Gamma0_ = trueGamma;
    char line[512];
    char* const lineEnd = line + sizeof line;
    for (int r = 1; r <= N; ++r) {
        m.SimulateEndogenous(Progress::Silent);
        // One fit serves the ellipsoid, the point and the interval forecast:
        // each would fit the same first n rows again to the same values.
        m.EstimateReducedForm(byOls, method, xi1, xi2, n);
        m.B_ = trueB;
        m.Gamma_ = trueGamma;
        // The future rows; the forecast fills their lagged columns from the
        // first n rows of Y and from its own earlier steps.
        TMatrix future = m.X_.SubMatrix(n, n + h - 1, 0, K - 1);
        const TMatrix forecast = m.ForecastRows(future, n);
        const TMatrix Xfit = m.X_.SubMatrix(0, n - 1, 0, K - 1);
        const TMatrix Yfit = m.Y_.SubMatrix(0, n - 1, 0, nEnd - 1);
        const TMatrix residuals = Yfit.Subtract(Xfit.Multiply(m.Pi_.Transpose()));
        const TMatrix S =
            residuals.Transpose().Multiply(residuals).MultiplyScalar(1.0 / static_cast<double>(dfResidual));
        const TMatrix xh = future.SubMatrix(h - 1, h - 1, 0, K - 1);
        const double c = xh.Multiply(Xfit.Transpose().Multiply(Xfit).Inverse()).Multiply(xh.Transpose()).At(0, 0);
        const long double bound = (static_cast<long double>(c) + 1.0L) * q * nEnd * dfResidual / dfLaw;
        TMatrix e(1, nEnd);
        for (int i = 0; i < nEnd; ++i) {
            e.At(0, i) = forecast.At(h - 1, i) - m.Y_.At(n + h - 1, i);
        }
        const double T = e.Multiply(S.Inverse()).Multiply(e.Transpose()).At(0, 0);
        const double R = static_cast<double>(bound);
        if (T <= R) {
            ++outcome.inside;
        }
        for (int i = 0; i < nEnd; ++i) {
            const double point = forecast.At(h - 1, i);
            const double truth = m.Y_.At(n + h - 1, i);
            const double half = static_cast<double>(std::sqrt(S.At(i, i) * bound));
            char* at = PutText(line, lineEnd, "(");
            at = PutGeneral(at, lineEnd, point, 5);
            at = PutText(at, lineEnd, ") ");
            at = PutGeneral(at, lineEnd, point - half, 5);
            at = PutText(at, lineEnd, " <= ");
            at = PutGeneral(at, lineEnd, truth, 5);
            at = PutText(at, lineEnd, " <= ");
            at = PutGeneral(at, lineEnd, point + half, 5);
            at = PutText(at, lineEnd, "\n");
            out.Text(static_cast<std::size_t>(i), line, static_cast<std::size_t>(at - line));
            out.Value(static_cast<std::size_t>(nEnd + i), point - truth);
        }
        char* at = PutGeneral(line, lineEnd, T, 5);
        at = PutText(at, lineEnd, " <= ");
        at = PutGeneral(at, lineEnd, R, 5);
        at = PutText(at, lineEnd, "\n");
        out.Text(tauFile, line, static_cast<std::size_t>(at - line));
        outcome.replications = r;
        if (progress && !progress(r, N)) {
            outcome.cancelled = true;
            break;
        }
    }
    // The share of the samples done, so a cancelled run's files agree.
    char* at = PutText(line, lineEnd, "True: ");
    at = PutGeneral(at, lineEnd, 100.0 * outcome.inside / outcome.replications, 15);
    at = PutText(at, lineEnd, "\n");
    out.Text(tauFile, line, static_cast<std::size_t>(at - line));
    out.CloseAll();
    if (outcome.cancelled) {
        for (const std::string& path : errorPaths) {
            SetSampleCount(path, outcome.replications);
        }
    }
    return outcome;
}
