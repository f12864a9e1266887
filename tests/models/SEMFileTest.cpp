// The model file ".mdl": the byte layout, what it stores and what it leaves
// out, and the reader's refusal of every malformed file.

#include "distributions/D9Normal.h"
#include "models/ModelError.h"
#include "models/SEM.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Appends the low 32 bits of value, lowest byte first. The conversion to unsigned wraps, so -1
// becomes ff ff ff ff and 2147483647 becomes ff ff ff 7f; the malformed cases below write their
// negative and huge lengths this way.
void PutInt(Bytes& b, std::int64_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

void PutReal(Bytes& b, double value) {
    // Copying the bit pattern into an integer and splitting it by shifts puts the lowest byte
    // first whatever the machine's own order; -5.0 ends in 14 c0, as in kExample.
    std::uint64_t u = 0;
    std::memcpy(&u, &value, 8);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

// Text is a four-byte length and then the raw bytes, with no terminator: "AB" gives 02 00 00 00 41
// 42.
void PutText(Bytes& b, const std::string& text) {
    PutInt(b, static_cast<std::int64_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

// "AB": y[1](t), z[1](t) drawn from [-5, 5], y[1](t-1), all in equation 1.
const Bytes kExample = {
    0x02, 0x00, 0x00, 0x00, 0x41, 0x42, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14,
    0x40, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01};

// The path depends on the process id alone, so two objects alive at once in one process would
// share the folder, and the first one destroyed would delete the other's files.
class TempFolder {
public:
    TempFolder() : path_(fs::temp_directory_path() / ("varko_mdl_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    // A CP1251 path of a file in the folder (the folder's path is ASCII).
    std::string File(const std::string& name) const { return path_.string() + "/" + name; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ModelFile, ExampleReadsAndIsWrittenBackByteForByte) {
    // 6 bytes of name, 4 of variable count, 4 for y[1](t), 21 for the range variable (kind, flag,
    // two reals), 12 for the lag (kind, variable, lag) and 3 of inclusion table make 50.
    ASSERT_EQ(kExample.size(), 50u);
    TempFolder folder;
    WriteFile(folder.Path() / "ab.mdl", kExample);
    const SEM m(folder.File("ab.mdl"));
    EXPECT_EQ(m.Name(), "AB");
    ASSERT_EQ(m.VariableCount(), 3);
    EXPECT_EQ(m.EndogenousCount(), 1);
    EXPECT_EQ(m.VariableNameOf(0, 3), "y[1](t-1)");
    EXPECT_TRUE(m.VariableAt(2).FromRange());
    EXPECT_EQ(m.VariableAt(2).Min(), -5.0);
    EXPECT_EQ(m.VariableAt(2).Max(), 5.0);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(m.IsIncluded(1, p));
    ASSERT_EQ(m.NoiseItems().size(), 1u);
    // The file has no bytes for noise; the model read from it still gets an item for its equation,
    // with index -1.
    EXPECT_EQ(m.NoiseItems()[0]->Index(), -1);

    m.Save(folder.File("copy.mdl"));
    EXPECT_EQ(ReadFile(folder.Path() / "copy.mdl"), kExample);
    // Nothing but the file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(ModelFile, EmptyModelIsItsNameLengthAndCount) {
    const SEM empty;
    // Four zero bytes are the name length and four the variable count; with no equations there is
    // no inclusion table.
    EXPECT_EQ(empty.FileBytes(), Bytes(8, 0));
    // The temporary vector is gone after this statement, so the checks below need the model to
    // hold its own values and not the span.
    const SEM back(std::span<const unsigned char>(Bytes(8, 0)));
    EXPECT_EQ(back.Name(), "");
    EXPECT_EQ(back.VariableCount(), 0);
    EXPECT_EQ(back.EndogenousCount(), 0);
    EXPECT_EQ(back.B().Rows(), 0);
}

TEST(ModelFile, StoresStructureOnlyNotCoefficientsNoiseOrData) {
    // List positions: 1 and 2 are y[1](t) and y[2](t), 3 is the expression, 4 the range and 5
    // y[2](t-2). The SetIncluded calls and the checks use these numbers.
    SEM m;
    m.SetName("Модель 1");  // CP1251 bytes, stored as they are
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousExpression("sin(t)+2*t");
    m.AddExogenousRange(-1.5, 2.25);
    m.AddLaggedEndogenous(2, 2);
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetIncluded(2, 4, true);
    m.SetIncluded(2, 5, true);
    // 0.75 differs from the 0 and 1 that a newly read model has in B and Gamma, so a coefficient
    // carried through the file would be noticed.
    m.SetParameters(std::vector<double>(m.ParameterNames().size(), 0.75));
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(std::make_unique<Error>(D9(), "N", 0));
    items.push_back(std::make_unique<Error>(D9(), "N", 0));
    m.SetNoiseItems(std::move(items));
    // Gives the model a sample of four rows, without which HasData being false after reading would
    // prove nothing.
    m.SimulateExogenous(4);
    m.SimulateEndogenous(SEM::Progress::Silent);

    const Bytes bytes = m.FileBytes();
    const SEM back{std::span<const unsigned char>(bytes)};
    EXPECT_EQ(back.Name(), m.Name());
    ASSERT_EQ(back.VariableCount(), 5);
    EXPECT_EQ(back.VariableAt(3).ExpressionText(), "sin(t)+2*t");
    EXPECT_EQ(back.VariableNameOf(0, 5), "y[2](t-2)");
    for (int i = 1; i <= 2; ++i)
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(back.IsIncluded(i, p), m.IsIncluded(i, p)) << i << "," << p;
    for (int i = 0; i < 2; ++i) {
        // B comes back as the identity even where the inclusion table holds a 1: y[2](t) is
        // included in equation 1, yet its coefficient is 0.
        for (int j = 0; j < 2; ++j) EXPECT_EQ(back.B().At(i, j), i == j ? 1.0 : 0.0);
        for (int j = 0; j < 2; ++j) EXPECT_EQ(back.Gamma().At(i, j), 0.0);
        EXPECT_EQ(back.NoiseItems()[i]->Law(), nullptr);
        EXPECT_EQ(back.NoiseItems()[i]->Index(), -1);
    }
    EXPECT_FALSE(back.HasData());
    EXPECT_EQ(back.FileBytes(), bytes);
}

TEST(ModelFile, SaveReplacesAFileAndAFailedSaveKeepsWhatWasThere) {
    TempFolder folder;
    const SEM m{std::span<const unsigned char>(kExample)};
    // 1000 bytes is longer than the 50 to be written, so a save that left the old tail in place
    // would fail the comparison.
    WriteFile(folder.Path() / "m.mdl", Bytes(1000, 7));
    m.Save(folder.File("m.mdl"));
    EXPECT_EQ(ReadFile(folder.Path() / "m.mdl"), kExample);

    // A folder in the way: the rename fails, the folder and its file stay,
    // no temporary file is left.
    fs::create_directories(folder.Path() / "busy.mdl");
    WriteFile(folder.Path() / "busy.mdl" / "inside", Bytes(3, 1));
    EXPECT_THROW(m.Save(folder.File("busy.mdl")), ModelError);
    EXPECT_EQ(ReadFile(folder.Path() / "busy.mdl" / "inside"), Bytes(3, 1));
    // The two entries are m.mdl and busy.mdl. The iterator does not descend, so "inside" is not
    // counted, and a leftover temporary file would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);

    EXPECT_THROW(m.Save(folder.File("no such folder/m.mdl")), ModelError);
    EXPECT_THROW(SEM(folder.File("missing.mdl")), ModelError);
}

TEST(ModelFile, MalformedFilesAreRefused) {
    // The example cut after every byte.
    for (std::size_t size = 0; size < kExample.size(); ++size) {
        // Sizes run from 0, without even a name length, to 49, where just the last inclusion byte
        // is lacking.
        const Bytes cut(kExample.begin(), kExample.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(SEM{std::span<const unsigned char>(cut)}, ModelError) << "cut at " << size;
    }

    // A model of y[1](t), y[2](t), z[1](t) and one more variable, each
    // equation including its own variable.
    auto model = [](const std::function<void(Bytes&)>& last, int tableWidth, const Bytes& table) {
        // tableWidth is also written as the variable count. Two endogenous records are fixed, so
        // it must be 2 plus the number of records that last appends: 3 for one, 4 for the
        // duplicate lag. Otherwise a case would be malformed in a second way.
        Bytes b;
        PutText(b, "M");
        PutInt(b, tableWidth);
        PutInt(b, 1);
        PutInt(b, 1);
        last(b);
        b.insert(b.end(), table.begin(), table.end());
        return b;
    };
    // One row of width bytes per equation, with the equation's own variable set to 1 and fill
    // elsewhere. Width 3 and fill 0 give 1 0 0, 0 1 0, the ones being bytes 0 and 4.
    auto rows = [](int width, unsigned char fill) {
        Bytes t(static_cast<std::size_t>(2 * width), fill);
        t[0] = 1;
        t[static_cast<std::size_t>(width) + 1] = 1;
        return t;
    };
    auto lag = [](int e, int L) {
        return [e, L](Bytes& b) {
            PutInt(b, 3);
            PutInt(b, e);
            PutInt(b, L);
        };
    };
    // Flag 1 marks a range, as in kExample. The two reals follow whatever the flag, so with flag 2
    // the flag alone is wrong.
    auto range = [](unsigned char flag) {
        return [flag](Bytes& b) {
            PutInt(b, 2);
            b.push_back(flag);
            PutReal(b, 0.0);
            PutReal(b, 1.0);
        };
    };
    auto expression = [](const std::string& text) {
        return [text](Bytes& b) {
            PutInt(b, 2);
            b.push_back(0);
            PutText(b, text);
        };
    };
    // The well-formed base case reads; each variation below must not.
    ASSERT_NO_THROW(SEM{std::span<const unsigned char>(model(lag(2, 1), 3, rows(3, 0)))});
    ASSERT_NO_THROW(SEM{std::span<const unsigned char>(model(expression("t"), 3, rows(3, 1)))});

    Bytes hugeName;
    PutInt(hugeName, 2147483647);
    hugeName.insert(hugeName.end(), 64, 'a');
    // All 4097 bytes are present and a count of 0 follows, so it is the length itself that must be
    // refused.
    Bytes longName;
    PutText(longName, std::string(4097, 'a'));
    PutInt(longName, 0);
    Bytes negativeName;
    PutInt(negativeName, -1);
    PutInt(negativeName, 0);
    Bytes hugeCount;
    PutText(hugeCount, "M");
    PutInt(hugeCount, 2147483647);
    PutInt(hugeCount, 1);
    Bytes tooMany;  // 10001 endogenous records are present, but over the cap
    PutText(tooMany, "");
    PutInt(tooMany, 10001);
    for (int i = 0; i < 10001; ++i) PutInt(tooMany, 1);
    Bytes negativeCount;
    PutText(negativeCount, "M");
    PutInt(negativeCount, -3);
    Bytes noOwnVariable = model(lag(1, 1), 3, rows(3, 0));
    // The table is the last 6 bytes, 1 0 0 0 1 0; size - 2 is its fifth byte, row 2, column 2.
    noOwnVariable[noOwnVariable.size() - 2] = 0;  // equation 2 leaves out y[2](t)
    Bytes withTail = model(lag(1, 1), 3, rows(3, 0));
    withTail.push_back(0);

    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"name length 2^31 - 1", hugeName},
        {"name of 4097 bytes", longName},
        {"negative name length", negativeName},
        {"variable count 2^31 - 1", hugeCount},
        {"10001 variables", tooMany},
        {"negative variable count", negativeCount},
        {"kind 0", model([](Bytes& b) { PutInt(b, 0); }, 3, rows(3, 0))},
        {"kind 4", model([](Bytes& b) { PutInt(b, 4); }, 3, rows(3, 0))},
        {"range flag 2", model(range(2), 3, rows(3, 0))},
        {"inclusion byte 2", model(lag(1, 1), 3, rows(3, 2))},
        {"duplicate lag", model(
             [&](Bytes& b) {
                 lag(1, 1)(b);
                 lag(1, 1)(b);
             },
             4, rows(4, 0))},
        {"lag of y[3], beyond nEnd", model(lag(3, 1), 3, rows(3, 0))},
        {"lag of y[0]", model(lag(0, 1), 3, rows(3, 0))},
        {"lag 0", model(lag(1, 0), 3, rows(3, 0))},
        {"lag -1", model(lag(1, -1), 3, rows(3, 0))},
        {"expression that does not parse", model(expression("t+*"), 3, rows(3, 0))},
        {"expression of 4097 bytes", model(expression(std::string(4097, '1')), 3, rows(3, 0))},
        {"expression length beyond the file", model(
             [](Bytes& b) {
                 PutInt(b, 2);
                 b.push_back(0);
                 // Announces 4000 characters while just the 6 table bytes follow. The length is
                 // below that of the 4097-byte case, so this one aims at the check against the
                 // bytes left.
                 PutInt(b, 4000);
             },
             3, rows(3, 0))},
        {"equation without its own variable", noOwnVariable},
        {"a byte after the table", withTail},
        {"table one byte short", model(lag(1, 1), 3, Bytes(5, 1))},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(SEM{std::span<const unsigned char>(c.bytes)}, ModelError) << c.what;
    }
}

TEST(ModelFile, LagOfAnEndogenousVariableListedLaterIsRefused) {
    // y[1](t-1) before y[1](t): the lag names a variable not yet built.
    Bytes b;
    // All but the order is well formed: an empty name, two variables, the lag record, the
    // endogenous record, and one table row, 0 1, whose second byte includes y[1](t) at position 2.
    PutText(b, "");
    PutInt(b, 2);
    PutInt(b, 3);
    PutInt(b, 1);
    PutInt(b, 1);
    PutInt(b, 1);
    b.push_back(0);
    b.push_back(1);
    EXPECT_THROW(SEM{std::span<const unsigned char>(b)}, ModelError);
}

}  // namespace
