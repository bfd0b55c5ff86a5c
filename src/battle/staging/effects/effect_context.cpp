/*
 * Reads a step's parameters as typed values. The typed readers share one path: `param_value` finds
 * the entry, `scalar_param` blanks out anything that isn't a scalar, and a conversion that fails
 * gives the caller's fallback.
 */
#include "battle/staging/effects/effect_context.h"

namespace velmo::battle {
namespace {

// An array or object is treated like a missing key, so it never reaches the conversions.
const deserialize_acp::value_t& scalar_param(const effect_context_t& context, std::string_view key) {
  static const deserialize_acp::value_t nothing;
  const deserialize_acp::value_t& value = param_value(context, key);
  return value.is_scalar() ? value : nothing;
}

}  // namespace

const deserialize_acp::value_t& param_value(const effect_context_t& context, std::string_view key) {
  // Static because the function returns a reference, which must outlive the call.
  static const deserialize_acp::value_t nothing;
  // The context's `params` has to point at the current step before any read; while it is null,
  // every reader answers its fallback.
  return context.params ? (*context.params)[key] : nothing;
}

int32_t param_int(const effect_context_t& context, std::string_view key, int32_t fallback) {
  return deserialize_acp::as_int(scalar_param(context, key)).value_or(fallback);
}

bool param_bool(const effect_context_t& context, std::string_view key, bool fallback) {
  return deserialize_acp::as_bool(scalar_param(context, key)).value_or(fallback);
}

uint32_t param_uint(const effect_context_t& context, std::string_view key, uint32_t fallback) {
  return deserialize_acp::as_uint(scalar_param(context, key)).value_or(fallback);
}

float param_float(const effect_context_t& context, std::string_view key, float fallback) {
  return deserialize_acp::as_float(scalar_param(context, key)).value_or(fallback);
}

double param_double(const effect_context_t& context, std::string_view key, double fallback) {
  return deserialize_acp::as_double(scalar_param(context, key)).value_or(fallback);
}

}  // namespace velmo::battle
