// The data files of a model: one sample text file per variable and per noise,
// exact samples written as a title line, "0 n" and the values with sixteen
// digits after the point, lines ended by a line feed. The reader is the
// sample reader, which takes either line end.

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "models/ModelError.h"
#include "models/ModelPaths.h"
#include "models/SEM.h"
#include "platform/OpenFileLimit.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

namespace {

// The folder of the samples: "\Samples" and the noise texts, kept to 200
// characters counting the separator.
constexpr std::size_t kSamplesFolderCut = 200;

// Values between two calls of the progress: a block of about 80 KB of text,
// so that a stop is answered within a millisecond or so.
constexpr int kSaveBlock = 4096;

// Descriptors the process may hold besides the data files: the standard
// streams, the log, sockets of the network services.
constexpr long kReservedFiles = 64;

// "%.16lf\n", whatever the process locale; text has room reserved, so
// nothing is allocated per value.
void AppendFixed(std::string& text, double value) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 16);
    text.append(buffer, error == std::errc() ? end : buffer);
    text.push_back('\n');
}

// One data file being written beside its old one.
struct DataFile {
    std::string title;
    const TMatrix* data;
    int column;
    std::unique_ptr<platform::ReplacingFile> file;
};

// Writes what the file holds so far; ModelError when it cannot.
void Flush(DataFile& out, std::string& text) {
    if (!out.file->Write(text)) {
        Logger::Instance()->Log(out.file->Error());
        throw ModelError();
    }
    text.clear();
}

// The folders of path that do not exist yet, the outermost last.
std::vector<std::filesystem::path> MissingFolders(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (std::filesystem::path p = path; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    return missing;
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

bool SEM::SaveSamples(const std::string& baseFolder, const SaveProgress& progress) const {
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

    // Folders made here that a write which does not complete leaves behind
    // are removed after its files (only when empty).
    struct FolderCleanup {
        std::vector<std::filesystem::path> made;
        bool keep = false;
        ~FolderCleanup() {
            if (keep) return;
            std::error_code ignored;
            for (const auto& p : made) std::filesystem::remove(p, ignored);
        }
    } cleanup;
    std::vector<DataFile> files;
    for (int k = 1; k <= nEnd_; ++k) {
        files.push_back({VariableNameOf(Variable::kEndogenous, k), &Y_, k - 1, nullptr});
    }
    for (int k = 1; k <= nExo_; ++k) {
        files.push_back({VariableNameOf(Variable::kExogenous, k), &X_, k - 1, nullptr});
    }
    for (int k = 1; k <= nLag_; ++k) {
        files.push_back({VariableNameOf(Variable::kLagged, k), &X_, nExo_ + k - 1, nullptr});
    }
    for (int i = 1; i <= nEnd_; ++i) {
        files.push_back({"e[" + std::to_string(i) + "](t)", &U_, i - 1, nullptr});
    }
    std::vector<std::string> paths;
    for (const DataFile& f : files) {
        paths.push_back(JoinPath(folder, PathComponent(f.title + ".dat")));
    }
    // Every file stays open until all are written.
    if (static_cast<long>(files.size()) + kReservedFiles > platform::RaiseOpenFileLimit()) {
        throw ModelError();
    }

    // A folder that cannot be made shows itself when its first file cannot.
    const std::filesystem::path osFolder = platform::ToOsPath(folder);
    cleanup.made = MissingFolders(osFolder);
    std::error_code ec;
    std::filesystem::create_directories(osFolder, ec);

    const long long total = static_cast<long long>(files.size()) * n_;
    long long done = 0;
    std::string text;
    text.reserve(static_cast<std::size_t>(kSaveBlock) * 32 + 512);
    for (std::size_t f = 0; f < files.size(); ++f) {
        DataFile& out = files[f];
        out.file = std::make_unique<platform::ReplacingFile>(paths[f]);
        if (!out.file->IsOpen()) {
            Logger::Instance()->Log(out.file->Error());
            throw ModelError();
        }
        text.clear();
        text.append(out.title).append("\n0 ").append(std::to_string(n_)).push_back('\n');
        for (int t = 0; t < n_; ++t) {
            AppendFixed(text, out.data->At(t, out.column));
            if ((t + 1) % kSaveBlock == 0 || t + 1 == n_) {
                Flush(out, text);
                done += (t + 1) % kSaveBlock == 0 ? kSaveBlock : (t + 1) % kSaveBlock;
                // Not committed, the files are removed with their objects.
                if (progress && !progress(done, total)) {
                    return false;
                }
            }
        }
    }
    // The old files are replaced only now, all in a row.
    cleanup.keep = true;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (!files[f].file->Commit()) {
            Logger::Instance()->Log(files[f].file->Error());
            throw ModelError();
        }
        TraceMessage("Выборка записана в файл " + paths[f]);
    }
    return true;
}

void SEM::TakeData(SEM& source) {
    const int n = source.n_;
    const int K = PredeterminedCount();
    if (source.nEnd_ != nEnd_ || source.nExo_ != nExo_ || source.nLag_ != nLag_ || n < 1 ||
        source.Y_.Rows() != n || source.Y_.Cols() != nEnd_ || source.U_.Rows() != n ||
        source.U_.Cols() != nEnd_ || (K > 0 && (source.X_.Rows() != n || source.X_.Cols() != K))) {
        throw ModelError();
    }
    X_ = std::move(source.X_);
    U_ = std::move(source.U_);
    Y_ = std::move(source.Y_);
    n_ = n;
    source.DiscardData();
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
