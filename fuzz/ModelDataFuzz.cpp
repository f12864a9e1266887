// Fuzz entry of the data file reader. The input is up to three data files
// separated by the byte 0x01, loaded into a model of y[1](t), z[1](t) and
// y[1](t-1) that holds data already. A refused load throws ModelError and
// leaves the old data; an accepted one gives X and Y of the common count.

#include "models/ModelError.h"
#include "models/SEM.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("varko_fuzz_data_" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
        good_ = {Write("good_y.dat", "y[1](t)\n0 2\n1.5\n-2\n"), Write("good_z.dat", "z[1](t)\n0 2\n3\n4\n"),
                 Write("good_l.dat", "y[1](t-1)\n0 2\n0\n1.5\n")};
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string Write(const std::string& name, std::string_view text) const {
        std::ofstream(path_ / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return (path_ / name).string();
    }
    const std::vector<std::string>& Good() const { return good_; }

private:
    fs::path path_;
    std::vector<std::string> good_;
};

bool Same(const TMatrix& a, const TMatrix& b) {
    if (a.Rows() != b.Rows() || a.Cols() != b.Cols()) return false;
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < a.Cols(); ++j)
            if (a.At(i, j) != b.At(i, j)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> paths;
    std::size_t from = 0;
    for (int f = 0; f < 3; ++f) {
        const std::size_t end = f < 2 ? std::min(input.find('\x01', from), input.size()) : input.size();
        paths.push_back(folder.Write("in" + std::to_string(f) + ".dat", input.substr(std::min(from, input.size()),
                                                                                     end - std::min(from, end))));
        from = end + 1;
    }

    // One model for the run, holding the good data before every load.
    static SEM model;
    static TMatrix x, y;
    if (model.VariableCount() == 0) {
        model.AddEndogenous();
        model.AddExogenousRange(0.0, 1.0);
        model.AddLaggedEndogenous(1, 1);
        model.LoadData(folder.Good());
        x = model.X();
        y = model.Y();
    }
    try {
        model.LoadData(paths);
    } catch (const ModelError&) {
        if (model.SampleSize() != 2 || !Same(model.X(), x) || !Same(model.Y(), y)) std::abort();
        return 0;
    }
    const int n = model.SampleSize();
    if (n < 1 || model.Y().Rows() != n || model.Y().Cols() != 1 || model.X().Rows() != n || model.X().Cols() != 2)
        std::abort();
    model.LoadData(folder.Good());
    return 0;
}
