#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/data/bytes.h"

/// A file of the package assimp-testmodels, whose models come from many exporters: "X/test.x".
inline platform::Bytes ThirdPartyModel(std::string_view name) {
  std::ifstream file;
  file.exceptions(std::ios::failbit);
  file.open("/usr/share/assimp/models/" + std::string(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}
