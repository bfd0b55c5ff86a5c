#include "vlib/packed/document.h"

#include <stdexcept>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "vlib/log/exception.h"
#include "vlib/log/logstream.h"
#include "vlib/packed/parse.h"

namespace velmo::deserialize_acp {

document_t::document_t(platform::Bytes bytes, bool lower_case_keys)
    : bytes_(std::move(bytes)), root_(parse(bytes_, lower_case_keys)) {}

void request_t::log_error(const std::exception& error) const {
  velmo::log_error({"vlib\\vdlDeserialize", 81}, "deserialize. ", error.what(), " \"", name, "\"");
}

void request_t::log_caught_error() const {
  try {
    throw;
  } catch (const std::exception& error) {
    log_error(error);
  } catch (...) {
    log_error(std::runtime_error("unknown."));
  }
}

}  // namespace velmo::deserialize_acp

velmo::deserialize_acp::document_t vdlDeserialize(const velmo::deserialize_acp::request_t& request) {
  platform::Bytes bytes = LoadFile(GetResourcePath(ResourceKey::Data, request.name)).value_or(platform::Bytes());
  if (request.must_load && bytes.empty()) velmo::throw_formatted("can't load. %s", request.name);
  velmo::deserialize_acp::document_t document(std::move(bytes), request.lower_case_keys);
  if (request.must_load && document.root().empty()) velmo::throw_formatted("can't deserialize. %s", request.name);
  return document;
}
