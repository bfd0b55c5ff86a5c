#pragma once

#include "field/articulated/project/project.h"
#include "field/articulated/project/xml_fields.h"

namespace articulated::project {

/// A `key` element of an attribute of that kind.
keyframe_t read_key(const xml::XMLElement& key, attribute_kind_t kind);

}  // namespace articulated::project
