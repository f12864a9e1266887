/*
 * Implements the defaults of a workbench statistic and the registry that owns the statistics. The
 * shared registry is built on first use and then handed out as const; lookups by number or caption
 * return pointers that it still owns.
 */
#include "models/statistics/StatBase.h"

#include "models/statistics/AndersonRubinStat.h"
#include "models/statistics/GMMStat.h"
#include "models/statistics/HotellingStat.h"
#include "models/statistics/LMStat.h"
#include "models/statistics/LRStat.h"
#include "models/statistics/OverIdentStat.h"
#include "models/statistics/TStat.h"

#include <utility>

StatBase::StatBase(std::string caption) : caption_(std::move(caption)) {}

StatBase::~StatBase() = default;

double StatBase::Compute(SEM&, int, int, int, int) const { return 0.0; }

std::string StatBase::LimitingLaw(const SEM&, int) const { return std::string(); }

bool StatBase::HasParameter(const std::string& key) const {
    for (const std::string& k : keys_) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

StatManager::~StatManager() {
    // Popping from the back fixes the destruction order, which the vector's own destructor does
    // not promise.
    while (!statistics_.empty()) {
        statistics_.pop_back();
    }
}

const StatManager& StatManager::Instance() {
    // Never destroyed: a window or worker may still read it while the process ends.
    static const StatManager* const registry = CreateSemStatRegistry().release();
    return *registry;
}

// A null statistic is dropped, so every number within the range leads to an object.
void StatManager::Add(std::unique_ptr<StatBase> statistic) {
    if (statistic) {
        statistics_.push_back(std::move(statistic));
    }
}

// Numbers start at 1 and the vector at 0, so number 1 reads element 0.
StatBase* StatManager::At(int i) const {
    if (i < 1 || i > Count()) {
        return nullptr;
    }
    return statistics_[static_cast<std::size_t>(i - 1)].get();
}

std::string StatManager::Caption(int i) const {
    const StatBase* s = At(i);
    return s != nullptr ? s->Caption() : std::string();
}

StatBase* StatManager::Find(const std::string& caption) const {
    for (const auto& s : statistics_) {
        if (s->Caption() == caption) {
            return s.get();
        }
    }
    return nullptr;
}

// The order of these calls sets the numbers that At and Caption use: over-identification is 6 and
// t is 7. An insertion before them would shift both.
std::unique_ptr<StatManager> CreateSemStatRegistry() {
    auto registry = std::make_unique<StatManager>();
    registry->Add(std::make_unique<HotellingStat>());
    registry->Add(std::make_unique<AndersonRubinStat>());
    registry->Add(std::make_unique<GMMStat>());
    registry->Add(std::make_unique<LRStat>());
    registry->Add(std::make_unique<LMStat>());
    registry->Add(std::make_unique<OverIdentStat>());
    registry->Add(std::make_unique<TStat>());
    return registry;
}
