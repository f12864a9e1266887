// The settings file writer: the options' lines and their reading back, what
// a save keeps, and a save that fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "distributions/DistrManager.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "shell/IniFile.h"
#include "shell/SettingsReader.h"
#include "shell/SettingsWriter.h"
#include "tests/params/OptionsTestUtil.h"
#include "tests/support/TestSupport.h"
#include "transforms/TransformManager.h"

namespace {

// Writes through a temporary stream that closes at the end of the statement, so the bytes are in
// the file before the caller goes on. An existing file is cut to nothing first, and binary mode
// leaves the line breaks as given.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Matches whole lines: the break put before the text lets its first line match like the others,
// and the break after the line rules out a mere beginning. "GrLeft=-3" is not found in
// "GrLeft=-35\n", nor is a last line without its break.
bool HasLine(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The options and the three managers are shared by the whole process, so they are reset on both
// sides of a test. Files are not: "kest.ini" outlives a test, and each test removes or overwrites
// it before its first save.
class SettingsWriter : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        DistrManagerImpl::Instance()->Clear();
        SampleManagerImpl::Instance().Clear();
        TransformManagerImpl::Instance()->Clear();
        params_test::RestoreStartOptions();
    }
    // The tests save under the relative name "kest.ini" but read back through this folder, so the
    // current directory has to be WorkDir().
    static std::string Folder() { return varko::test::WorkDir() + "/"; }
    params_test::OptionsGuard guard_;
};

TEST_F(SettingsWriter, OptionsAreWrittenAndReadBack) {
    GlobalOptionsRecord& o = GlobalOptions;
    // One round trip: set changes the options, lines must then stand in the saved file, and
    // readBack looks at the options after they were reset and read from that file.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<std::string> lines;
        std::function<void()> readBack;
    } const cases[] = {
        {"GR_NONE", [&] { o.GroupType = 0; }, {"GroupType=GR_NONE"}, [&] { EXPECT_EQ(o.GroupType, 0); }},
        {"a switch of 0.1 is on", [&] { o.W2 = 0.1; o.W6 = 0; }, {"W2=1", "W6=0"},
         [&] {
             // The file holds W2=1, so the 0.1 that was set comes back as exactly 1.
             EXPECT_EQ(o.W2, 1.0);
             EXPECT_EQ(o.W6, 0.0);
         }},
        {"reals", [&] { o.SignLevel = 0.01; o.EpsilonVariable = 1e-11; o.GrLeft = -35; o.GrDelta = 100; o.GrRight = 1e20; },
         {"SignLevel=0.01", "EpsilonVariable=1E-11", "GrLeft=-35", "GrDelta=100", "GrRight=1E20"},
         [&] {
             // Compared without a tolerance: the short decimal text must read back to the very
             // same double.
             EXPECT_EQ(o.SignLevel, 0.01);
             EXPECT_EQ(o.EpsilonVariable, 1e-11);
             EXPECT_EQ(o.GrLeft, -35);
             EXPECT_EQ(o.GrRight, 1e20);
         }},
        {"15 digits", [&] { o.SignLevel = 0.1 + 0.2; }, {"SignLevel=0.3"}, [&] { EXPECT_EQ(o.SignLevel, 0.3); }},
        {"words", [&] { o.EstimateMethod = 5; o.Hypothesis = 1; o.SearchMeth = 2; o.Robust = 1; o.Nik = 0; },
         {"EstimateMethod=MISES_B", "Hypothesis=COMPLEX", "SearchMeth=MHG", "Robust=ON", "Nik=OFF"},
         [&] {
             EXPECT_EQ(o.EstimateMethod, 5);
             EXPECT_EQ(o.SearchMeth, 2);
             // set does not assign this one, so the 1 has to come from the start options or from
             // the reading.
             EXPECT_EQ(o.GroupForEstimate, 1);
         }},
        {"codes outside their tables give empty values",
         [&] { o.SearchMeth = -1; o.Hypothesis = 7; o.GroupType = 8; o.EstimateMethod = 1; },
         {"SearchMeth=", "Hypothesis=", "GroupType=", "EstimateMethod="}, [] {}},
        {"integers and the trace", [&] { o.NumberSamples = 1000; o.MaxIteration = 50; SetTraceLevel(3); },
         {"NumberSamples=1000", "MaxIteration=50", "Trace=3"},
         [&] {
             EXPECT_EQ(o.NumberSamples, 1000);
             EXPECT_EQ(o.Trace, 3);
         }},
        {"the kernel stays when smoothing is off", [&] { o.NuclearEstimate = 0; o.NuclearFunction = "D9()"; },
         {"NuclearEstimate=OFF", "NuclearFunction=D9()"}, [&] { EXPECT_EQ(o.NuclearFunction, "D9()"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row needs its own reset.
        Clear();
        // A save keeps some lines of the file it finds, so a file left by the row before could
        // lend this one its lines.
        std::filesystem::remove("kest.ini");
        c.set();
        std::string error;
        ASSERT_TRUE(WriteSettingsFile("kest.ini", {}, &error)) << error;
        const std::string text = varko::test::ReadFileBytes("kest.ini");
        // Searching backwards from position 0 can match only at 0, so this asks whether the text
        // begins with the heading.
        EXPECT_EQ(text.rfind("[Options]\n", 0), 0u) << text;
        // HasLine wants a break right after the text, so "SearchMeth=" passes only when the value
        // is empty.
        for (const std::string& line : c.lines) EXPECT_TRUE(HasLine(text, line)) << line << "\n" << text;
        // Without this reset readBack would see the values left by set, and pass even if the
        // reading did nothing.
        params_test::RestoreStartOptions();
        ReadSettingsFile(Folder());
        c.readBack();
    }
}

TEST_F(SettingsWriter, ASaveKeepsWhatItDoesNotWrite) {
    const std::string longLaw = "Смесь=" + std::string(300, ' ') + "D9(0,1)";
    // The old file mixes lines the save has to carry over (the remark, Echo, Port, L-Estimate,
    // [Criteria]) with lines it has to replace or drop (SignLevel, C3, old.dat). It has no [Job]
    // or [Transform], so the save must add both.
    WriteFile("kest.ini",
              "* мои настройки\n[Options]\nEcho=OFF\nPort=20000\nSignLevel=0.5\nC3=0.5\nL-Estimate=OFF\n\n"
              "[Distributions]\n" + longLaw + "\n\n[Criteria]\nразмах#x[0]-x[1]\n\n[Samples]\nold.dat\n");
    // Transformations reach the file from their manager; the sections handed to the writer hold
    // only laws, samples and jobs.
    TransformManagerImpl::Instance()->CreateAndAdd("T1(0,100,1)", "Сдвиг", "");
    GlobalOptions.W3 = 0;
    const std::vector<std::string> laws = ReadIniSectionLines("kest.ini", "[Distributions]");
    // The law and the empty line before [Criteria].
    ASSERT_EQ(laws.size(), 2u);
    EXPECT_EQ(laws[0], longLaw);  // no limit on a line's length
    SettingsSectionsText sections{laws, {"new.dat"}, {"J1=Sim(D9(),100,200)"}};
    std::string error;
    ASSERT_TRUE(WriteSettingsFile("kest.ini", sections, &error)) << error;
    const std::string text = varko::test::ReadFileBytes("kest.ini");
    for (const char* kept : {"* мои настройки", "Echo=OFF", "Port=20000", "L-Estimate=OFF", "[Criteria]",
                             "размах#x[0]-x[1]", "new.dat", "J1=Sim(D9(),100,200)"})
        EXPECT_TRUE(HasLine(text, kept)) << kept << "\n" << text;
    EXPECT_TRUE(HasLine(text, longLaw));
    // The match stops before the closing bracket, which leaves open what follows the 1.
    EXPECT_NE(text.find("\n[Transform]\nСдвиг=T1(0,100,1"), std::string::npos) << text;  // named
    // The old file was not read into the options here, so the 0.01 they start with replaces its
    // 0.5.
    EXPECT_TRUE(HasLine(text, "SignLevel=0.01"));
    EXPECT_FALSE(HasLine(text, "SignLevel=0.5"));
    EXPECT_FALSE(HasLine(text, "C3=0.5"));  // it would undo W3=0 when read after it
    EXPECT_FALSE(HasLine(text, "old.dat"));

    // The next start reads what was kept.
    params_test::RestoreStartOptions();
    // The transformation was added by hand above; once it is gone, only the reading can bring it
    // back.
    TransformManagerImpl::Instance()->Clear();
    ReadSettingsFile(Folder());
    EXPECT_EQ(GlobalOptions.Port, 20000);
    EXPECT_EQ(GlobalOptions.Echo, 0);
    EXPECT_EQ(GlobalOptions.W3, 0);
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("Смесь"), nullptr);
    EXPECT_NE(TransformManagerImpl::Instance()->FindByCode("Сдвиг"), nullptr);

    // Saving again, with what the window would show, changes nothing.
    SettingsSectionsText again{ReadIniSectionLines("kest.ini", "[Distributions]"),
                               ReadIniSectionLines("kest.ini", "[Samples]"), ReadIniSectionLines("kest.ini", "[Job]")};
    ASSERT_TRUE(WriteSettingsFile("kest.ini", again, &error)) << error;
    // Compared byte for byte: the section lines read back may include separating empty lines, and
    // these must not pile up from save to save.
    EXPECT_EQ(varko::test::ReadFileBytes("kest.ini"), text);
}

TEST_F(SettingsWriter, ANewFileHasTheSectionsInOrderAndSavesTwiceAlike) {
    std::filesystem::remove("kest.ini");
    SettingsSectionsText sections{{"N=D9(0,1)"}, {}, {}};
    std::string error;
    ASSERT_TRUE(WriteSettingsFile("kest.ini", sections, &error)) << error;
    const std::string first = varko::test::ReadFileBytes("kest.ini");
    // The searched text for the laws starts with two breaks, so an empty line must part them from
    // the options.
    const std::size_t options = first.find("[Options]"), laws = first.find("\n\n[Distributions]\nN=D9(0,1)\n"),
                      samples = first.find("\n[Samples]\n"), job = first.find("\n[Job]\n"),
                      transforms = first.find("\n[Transform]\n");
    EXPECT_EQ(options, 0u);
    EXPECT_LT(options, laws);
    EXPECT_LT(laws, samples);
    EXPECT_LT(samples, job);
    EXPECT_LT(job, transforms);
    // A missing heading gives npos, the largest value, so the last comparison above would pass
    // without [Transform]. A heading missing earlier in the chain fails its own comparison.
    ASSERT_NE(transforms, std::string::npos) << first;
    ASSERT_TRUE(WriteSettingsFile("kest.ini", sections, &error)) << error;
    EXPECT_EQ(varko::test::ReadFileBytes("kest.ini"), first);
}

TEST_F(SettingsWriter, AFailedSaveLeavesTheOldFileAndSaysSo) {
    // A folder where the file should be: nothing can replace it.
    std::filesystem::remove("kest.ini");
    std::filesystem::create_directory("kest.ini");
    std::string error;
    // The log may already hold text from other tests; only what is added after this point is
    // searched.
    const std::size_t before = varko::test::ReadFileBytes("main.log").size();
    EXPECT_FALSE(WriteSettingsFile("kest.ini", {}, &error));
    // An empty text would be found in any log, so the search below means something only after this
    // check.
    EXPECT_FALSE(error.empty());
    EXPECT_NE(varko::test::ReadFileBytes("main.log").substr(before).find(error), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory("kest.ini"));
    std::filesystem::remove("kest.ini");

    // A file in a folder that cannot be written: it stays as it was.
    std::filesystem::create_directory("ro");
    WriteFile("ro/kest.ini", "[Options]\nPort=20000\n");
    // Only the folder loses its write permission, while the file keeps its own. Writing in place
    // would still work, so the expected failure rests on the save having to create a file beside
    // the old one.
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!std::ofstream("ro/probe").good()) {  // not when the tests run as root
        EXPECT_FALSE(WriteSettingsFile("ro/kest.ini", {}, &error));
        EXPECT_EQ(varko::test::ReadFileBytes("ro/kest.ini"), "[Options]\nPort=20000\n");
    }
    // Gives the folder back its write permission, without which its files could not be removed
    // later.
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
}

// At most 15 significant digits, without trailing zeros, and an exponent without plus sign or
// padding. 0.1 + 0.2 is 0.30000000000000004 at 17 digits and becomes 0.3; 123456789012345678 is
// rounded after its 15th digit, so ...345678 ends as ...346E17.
TEST(SettingsRealText, ShortestGeneralForm) {
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {0.01, "0.01"}, {1e-11, "1E-11"}, {-35, "-35"}, {100, "100"}, {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "1.23456789012346E17"}, {-2.5e-300, "-2.5E-300"}, {0, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsReal(c.value), c.text) << c.text;
}

}  // namespace
