/*
 * Turns template declarations into layouts, then packs an object's tokens by them. declare()
 * resolves each member's type name to a primitive or to a template declared before, and each array
 * length to a number or to the index of an earlier member. read_data() walks the finished layout
 * and writes the values one after another into a single byte buffer. Nested templates are held by
 * pointer, so a template must be declared before its first use and must not move afterwards.
 */
#include "platform/mesh/xfile/templates.h"

#include <algorithm>

#include "platform/data/byte_writer.h"
#include "platform/math/convert.h"

namespace mesh::xfile {
namespace {

using Kind = Token::Kind;
using platform::MalformedData;

constexpr std::pair<std::string_view, Primitive> primitives[] = {
    {"CHAR", Primitive::Byte},     {"UCHAR", Primitive::Byte},   {"BYTE", Primitive::Byte},
    {"WORD", Primitive::Word},     {"SWORD", Primitive::Word},   {"DWORD", Primitive::Dword},
    {"SDWORD", Primitive::Dword},  {"FLOAT", Primitive::Float},  {"DOUBLE", Primitive::Double},
    {"STRING", Primitive::String}, {"LPSTR", Primitive::String}, {"CSTRING", Primitive::String},
    {"UNICODE", Primitive::String}};

Template::Dimension read_dimension(TokenStream& tokens, const Template& owner) {
  if (const auto constant = tokens.accept(Kind::Number)) return {math::truncate_unsigned(constant->number), {}};
  // The owner holds only the members read so far, so a length cannot refer to its own member or to
  // a later one.
  const auto member = std::ranges::find(owner.members, tokens.expect(Kind::Name).text, &Template::Member::name);
  if (member == owner.members.end()) throw MalformedData("an array's length is no member");
  return {0, member - owner.members.begin()};
}

/// Passes the list of the children that an object may have. Any child is accepted.
void skip_restriction(TokenStream& tokens) {
  while (!tokens.at(Kind::End) && !tokens.accept(Kind::CloseBracket)) tokens.take();
}

class DataReader {
 public:
  explicit DataReader(TokenStream& tokens) : tokens_(tokens) {}

  platform::Bytes take() { return data_.take(); }

  void read_members(const Template& type, int depth) {
    if (depth > max_nesting) throw MalformedData("templates nest too deep");
    // Values of this template start here, behind those of the templates around it. A dimension's
    // index counts within its own template, so element_count() adds this offset.
    const size_t first = values_.size();
    for (const Template::Member& member : type.members) {
      uint32_t value = 0;
      for (uint32_t left = element_count(member, first); left > 0; --left) value = read_element(member, depth);
      // Each member leaves exactly one value, even an empty array, or the indices in later
      // dimensions would shift. An array leaves its last element's value, an empty one 0.
      values_.push_back(value);
    }
    // Without this, the next value of the enclosing template would land at the wrong index.
    values_.resize(first);
  }

 private:
  uint32_t element_count(const Template::Member& member, size_t first_value) const {
    // In 32-bit integers, lengths of 65536 by 65536 would multiply to 0. Here they give
    // 4294967296, which is then brought into range. A member without dimensions has one element.
    double count = 1;
    for (const auto& length : member.dimensions) {
      count *= length.member ? values_[first_value + *length.member] : length.constant;
    }
    return math::saturate<uint32_t>(count);
  }

  /// Answers the element as a length, in case a later member takes it as one.
  uint32_t read_element(const Template::Member& member, int depth) {
    if (const auto* primitive = std::get_if<Primitive>(&member.type)) return read_primitive(*primitive);
    const size_t size_before = data_.size();
    read_members(*std::get<const Template*>(member.type), depth + 1);
    // An element that takes no token would let a short file ask for endless work.
    if (data_.size() == size_before) throw MalformedData("a member holds nothing");
    return 0;
  }

  // Takes one token and writes it in the width of the type. Narrowing keeps the low bits: 300 in a
  // byte is stored as 44, while the answer, which a later array length may use, stays 300.
  uint32_t read_primitive(Primitive type) {
    const Token token = tokens_.expect(type == Primitive::String ? Kind::String : Kind::Number);
    const uint32_t integer = math::truncate_unsigned(token.number);
    switch (type) {
      case Primitive::Byte: data_.write(static_cast<uint8_t>(integer)); break;
      case Primitive::Word: data_.write(static_cast<uint16_t>(integer)); break;
      case Primitive::Dword: data_.write(integer); break;
      case Primitive::Float: data_.write(static_cast<float>(token.number)); break;
      case Primitive::Double: data_.write(token.number); break;
      case Primitive::String: data_.write_terminated_text(token.text); break;
    }
    return integer;
  }

  TokenStream& tokens_;
  platform::ByteWriter data_;
  std::vector<uint32_t> values_;  ///< Of the members read so far, for every template that is open.
};

}  // namespace

platform::Bytes Template::read_data(TokenStream& tokens) const {
  DataReader reader(tokens);
  reader.read_members(*this, 0);
  return reader.take();
}

void Templates::declare(TokenStream& tokens) {
  Template declared;
  declared.name = tokens.expect(Kind::Name).text;
  tokens.expect(Kind::OpenBrace);
  if (const auto id = tokens.accept(Kind::Id)) declared.id = id->id;
  while (tokens.at(Kind::Name)) declared.members.push_back(read_member(tokens, declared));
  if (tokens.accept(Kind::OpenBracket)) skip_restriction(tokens);
  tokens.expect(Kind::CloseBrace);

  // A deque leaves its elements in place as it grows, so the pointers to them last. The name is
  // entered only now: a member with the template's own name finds an earlier declaration or none,
  // so no template contains itself. Members resolved earlier keep the template that they found
  // then.
  const Template& stored = declared_.emplace_back(std::move(declared));
  by_name_[stored.name] = &stored;
}

const Template* Templates::find(std::string_view name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

Template::Type Templates::member_type(std::string_view name) const {
  // Primitives are tried first, so a template with the name of one is not reached as a member's
  // type.
  for (const auto& [primitive_name, primitive] : primitives) {
    if (sjis::equal_ignoring_case(primitive_name, name)) return primitive;
  }
  if (const Template* const nested = find(name)) return nested;
  throw MalformedData("a member's type is unknown");
}

Template::Member Templates::read_member(TokenStream& tokens, const Template& owner) const {
  std::string_view type_name = tokens.expect(Kind::Name).text;
  // The word carries nothing that the brackets behind the name do not say, so it is dropped.
  if (sjis::equal_ignoring_case(type_name, "array")) type_name = tokens.expect(Kind::Name).text;

  Template::Member member{member_type(type_name), {}, {}};
  // In "FLOAT; DWORD n;" the first member has no name. As the stream leaves separators out,
  // "DWORD" would otherwise be taken for it.
  if (!tokens.after_separator()) member.name = tokens.expect(Kind::Name).text;
  // A bracket behind a separator opens the template's restriction, not a dimension, and is left
  // for declare().
  while (!tokens.after_separator() && tokens.accept(Kind::OpenBracket)) {
    member.dimensions.push_back(read_dimension(tokens, owner));
    tokens.expect(Kind::CloseBracket);
  }
  return member;
}

}  // namespace mesh::xfile
