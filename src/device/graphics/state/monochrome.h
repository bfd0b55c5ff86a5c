#pragma once

#include <optional>

#include "device/graphics/state/auto_status.h"
#include "platform/gfx/texture_stage.h"

namespace velmo::graphic {

/// Whatever is drawn between `apply` and `restore` loses its texture's colour. It uses a shader if the settings allow
/// one when it is made, and texture stages otherwise.
class monochrome_t final : public auto_status_t {
 public:
  /// From 0, full colour, to 1, grey.
  explicit monochrome_t(float strength);

  /// Counts from the next `apply`. False when nothing changes.
  bool set_strength(float strength);

  void apply() override;
  void restore() override;

 private:
  enum class method_t { none, three_stages, five_stages, shader };

  static method_t best_method();
  void apply_shader();
  void apply_three_stages();
  void apply_five_stages();
  void keep_texture_in_temp();
  void set_colour_stage(int stage, const gfx::Combiner& colour);
  void modulate_by_diffuse(int stage);

  method_t method_ = best_method();
  float strength_;
  std::optional<gfx::Greyscale> saved_shader_;
};

}  // namespace velmo::graphic
