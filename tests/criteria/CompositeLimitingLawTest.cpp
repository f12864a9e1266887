// Limiting laws of composite hypotheses from small "NPCD.xml" fixtures: the
// key of the estimated parameters, the method and law elements, the choice
// among "Form" entries, the boundary-parameter rule, the failures, and a
// decision that picks its law by the fitted shape.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "criteria/framework/CompositeLimitingLaw.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "params/OptionParameters.h"
#include "params/ScalarParameters.h"
#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"
#include "transforms/ListParameters.h"

namespace {

// The table most cases read. Element names are the CP1251 bytes of these
// literals, as the lookup builds them.
const char kTable[] =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<!-- composite laws -->\n"
    "<NPCD>\n"
    " <Criterion_Other><OMP><Нормальное><Both>D19(9)</Both></Нормальное></OMP></Criterion_Other>\n"
    " <Criterion_A>\n"
    "  <OMP>\n"
    "   <Нормальное><Shift>D19(1)</Shift><Scale>D19(2)</Scale><Both>D19(3)</Both></Нормальное>\n"
    "   <Вейбулла>\n"
    "    <Form Form=\"1.0\">D19(11)</Form><Form Form=\"3.0\">D19(13)</Form>\n"
    "    <ShiftForm Form=\"7.5\">D19(15)</ShiftForm>\n"
    "    <All Form=\"x\">D19(17)</All><All Form=\"0.5\">D19(18)</All>\n"
    "    <Shift>D19(21)</Shift>\n"
    "    <Scale Form=\"1\">D19(22)</Scale><Scale>D19(23)</Scale>\n"
    "    <Both></Both>\n"
    "   </Вейбулла>\n"
    "   <Бета_1-го_рода><Form1>D19(31)</Form1><FormForm1>D19(32)</FormForm1>"
    "<ScaleForm1>D19(33)</ScaleForm1><AllForm1>D19(34)</AllForm1></Бета_1-го_рода>\n"
    "   <Бета_3-го_рода><FormForm1>D19(41)</FormForm1></Бета_3-го_рода>\n"
    "  </OMP>\n"
    "  <MD><Вейбулла><Shift>D19(51)</Shift><ShiftForm>Zzz(1)</ShiftForm></Вейбулла></MD>\n"
    " </Criterion_A>\n"
    "</NPCD>\n";

// A folder of its own for every fixture; the lookup reads from it.
std::string UseTable(const std::string& text) {
    // The running number gives each call a path of its own, so a table left by an earlier case
    // cannot answer for a later one. The trailing slash is needed because the file name is
    // appended as it stands.
    static int counter = 0;
    const std::string folder = varko::test::WorkDir() + "/npcd" + ToString(++counter) + "/";
    std::filesystem::create_directories(platform::ToOsPath(folder));
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before anything looks it up. Binary mode keeps the bytes exactly as the
    // literal has them.
    std::ofstream(platform::ToOsPath(folder + kCompositeLimitingLawsFile), std::ios::binary) << text;
    // The folder is a setting of the whole process, not of the caller, so it stays in force until
    // the next call. Each test therefore sets its own folder before the first lookup.
    SetCompositeLimitingLawsFolder(folder);
    return folder;
}

// Parses a law from its text, where a "?" after a parameter marks it as estimated. A text that
// does not parse is reported with its spelling, but the test goes on with a null pointer.
std::unique_ptr<Distribution> Law(const std::string& text) {
    std::unique_ptr<Distribution> law(ParseDistribution(text, nullptr));
    EXPECT_NE(law, nullptr) << text;
    return law;
}

// In the fixtures method 0 leads to the "OMP" element and method 2 to "MD". The field "fixed"
// matters only to the boundary rule of CompositeLimitingLaw; the remaining options keep their
// defaults.
std::unique_ptr<StatOpt> Options(int method, int fixed = 0) {
    auto options = std::make_unique<StatOpt>();
    options->est_meth = method;
    options->fixed = fixed;
    return options;
}

// Snapshot of the estimated flags in parameter order. Tests take it before a call and compare it
// afterwards, to show that the flags served as input and came back as they were.
std::vector<int> Flags(const Distribution& law) {
    std::vector<int> flags;
    for (int i = 0; i < law.GetParameterCount(); ++i) flags.push_back(law.GetEstimated(i));
    return flags;
}

// A request with the law and options; both belong to the request.
ParametersSet Request(const std::string& lawText, std::unique_ptr<StatOpt> options) {
    ParametersSet request;
    request.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{Law(lawText).release()}));
    // With null options the key is left out of the request altogether, rather than set to an empty
    // parameter. That is the state the case without options needs.
    if (options != nullptr) request.Set(new ParameterStatisticOptions("StatisticOptions", options.release()));
    return request;
}

// The lines "main.log" receives while it lives.
class LogCapture {
public:
    // Remembers how long the log is now. Lines() later reads from that offset, so a capture
    // reports only what was appended after its construction, and several captures can live at
    // once.
    LogCapture() : start_(Content().size()) {}
    std::vector<std::string> Lines() const {
        const std::string text = Content().substr(start_);
        std::vector<std::string> lines;
        // Cuts the text at each newline. A last piece without a newline is dropped, and an empty
        // text gives an empty vector.
        std::size_t from = 0;
        for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
            lines.push_back(text.substr(from, nl - from));
        return lines;
    }

private:
    static std::string Content() {
        // Called for its effect alone: the logger exists before its file is read, even when the
        // test has logged nothing yet.
        Logger::Instance();
        return varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log");
    }
    // Byte offset into the log, not a count of lines.
    std::size_t start_;
};

// The element name follows from a sum over the estimated parameters: shift 1, scale 2, first shape
// 4, second shape 8. For "Shift(Scale(D20(2,3?),1?),0)" that is 2 + 8 = 10, hence "ScaleForm1" and
// D19(33). Among several entries of that name the "Form" value nearest to the law's shape wins:
// 1.9 lies 0.9 from 1.0 and 1.1 from 3.0, hence D19(11). An empty result stands for no usable
// entry.
TEST(FindCompositeLimitingLaw, EntryByCriterionMethodLawKeyAndForm) {
    UseTable(kTable);
    struct Case {
        const char* what;
        const char* law;
        int method;  // -1: no options
        const char* text;
    } cases[] = {
        {"shift 1", "Shift(Scale(D9(),1),0?)", 0, "D19(1)"},
        {"scale 2", "Shift(Scale(D9(),1?),0)", 0, "D19(2)"},
        {"both 3", "Shift(Scale(D9(),1?),0?)", 0, "D19(3)"},
        {"nothing estimated", "Shift(Scale(D9(),1),0)", 0, ""},
        {"MD has no entry for the normal law", "Shift(Scale(D9(),1?),0?)", 2, ""},
        {"no options read as MD", "Shift(Scale(D14(2),1),0?)", -1, "D19(51)"},
        {"MD", "Shift(Scale(D14(2),1),0?)", 2, "D19(51)"},
        {"OMP", "Shift(Scale(D14(2),1),0?)", 0, "D19(21)"},
        // Shape 4 of Weibull: Form 1.0 and 3.0 tabulate it.
        {"shape nearer the first form", "D14(1.9?)", 0, "D19(11)"},
        {"shape nearer the second form", "D14(2.1?)", 0, "D19(13)"},
        {"tie keeps the earlier entry", "D14(2?)", 0, "D19(11)"},
        {"beyond the last form", "D14(40?)", 0, "D19(13)"},
        {"one form entry is taken whatever its value", "Shift(Scale(D14(2?),1),0?)", 0, "D19(15)"},
        {"a form that is no number reads as 0", "Shift(Scale(D14(0.2?),1?),0?)", 0, "D19(17)"},
        {"shift, scale and shape 7", "Shift(Scale(D14(0.6?),1?),0?)", 0, "D19(18)"},
        {"an entry without form among form entries", "Shift(Scale(D14(2),1?),0)", 0, ""},
        {"an entry without text", "Shift(Scale(D14(2),1?),0?)", 0, ""},
        // Beta of the first kind: two consecutive shapes.
        {"second shape alone 8", "D20(2,3?)", 0, "D19(31)"},
        {"both shapes 12", "D20(2?,3?)", 0, "D19(32)"},
        {"scale and second shape 10", "Shift(Scale(D20(2,3?),1?),0)", 0, "D19(33)"},
        {"all 15", "Shift(Scale(D20(2?,3?),1?),0?)", 0, "D19(34)"},
        {"first shape alone has no entry", "D20(2?,3)", 0, ""},
        {"blanks of the law name become _", "D22(2?,3?,4?)", 0, "D19(41)"},
        {"law without an element", "D19(2?)", 0, ""},
        {"an entry that is no law is still its text", "Shift(Scale(D14(2?),1),0?)", 2, "Zzz(1)"},
    };
    // The two "All" entries show how an unreadable form takes part: "x" counts as 0. Shape 0.2 is
    // 0.2 from 0 and 0.3 from 0.5, so the first entry wins; shape 0.6 is 0.6 and 0.1 away, so the
    // second does. The "Scale" pair, of which one entry has no form, yields nothing at all rather
    // than either text.
    for (const Case& c : cases) {
        const auto law = Law(c.law);
        const auto options = Options(c.method);
        // Taken before the lookup, since the comparison below is meaningful only against the state
        // the law had on entry.
        const std::vector<int> flags = Flags(*law);
        // A method of -1 is only a mark of the table: options are built for it too, but a null
        // pointer is passed in their place. The lookup then reads the "MD" branch, as the D19(51)
        // row shows.
        EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", c.method < 0 ? nullptr : options.get(), nullptr),
                  c.text)
            << c.what;
        EXPECT_EQ(Flags(*law), flags) << c.what;
    }
    // The same law and method under another criterion: the search starts at the criterion's
    // element, so D19(9) is found here where "Criterion_A" gives D19(3). The second call differs
    // only in the case of one letter and finds nothing, so names must match exactly.
    const auto normal = Law("Shift(Scale(D9(),1?),0?)");
    EXPECT_EQ(FindCompositeLimitingLaw(normal.get(), "Criterion_Other", Options(0).get(), nullptr), "D19(9)");
    EXPECT_EQ(FindCompositeLimitingLaw(normal.get(), "Criterion_a", Options(0).get(), nullptr), "");
}

// The law, method and criterion stay the same in all rows; only the text around one valid entry
// changes. A table that is not well-formed is refused as a whole, even when the entry wanted
// stands complete inside it.
TEST(FindCompositeLimitingLaw, TheTableNeedsNoDeclarationButMustBeXml) {
    const auto law = Law("Shift(Scale(D9(),1?),0?)");
    const auto options = Options(0);
    // Without a declaration nothing announces the encoding, yet the Cyrillic element name must
    // still match byte for byte.
    const std::string entry = "<Criterion_A><OMP><Нормальное><Both>D19(3)</Both></Нормальное></OMP></Criterion_A>";
    struct Case {
        const char* what;
        std::string table;
        const char* text;
    } cases[] = {
        {"any root name, no declaration", "<anything>" + entry + "</anything>", "D19(3)"},
        {"an element left open", "<anything>" + entry, ""},
        {"not XML", "D19(3)", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so that a row expecting no text cannot be answered from the
        // good table of the first one.
        UseTable(c.table);
        EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), nullptr), c.text) << c.what;
    }
    // A folder that does not exist is no error to the caller: the lookup gives the same empty text
    // as for an absent entry.
    SetCompositeLimitingLawsFolder(varko::test::WorkDir() + "/no such folder/");
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), nullptr), "");
    // By default the table lies beside the program.
    SetCompositeLimitingLawsFolder("");
    // Setting an empty folder brings back the default. It also leaves the process-wide setting in
    // its initial form for tests that run later.
    EXPECT_EQ(CompositeLimitingLawsFolder(), GetExeFolder());
    // Keeps the equality above from passing merely because both sides are empty.
    EXPECT_NE(GetExeFolder(), "");
}

// The same absent entry is looked up with three log settings. Threshold 3 lets the message
// through, threshold 4 holds it back, and a null configuration logs nothing; the returned text is
// empty each time.
TEST(FindCompositeLimitingLaw, AMissingEntryIsLoggedOnlyThroughAThreshold) {
    const auto law = Law("Shift(Scale(D9(),1?),0?)");
    const auto options = Options(0);
    // The two thresholds lie on either side of the message's level, which pins that level down
    // from both directions.
    LogConfig level3, level4;
    level3.SetLevel(3);
    level4.SetLevel(4);

    UseTable(kTable);
    LogCapture quiet;
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_B", options.get(), &level4), "");
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_B", options.get(), nullptr), "");
    EXPECT_TRUE(quiet.Lines().empty());

    // Started after the silent calls, so its lines can come only from the one lookup below.
    LogCapture logged;
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_B", options.get(), &level3), "");
    // Two lines in a fixed order: first the description of the law that was looked for, then the
    // message. The description tells the reader of the log which entry is wanted.
    EXPECT_EQ(logged.Lines(), (std::vector<std::string>{law->GetDescription(0), kNoCompositeLimitingLawMessage}));

    // A found entry and a missing file log nothing.
    LogCapture none;
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), &level3), "D19(3)");
    // The threshold that let the message through above is passed again, so the silence here is due
    // to the absent table and not to the log level.
    SetCompositeLimitingLawsFolder(varko::test::WorkDir() + "/no such folder/");
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), &level3), "");
    EXPECT_TRUE(none.Lines().empty());
}

// The lookup must follow the file as it is at the moment of the call: first the original content,
// then a rewritten one, then none at all.
TEST(FindCompositeLimitingLaw, AChangedFileIsReadAgain) {
    const auto law = Law("Shift(Scale(D9(),1?),0?)");
    const auto options = Options(0);
    // The folder is kept, because the change has to happen at the same path; another UseTable call
    // would move to a new one.
    const std::string folder = UseTable(kTable);
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), nullptr), "D19(3)");
    // Same length, other content, written at once: no time stamp tells them apart.
    std::string changed = kTable;
    // 12 is the length of "<Both>D19(3)", and the replacement is as long, so the file size does
    // not give the change away. The search text fits only the entry of "Criterion_A"; the other
    // "Both" of the normal law holds D19(9).
    changed.replace(changed.find("<Both>D19(3)"), 12, "<Both>D19(4)");
    std::ofstream(platform::ToOsPath(folder + kCompositeLimitingLawsFile), std::ios::binary) << changed;
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), nullptr), "D19(4)");
    std::filesystem::remove(platform::ToOsPath(folder + kCompositeLimitingLawsFile));
    // With the file gone no text remembered from the earlier calls may be returned.
    EXPECT_EQ(FindCompositeLimitingLaw(law.get(), "Criterion_A", options.get(), nullptr), "");
}

// With "fixed" set and method 0, the shift of a law on a half-line, and both shift and scale of a
// law on an interval, no longer count as estimated. For the beta law with everything estimated the
// key 15 falls to 4 + 8 = 12, so D19(32) is taken instead of D19(34). The Weibull case of shape
// 2.9 falls from 5 to 4 and lands on the "Form" entry 3.0, D19(13).
TEST(CompositeLimitingLaw, BoundaryRuleAndFailures) {
    UseTable(kTable);
    struct Case {
        const char* what;
        const char* law;
        int method, fixed;
        const char* text;  // nullptr: no law
    } cases[] = {
        // Weibull lives on the half-line; its shift has kind 64.
        {"fixed ML: the threshold is not estimated, nothing is", "Shift(Scale(D14(2),1),0?)", 0, 1, nullptr},
        {"fixed MD keeps it estimated", "Shift(Scale(D14(2),1),0?)", 2, 1, "D19(51)"},
        {"ML without fixed keeps it estimated", "Shift(Scale(D14(2),1),0?)", 0, 0, "D19(21)"},
        {"fixed ML: the shape alone counts", "Shift(Scale(D14(2.9?),1),0?)", 0, 1, "D19(13)"},
        // Beta of the first kind lives on an interval: scale kind 256 is exempted too.
        {"fixed ML on an interval", "Shift(Scale(D20(2?,3?),1?),0?)", 0, 1, "D19(32)"},
        {"the same without fixed", "Shift(Scale(D20(2?,3?),1?),0?)", 0, 0, "D19(34)"},
        // The normal law covers the line: no exemption.
        {"whole line", "Shift(Scale(D9(),1?),0?)", 0, 1, "D19(3)"},
        {"nothing estimated", "Shift(Scale(D9(),1),0)", 0, 0, nullptr},
        {"an entry that is no law", "Shift(Scale(D14(2?),1),0?)", 2, 0, nullptr},
        {"no entry", "D19(2?)", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        ParametersSet request = Request(c.law, Options(c.method, c.fixed));
        // Kept as a bare pointer to compare identity later: the request must still hold this very
        // object after the call.
        const Distribution* law = request.GetDistributionAt("DistributionsList", 0);
        const std::vector<int> flags = Flags(*law);
        // The caller owns the law returned. Null covers every failure of the table below: no
        // parameter left to count, no entry, or an entry whose text does not parse as a law.
        const std::unique_ptr<Distribution> result(CompositeLimitingLaw(&request, "Criterion_A"));
        if (c.text == nullptr) {
            EXPECT_EQ(result, nullptr) << c.what;
        } else {
            ASSERT_NE(result, nullptr) << c.what;
            // The expected text is parsed and written out again before the comparison, so both
            // sides have the spelling GetText produces and only the law itself matters.
            EXPECT_EQ(result->GetText(), Law(c.text)->GetText()) << c.what;
        }
        // The exemption of boundary parameters must not show afterwards. A flag left cleared in
        // the request's law would make later steps treat an estimated parameter as known.
        EXPECT_EQ(request.GetDistributionAt("DistributionsList", 0), law) << c.what;
        EXPECT_EQ(Flags(*law), flags) << c.what;
    }

    // Options alone are not enough: without a list of laws there is nothing to look up, and the
    // answer is null rather than a crash.
    ParametersSet noLaw;
    noLaw.Set(new ParameterStatisticOptions("StatisticOptions", Options(0).release()));
    EXPECT_EQ(CompositeLimitingLaw(&noLaw, "Criterion_A"), nullptr);
    // Without options the method is "MD" and no parameter is exempted.
    ParametersSet noOptions = Request("Shift(Scale(D14(2),1),0?)", nullptr);
    const std::unique_ptr<Distribution> md(CompositeLimitingLaw(&noOptions, "Criterion_A"));
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->GetText(), Law("D19(51)")->GetText());
}

// A goodness-of-fit criterion in miniature: it fits a Weibull law of shape
// "FitShape" and takes its law from the table.
class FittingCriterion : public Criterion_StatisticDistributionBased {
public:
    // The name is also the key into the table, because LimitingLaw passes it on; it has to match
    // an element of the fixture.
    std::string GetName() const override { return "Criterion_A"; }
    CriterionBase* Clone() const override { return new FittingCriterion(*this); }
    double Statistic(ParametersSet*) override { return 12.0; }
    // Stands in for a fit: hands out a new law of the shape asked for, owned by the receiver. Its
    // text carries no "?", so an estimated flag seen later in LimitingLaw cannot come from here;
    // it has to be carried over from the request's own law.
    Observation StatisticValue(ParametersSet* request, Distribution** fittedLaw) override {
        *fittedLaw = ParseDistribution("D14(" + ToString(request->Get("FitShape")->GetDouble()) + ")", nullptr);
        // Equal ends make this an exact statistic, so the decision needs one tail probability and
        // no merging of two results.
        return Observation(0, 12.0, 12.0, 1);
    }
    // Records what the request holds at the moment the limiting law is asked for, then leaves the
    // choice to the table. The test reads the records afterwards.
    Distribution* LimitingLaw(ParametersSet* request) override {
        const Distribution* law = request->GetDistributionAt("DistributionsList", 0);
        seenShape = law->GetParameter(0);
        seenFlag = law->GetEstimated(0);
        seenSecond = request->GetDistributionAt("DistributionsList", 1);
        return CompositeLimitingLaw(request, GetName());
    }
    int CriticalRegionKind() const override { return kRightTail; }

    // The starting values differ from what the test expects, so a decision that skips LimitingLaw
    // fails instead of passing by chance.
    double seenShape = 0;
    int seenFlag = -1;
    const Distribution* seenSecond = nullptr;
};

// Follows the whole path: StatisticValue fits a law, the fitted law stands in the request while
// LimitingLaw runs, the table entry is chosen by its shape, and the request gets its own law back.
// Shape 2.9 lies 1.9 from form 1.0 and 0.1 from form 3.0, hence D19(13).
TEST(CompositeLimitingLaw, TheDecisionChoosesTheFormByTheFittedShape) {
    UseTable(kTable);
    // Start at shape 1 (the entry of Form 1.0); the fit gives 2.9, nearer 3.0.
    ParametersSet request = Request("D14(1?)", Options(0));
    request.Set(NewParameterDouble("FitShape", 2.9));
    // A second law in the list shows that only the first place is exchanged for the fitted law.
    request.Get("DistributionsList")->GetDistributions()->push_back(Law("D9()").release());
    const Distribution* law = request.GetDistributionAt("DistributionsList", 0);
    const Distribution* second = request.GetDistributionAt("DistributionsList", 1);
    FittingCriterion criterion;
    // The result must own its fitted law or a copy of it, since the law is read from the result
    // below, after the decision has ended.
    const std::unique_ptr<TestingResult> result(criterion.Test(&request));
    ASSERT_NE(result, nullptr);
    ASSERT_FALSE(result->failed) << result->message;
    // Shape and flag come from different laws: 2.9 from the fit, the flag 1 from the "?" of the
    // request. Without the flag the key would be 0 and no entry would be found.
    EXPECT_EQ(criterion.seenShape, 2.9);
    EXPECT_EQ(criterion.seenFlag, 1);
    EXPECT_EQ(criterion.seenSecond, second);
    // D19(13) is the gamma law of shape 13: scipy.stats.gamma.sf(12.0, 13)
    // (the starting shape's D19(11) would give gamma.sf(12.0, 11) = 0.3472).
    EXPECT_NEAR(result->pValue, 0.5759652485730645, 1e-13);
    ASSERT_NE(result->fittedLaw, nullptr);
    EXPECT_EQ(result->fittedLaw->GetParameter(0), 2.9);
    // The request comes back with its own law, unchanged.
    EXPECT_EQ(request.GetDistributionAt("DistributionsList", 0), law);
    // The starting shape is back as well; a fit written into the request's own law would leave 2.9
    // here.
    EXPECT_EQ(law->GetParameter(0), 1.0);
    EXPECT_EQ(law->GetEstimated(0), 1);
    EXPECT_EQ(request.GetDistributionAt("DistributionsList", 1), second);
    // Calls into the second law to show that it is still alive: the standard normal distribution
    // function is 0.5 at 0.
    EXPECT_EQ(second->Cdf(0), 0.5);
}

}  // namespace
