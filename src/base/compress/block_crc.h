#pragma once

#include <cstdint>
#include <span>

constexpr size_t crc_block_size = 128;

/// The standard CRC-32 of a block, such as a save file's slot record.
uint32_t BlockCrc32(std::span<const uint8_t, crc_block_size> block);
