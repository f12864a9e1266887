#pragma once
// The current model of TSM_Manager for the benchmarks of time-series
// statistics: AR(1) y_t = 0.5 y_(t-1) + u_t, for the life of the object.

#include <memory>

#include "models/TSM.h"
#include "models/TSM_Manager.h"

namespace benchsupport {

class CurrentSeries {
public:
    CurrentSeries() {
        auto m = std::make_unique<TSM>();
        m->IncreaseOrder();
        m->SetParameters({0.5});
        model_ = m.get();
        TSM_Manager& r = *TSM_Manager::Instance();
        r.SetCurrent(r.AddModel(std::move(m)));
    }
    ~CurrentSeries() { TSM_Manager::Instance()->DeleteModel(TSM_Manager::Instance()->NumberOf(model_)); }
    CurrentSeries(const CurrentSeries&) = delete;
    CurrentSeries& operator=(const CurrentSeries&) = delete;

private:
    TSM* model_;
};

}  // namespace benchsupport
