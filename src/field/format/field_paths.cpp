#include "field/format/field_paths.h"

#include <fmt/format.h>

#include <string>

#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

namespace {

/// Where the file name begins.
size_t FileNameStart(std::string_view path) {
  const size_t separator = sjis::find_last_of(path, "\\/");
  return separator == path.npos ? 0 : separator + 1;
}

/// The decimal digits plus the number, with as many digits at least. The sum is worked digit by digit, so that a name
/// may carry more digits than a machine integer holds.
std::string AddToDigits(std::string_view digits, unsigned number) {
  std::string sum(digits);
  for (size_t i = sum.size(); i-- > 0 && number > 0;) {
    const unsigned digit = static_cast<unsigned>(sum[i] - '0') + number;
    sum[i] = static_cast<char>('0' + digit % 10);
    number = digit / 10;
  }
  return number > 0 ? std::to_string(number) + sum : sum;
}

}  // namespace

std::string MaterialExtendPath(std::string_view model_path) {
  return std::string(platform::without_extension(model_path)) + ".txt";
}

std::string FieldEnvPath(std::string_view model_path) {
  return std::string(platform::without_extension(model_path)) + "_env.txt";
}

std::string ExtendTexturePath(std::string_view material_texture, std::string_view name) {
  if (material_texture.empty()) return {};
  return std::string(material_texture.substr(0, FileNameStart(material_texture))) +
         std::string(name.substr(FileNameStart(name)));
}

std::string AnimeFramePath(std::string_view material_texture, int frame) {
  const std::string_view stem = platform::without_extension(material_texture);
  const std::string_view extension = material_texture.substr(stem.size());
  size_t digits_start = stem.size();
  while (digits_start > FileNameStart(stem) && stem[digits_start - 1] >= '0' && stem[digits_start - 1] <= '9') {
    --digits_start;
  }
  const std::string_view digits = stem.substr(digits_start);
  if (digits.empty()) return fmt::format("{}{}{}", stem, frame, extension);
  return fmt::format("{}{}{}", stem.substr(0, digits_start), AddToDigits(digits, static_cast<unsigned>(frame)),
                     extension);
}
