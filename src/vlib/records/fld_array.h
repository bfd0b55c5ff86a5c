#pragma once

#include <string_view>
#include <vector>

#include "platform/data/byte_reader.h"
#include "platform/data/bytes.h"

namespace velmo {

/// A table of fixed-size records from the data folder. docs/formats/records.md describes the file.
///
///     const auto races = fld_array_t::load("btRace", true, sizeof(race_t));
///     for (const race_t& race : races.records<race_t>()) ...
class fld_array_t {
 public:
  /// A file that is not `checked` has no header. One that is missing or rejected is logged and gives no records.
  static fld_array_t load(std::string_view name, bool checked, size_t record_size);

  /// The records of a file with a header. Every mismatch is logged with the name.
  static platform::ByteView check_header(platform::ByteView file, std::string_view name, size_t record_size);

  /// Whole records only. They stay where they are when the table is moved.
  platform::ByteView bytes() const { return records_; }

  /// Copies of the records. `Record` is of the size that was asked for.
  template <platform::Stored Record>
  std::vector<Record> records() const {
    return platform::ByteReader(records_).read_array<Record>(records_.size() / sizeof(Record));
  }

 private:
  platform::Bytes records_;
};

}  // namespace velmo
