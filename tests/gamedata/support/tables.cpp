/*
 * Writes game tables into a test's installation, either copied from the samples or built from JSON
 * or raw records. The builders name their target through `PathOf`, and `WriteConfig` goes through
 * `WriteDocument`.
 */
#include "gamedata/support/tables.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/packed_writer.h"
#include "formats/record_writer.h"
#include "gamedata/config/config_ids.h"

namespace {

std::string PathOf(std::string_view table) { return "data\\" + std::string(table) + ".dat"; }

}  // namespace

void WriteSampleTables(const GameFolder& folder) {
  for (const auto& file : std::filesystem::directory_iterator(SAMPLE_TABLES)) {
    // Binary mode keeps bytes that look like line ends unchanged.
    std::ifstream table(file.path(), std::ios::binary);
    folder.write("data\\" + file.path().filename().string(), std::string(std::istreambuf_iterator(table), {}));
  }
}

void WriteDocument(const GameFolder& folder, std::string_view name, std::string_view json) {
  folder.write(PathOf(name), formats::pack_table_json(json));
}

void WriteConfig(const GameFolder& folder, const std::map<int, std::string>& values) {
  std::string json = "[";
  // The document is an array, so a value's position is its id and every gap needs a "0". An id
  // above the last of `checkers` would be left out.
  for (int id = 0; id <= velmo::config_id::checkers.back(); ++id) {
    json.append(id > 0 ? "," : "").append(values.contains(id) ? values.at(id) : "0");
  }
  WriteDocument(folder, "btConfig", json + "]");
}

void WriteRecordBytes(const GameFolder& folder, std::string_view name, platform::ByteView records, size_t record_size) {
  folder.write(PathOf(name), formats::record_file(records, record_size));
}
