// The binary file of the sample stores: modes and positions beyond 4 GB.

#include "platform/BinaryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

using platform::BinaryFile;

namespace {

TEST(BinaryFile, ModesNeverClobberOrWriteWhatTheyMustNot) {
    // Three bytes are left in b.bin for the opens that follow.
    auto created = BinaryFile::Open("b.bin", BinaryFile::Mode::CreateNew);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Write("abc", 3), 3u);
    created.reset();
    EXPECT_EQ(BinaryFile::Open("b.bin", BinaryFile::Mode::CreateNew), nullptr);  // taken
    EXPECT_TRUE(platform::FileExists("b.bin"));

    auto readOnly = BinaryFile::Open("b.bin", BinaryFile::Mode::ReadOnly);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->IsReadOnly());
    EXPECT_EQ(readOnly->Write("x", 1), 0u);
    char buffer[4] = {};
    // Four bytes are asked for and three exist, so the count comes back short at the end of the
    // file.
    EXPECT_EQ(readOnly->Read(buffer, 4), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");

    auto readWrite = BinaryFile::Open("b.bin", BinaryFile::Mode::ReadWrite);
    ASSERT_NE(readWrite, nullptr);
    EXPECT_EQ(readWrite->Read(buffer, 1), 1u);
    // Reading 'a' left the position at 1, so 'Z' overwrites 'b' and the next read starts at 2,
    // giving 'c' with the size still 3.
    EXPECT_EQ(readWrite->Write("Z", 1), 1u);  // a write right after a read
    EXPECT_EQ(readWrite->Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'c');
    EXPECT_EQ(readWrite->Size(), 3);
    EXPECT_EQ(BinaryFile::Open("missing.bin", BinaryFile::Mode::ReadOnly), nullptr);
}

TEST(BinaryFile, PositionsBeyondFourGigabytes) {
    auto file = BinaryFile::Open("big.bin", BinaryFile::Mode::CreateTruncate);
    ASSERT_NE(file, nullptr);
    // The cast makes the shift 64-bit, since a 32-bit int cannot hold it. The sum is 4294967632,
    // which cut to 32 bits would be 336.
    const std::int64_t far = (std::int64_t(1) << 32) + 176 + 32 * 5;
    ASSERT_TRUE(file->Seek(far));
    EXPECT_EQ(file->Tell(), far);
    EXPECT_EQ(file->Write("q", 1), 1u);
    EXPECT_EQ(file->Size(), far + 1);
    // The write moved the position past the byte, so it has to be set back before reading.
    ASSERT_TRUE(file->Seek(far));
    char c = 0;
    EXPECT_EQ(file->Read(&c, 1), 1u);
    EXPECT_EQ(c, 'q');
    file.reset();
    std::filesystem::remove("big.bin");
}

}  // namespace
