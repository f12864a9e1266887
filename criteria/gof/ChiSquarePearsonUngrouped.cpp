/*
 * Registers the Pearson variant that fits to raw observations and lets the law place the
 * boundaries.
 */
#include "criteria/gof/ChiSquarePearsonUngrouped.h"

#include "criteria/framework/TestManager.h"

Criterion_ChiSquarePearsonUngrouped::Criterion_ChiSquarePearsonUngrouped()
    : NamedCriterion("Критерий Хи-квадрат Пирсона (негрупп.)") {}

namespace {
CriterionRegistrar registrar(new Criterion_ChiSquarePearsonUngrouped);
}
