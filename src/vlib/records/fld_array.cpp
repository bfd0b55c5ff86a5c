/*
 * Reads a record file and keeps only the bytes of its records. Without a check the file is just
 * cut to whole records; with one, `check_header` compares the recorded file size and then goes by
 * the magic, either to the same cut or to further checks of record size and count. The checks
 * return views into the file's bytes, so `load` copies the result before the file is released.
 */
#include "vlib/records/fld_array.h"

#include <algorithm>
#include <cstdint>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "platform/data/byte_reader.h"
#include "vlib/log/logstream.h"

namespace velmo {
namespace {

constexpr std::string_view source = "vlib\\vdlFLD";
constexpr size_t magic_size = 4;
constexpr size_t fld0_header_size = 8;
constexpr size_t fld1_header_size = 16;

platform::ByteView whole_records(platform::ByteView bytes, size_t record_size) {
  // Integer division drops a partial record at the end: 35 bytes of 16-byte records give 32.
  // `record_size` must not be 0.
  return bytes.first(bytes.size() / record_size * record_size);
}

platform::ByteView check_fld1(platform::ByteView file, std::string_view name, size_t record_size) {
  if (file.size() < fld1_header_size) {
    log_error({source, 105}, "header size.", " read size:", file.size(), " header size:", fld1_header_size, " ", name);
    return {};
  }
  // Starts behind the magic and the file size, which `check_header` has already read.
  platform::ByteReader reader(file.subspan(fld0_header_size));
  const auto recorded_size = reader.read<uint32_t>();
  const auto recorded_count = reader.read<uint32_t>();
  const size_t count = reader.remaining() / record_size;

  // With no whole record in the file a differing size is not reported, as the result is empty
  // either way.
  const bool wrong_size = recorded_size != record_size && count != 0;
  if (wrong_size) {
    log_error({source, 113}, "element size.", " request size:", record_size, " recorded size:", recorded_size, " ",
              name);
  }
  if (recorded_count != count) {
    log_warning({source, 118}, "element count.", " read count:", count, " recorded count:", recorded_count, " ", name);
  }
  // A count with its top bit set is refused. Any other wrong count only warns, and the smaller one
  // wins: 5 recorded and 3 present give 3 records.
  if (wrong_size || static_cast<int32_t>(recorded_count) < 0) return {};
  return reader.read_bytes(std::min<size_t>(count, recorded_count) * record_size);
}

}  // namespace

fld_array_t fld_array_t::load(std::string_view name, bool checked, size_t record_size) {
  fld_array_t table;
  const auto file = LoadFile(GetResourcePath(ResourceKey::Data, name));
  if (!file || file->empty()) return table;
  const auto records = checked ? check_header(*file, name, record_size) : whole_records(*file, record_size);
  table.records_.assign(records.begin(), records.end());
  return table;
}

platform::ByteView fld_array_t::check_header(platform::ByteView file, std::string_view name, size_t record_size) {
  if (file.size() < fld0_header_size) {
    log_error({source, 80}, "unknown file format. ", name);
    return {};
  }
  platform::ByteReader reader(file);
  const std::string_view magic = platform::as_text(reader.read_bytes(magic_size));
  // The recorded size covers the whole file, header included.
  if (const auto recorded_size = reader.read<uint32_t>(); recorded_size != file.size()) {
    log_error({source, 85}, "file size.", " read size:", file.size(), " wrote size:", recorded_size, " ", name);
    return {};
  }
  if (magic == "FLD0") return whole_records(file.subspan(fld0_header_size), record_size);
  if (magic == "FLD1") return check_fld1(file, name, record_size);
  log_error({source, 126}, "unknown file version. ", name);
  return {};
}

}  // namespace velmo
