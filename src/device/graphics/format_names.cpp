/*
 * Finds the name and the bits per pixel of a format in a constant table, keyed by the number
 * behind `gfx::Format`. Both public functions go through `Describe`, which answers for a number
 * outside the table too, so they accept any value.
 */
#include "device/graphics/format_names.h"

#include <algorithm>
#include <cstdint>

namespace {

struct FormatInfo {
  uint32_t code;
  std::string_view name;
  int bits_per_pixel;
};

// Packs the first letter into the lowest byte, as Direct3D's four-character codes do: "DXT1"
// becomes 0x31545844. The text must have at least four characters.
constexpr uint32_t FourLetters(std::string_view code) { return code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24; }

// The plain numbers are Direct3D's `D3DFORMAT` values, so a new row needs the value from there.
// The search takes the first match and doesn't rely on the order of the rows.
constexpr FormatInfo formats[] = {
    {20, "R8G8B8", 24},
    {21, "A8R8G8B8", 32},
    {22, "X8R8G8B8", 32},
    {23, "R5G6B5", 16},
    {24, "X1R5G5B5", 16},
    {25, "A1R5G5B5", 16},
    {26, "A4R4G4B4", 16},
    {27, "R3G3B2", 8},
    {28, "A8", 8},
    {29, "A8R3G3B2", 16},
    {30, "X4R4G4B4", 16},
    {31, "A2B10G10R10", 32},
    {32, "A8B8G8R8", 32},
    {33, "X8B8G8R8", 32},
    {34, "G16R16", 32},
    {35, "A2R10G10B10", 32},
    {36, "A16B16G16R16", 64},
    {40, "A8P8", 16},
    {41, "P8", 8},
    {50, "L8", 8},
    {51, "A8L8", 16},
    {52, "A4L4", 8},
    {60, "V8U8", 16},
    {61, "L6V5U5", 16},
    {62, "X8L8V8U8", 32},
    {63, "Q8W8V8U8", 32},
    {64, "V16U16", 32},
    {67, "A2W10V10U10", 32},
    {70, "D16_LOCKABLE", 16},
    {71, "D32", 32},
    {73, "D15S1", 16},
    {75, "D24S8", 32},
    {77, "D24X8", 32},
    {79, "D24X4S4", 32},
    {80, "D16", 16},
    {81, "L16", 16},
    {82, "D32F_LOCKABLE", 32},
    {83, "D24FS8", 32},
    {100, "VERTEXDATA", 0},
    {101, "INDEX16", 16},
    {102, "INDEX32", 32},
    {110, "Q16W16V16U16", 64},
    {111, "R16F", 16},
    {112, "G16R16F", 32},
    {113, "A16B16G16R16F", 64},
    {114, "R32F", 32},
    {115, "G32R32F", 64},
    {116, "A32B32G32R32F", 128},
    {117, "CxV8U8", 16},
    {FourLetters("MET1"), "MULTI2_ARGB8", 0},
    {FourLetters("DXT1"), "DXT1", 0},
    {FourLetters("DXT2"), "DXT2", 0},
    {FourLetters("DXT3"), "DXT3", 0},
    {FourLetters("DXT4"), "DXT4", 0},
    {FourLetters("DXT5"), "DXT5", 0},
    {FourLetters("YUY2"), "YUY2", 0},
    {FourLetters("GRGB"), "G8R8_G8B8", 32},
    {FourLetters("RGBG"), "R8G8_B8G8", 32},
    {FourLetters("UYVY"), "UYVY", 0},
};

// Returns a copy, because the answer for an unknown code is made on the spot and has no row to
// refer to.
FormatInfo Describe(gfx::Format format) {
  const auto code = static_cast<uint32_t>(format);
  const auto found = std::ranges::find(formats, code, &FormatInfo::code);
  return found != std::end(formats) ? *found : FormatInfo{code, "Unknown", 0};
}

}  // namespace

// The name outlives the copy it is read from, since each view points at a string literal.
std::string_view GetFormatName(gfx::Format format) { return Describe(format).name; }

// A caller that divides by this or works out a row size from it has to handle 0 first, which DXT1
// gives, for example.
int GetFormatBitsPerPixel(gfx::Format format) { return Describe(format).bits_per_pixel; }
