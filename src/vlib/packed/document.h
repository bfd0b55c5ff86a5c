#pragma once

#include <exception>
#include <string_view>

#include "platform/data/bytes.h"
#include "vlib/packed/value.h"

namespace velmo::deserialize_acp {

/// Packed bytes together with their tree. Views of it stay valid when it is moved, but not when it is destroyed.
class document_t {
 public:
  document_t() = default;
  explicit document_t(platform::Bytes bytes, bool lower_case_keys = false);
  document_t(document_t&&) = default;
  document_t& operator=(document_t&&) = default;

  const value_t& root() const { return root_; }

 private:
  platform::Bytes bytes_;
  value_t root_;
};

/// Which file of the data folder to load, and how: `vdlDeserialize({.name = "btMotion", .must_load = true})`.
struct request_t {
  std::string_view name;
  bool lower_case_keys = false;
  bool must_load = false;

  /// Logs an error met in loading or in reading this file.
  void log_error(const std::exception& error) const;

  /// The same from a `catch (...)` block, whatever it caught.
  void log_caught_error() const;
};

}  // namespace velmo::deserialize_acp

/// A file that is missing or holds no tree throws if it must load, and else gives an empty document.
velmo::deserialize_acp::document_t vdlDeserialize(const velmo::deserialize_acp::request_t& request);
