// The settings file reader: what each section hands to the registries, the
// options and the log, law files, and the own grouping points.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "criteria/framework/TestManager.h"
#include "criteria/gof/TreeCriterion.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleKernel.h"
#include "samples/SampleManager.h"
#include "shell/IniFile.h"
#include "shell/SettingsReader.h"
#include "tests/params/OptionsTestUtil.h"
#include "tests/support/TestSupport.h"
#include "transforms/TransformManager.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode matters for the cases with CR LF line ends, which must reach the reader
    // unchanged. The file is closed when the statement ends.
    std::ofstream(path, std::ios::binary) << bytes;
}

using varko::test::LogGrowth;
using varko::test::LogSize;

// Fresh registries and options around each case; the program folder is the
// work directory, where "grpoint.gp" is written when a case wants it.
class SettingsReader : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    // The kernel maker is set through "NuclearFunction" and lies outside Clear, so it is dropped
    // here; otherwise a later case would smooth with this one's kernel. The points file goes too,
    // since its presence changes the reader's result.
    void TearDown() override {
        Clear();
        SetKernelLawMaker(nullptr);
        std::filesystem::remove("grpoint.gp");
    }
    // Also called between the cases of a table, where SetUp does not run again. It empties the
    // laws, samples and transforms and puts the options back to their start values. Formula
    // criteria are not touched and stay registered, so tests should use names of their own for
    // them.
    static void Clear() {
        DistrManagerImpl::Instance()->Clear();
        SampleManagerImpl::Instance().Clear();
        TransformManagerImpl::Instance()->Clear();
        params_test::RestoreStartOptions();
    }
    // The slash at the end is needed because file names are appended directly, as in the folder
    // followed by "grpoint.gp".
    static std::string Folder() { return varko::test::WorkDir() + "/"; }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it encloses
    // every change a case makes to the options.
    params_test::OptionsGuard guard_;
};

// A missing law gives a text that matches no real one, so the comparison fails instead of reading
// through a null pointer.
std::string TextOf(const Distribution* law) { return law != nullptr ? law->GetText() : std::string("(none)"); }

TEST_F(SettingsReader, SectionsReachTheirRegistriesOptionsAndLog) {
    std::filesystem::create_directory("Data Files");
    WriteFile("Data Files/a.dat", "A\n0 5\n3 -1 4 1 5\n");
    // Each check gets only the log text its own file caused. The checks return void, so a failed
    // ASSERT leaves that check and the loop goes on to the next case.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const std::string& log)> check;
    } const cases[] = {
        {"comment and blanks go from a law line", "[Distributions]\nНорм = D9 ( 0 , 1 ) // комментарий\n",
         [](const std::string&) {
             Distribution* law = DistrManagerImpl::Instance()->FindByName("Норм");
             ASSERT_NE(law, nullptr);
             // The expected text comes from the same factory, so the case does not depend on how a
             // law prints its parameters.
             const std::unique_ptr<Distribution> expected(DistrManagerImpl::Instance()->Create("D9(0,1)"));
             EXPECT_EQ(law->GetText(), TextOf(expected.get()));
             EXPECT_EQ(DistrManagerImpl::Instance()->GetCurrent(), law);
         }},
        {"a bare sample line is named #5 and keeps its blanks",
         "[Samples]\n\n* a comment\n   \nData Files/a.dat\n",
         [](const std::string&) {
             Sample* s = SampleManagerImpl::Instance().FindByName("#5");
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->Volume(), 5);
         }},
        {"a named sample line keeps the blanks of its file name",
         "[Samples]\nПервая = Data Files/a.dat // пять значений\n",
         [](const std::string&) {
             Sample* s = SampleManagerImpl::Instance().FindByName("Первая");
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->FileName(), "Data Files/a.dat");
         }},
        {"a key is cut to 25 characters", "[Options]\nABCDEFGHIJKLMNOPQRSTUVWXYZ1234=1\n",
         [](const std::string& log) {
             // The key has 30 characters, 26 letters and 4 digits. The first 25 end at "Y", so
             // "Z1234" is lost.
             EXPECT_NE(log.find("Константа ABCDEFGHIJKLMNOPQRSTUVWXY не найдена"), std::string::npos) << log;
         }},
        {"[options] is no header but a line named after its number",
         "[Options]\nTrace=2\n[options]\n=5\nTrace=3\n",
         [](const std::string& log) {
             EXPECT_NE(log.find("Константа #3 не найдена"), std::string::npos) << log;
             EXPECT_NE(log.find("Константа #4 не найдена"), std::string::npos) << log;
             EXPECT_EQ(GlobalOptions.Trace, 3);  // still the "[Options]" section
         }},
        {"a blank before * makes an ordinary line", "[Options]\n *Trace=4\n",
         [](const std::string& log) {
             // Only a "*" in the first column starts a comment; here it becomes part of the key.
             EXPECT_NE(log.find("Константа *Trace не найдена"), std::string::npos) << log;
         }},
        {"lines before the first header are ignored; the later section wins",
         "Trace=4\n[Options]\nSignLevel=0.05\nGroupType=GR_NONE\n[Job]\n[Options]\nSignLevel=0.1\n",
         [](const std::string&) {
             // 1 is the start value: the "Trace=4" above the first header was not applied.
             EXPECT_EQ(GlobalOptions.Trace, 1);
             EXPECT_EQ(GlobalOptions.SignLevel, 0.1);
             // The second "[Options]" overrides key by key, so "GroupType" from the first one
             // still holds.
             EXPECT_EQ(GlobalOptions.GroupType, 0);
         }},
        {"jobs are echoed, a call of four arguments is refused",
         "[Job]\nJ1=Sim(D9(),100,200)\nJ2=Sim(a,b,c,d)\n",
         [](const std::string& log) {
             // rfind with position 0 can match only at the start, so this asks that the log begin
             // with the echo.
             EXPECT_EQ(log.rfind("\n>Sim(D9(),100,200)\n", 0), 0u) << log;  // an empty line first
             EXPECT_NE(log.find("Строка J2: ошибка инициализации!"), std::string::npos) << log;
             EXPECT_EQ(log.find(">Sim(a,b,c,d)"), std::string::npos) << log;
         }},
        {"transforms keep their names", "[Transform]\nСдвиг = T1(0,100,1)\nT1(0,100,2)\n",
         [](const std::string&) {
             TransformManagerImpl* t = TransformManagerImpl::Instance();
             // An unnamed transform gets its line number too: the header is 1, the named one 2 and
             // this one 3.
             EXPECT_NE(t->FindByCode("Сдвиг"), nullptr);
             EXPECT_NE(t->FindByCode("#3"), nullptr);
         }},
        {"a law line without a law is told", "[Distributions]\nx=D999(1)\n(a)=D9(0,1)\ny=D22(100,0,2.5)\nz=D51()\n",
         [](const std::string& log) {
             DistrManagerImpl* laws = DistrManagerImpl::Instance();
             // Begin is dereferenced next, so an empty registry has to end the check here. Of the
             // four lines only "z" may remain.
             ASSERT_NE(laws->Begin(), laws->End());
             EXPECT_EQ(laws->Begin()->name, "z");
             EXPECT_EQ(std::next(laws->Begin()), laws->End());
             EXPECT_NE(log.find("Строка 2: закон D999(1) не распознан"), std::string::npos) << log;
             EXPECT_NE(log.find("Строка 3: имя закона (a) недопустимо"), std::string::npos) << log;
             // Parameters 1 and 2 are listed with their values; the third, 2.5, is acceptable and
             // is not mentioned.
             EXPECT_NE(log.find("Строка 4: закон D22(100,0,2.5): недопустимые значения параметров 1 (100), 2 (0)"),
                       std::string::npos)
                 << log;
         }},
        {"a carriage return ends no header", "[Options]\r\nSignLevel=0.2\r\n",
         [](const std::string&) { EXPECT_EQ(GlobalOptions.SignLevel, 0.2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a law or an option of the previous case could satisfy or spoil the next
        // one.
        Clear();
        WriteFile("kest.ini", c.file);
        // The log keeps growing across cases, so its size is taken right before the reading and
        // only what follows is examined.
        const std::size_t from = LogSize();
        // The result is left unread: no points file exists here, which alone makes it -1 although
        // the settings are applied.
        ReadSettingsFile(Folder());
        c.check(LogGrowth(from));
    }
}

TEST_F(SettingsReader, SettingsTakeEffectInTheEngine) {
    WriteFile("kest.ini",
              "[Options]\nTrace=3\nNuclearFunction=D9()\n"
              "[Criteria]\nразмах#x[0]-x[1]\nсломан#x[0]-\n");
    ReadSettingsFile(Folder());
    // "Trace" sets the threshold of the law registry, which the samples share.
    EXPECT_EQ(DistrManagerImpl::Instance()->GetLogConfig()->GetLevel(), 3);
    // The two registries hold the very same object, so one "Trace" line changes the threshold for
    // both.
    EXPECT_EQ(SampleManagerImpl::Instance().GetLogConfig(), DistrManagerImpl::Instance()->GetLogConfig());
    // New samples smooth with the kernel of "NuclearFunction".
    std::unique_ptr<Distribution> kernel = MakeKernelLaw();
    ASSERT_NE(kernel, nullptr);
    // Only the beginning is compared; the parameters that follow the kernel's name are left open.
    EXPECT_EQ(kernel->GetText().rfind("Scale(D9(", 0), 0u) << kernel->GetText();
    // A formula criterion is registered under its name; one that does not
    // parse is not.
    std::unique_ptr<CriterionBase> criterion(TestManager::Instance()->CreateByName("Criterion_Tree(размах)"));
    EXPECT_NE(criterion, nullptr);
    EXPECT_TRUE(TreeCriterionRegistered("размах#x[0]-x[1]"));
    // The formula ends after the minus sign, without a right operand.
    EXPECT_FALSE(TreeCriterionRegistered("сломан#x[0]-"));

    // The default text gives the quadratic kernel; a text without a law
    // keeps the kernel there was.
    WriteFile("kest.ini", "[Options]\nNuclearFunction=D31()\nTrace=0\n");
    ReadSettingsFile(Folder());
    EXPECT_EQ(MakeKernelLaw()->GetText().rfind("Scale(D31(", 0), 0u);
    // The threshold is not always the number in the file: "Trace=3" gave level 3 above, while
    // "Trace=0" gives 6.
    EXPECT_EQ(DistrManagerImpl::Instance()->GetLogConfig()->GetLevel(), 6);
    const std::size_t from = LogSize();
    WriteFile("kest.ini", "[Options]\nNuclearFunction=Ядро()\n");
    ReadSettingsFile(Folder());
    EXPECT_NE(LogGrowth(from).find("Тип ядерных функций Ядро() не распознан"), std::string::npos);
    // "Ядро()" names no known law, so the kernel set by the previous reading is still in use.
    EXPECT_EQ(MakeKernelLaw()->GetText().rfind("Scale(D31(", 0), 0u);
}

TEST_F(SettingsReader, LawFilesGiveLawsOnly) {
    // The sample file really exists, so a count of zero below means that its section was skipped
    // and not that the file could not be opened.
    WriteFile("a.dat", "A\n0 2\n1 2\n");
    const std::string file =
        "[Options]\nNetTaskService=ON\nPort=20000\n[Distributions]\nN=D9(0,1)\n[Samples]\na.dat\n"
        "[Criteria]\nчужой#x[0]\n[Job]\nJ1=Sim()\n";
    // The capital extension is deliberate: the kind of file is told by its extension whatever the
    // case of the letters.
    WriteFile("laws.DST", file);
    const std::size_t from = LogSize();
    // The result reflects the missing points file, not the laws, which are loaded all the same.
    EXPECT_EQ(ReadInitializationFile("laws.DST", Folder()), -1);  // no "grpoint.gp"
    const std::string log = LogGrowth(from);
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("N"), nullptr);
    EXPECT_EQ(GlobalOptions.NetTaskService, 0);
    // 18999 is the start value; the 20000 in the file must not get through.
    EXPECT_EQ(GlobalOptions.Port, 18999);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    EXPECT_FALSE(TreeCriterionRegistered("чужой#x[0]"));
    for (const char* skipped : {"[Options]", "[Samples]", "[Job]", "[Criteria]"})
        EXPECT_NE(log.find(std::string("Файл законов laws.DST: раздел ") + skipped + " пропущен"), std::string::npos)
            << skipped << "\n" << log;
    // A job is echoed with ">" when it is taken up, so the absence of the echo shows that it was
    // not.
    EXPECT_EQ(log.find(">Sim()"), std::string::npos);

    // The same lines in a settings file apply every section.
    WriteFile("laws.ini", file);
    // Drops the law registered by the first reading, so that the second starts from the same
    // state.
    Clear();
    ReadInitializationFile("laws.ini", Folder());
    EXPECT_EQ(GlobalOptions.NetTaskService, 1);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 1);
}

// "NetSecret" is the whole text after "=", ends trimmed: blanks and "//"
// belong to it, while every other key still loses them. A secret under eight
// characters is refused with a line that does not quote it.
TEST_F(SettingsReader, TheSecretIsReadAsWrittenAndAShortOneIsRefused) {
    // The secret contains "/ /", which cuts a comment off any other value, and has blanks and a
    // tab at both ends. The next line shows an ordinary key still losing its comment.
    WriteFile("kest.ini", "[Options]\nNetSecret = \t пароль / / сети  \t\nSignLevel = 0.05 // уровень\n");
    ReadSettingsFile(Folder());
    EXPECT_EQ(GlobalOptions.NetSecret, "пароль / / сети");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);

    // The first two have seven characters each, blanks and slashes counted, and the last has none.
    for (const char* line : {"NetSecret=a / / b", "NetSecret=seven77", "NetSecret="}) {
        WriteFile("kest.ini", std::string("[Options]\n") + line + "\n");
        const std::size_t from = LogSize();
        ReadSettingsFile(Folder());
        // Nothing is cleared between the readings, so the secret accepted first must outlive all
        // three refusals.
        EXPECT_EQ(GlobalOptions.NetSecret, "пароль / / сети") << line;
        const std::string log = LogGrowth(from);
        EXPECT_NE(log.find("Параметр NetSecret: общий секрет короче 8 символов не принят, оставлен прежний\n"),
                  std::string::npos)
            << log;
        // The refusal may name the parameter but must not put the rejected text in the log.
        EXPECT_EQ(log.find("seven77"), std::string::npos) << log;
    }
    // Exactly eight characters, the shortest length accepted.
    WriteFile("kest.ini", "[Options]\nNetSecret=eight888\n");
    ReadSettingsFile(Folder());
    EXPECT_EQ(GlobalOptions.NetSecret, "eight888");
}

// Grouping bounds in order hold whatever the order of their lines; reversed
// or equal ones go back to the pair before the file, with one line.
TEST_F(SettingsReader, GroupingBoundsStayInOrder) {
    // The decimal comma is deliberate: "0,05" must read as 0.05.
    WriteFile("kest.ini", "[Options]\nGrLeft=50\nGrRight=100\nSignLevel=0,05\n");
    ReadSettingsFile(Folder());
    EXPECT_EQ(GlobalOptions.GrLeft, 50);
    EXPECT_EQ(GlobalOptions.GrRight, 100);
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);
    // The first pair is reversed, 10 against -10, and the second is equal, which is refused as
    // well.
    for (const char* bounds : {"GrRight=-10\nGrLeft=10\n", "GrLeft=7\nGrRight=7\n"}) {
        WriteFile("kest.ini", std::string("[Options]\n") + bounds);
        const std::size_t from = LogSize();
        ReadSettingsFile(Folder());
        // The pair is taken or refused as a whole. In the first case neither -10 nor 10 may remain
        // on its own, and 50 and 100 come from the reading above.
        EXPECT_EQ(GlobalOptions.GrLeft, 50) << bounds;
        EXPECT_EQ(GlobalOptions.GrRight, 100) << bounds;
        EXPECT_NE(LogGrowth(from).find(": левая граница не меньше правой, оставлены 50 и 100"), std::string::npos)
            << LogGrowth(from);
    }
}

// A file or a line far beyond any settings or law file is refused with one
// log line and changes nothing; the log never quotes a long line whole. The
// reading stops at the bound: an endless file is refused as well.
TEST_F(SettingsReader, HugeFilesAndLinesAreRefused) {
    const std::string options = "[Options]\nSignLevel=0.2\n";
    // The file is the head, then as many "y" characters as "line" says and a line feed, then
    // "tail" more zero bytes. A zero in either field leaves that part out.
    struct Case {
        const char* file;
        std::string head;    // then a line of so many characters, or a sparse tail of zero bytes
        std::size_t line;
        std::size_t tail;
        const char* said;
    };
    const Case cases[] = {
        {"kest.ini", options + "[Job]\nJ=", 0, std::size_t{100} << 20,
         "Файл kest.ini не прочитан: он больше 4 МБ, файлы настроек много меньше"},
        {"laws.dst", "[Distributions]\nN=D9(0,1)\n", 0, std::size_t{100} << 20,
         "Файл laws.dst не прочитан: он больше 4 МБ, файлы настроек много меньше"},
        {"kest.ini", options + "[Job]\nJ=", 70000, 0,
         "Файл kest.ini не прочитан: его строка 4 длиннее 65536 символов"},
        {"/dev/zero", "", 0, 0, "Файл /dev/zero не прочитан: он больше 4 МБ, файлы настроек много меньше"},
    };
    for (const Case& c : cases) {
        // The device exists already and must be neither written nor removed. It never ends, so a
        // reader that first took in the whole file would not return.
        const bool made = std::string(c.file) != "/dev/zero";
        if (made) {
            WriteFile(c.file, c.head + std::string(c.line, 'y') + "\n");
            // Growing the file this way fills it with zeros without writing them, so 100 MB cost
            // little time or disk space on file systems with sparse files.
            if (c.tail > 0) std::filesystem::resize_file(c.file, std::filesystem::file_size(c.file) + c.tail);
        }
        const std::size_t from = LogSize();
        EXPECT_EQ(ReadInitializationFile(c.file, Folder()), -1);
        // The whole growth is compared, not searched. No points file exists either, and its
        // absence would add a line, so the refusal has to come before that file is tried.
        EXPECT_EQ(LogGrowth(from), std::string(c.said) + "\n");
        // The head sets 0.2 ahead of the oversized part, yet the start value 0.01 remains: the
        // file is checked before any of its lines takes effect.
        EXPECT_EQ(GlobalOptions.SignLevel, 0.01);
        EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("N"), nullptr);
        if (made) std::filesystem::remove(c.file);
    }
    // Lines within the bounds are read; the log quotes their beginning.
    WriteFile("kest.ini", options + "[Job]\nJ=Sim(" + std::string(60000, 'y') + ")\n[Transform]\nT=" +
                              std::string(60000, 'z') + "\n[Distributions]\nL=" + std::string(60000, 'w') + "\n");
    const std::size_t from = LogSize();
    ReadSettingsFile(Folder());
    EXPECT_EQ(GlobalOptions.SignLevel, 0.2);
    const std::string log = LogGrowth(from);
    // Three lines of some 60000 characters, each under the 65536 limit, leave less than 2000 bytes
    // of log together, so each is quoted only in part.
    EXPECT_LT(log.size(), 2000u) << log.substr(0, 2000);
    EXPECT_NE(log.find(">Sim(yyy"), std::string::npos) << log;
    EXPECT_NE(log.find("Строка 6: преобразование zzz"), std::string::npos) << log;
}

TEST_F(SettingsReader, AMissingFileChangesNothing) {
    GlobalOptions.SignLevel = 0.2;
    // Points other than the default, so that a reset would show.
    SetOwnGroupPoints({1, 2});
    const std::size_t from = LogSize();
    EXPECT_EQ(ReadInitializationFile("нет.ini", Folder()), -1);
    EXPECT_NE(LogGrowth(from).find("Инициализационный файл нет.ini отсутствует!"), std::string::npos);
    EXPECT_EQ(GlobalOptions.SignLevel, 0.2);
    // A missing settings file ends the reading before the points are tried. A missing points file,
    // by contrast, puts the default back, as the last case of the next test shows.
    EXPECT_EQ(GlobalOptions.OwnGroupPoints, (std::vector<double>{1, 2}));
}

TEST_F(SettingsReader, GroupingPointsFile) {
    // The first number in the text is the count of intervals and the rest are points. The count is
    // kept between one and the number of points plus one: 9 with three points becomes 4, and -2
    // becomes 1.
    struct Case {
        const char* text;
        int result;
        int groups;
        std::vector<double> points;
    } const cases[] = {
        {"4\n-1\n0\n1\n", 0, 4, {-1, 0, 1}},
        {"* points\n9\n\n-1\n0\n1\n", 0, 4, {-1, 0, 1}},  // no more intervals than lines
        {"3\r\n-1\r\n0\r\n1\r\n", 0, 3, {-1, 0, 1}},      // the grouping uses -1 and 0
        {"-2\n5\n", 0, 1, {5}},                           // at least one interval
        {"* nothing\n\n", 0, 2, {0}},                    // no points: the default
        {nullptr, -1, 2, {0}},                           // no file: the default
    };
    // An empty settings file is enough for the reader to go on to the points; without one it would
    // stop early.
    WriteFile("kest.ini", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "no file");
        std::filesystem::remove("grpoint.gp");
        if (c.text != nullptr) WriteFile("grpoint.gp", c.text);
        const std::size_t from = LogSize();
        // The result is that of the points file. Options are not restored between cases, so a
        // default after {5} shows that the old points were really replaced.
        EXPECT_EQ(ReadSettingsFile(Folder()), c.result);
        EXPECT_EQ(GlobalOptions.OwnGroupNumb, c.groups);
        EXPECT_EQ(GlobalOptions.OwnGroupPoints, c.points);
        if (c.text == nullptr) {
            EXPECT_NE(LogGrowth(from).find("Инициализационный файл " + Folder() + "grpoint.gp отсутствует!"),
                      std::string::npos);
        }
    }
}

TEST(SettingsLine, BlanksAndCommentGo) {
    // In a line with "=" every blank goes, also inside the parentheses, and the comment with the
    // blanks before it.
    EXPECT_EQ(IniFile::CleanLine(" Норм = D9 ( 0 , 1 ) // комментарий"), "Норм=D9(0,1)");
    // A tab inside the text is kept, and slashes parted by a blank still start a comment.
    EXPECT_EQ(IniFile::CleanLine("a\tb / / c"), "a\tb");
}

}  // namespace
