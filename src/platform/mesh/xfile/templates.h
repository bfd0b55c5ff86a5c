#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/mesh/xfile/guid.h"
#include "platform/mesh/xfile/token_stream.h"
#include "platform/text/sjis.h"

namespace mesh::xfile {

/// How deep templates and objects may nest, so that no file can exhaust the stack.
inline constexpr int max_nesting = 256;

enum class Primitive { Byte, Word, Dword, Float, Double, String };

/// Says which values an object holds.
struct Template {
  /// The length of an array: a constant, or the value of an earlier member.
  struct Dimension {
    uint32_t constant = 0;
    std::optional<size_t> member;
  };

  using Type = std::variant<Primitive, const Template*>;

  struct Member {
    Type type;
    std::string name;
    std::vector<Dimension> dimensions;
  };

  std::string name;
  Guid id;
  std::vector<Member> members;

  /// Takes one object's values from the tokens, and packs them as `Object::data` describes.
  platform::Bytes read_data(TokenStream& tokens) const;
};

/// The templates that a file may use, by names that ignore case.
class Templates {
 public:
  /// Reads a declaration from behind the word "template". It hides an earlier one of the same name.
  void declare(TokenStream& tokens);

  const Template* find(std::string_view name) const;

 private:
  Template::Type member_type(std::string_view name) const;
  Template::Member read_member(TokenStream& tokens, const Template& owner) const;

  std::deque<Template> declared_;
  std::map<std::string, const Template*, sjis::LessIgnoringCase> by_name_;
};

/// The declarations of the objects that a model is made of, which a file need not repeat.
extern const std::string_view standard_templates;

}  // namespace mesh::xfile
