#pragma once
// Limiting laws of goodness-of-fit statistics under composite hypotheses,
// read from the table "NPCD.xml". The table is prepared outside the program;
// its tree is root -> criterion name -> "OMP" or "MD" -> law name -> key of
// the estimated parameters, and an entry's text is a law text. Several
// entries of one key may tabulate the law over the first shape parameter by
// their attribute "Form"; the nearest one is taken.
//
// Element names are compared byte for byte with the code page 1251 names
// built here. Without the file, or without an entry, there is no law: a
// decision then fails rather than use an approximate law.

#include <string>

class Distribution;
class LogConfig;
class ParametersSet;
class StatOpt;

// The table's file name.
inline constexpr char kCompositeLimitingLawsFile[] = "NPCD.xml";
// Logged (level 3) when the table has no entry for a lookup.
inline constexpr char kNoCompositeLimitingLawMessage[] =
    "Для проверяемой сложной гипотезы нет предельного распределения!";

// Where a law's entries stand in the table: the law element's name (the
// full display name, blanks and brackets after the first character made
// "_"), and the key of its estimated parameters, "Shift", "Scale", "Both",
// "Form", ... (empty when nothing is estimated), with the value of its first
// shape parameter in formValue.
std::string CompositeLawElementName(const Distribution& law);
const char* CompositeLawKey(const Distribution& law, double& formValue);

// The boundary rule: under maximum likelihood with the options' `fixed`
// set, a law that does not cover the whole line does not count its
// thresholds (kinds 64 and 128) and, on an interval, its scale (kind 256)
// as estimated.
bool BoundaryRuleApplies(const Distribution& law, int fixed, int estimationMethod);
bool ExemptedBoundaryParameter(const Distribution& law, int i);

// The folder the table is read from, with its trailing separator. Empty (the
// default) means the folder of the program's executable file. Safe on any
// thread; a parsed copy of the table is kept until the file's bytes change
// or ForgetCompositeLimitingLaws is called.
void SetCompositeLimitingLawsFolder(const std::string& folder);
std::string CompositeLimitingLawsFolder();
// Drops the parsed copy (re-initialisation).
void ForgetCompositeLimitingLaws();

// The text of the limiting law of the criterion's statistic for the law
// (only read) and the options (may be null: "MD" is used), or the empty text
// when nothing is estimated, the table cannot be read, or it has no entry.
// A missing entry logs the law's description and
// kNoCompositeLimitingLawMessage when level 3 passes logThreshold (may be
// null: nothing logged).
std::string FindCompositeLimitingLaw(const Distribution* law, const std::string& criterionName,
                                     const StatOpt* options, const LogConfig* logThreshold);

// The limiting law for the first law of the request's "DistributionsList"
// and its "StatisticOptions": a new law owned by the caller, or null when
// the request has no law, nothing is estimated, or the table has no law.
// Under maximum likelihood with the options' `fixed` set, the boundary
// parameters of a law that does not cover the whole line (kinds 64 and 128,
// and 256 on an interval) do not count as estimated. The request's law is
// left exactly as it was; nothing is logged.
Distribution* CompositeLimitingLaw(ParametersSet* request, const std::string& criterionName);
