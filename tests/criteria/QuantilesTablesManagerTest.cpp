// Loading "*.qtx" files into the catalogue of percentage-point tables: the
// log texts of every failure, replacement by name, the order of the files
// of a folder, and the answers of Find.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"

namespace {

// The lines "main.log" receives while it lives.
class LogCapture {
public:
    // The size of the log at construction is the mark from which Lines() reads, so texts logged
    // earlier in the process stay out. A capture therefore has to exist before the call under
    // test.
    LogCapture() : start_(Content().size()) {}
    std::vector<std::string> Lines() const {
        const std::string text = Content().substr(start_);
        std::vector<std::string> lines;
        std::size_t from = 0;
        // Only text closed by a newline counts as a line: "a\n\n" gives "a" and "", while an
        // unfinished tail is dropped.
        for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
            lines.push_back(text.substr(from, nl - from));
        return lines;
    }

private:
    static std::string Content() {
        // Asking for the logger first makes sure it exists before its file is read, even if a
        // capture is the first thing in the process to touch the log.
        Logger::Instance();
        return varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log");
    }
    std::size_t start_;
};

std::string Folder(const std::string& name) {
    const std::string path = varko::test::WorkDir() + "/" + name;
    // Missing parents are created too and an existing folder is no error, so Fixture can ask for
    // "fixtures" on each call. Files already in the folder stay there.
    std::filesystem::create_directories(platform::ToOsPath(path));
    return path;
}

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode writes the bytes as given, with no newline translation. The temporary stream
    // closes at the end of the statement, so the file is complete before a loader opens it.
    std::ofstream(platform::ToOsPath(path), std::ios::binary) << text;
}

std::string Fixture(const std::string& text) {
    // The counter lives as long as the process, so each call writes a file of its own (f1.qtx,
    // f2.qtx and so on) and no test overwrites the fixture of another.
    static int counter = 0;
    const std::string path = Folder("fixtures") + "/f" + ToString(++counter) + ".qtx";
    WriteText(path, text);
    return path;
}

// One-sample table of criterion `name`: rows 10 and 20 with the given
// points at the level 0.9.
std::string OneSample(const std::string& name, double at10, double at20) {
    // The name goes into the XML without escaping, so it must not contain quotes, "&" or "<".
    return "<criterion name=\"" + name + "\"><table volumes_count=\"1\" probabilities=\"0.9\">" +
           "<row volumes=\"10\" data=\"" + ToString(at10) + "\"/><row volumes=\"20\" data=\"" + ToString(at20) +
           "\"/></table></criterion>\n";
}

// The text stops before the row number; each case appends the zero-based index and the closing
// bracket, so "1)" means the second row.
const char kRowMismatch[] =
    "В таблице не совпадают заданное и фактическое количества выборок, или количество квантилей не "
    "соответствует количеству вероятностей (row_index=";

TEST(QuantilesTablesManager, EachFailureOfAFileIsLoggedWithItsOwnText) {
    // `what` only labels the trace of a failing case; `log` holds the complete lines expected, in
    // order.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> log;
    };
    // A row that is valid in itself, so that in the "no name" case the missing name is the only
    // fault left to report.
    const std::string good = "<row volumes=\"10\" data=\"1\"/>";
    // Blanks are not merged when sizes are split: "10 20" with two trailing blanks counts as three
    // sizes against a volumes_count of 2, and row 0 fails.
    const Case cases[] = {
        {"letters for the count", "<criterion name=\"A\"><table volumes_count=\"abc\" probabilities=\"0.9\"/></criterion>",
         {"Не удалось прочитать volumes_count", "Ошибка в LoadTable(A)"}},
        {"no count", "<criterion name=\"A\"><table probabilities=\"0.9\"/></criterion>",
         {"Не удалось прочитать volumes_count", "Ошибка в LoadTable(A)"}},
        {"negative count", "<criterion name=\"A\"><table volumes_count=\"-1\" probabilities=\"0.9\"/></criterion>",
         {"Не удалось прочитать volumes_count", "Ошибка в LoadTable(A)"}},
        {"empty levels", "<criterion name=\"A\"><table volumes_count=\"1\" probabilities=\"\"/></criterion>",
         {"Количество вероятностей меньше единицы", "Ошибка в LoadTable(A)"}},
        {"no levels", "<criterion name=\"A\"><table volumes_count=\"1\"/></criterion>",
         {"Количество вероятностей меньше единицы", "Ошибка в LoadTable(A)"}},
        {"one point too many",
         "<criterion name=\"A\"><table volumes_count=\"1\" probabilities=\"0.9 0.95\">"
         "<row volumes=\"10\" data=\"1 2\"/><row volumes=\"20\" data=\"1 2 3\"/></table></criterion>",
         {std::string(kRowMismatch) + "1)",
          "volumes=\"20\", volumes.size()=1, n_samples=1, quantiles.size()=3, n_probabilities=2",
          "Ошибка в LoadTable(A)"}},
        {"two trailing blanks",
         "<criterion name=\"A\"><table volumes_count=\"2\" probabilities=\"0.9\">"
         "<row volumes=\"10 20  \" data=\"1\"/></table></criterion>",
         {std::string(kRowMismatch) + "0)",
          "volumes=\"10 20  \", volumes.size()=3, n_samples=2, quantiles.size()=1, n_probabilities=1",
          "Ошибка в LoadTable(A)"}},
        {"no name, bad table",
         "<criterion><table volumes_count=\"x\" probabilities=\"0.9\"/></criterion>",
         {"Не удалось прочитать volumes_count", "Ошибка в LoadTable()"}},
        {"no name", "<criterion><table volumes_count=\"1\" probabilities=\"0.9\">" + good + "</table></criterion>",
         {"В таблице не задано имя критерия"}},
        {"broken XML", "<criterion name=\"A\">\n  <table volumes_count=\"1\">\n</criterion>",
         {"Error reading end tag. at line          3 column          1"}},
        {"empty file", "", {"Error document empty. at line          0 column          0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case, so that the size checked below depends on this file alone.
        QuantilesTablesManager manager;
        const std::string path = Fixture(c.text);
        const LogCapture log;
        EXPECT_EQ(manager.LoadFile(path), -1);
        EXPECT_EQ(log.Lines(), c.log);
        // Nothing of a failed table is kept: in "one point too many" the row for 10 is valid, yet
        // the failure of the second row leaves no criterion behind.
        EXPECT_EQ(manager.Size(), 0u);
    }
}

TEST(QuantilesTablesManager, AMissingFileIsReportedByTheXmlReader) {
    QuantilesTablesManager manager;
    const LogCapture log;
    EXPECT_EQ(manager.LoadFile(varko::test::WorkDir() + "/none.qtx"), -1);
    const auto lines = log.Lines();
    // Fatal on purpose: with no line logged, lines[0] below would read past the end.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Failed to open file at line          0 column          0");
}

// A "%d" count: leading blanks and a sign allowed, trailing text ignored.
// Other top-level nodes and other children are skipped.
TEST(QuantilesTablesManager, ReadsAWellFormedFileWithItsOddities) {
    QuantilesTablesManager manager;
    const LogCapture log;
    ASSERT_EQ(manager.LoadFile(Fixture("<?xml version=\"1.0\"?><!-- tables --><other/>"
                                       "<criterion name=\"A\"><note/>"
                                       "<table volumes_count=\" +2 samples\" probabilities=\"0.1, 0.5, 0.9\">"
                                       "<row volumes=\"20,10\" data=\"-1.5e0 0 2.5\"/><x/></table>"
                                       "</criterion><criterion name=\"Empty\"/>")),
              0);
    EXPECT_TRUE(log.Lines().empty());
    svector* levels = nullptr;
    svector* points = nullptr;
    // The row gives its sizes as "20,10" and is found by {10, 20}, so their order does not matter
    // here. The count " +2 samples" was read as 2, otherwise the row would not have matched it.
    ASSERT_EQ(manager.Find("A", {10, 20}, &levels, &points), 0);
    // On 0 Find hands over two heap vectors that the caller must delete; the smart pointers do so
    // even if a check fails.
    const std::unique_ptr<svector> l(levels), p(points);
    EXPECT_EQ(*l, (svector{0.1, 0.5, 0.9}));
    EXPECT_EQ(*p, (svector{-1.5, 0, 2.5}));
    // A criterion without tables: every lookup finds the name but no points.
    EXPECT_EQ(manager.Find("Empty", {10}, &levels, &points), 2);
}

TEST(QuantilesTablesManager, FindAnswersZeroOneOrTwoAndWritesOnlyOnZero) {
    QuantilesTablesManager manager;
    ASSERT_EQ(manager.LoadFile(Fixture(OneSample("Criterion_X", 1.0, 2.0))), 0);
    // Only the address of this vector matters: it marks output pointers that Find has not written.
    svector sentinel;
    struct Case {
        const char* name;
        VolumeList sizes;
        int code;
    };
    // Size 15 lies between the rows 10 and 20 and is answered. A name in another case or cut short
    // is unknown, code 1. Sizes 5 and 25 lie outside the rows and {10, 10} has two samples where
    // the table has one, code 2.
    for (const Case& c : {Case{"Criterion_X", {15}, 0}, Case{"criterion_x", {15}, 1}, Case{"Criterion_", {15}, 1},
                          Case{"Criterion_X", {5}, 2}, Case{"Criterion_X", {25}, 2}, Case{"Criterion_X", {10, 10}, 2}}) {
        SCOPED_TRACE(c.name);
        svector* levels = &sentinel;
        svector* points = &sentinel;
        ASSERT_EQ(manager.Find(c.name, c.sizes, &levels, &points), c.code);
        // The pointers still hold the address of a local object here, so this branch must leave
        // before the smart pointers below would take it over and delete it.
        if (c.code != 0) {
            EXPECT_EQ(levels, &sentinel);
            EXPECT_EQ(points, &sentinel);
            continue;
        }
        const std::unique_ptr<svector> l(levels), p(points);
        EXPECT_EQ(*l, svector{0.9});
        // 15 is halfway between the rows 10 and 20, so the point is halfway between 1 and 2.
        EXPECT_DOUBLE_EQ((*p)[0], 1.5);
    }
}

TEST(QuantilesTablesManager, ALaterTableOfTheSameNameReplacesTheEarlierOneEntirely) {
    QuantilesTablesManager manager;
    // The second "A" replaces the first within one file; the load after this one replaces "B" from
    // another file.
    ASSERT_EQ(manager.LoadFile(Fixture(OneSample("A", 1, 2) + OneSample("A", 3, 4) + OneSample("B", 5, 6))), 0);
    ASSERT_EQ(manager.LoadFile(Fixture("<criterion name=\"B\"><table volumes_count=\"1\" probabilities=\"0.9\">"
                                       "<row volumes=\"30\" data=\"9\"/></table></criterion>")),
              0);
    // Size counts names, not elements read: four criterion elements in two files leave "A" and
    // "B".
    EXPECT_EQ(manager.Size(), 2u);
    svector *levels = nullptr, *points = nullptr;
    ASSERT_EQ(manager.Find("A", {10}, &levels, &points), 0);
    EXPECT_EQ((*points)[0], 3.0);
    // Both pointers dangle after the deletes. The next Find answers 2 and leaves them so, and they
    // are not used until a successful call has set them again.
    delete levels;
    delete points;
    EXPECT_EQ(manager.Find("B", {10}, &levels, &points), 2);  // rows of the first B are gone
    ASSERT_EQ(manager.Find("B", {30}, &levels, &points), 0);
    EXPECT_EQ((*points)[0], 9.0);
    delete levels;
    delete points;
}

// Two table elements of one count share levels and rows; the later one's
// levels replace the earlier ones at its first row.
TEST(QuantilesTablesManager, TwoTableElementsOfOneCountFeedOneTable) {
    QuantilesTablesManager manager;
    ASSERT_EQ(manager.LoadFile(Fixture("<criterion name=\"A\">"
                                       "<table volumes_count=\"1\" probabilities=\"0.9\"><row volumes=\"10\" data=\"1\"/></table>"
                                       "<table volumes_count=\"1\" probabilities=\"0.95\"><row volumes=\"20\" data=\"2\"/></table>"
                                       "<table volumes_count=\"1\" probabilities=\"0.5 0.99\"/>"
                                       "<table volumes_count=\"0\" probabilities=\"0.9\"><row volumes=\"\" data=\"1\"/></table>"
                                       "</criterion>")),
              0);
    svector *levels = nullptr, *points = nullptr;
    // Size 15 needs the row 10 of the first element and the row 20 of the second, so an answer
    // shows that both went into one table.
    ASSERT_EQ(manager.Find("A", {15}, &levels, &points), 0);
    // The third element has levels but no rows, so its "0.5 0.99" never takes effect and the 0.95
    // of the second stays.
    EXPECT_EQ(*levels, svector{0.95});
    EXPECT_DOUBLE_EQ((*points)[0], 1.5);
    delete levels;
    delete points;
    EXPECT_EQ(manager.Find("A", {}, &levels, &points), 2);  // a count of 0 stores nothing
}

// The tables stored before a failing element stay; a later file of a folder
// is still read, and the broken one is named once more.
TEST(QuantilesTablesManager, AFolderLoadsEveryFileInNameOrderAndNamesTheBrokenOnes) {
    const std::string folder = Folder("quantiles");
    // Written before a.qtx, so that the order of creation differs from the order of names. Each
    // file gives "Shared" a different point (1, 2 or 3), which tells later which file was read
    // last.
    WriteText(folder + "/b.qtx", OneSample("Shared", 2, 2) + OneSample("Good", 1, 2));
    // "Shared" and "First" come before the failing "Bad" and are kept; "Never" comes after it and
    // is not reached.
    WriteText(folder + "/a.qtx", OneSample("Shared", 1, 1) + OneSample("First", 1, 2) +
                                     "<criterion name=\"Bad\"><table volumes_count=\"q\" probabilities=\"1\"/></criterion>" +
                                     OneSample("Never", 1, 2));
    WriteText(folder + "/\xFF.qtx", OneSample("Shared", 3, 3));  // "я": after "b" in byte order
    WriteText(folder + "/notes.txt", OneSample("Text", 1, 2));
    // A folder whose name fits the pattern. The log expected below has no line about it, so it
    // must be passed over silently.
    std::filesystem::create_directories(platform::ToOsPath(folder + "/dir.qtx"));

    QuantilesTablesManager manager;
    const LogCapture log;
    // One broken file does not make the whole load fail: the answer is still 0, and only the log
    // tells of a.qtx.
    EXPECT_EQ(manager.LoadFolder(folder), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Не удалось прочитать volumes_count", "Ошибка в LoadTable(Bad)",
                                                     "Ошибка при загрузке файла a.qtx"}));
    svector *levels = nullptr, *points = nullptr;
    for (const char* name : {"First", "Good"}) {
        ASSERT_EQ(manager.Find(name, {15}, &levels, &points), 0) << name;
        delete levels;
        delete points;
    }
    // Code 1 means the name itself is unknown: loading a.qtx stopped before "Never", and notes.txt
    // has the wrong extension.
    EXPECT_EQ(manager.Find("Never", {15}, &levels, &points), 1);
    EXPECT_EQ(manager.Find("Text", {15}, &levels, &points), 1);
    ASSERT_EQ(manager.Find("Shared", {15}, &levels, &points), 0);
    EXPECT_EQ((*points)[0], 3.0);  // the file read last decides
    delete levels;
    delete points;

    // Re-initialisation: cleared, nothing found, then one table per name.
    manager.Clear();
    EXPECT_EQ(manager.Find("Good", {15}, &levels, &points), 1);
    // Loaded twice without a Clear between, so the size below shows that a repeated load replaces
    // tables and adds no duplicates.
    EXPECT_EQ(manager.LoadFolder(folder), 0);
    EXPECT_EQ(manager.LoadFolder(folder), 0);
    EXPECT_EQ(manager.Size(), 3u);  // Shared, First and Good
}

TEST(QuantilesTablesManager, AFolderWithoutTablesGivesAnErrorNumberAndLogsNothing) {
    const std::string empty = Folder("empty");
    WriteText(empty + "/readme.txt", "x");
    QuantilesTablesManager manager;
    const LogCapture log;
    // LoadFolder reports both an empty and an absent folder by its return value alone; the log
    // line about missing tables comes from LoadQuantilesTablesFolder.
    EXPECT_NE(manager.LoadFolder(empty), 0);
    EXPECT_NE(manager.LoadFolder(varko::test::WorkDir() + "/missing"), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.Size(), 0u);
}

// The start-up load reads "quantiles" of the current directory.
TEST(QuantilesTablesManager, StartUpLoadsTheQuantilesFolderAndSaysWhenItHoldsNoTables) {
    Logger::Instance();  // "main.log" stays in the work folder
    // The current directory belongs to the whole process and is put back in the last line. The
    // checks here are all EXPECT, which do not leave the test early and so cannot skip that step.
    std::filesystem::current_path(platform::ToOsPath(Folder("startup")));
    {
        // The block confines this capture to the first load, made while "startup" has no
        // "quantiles" folder.
        const LogCapture log;
        EXPECT_NE(LoadQuantilesTablesFolder(), 0);
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{"Частично или полностью не удалось загрузить таблицы процентных точек."});
    }
    Folder("startup/quantiles");
    WriteText(varko::test::WorkDir() + "/startup/quantiles/t.qtx", OneSample("A", 1, 2));
    const LogCapture log;
    EXPECT_EQ(LoadQuantilesTablesFolder(), 0);
    EXPECT_TRUE(log.Lines().empty());
    // The start-up function returns only a number; its tables go into the process-wide catalogue,
    // which is looked at here.
    EXPECT_NE(QuantilesTablesManager::Instance()->Get("A"), nullptr);
    // Drops the loaded "A", so that tests run later in this process start from an empty catalogue.
    QuantilesTablesManager::Destroy();
    std::filesystem::current_path(platform::ToOsPath(varko::test::WorkDir()));
}

TEST(QuantilesTablesManager, TheProcessWideCatalogueIsCreatedOnFirstUseAndAfterDestroy) {
    QuantilesTablesManager* first = QuantilesTablesManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QuantilesTablesManager::Instance(), first);
    ASSERT_EQ(first->LoadFile(Fixture(OneSample("A", 1, 2))), 0);
    EXPECT_EQ(QuantilesTablesManager::Destroy(), 0);
    // After Destroy `first` must not be used. The size is compared and not the address, because a
    // new object may be placed where the old one was.
    EXPECT_EQ(QuantilesTablesManager::Instance()->Size(), 0u);
    QuantilesTablesManager::Destroy();
}

}  // namespace
