#pragma once

#include <string>
#include <typeinfo>

namespace velmo {

/// A class's name as messages show it: `type_name(typeid(object))` gives "class velmo::user_dat_t".
std::string type_name(const std::type_info& type);

}  // namespace velmo
