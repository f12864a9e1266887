/*
 * Registers the Japaridze-Nikulin variant that fits the law to the raw observations; the
 * statistic, correction and limiting law are inherited.
 */
#include "criteria/gof/ChiSquareJaparidzeNikulinUngrouped.h"

#include "criteria/framework/TestManager.h"

Criterion_ChiSquareJaparidzeNikulinUngrouped::Criterion_ChiSquareJaparidzeNikulinUngrouped()
    : NamedCriterion("Критерий Хи-квадрат Джапаридзе-Никулина (негрупп.)") {}

namespace {
CriterionRegistrar registrar(new Criterion_ChiSquareJaparidzeNikulinUngrouped);
}
