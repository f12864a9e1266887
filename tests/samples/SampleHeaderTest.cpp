// The sample header: its constructors, its summary text and its bytes in the
// binary sample file.

#include "samples/SampleFileFormat.h"
#include "samples/SampleHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// Checks the sample header as an object, as printed text and as bytes. The first test fixes the
// defaults and the title limits, the second the summary lines, where bounds of 1e100 in size print
// as infinity. The last one encodes a header, an observation and an index record into buffers
// supplied by the caller, looks at telling bytes, and decodes the first two again.
TEST(SampleHeader, DefaultsAndTitleLimits) {
    SampleHeader h;
    EXPECT_EQ(h.Title(), "");
    // The whole array must be zero, not just its first byte, since headers are later compared with
    // memcmp.
    for (char c : h.title) EXPECT_EQ(c, '\0');
    EXPECT_EQ(h.type, 0);
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.volume, 0);
    EXPECT_EQ(h.lower, -1e100);
    EXPECT_EQ(h.upper, 1e100);
    EXPECT_EQ(h.abs_err, 0);
    EXPECT_EQ(h.rel_err, 0);

    const std::string long_title(300, 'x');
    // The constructor keeps one character fewer than SetTitle, 126 against 127; the last of the
    // 128 bytes stays the terminator.
    EXPECT_EQ(SampleHeader(long_title, 3, 1, 2, 0, 1, 0, 0).Title().size(), 126u);
    h.SetTitle(long_title);
    EXPECT_EQ(h.Title().size(), 127u);
    EXPECT_EQ(h.title[127], '\0');
}

TEST(SampleHeader, SummaryLines) {
    std::ostringstream half_line;
    // The absolute error is passed before the relative one, but the summary prints them the other
    // way round.
    half_line << SampleHeader("Выборка 1", 4, 3, 10, -1e100, 5, 0.25, 0.5);
    EXPECT_EQ(half_line.str(),
              "Название: Выборка 1\n"
              "Тип выборки:    \t4\n"
              "Число наблюдений:   \t3\n"
              "Объем:      \t10\n"
              "Левая граница:    \t- бесконечность\n"
              "Правая граница:    \t5\n"
              "Размах выборки:    \tбесконечный\n"
              "Относительная погрешность:\t0.5\n"
              "Абсолютная погрешность:  \t0.25\n");

    std::ostringstream finite;
    finite << SampleHeader("", 0, 2, 2, 1, 3, 0, 0);
    EXPECT_NE(finite.str().find("Левая граница:    \t1\nПравая граница:    \t3\nРазмах выборки:    \t2\n"),
              std::string::npos);

    std::ostringstream right_open;
    right_open << SampleHeader("", 5, 2, 2, 1, 1e100, 0, 0);
    EXPECT_NE(right_open.str().find("\t+ бесконечность\nРазмах выборки:    \tбесконечный\n"), std::string::npos);
}

TEST(SampleFileFormat, HeaderAndRecordBytesAreLittleEndianFieldByField) {
    SampleHeader h("ab", 12, 0x01020304, 0x0102030405060708LL, 1.0, -2.0, 0.5, 0.25);
    // The title takes 128 bytes, type and count 4 each, the volume 8 and the four doubles 32,
    // which makes 176.
    unsigned char bytes[176];
    samplefile::EncodeHeader(h, bytes);
    EXPECT_EQ(bytes[0], 'a');
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[128], 12);
    EXPECT_EQ(bytes[132], 0x04);
    EXPECT_EQ(bytes[135], 0x01);
    EXPECT_EQ(bytes[136], 0x08);
    EXPECT_EQ(bytes[143], 0x01);
    EXPECT_EQ(bytes[151], 0x3F);  // 1.0 = 3FF0 0000 0000 0000
    EXPECT_EQ(bytes[150], 0xF0);
    EXPECT_EQ(bytes[159], 0xC0);  // -2.0
    SampleHeader back;
    samplefile::DecodeHeader(bytes, back);
    // Compares the title bytes behind the terminator too, so decoding must restore them as zeros.
    EXPECT_EQ(std::memcmp(&back, &h, sizeof h), 0);

    Observation o(-2, 1.5, 1e100, 1LL << 40);
    unsigned char rec[32];
    samplefile::EncodeRecord(o, rec);
    EXPECT_EQ(rec[0], 0xFE);
    EXPECT_EQ(rec[3], 0xFF);
    // The order ends at byte 3, and its sign bits must not spill into byte 4.
    EXPECT_EQ(rec[4], 0);
    // The weight starts at byte 24, and bit 40 is the lowest bit of its sixth byte, 24 + 5 = 29.
    EXPECT_EQ(rec[29], 1);  // bit 40 of the weight
    Observation r;
    samplefile::DecodeRecord(rec, r);
    EXPECT_EQ(r.order, -2);
    EXPECT_EQ(r.left, 1.5);
    EXPECT_EQ(r.right, 1e100);
    EXPECT_EQ(r.weight, 1LL << 40);

    const std::int32_t numbers[3] = {7, 0x10000, -1};
    unsigned char index[12];
    samplefile::EncodeIndexRecord(numbers, index);
    EXPECT_EQ(index[0], 7);
    // The second number fills bytes 4 to 7, and 0x10000 has its single set bit in the third of
    // them.
    EXPECT_EQ(index[6], 1);
    EXPECT_EQ(index[11], 0xFF);
}

}  // namespace
