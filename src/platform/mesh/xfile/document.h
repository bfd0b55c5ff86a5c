#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/mesh/xfile/guid.h"

/// The container format of models: a tree of objects whose values are laid out by templates.
namespace mesh::xfile {

struct Object;
using Objects = std::vector<std::shared_ptr<const Object>>;

struct Object {
  /// The name of its template. A reference to nothing known so far is an object with a name and no type.
  std::string type;
  Guid type_id;
  std::string name;

  /// Its values, packed without padding; a string lies in place, with a terminator. Read them with a `ByteReader`: a
  /// file may declare any template as it likes. Empty when the template is not declared at all.
  platform::Bytes data;

  /// A reference stands here as the object that it names. No object contains itself.
  Objects children;

  bool is(std::string_view type_name) const;
  /// The first child of a type, or null.
  const Object* find(std::string_view type_name) const;
};

/// The top-level objects of a text, binary or compressed file. `known_templates` is a text file of declarations that
/// the file may use without repeating them. Throws `MalformedData`.
Objects parse(platform::ByteView file, std::string_view known_templates = {});

}  // namespace mesh::xfile
