#include "base/compress/blob.h"

#include <gtest/gtest.h>

#include <random>

#include "base/compress/block_crc.h"

namespace {

using platform::Bytes;

Bytes StoredAbc(uint8_t raw_size) {
  return {'?', '?', 9, 9, raw_size, 0, 0, 0, 8, 0, 0, 0, 1, 3, 0, 0xFC, 0xFF, 'a', 'b', 'c'};
}

TEST(Blob, OfNothingIsFourteenBytes) {
  const Bytes blob = {'Z', 'F', 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0x03, 0x00};
  EXPECT_EQ(CompressBlob(default_compression, {}), blob);
  EXPECT_EQ(UncompressBlob(blob), Bytes());
}

TEST(Blob, ComesBackAtEveryLevel) {
  Bytes noise(70'000);
  std::ranges::generate(noise, std::minstd_rand());
  for (const Bytes& data : {noise, Bytes(500'000)}) {
    for (int level = -1; level <= 9; ++level)
      EXPECT_TRUE(UncompressBlob(CompressBlob(level, data).value()) == data) << level;
  }
  EXPECT_FALSE(CompressBlob(10, noise));
}

TEST(Blob, MayYieldLessThanItClaimsButNotMore) {
  EXPECT_EQ(UncompressBlob(StoredAbc(200)), (Bytes{'a', 'b', 'c'}));
  EXPECT_FALSE(UncompressBlob(StoredAbc(2)));
}

TEST(Blob, IsRefusedWhenCutOrWhenItsSizesCannotBe) {
  const Bytes blob = StoredAbc(3);
  for (size_t size = 0; size < blob.size(); ++size)
    EXPECT_FALSE(UncompressBlob(Bytes(blob.begin(), blob.begin() + size)));

  const std::pair<size_t, uint8_t> damages[] = {{7, 0xFF}, {8, 7}, {11, 0xFF}, {12, 0xFF}};
  for (const auto& [offset, byte] : damages) {
    Bytes damaged = blob;
    damaged[offset] = byte;
    EXPECT_FALSE(UncompressBlob(damaged)) << offset;
  }
}

TEST(BlockCrc, IsTheStandardOne) { EXPECT_EQ(BlockCrc32(std::array<uint8_t, crc_block_size>{}), 0xC2A8FA9D); }

}  // namespace
