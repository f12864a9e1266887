#pragma once
// Limiting laws of the Kolmogorov, Smirnov, Cramer-von Mises-Smirnov and
// Anderson-Darling statistics under composite hypotheses, read from the
// table "NPCS.xml" beside the program's executable. Its tree is root ->
// statistic ("Kolm", "Smirn", "KramMisSmir", "AndrDarl") -> method ("OMP"
// maximum likelihood, "MD" minimum distance by the same statistic) -> the
// law's full name with blanks and brackets made "_" -> the key of the
// estimated parameters ("Shift", "Scale", "Both", "Form", ... "AllForm1");
// an entry's text is a law text. Several entries of one key may tabulate
// the law over a shape value, attribute "Form"; the nearest wins, the first
// of equals, and an entry without "Form" among them is passed over.
//
// Element names are compared byte for byte in code page 1251. The file is
// parsed on first use and kept; re-initialisation reads it again.

#include <string>

class Distribution;
class LogConfig;

inline constexpr char kCompositeLimitDistributionsFile[] = "NPCS.xml";

// The folder the table is read from, with its trailing separator; empty
// (the default) is the folder of the executable. Setting it drops the
// parsed table.
void SetCompositeLimitDistributionFolder(const std::string& folder);
// Drops the parsed table: the next lookup reads the file again.
void ReloadCompositeLimitDistributions();

// The text of the limiting law of statistic 2, 3, 4 or 5 (the statistic
// index of Stat) for the fitted law (its estimated flags as the estimation
// left them) under the program-wide "EstimateMethod"; empty when the
// statistic, the method or the estimated parameters have no entry name, the
// table is missing or not XML, or it holds no entry (then, at level 3 of
// the threshold, the law's description and "Для проверяемой сложной
// гипотезы нет предельного распределения!" are logged).
std::string LookupCompositeLimitDistribution(const Distribution& law, int statistic, const LogConfig* logConfig);
