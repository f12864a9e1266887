#pragma once

// Reading the text form of a law: Word(argument,argument,argument), where an
// argument is a number (a trailing "?" marks it estimated), another law text,
// a formula or a ";"-separated list of law texts. Texts come from settings
// files, ".dst" files, tables, parameter sets and peers, so every reader here
// answers null for anything it cannot build, and for a law whose parameters
// its own check (ParameterValid) refuses or that are not finite numbers: such
// a law gives no number, and a worker handed one would die. Nothing is thrown
// or logged for a bad text; LawTextFault says why for the callers' messages.
// Each law writes its own text through Distribution::GetText.

#include <string>
#include <vector>

class Distribution;

// Law texts nested deeper than this are refused, so that a hostile text
// cannot exhaust the small stack of a worker thread.
inline constexpr int kMaxLawNesting = 64;

// A new law built from the text, owned by the caller, or null. The context is
// handed unchanged to every nested parse; all callers pass null.
Distribution* ParseDistribution(const std::string& text, void* context);

// Why the text gives no law, as a clause for a message (code page 1251):
// "закон <text> не распознан"; for a law read whole whose parameters are
// refused "закон <text>: недопустимые значения параметров 1 (100), 2 (0)",
// naming the innermost law text refused and its parameters counted from 1;
// "закон <text>: значение параметра не является конечным числом" for a NaN
// or an infinity, refused before any law is built. Empty when
// ParseDistribution gives a law.
std::string LawTextFault(const std::string& text);

// The parameters of a built law that its own check refuses or that are not
// finite, as "недопустимые значения параметров 1 (100), 2 (0)"; empty when
// there are none. For the callers that are handed laws rather than texts.
std::string InvalidParametersText(const Distribution& law);

// The factory behind ParseDistribution: the word and its split arguments
// (slots holds at least three entries; count of them are arguments).
// ByName: registered names, named location-scale laws, wrappers, "Function",
// then the codes; ByCode: the codes "D0" to "D19" and their aliases; ByCode2:
// every other code and alias.
Distribution* CreateDistributionByName(const std::string& word, const std::vector<std::string>& slots, int count,
                                       void* context);
Distribution* CreateDistributionByCode(const std::string& word, const std::vector<std::string>& slots, int count,
                                       void* context);
Distribution* CreateDistributionByCode2(const std::string& word, const std::vector<std::string>& slots, int count,
                                        void* context);

// One numeric argument: an empty argument leaves value and flag as they are;
// a lone "?" keeps the value and marks it estimated (so "D54(?)" estimates λ
// from the word's own default, not from 0, which no law of counts accepts);
// otherwise value is the longest number at its start (0 when none) and flag
// is 1 exactly when its first "?" is its last character.
void ParseNumericArgument(const std::string& argument, double& value, int& flag);

// Copies every parameter value from source to target when both have the same
// count and, index by index, the same kinds and estimated flags.
void CopyParametersIfCompatible(const Distribution& source, Distribution& target);

// True for every word the reader gives a meaning of its own (codes, aliases,
// named laws, wrappers) and for the codes that laws write but the reader does
// not build from ("Empty", "D99", "DFunction"). Such a word cannot name a
// registered law, or it would change what those texts mean.
bool IsReservedLawWord(const std::string& word);

// The words the factory builds a law class from, for listings and tests.
std::vector<std::string> LawCodeWords();
