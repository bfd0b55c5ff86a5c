/*
 * Reads a compiled effect, lists what it holds and draws one of its passes over a whole picture.
 * The command line is parsed into `Arguments` first, so its errors are found before the effect is
 * opened. Drawing sets the parameters, begins the pass, places the textures, commits the changes
 * and then draws a quad that covers the target. The description is shared between the device that
 * prepares it and the `Effect` that runs it. Faults leave as `UsageError` or `ViewError`, for
 * which `run_command` answers different statuses.
 */
#include "gallery/effect_viewer.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gallery/command_line.h"
#include "gallery/effect_listing.h"
#include "platform/gfx/device.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/reading.h"
#include "platform/gfx/headless_display.h"
#include "platform/gfx/vertices.h"
#include "platform/image/image_file.h"

namespace gallery {
namespace {

using namespace gfx::effect;

constexpr std::string_view usage =
    "usage: vantoria-gallery effect FILE [--technique NAME] [--pass N] [--set NAME=V1,V2,...]... "
    "[--texture NAME=PICTURE]... [--size WxH] [--list] [--out PNG]";
constexpr math::Size default_size{64, 64};
constexpr int matrix_numbers = 16;

struct Setting {
  std::string name;
  std::vector<float> numbers;
};

struct Picture {
  std::string name;
  std::filesystem::path file;
};

struct Arguments {
  std::filesystem::path file, out;
  std::optional<std::string> technique;
  uint32_t pass = 0;
  std::vector<Setting> settings;
  std::vector<Picture> pictures;
  math::Size size = default_size;
  bool list = false;
};

template <class T>
T number(std::string_view text, std::string_view what) {
  T value{};
  const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12a", an empty text and a leading space are all refused, and
  // so is -1 for an unsigned type.
  if (error != std::errc{} || at != text.data() + text.size())
    throw UsageError{fmt::format("\"{}\" is no {}", text, what)};
  return value;
}

/// NAME=REST, split at the first "=".
std::pair<std::string, std::string_view> named(std::string_view word, std::string_view option) {
  const size_t equals = word.find('=');
  if (equals == 0 || equals == std::string_view::npos) throw UsageError{fmt::format("{} wants NAME=...", option)};
  // "a=b=c" gives the name "a" and the rest "b=c". The rest may be empty and still points into
  // `word`, so it must not outlive that text.
  return {std::string(word.substr(0, equals)), word.substr(equals + 1)};
}

Setting setting_of(std::string_view word) {
  auto [name, list] = named(word, "--set");
  Setting setting{std::move(name), {}};
  // "1,2" gives pieces at 0 and 2 and ends with `start` at 4. An empty piece, as in "1,,2" or
  // after a last comma, is refused by `number`.
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(',', start), list.size());
    setting.numbers.push_back(number<float>(list.substr(start, end - start), "number"));
    start = end + 1;
  }
  return setting;
}

math::Size size_of(std::string_view text) {
  // "64x32" splits at 2 into 64 and 32. In "64x32x1" the height would be "32x1", which `number`
  // refuses.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) throw UsageError{fmt::format("\"{}\" is no size", text)};
  const math::Size size{number<int>(text.substr(0, x), "width"), number<int>(text.substr(x + 1), "height")};
  // `number` reads a minus sign, so the sign and zero are tested here.
  if (size.width <= 0 || size.height <= 0) throw UsageError{fmt::format("\"{}\" is no size", text)};
  return size;
}

Arguments parse(std::span<char*> words) {
  Arguments arguments;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == "--list") {
      arguments.list = true;
      continue;
    }
    if (!word.starts_with("--")) {
      if (!arguments.file.empty()) throw UsageError{fmt::format("what is \"{}\"?", word)};
      arguments.file = word;
      continue;
    }
    // The value is taken before the option's name is checked, so an unknown option at the very end
    // is reported as wanting a value.
    if (++i == words.size()) throw UsageError{fmt::format("{} wants a value", word)};
    const std::string_view value = words[i];
    if (word == "--technique") {
      arguments.technique = std::string(value);
    } else if (word == "--pass") {
      arguments.pass = number<uint32_t>(value, "pass number");
    } else if (word == "--set") {
      // Settings and pictures pile up in the order given, while the other options keep their last
      // value.
      arguments.settings.push_back(setting_of(value));
    } else if (word == "--texture") {
      auto [name, file] = named(value, "--texture");
      arguments.pictures.push_back({std::move(name), std::filesystem::path(file)});
    } else if (word == "--size") {
      arguments.size = size_of(value);
    } else if (word == "--out") {
      arguments.out = value;
    } else {
      throw UsageError{fmt::format("what is \"{}\"?", word)};
    }
  }
  if (arguments.file.empty()) throw UsageError{std::string(usage)};
  return arguments;
}

platform::Bytes read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ViewError{fmt::format("{} cannot be read", path.string())};
  return {std::istreambuf_iterator<char>(in), {}};
}

Description read(const std::filesystem::path& path) {
  auto read = read_effect(read_file(path), path.string());
  // The reader answers either a description or the text of its error, which becomes the message.
  if (auto* error = std::get_if<std::string>(&read)) throw ViewError{*error};
  return std::get<Description>(std::move(read));
}

/// Numbers into a parameter: a matrix of 16 as `SetMatrix` takes them, anything else value by value in its type.
void apply(Effect& effect, const Setting& setting) {
  const auto reference = effect.parameter(setting.name);
  if (!reference) throw ViewError{fmt::format("the effect has no parameter \"{}\"", setting.name)};
  // The reference may lead to a part inside a parameter; this is the outermost parameter that
  // holds it.
  const Parameter& parameter = effect.description().parameters[reference->parameter];
  const bool matrix = parameter.parameter_class == ParameterClass::MatrixRows ||
                      parameter.parameter_class == ParameterClass::MatrixColumns;
  // Holds for a whole matrix with exactly 16 numbers. A matrix given any other count, or reached
  // by a path, goes value by value below.
  if (matrix && reference->path.empty() && setting.numbers.size() == matrix_numbers) {
    math::Matrix value;
    // Row by row: the number at index 6 goes to row 1, column 2.
    for (int i = 0; i < matrix_numbers; ++i) value.m[i / 4][i % 4] = setting.numbers[i];
    effect.set_matrix(setting.name, value);
    return;
  }
  std::vector<uint32_t> words;
  for (size_t i = 0; i < setting.numbers.size(); ++i) {
    const float value = setting.numbers[i];
    switch (parameter.type_of_word(static_cast<uint32_t>(i))) {
      case ParameterType::Float: words.push_back(std::bit_cast<uint32_t>(value)); break;
      case ParameterType::Bool: words.push_back(value != 0 ? 1 : 0); break;
      // Rounded to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The
      // step through int32_t keeps the bits of a negative number.
      default: words.push_back(static_cast<uint32_t>(static_cast<int32_t>(std::lround(value)))); break;
    }
  }
  // The parameter itself decides whether it takes the bytes; a refusal becomes a fault of the
  // command.
  if (failed(effect.set_value(setting.name, platform::ByteView(reinterpret_cast<const uint8_t*>(words.data()),
                                                               words.size() * sizeof(uint32_t))))) {
    throw ViewError{fmt::format("\"{}\" takes no numbers", setting.name)};
  }
}

gfx::TexturePtr load_picture(const std::filesystem::path& path) {
  const auto decoded = platform::decode_image(read_file(path));
  if (!decoded) throw ViewError{fmt::format("{} is no picture", path.string())};
  auto texture = gfx::Texture::create({.size = decoded->image.size()});
  texture->write(decoded->image);
  return texture;
}

/// A texture parameter takes the picture; a sampler that names no texture of its own has it on its device samplers.
void give_picture(Effect& effect, const Picture& picture, int vertex_shader, int pixel_shader, gfx::State& state) {
  const auto reference = effect.parameter(picture.name);
  if (!reference) throw ViewError{fmt::format("the effect has no parameter \"{}\"", picture.name)};
  gfx::TexturePtr texture = load_picture(picture.file);
  // Succeeds for a parameter that holds a texture; whatever follows is for samplers.
  if (succeeded(effect.set_texture(picture.name, texture))) return;
  const Description& description = effect.description();
  for (const Parameter::Object& object : description.parameters[reference->parameter].objects) {
    const auto* sampler = std::get_if<Parameter::Sampler>(&object);
    // A parameter that is neither a texture nor a sampler is left as it is, without an error.
    if (!sampler) return;
    const auto own_texture = [](const StateAssignment& state) { return state.state_class == StateClass::Texture; };
    // A sampler with a texture state gets its texture from the effect, so the picture must not
    // replace it.
    if (std::ranges::any_of(sampler->states, own_texture)) return;
  }
  for (int shader : {vertex_shader, pixel_shader}) {
    // A negative index stands for no shader, as in a pass that uses fixed functions for that
    // stage.
    if (shader < 0 || shader >= std::ssize(description.shaders)) continue;
    for (const SamplerBinding& binding : description.shaders[shader].samplers) {
      gfx::TexturePtr* on_sampler = state.texture_of_sampler(binding.sampler);
      // A sampler register counts when it is bound to this very parameter and the state has a
      // place for its texture. The same picture may land on several registers.
      if (binding.parameter && binding.parameter->parameter == reference->parameter && on_sampler)
        *on_sampler = texture;
    }
  }
}

/// Clip space over the whole target: TEXCOORD0 from (0, 0) at the top left, white, facing the eye.
std::array<gfx::LitVertex, 4> covering_quad() {
  constexpr math::Vector3 normal{0, 0, -1};
  // In strip order, top left, top right, bottom left, bottom right, so that the two triangles
  // share the diagonal and fill the target.
  return {
      {{{-1, 1, 0}, normal, 0, 0}, {{1, 1, 0}, normal, 1, 0}, {{-1, -1, 0}, normal, 0, 1}, {{1, -1, 0}, normal, 1, 1}}};
}

void save(const platform::Image& picture, const std::filesystem::path& path) {
  const auto file = encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Argb);
  if (!file || !(std::ofstream(path, std::ios::binary) << platform::as_text(*file) << std::flush)) {
    throw ViewError{fmt::format("{} cannot be written", path.string())};
  }
}

// The order of the steps matters: the technique is chosen before `begin`, which tells how many
// passes it has, and the pictures wait until the pass has begun.
void draw(const Arguments& arguments, std::shared_ptr<const Description> description) {
  const auto display = gfx::HeadlessDisplay::create(arguments.size);
  const auto device = gfx::Device::create(*display, {.size = arguments.size});
  if (!device) throw ViewError{"there is no graphics device"};
  // Errors in preparing the effect are reported here, before any of its states are applied.
  if (const std::string errors = device->prepare_effect(description); !errors.empty()) {
    throw ViewError{fmt::format("{}: {}", arguments.file.string(), errors)};
  }
  Effect effect(description);
  if (arguments.technique && failed(effect.set_technique(*arguments.technique))) {
    throw ViewError{fmt::format("the effect has no technique \"{}\"", *arguments.technique)};
  }
  // Without a choice on the command line the effect's own current technique is used; a negative
  // one means that it has none.
  if (effect.technique() < 0) throw ViewError{"the effect has no technique"};
  // Set before the pass begins, so that states computed from parameters already see these values.
  for (const Setting& setting : arguments.settings) apply(effect, setting);

  gfx::State& state = device->state();
  // Turned off before the pass begins, so that a pass which sets lighting itself still has its
  // way.
  state.lighting = false;
  uint32_t passes = 0;
  effect.begin(state, &passes);
  // Passes count from 0, so in a technique of two passes 0 and 1 are valid. The test against the
  // count comes first and keeps `begin_pass` from seeing an index beyond it.
  if (arguments.pass >= passes || failed(effect.begin_pass(arguments.pass))) {
    throw ViewError{fmt::format("the technique has no pass {}", arguments.pass)};
  }
  for (const Picture& picture : arguments.pictures) {
    // The state names this pass's shaders only after `begin_pass`, and a texture put on a sampler
    // earlier could be replaced by the pass's own states.
    give_picture(effect, picture, state.shaders.vertex_shader, state.shaders.pixel_shader, state);
  }
  // Carries textures set on parameters since `begin_pass` into the state; without it the draw
  // would use the earlier ones.
  effect.commit_changes();
  // Opaque black, so what the pass leaves undrawn is black in the picture, which is saved with its
  // alpha.
  device->clear({.color = 0xFF000000, .depth = 1.0f, .stencil = 0});
  const auto quad = covering_quad();
  if (failed(device->draw(gfx::Primitive::TriangleStrip, quad))) throw ViewError{"the pass does not draw"};
  effect.end_pass();
  effect.end();
  save(device->back_buffer()->read(), arguments.out);
}

}  // namespace

int view_effect(std::span<char*> words) {
  Arguments arguments;
  return run_command([&] { arguments = parse(words); },
                     [&] {
                       auto description = std::make_shared<const Description>(read(arguments.file));
                       // The listing comes before the drawing, so it is printed even when the
                       // drawing then fails, and it works where there is no graphics device.
                       if (arguments.list) fmt::print("{}\n", effect_listing(*description).dump(2));
                       // With neither a listing nor a picture asked for, the command still reads
                       // the effect, and its status tells whether that worked.
                       if (!arguments.out.empty()) draw(arguments, std::move(description));
                     });
}

}  // namespace gallery
