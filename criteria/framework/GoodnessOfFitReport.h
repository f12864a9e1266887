#pragma once
// The lines that tell one test result of a goodness-of-fit criterion in the
// report of the analysis windows: the criterion's name, the fitted law, and
// the verdict on the hypothesis with the statistic, the critical value it
// was compared with and the level.

#include <string>
#include <vector>

class CriterionBase;
class TestingResult;

// The report lines in order, code page 1251. A failed result gives its
// message, after the statistic unless the criterion never computed it
// (error code 1). Otherwise at most two verdict lines: the last level at
// which the hypothesis is rejected, then the attained level, which rejects
// below 0.01. A verdict line of a result that carries no critical value (a
// decision by simulated statistics of an interval statistic) states S
// without a comparison. Open ends and values not computed are written in
// words, never as numbers. A decided result's message (the warning of an
// estimation that fell short, NoteEstimationProblem) follows the fitted
// law. Only reads its arguments.
std::vector<std::string> FormatGoodnessOfFitReport(const TestingResult& result, const CriterionBase& criterion);

// Puts what the estimation said of its search (SearchOutcome::Problem) into
// the result: a decided result's message becomes "Внимание: " and the
// problem; a failed one's message gets ": " and the problem. Nothing for an
// empty problem.
void NoteEstimationProblem(TestingResult& result, const std::string& problem);
