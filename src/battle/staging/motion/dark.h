#pragma once

#include <memory>
#include <vector>

#include "battle/staging/motion/node.h"
#include "battle/staging/motion/step.h"
#include "vlib/node/advancer.h"
#include "vlib/object/suicidable.h"

namespace velmo::battle {
class auto_fader_t;
}

namespace velmo::battle::motioninf {
struct dark_t;
struct clear_t;
}  // namespace velmo::battle::motioninf

namespace velmo::battle::motion {

/// The map darkens at the record's moment and recovers when its hold is over.
class dark_t final : public flash_unit_t, public animetime_t {
 public:
  dark_t(const motioninf::dark_t& record, const motioninf::play_context& context);

  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  const motioninf::dark_t& record_;
};

/// Sends the battle's darkness towards a level once, making it when there is none yet. Not a motion node.
class darker_t : public suicidable_t, public advancer::node_t {
 public:
  /// The darkness that both darkers of one record steer.
  struct share_t {
    std::shared_ptr<auto_fader_t> fader;
  };

  darker_t(system_t& system, double level, double time, std::shared_ptr<share_t> share)
      : system_(&system), level_(level), time_(time), share_(std::move(share)) {}

  void advance(const core::step_input_t& step) override;

 protected:
  void act();

 private:
  system_t* system_;
  double level_;
  double time_;
  std::shared_ptr<share_t> share_;
};

template <>
class delay_t<darker_t> final : public darker_t {
 public:
  delay_t(double delay, system_t& system, double level, double time, std::shared_ptr<share_t> share)
      : darker_t(system, level, time, std::move(share)), delay_(delay) {}

  void advance(const core::step_input_t& step) override;

 private:
  double delay_;
};

/// Chosen units turn transparent at the record's moment and come back when its hold is over.
class clear_t final : public node_t, public animetime_t {
 public:
  using units_t = std::vector<std::weak_ptr<unit::unit_t>>;

  clear_t(const motioninf::clear_t& record, const motioninf::play_context& context);

  void run(const pointer_t& self) override;

 private:
  const motioninf::clear_t& record_;
  std::shared_ptr<const units_t> units_;
};

/// Sends the fade of some units towards a clearness once (1 is invisible), making it when there is none yet.
class clearer_t : public suicidable_t, public advancer::node_t {
 public:
  class alpha_fader_t;
  using alphas_t = std::vector<std::shared_ptr<double>>;
  struct share_t {
    std::shared_ptr<alpha_fader_t> fader;
  };

  clearer_t(system_t& system, std::shared_ptr<alphas_t> alphas, double target, double time,
            std::shared_ptr<share_t> share)
      : system_(&system), alphas_(std::move(alphas)), target_(target), time_(time), share_(std::move(share)) {}

  void advance(const core::step_input_t& step) override;

 protected:
  void act();

 private:
  system_t* system_;
  std::shared_ptr<alphas_t> alphas_;
  double target_;
  double time_;
  std::shared_ptr<share_t> share_;
};

template <>
class delay_t<clearer_t> final : public clearer_t {
 public:
  delay_t(double delay, system_t& system, std::shared_ptr<alphas_t> alphas, double target, double time,
          std::shared_ptr<share_t> share)
      : clearer_t(system, std::move(alphas), target, time, std::move(share)), delay_(delay) {}

  void advance(const core::step_input_t& step) override;

 private:
  double delay_;
};

}  // namespace velmo::battle::motion
