/*
 * Computes the CRC-32 of one fixed-size block with zlib, starting from 0.
 */
#include "base/compress/block_crc.h"

#include <zlib.h>

uint32_t BlockCrc32(std::span<const uint8_t, crc_block_size> block) {
  return static_cast<uint32_t>(crc32(0, block.data(), crc_block_size));
}
