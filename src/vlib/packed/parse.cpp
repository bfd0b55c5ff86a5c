/*
 * Turns packed bytes into a tree in one pass over a cursor, without recursion. The dictionary is
 * read first, since later tags refer to it by index. Each tag then adds an item to the innermost
 * open container, after a closing bit has dropped one container from the stack. Scalars stay views
 * of the buffer, and an impossible point ends the loop with what has been built.
 */
#include "vlib/packed/parse.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "vlib/packed/container.h"

namespace velmo::deserialize_acp {
namespace {

using packed::type_t;

/// Trees are printed and destroyed by recursion, which a damaged file must not drive off the stack.
constexpr size_t max_depth = 256;

platform::ByteView peek_rest(platform::ByteReader cursor) { return cursor.read_bytes(cursor.remaining()); }

bool is_container(type_t type) { return type == type_t::array || type == type_t::object; }

}  // namespace

// Stands outside the unnamed namespace because `value_t` names it as a friend; inside, it would be
// a different class without access to `container_`.
class parser_t {
 public:
  parser_t(platform::ByteReader& cursor, bool lower_case_keys)
      : cursor_(cursor), dictionary_(read_dictionary(cursor)), lower_case_keys_(lower_case_keys) {}

  value_t parse() {
    const packed::tag_t first = peek().tag();
    if (first.closes() || !is_container(first.type())) return {};
    const value_t root = take_value();
    open_.push_back(root.container_.get());
    while (!cursor_.at_end() && read_next()) {
    }
    return root;
  }

 private:
  scalar_t peek() const { return {peek_rest(cursor_), dictionary_}; }

  scalar_t take() {
    scalar_t item = peek();
    cursor_.skip(item.size());
    return item;
  }

  value_t take_value() {
    scalar_t item = take();
    const type_t type = item.tag().type();
    if (!is_container(type)) return value_t(std::move(item));
    value_t value;
    value.container_ = std::make_shared<container_t>(container_t{type});
    return value;
  }

  /// False when reading is over.
  bool read_next() {
    const packed::tag_t tag = peek().tag();
    if (!tag.closes()) return read_item();
    // One tag closes one container. If that was the root, nothing is open and the tag stays
    // unread. A bare 0x80 only closes and is taken, while 0x97 closes and also starts a string in
    // the parent.
    open_.pop_back();
    if (open_.empty()) return false;
    if (tag.type() != type_t::end) return read_item();
    take();
    return true;
  }

  bool read_item() {
    container_t* const parent = open_.back();
    if (!parent) return false;
    const basic_string_t key = parent->type == type_t::object ? take_key() : basic_string_t();
    if (cursor_.at_end()) return false;

    const bool opens = is_container(peek().tag().type());
    // The root counts as a level, so a container at level 257 ends reading before its tag is
    // taken.
    if (opens && open_.size() == max_depth) return false;
    const value_t& stored = store(*parent, key, take_value());
    // The raw pointer stays good when the parent's vector grows, since the container itself is
    // shared and lives on the heap.
    if (opens) open_.push_back(stored.container_.get());
    return true;
  }

  basic_string_t take_key() {
    const basic_string_t key = text_of(take());
    // Lowering comes before `store`, so "Cost" and "cost" are then one key.
    return lower_case_keys_ ? key.to_lower() : key;
  }

  /// The first member of a key stays. The contents of a container under a repeated key go into that member.
  static const value_t& store(container_t& parent, const basic_string_t& key, value_t value) {
    if (parent.type == type_t::array) return parent.elements.emplace_back(std::move(value));
    const auto [entry, is_new] = parent.member_index.try_emplace(key, parent.members.size());
    if (is_new) parent.members.push_back({key, std::move(value)});
    return parent.members[entry->second].value;
  }

  platform::ByteReader& cursor_;
  const dictionary_t dictionary_;
  const bool lower_case_keys_;
  std::vector<container_t*> open_;  ///< Null where a container repeats the key of a scalar.
};

dictionary_t read_dictionary(platform::ByteReader& cursor) {
  if (cursor.at_end() || peek_rest(cursor).front() != packed::dictionary_mark) return nullptr;
  cursor.skip(1);
  auto entries = std::make_shared<std::vector<basic_string_t>>();
  while (!cursor.at_end()) {
    const size_t length = cursor.read<uint8_t>();
    // The mark doubles as a length of zero, so an entry has 1 to 255 bytes: 00 02 68 69 00 holds
    // "hi" at index 0.
    if (length == packed::dictionary_mark) break;
    const platform::ByteView text = cursor.read_bytes(std::min(length, cursor.remaining()));
    if (text.size() == length) entries->emplace_back(platform::as_text(text));
  }
  return entries;
}

value_t parse(platform::ByteReader& cursor, bool lower_case_keys) { return parser_t(cursor, lower_case_keys).parse(); }

value_t parse(platform::ByteView bytes, bool lower_case_keys) {
  platform::ByteReader cursor(bytes);
  return parse(cursor, lower_case_keys);
}

}  // namespace velmo::deserialize_acp
