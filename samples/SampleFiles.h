#pragma once
// Saving a sample to its files and the checks every sample reader makes of
// the records it read, for the readers and for callers that must know
// whether a save replaced the file.

#include <cstdint>
#include <string>

class Sample;

// The largest weight of one record any reader takes: counts up to it stay
// exact in the double sums of the moments.
inline constexpr std::int64_t kMaxObservationWeight = std::int64_t{1} << 53;
// A text save writes an exact value once per unit of its weight; one that
// would write more lines than this is refused rather than fill the disk.
inline constexpr std::int64_t kMaxSavedTextLines = 100000000;

// Sample::SaveToFile, answering whether the file was replaced. The file is
// replaced whole or not at all: false, with the reason logged at level 5 of
// the sample's threshold, when it could not be written (the old file then
// stays), when it is the store of the sample's records under whatever name
// or link, when the text would list more than kMaxSavedTextLines values, or
// when it would announce no record at all, which no reader takes.
bool SaveSampleFile(Sample& sample, const std::string& name, int binary, int sorted, int titleMode);

// The number of value lines a text save in the title mode would write
// (saturating).
std::int64_t SampleTextLines(const Sample& sample, int titleMode);

// The first of the sample's records that every reader refuses, said in
// words: a bound that is not a finite number, a left bound above the right
// one, a weight below 0 or above kMaxObservationWeight, or weights whose sum
// passes 64 bits. Empty when all records are sound.
std::string SampleRecordsFault(const Sample& sample);
