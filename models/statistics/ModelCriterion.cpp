#include "models/statistics/ModelCriterion.h"

#include "core/Exceptions.h"

ModelCriterion::ModelCriterion(const char* caption, int category) {
    info.name = caption;
    info.filename = caption;
    info.note = caption;
    info.group = category;
}

int ModelCriterion::CriticalRegionKind() const { throw IllegalOperationException(); }

std::string ModelCriterionSettingsProblem(const CriterionBase& criterion, const ParametersSet& request) {
    const auto* model = dynamic_cast<const ModelCriterion*>(&criterion);
    return model != nullptr ? model->SettingsProblem(request) : std::string();
}
