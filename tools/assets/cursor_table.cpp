/*
 * Writes a JSON list of cursor sets as binary records, one after another in the order of the list.
 * Each record holds two text fields, the cell, and then two blocks with an entry for each of the
 * 16 states.
 */
#include "assets/cursor_table.h"

#include <nlohmann/json.hpp>

#include "assets/text.h"
#include "platform/data/byte_writer.h"

namespace assets {
namespace {

using nlohmann::json;
using Pair = std::array<int32_t, 2>;

constexpr int states = 16;
constexpr size_t name_size = 64;
constexpr size_t image_name_size = 32;

void write_set(platform::ByteWriter& file, const json& set) {
  // A state that the set doesn't list reads as an empty object, so the defaults below apply to it.
  const auto state = [&](int n) {
    return set.value("states", json::object()).value(std::to_string(n), json::object());
  };
  file.write_text_field(platform::as_text(convert_text(set.at("name").get<std::string>())), name_size);
  file.write_text_field(platform::as_text(convert_text(set.at("image").get<std::string>())), image_name_size);
  file.write(set.value("cell", Pair{}));
  // A state without a hot spot of its own takes the set's, and that is 0, 0 if absent. All hot
  // spots come before the first frame count, hence two loops.
  for (int n = 0; n < states; ++n) file.write(state(n).value("hot_spot", set.value("hot_spot", Pair{})));
  for (int n = 0; n < states; ++n) file.write(Pair{state(n).value("frames", 1), state(n).value("interval", 0)});
}

}  // namespace

platform::Bytes convert_cursor_table(std::string_view source) {
  platform::ByteWriter file;
  for (const json& set : json::parse(source)) write_set(file, set);
  return file.take();
}

}  // namespace assets
