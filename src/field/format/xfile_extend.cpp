/*
 * Turns the text of a material extension file into one record per block and looks these records up
 * by kind and name. A block is a kind word, a name and a run of options, and the word that opens
 * the next block also ends the current one. Each option reads its own values from the shared token
 * stream, so the order of reads in a method is the file's syntax. A failed read unwinds to the
 * parse loop, which stops there and keeps the records gathered so far. Options act on the record
 * in file order, so later ones build on or replace what earlier ones set.
 */
#include "field/format/xfile_extend.h"

#include <algorithm>
#include <string>

#include "base/files/file_access.h"
#include "field/format/field_paths.h"
#include "field/format/keywords.h"
#include "platform/text/sjis.h"

namespace {

using namespace extend_word;

/// More frames than this are taken for a broken count.
constexpr int32_t max_anime_frames = 1024;
// Inclusive: layers 0 to 15 pass, while -1 or 16 ends the parse.
constexpr int32_t max_layer = 15;
constexpr int32_t max_scroll_stages = 2;
// Biases outside 0 to this limit are clamped and do not count as errors.
constexpr float max_z_bias = 16;
// Alpha is written as an integer in the file and stored as a fraction: 128 becomes 128 / 255,
// about 0.502.
constexpr float alpha_scale = 255;

const std::string& InvalidDescription() { return "拡張データの記述が間違ってます。%s"_sjis; }

constexpr WordChoice blend_words[] = {
    {none, blend_code::none},   {copy, blend_code::copy},     {copya, blend_code::copya},
    {copym, blend_code::copym}, {mask, blend_code::mask},     {step, blend_code::step},
    {multi, blend_code::multi}, {anti, blend_code::anti},     {alpha0, blend_code::alpha0},
    {alpha, blend_code::alpha}, {alpha2, blend_code::alpha2}, {alpha3, blend_code::alpha3},
    {add0, blend_code::add0},   {add, blend_code::add},       {sub, blend_code::sub}};
constexpr WordChoice z_enable_words[] = {{true_word, 1}, {false_word, 0}, {usew, 2}};
constexpr WordChoice z_write_words[] = {{true_word, 1}, {false_word, 0}, {only, 2}};
constexpr WordChoice cull_words[] = {{none, 1}, {cw, 2}, {ccw, 3}, {cw_ccw, 12}, {ccw_cw, 13}};

// Touches only the given bit or bits: with flags 0b0101 and flag 0b0100, off gives 0b0001 and on
// leaves 0b0101.
void SetFlag(uint32_t& flags, uint32_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

}  // namespace

// The handler around the whole body catches failures from the nested option readers too, so none
// of them has to pass an error back. A null first token is a valid empty file and gives true with
// no records.
bool CXFileExtend::Parse(const char* token) try {
  while (token) {
    const int word = FindExtendKeyword(token);
    if (word != texture && word != material) Fail(InvalidDescription(), token);
    // The record joins the list before its name is read, which is why a block that fails stays in
    // it. The reference holds only until the next record is added, as growth may move the
    // elements; the options of this block are all read before that.
    SXFileMaterialExtend& record = materials_.emplace_back();
    record.kind = word == texture ? SXFileMaterialExtend::Texture : SXFileMaterialExtend::Material;
    const char* name = Next();
    if (!name) {
      Error("名前の指定がありません。"_sjis);
      return false;
    }
    // The name is not looked up as a keyword, so a material may be named like an option.
    record.name = name;
    // The word that ended this block is already consumed, so it is handed back here and becomes
    // the head of the next turn.
    token = ReadOptions(record);
  }
  return true;
} catch (const Failure&) {
  return false;
}

const char* CXFileExtend::ReadOptions(SXFileMaterialExtend& record) {
  while (const char* token = Next()) {
    const int word = FindExtendKeyword(token);
    // These two words must be caught before the option switch, which has no case for them and
    // would fail.
    if (word == texture || word == material) return token;
    ReadOption(word, record);
  }
  return nullptr;
}

void CXFileExtend::ReadOption(int word, SXFileMaterialExtend& record) {
  uint32_t& flags = record.flags;
  switch (word) {
    case blend: record.blend = RequireChoice("ブレンドの指定が間違ってます。%s"_sjis, blend_words); break;
    case layer: {
      const std::string& message = "レイヤーの指定が間違ってます。%s"_sjis;
      record.layer = RequireInteger(message);
      if (record.layer < 0 || record.layer > max_layer) Fail(message);
      break;
    }
    case zenable:
      record.zEnable = RequireChoice("Ｚバッファチェックの指定が間違ってます。%s"_sjis, z_enable_words);
      break;
    case zwrite: record.zWrite = RequireChoice("Ｚバッファ書き込みの指定が間違ってます。%s"_sjis, z_write_words); break;
    case cull: record.cullMode = RequireChoice("カリングの指定が間違ってます。%s"_sjis, cull_words); break;
    // Pocket, clip and trans take the material out of the plain kind, so a draw pass whose mask
    // holds only the plain bit no longer picks it. They do not clear one another: pocket followed
    // by clip leaves both bits set.
    case poket: flags = (flags & ~material_flag::plain) | material_flag::pocket; break;
    case clip: flags = (flags & ~material_flag::plain) | material_flag::clip; break;
    case trans: ReadTrans(record); break;
    case water: ReadWater(record); break;
    case reflect: flags |= material_flag::reflect; break;
    case reflect_caster:
      // Zero is a setting of its own here, not the absence of one: 1 adds the reflection-only bit,
      // 0 adds the not-reflected bit.
      flags |= RequireInteger("特殊な映り込み対象物の指定が間違ってます。%s"_sjis) != 0 ? material_flag::reflection_only
                                                                                        : material_flag::not_reflected;
      break;
    case bump:
    case bumpmap: {
      const std::string& message = "バンプの指定が間違ってます。%s"_sjis;
      flags |= material_flag::bump;
      record.bumpTexture = RequireName(message);
      // Without the number the record keeps the strength it had.
      if (const auto strength = OptionalInteger(message)) record.bumpStrength = *strength;
      break;
    }
    case cubemap:
      record.cubeTexture = RequireName("キューブマップの指定が間違ってます。%s"_sjis);
      flags |= material_flag::cube_map;
      break;
    case normalmap: {
      const std::string& message = "法線マップの指定が間違ってます。%s"_sjis;
      flags |= material_flag::normal_map;
      record.normalTexture = RequireName(message);
      if (const auto scale = OptionalNumber(message)) record.heightScale = *scale;
      break;
    }
    case multi_layer: {
      const std::string& message = "マルチレイヤ－の指定が間違ってます。%s"_sjis;
      flags |= material_flag::multi;
      record.multiTexture = RequireName(message);
      // V is looked for only after U was found, so a single number changes the U scale and leaves
      // V as it was.
      if (const auto u = OptionalNumber(message)) {
        record.multiScaleU = *u;
        if (const auto v = OptionalNumber(message)) record.multiScaleV = *v;
      }
      break;
    }
    case scroll: ReadScroll(record); break;
    case anime: ReadAnime(record); break;
    case caster:
      // Zero has to clear the bit, as it may already be set in the record; the same goes for the
      // receiver.
      SetFlag(flags, material_flag::caster, RequireInteger("キャスターの指定が間違ってます。%s"_sjis) != 0);
      break;
    case receiver:
      SetFlag(flags, material_flag::receiver, RequireInteger("レシーバーの指定が間違ってます。%s"_sjis) != 0);
      break;
    case zbias:
      // A value of 20 is stored as 16 and -3 as 0.
      record.zBias = std::clamp(RequireNumber("Ｚバイアスの指定が間違ってます。%s"_sjis), 0.0f, max_z_bias);
      break;
    case trace: ReadTrace(record); break;
    case effect_only: flags |= material_flag::effect_only; break;
    case normal_light: flags |= material_flag::normal_light; break;
    case fog_disable: flags |= material_flag::fog_disable; break;
    case light_disable: flags |= material_flag::light_disable; break;
    // Reached by words that are no option, including value words that stand where an option
    // should.
    default: Fail(InvalidDescription());
  }
}

// The three values are positional and each needs the one before it. The values 0.5 128 1 give
// range 0.5, minimum alpha 128 / 255 and mode 1; with 0.5 alone the other two keep what they had.
void CXFileExtend::ReadTrans(SXFileMaterialExtend& record) {
  const std::string& message = "トランスの指定が間違ってます。%s"_sjis;
  record.flags = (record.flags & ~material_flag::plain) | material_flag::trans;
  const auto range = OptionalNumber(message);
  if (!range) return;
  record.trans.range = *range;
  const auto min_alpha = OptionalInteger(message);
  if (!min_alpha) return;
  record.trans.minAlpha = static_cast<float>(*min_alpha) / alpha_scale;
  if (const auto mode = OptionalInteger(message)) record.trans.mode = *mode;
}

void CXFileExtend::ReadWater(SXFileMaterialExtend& record) {
  const std::string& message = "水面の指定が間違ってます。%s"_sjis;
  record.flags |= material_flag::water | material_flag::under_water;
  // Both waves restart from the common defaults, so a water option without numbers gives the same
  // result whatever the record held before.
  record.waterWave = SCommonMaterialExtend().waterWave;
  record.underWave = SCommonMaterialExtend().underWave;
  const auto wave = OptionalNumber(message);
  if (!wave) return;
  record.waterWave = *wave;
  const auto under = OptionalNumber(message);
  if (!under) return;
  record.underWave = *under;
  // The under-water bit was set above and stays when the second number is left out; only an
  // explicit 0 removes it. The values 2 0 give wave 2, under wave 0 and no under-water bit.
  SetFlag(record.flags, material_flag::under_water, *under != 0);
}

void CXFileExtend::ReadScroll(SXFileMaterialExtend& record) {
  const std::string& message = "スクロールの指定が間違ってます。%s"_sjis;
  record.scrollStages = RequireInteger(message);
  if (record.scrollStages < 0 || record.scrollStages > max_scroll_stages) Fail(message);
  // The order of this list is the order in the file. Reading stops at the first missing value:
  // after the stage count, a lone 0.5 sets U and leaves V and the period alone.
  for (float* value : {&record.scrollU, &record.scrollV, &record.scrollPeriod}) {
    const auto read = OptionalNumber(message);
    if (!read) return;
    *value = *read;
  }
}

void CXFileExtend::ReadAnime(SXFileMaterialExtend& record) {
  const std::string& message = "アニメーションの指定が間違ってます。%s"_sjis;
  const int32_t count = RequireInteger(message);
  // The check must precede the allocation, where a negative count would turn into a huge unsigned
  // size. 1024 frames pass, 1025 do not.
  if (count < 0 || count > max_anime_frames) Fail(message);
  // Only the slots are made here, one null entry per frame. A count of 0 gives no slots, yet the
  // period must still follow.
  record.animeFrames.assign(count, nullptr);
  record.animePeriod = RequireNumber(message);
}

void CXFileExtend::ReadTrace(SXFileMaterialExtend& record) {
  const std::string& message = "トレースの指定が間違ってます。%s"_sjis;
  // All three numbers are required, in this order: 1 0 1 sets pitch and still and clears yaw.
  for (const uint32_t flag : {material_flag::trace_pitch, material_flag::trace_yaw, material_flag::trace_still}) {
    SetFlag(record.flags, flag, RequireInteger(message) != 0);
  }
}

// The result points into the record list, so it is valid only while this object lives and parses
// nothing more.
const SXFileMaterialExtend* CXFileExtend::FindMaterial(int32_t kind, std::string_view name) const {
  const auto found = std::ranges::find_if(materials_, [&](const SXFileMaterialExtend& record) {
    return record.kind == kind && sjis::equal_ignoring_case(record.name, name);
  });
  return found == materials_.end() ? nullptr : &*found;
}

std::unique_ptr<CXFileExtend> LoadXFileExtend(std::string_view model_path) {
  const std::string path = MaterialExtendPath(model_path);
  // Checking first lets callers tell a model without an extension, which gives null, from one
  // whose file is empty or broken, which gives an object.
  if (!FindFile(path)) return nullptr;
  auto extend = std::make_unique<CXFileExtend>();
  extend->Load(path);
  return extend;
}
