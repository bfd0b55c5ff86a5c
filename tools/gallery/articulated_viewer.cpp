/*
 * Draws chosen frames of an articulated model into PNG files and records the keyed values of its
 * parts as JSON. The command line becomes an `Arguments`, a `Stage` is set up over the project's
 * folder, and a `Viewer` then loads the model, finds one scale and origin that suit all the
 * frames, and draws them one by one. The model holds the current frame, so drawing and the JSON of
 * the parts both depend on the `show` before them. Faults travel as exceptions to `run_command`,
 * which turns them into the exit status.
 */
#include "gallery/articulated_viewer.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "device/graphics/application.h"
#include "field/articulated/articulated.h"
#include "field/articulated/project/keys.h"
#include "field/articulated/render_preprocess.h"
#include "formats/json.h"
#include "gallery/command_line.h"
#include "gallery/stage.h"
#include "platform/files/drives.h"
#include "platform/gfx/scoped.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"
#include "world/renderer/capture.h"

namespace gallery {
namespace {

using articulated::Blend;
using formats::Json;
namespace project = articulated::project;

constexpr std::string_view usage =
    "usage: vantoria-gallery articulated PROJECT.sspj --animation NAME --frames LIST --out DIR";
constexpr math::Size picture_size{512, 512};
constexpr int margin = 16;
constexpr uint32_t background = 0xFF808080;
constexpr float screen_depth = 0.5f;

struct Arguments {
  std::filesystem::path project, out;
  std::string animation;
  std::vector<int> frames;
};

std::vector<int> frames_of(std::string_view list) {
  std::vector<int> frames;
  // "0,5,12" gives pieces at 0, 2 and 4 and ends when `start` becomes 7. Because `start` may equal
  // the size, an empty list or a comma at the end yields an empty piece, which the check below
  // refuses.
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(',', start), list.size());
    int frame = 0;
    const auto [at, error] = std::from_chars(list.data() + start, list.data() + end, frame);
    // The piece must be used up to its end, so "3a" is refused, and from_chars reads a minus sign,
    // so negative numbers need their own test.
    if (error != std::errc{} || at != list.data() + end || frame < 0) {
      throw UsageError{fmt::format("\"{}\" is no list of frame numbers", list)};
    }
    frames.push_back(frame);
    start = end + 1;
  }
  return frames;
}

// All four arguments are required, in any order. An option given twice keeps its last value, while
// a second word that is no option is an error.
Arguments parse(std::span<char*> words) {
  Arguments arguments;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const bool option = word == "--animation" || word == "--frames" || word == "--out";
    if (!option) {
      if (!arguments.project.empty()) throw UsageError{fmt::format("what is \"{}\"?", word)};
      arguments.project = word;
      continue;
    }
    if (++i == words.size()) throw UsageError{fmt::format("{} wants a value", word)};
    if (word == "--animation") arguments.animation = words[i];
    if (word == "--frames") arguments.frames = frames_of(words[i]);
    if (word == "--out") arguments.out = words[i];
  }
  if (arguments.project.empty() || arguments.animation.empty() || arguments.frames.empty() || arguments.out.empty()) {
    throw UsageError{std::string(usage)};
  }
  return arguments;
}

/// The file's number as it reads, not as float widens it.
Json number(float value) {
  double exact = 0;
  // The shortest text that gives the same float is read again as a double: 0.1f becomes 0.1, where
  // a plain conversion would print 0.10000000149011612.
  const std::string text = fmt::format("{}", value);
  std::from_chars(text.data(), text.data() + text.size(), exact);
  return exact;
}

std::string argb_text(const project::colour_rate_t& colour) {
  // Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5 = 128, written as 80, and 1.5
  // gives FF.
  const auto byte = [](float channel) { return static_cast<uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); };
  const auto& [r, g, b, a] = colour.rgba;
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(a), byte(r), byte(g), byte(b));
}

Json colour_blend_json(const project::colour_blend_t& blend) {
  constexpr const char* blend_types[] = {"", "mix", "add", "sub", "mul"};
  // The clamp keeps the index inside the table: a blend type below 1 reads as "mix" and one above
  // 4 as "mul". The empty entry only shifts the names to start at 1.
  Json json{{"target", blend.target == project::blend_target_t::whole ? "whole" : "vertex"},
            {"blendType", blend_types[std::clamp(blend.blend_type, 1, 4)]}};
  const auto corner = [](const project::colour_rate_t& colour) {
    return Json{{"rgba", argb_text(colour)}, {"rate", number(colour.rate)}};
  };
  if (blend.target == project::blend_target_t::whole) {
    json["color"] = corner(blend.corners[0]);
  } else {
    constexpr const char* names[] = {"LT", "RT", "LB", "RB"};
    for (size_t index = 0; index < 4; ++index) json[names[index]] = corner(blend.corners[index]);
  }
  return json;
}

/// In the file's own units, before the model turns them to its own.
Json value_json(const project::attribute_t& attribute, int frame) {
  const project::span_t span = project::span_at(attribute, frame);
  // The type held by the span's key decides the form of the JSON. Numbers, flags, colours and
  // vertex offsets are then worked out from the whole span, while cells and records are taken from
  // the key as they stand.
  const project::key_value_t& value = span.key->value;
  if (std::holds_alternative<float>(value)) return number(project::float_at(span));
  if (std::holds_alternative<bool>(value)) return project::bool_at(span);
  if (const auto* cell = std::get_if<project::cell_key_t>(&value)) {
    return Json{{"mapId", cell->map_id}, {"name", cell->name}};
  }
  if (std::holds_alternative<project::colour_blend_t>(value)) {
    return colour_blend_json(project::colour_blend_at(span));
  }
  if (std::holds_alternative<project::vertex_offsets_t>(value)) {
    const project::vertex_offsets_t offsets = project::vertex_offsets_at(span);
    constexpr const char* names[] = {"LT", "RT", "LB", "RB"};
    Json json = Json::object();
    for (size_t index = 0; index < 4; ++index) {
      json[names[index]] = Json::array({number(offsets[index].x), number(offsets[index].y)});
    }
    return json;
  }
  // What is left must be a record, since std::get throws for any other type.
  Json json = Json::object();
  for (const auto& [name, text] : std::get<project::record_t>(value)) json[name] = text;
  return json;
}

// Reads the model as the last `show` left it. A part without an animation gets an empty object of
// attributes, and a part without a cell gets null.
Json parts_json(const articulated::CArticulated& model) {
  Json parts = Json::array();
  for (const articulated::part_state_t& state : model.Parts()) {
    Json attributes = Json::object();
    if (state.anime) {
      for (const project::attribute_t& attribute : state.anime->attributes) {
        attributes[std::string(project::tag_of(attribute.kind))] = value_json(attribute, model.CurrentFrame());
      }
    }
    parts.push_back({{"name", state.part->name},
                     {"cell", state.cell ? Json(state.cell->name) : Json(nullptr)},
                     {"attributes", attributes}});
  }
  return parts;
}

class Viewer {
 public:
  explicit Viewer(const Arguments& arguments) : arguments_(arguments) {}

  // `load` must come first, because `fit` needs the model, and `fit` before the loop, because
  // `show` places the model by its result.
  void run() {
    load();
    fit();
    Json frames = Json::array();
    for (const int frame : arguments_.frames) {
      show(frame);
      save(draw(), arguments_.out / fmt::format("frame-{}.png", frame));
      // Must follow `show` for the same frame, since the values are taken at the model's current
      // frame.
      frames.push_back({{"frame", frame}, {"parts", parts_json(*model_)}});
    }
    const articulated::animation_ref_t& animation = model_->CurrentAnimation();
    const Json parts{{"animation", animation.pack->name + ":" + animation.animation->name}, {"frames", frames}};
    // Written last, so a fault in an earlier frame leaves its pictures behind but no new
    // parts.json.
    write(arguments_.out / "parts.json", parts.dump(2) + "\n");
  }

 private:
  void load() {
    // Only the file name is kept, because the model is looked up on the program drive, which the
    // stage has set to the project's folder. Names go to the model in Shift-JIS.
    const std::string file = sjis::from_utf8(arguments_.project.filename().string());
    model_ = articulated::CArticulated::Create(std::string(platform::program_drive) + file);
    if (!model_) throw ViewError{};
    animation_ = model_->FindAnimation(sjis::from_utf8(arguments_.animation));
    if (!animation_) throw ViewError{fmt::format("{} has no animation \"{}\"", file, arguments_.animation)};
    const int frame_count = model_->FrameCount(animation_);
    // A count of 0 is treated as 1, so that frame 0 can still be asked for.
    const int last_frame = std::max(frame_count, 1) - 1;
    for (const int frame : arguments_.frames) {
      if (frame > last_frame) {
        throw ViewError{
            fmt::format("\"{}\" has no frame {}: its frames are 0 to {}", arguments_.animation, frame, last_frame)};
      }
    }
  }

  /// At the frame, with the model placed by the fit.
  void show(int frame) {
    // Aims at the middle of the frame, so that rounding cannot land in a neighbour: frame 3 at 30
    // frames a second is asked for at 3.5 / 30 seconds.
    model_->SetAnimation(animation_, (frame + 0.5) / model_->Fps(animation_), false);
    model_->SetScale({scale_, scale_});
    model_->SetScreenPosition({origin_.x, origin_.y, screen_depth});
    model_->Refresh(capture());
  }

  /// The scale at which every frame fits the picture, and where the model's origin goes.
  void fit() {
    // Measures with `scale_` still at 1, so it must run once, before the scale is changed. The
    // rectangles of all frames are joined, which keeps the model at one size and place from
    // picture to picture.
    math::Rect bounds;
    bool any = false;
    for (const int frame : arguments_.frames) {
      show(frame);
      const math::Rect rect = model_->ScreenRect(capture());
      // A frame that shows nothing has no extent and must not stretch the bounds.
      if (rect.width() <= 0 || rect.height() <= 0) continue;
      bounds = any ? math::Rect{std::min(bounds.left, rect.left), std::min(bounds.top, rect.top),
                                std::max(bounds.right, rect.right), std::max(bounds.bottom, rect.bottom)}
                   : rect;
      any = true;
    }
    // With nothing visible in any frame, a small square about the origin avoids a division by zero
    // below.
    if (!any) bounds = {-1, -1, 1, 1};
    // The width serves for both directions, which holds while the picture is square: 512 - 2 * 16
    // leaves 480.
    const float room = static_cast<float>(picture_size.width - 2 * margin);
    // The tighter direction decides. Bounds from 0 to 240 across and 0 to 120 down allow 2 and 4,
    // so the scale is 2; the centre (120, 60) then puts the origin at (16, 136), and the model
    // spans 16 to 496 across.
    scale_ = std::min(room / static_cast<float>(bounds.width()), room / static_cast<float>(bounds.height()));
    const math::Vector2 centre{(bounds.left + bounds.right) / 2.0f, (bounds.top + bounds.bottom) / 2.0f};
    origin_ = {picture_size.width / 2.0f - centre.x * scale_, picture_size.height / 2.0f - centre.y * scale_};
  }

  static velmo::renderer::capture_t capture() { return articulated::CRenderPreprocess::Capture(true); }

  /// In the field's passes, as a puppet draws it. On the screen every part lies at one depth, where in the field
  /// they lie on a card that faces the camera; so that a pass is not hidden behind the one before, each starts with
  /// the depth cleared.
  platform::Image draw() {
    // The colour is cleared once for the picture, while the passes clear depth and stencil alone,
    // so each pass draws over the result of the ones before.
    D3D_Device()->clear({.color = background});
    const math::Rect rect = model_->ScreenRect(capture());
    const auto pass = [&](std::initializer_list<Blend> blends, int alpha_reference) {
      D3D_Device()->clear({.depth = 1.0f, .stencil = 0});
      const std::vector<Blend> sorted(blends);
      articulated::CExternalTransformRenderPreprocess3D preprocess(capture(), alpha_reference, rect);
      model_->Draw(preprocess, sorted);
    };
    pass({Blend::Subtract}, 0);
    {
      gfx::State& state = D3D_State();
      // Pixels with an alpha below 64 are dropped in this pass, so they write no depth that would
      // hide parts behind them. The braces limit the alpha test's scope to this pass.
      const gfx::Scoped alpha_test(state.alpha_test, {true, gfx::Compare::GreaterEqual, solid_alpha_reference});
      pass({Blend::Mix, Blend::Multiply}, solid_alpha_reference);
    }
    pass({Blend::Add}, 0);
    return D3D_Device()->back_buffer()->read();
  }

  static void save(const platform::Image& picture, const std::filesystem::path& path) {
    const auto file = encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Rgb);
    if (!file) throw ViewError{fmt::format("{} cannot be encoded", path.string())};
    write(path, platform::as_text(*file));
  }

  static void write(const std::filesystem::path& path, std::string_view bytes) {
    // The flush belongs to the test: without it a failed write could stay in the stream's buffer
    // and go unnoticed.
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
      throw ViewError{fmt::format("{} cannot be written", path.string())};
    }
  }

  static constexpr uint32_t solid_alpha_reference = 64;

  // Held by reference, so the arguments must outlive the viewer.
  const Arguments& arguments_;
  std::shared_ptr<articulated::CArticulated> model_;
  articulated::animation_ref_t animation_;
  float scale_ = 1;
  math::Vector2 origin_;
};

}  // namespace

int view_articulated(std::span<char*> words) {
  Arguments arguments;
  return run_command([&] { arguments = parse(words); },
                     [&] {
                       // Made before any drawing, as opening a file for writing does not create
                       // its folder.
                       std::filesystem::create_directories(arguments.out);
                       // The project's folder is the game's, so that the project and its images are found as the
                       // game finds them.
                       const Stage stage(std::filesystem::absolute(arguments.project).parent_path(), picture_size);
                       // The stage must stay alive for the whole run, since the model and the
                       // device are reached through it.
                       Viewer(arguments).run();
                     });
}

}  // namespace gallery
