/*
 * Couples the game's readers of outside bytes to the fuzzer, one table row for each. A row's read
 * function takes one input, either straight from memory or by writing it to the path where the
 * game's own loader will look for it. Its seed function builds valid inputs with the project's
 * writers, so that mutation starts from bytes that get past the first checks. Several readers fill
 * global game state, which is why they reset or stop it around an input. Both kinds of function
 * need PrepareFuzzEnvironment to have run, as files, sounds and fonts come from there.
 */
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/online/update_reply.h"
#include "base/archive/archive.h"
#include "base/compress/blob.h"
#include "base/files/resource_path.h"
#include "battle/grid/grid_file.h"
#include "battle/grid/test_grid.h"
#include "battle/stage/stage_cmd_buffer.h"
#include "battle/system/initialize.h"
#include "battle/system/system.h"
#include "device/mesh/object.h"
#include "device/movie/movie.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "device/sound/sound_file.h"
#include "device/sprite/sprite_file.h"
#include "device/support/test_movie.h"
#include "environment.h"
#include "field/articulated/project/project.h"
#include "field/format/field_extend.h"
#include "field/format/xfile_extend.h"
#include "formats/effect_writer.h"
#include "formats/media_writer.h"
#include "formats/packed_writer.h"
#include "formats/pak_writer.h"
#include "formats/record_writer.h"
#include "formats/shader_assembler.h"
#include "formats/sprite_writer.h"
#include "frontend/staff/staff_roll.h"
#include "frontend/title/extras_flags.h"
#include "gamedata/player/saved_user_data.h"
#include "gamedata/player/user_dat.h"
#include "platform/audio/wave_file.h"
#include "platform/data/byte_reader.h"
#include "platform/files/file_system.h"
#include "platform/gfx/effect/reading.h"
#include "platform/image/image_file.h"
#include "platform/mesh/loader/load_model.h"
#include "platform/settings/settings_text.h"
#include "platform/support/picture_files.h"
#include "reader.h"
#include "scenario/choice/progress.h"
#include "scenario/message/message_font.h"
#include "scenario/message/text/line_layout.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/record/choice_record.h"
#include "scenario/record/read_text.h"
#include "scenario/save/save_record.h"
#include "scenario/save/slots.h"
#include "scenario/save/thumbnail.h"
#include "scenario/variables/variable_index.h"
#include "script/variables/variable_block.h"
#include "vlib/object/pre_shared.h"
#include "vlib/packed/parse.h"
#include "vlib/records/fld_array.h"

using platform::Bytes;
using platform::ByteView;

namespace {

/// Where the readers that take a path find the input.
constexpr std::string_view input_path = "fuzz\\input";

std::string_view Text(ByteView bytes) { return platform::as_text(bytes); }

Bytes BytesOf(std::string_view text) {
  const ByteView bytes = platform::text_bytes(text);
  return {bytes.begin(), bytes.end()};
}

// archive

void ReadFolder(const Archive& archive, const std::vector<ArchiveEntry>& entries) {
  // Goes through the directory tree depth first and reads the contents of each file entry; the
  // data is dropped, since only the reading matters.
  for (const ArchiveEntry& entry : entries) {
    if (entry.record.is_folder()) {
      ReadFolder(archive, entry.children);
    } else {
      // The size is whatever the record claims, so the request is capped at 1 MiB: an entry that
      // announces 3 GiB is asked for 1,048,576 bytes. The minimum is taken in 64 bits, before the
      // cast, so a huge size cannot shrink to a small one by truncation.
      archive.Read(entry.record, static_cast<size_t>(std::min<uint64_t>(entry.record.size, 1 << 20)));
    }
  }
}

void ReadArchive(ByteView bytes) {
  const std::string path = std::string(input_path) + ".pak";
  WriteGameFile(path, bytes);
  // MalformedData is the accepted way to refuse an archive, from the constructor as well as from
  // the directory and the entries. Any other exception leaves the function and ends the run as a
  // finding.
  try {
    const Archive archive(path);
    ReadFolder(archive, archive.ReadDirectory());
  } catch (const platform::MalformedData&) {
  }
}

std::vector<Bytes> ArchiveSeeds() {
  const Bytes text = BytesOf("The lantern is lit.");
  // The first archive has nested folders and so takes ReadFolder into its recursion; the second
  // has no entries at all.
  return {formats::PakWriter().add("data\\a.dat", text).add("script\\b\\c.scb", text).finish(),
          formats::PakWriter().finish()};
}

// packed value

void Walk(const velmo::deserialize_acp::value_t& value, int depth = 0) {
  // The root is depth 0, so values down to depth 64 are read and anything deeper is left out. This
  // bounds the recursion of the walk itself, whatever nesting the parser lets through.
  if (depth > 64) return;
  // Each getter is called whatever the value's type, so a string is also asked for its number and
  // a list for its text. For the same reason both elements and members are visited without asking
  // which of them the value has.
  value.get_int64();
  value.get_double();
  value.get_string();
  value.to_bool_or(false);
  for (const auto& element : value.elements()) Walk(element, depth + 1);
  for (const auto& member : value.members()) Walk(member.value, depth + 1);
}

// The same bytes are parsed with and without the second argument, and each result is walked in
// full. Nothing is caught, so bad bytes have to come back as a value rather than as an exception.
void ReadPacked(ByteView bytes) {
  Walk(velmo::deserialize_acp::parse(bytes));
  Walk(velmo::deserialize_acp::parse(bytes, true));
}

std::vector<Bytes> PackedSeeds() {
  // Between them the two seeds hold whole, fractional and negative numbers, strings, a boolean, a
  // null, lists and nested objects. The table also repeats the string "a" within one list.
  return {formats::pack_json(R"({"hp": [10, 2.5, -3], "name": "Mira", "flags": {"lit": true, "none": null}})"),
          formats::pack_table_json(R"({"0x11000001": {"cost": 4}, "0x11000002": ["a", "a", "b"]})")};
}

// record file

void ReadRecords(ByteView bytes) {
  // 52 and 4 are the record sizes that RecordSeeds writes, so each seed meets a check with its own
  // size and two with a wrong one.
  constexpr size_t record_sizes[] = {1, 4, 52};
  for (const size_t size : record_sizes) velmo::fld_array_t::check_header(bytes, "btFuzz", size);
}

std::vector<Bytes> RecordSeeds() {
  // These 156 bytes make three records of 52; the first 8 of them make two records of 4.
  const Bytes records(52 * 3, 7);
  return {formats::record_file(records, 52), formats::record_file(ByteView(records).first(8), 4)};
}

// text definitions

void ReadFieldDefinition(ByteView bytes) {
  // A fresh environment for each input, so that no definition carries over and a finding can be
  // repeated from its input alone.
  SFieldEnv env;
  CFieldExtend(env).ParseText(Text(bytes));
}

void ReadMaterialExtension(ByteView bytes) { CXFileExtend().ParseText(Text(bytes)); }

// sprite

void ReadSprite(ByteView bytes) {
  try {
    ReadSpriteFile(bytes);
  } catch (const platform::MalformedData&) {
  }
}

// .x

void ReadModel(ByteView bytes) {
  // The object loader takes a path and the flat mesh loader takes bytes, so the file is written
  // for the first one only. Both run on each input, and neither may throw on a bad model.
  WriteGameFile(std::string(input_path) + ".x", bytes);
  D3DObject::Load(std::string(input_path) + ".x");
  mesh::load_flat_mesh(bytes);
}

// articulated project

// The bytes are read as each of the three files of a project.
void ReadArticulated(ByteView bytes) {
  using namespace articulated::project;
  // Each call has its own try, because an input that is a good cell map is refused as a project
  // file and must still reach read_cell_map. With one try around all three, the first refusal
  // would hide the readers after it.
  const auto read = [](auto reader, std::string_view text) {
    try {
      reader(text);
    } catch (const format_error_t&) {
    }
  };
  read(read_project_file, Text(bytes));
  read(read_cell_map, Text(bytes));
  read(read_anime_pack, Text(bytes));
}

// sound

void ReadSound(ByteView bytes) {
  const std::string path = std::string(input_path) + ".snd";
  WriteGameFile(path, bytes);
  GetSoundFileSize(path);
  DecodeSoundFile(path);
  // A null reference means that the file was refused, which is a valid outcome; the size query and
  // the full decoding before it have run on the input either way.
  if (const Ref<DSSound> sound = LoadSound(path, 4096, 0.5f)) {
    sound->Play(true);
    // Play alone does not move the virtual clock. This passes it in steps of 0.01 seconds, about
    // five here, and dispatches the waiting messages after each, so the playing sound gets its
    // turns before it is deleted.
    PassFuzzTime(0.05);
    sound->Delete();
  }
}

std::vector<Bytes> SoundSeeds() {
  const audio::PcmFormat mono = audio::PcmFormat::of(1, 22050);
  const audio::Pcm tone{mono, Bytes(4096, 3)};
  // One seed for each container: a wave file of 64 data bytes, and the same 4096 bytes of sound as
  // Ogg Vorbis and as MP3.
  return {audio::make_wave_file(mono, Bytes(64, 3)), formats::ogg_vorbis_file(tone), formats::mp3_file(tone)};
}

// save

void ReadSave(ByteView bytes) {
  // Takes the stream after decompression; the compressed layer has a reader of its own, "blob".
  const auto record = ParseSaveStream(bytes);
  if (!record) return;
  // SetData takes the script's part of the game data and hands back the user data that SaveSeeds
  // puts behind it. Without that rest there is nothing to deserialize, but the choices below are
  // still read, as they are a separate field.
  if (const auto user_data = Script::SetData(record->game_data)) velmo::deserialize_user_data(*user_data);
  ReadChoiceRecordBlob(record->choices);
}

/// The inflated stream of a save, as the game writes it.
std::vector<Bytes> SaveSeeds() {
  const std::string path = std::string(input_path) + ".sav";
  SaveRecord record;
  sjis::to_field(record.header.script_file, "garden");
  sjis::to_field(record.header.label, "gate");
  platform::ByteWriter game_data;
  // The script data must come first and the user data second, the order in which ReadSave takes
  // them apart.
  Script::GetData(game_data);
  game_data.write_bytes(velmo::save_user_data());
  record.game_data = game_data.take();
  BuildChoiceRecordBlob(record.choices);
  if (!WriteSaveFile(path, record)) throw std::runtime_error("cannot write " + path);
  const auto file = platform::read_file(path);
  // The save goes through the game's own writer and is then inflated again, because ReadSave
  // expects the plain stream. Mutations therefore land in the fields of the record and not in
  // compressed data. A failed read or inflation throws from value(), so no broken seed is written.
  return {UncompressBlob(file.value()).value()};
}

// thumbnail

constexpr int thumbnail_slot = 3;

// LoadThumbnail takes only a slot number, so the input has to lie under the very path that the
// game derives for that slot. Each input overwrites the one before.
void ReadThumbnail(ByteView bytes) {
  WriteGameFile(SaveSlotPath(thumbnail_slot, thumbnail_extension), bytes);
  LoadThumbnail(thumbnail_slot);
}

std::vector<Bytes> ThumbnailSeeds() {
  const std::string path = SaveSlotPath(thumbnail_slot, thumbnail_extension);
  const auto bmp =
      encode_image(platform::Image({8, 6}, 0xFF336699), platform::ImageFileFormat::Bmp, platform::ImageChannels::Rgb);
  // The caption carries a reading in braces and a colour in brackets, so the stored text has both
  // kinds of mark-up. The file is taken back unchanged, as ReadThumbnail puts the whole file in
  // place again.
  WriteThumbnailBmp(path, thumbnail_slot, "{灯/ひ}が[FF8080]ともる", bmp.value(), false);
  return {platform::read_file(path).value()};
}

// mark-up

void ReadMarkUp(ByteView bytes) {
  // Expansion comes first because it can change the length of the text; the layout and both text
  // cleaners below then work on the same expanded string.
  const std::string text = ExpandGlobalWords(Text(bytes));
  D3DFont* font = EnsureSlotFont();
  const LineStyle style{*font, argb::white, DrawColoured};
  int number = 1;
  // Each round lays out one line and goes on with the rest that it returns. Lines are numbered
  // from 1 and the loop stops before 64, so at most 63 are laid out; the limit also ends a text
  // that the layout never uses up.
  for (LineRequest request{.text = text, .origin = {122, 50}}; !request.text.empty() && number < 64; ++number) {
    request.number = number;
    request.text = LayoutTextLine(style, request, number == 1).rest;
  }
  // These two get the whole text again, including whatever lay beyond the line limit.
  PlainMessageText(text);
  CleanThumbnailText(text);
}

std::vector<Bytes> MarkUpSeeds() {
  // The literals are converted to Shift-JIS. This text has both the two characters backslash and n
  // and a real carriage return with line feed, so either form is there to be mutated.
  return {BytesOf("「あ{漢字/かんじ}[FF8080]い[]う」\\n#0 #3 #5\r\nend"_sjis),
          // Hanging marks and small kana at the ends of full lines, a bracket in the margin, half-width kana and a
          // control character that show as spaces, an eight-digit colour, and long lines from the third on.
          BytesOf("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ。っ\n「やゆよ」ｱｲ\x01"
                  "[80FF8080]{灯/ひ}\r\n"_sjis +
                  std::string(140, 'w') + "\\n#1#2#4")};
}

// grid file

void ReadGrid(ByteView bytes) {
  // The terrain reader runs on whatever parse makes of the bytes, so it has to cope with a value
  // of any shape, not only with a well-formed table.
  velmo::grid::read_terrain_types(velmo::deserialize_acp::parse(bytes), "garden", 30, 24);
}

// stage script

constexpr int32_t fuzz_stage = 9;

void ReadStage(ByteView bytes) {
  // The battle is given a stage number and finds the file itself, so the input takes the place of
  // that stage's file.
  WriteGameFile(GetResourcePath(ResourceKey::Data, velmo::battle::stage_file_name(fuzz_stage)), bytes);
  // The grid is global and outlasts an input. It is laid only while it has no columns, as before
  // the first stage; commands that place units need cells to put them on.
  if (!velmo::grid::grid_state().columns) LayOpenGrid(7, 5);
  // Clears what the stage before left in the user data, so that the result depends on this input
  // and not on the order of inputs.
  velmo::reset_user_data();
  try {
    // No reference is kept: the stage is read during construction, and no turn is played
    // afterwards.
    velmo::pre_shared::make<velmo::battle::system_t>(velmo::battle::battle_initialize_t(fuzz_stage, false));
  } catch (const std::runtime_error&) {
    // A map that does not load ends the battle's construction.
  }
}

/// The sample's stage loads a map, which ends the construction here; this one has every other command and event on
/// the open grid.
constexpr std::string_view every_stage_command = R"([
  [20, 2], [13, "garden_battle"],
  [7, 1, 10, -1, 0, 1, 4, 0], [7, 1, 20, -1, 0, 2, 4, 0], [7, 1, 30, -1, 0, 3, 4, 0], [24, 2, 4, null, 1.5],
  [7, 2, 1000, 1, 2, 1, 0, 2], [7, 2, 1010, 1, 2, 3, 1, 2], [7, 2, 1020, 1, 4, 5, 0, 2, 150, "0x1", "Old Moss"],
  [18, "Old Moss", 0, "0x200"], [8, 2, 1010, 2, 1, 0.5], [8, 1, 10, 1, 1, 1.0], [25, 0, 1030, 1, -1, 1.0],
  [6, 0, 2, 2, 3, 2], [6, 1, 1, 1, 0, 3], [9, 2, 6, 0.5, 0.1], [10, true, "0x80FF0000", 0, 0, 1, 0],
  [11, true, 3, 3, 2, 3, 4, 3], [26, 1, 2], [30, "0x06000002", 4, 2], [31, 1, "0xFF00FF00", 5, 3],
  [17, "gate", 3, 4], [16, 10, 200], [27, 300, 120], [28, false, true], [29, "Old Moss", 2, 3, 3],
  [32, "Send him off", "Keep the lantern"], [33, 6, 4, 0, 0, 1], [34, 1], [22, "seen", 1], [3], [4], [21], [23],
  [1, 1, [[24, 5, 0, null, 1.5], [12, "", "talk", 0, "Arg", 1]], 2, 1], [1, 2, [[15, 1]], 1, true],
  [1, 3, [[22, "reached", 1], [2]], 1, [], 2, 2, 3, 2], [1, 4, [[14, "Old Moss", 0, 1]], 1, [], 2, [1000], 2],
  [1, 5, [[15, 1]], 0, ["Old Moss"]], [1, 5, [[15, -1]], 1, [], true], [1, 6, [[15, -1]], 0, [1000]],
  [1, 7, [[12, "", "closed", 0, "GardenClosed", 1]], "win"], [1, 8, [[27, 500, 200]], 0],
  [1, 9, [[22, "late", 2]], "seen", 1, 1], [1, 10, [[19, "0x16000001", 0, "0x10"]], 2, [], 1, []],
  [1, 11, [[15, 1]], 1, []], [1, 12, [[15, -1]], 1, [], 0.5]
])";

std::vector<Bytes> StageSeeds() {
  // Each inner list opens with the number of its command, and the last one holds a list of further
  // commands, so this short stage already has both levels of nesting.
  return {formats::pack_table_json(R"([[7, 2, 1000, 1, 5, 3, 4, 0], [20, 3], [1, 0, 1, [[22, 1, 5], [2]]]])"),
          formats::pack_table_json(every_stage_command)};
}

// update reply

/// The update folder takes each file under its name, so a name that would lead out of it is a finding too.
void RequirePlainName(std::string_view name) {
  // Aborts instead of throwing, so that libFuzzer stops and keeps the input. "setup.sh" passes; an
  // empty name, "..", "../setup.sh" and "c:setup.sh" do not. The backslash counts as a separator
  // on every platform.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != name.npos) std::abort();
}

void ReadUpdateReply(ByteView bytes) {
  const UpdateReply reply = ParseUpdateReply(Text(bytes));
  if (const auto offer = MakeUpdateOffer(reply)) {
    // In an offer each file must have a usable name: value_or turns a missing one into the empty
    // name, which RequirePlainName refuses.
    for (const std::string& file : offer->files) RequirePlainName(UpdateFileName(file).value_or(""));
    RequirePlainName(offer->program);
  }
  // The reply's raw file lines are checked too, even when no offer came of them. Here a line
  // without a name is fine, as UpdateFileName has then turned it down; only a name that it does
  // give must be plain.
  for (const std::string& file : reply.All(key_file)) {
    if (const auto name = UpdateFileName(file)) RequirePlainName(*name);
  }
}

std::vector<Bytes> UpdateReplySeeds() {
  // The first reply has every field, and its exec names the last part of the file's address. The
  // second is a status line alone, ended by a bare line feed.
  return {BytesOf("101 update\r\nName=Vantoria\r\nmajor=1\r\nminor=2\r\nrevision=2\r\n"
                  "file=https://127.0.0.1/up/setup.sh\r\nexec=setup.sh\r\n"),
          BytesOf("100\n")};
}

// picture

std::vector<Bytes> PictureSeeds() {
  // Fifteen pixels for 5 by 3, with odd sides and with opaque, half-transparent and fully
  // transparent colours, so that row padding and alpha both matter where a format has them.
  const platform::Image picture({5, 3}, {0xFF000000, 0x80FF0000, 0x0000FF00, 0xFF0000FF, 0x40FFFFFF, 0xFF102030,
                                         0xFF405060, 0x20708090, 0xFFA0B0C0, 0xFFD0E0F0, 0, 1, 2, 3, 4});
  std::vector<Bytes> seeds;
  for (const auto format : {platform::ImageFileFormat::Bmp, platform::ImageFileFormat::Png,
                            platform::ImageFileFormat::Jpeg, platform::ImageFileFormat::Dds}) {
    seeds.push_back(encode_image(picture, format, platform::ImageChannels::Argb).value());
  }
  // The kinds that no encoder here writes.
  const platform::Image blocks({8, 8}, 0x80336699);
  seeds.push_back(platform::test::tga_file(blocks, {.bits = 16, .run_length = true, .alpha_bits = 1}));
  seeds.push_back(platform::test::tga_file(blocks, {.bits = 8, .palette = {0x80336699}}));
  seeds.push_back(platform::test::dib_file(blocks));
  // DXT5 stores blocks of 4 by 4 pixels, so the 8 by 8 picture fills four of them exactly.
  seeds.push_back(platform::test::dxt_file("DXT5", blocks, 2));
  return seeds;
}

/// Effects ask the start of any file how it stores its pixels.
void ReadPicture(ByteView bytes) {
  platform::peek_stored_format(bytes);
  platform::decode_image(bytes);
}

// settings

void ReadSettings(ByteView bytes) {
  // What the parser accepts, the writer must be able to write. The text that it gives is not
  // compared with the input, since only a failure on the way counts.
  if (const auto settings = platform::parse_settings(Text(bytes))) platform::format_settings(*settings);
}

std::vector<Bytes> SettingsSeeds() {
  // One value of each of three kinds: a number, 16 bytes as 32 hexadecimal digits, and a text with
  // two percent-escaped bytes.
  return {
      BytesOf("[Software\\HalvenWorks\\Vantoria\\main]\nTextSpeed=number:10\n"
              "WndColorHSV=binary:7800000000000000FF000000C8000000\nInfoServer=text:https://127.0.0.1/%82%A0/\n")};
}

// effect file

/// Either kind of Direct3D 9 effect.
void ReadEffect(ByteView bytes) { gfx::effect::read_effect(bytes, "shader\\fuzz.fxo"); }

/// Compiled effects with a structure, a sampler, annotations and both shaders, one of them with preshaders in a state
/// and a shader, and a source effect.
std::vector<Bytes> EffectSeeds() {
  using namespace gfx::effect;
  formats::CompiledEffect effect;
  // One row of four floats, so the value is four words, all zero.
  Parameter tint{.name = "Tint",
                 .type = ParameterType::Float,
                 .parameter_class = ParameterClass::Vector,
                 .rows = 1,
                 .columns = 4,
                 .value = std::vector<uint32_t>(4)};
  tint.annotations = {{.name = "UIName",
                       .type = ParameterType::String,
                       .parameter_class = ParameterClass::Object,
                       .objects = {std::string("Tint")}}};
  Parameter light{.name = "Light", .parameter_class = ParameterClass::Struct, .elements = 2};
  light.members = {tint};
  // The member is a copy of tint and would bring its annotation along; the structure's member is
  // written without one.
  light.members[0].annotations.clear();
  // Sized last, because the number of words depends on the members and the element count: two
  // elements with one four-word vector each make 8.
  light.value.resize(light.words());
  const Parameter picture{.name = "Picture",
                          .type = ParameterType::Texture,
                          .parameter_class = ParameterClass::Object,
                          .objects = {std::monostate{}}};
  Parameter sampler{.name = "Sampler", .type = ParameterType::Sampler2D, .parameter_class = ParameterClass::Object};
  sampler.objects = {Parameter::Sampler{{{.state_class = StateClass::Texture, .value = ParameterReference{2}}}}};
  // The order matters, since references are positions in this list: the sampler above names its
  // texture as parameter 2, which is picture.
  effect.parameters = {tint, light, picture, sampler};
  // The pass below picks its shaders by position, 0 for the vertex shader and 1 for the pixel
  // shader. The names in the pixel shader's constant table repeat those of the parameters, which
  // is what ties the two together.
  effect.shaders = {formats::assemble_shader("vs_2_0\ndcl_position v0\nm4x4 oPos, v0, c0\n"),
                    formats::assemble_shader("ps_2_0\ndcl t0\ndcl_2d s0\ntexld r0, t0, s0\nmul oC0, r0, c0\n",
                                             {{.name = "Tint"},
                                              {.name = "Sampler",
                                               .registers = formats::ShaderConstant::Registers::Sampler,
                                               .parameter_class = ParameterClass::Object,
                                               .type = ParameterType::Sampler2D}})};
  effect.techniques = {
      {.name = "T",
       .passes = {
           {.name = "P",
            .states = {{.state_class = StateClass::VertexShader, .value = ShaderReference{0}},
                       {.state_class = StateClass::PixelShader, .value = ShaderReference{1}},
                       {.state_class = StateClass::Render, .operation = 7, .value = StateConstant{.words = {1}}}}}}}};
  // Written out at this point because the shaders of effect are replaced further down; the bytes
  // no longer depend on it.
  const Bytes simple = formats::write_compiled_effect(effect);

  // Render state 24, AlphaRef, is Tint.x * 255, and so is the pixel shader's c0.x.
  using Kind = formats::PreshaderSource::Kind;
  constexpr unsigned multiply = 0x2050;
  // The single instruction multiplies input 0 by literal 0 and puts the product in output 0, so a
  // Tint.x of 0.5 gives 127.5.
  const Bytes scaled = formats::assemble_preshader(
      {.inputs = {{.name = "Tint"}},
       .literals = {255},
       .code = {{.opcode = multiply, .inputs = {{Kind::Input, 0}, {Kind::Literal, 0}}, .output = {Kind::Output, 0}}}});
  // Works on a copy, so the later model 3 seed gets neither the expression nor the extra state.
  formats::CompiledEffect preshaded = effect;
  preshaded.expressions = {scaled};
  preshaded.techniques[0].passes[0].states.push_back(
      {.state_class = StateClass::Render, .operation = 24, .value = StateExpression{.type = ParameterType::Float}});
  // The same preshader serves twice, once as an expression for the state and once inside the pixel
  // shader, so both places that can hold one are covered.
  preshaded.shaders[1] = formats::with_preshader(preshaded.shaders[1], scaled);

  // Shaders of model 3 with flow control, relative addressing and a vertex texture read.
  effect.shaders = {formats::assemble_shader("vs_3_0\ndcl_position v0\ndcl_texcoord v1\ndcl_position o0\n"
                                             "dcl_texcoord o1\ndefi i0, 4, 0, 1, 0\nmov r0, v0\nrep i0\n"
                                             "mova a0.x, v1.x\nadd r0, r0, c0[a0.x]\nendrep\nmov o0, r0\n"
                                             "mov o1, v1\n",
                                             {{.name = "Tint"}}),
                    formats::assemble_shader("ps_3_0\ndcl_texcoord v0\ndcl_2d s0\ndef c1, 0.5, 0, 0, 1\n"
                                             "texld r0, v0, s0\nif_gt r0.x, c1.x\nmul r0, r0, c0\nelse\n"
                                             "mov r0, c1\nendif\nmov oC0, r0\n",
                                             {{.name = "Tint"},
                                              {.name = "Sampler",
                                               .registers = formats::ShaderConstant::Registers::Sampler,
                                               .parameter_class = ParameterClass::Object,
                                               .type = ParameterType::Sampler2D}})};
  // HLSL of both stages with a structure, a sampler, uniform arguments and states, as the tests write them.
  const std::string_view source = R"(#define TINTED 1
float4x4 mWVP : WORLDVIEWPROJECTION;
float4 Tint < string UIName = "Tint"; > = {1, 0.5, 0.25, 1};
struct Light { float4 Diffuse; bool On; };
Light Lights[2];
texture Picture;
sampler2D PictureSampler = sampler_state { Texture = <Picture>; MinFilter = LINEAR; };
struct Out { float4 position : POSITION; float2 uv : TEXCOORD0; };
Out Move(float4 position : POSITION, float2 uv : TEXCOORD0) {
  Out o;
  o.position = mul(position, mWVP);
  o.uv = uv;
  return o;
}
float4 Shade(float2 uv : TEXCOORD0, uniform bool tinted) : COLOR0 {
  float4 c = tex2D(PictureSampler, uv) * (Lights[1].On ? Lights[1].Diffuse : 1);
  return tinted ? c * Tint : c;
}
technique Main {
  pass Tinted {
    ZEnable = FALSE;
    SrcBlend = SRCALPHA;
    VertexShader = compile vs_2_0 Move();
    PixelShader = compile ps_2_0 Shade(TINTED);
  }
}
)";
  // Three compiled effects and one source text. The third still uses the first one's parameters
  // and technique, which fit because its new shaders stand at the same positions, vertex shader
  // first.
  return {simple, formats::write_compiled_effect(preshaded), formats::write_compiled_effect(effect), BytesOf(source)};
}

// reading record

void ReadReadingRecord(ByteView bytes) {
  WriteGameFile(GetResourcePath(ResourceKey::Save, 900), bytes);
  // The record is kept in memory between calls. Dropping it makes the next mark load the file just
  // written; otherwise the record of an earlier input would be used and these bytes would never be
  // read.
  ResetReadTextRecord();
  MarkTextRead("script\\garden.scb", 12);
}

std::vector<Bytes> ReadingRecordSeeds() {
  platform::ByteWriter file;
  // Two scripts: each has its name, a byte count and that many bytes. "garden" has two bytes, and
  // "gate" below has a count of 0 and nothing after it.
  file.write(uint32_t{2}).write_terminated_text("garden").write(uint32_t{2}).write_bytes(Bytes{0xFF, 0x01});
  file.write_terminated_text("gate").write(uint32_t{0});
  return {file.take()};
}

// choice record

void ReadChoiceRecord(ByteView bytes) {
  WriteGameFile(GetResourcePath(ResourceKey::Save, 901), bytes);
  // As with the reading record, the copy in memory must go before the new file is looked at by the
  // call below.
  ResetChoiceRecord();
  RecordChoiceKey("script\\garden.scb", 3, 7);
}

std::vector<Bytes> ChoiceRecordSeeds() {
  platform::ByteWriter file;
  file.write(uint32_t{2}).write_terminated_text("garden").write(uint32_t{2});
  // The two lists of "garden", each with its count in front: one key, 7, and then two keys, -1 and
  // 5. "gate" has no lists.
  file.write(uint32_t{1}).write(int32_t{7}).write(uint32_t{2}).write(int32_t{-1}).write(int32_t{5});
  file.write_terminated_text("gate").write(uint32_t{0});
  return {file.take()};
}

// music

constexpr std::string_view music_intro = "fuzz\\musica.wav";
/// What `MusicMode::IntroAndLoop` repeats after the intro.
constexpr std::string_view music_loop_part = "fuzz\\musicb.wav";

/// Plays the file in every mode, long enough for a short piece to loop and a long one to be refilled.
void ReadMusic(ByteView bytes) {
  WriteGameFile(music_intro, bytes);
  // The loop part gets the same bytes as the intro, so IntroAndLoop finds both files and reads the
  // input in either role.
  WriteGameFile(music_loop_part, bytes);
  for (const MusicMode mode : {MusicMode::Once, MusicMode::Loop, MusicMode::IntroAndLoop}) {
    MusicPlay(0, music_intro, mode);
    MusicPause(false);
    // The first seed has 3000 stereo frames at 44100 a second, about 0.07 seconds, and so comes
    // round about four times in this span; the mono one lasts 0.25 seconds and comes round once.
    PassFuzzTime(0.3);
    // Ends the piece before the next mode starts it again, and before the next input writes over
    // both files.
    MusicStop();
  }
}

std::vector<Bytes> MusicSeeds() {
  const audio::PcmFormat stereo = audio::PcmFormat::of(2, 44100);
  const audio::PcmFormat mono = audio::PcmFormat::of(1, 8000, 8);
  // One that announces more than the ring holds, so that it streams.
  Bytes streamed = audio::make_wave_file(stereo, Bytes(4 * 3000, 9));
  constexpr uint32_t streamed_size = 0x50000;
  // The last four bytes of the wave header are the size of the data. The file now announces
  // 327,680 bytes while only 12,000 follow, so the stream also runs out before its announced end.
  std::memcpy(&streamed[audio::wave_header_size - sizeof streamed_size], &streamed_size, sizeof streamed_size);
  return {audio::make_wave_file(stereo, Bytes(4 * 3000, 9)), audio::make_wave_file(mono, Bytes(2000, 200)), streamed};
}

// movie

void ReadMovie(ByteView bytes) {
  const std::string path = std::string(input_path) + ".avi";
  WriteGameFile(path, bytes);
  // A movie that is refused is not played, but StopMovie below runs in either case, so nothing is
  // left open when the next input is written to the same path.
  if (succeeded(PlayMovie(path))) {
    CurrentMovie()->Play();
    // Longer than the 0.3 seconds of the seed movie, so playback also passes its end.
    PassFuzzTime(0.5);
  }
  StopMovie();
}

/// A few small pictures with their sound.
std::vector<Bytes> MovieSeeds() {
  formats::Movie movie{.pictures_per_second = 20, .picture_count = 6, .picture = [](int index) {
                         return platform::Image({16, 12}, test_movie_colours[index % test_movie_colours.size()]);
                       }};
  movie.sound.format = audio::PcmFormat::of(1, 8000);
  // Two bytes a sample, 8000 samples a second, for 3/10 of a second: 4800 bytes, just as long as
  // six pictures at 20 a second.
  movie.sound.data.assign(2 * 8000 * 3 / 10, 5);
  return {formats::avi_file(movie)};
}

// variable index

void ReadVariableIndex(ByteView bytes) { ParseVariableIndex(Text(bytes)); }

// extras flags and staff roll

constexpr uint32_t extras_code = 0x5A17C3E1;

std::vector<Bytes> ExtrasFlagSeeds() {
  ExtrasFlagBytes flags{};
  flags[0] = flags[7] = 1;
  // The code has to be the one that the table's reader unscrambles with, or the seed would not
  // come back as these flags, the first and the eighth set and the others zero.
  return {ScrambleExtrasFlags(flags, extras_code)};
}

void ReadStaffRoll(ByteView bytes) {
  // The loader is given the bare name and looks in the data folder, so the file is written under
  // the path that the same name resolves to.
  WriteGameFile(GetResourcePath(ResourceKey::Data, "fuzzstaff.dat"), bytes);
  LoadStaffLines("fuzzstaff.dat");
}

// Each row gives the name for --reader, the sample patterns, the seed maker and the reader, in the
// order of FuzzReader's fields. An empty seed maker is allowed, as WriteSeeds tests it before the
// call; a row without patterns starts from made seeds alone. Patterns use backslashes because
// WriteSeeds turns the slashes of the sample paths into them. Names must differ, since FindReader
// takes the first match. One file may serve several rows: a "data\\btS*.dat" also fits "packed"
// and "records".
const std::vector<FuzzReader> readers = {
    {"archive", {"*.pak"}, ArchiveSeeds, ReadArchive},
    {"blob",
     {},
     [] { return std::vector<Bytes>{CompressBlob(default_compression, Bytes(40, 'a')).value()}; },
     [](ByteView bytes) { UncompressBlob(bytes); }},
    {"packed", {"data\\bt*.dat"}, PackedSeeds, ReadPacked},
    {"records", {"data\\*.dat"}, RecordSeeds, ReadRecords},
    {"field-definition", {"mesh\\*_env.txt"}, {}, ReadFieldDefinition},
    {"material-extension", {"mesh\\map\\garden.txt"}, {}, ReadMaterialExtension},
    {"sprite", {"sprite\\*.spr"}, {}, ReadSprite},
    {"model", {"mesh\\obj\\*.x"}, {}, ReadModel},
    {"articulated", {"articulated\\*.sspj", "articulated\\*.ssce", "articulated\\*.ssae"}, {}, ReadArticulated},
    {"sound", {"sound\\*.wav"}, SoundSeeds, ReadSound},
    {"save", {}, SaveSeeds, ReadSave},
    {"thumbnail", {}, ThumbnailSeeds, ReadThumbnail},
    {"mark-up", {}, MarkUpSeeds, ReadMarkUp},
    {"grid", {"data\\btGrid.dat"}, {}, ReadGrid},
    {"stage", {"data\\btS*.dat"}, StageSeeds, ReadStage},
    {"update-reply", {}, UpdateReplySeeds, ReadUpdateReply},
    {"picture", {"bmp\\*.png", "bmp\\*.bmp", "bmp\\*.jpg"}, PictureSeeds, ReadPicture},
    {"settings", {}, SettingsSeeds, ReadSettings},
    {"effect", {"shader\\*.fx", "shader\\*.fxo"}, EffectSeeds, ReadEffect},
    {"reading-record", {}, ReadingRecordSeeds, ReadReadingRecord},
    {"choice-record", {}, ChoiceRecordSeeds, ReadChoiceRecord},
    {"music", {"music\\*.wav"}, MusicSeeds, ReadMusic},
    {"movie", {"movie\\*"}, MovieSeeds, ReadMovie},
    {"variable-index", {"script\\_variable.esc"}, {}, ReadVariableIndex},
    {"extras-flags", {}, ExtrasFlagSeeds, [](ByteView bytes) { UnscrambleExtrasFlags(bytes, extras_code); }},
    {"staff-roll",
     {"data\\*staff*"},
     [] { return std::vector<Bytes>{Bytes(2 * StaffLine::stored_size, 0x41)}; },
     ReadStaffRoll},
};

}  // namespace

// The span points into the table above, which lives as long as the program, so the pointer that
// FindReader returns stays valid for the whole run.
std::span<const FuzzReader> FuzzReaders() { return readers; }
