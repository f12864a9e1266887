// The data files of a model: the folder and files SaveSamples writes, their
// lines, LoadData reading them back, its refusals that keep the old data, and
// names made into path components.

#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/ModelPaths.h"
#include "models/SEM.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A working folder named after the process id, so parallel test processes do not meet. Two objects
// alive in one process would share the path, and the second would wipe the first's files; keep one
// at a time. The constructor clears what an earlier process with the same id may have left.
class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("varko_data_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_ / "base");
    }
    ~TempFolder() { fs::remove_all(path_); }
    // The base folder handed to SaveSamples, as a CP1251 text (it is ASCII).
    std::string Base() const { return (path_ / "base").string(); }
    const fs::path& Path() const { return path_; }
    // Returns the full path, ready for LoadData. Binary mode keeps "\r\n" as given. The name may
    // contain subfolders, but they must exist already, because opening a stream creates no
    // folders.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }

private:
    fs::path path_;
};

// Splits at "\n" only, so a stray "\r" would stay visible in a comparison. A final line end adds
// no empty line, and a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Fixed(double value) {
    // Large enough for the longest double in this format: a sign, 309 digits, the point and 16
    // decimals make 327 characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.16lf", value);
    return buffer;
}

// y[1](t), z[1](t) from [-3, 7], y[1](t-1), all in equation 1, simulated.
void Build(SEM& m, const std::string& name, bool withNoise, int n) {
    m.SetName(name);
    m.AddEndogenous();
    m.AddExogenousRange(-3.0, 7.0);
    m.AddLaggedEndogenous(1, 1);
    // Variables 2 and 3 of equation 1 are z and the lagged y, which is why SetParameters takes two
    // values.
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetParameters({0.9, 0.5});
    if (withNoise) {
        std::vector<std::unique_ptr<Error>> items;
        items.push_back(std::make_unique<Error>(D9(), "N", 0));
        m.SetNoiseItems(std::move(items));
    }
    // The exogenous step comes first: it sets the sample size n and fills the data from which the
    // endogenous step computes Y. After the first step alone the model does not yet have whole
    // data.
    m.SimulateExogenous(n, nullptr, SEM::Progress::Silent);
    m.SimulateEndogenous(SEM::Progress::Silent);
}

TEST(ModelData, FourFilesOfFiveLinesReadBackToThePrintedDigit) {
    TempFolder folder;
    SEM m;
    Build(m, "M", true, 3);
    const std::string noise = m.NoiseName(1);
    EXPECT_EQ(noise, D9().GetDescription(1));
    EXPECT_NE(noise, "NULL");
    m.SaveSamples(folder.Base());

    const fs::path data = folder.Path() / "base" / "M" / platform::Cp1251ToUtf8("Samples_" + noise);
    ASSERT_TRUE(fs::is_directory(data));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 4);
    // Where the columns of each file come from: z and the lagged y share the matrix X, as columns
    // 0 and 1, while y and e have matrices of their own. Each file holds its title, a line ending
    // in the count, and one value per line.
    const struct {
        const char* title;
        const TMatrix& matrix;
        int column;
    } files[] = {{"y[1](t)", m.Y(), 0}, {"z[1](t)", m.X(), 0}, {"y[1](t-1)", m.X(), 1}, {"e[1](t)", m.U(), 0}};
    for (const auto& f : files) {
        const std::vector<std::string> lines = Lines(data / (std::string(f.title) + ".dat"));
        ASSERT_EQ(lines.size(), 5u) << f.title;
        EXPECT_EQ(lines[0], f.title);
        EXPECT_EQ(lines[1], "0 3");
        for (int t = 0; t < 3; ++t) EXPECT_EQ(lines[2 + t], Fixed(f.matrix.At(t, f.column))) << f.title << t;
    }
    // The lagged column holds y one step back.
    EXPECT_EQ(m.X().At(1, 1), m.Y().At(0, 0));

    SEM back;
    back.AddEndogenous();
    back.AddExogenousRange(0, 1);
    back.AddLaggedEndogenous(1, 1);
    const std::string dir = folder.Base() + "/M/Samples_" + noise + "/";
    // The paths go in the order of the variables: y, then the columns of X. The noise file is left
    // out, so U stays empty. The folder name is passed in CP1251 here, although it is UTF-8 on
    // disk.
    back.LoadData({dir + "y[1](t).dat", dir + "z[1](t).dat", dir + "y[1](t-1).dat"});
    ASSERT_EQ(back.SampleSize(), 3);
    EXPECT_EQ(back.U().Rows(), 0);
    for (int t = 0; t < 3; ++t) {
        // Compared as printed text, because 16 decimals do not preserve the last bits of every
        // double.
        EXPECT_EQ(Fixed(back.Y().At(t, 0)), Fixed(m.Y().At(t, 0)));
        for (int c = 0; c < 2; ++c) EXPECT_EQ(Fixed(back.X().At(t, c)), Fixed(m.X().At(t, c)));
    }
}

TEST(ModelData, NoiseFolderNamesNullAndIsCutTo199Characters) {
    TempFolder folder;
    SEM m;
    Build(m, "M", false, 2);
    EXPECT_EQ(m.NoiseName(1), "NULL");
    EXPECT_THROW(m.NoiseName(2), ModelError);
    m.SaveSamples(folder.Base());
    EXPECT_TRUE(fs::exists(folder.Path() / "base" / "M" / "Samples_NULL" / "e[1](t).dat"));

    // 45 equations: "\Samples" and 45 "_NULL" are 233 characters.
    SEM wide;
    wide.SetName("W");
    for (int i = 0; i < 45; ++i) wide.AddEndogenous();
    wide.SimulateExogenous(2, nullptr, SEM::Progress::Silent);
    wide.SimulateEndogenous(SEM::Progress::Silent);
    wide.SaveSamples(folder.Base());
    std::string expected = "Samples";
    while (expected.size() < 199) expected += "_NULL";
    // The loop stops at 7 + 39 * 5 = 202 characters, and the cut to 199 leaves 38 whole "_NULL"
    // and a final "_N".
    expected.resize(199);
    EXPECT_TRUE(fs::exists(folder.Path() / "base" / "W" / expected / "y[45](t).dat"));
}

TEST(ModelData, AStoppedSaveLeavesTheOldFilesAndNothingNew) {
    TempFolder folder;
    SEM m;
    // 4 files of 10000 values: three blocks of 4096 lines or fewer each.
    Build(m, "M", false, 10000);
    const fs::path data = folder.Path() / "base" / "M" / "Samples_NULL";
    std::vector<long long> calls;
    // Stopped at once, after the last block of the last file, and never.
    for (const int stopAt : {1, 12, 0}) {
        calls.clear();
        const bool written = m.SaveSamples(folder.Base(), [&](long long done, long long total) {
            EXPECT_EQ(total, 40000);
            calls.push_back(done);
            return static_cast<int>(calls.size()) != stopAt;
        });
        EXPECT_EQ(written, stopAt == 0) << stopAt;
        if (stopAt == 0) break;
        // A stop leaves no folder it made and no temporary file.
        EXPECT_FALSE(fs::exists(folder.Path() / "base" / "M")) << stopAt;
        EXPECT_EQ(calls.size(), static_cast<std::size_t>(stopAt));
    }
    EXPECT_EQ(calls, (std::vector<long long>{4096, 8192, 10000, 14096, 18192, 20000, 24096, 28192, 30000, 34096,
                                              38192, 40000}));
    const std::vector<std::string> full = Lines(data / "z[1](t).dat");
    ASSERT_EQ(full.size(), 10002u);
    // Over the files of a run before: a stop in the last file keeps all four.
    folder.Write("base/M/Samples_NULL/y[1](t).dat", "earlier\n");
    SEM other;
    Build(other, "M", false, 10000);
    // The value 34096 is the first report of the fourth file: three files are complete by then,
    // yet none of them may have replaced its old version. New files therefore have to take their
    // places only after the last one is finished.
    EXPECT_FALSE(other.SaveSamples(folder.Base(), [](long long done, long long) { return done < 34096; }));
    EXPECT_EQ(Lines(data / "y[1](t).dat"), std::vector<std::string>{"earlier"});
    EXPECT_EQ(Lines(data / "z[1](t).dat"), full);
    // No temporary file stays beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 4);
}

TEST(ModelData, TakeDataNeedsWholeDataOfTheSameShape) {
    SEM m;
    Build(m, "M", false, 3);
    auto copy = m.Copy();
    copy->SimulateExogenous(5, nullptr, SEM::Progress::Silent);
    copy->SimulateEndogenous(SEM::Progress::Silent);
    // Read before the transfer, because TakeData empties its source and copy has no Y afterwards.
    const double last = copy->Y().At(4, 0);
    SEM wider;
    Build(wider, "W", false, 3);
    // A second equation changes the shape, so the data of copy no longer fit. The refusal must
    // leave the three observations of wider in place.
    wider.AddEndogenous();
    wider.SimulateExogenous(3, nullptr, SEM::Progress::Silent);
    wider.SimulateEndogenous(SEM::Progress::Silent);
    EXPECT_THROW(wider.TakeData(*copy), ModelError);
    EXPECT_EQ(wider.SampleSize(), 3);
    m.TakeData(*copy);
    EXPECT_EQ(m.SampleSize(), 5);
    EXPECT_EQ(m.Y().At(4, 0), last);
    EXPECT_FALSE(copy->HasData());
    // A source without data is refused.
    EXPECT_THROW(m.TakeData(*copy), ModelError);
    EXPECT_EQ(m.SampleSize(), 5);
}

TEST(ModelData, SavingNeedsWholeData) {
    TempFolder folder;
    SEM m;
    m.SetName("M");
    m.AddEndogenous();
    EXPECT_THROW(m.SaveSamples(folder.Base()), ModelError);
    m.SimulateExogenous(3, nullptr, SEM::Progress::Silent);  // no U and Y yet
    EXPECT_THROW(m.SaveSamples(folder.Base()), ModelError);
    // Both refusals come before any folder is created, so the base stays empty.
    EXPECT_TRUE(fs::is_empty(folder.Path() / "base"));
    // A file in place of the model's folder: the first data file fails.
    m.SimulateEndogenous(SEM::Progress::Silent);
    folder.Write("base/M", "x");
    EXPECT_THROW(m.SaveSamples(folder.Base()), ModelError);
}

TEST(ModelData, NamesLandInsideTheBaseFolder) {
    TempFolder folder;
    // Each separator or colon becomes one underscore, so "c:\x" gives two in a row. "..x" stays as
    // it is, since only a whole name of ".." or "." would leave or repeat the folder; those and
    // the empty name are refused further down.
    const struct {
        std::string name;
        std::string folderOnDisk;  // UTF-8
    } cases[] = {
        {"a/b", "a_b"},
        {"c:\\x", "c__x"},
        {"..x", "..x"},
        {"Модель", platform::Cp1251ToUtf8("Модель")},
    };
    for (const auto& c : cases) {
        SEM m;
        Build(m, c.name, false, 2);
        m.SaveSamples(folder.Base());
        EXPECT_TRUE(fs::is_directory(folder.Path() / "base" / c.folderOnDisk / "Samples_NULL")) << c.name;
        // Readable by the CP1251 name.
        const std::string dir = folder.Base() + "/" + PathComponent(c.name) + "/Samples_NULL/";
        SEM back;
        Build(back, "B", false, 5);
        back.LoadData({dir + "y[1](t).dat", dir + "z[1](t).dat", dir + "y[1](t-1).dat"});
        EXPECT_EQ(back.SampleSize(), 2) << c.name;
        // Entry 3 is the second value, after the title, the count line and the first value, and so
        // belongs to row 1 of X.
        EXPECT_EQ(back.X().At(1, 0), std::stod(Lines(folder.Path() / "base" / c.folderOnDisk / "Samples_NULL" /
                                                     "z[1](t).dat")[3]));
    }
    // Only "base" may lie in the working folder: a name that climbed out of the base would add an
    // entry here. The four entries in the base are the four cases above.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() / "base"), fs::directory_iterator()), 4);

    for (const char* refused : {"..", ".", ""}) {
        SEM m;
        Build(m, refused, false, 2);
        EXPECT_THROW(m.SaveSamples(folder.Base()), ModelError) << refused;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ModelData, PathComponentCapsBytesOnDiskAtACharacter) {
    // The limit is 255 bytes after conversion to UTF-8, and a character is not split: 127 letters
    // of two bytes make 254, and one more would make 256. The literal with "\x7F" is written in
    // two parts because the following c would otherwise be read as a hex digit.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {std::string(300, 'a'), std::string(255, 'a')},
        // Cyrillic letters take two bytes of UTF-8: 127 of them fit.
        {std::string(200, '\xFF'), std::string(127, '\xFF')},
        {"a\tb\x7F" "c\x01", "a_b_c_"},
        {"x\\y/z:w", "x_y_z_w"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathComponent(c.text), c.expected);
        EXPECT_LE(platform::Cp1251ToUtf8(PathComponent(c.text)).size(), 255u);
    }
}

class LoadDataRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        Build(model_, "M", true, 3);
        y_ = folder_.Write("y.dat", "y[1](t)\n0 3\n1.5\n2.5\n3.5\n");
        // Line ends of Windows read alike.
        z_ = folder_.Write("z.dat", "z[1](t)\r\n0 3\r\n-1\r\n0\r\n1\r\n");
        lag_ = folder_.Write("lag.dat", "y[1](t-1)\n0 3\n0\n1.5\n2.5\n");
        model_.LoadData({y_, z_, lag_});
        ASSERT_EQ(model_.SampleSize(), 3);
        EXPECT_EQ(model_.Y().At(2, 0), 3.5);
        EXPECT_EQ(model_.X().At(0, 0), -1.0);
        EXPECT_EQ(model_.X().At(2, 1), 2.5);
    }

    // The load throws and leaves n, X, Y and U as they were.
    void ExpectRefused(const std::vector<std::string>& paths, const std::string& what) {
        // Copies, taken before the load; references would compare the model with itself. The sizes
        // are asserted before the values, so that At stays within both matrices.
        const TMatrix x = model_.X(), y = model_.Y(), u = model_.U();
        EXPECT_THROW(model_.LoadData(paths), ModelError) << what;
        EXPECT_EQ(model_.SampleSize(), 3) << what;
        for (const auto& [now, before] : {std::pair(&model_.X(), &x), {&model_.Y(), &y}, {&model_.U(), &u}}) {
            ASSERT_EQ(now->Rows(), before->Rows()) << what;
            ASSERT_EQ(now->Cols(), before->Cols()) << what;
            for (int i = 0; i < now->Rows(); ++i)
                for (int j = 0; j < now->Cols(); ++j) EXPECT_EQ(now->At(i, j), before->At(i, j)) << what;
        }
    }

    TempFolder folder_;
    SEM model_;
    std::string y_, z_, lag_;
};

TEST_F(LoadDataRefusal, BadFilesKeepTheOldData) {
    auto values = [](int n) {
        std::ostringstream text;
        text << "t\n0 " << n << "\n";
        for (int i = 0; i < n; ++i) text << i * 0.25 << "\n";
        return text.str();
    };
    const std::string a100 = folder_.Write("a100.dat", values(100));
    const std::string b100 = folder_.Write("b100.dat", values(100));
    const std::string c99 = folder_.Write("c99.dat", values(99));
    // Each file is good by itself and only the third disagrees, so nothing may be stored before
    // the last file has been read.
    ExpectRefused({a100, b100, c99}, "counts 100, 100, 99");
    ExpectRefused({y_, folder_.Write("short.dat", "t\n0 3\n1\n2\n"), lag_}, "a missing value");
    // Two billion doubles would take 16 GB, while the file holds three values; the load has to end
    // in the ordinary ModelError.
    ExpectRefused({y_, folder_.Write("huge.dat", "t\n0 2000000000\n1\n2\n3\n"), lag_}, "a huge count");
    ExpectRefused({y_, folder_.Write("text.dat", "t\n0 3\n1\nabc\n3\n"), lag_}, "text in a number");
    ExpectRefused({y_, folder_.Write("cens.dat", "t\n4 3\n1 0.5\n1\n2\n3\n"), lag_}, "a censored sample");
    ExpectRefused({y_, folder_.Write("empty.dat", ""), lag_}, "an empty file");
    ExpectRefused({y_, (folder_.Path() / "missing.dat").string(), lag_}, "a missing file");
    ExpectRefused({y_, z_}, "two paths for three variables");
    // The good files still load after all that.
    model_.LoadData({lag_, y_, z_});
    EXPECT_EQ(model_.Y().At(0, 0), 0.0);
}

}  // namespace
