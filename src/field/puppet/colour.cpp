// The colour multipliers of a puppet: whoever holds a value changes it at will, and releasing it ends its effect.

#include <algorithm>
#include <cmath>

#include "field/puppet/puppet.h"
#include "platform/image/argb.h"

namespace velmo::puppet {
namespace {

// The list keeps a weak pointer and the caller gets the one strong pointer, so a value whose
// returned pointer is not kept has already expired by the next evaluation.
template <class T>
std::shared_ptr<T> add_to(std::vector<std::weak_ptr<T>>& list, const T& value) {
  auto shared = std::make_shared<T>(value);
  list.push_back(shared);
  return shared;
}

/// Calls `visit` with each live value, and forgets the expired.
template <class T, class Visit>
void for_each_live(std::vector<std::weak_ptr<T>>& list, Visit&& visit) {
  // Lists are pruned here and not when a holder lets go, so expired entries stay in them until the
  // next evaluation.
  std::erase_if(list, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
  for (const std::weak_ptr<T>& entry : list) {
    if (const auto value = entry.lock()) visit(*value);
  }
}

uint32_t clamped_byte(double value) { return static_cast<uint32_t>(std::clamp(std::trunc(value), 0.0, 255.0)); }

}  // namespace

std::shared_ptr<float> puppet_t::add_brightness(float brightness) { return add_to(brightnesses_, brightness); }
std::shared_ptr<double> puppet_t::add_alpha(double alpha) { return add_to(alphas_, alpha); }
std::shared_ptr<colour_t> puppet_t::add_colour(const colour_t& colour) { return add_to(colours_, colour); }
std::shared_ptr<float> puppet_t::add_grey(float factor) { return add_to(greys_, factor); }

uint8_t puppet_t::alpha_byte(double alpha) {
  // Adding 0.5 before cutting off the fraction rounds: an alpha of 0.5 gives 127.5 + 0.5 = 128.
  const double rounded = std::trunc(alpha * 255 + 0.5);
  return rounded > 0 ? static_cast<uint8_t>(std::min(rounded, 255.0)) : 0;
}

double puppet_t::evaluate_alpha() {
  double alpha = 1;
  for_each_live(alphas_, [&](double value) { alpha *= value; });
  return alpha_ = alpha;
}

float puppet_t::grey_intensity() {
  float factor = 1;
  for_each_live(greys_, [&](float value) { factor *= value; });
  grey_factor_ = factor;
  // Two factors of 0.5 leave a product of 0.25 and so return 0.75; with no live factor the result
  // is 0.
  return 1 - factor;
}

uint32_t puppet_t::evaluate_colour() {
  colour_t product{1, 1, 1, 1};
  for_each_live(colours_, [&](const colour_t& colour) {
    for (size_t channel = 0; channel < 4; ++channel) product[channel] *= colour[channel];
  });
  const auto [r, g, b, a] = product;
  colour_ = argb::pack(argb::channel_byte(a), argb::channel_byte(r), argb::channel_byte(g), argb::channel_byte(b));

  float brightness = 1;
  for_each_live(brightnesses_, [&](float value) { brightness *= value; });
  // The stored brightness may exceed 1, but the test below lets only values under 1 alter the
  // packed colour.
  brightness_ = brightness;
  uint32_t colour = colour_;
  if (brightness < 1) {
    const auto darken = [&](int shift) {
      // Each channel is shifted down, scaled, rounded and put back in its place: 200 at brightness
      // 0.5 becomes 100.5, cut to 100. It reads `colour_`, which itself stays undarkened.
      return clamped_byte(static_cast<double>(colour_ >> shift & 0xFF) * brightness + 0.5) << shift;
    };
    colour = (colour_ & 0xFF000000) | darken(16) | darken(8) | darken(0);
  }
  return argb::with_alpha(colour, alpha_byte(evaluate_alpha()));
}

}  // namespace velmo::puppet
