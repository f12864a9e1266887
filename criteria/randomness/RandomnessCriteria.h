#pragma once
// The thirty randomness and trend criteria of category 10. Each reads one
// sample in its recorded order and stands on the base that decides it: by
// the limiting law of its statistic or by tables of percentage points. The
// hypothesis-test task tells fifteen of them apart by run-time type to apply
// its small-sample rules. None keeps state: one prototype may serve several
// threads at once. The statistics are in RandomnessStatistics.h. Each class
// has its own header and source, which registers it; this header gathers the
// thirty for the code that tells them apart.

#include "criteria/randomness/Autocorrelation.h"
#include "criteria/randomness/AutocorrelationSum.h"
#include "criteria/randomness/Bartels.h"
#include "criteria/randomness/Cochran.h"
#include "criteria/randomness/CoxStuartDisp.h"
#include "criteria/randomness/CoxStuartMean.h"
#include "criteria/randomness/CumulativeSum.h"
#include "criteria/randomness/DuforRoy.h"
#include "criteria/randomness/FosterStuartDisp.h"
#include "criteria/randomness/FosterStuartMean.h"
#include "criteria/randomness/Hollin.h"
#include "criteria/randomness/HollinMod.h"
#include "criteria/randomness/HsuG.h"
#include "criteria/randomness/HsuH.h"
#include "criteria/randomness/Inversion.h"
#include "criteria/randomness/InversionK.h"
#include "criteria/randomness/InversionNorm.h"
#include "criteria/randomness/InversionT.h"
#include "criteria/randomness/LjungBox.h"
#include "criteria/randomness/Moran.h"
#include "criteria/randomness/RamachandranRanganathan.h"
#include "criteria/randomness/RankDispKlotz.h"
#include "criteria/randomness/RankDispSavage.h"
#include "criteria/randomness/Runs.h"
#include "criteria/randomness/RunsNorm.h"
#include "criteria/randomness/Serial1.h"
#include "criteria/randomness/Serial2.h"
#include "criteria/randomness/WaldWolfowitzParam.h"
#include "criteria/randomness/WaldWolfowitzRank.h"
#include "criteria/randomness/WaldWolfowitzSerial.h"
