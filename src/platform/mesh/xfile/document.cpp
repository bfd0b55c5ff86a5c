/*
 * Parses a .x file into a tree of objects in a single pass. The header decides whether the body is
 * inflated and which lexer reads it; from there on both forms take the same path. `read_object`
 * and `read_child` call each other down the tree, and each finished object is recorded by name and
 * id so that later references can share it. One parser reads the standard templates, the caller's
 * and then the file, since declarations must come before the objects that use them.
 */
#include "platform/mesh/xfile/document.h"

#include <algorithm>
#include <map>

#include "platform/data/byte_reader.h"
#include "platform/mesh/xfile/inflate.h"
#include "platform/mesh/xfile/templates.h"
#include "platform/text/sjis.h"

namespace mesh::xfile {
namespace {

using Kind = Token::Kind;
using platform::MalformedData;

/// References let a short file describe a vast tree. This is the most that a walk below one object may meet.
constexpr size_t max_descendants = 1 << 20;

/// An object with the extent of the tree below it, references followed.
struct Subtree {
  std::shared_ptr<const Object> object;
  size_t size = 1;
  int height = 1;

  // A child of size 3 and height 2 makes a lone parent size 4 and height 3. Shared objects count
  // each time they are met: if every object refers twice to the one before it, the size goes 1, 3,
  // 7 and so on. The height also covers chains of references, which the `depth` of `read_object`
  // does not see.
  void include(const Subtree& child) {
    size += child.size;
    height = std::max(height, child.height + 1);
    if (size > max_descendants || height > max_nesting) throw MalformedData("an object holds too much");
  }
};

class Parser {
 public:
  Objects read_file(platform::ByteView file) {
    constexpr size_t field_size = 4;
    platform::ByteReader reader(file);
    if (reader.read_text_field(field_size) != "xof ") throw MalformedData("not a .x file");
    reader.skip(field_size);  // The version.
    const std::string_view form = reader.read_text_field(field_size);
    const bool wide_floats = reader.read_text_field(field_size) == "0064";

    platform::ByteView body = reader.read_bytes(reader.remaining());
    // Declared out here because the tokens point into these bytes, which must last until
    // `read_body` is done.
    platform::Bytes inflated;
    if (form == "tzip" || form == "bzip") body = inflated = inflate_body(body);
    if (form == "txt " || form == "tzip") return read_body(*make_text_lexer(platform::as_text(body)));
    if (form == "bin " || form == "bzip") return read_body(*make_binary_lexer(body, wide_floats));
    throw MalformedData("unknown form of .x file");
  }

  Objects read_body(Lexer& lexer) {
    TokenStream tokens(lexer);
    Objects objects;
    while (!tokens.at(Kind::End)) {
      const std::string_view type = tokens.expect(Kind::Name).text;
      if (sjis::equal_ignoring_case(type, "template")) {
        templates_.declare(tokens);
      } else {
        objects.push_back(read_object(tokens, type, 0).object);
      }
    }
    return objects;
  }

 private:
  /// Names are optional, and may look like numbers.
  static std::string read_name(TokenStream& tokens) {
    return std::string(tokens.at(Kind::Name) || tokens.at(Kind::Number) ? tokens.take().text : "");
  }

  // Without an id the answer is the all-zero one, which stands for none.
  static Guid read_id(TokenStream& tokens) { return tokens.accept(Kind::Id).value_or(Token{}).id; }

  Subtree read_object(TokenStream& tokens, std::string_view type, int depth) {
    // This bounds the recursion while reading; top-level objects have depth 0.
    if (depth > max_nesting) throw MalformedData("objects nest too deep");
    const auto object = std::make_shared<Object>();
    object->type = type;
    object->name = read_name(tokens);
    tokens.expect(Kind::OpenBrace);
    const Guid id = read_id(tokens);
    // For an undeclared type `data` stays empty and `read_child` passes over the loose numbers and
    // strings, but nested objects are still kept.
    if (const Template* const layout = templates_.find(type)) {
      object->type_id = layout->id;
      object->data = layout->read_data(tokens);
    }

    // `tree` shares the object, so children added below show up in it too.
    Subtree tree{object};
    while (const auto child = read_child(tokens, depth)) {
      tree.include(*child);
      object->children.push_back(child->object);
    }
    // `emplace` keeps the first entry, so a later object with the same name or id does not replace
    // it.
    if (!object->name.empty()) by_name_.emplace(object->name, tree);
    if (id != Guid{}) by_id_.emplace(id, tree);
    return tree;
  }

  /// Nothing at the parent's end. Values that no template asks for are passed over.
  std::optional<Subtree> read_child(TokenStream& tokens, int depth) {
    while (tokens.at(Kind::Number) || tokens.at(Kind::String)) tokens.take();
    if (tokens.accept(Kind::CloseBrace)) return std::nullopt;
    // A brace with no type before it opens a reference, such as `{ name }`.
    if (tokens.accept(Kind::OpenBrace)) return read_reference(tokens);
    return read_object(tokens, tokens.expect(Kind::Name).text, depth + 1);
  }

  Subtree read_reference(TokenStream& tokens) {
    Object unknown;
    unknown.name = read_name(tokens);
    const Guid id = read_id(tokens);
    tokens.expect(Kind::CloseBrace);
    // The id goes before the name. Objects without an id or a name are not recorded under it, so
    // an empty one finds nothing here. Neither does a reference to an object that comes later in
    // the file.
    if (by_id_.contains(id)) return by_id_[id];
    if (by_name_.contains(unknown.name)) return by_name_[unknown.name];
    return {std::make_shared<Object>(std::move(unknown))};
  }

  Templates templates_;
  // An object is entered only when it is complete, which rules out cycles.
  std::map<std::string, Subtree> by_name_;
  std::map<Guid, Subtree> by_id_;
};

}  // namespace

bool Object::is(std::string_view type_name) const { return sjis::equal_ignoring_case(type, type_name); }

const Object* Object::find(std::string_view type_name) const {
  const auto found = std::ranges::find_if(children, [&](const auto& child) { return child->is(type_name); });
  // The pointer belongs to `children` and lasts only as long as the child does.
  return found == children.end() ? nullptr : found->get();
}

Objects parse(platform::ByteView file, std::string_view known_templates) {
  Parser parser;
  // Only the declarations matter here, so the objects returned are dropped. `known_templates` goes
  // through `read_file` and so needs a header of its own.
  parser.read_body(*make_text_lexer(standard_templates));
  if (!known_templates.empty()) parser.read_file(platform::text_bytes(known_templates));
  return parser.read_file(file);
}

}  // namespace mesh::xfile
