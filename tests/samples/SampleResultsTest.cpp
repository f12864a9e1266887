// The results file beside a sample and the sample's summary.

#include "samples/Sample.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace sampletest;

namespace {

// Lengths are in bytes and leave out the newline itself. Text after the last newline is not
// counted, so a missing final newline shows up as a missing entry.
std::vector<std::size_t> LineLengths(const std::string& text) {
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
        lengths.push_back(at - start);
        start = at + 1;
    }
    return lengths;
}

TEST(SampleResults, LinesAreBrokenAtTwoHundredCharacters) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += (i ? " " : "") + std::string(10, static_cast<char>('a' + i % 26));
    // A run with no blanks is cut after 201 characters: 450 = 201 + 201 + 48. The thirty words
    // make 329 characters; the first line keeps its trailing blank, leaving 131 for the second.
    // Empty text still writes one bare newline.
    const struct {
        std::string text;
        std::vector<std::size_t> lines;
    } cases[] = {
        {std::string(450, 'x'), {201, 201, 48}},
        // the blank after the 18th word ends the line: 198 + 10 would pass 200
        {words, {198, 30 * 11 - 1 - 198}},
        {"", {0}},
    };
    int k = 0;
    for (const auto& c : cases) {
        // Appends accumulate in the results file, so each case needs its own name or its lines
        // would follow those of the previous case.
        const std::string name = "wrap" + std::to_string(k++) + ".dat";
        Sample s(HeaderOfType(SampleType::Exact), ExactRecords({1}), name);
        EXPECT_EQ(s.ResultsFileName(), "wrap" + std::to_string(k - 1) + ".res");
        s.AppendToResults(c.text);
        EXPECT_EQ(LineLengths(varko::test::ReadFileBytes(s.ResultsFileName())), c.lines);
    }
}

TEST(SampleResults, AppendsKeepEarlierTextAndAreLogged) {
    LogConfig log;
    Sample s(HeaderOfType(SampleType::Exact), ExactRecords({1}), "twice.dat", true, &log);
    EXPECT_FALSE(std::filesystem::exists("twice.res"));
    // Counting from this offset keeps log lines of earlier tests out of the totals.
    const std::size_t from = LogText().size();
    s.AppendToResults("первый отчёт");
    s.AppendToResults("line one\nline two");
    EXPECT_EQ(varko::test::ReadFileBytes("twice.res"), "первый отчёт\nline one\nline two\n");
    EXPECT_EQ(LogCount("первый отчёт", from), 1);

    Sample nameless(HeaderOfType(SampleType::Exact), ExactRecords({1}), "", true, &log);
    nameless.AppendToResults("no file");  // nothing to write to, still logged
    EXPECT_EQ(LogCount("no file", from), 1);
}

TEST(SampleResults, SummaryNamesFileHeaderAndKernel) {
    Sample s(HeaderOfType(SampleType::Exact, "Опыт"), ExactRecords({1, 3}), "exp.dat");
    s.WriteSummary("summary.txt");
    // The second call shows that a summary is added after the existing text, not written over it.
    s.WriteSummary("summary.txt");
    std::ostringstream header;
    header << s.Header();
    const std::string one = "Имя входного файла: exp.dat\n" + header.str() + "\nЯдро: " +
                            s.Kernel()->GetDescription(0) + "\n";
    EXPECT_EQ(varko::test::ReadFileBytes("summary.txt"), one + one);
    // The expected text is built with the header's own output operator, so the title line is
    // checked separately.
    EXPECT_NE(one.find("Название: Опыт\n"), std::string::npos);
}

}  // namespace
