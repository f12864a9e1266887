/*
 * Converts sample headers, records and index entries to and from fixed byte layouts. The public
 * functions only place fields at their offsets; Put and Get do the conversion through unsigned
 * integers and shifts, so the bytes do not depend on the host. Each Encode must keep the same
 * offsets as its Decode, and the caller provides a buffer of the full size, as nothing here checks
 * it.
 */
#include "samples/SampleFileFormat.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace samplefile {

namespace {

// Takes only 4- and 8-byte types, as bit_cast needs equal sizes. The value 0x01020304 is stored as
// 04 03 02 01.
template <class T>
void Put(unsigned char* bytes, T value) {
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    const U bits = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <class T>
T Get(const unsigned char* bytes) {
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    U bits = 0;
    // The cast comes before the shift: a byte would otherwise be promoted to int, too narrow for
    // shifts up to 56.
    for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(bytes[i]) << (8 * i);
    return std::bit_cast<T>(bits);
}

}  // namespace

void EncodeHeader(const SampleHeader& header, unsigned char* bytes) {
    std::memcpy(bytes, header.title, SampleHeader::TitleSize);
    Put(bytes + 128, header.type);
    Put(bytes + 132, header.count);
    Put(bytes + 136, header.volume);
    Put(bytes + 144, header.lower);
    Put(bytes + 152, header.upper);
    Put(bytes + 160, header.abs_err);
    Put(bytes + 168, header.rel_err);
}

void DecodeHeader(const unsigned char* bytes, SampleHeader& header) {
    std::memcpy(header.title, bytes, SampleHeader::TitleSize);
    header.title[SampleHeader::TitleSize - 1] = '\0';  // a foreign file may lack the terminator
    header.type = Get<std::int32_t>(bytes + 128);
    header.count = Get<std::int32_t>(bytes + 132);
    header.volume = Get<std::int64_t>(bytes + 136);
    header.lower = Get<double>(bytes + 144);
    header.upper = Get<double>(bytes + 152);
    header.abs_err = Get<double>(bytes + 160);
    header.rel_err = Get<double>(bytes + 168);
}

void EncodeRecord(const Observation& record, unsigned char* bytes) {
    Put(bytes, record.order);
    Put(bytes + 4, record.padding);
    Put(bytes + 8, record.left);
    Put(bytes + 16, record.right);
    Put(bytes + 24, record.weight);
}

void DecodeRecord(const unsigned char* bytes, Observation& record) {
    record.order = Get<std::int32_t>(bytes);
    // Whatever the file holds in these four bytes is ignored.
    record.padding = 0;
    record.left = Get<double>(bytes + 8);
    record.right = Get<double>(bytes + 16);
    record.weight = Get<std::int64_t>(bytes + 24);
}

void EncodeIndexRecord(const std::int32_t numbers[3], unsigned char* bytes) {
    for (int k = 0; k < 3; ++k) Put(bytes + 4 * k, numbers[k]);
}

void DecodeIndexRecord(const unsigned char* bytes, std::int32_t numbers[3]) {
    for (int k = 0; k < 3; ++k) numbers[k] = Get<std::int32_t>(bytes + 4 * k);
}

}  // namespace samplefile
