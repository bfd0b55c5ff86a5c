/*
 * Gives access to the parsed tree and prints it. The look-ups return references into a shared
 * container or to one static empty view, so they can be chained without checks. Printing goes down
 * the tree by recursion through `operator<<`, and the parser's depth limit bounds it.
 */
#include "vlib/packed/value.h"

#include <ostream>
#include <utility>

#include "vlib/packed/container.h"

namespace velmo::deserialize_acp {
namespace {

using packed::type_t;

const value_t& empty_view() {
  static const value_t view;
  return view;
}

void print_array(std::ostream& out, const value_t& array) {
  out << '[';
  for (const char* separator = ""; const value_t& element : array.elements()) {
    out << std::exchange(separator, ",") << element;
  }
  out << ']';
}

void print_object(std::ostream& out, const value_t& object) {
  out << '{';
  for (const char* separator = ""; const auto& [key, value] : object.members()) {
    out << std::exchange(separator, ",") << '"' << key << "\":" << value;
  }
  out << '}';
}

}  // namespace

type_t value_t::type() const { return container_ ? container_->type : scalar_.tag().type(); }

// The span points into the container and copies nothing, so it must not outlive the last view that
// shares the container.
std::span<const value_t> value_t::elements() const { return container_ ? container_->elements : std::span<value_t>(); }

std::span<const member_t> value_t::members() const { return container_ ? container_->members : std::span<member_t>(); }

const value_t& value_t::operator[](size_t index) const {
  return index < elements().size() ? elements()[index] : empty_view();
}

const value_t& value_t::operator[](std::string_view key) const {
  if (!container_) return empty_view();
  const auto found = container_->member_index.find(key);
  return found == container_->member_index.end() ? empty_view() : members()[found->second].value;
}

void print(std::ostream& out, const value_t& value) {
  switch (value.type()) {
    // An empty view and a stored tag of type 0 both read as `end`; `empty` tells them apart.
    case type_t::end: out << (value.empty() ? "(empty)" : "(unknown)"); break;
    case type_t::null:
    case type_t::false_value:
    case type_t::true_value: out << value.to_string(); break;
    // Values that are cut off still print: numbers as 0, strings as "", binary data with size 0.
    case type_t::signed_integer: out << value.get_int64(); break;
    case type_t::unsigned_integer: out << value.get_uint64(); break;
    case type_t::real: out << value.get_double().value_or(0); break;
    case type_t::string:
    case type_t::dictionary_reference: out << '"' << value.to_string() << '"'; break;
    case type_t::array: print_array(out, value); break;
    case type_t::object: print_object(out, value); break;
    case type_t::binary: out << "(binary:" << value.get_binary().value_or(platform::ByteView()).size() << ')'; break;
    // Types 12 to 15 fit in the tag's four bits but have no name.
    default: out << "(error)";
  }
}

std::ostream& operator<<(std::ostream& out, const value_t& value) {
  print(out, value);
  return out;
}

}  // namespace velmo::deserialize_acp
