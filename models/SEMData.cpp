// The data files of a model: one sample text file per variable and per noise,
// exact samples written as a title line, "0 n" and the values with sixteen
// digits after the point, lines ended by a line feed. The reader is the
// sample reader, which takes either line end.

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "models/ModelError.h"
#include "models/ModelPaths.h"
#include "models/SEM.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <new>

namespace {

// The folder of the samples: "\Samples" and the noise texts, kept to 200
// characters counting the separator.
constexpr std::size_t kSamplesFolderCut = 200;

// "%.16lf", whatever the process locale.
void AppendFixed(std::string& text, double value) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 16);
    text.append(buffer, error == std::errc() ? end : buffer);
    text.push_back('\n');
}

// One data file; ModelError when it cannot be written whole.
void WriteDataFile(const std::string& path, const std::string& title, const TMatrix& data, int column) {
    std::string text = title + "\n0 " + std::to_string(data.Rows()) + "\n";
    for (int t = 0; t < data.Rows(); ++t) {
        AppendFixed(text, data.At(t, column));
    }
    platform::ReplacingFile file(path);
    file.Write(text);
    if (!file.Commit()) {
        Logger::Instance()->Log(file.Error());
        throw ModelError();
    }
    TraceMessage("Выборка записана в файл " + path);
}

}  // namespace

std::string SEM::NoiseName(int equation) const {
    CheckEquation(equation);
    const Error& item = *noise_[equation - 1];
    if (item.Index() == -1 || item.Law() == nullptr) {
        return "NULL";
    }
    return item.Law()->GetDescription(1);
}

void SEM::SaveSamples(const std::string& baseFolder) const {
    const int K = PredeterminedCount();
    if (n_ < 1 || Y_.Rows() != n_ || Y_.Cols() != nEnd_ || U_.Rows() != n_ || U_.Cols() != nEnd_ ||
        (K > 0 && (X_.Rows() != n_ || X_.Cols() != K))) {
        throw ModelError();
    }
    std::string samples = "\\Samples";
    for (int i = 1; i <= nEnd_; ++i) {
        samples += "_" + NoiseName(i);
    }
    if (samples.size() > kSamplesFolderCut) {
        samples.resize(kSamplesFolderCut);
    }
    const std::string modelFolder = JoinPath(baseFolder, PathComponent(name_));
    const std::string folder = JoinPath(modelFolder, PathComponent(samples.substr(1)));
    // A folder that cannot be made shows itself when its first file cannot.
    std::error_code ec;
    std::filesystem::create_directories(platform::ToOsPath(folder), ec);

    auto write = [&](const std::string& title, const TMatrix& data, int column) {
        WriteDataFile(JoinPath(folder, PathComponent(title + ".dat")), title, data, column);
    };
    for (int k = 1; k <= nEnd_; ++k) {
        write(VariableNameOf(Variable::kEndogenous, k), Y_, k - 1);
    }
    for (int k = 1; k <= nExo_; ++k) {
        write(VariableNameOf(Variable::kExogenous, k), X_, k - 1);
    }
    for (int k = 1; k <= nLag_; ++k) {
        write(VariableNameOf(Variable::kLagged, k), X_, nExo_ + k - 1);
    }
    for (int i = 1; i <= nEnd_; ++i) {
        write("e[" + std::to_string(i) + "](t)", U_, i - 1);
    }
}

void SEM::LoadData(const std::vector<std::string>& paths) {
    if (paths.size() != variables_.size()) {
        throw ModelError();
    }
    const int K = PredeterminedCount();
    TMatrix x;
    TMatrix y;
    int n = 0;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const Variable& v = *variables_[p];
        try {
            const Sample sample(paths[p], true);
            if (!sample.IsLoaded() || sample.Type() != 0 || sample.Count() < 1) {
                throw ModelError();
            }
            if (p == 0) {
                n = sample.Count();
                // No X without predetermined variables, as after a simulation.
                y = nEnd_ > 0 ? TMatrix(n, nEnd_) : TMatrix();
                x = K > 0 ? TMatrix(n, K) : TMatrix();
            } else if (sample.Count() != n) {
                throw ModelError();
            }
            TMatrix& target = v.kind_ == Variable::kEndogenous ? y : x;
            const int column = v.kind_ == Variable::kLagged ? nExo_ + v.number_ - 1 : v.number_ - 1;
            for (int t = 0; t < n; ++t) {
                target.At(t, column) = sample.xa(t);
            }
        } catch (const std::bad_alloc&) {
            throw ModelError();
        }
    }
    X_ = std::move(x);
    Y_ = std::move(y);
    n_ = n;
}
