// Re-initialisation starts the registries and the tables afresh from the
// files of the current directory and keeps the options it is not given.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "criteria/framework/QuantilesTablesManager.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/CompositeLimitDistribution.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "shell/Reinitialization.h"
#include "tests/params/OptionsTestUtil.h"
#include "tests/support/TestSupport.h"
#include "transforms/TransformManager.h"

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    // The bytes go out untranslated, and the temporary stream closes before the next statement
    // reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A table with a single entry, reached through the nested tags from "Kolm" down to "Both". The
// lookup returns the entry's text, which tells which file was read. It is inserted unescaped, so
// it must be plain text without markup.
std::string Npcs(const char* entry) {
    return std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<NPCS><Kolm><OMP><Нормальное><Both>") + entry + "</Both></Нормальное></OMP></Kolm></NPCS>";
}

// The smallest table the test needs: one row for volume 3 with the quantiles 1 and 2 at the
// probabilities 0.5 and 0.9. The name is the key that Get finds it by.
std::string Qtx(const char* name) {
    return std::string("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<criterion name=\"") + name +
           "\">\n<table volumes_count=\"1\" probabilities=\"0.5 0.9\">\n<row volumes=\"3\" data=\"1 2\" />\n"
           "</table>\n</criterion>\n";
}

TEST(Reinitialization, StartsAfreshFromTheFilesOfTheCurrentDirectory) {
    params_test::OptionsGuard guard;
    const std::string folder = varko::test::WorkDir() + "/";
    SetCompositeLimitDistributionFolder(folder);
    WriteFile(std::string(kCompositeLimitDistributionsFile), Npcs("old"));
    // The normal law with its shift and scale estimated.
    std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create("Shift(Scale(D9()))"));
    ASSERT_NE(law, nullptr);
    GlobalOptions.EstimateMethod = 0;
    // This lookup has to come before the file is rewritten: it makes "old" the loaded entry, so
    // that "new" further down proves a second reading and not a late first one.
    ASSERT_EQ(LookupCompositeLimitDistribution(*law, 2, nullptr), "old");

    // This law and the transform below stand in no file, so a registry that is only added to would
    // still hold them afterwards.
    DistrManagerImpl::Instance()->CreateAndAdd("D9(0,1)", "прежний", "");
    TransformManagerImpl::Instance()->CreateAndAdd("T1(0,100,1)", "прежнее", "");
    std::filesystem::create_directory("quantiles");
    WriteFile("quantiles/a.qtx", Qtx("Criterion_A"));
    ASSERT_EQ(LoadQuantilesTablesFolder(), 0);
    ASSERT_NE(QuantilesTablesManager::Instance()->Get("Criterion_A"), nullptr);
    // The settings file below does not mention this option, so its value must survive.
    GlobalOptions.SignLevel = 0.2;
    Ident* first = new Ident();
    // From here the engine belongs to the global slot. Re-initialisation disposes of it, so the
    // pointer must not be used after that call.
    SetIdent(first);

    WriteFile("kest.ini", "[Options]\nGroupType=GR_NONE\n[Distributions]\nновый=D9(1,2)\n");
    WriteFile("grpoint.gp", "3\n-1\n0\n1\n");
    // With one table file gone and another in its place, finding "Criterion_A" later would mean
    // that the tables were merged and not reloaded.
    std::filesystem::remove("quantiles/a.qtx");
    WriteFile("quantiles/b.qtx", Qtx("Criterion_B"));
    WriteFile(std::string(kCompositeLimitDistributionsFile), Npcs("new"));
    EXPECT_EQ(ReinitializeFromSettings(folder), 0);

    EXPECT_EQ(DistrManagerImpl::Instance()->FindByName("прежний"), nullptr);
    EXPECT_NE(DistrManagerImpl::Instance()->FindByName("новый"), nullptr);
    EXPECT_EQ(TransformManagerImpl::Instance()->FindByCode("прежнее"), nullptr);
    EXPECT_EQ(QuantilesTablesManager::Instance()->Get("Criterion_A"), nullptr);
    EXPECT_NE(QuantilesTablesManager::Instance()->Get("Criterion_B"), nullptr);
    EXPECT_EQ(LookupCompositeLimitDistribution(*law, 2, nullptr), "new");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.2);  // not reset
    EXPECT_EQ(GlobalOptions.GroupType, 0);
    // The old engine's going did not take the points the settings gave.
    EXPECT_EQ(GlobalOptions.OwnGroupNumb, 3);
    EXPECT_EQ(GlobalOptions.OwnGroupPoints, (std::vector<double>{-1, 0, 1}));
    ASSERT_NE(GetIdent(), nullptr);

    // The slot holds the engine made by the re-initialisation. It is deleted here and the slot
    // emptied, so that no dangling pointer stays behind for later tests in this process.
    delete GetIdent();
    SetIdent(nullptr);
    SetCompositeLimitDistributionFolder("");
    DistrManagerImpl::Instance()->Clear();
    QuantilesTablesManager::Instance()->Clear();
}

}  // namespace
