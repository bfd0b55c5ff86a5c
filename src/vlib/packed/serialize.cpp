/*
 * Builds a packed document in memory. Scopes pass their values to one shared `writer_t`, which
 * appends tags and fields to `values_` and, if strings are interned, replaces those that fit with
 * an index into the dictionary. Closing a container leaves a marker byte that the next tag merges
 * into. The dictionary is complete only after the last value, so `finish` joins the two parts,
 * dictionary first.
 */
#include "vlib/packed/serialize.h"

#include <utility>

namespace velmo::serialize_acp {
namespace {

using packed::tag_t;
using packed::type_t;

void append(platform::Bytes& to, platform::ByteView bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

/// The smallest size class for a number, given the types of one and two bytes that have its signedness.
template <class Byte, class Word>
int size_class_for(int64_t number) {
  // With `int8_t`, 100 gives 1 and 200 gives 2; with `uint8_t`, 200 gives 1. Class 3, four bytes,
  // suffices for the rest, since the callers here pass 32-bit numbers.
  if (number == 0) return 0;
  if (std::in_range<Byte>(number)) return 1;
  return std::in_range<Word>(number) ? 2 : 3;
}

}  // namespace

std::optional<uint32_t> dictionary_t::intern(const basic_string_t& text) {
  if (text.empty() || !std::in_range<uint8_t>(text.size())) return std::nullopt;
  const auto [entry, is_new] = indices_.try_emplace(text, static_cast<uint32_t>(indices_.size()));
  if (is_new) {
    if (bytes_.empty()) bytes_.push_back(packed::dictionary_mark);
    bytes_.push_back(static_cast<uint8_t>(text.size()));
    append(bytes_, platform::text_bytes(text));
  }
  return entry->second;
}

platform::Bytes dictionary_t::take() {
  if (!bytes_.empty()) bytes_.push_back(packed::dictionary_mark);
  indices_.clear();
  return std::exchange(bytes_, {});
}

writer_t::writer_t(strings_t strings) {
  if (strings == strings_t::interned) dictionary_.emplace();
}

void writer_t::write_tag(type_t type, int size_class) {
  const tag_t tag(type, size_class);
  if (std::exchange(close_pending_, false)) {
    // A string tag 0x17 after a closed container becomes 0x97. After two closings in a row only
    // the second marker takes the tag, as one byte closes one container.
    values_.back() |= tag.byte;
  } else {
    values_.push_back(tag.byte);
  }
}

void writer_t::write_field(type_t type, int size_class, uint64_t bits) {
  write_tag(type, size_class);
  // On a little-endian machine 300 in class 2 is stored as 2C 01. Classes above 4 would ask for
  // more than the 8 bytes of `bits`.
  append(values_, platform::object_bytes(bits).first(tag_t(type, size_class).field_size()));
}

void writer_t::write_string(std::string_view text) {
  const auto index = dictionary_ ? dictionary_->intern(text) : std::nullopt;
  const uint32_t field = index.value_or(text.size());
  write_field(index ? type_t::dictionary_reference : type_t::string, size_class_for<uint8_t, uint16_t>(field), field);
  if (!index) append(values_, platform::text_bytes(text));
}

void writer_t::close_container() {
  values_.push_back(tag_t::close_bit);
  close_pending_ = true;
}

platform::Bytes writer_t::finish() {
  platform::Bytes document = dictionary_ ? dictionary_->take() : platform::Bytes();
  append(document, std::exchange(values_, {}));
  // `values_` is empty now, so the next tag has no last byte to merge into and must be appended.
  close_pending_ = false;
  return document;
}

scope_t::scope_t(strings_t strings) : owned_writer_(std::make_unique<writer_t>(strings)), writer_(*owned_writer_) {}

scope_t::scope_t(writer_t& writer, type_t container) : writer_(writer) { begin(container); }

void scope_t::begin(type_t container) {
  end();
  writer_.write_tag(container);
  open_ = true;
}

void scope_t::end() {
  // Clearing the flag makes a second call do nothing, so the destructor adds no marker after
  // `finish`.
  if (std::exchange(open_, false)) writer_.close_container();
}

scope_t& scope_t::write_string(std::string_view text) {
  writer_.write_string(text);
  return *this;
}

scope_t& scope_t::write_int(int32_t number) {
  writer_.write_field(type_t::signed_integer, size_class_for<int8_t, int16_t>(number), static_cast<uint64_t>(number));
  return *this;
}

scope_t& scope_t::write_bool(bool flag) {
  writer_.write_tag(flag ? type_t::true_value : type_t::false_value);
  return *this;
}

platform::Bytes scope_t::finish() {
  end();
  return writer_.finish();
}

}  // namespace velmo::serialize_acp
