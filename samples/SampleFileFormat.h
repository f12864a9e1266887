#pragma once
// The byte layout of the binary sample file ".obs" and of the sort-index file
// ".ord": little-endian fields written one by one, whatever the host's order
// and padding.
//
// ".obs": the 176-byte header, then record i at 176 + 32 i.
// ".ord": for position i, three 32-bit record numbers at 12 i (the i-th by
// left bound, by right bound and by centre).

#include <cstdint>

#include "params/Observation.h"
#include "samples/SampleHeader.h"

namespace samplefile {

constexpr std::int64_t HeaderBytes = 176;
constexpr std::int64_t RecordBytes = 32;
constexpr std::int64_t IndexRecordBytes = 12;

constexpr std::int64_t RecordOffset(std::int64_t i) { return HeaderBytes + RecordBytes * i; }

void EncodeHeader(const SampleHeader& header, unsigned char* bytes);
void DecodeHeader(const unsigned char* bytes, SampleHeader& header);
void EncodeRecord(const Observation& record, unsigned char* bytes);
void DecodeRecord(const unsigned char* bytes, Observation& record);
void EncodeIndexRecord(const std::int32_t numbers[3], unsigned char* bytes);
void DecodeIndexRecord(const unsigned char* bytes, std::int32_t numbers[3]);

}  // namespace samplefile
