#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/data/bytes.h"
#include "vlib/packed/tag.h"
#include "vlib/text/basic_string.h"

/// Writes packed values.
///
///     scope_t root(strings_t::interned);
///     root.begin(packed::type_t::object);
///     root.key("money").write_int(300);
///     {
///       scope_t items = root.key("items").array();
///       items.write_string("herb");
///     }
///     const platform::Bytes bytes = root.finish();
namespace velmo::serialize_acp {

/// Whether strings are stored once, in a dictionary, or wherever they occur.
enum class strings_t { literal, interned };

class dictionary_t {
 public:
  /// The index of a string of 1 to 255 bytes. No other can be entered.
  std::optional<uint32_t> intern(const basic_string_t& text);

  /// The dictionary as it is stored; nothing when it has no entry. It starts anew afterwards.
  platform::Bytes take();

 private:
  std::unordered_map<basic_string_t, uint32_t> indices_;
  platform::Bytes bytes_;
};

/// One document being written.
class writer_t {
 public:
  explicit writer_t(strings_t strings);

  void write_tag(packed::type_t type, int size_class = 0);

  /// A tag and a number's low bytes, as many as the size class says.
  void write_field(packed::type_t type, int size_class, uint64_t bits);

  void write_string(std::string_view text);
  void close_container();
  platform::Bytes finish();

 private:
  std::optional<dictionary_t> dictionary_;
  platform::Bytes values_;
  bool close_pending_ = false;  ///< The last byte is a closing marker, which the next tag takes the place of.
};

/// An array or object that is open until this goes away. A nested scope must end before its parent is written to again.
class scope_t {
 public:
  /// The outermost scope. It owns the document.
  explicit scope_t(strings_t strings = strings_t::literal);
  ~scope_t() { end(); }

  /// Opens an array or an object, after ending the one that this scope has open.
  void begin(packed::type_t container);

  [[nodiscard]] scope_t array() { return {writer_, packed::type_t::array}; }
  [[nodiscard]] scope_t object() { return {writer_, packed::type_t::object}; }

  /// Names the member whose value is written next.
  scope_t& key(std::string_view name) { return write_string(name); }

  scope_t& write_string(std::string_view text);
  scope_t& write_int(int32_t number);
  scope_t& write_bool(bool flag);

  /// For values of the other types.
  writer_t& writer() { return writer_; }

  /// Ends the outermost scope and gives the document.
  platform::Bytes finish();

 private:
  scope_t(writer_t& writer, packed::type_t container);
  void end();

  std::unique_ptr<writer_t> owned_writer_;
  writer_t& writer_;
  bool open_ = false;
};

}  // namespace velmo::serialize_acp
