/*
 * Joins the model-independent player of `puppet_t` to the two kinds of model that can be shown.
 * Each holder owns its model and answers the player's calls to find, start, time and step an
 * animation. The inheritance is virtual, so a leaf that combines a holder with other classes
 * derived virtually from `puppet_t` has one shared player state and must construct that base
 * itself.
 */
#pragma once

#include <memory>
#include <string_view>

#include "device/sprite/sprite.h"
#include "field/articulated/articulated.h"
#include "field/puppet/puppet.h"

namespace velmo::puppet {

/// A puppet whose model is a sprite file of the sprite folder.
class sprite_holder_t : public virtual puppet_t {
 public:
  sprite_holder_t();
  ~sprite_holder_t() override;

  bool has_model() const override { return sprite_ != nullptr; }
  bool play_animation(const animation_handle_t& animation, bool jitter, bool watch_end) override;
  void unwatch_animation() override;
  double animation_time() const override;
  bool play_animation_end(const animation_handle_t& animation, bool jitter) override;
  animation_handle_t find_animation(std::string_view name) const override;
  animation_info_t animation_info(std::string_view name) const override;
  bool has_animation(std::string_view name) const override;
  bool step(const core::step_input_t& sub) override;

  // The puppet keeps ownership: the pointer must not be deleted or kept beyond the puppet's life.
  ISprite* sprite() const { return sprite_.get(); }

 protected:
  // Null when no sprite could be created; lookups then find nothing and starting an animation
  // fails.
  std::unique_ptr<ISprite> sprite_;
};

/// A puppet whose model is an articulated project of the projects' folder.
class articulated_holder_t : public virtual puppet_t {
 public:
  articulated_holder_t();
  ~articulated_holder_t() override;

  bool has_model() const override { return model_ != nullptr; }
  bool play_animation(const animation_handle_t& animation, bool jitter, bool watch_end) override;
  void unwatch_animation() override;
  double animation_time() const override;
  bool play_animation_end(const animation_handle_t& animation, bool jitter) override;
  animation_handle_t find_animation(std::string_view name) const override;
  animation_info_t animation_info(std::string_view name) const override;
  bool has_animation(std::string_view name) const override;
  bool step(const core::step_input_t& sub) override;

  const std::shared_ptr<articulated::CArticulated>& model() const { return model_; }

 protected:
  // Null when no model could be created. Callers may share it, so it can outlive the puppet.
  std::shared_ptr<articulated::CArticulated> model_;
};

}  // namespace velmo::puppet
