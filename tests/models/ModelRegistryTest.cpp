// The registries of models with their current model, the estimation methods
// by key and caption, the study settings, and the model lock that deleting a
// model waits for.

#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM_Manager.h"
#include "models/TSM_Manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

// The registries live for the whole process: every test leaves them empty.
template <class Registry>
void Empty(Registry& registry) {
    // Number 0 means no current model, so the choice is dropped before its model goes. Models are
    // numbered from 1 and the later ones move down after a deletion, so deleting number 1
    // repeatedly empties the registry.
    registry.SetCurrent(0);
    while (registry.Count() > 0) {
        registry.DeleteModel(1);
    }
}

// Both registries are shared by the whole process, so they are emptied before a test, against
// leftovers, and again after it, so that no model outlives the test that made it.
class ModelRegistries : public ::testing::Test {
protected:
    void SetUp() override {
        Empty(*SEM_Manager::Instance());
        Empty(*TSM_Manager::Instance());
    }
    void TearDown() override { SetUp(); }

    // Three models named "1", "2", "3".
    static SEM_Manager& ThreeModels() {
        SEM_Manager& r = *SEM_Manager::Instance();
        // The names equal the numbers given at creation, so after a deletion the name still tells
        // which model has moved to which number. This holds only when the registry is empty on
        // entry.
        for (const char* name : {"1", "2", "3"}) {
            auto m = std::make_unique<SEM>();
            m->SetName(name);
            r.AddModel(std::move(m));
        }
        return r;
    }
};

TEST_F(ModelRegistries, OneRegistryPerKindStartingEmpty) {
    EXPECT_EQ(SEM_Manager::Instance(), SEM_Manager::Instance());
    EXPECT_EQ(TSM_Manager::Instance(), TSM_Manager::Instance());
    SEM_Manager& r = *SEM_Manager::Instance();
    EXPECT_EQ(0, r.Count());
    EXPECT_EQ(0, r.Current());
    EXPECT_EQ(nullptr, r.CurrentModel());

    EXPECT_EQ(1, r.AddModel(std::make_unique<SEM>()));
    EXPECT_EQ(2, r.AddModel(std::make_unique<SEM>()));
    EXPECT_EQ(0, r.Current());  // adding chooses nothing
    r.SetCurrent(2);
    EXPECT_EQ(r.ModelAt(2), r.CurrentModel());
    EXPECT_EQ(2, r.NumberOf(r.ModelAt(2)));
    EXPECT_EQ(0, r.NumberOf(nullptr));

    // Refused calls must change nothing, which the count and current number below confirm. The
    // number 0 is valid for SetCurrent, where it clears the choice, but not for ModelAt or
    // DeleteModel, which need a real model.
    EXPECT_THROW(r.AddModel(nullptr), ModelError);
    EXPECT_THROW(r.SetCurrent(3), ModelError);
    EXPECT_THROW(r.SetCurrent(-1), ModelError);
    EXPECT_THROW(r.DeleteModel(0), ModelError);
    EXPECT_THROW(r.DeleteModel(3), ModelError);
    EXPECT_THROW(r.ModelAt(0), ModelError);
    EXPECT_EQ(2, r.Count());
    EXPECT_EQ(2, r.Current());
}

TEST_F(ModelRegistries, DeletingKeepsTheCurrentModelCurrent) {
    struct Case {
        int deleted;
        int current;  // after the deletion; the current model was "2"
        const char* currentName;
    };
    // The current number follows the model, not the position. Deleting "2" itself leaves no
    // current model; deleting "3" behind it changes nothing; deleting "1" before it moves "2" down
    // to number 1.
    const Case cases[] = {{2, 0, nullptr}, {3, 2, "2"}, {1, 1, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        SEM_Manager& r = ThreeModels();
        r.SetCurrent(2);
        r.DeleteModel(c.deleted);
        EXPECT_EQ(2, r.Count());
        EXPECT_EQ(c.current, r.Current());
        if (c.currentName != nullptr) {
            EXPECT_EQ(c.currentName, r.CurrentModel()->Name());
        } else {
            EXPECT_EQ(nullptr, r.CurrentModel());
        }
        Empty(r);
    }
}

TEST_F(ModelRegistries, MethodKeysAndCaptions) {
    struct IndexCase {
        std::string key;
        int index;
    };
    // Keys are matched exactly, with case and blanks counted: "m_fuller" and "M_FULLER " are
    // unknown. An unknown key gives index 1, the same as "M_2SLS", and not an error. The trend
    // registry answers 0 for each of these keys.
    const IndexCase indexes[] = {{"M_OLS", 0},  {"M_2SLS", 1},     {"M_LIML", 2},      {"M_FULLER", 3}, {"M_SDUNB", 4},
                                 {"M_GKE", 5}, {"m_fuller", 1}, {"M_FULLER ", 1}, {"", 1}};
    for (const IndexCase& c : indexes) {
        EXPECT_EQ(c.index, SEM_Manager::MethodIndex(c.key)) << c.key;
        EXPECT_EQ(0, TSM_Manager::MethodIndex(c.key)) << c.key;
    }
    struct KeyCase {
        std::string caption;
        std::string key;
    };
    // The whole caption has to match: the GKE caption without its bracketed part is already
    // unknown and falls back to "M_2SLS", in line with index 1 for an unknown key.
    const KeyCase keys[] = {
        {"Метод наименьших квадратов (МНК,OLS)", "M_OLS"},
        {"Двухшаговый МНК(2SLS)", "M_2SLS"},
        {"ММП с ограниченной информацией (LIML)", "M_LIML"},
        {"Модифицированный LIML (FULLER)", "M_FULLER"},
        {"Модифицированный LIML (SDUNB)", "M_SDUNB"},
        {"Обобщенный класс K оценок (GKE)", "M_GKE"},
        {"Обобщенный класс K оценок", "M_2SLS"},
        {"", "M_2SLS"},
    };
    for (const KeyCase& c : keys) {
        EXPECT_EQ(c.key, SEM_Manager::MethodKey(c.caption)) << c.caption;
        EXPECT_EQ("M_OLS", TSM_Manager::MethodKey(c.caption)) << c.caption;
    }
    // The combo boxes list the captions in index order.
    for (int i = 0; i < SEM_Manager::kMethodCount; ++i) {
        EXPECT_EQ(i, SEM_Manager::MethodIndex(SEM_Manager::MethodKey(SEM_Manager::kMethods[i].caption)));
    }
}

TEST_F(ModelRegistries, StudySettingsRoundTrip) {
    SEM m;
    ModelingParam p = m.GetModelingParameters();
    // What the settings window stores when closed untouched, with depth 1.
    EXPECT_EQ(100, p.simN);
    EXPECT_EQ("M_OLS", p.method);
    EXPECT_EQ(1, p.estReduceForm);
    EXPECT_EQ(1.0, p.xi1);
    EXPECT_EQ(1.0, p.xi2);
    EXPECT_EQ(1, p.depth);
    EXPECT_EQ(1, p.equation);
    EXPECT_EQ(1, p.parameter);

    // The settings are passed by position, and neighbours of the same type get different values
    // here (0.5 and 2.0, then 3, 2, 4), so swapped arguments would show. p is a copy and has to be
    // fetched again after each change.
    m.SetModelingParameters(100, "M_LIML", 1, 0.5, 2.0, 3, 2, 4);
    p = m.GetModelingParameters();
    EXPECT_EQ(100, p.simN);
    EXPECT_EQ("M_LIML", p.method);
    EXPECT_EQ(1, p.estReduceForm);
    EXPECT_EQ(0.5, p.xi1);
    EXPECT_EQ(2.0, p.xi2);
    EXPECT_EQ(3, p.depth);
    EXPECT_EQ(2, p.equation);
    EXPECT_EQ(4, p.parameter);
    // Nothing is validated.
    m.SetModelingParameters(-5, "", 7, -1.5, 0, -2, 0, 99);
    p = m.GetModelingParameters();
    EXPECT_EQ(-5, p.simN);
    EXPECT_EQ("", p.method);
    EXPECT_EQ(99, p.parameter);

    EXPECT_EQ(0, m.ReducedForm().Rows());
}

TEST_F(ModelRegistries, TrendWindowRegistersOneDefaultModel) {
    TSM_Manager& r = *TSM_Manager::Instance();
    r.AddModel(std::make_unique<TSM>());
    // A null pointer means that the window has no model yet. The model added just before is not
    // adopted: a new one with order 0 and no trend is registered beside it, hence the count of 2.
    TSM* mine = r.KeepDefaultModel(nullptr);
    ASSERT_NE(nullptr, mine);
    EXPECT_EQ(0, mine->Order());
    EXPECT_FALSE(mine->HasTrend());
    EXPECT_EQ(mine, r.KeepDefaultModel(mine));
    EXPECT_EQ(mine, r.KeepDefaultModel(mine));
    EXPECT_EQ(2, r.Count());
    // Deleted meanwhile in the model list: the next run registers a new one.
    r.DeleteModel(r.NumberOf(mine));
    // By now mine points to a deleted model, so it can serve only as an address to look up among
    // the registered models and must not be followed.
    TSM* again = r.KeepDefaultModel(mine);
    EXPECT_EQ(2, r.Count());
    EXPECT_EQ(2, r.NumberOf(again));
}

// A computation holds the lock and keeps using the current model; the
// deletion must wait for it, or the computation reads a destroyed model
// (which the address sanitizer reports).
TEST_F(ModelRegistries, DeletingWaitsForAComputationOnTheModel) {
    SEM_Manager& r = *SEM_Manager::Instance();
    auto model = std::make_unique<SEM>();
    model->SetName("busy");
    r.AddModel(std::move(model));
    r.SetCurrent(1);

    // The two promises fix the order of the threads: holding tells that the lock is taken and the
    // pointer fetched, release lets the computation go on. Without the first, the deletion could
    // win the lock and leave no model to read.
    std::promise<void> holding;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::string seen;
    std::thread computation([&] {
        syscore::AutoLock lock(ModelStatisticsLock());
        SEM* current = r.CurrentModel();
        holding.set_value();
        released.wait();
        // Leaves time after the release for a deletion that does not wait to destroy the model
        // before its name is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seen = current->Name();
    });
    holding.get_future().wait();

    std::atomic<bool> deleted{false};
    std::thread deletion([&] {
        r.DeleteModel(1);
        deleted = true;
    });
    // Time for the deletion to reach the lock. On a slow machine it may not have started yet, and
    // then the check still passes, so the delay cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(deleted.load());
    release.set_value();
    computation.join();
    deletion.join();
    EXPECT_TRUE(deleted.load());
    EXPECT_EQ("busy", seen);
    EXPECT_EQ(0, r.Count());
    EXPECT_EQ(0, r.Current());
}

}  // namespace
