/*
 * Builds small animation projects as XML text, loads them through CArticulated and checks the part
 * states, the log and the drawn pixels. The helpers nest like the files do: keys go into
 * attributes, these into part animations, animations and packs, and a project lists packs and a
 * cell map. A test writes its files, creates the model, sets an animation and then either
 * refreshes the model to read its parts, updates it to move its time, or draws it. The fixture
 * supplies the picture and cell map that the packs refer to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "device/support/graphics_test.h"
#include "field/articulated/articulated.h"
#include "field/articulated/render_preprocess.h"
#include "platform/image/argb.h"
#include "platform/text/sjis.h"
#include "world/renderer/capture.h"

namespace {

using articulated::Blend;
using articulated::CArticulated;
using articulated::ChangeBlend_Timing;
using testing::HasSubstr;

constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t blue = 0xFF0000FF;

// The editor's files, written small. Every project here has the cell map "parts.ssce" of a 16 x 8 picture whose left
// half is red and right half blue; inside, the map calls itself "palette", since a map is known by its file.

std::string Part(const std::string& name, int parent, const char* type = "normal", const char* blend = "mix",
                 const std::string& more = "", const char* inherit = "parent") {
  // The inherit type comes before the blend in the file, though it is the last parameter here.
  // `parent` is an index into the pack's part list, with -1 for a root, and `more` is inserted as
  // it stands, so it has to be complete elements.
  return fmt::format(
      "<value><name>{}</name><parentIndex>{}</parentIndex><type>{}</type><inheritType>{}"
      "</inheritType><alphaBlendType>{}</alphaBlendType>{}</value>",
      name, parent, type, inherit, blend, more);
}

std::string Key(int time, const std::string& value, const char* interpolation = nullptr, const char* curve = nullptr) {
  // A key without an interpolation gets no ipType at all, which the reader takes as holding the
  // value until the next key. The value may itself be XML, as it is for cells, colours and corner
  // offsets.
  std::string key = fmt::format("<key time=\"{}\"", time);
  if (interpolation) key += fmt::format(" ipType=\"{}\"", interpolation);
  key += ">";
  if (curve) key += fmt::format("<curve syncStartEnd=\"0\">{}</curve>", curve);
  return key + "<value>" + value + "</value></key>";
}

// Map 0 is the first entry in the pack's list of cell maps, and Pack writes just one.
std::string Cell(const char* name) { return Key(0, fmt::format("<mapId>0</mapId><name>{}</name>", name)); }

std::string Attribute(const char* tag, const std::string& keys) {
  return fmt::format("<attribute tag=\"{}\">{}</attribute>", tag, keys);
}

std::string PartAnime(const std::string& part, const std::string& attributes) {
  return fmt::format("<partAnime><partName>{}</partName><attributes>{}</attributes></partAnime>", part, attributes);
}

std::string Anime(const char* name, const std::string& part_animes, const std::string& settings = "") {
  return fmt::format("<anime><name>{}</name>{}<labels/><partAnimes>{}</partAnimes></anime>", name, settings,
                     part_animes);
}

std::string Pack(const char* name, const std::string& parts, const std::string& animes, int frames = 30, int fps = 30) {
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
      "<SpriteStudioAnimePack version=\"1.00.01\"><settings><fps>{}</fps><frameCount>{}</frameCount>"
      "<sortMode>prio</sortMode></settings><name>{}</name><Model><partList>{}</partList></Model>"
      "<cellmapNames><value>parts.ssce</value></cellmapNames><animeList>{}</animeList>"
      "</SpriteStudioAnimePack>",
      fps, frames, name, parts, animes);
}

std::string Project(const std::vector<std::string>& packs, const char* cell_map = "parts.ssce",
                    const std::string& settings = "") {
  // Wraps each pack's file name in an element of its own; an empty list of packs is allowed and
  // serves the test of a broken cell map.
  std::string listed;
  for (const std::string& pack : packs) listed += "<value>" + pack + "</value>";
  return fmt::format(
      "<SpriteStudioProject version=\"1.00.02\"><settings>{}</settings><cellmapNames><value>{}"
      "</value></cellmapNames><animepackNames>{}</animepackNames><effectFileNames/></SpriteStudioProject>",
      settings, cell_map, listed);
}

// Positions and sizes are in pixels of the picture. A pivot of 0 0 is the middle of the cell, so a
// part at the origin reaches 4 pixels to each side. The spelling "nearlest" belongs to the format:
// the reader has to understand it as the nearest filter, and a test below checks that.
constexpr const char* cell_map =
    "<SpriteStudioCellMap version=\"1.00.01\"><name>palette</name><imagePath>parts.png</imagePath>"
    "<pixelSize>16 8</pixelSize><overrideTexSettings>1</overrideTexSettings><filterMode>nearlest</filterMode><cells>"
    "<cell><name>red</name><pos>0 0</pos><size>8 8</size><pivot>0 0</pivot></cell>"
    "<cell><name>blue</name><pos>8 0</pos><size>8 8</size><pivot>0 0</pivot></cell></cells></SpriteStudioCellMap>";

struct Articulated : GraphicsTest {
  Articulated() : GraphicsTest({64, 64}) {
    platform::Image picture({16, 8}, red);
    // The rectangle is given by its edges, left, top, right and bottom, so this fills x from 8 to
    // 16.
    picture.fill({8, 0, 16, 8}, blue);
    WritePicture("articulated\\parts.png", picture);
    folder.write("articulated\\parts.ssce", cell_map);
  }

  /// The project NAME.sspj of one pack NAME.ssae.
  std::shared_ptr<CArticulated> Make(const std::string& pack, const std::string& name = "test") {
    // Both files have to be in place before Create, which loads the project and its pack at once.
    // The default name "test" is also the one by which tests ask GetProject for the parsed data.
    folder.write("articulated\\" + name + ".ssae", pack);
    folder.write("articulated\\" + name + ".sspj", Project({name + ".ssae"}));
    return CArticulated::Create(name);
  }
};

/// Parts with their blends, each showing the red cell at the origin, in the animation "run".
std::string Parts(std::initializer_list<const char*> blends, int frames = 30) {
  std::string parts, animes;
  int index = 0;
  for (const char* blend : blends) {
    const std::string name = "p" + std::to_string(index);
    parts += Part(name, -1, "normal", blend);
    // All the parts lie on the same spot, so each gets its index as priority to fix the order of
    // drawing: the first blend in the list comes first. The index is raised here, after the part's
    // name has been made from it.
    animes += PartAnime(name, Attribute("CELL", Cell("red")) + Attribute("PRIO", Key(0, std::to_string(index++))));
  }
  return Pack("pack", parts, Anime("run", animes), frames);
}

const articulated::part_state_t& PartAt(CArticulated& model, std::string_view animation, int frame, size_t part = 0) {
  const int fps = model.Fps(model.FindAnimation(animation));
  // The half frame puts the time in the middle of the frame, where rounding cannot slip to a
  // neighbour: frame 10 at 30 frames a second is asked for at 0.35 s.
  model.SetAnimation(model.FindAnimation(animation), (frame + 0.5) / fps, false);
  // Computes the part states for the time just set, without drawing. The reference returned below
  // leads into the model, so the model has to outlive it, and a further call may change what it
  // shows.
  model.Refresh(velmo::renderer::capture_t{});
  return model.Parts()[part];
}

TEST_F(Articulated, ABrokenFileOfAnyKindIsRefusedWithItsNameLineAndFault) {
  const std::string one_part = Part("p", -1);
  // A parent has to stand before its child in the list. "q" is part 1 and names 7, beyond the
  // list; "p" is part 0 and names 1, which does exist but comes later, and that is refused as
  // well. The cut file ends after 200 characters, in the middle of its second line.
  const struct {
    const char* file;  ///< Beside the project, which lists it as its pack or, a ".ssce", as its cell map.
    std::string text;
    const char* fault;
  } cases[] = {
      {"missing.ssae", "", "missing.ssae: cannot be read"},
      {"cut.ssae", Pack("a", one_part, "").substr(0, 200), "cut.ssae(2): "},
      {"map.ssae", "<SpriteStudioCellMap/>", "map.ssae(1): the file is no <SpriteStudioAnimePack>"},
      {"far.ssae", Pack("a", one_part + Part("q", 7), ""), "part \"q\" names the parent 7, which does not come before"},
      {"loop.ssae", Pack("a", Part("p", 1) + Part("q", 0), ""), "part \"p\" names the parent 1"},
      {"still.ssae", Pack("a", one_part, "", 30, 0), "the animation plays at 0 frames a second"},
      {"long.ssae", Pack("a", one_part, "", 2'000'000'000), "frameCount 2000000000 is out of range"},
      {"word.ssae", Pack("a", one_part, Anime("x", PartAnime("p", Attribute("POSX", Key(0, "left"))))),
       "POSX \"left\" is no number"},
      {"bad.ssce", "<SpriteStudioCellMap><cells><cell><pos>a 0</pos></cell></cells></SpriteStudioCellMap>",
       "bad.ssce(1): pos \"a\" is no number"},
  };
  int number = 0;
  for (const auto& c : cases) {
    // Every case gets a project name of its own, bad0, bad1 and so on, so none can meet the
    // project of an earlier case.
    const std::string name = "bad" + std::to_string(number++);
    const bool map = std::string_view(c.file).ends_with(".ssce");
    // An empty text means that the file is not written, which is how "missing.ssae" comes to be
    // missing.
    if (!c.text.empty()) folder.write(std::string("articulated\\") + c.file, c.text);
    // The extension decides where the project lists the file: a cell map goes in without any
    // packs, a pack goes in beside the fixture's good cell map. Either way the listed file is the
    // one at fault.
    folder.write("articulated\\" + name + ".sspj", map ? Project({}, c.file) : Project({c.file}));
    EXPECT_FALSE(CArticulated::Create(name)) << c.file;
    EXPECT_THAT(folder.log(), HasSubstr(fmt::format("articulated::shared::GetProject: error: Articulated project "
                                                    "load error. \"G:\\articulated\\{}.sspj\": G:\\articulated\\{}",
                                                    name, c.file)))
        << c.file;
    EXPECT_THAT(folder.log(), HasSubstr(c.fault)) << c.file;
  }
  // Here the project file itself is broken, so the message names it twice, as the project and as
  // the file with the fault.
  folder.write("articulated\\broken.sspj", "<SpriteStudioProject><cellmapNames>");
  EXPECT_FALSE(CArticulated::Create("broken"));
  EXPECT_THAT(folder.log(), HasSubstr("broken.sspj\": G:\\articulated\\broken.sspj(1): the XML does not parse"));
  // A picture that does not load leaves the model without it.
  folder.write("articulated\\blind.ssce",
               std::string(cell_map).replace(std::string(cell_map).find("parts.png"), 9, "gone.png"));
  // The cell map is well formed but names a picture that does not exist. Unlike the faults above
  // this does not refuse the model; it only leaves a line in the log.
  folder.write("articulated\\blind.sspj", Project({"test.ssae"}, "blind.ssce"));
  folder.write("articulated\\test.ssae", Parts({"mix"}));
  EXPECT_TRUE(CArticulated::Create("blind"));
  EXPECT_THAT(folder.log(), HasSubstr("gone.png"));
}

TEST_F(Articulated, FilesLieInTheFoldersThatTheProjectNames) {
  folder.write("articulated\\packs\\test.ssae", Parts({"mix"}));
  std::string map = cell_map;
  // The picture's path has a folder of its own, so it has to be joined to the project's image
  // folder and not just reduced to a file name.
  map.replace(map.find("parts.png"), 9, "sub/tile.png");
  folder.write("articulated\\maps\\parts.ssce", map);
  platform::Image picture({16, 8}, blue);
  WritePicture("articulated\\pictures\\sub\\tile.png", picture);
  // One base directory ends in a slash and the others do not; both ways of writing them have to
  // work.
  folder.write(
      "articulated\\folders.sspj",
      Project({"test.ssae"}, "parts.ssce",
              "<animeBaseDirectory>packs</animeBaseDirectory><cellMapBaseDirectory>maps/</cellMapBaseDirectory>"
              "<imageBaseDirectory>pictures</imageBaseDirectory>"));
  const auto project = articulated::shared::GetProject("folders");
  ASSERT_TRUE(project);
  EXPECT_TRUE(project->cell_maps[0].texture->texture);
  // The scale turns pixels into texture coordinates, and the cell map gives the picture a width of
  // 16 pixels.
  EXPECT_FLOAT_EQ(project->cell_maps[0].scale.x, 1.0f / 16);
}

TEST_F(Articulated, OneProjectServesEveryNameOfItsFile) {
  const auto first = Make(Parts({"mix"}));
  ASSERT_TRUE(first);
  // Capitals, a "." folder, the full path and the extension make no difference: both calls have to
  // return the very same project, not two equal ones.
  EXPECT_EQ(articulated::shared::GetProject("test"), articulated::shared::GetProject("G:\\ARTICULATED\\.\\test.sspj"));
  EXPECT_FALSE(CArticulated::Create(""));
  EXPECT_THAT(folder.log(), HasSubstr("articulated::CArticulated::Create: error: path is null."));
}

TEST_F(Articulated, AnimationsAreFoundInTheNamedOrTheCurrentPackByTheirUtf8Names) {
  const std::string part = Part("p", -1);
  // "run" is in both packs, "walk" just in the first and the Japanese name just in the second, so
  // the last two can move the model from one pack to the other.
  folder.write("articulated\\one.ssae", Pack("one", part, Anime("run", "") + Anime("walk", "")));
  folder.write("articulated\\two.ssae", Pack("two", part, Anime("run", "") + Anime("跳ぶ", "")));
  folder.write("articulated\\packs.sspj", Project({"one.ssae", "two.ssae"}));
  const auto model = CArticulated::Create("packs");
  ASSERT_TRUE(model);
  EXPECT_EQ(model->FindAnimation("two:run").pack->name, "two");
  // The game's names are code page 932; the files' are UTF-8.
  ASSERT_TRUE(model->SetAnimation(model->FindAnimation("跳ぶ"_sjis), 0, false));
  // The animation set above was found in the second pack, which made that pack the current one, so
  // a bare "run" now means its "run".
  EXPECT_EQ(model->FindAnimation("run").pack->name, "two");
  // "walk" is not in the current pack, yet its bare name is found in the other one, and setting it
  // switches back.
  ASSERT_TRUE(model->SetAnimation(model->FindAnimation("walk"), 0, false));
  EXPECT_EQ(model->FindAnimation("run").pack->name, "one");
  // A pack named before the colon limits the search to that pack, so an animation that only the
  // other one has is not found.
  EXPECT_FALSE(model->FindAnimation("one:跳ぶ"_sjis));
}

TEST_F(Articulated, AStartBeyondTheEndLoopsOrStopsAndAnUnsetOneIsTheStart) {
  const auto model = Make(Parts({"mix"}, 30));
  ASSERT_TRUE(model);
  // The animation lasts 30 / 30 = 1 s. When it loops, a start of 2.5 s wraps to 0.5 s, frame 15;
  // when it does not, the start is cut to the end at 1 s and the model has already stopped.
  model->SetAnimation(model->FindAnimation("run"), 2.5, true);
  EXPECT_DOUBLE_EQ(model->Length(), 1.0);
  EXPECT_DOUBLE_EQ(model->CurrentTime(), 0.5);
  EXPECT_EQ(model->CurrentFrame(), 15);
  model->SetAnimation(model->FindAnimation("run"), 2.5, false);
  EXPECT_DOUBLE_EQ(model->CurrentTime(), 1.0);
  EXPECT_FALSE(model->IsPlaying());
  // A start that is no number counts as unset and begins at frame 0.
  model->SetAnimation(model->FindAnimation("run"), std::numeric_limits<double>::quiet_NaN(), true);
  EXPECT_EQ(model->CurrentFrame(), 0);
  // Time moves only inside a puppet call; then 0.2 s at 30 frames a second are 6 frames.
  model->SetInsidePuppetCall(true);
  model->Update(0.2);
  EXPECT_EQ(model->CurrentFrame(), 6);
}

TEST_F(Articulated, WithAnEndCallbackLongStepsGoInFifteenthsOfASecond) {
  const auto model = Make(Parts({"mix"}, 3));  // 0.1 s
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, false);
  std::vector<double> overshoots;
  model->SetAnimationEnd(
      [&](const std::shared_ptr<CArticulated>&, double overshoot) { overshoots.push_back(overshoot); });
  // The 0.2 s are passed on in chunks of 1/15 s. After the first the time is about 0.067 s, and
  // the second would bring it to 0.133 s, past the end at 0.1 s. The callback therefore hears of
  // an overshoot of about 0.033 s; one undivided step would have reported 0.1 s.
  model->SetInsidePuppetCall(true);
  model->Update(0.2);
  ASSERT_EQ(overshoots.size(), 1u);
  EXPECT_NEAR(overshoots[0], 2.0 / 15 - 0.1, 1e-9);  // The end came in the second chunk, which stopped the step.
  EXPECT_FALSE(model->IsPlaying());
}

TEST_F(Articulated, OutsideAPuppetCallTheModelHoldsItsPose) {
  const auto model = Make(Parts({"mix"}));
  ASSERT_TRUE(model);
  // SetInsidePuppetCall is left out on purpose: the animation is set and loops, yet the update
  // must not move it.
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->Update(0.5);
  EXPECT_EQ(model->CurrentTime(), 0);
}

TEST_F(Articulated, EveryCurveGivesTheEditorsValues) {
  // From -200 at frame 0; the curves are the editor's own examples.
  const auto animation = [](const char* name, const char* interpolation, int end, const char* curve = nullptr) {
    // The first key's interpolation rules the stretch up to the second key, so the second needs
    // none. The constant turn beside it lets every case check the sign and unit of rotations too.
    return Anime(name, PartAnime("p", Attribute("POSX", Key(0, "-200", interpolation, curve) + Key(end, "200")) +
                                          Attribute("ROTZ", Key(0, "90"))));
  };
  const auto model = Make(Pack("pack", Part("p", -1),
                               animation("accel", "acceleration", 58) + animation("decel", "deceleration", 58) +
                                   animation("bezier", "bezier", 59, "50.7 0 -55.5 -12") +
                                   animation("elmite", "hermite", 59, "2.2 1512 -64 2312") +
                                   animation("linear", "linear", 40) + animation("step", nullptr, 40),
                               60));
  ASSERT_TRUE(model);
  // Linear at frame 10 of 40 is -200 + 400 * 0.25 = -100. Acceleration squares the fraction: (10 /
  // 58)² * 400 is about 11.9, which gives -188.1. Deceleration mirrors this with 1 - (48 / 58)²,
  // about 0.315, which gives -74. A step holds until the very frame of its second key, and after
  // the last key the value stays.
  const struct {
    const char* animation;
    int frame;
    float x;
  } cases[] = {{"accel", 10, -188.109f},  {"accel", 30, -92.9845f},  {"decel", 10, -73.9595f},
               {"decel", 30, 106.778f},   {"bezier", 10, -193.584f}, {"bezier", 30, 84.3115f},
               {"elmite", 10, -19.6684f}, {"elmite", 30, -53.0007f}, {"linear", 10, -100},
               {"step", 39, -200},        {"step", 40, 200},         {"linear", 59, 200}};
  for (const auto& c : cases) {
    const articulated::part_state_t& part = PartAt(*model, c.animation, c.frame);
    EXPECT_NEAR(part.position.x, c.x, 1e-3) << c.animation << " " << c.frame;
    EXPECT_NEAR(part.rotation.z, -1.5707963, 1e-6);  // Degrees anticlockwise become radians turning the other way.
  }
}

TEST_F(Articulated, TheEditorsQuirksAreRead) {
  // The root is keyed hidden, and so are "veil" and "cloak" below it, which inherit its hiding; "ghost" inherits none
  // and, without keys for it, shows. "mirror" is an instance part with the older names of its fields. Keys without an
  // interpolation hold.
  const std::string parts =
      Part("root", -1, "null") + Part("veil", 0) +
      Part("ghost", 1, "normal", "mix", "<ineheritRates><HIDE>0</HIDE></ineheritRates>", "self") + Part("cloak", 1) +
      Part("mirror", 0, "instance", "mix", "<ref_animepack>pack</ref_animepack><ref_anime>run</ref_anime>");
  const std::string cell = Attribute("CELL", Cell("blue"));
  const std::string animes =
      PartAnime("root", Attribute("HIDE", Key(0, "1"))) + PartAnime("veil", cell + Attribute("HIDE", Key(0, "0"))) +
      PartAnime("ghost", cell + Attribute("POSX", Key(0, "0") + Key(10, "10"))) + PartAnime("cloak", cell);
  const auto model = Make(Pack("pack", parts, Anime("run", animes)));
  ASSERT_TRUE(model);
  const auto& ghost = PartAt(*model, "run", 5, 2);
  // Halfway between the keys 0 and 10 the position is still 0, because a key without an
  // interpolation holds; a linear one would give 5.
  EXPECT_FLOAT_EQ(ghost.position.x, 0);
  const std::vector<articulated::part_state_t>& states = model->Parts();
  // The four fail for different reasons: "root" is a null part and hidden, "veil" and "cloak"
  // inherit the hiding, the latter through "veil", and "mirror" is an instance, which has no cell
  // of its own here.
  EXPECT_FALSE(states[0].drawable() || states[1].drawable() || states[3].drawable() || states[4].drawable());
  ASSERT_TRUE(ghost.drawable());
  EXPECT_EQ(ghost.cell->name, "blue");

  // The rest is checked in the parsed project, which Make loaded under this name.
  const auto project = articulated::shared::GetProject("test");
  const articulated::project::part_t& mirror = project->project.packs[0].parts[4];
  EXPECT_EQ(mirror.ref_anime_pack, "pack");
  EXPECT_EQ(mirror.ref_anime, "run");
  const articulated::project::cell_map_t& map = project->project.cell_maps[0];
  EXPECT_EQ(map.file_name, "parts.ssce");
  EXPECT_EQ(map.name, "palette");
  EXPECT_EQ(map.filter_mode, articulated::project::filter_mode_t::nearest);
  // The pack lists its map as "parts.ssce" while the map calls itself "palette", so index 0 comes
  // out only if maps are matched by file name.
  EXPECT_EQ(project->project.packs[0].cell_maps, std::vector<int>{0});
}

TEST_F(Articulated, ColourBlendsTintTheCornersAndOffsetsDeformTheQuad) {
  // Just the left-top corner states a rate; the others leave it out and are still expected to be
  // tinted in full. The digits may be capitals or small letters, with alpha first.
  const std::string colours =
      "<target>vertex</target><blendType>mix</blendType><LT><rgba>FFFF0000</rgba><rate>1</rate></LT>"
      "<RT><rgba>ff00ff00</rgba></RT><LB><rgba>FF0000FF</rgba></LB><RB><rgba>FFFFFFFF</rgba></RB>";
  const auto model = Make(
      Pack("pack", Part("p", -1),
           Anime("run",
                 PartAnime("p", Attribute("CELL", Cell("red")) + Attribute("ALPH", Key(0, "0.5")) +
                                    Attribute("VCOL", Key(0, colours)) +
                                    Attribute("VERT", Key(0, "<LT>-2 0</LT><RT>0 0</RT><LB>0 0</LB><RB>2 4</RB>"))))));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, false);
  model->SetScreenPosition({32, 32, 0.5f});
  model->SetColorMultiplier(0xFF808080);
  // The position and the multiplier go into the vertices when the states are computed, so both
  // have to be set before this call.
  model->Refresh(velmo::renderer::capture_t{});
  const articulated::part_state_t& part = model->Parts()[0];
  ASSERT_TRUE(part.five_vertices);
  // Each corner: its colour times the grey multiplier, at half alpha; white takes the multiplier as it is.
  EXPECT_EQ(part.vertices[0].color, 0x80800000u);
  EXPECT_EQ(part.vertices[1].color, 0x80008000u);
  EXPECT_EQ(part.vertices[2].color, 0x80000080u);
  EXPECT_EQ(part.vertices[3].color, 0x80808080u);
  // The centre takes the mean of the four corners: each channel is full in two of them, so half of
  // full, halved again by the multiplier, gives 0x40.
  EXPECT_EQ(part.vertices[4].color, 0x80404040u);
  // The cell is 8 pixels square about the position; the offsets move two corners, the right-bottom one up, since
  // they are written with y up, and the centre is theirs.
  EXPECT_FLOAT_EQ(part.vertices[0].x, 26);
  // Without offsets the corners would lie at 28 and 36. Left-top moves to (26, 28) and
  // right-bottom to (38, 32), so the mean height of the centre is (28 + 28 + 36 + 32) / 4 = 31.
  EXPECT_FLOAT_EQ(part.vertices[0].y, 28);
  EXPECT_FLOAT_EQ(part.vertices[3].x, 38);
  EXPECT_FLOAT_EQ(part.vertices[3].y, 32);
  EXPECT_FLOAT_EQ(part.vertices[4].x, 32);
  EXPECT_FLOAT_EQ(part.vertices[4].y, 31);
}

TEST_F(Articulated, APartThatInheritsHidingTakesItsParentsInPlaceOfItsOwn) {
  // "shown" and "hidden" are roots keyed so; below each, one child keyed the other way inherits, one keeps its own.
  const std::string own_table = "<ineheritRates><HIDE>0</HIDE></ineheritRates>";
  const std::string parts = Part("shown", -1) + Part("hidden", -1) + Part("lifted", 0) + Part("dropped", 1) +
                            Part("kept", 1, "normal", "mix", own_table, "self");
  // Each part gets a cell, so that being hidden is the only reason for which it may not be
  // drawable.
  const auto keyed = [](const char* part, const char* hide) {
    return PartAnime(part, Attribute("CELL", Cell("red")) + Attribute("HIDE", Key(0, hide)));
  };
  const std::string animes =
      keyed("shown", "0") + keyed("hidden", "1") + keyed("lifted", "1") + keyed("dropped", "0") + keyed("kept", "0");
  const auto model = Make(Pack("pack", parts, Anime("run", animes)));
  ASSERT_TRUE(model);
  // Called for its effect alone: it sets frame 0 and computes the states that the loop reads.
  PartAt(*model, "run", 0);
  // Parts 2 and 3 end up the opposite of their own keys: "lifted" is keyed hidden below a shown
  // parent, "dropped" shown below a hidden one. "kept" has the same parent and key as "dropped"
  // but does not inherit hiding.
  const struct {
    size_t part;
    bool drawn;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, true}};
  for (const auto& c : cases) EXPECT_EQ(model->Parts()[c.part].drawable(), c.drawn) << c.part;
}

// One call of the blend callback, comparable so that a whole sequence can be checked at once.
struct BlendCall {
  Blend blend;
  ChangeBlend_Timing timing;
  bool operator==(const BlendCall&) const = default;
};

TEST_F(Articulated, TheBlendCallbackHearsOfEachChangeOfBlend) {
  const auto model = Make(Parts({"mix", "mix", "add"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  std::vector<BlendCall> calls;
  std::vector<bool> stencil;
  // The callback's result is the blend to draw with, so returning the argument changes nothing.
  // The stencil state is noted inside the call because the draw puts it back afterwards.
  model->SetBlendChange([&](const std::shared_ptr<CArticulated>&, Blend blend, ChangeBlend_Timing timing) {
    calls.push_back({blend, timing});
    stencil.push_back(D3D_State().stencil.enabled);
    return blend;
  });
  const std::array blends{Blend::Mix, Blend::Add};
  {
    // The braces end the preprocess before the states are checked below, so that whatever it holds
    // until its end has been given back.
    articulated::CRenderPreprocess preprocess(articulated::CRenderPreprocess::Capture(true), 0, true);
    model->Draw(preprocess, blends);
  }
  using enum ChangeBlend_Timing;
  // Three parts make just two pairs of calls: the two mix parts follow each other and count as one
  // run, and the change to add starts the next.
  EXPECT_EQ(calls, (std::vector<BlendCall>{
                       {Blend::Mix, Before}, {Blend::Mix, After}, {Blend::Add, Before}, {Blend::Add, After}}));
  EXPECT_EQ(stencil.front(), true);
  EXPECT_FALSE(D3D_State().stencil.enabled);  // Every state comes back when the draw ends.
}

TEST_F(Articulated, AMultiplyPartLeavesNoStageForTheMixAfterIt) {
  // The priorities put the multiply part first, so the mix part is drawn with whatever the
  // multiply has left in the second texture stage.
  const auto model = Make(Parts({"mul", "mix"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  std::vector<gfx::StageOp> stage_one;
  model->SetBlendChange([&](const std::shared_ptr<CArticulated>&, Blend blend, ChangeBlend_Timing timing) {
    // One entry for each run, taken right before it is drawn: the first belongs to the multiply
    // part and the second to the mix.
    if (timing == ChangeBlend_Timing::Before) stage_one.push_back(D3D_State().stages[1].color.op);
    return blend;
  });
  // These are the blends to be drawn, not their order, which comes from the parts' priorities.
  const std::array blends{Blend::Mix, Blend::Multiply};
  articulated::CRenderPreprocess preprocess(articulated::CRenderPreprocess::Capture(true), 0, false);
  model->Draw(preprocess, blends);
  ASSERT_EQ(stage_one.size(), 2u);
  EXPECT_EQ(stage_one[1], gfx::StageOp::Disable);
}

TEST_F(Articulated, ASinglePartIsDrawnInOneStage) {
  const auto model = Make(Parts({"mix"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  model->SetScale({2, 2});
  // Starts as true, so that the check below also fails if the callback is never called.
  bool stencil = true;
  model->SetBlendChange([&](const std::shared_ptr<CArticulated>&, Blend blend, ChangeBlend_Timing) {
    stencil = D3D_State().stencil.enabled;
    return blend;
  });
  const std::array blends{Blend::Mix};
  {
    // The same arguments as in the test of the blend changes, where the stencil was on; with a
    // single part there is nothing to overlap, and the model draws without it.
    articulated::CRenderPreprocess preprocess(articulated::CRenderPreprocess::Capture(true), 0, true);
    model->Draw(preprocess, blends);
  }
  EXPECT_FALSE(stencil);
  // The red cell, twice its size, centred on the position.
  const platform::Image screen = CaptureScreen();
  // The cell of 8 pixels doubles to 16 about (32, 32) and covers 24 to 40. The region checked is
  // one pixel smaller on each side, which leaves the edge out of it.
  EXPECT_TRUE(RegionIs(screen, {25, 25, 39, 39}, red));
  EXPECT_TRUE(PixelIs(screen, {20, 32}, argb::black));
  EXPECT_EQ(model->ScreenRect(articulated::CRenderPreprocess::Capture(true)), (math::Rect{24, 24, 40, 40}));
}

TEST_F(Articulated, APartFlungBeyondEveryScreenLeavesARectangleThatCanBeMeasured) {
  // The file's numbers are finite, but they put the corners of "far" past every integer on all sides.
  const std::string parts = Part("near", -1) + Part("far", -1);
  // At this scale the corners lie about 4e30 pixels away, which a float can hold and an integer
  // cannot. "near" keeps its normal size, so the rectangle has to join an ordinary part with the
  // enormous one.
  const std::string animes = PartAnime("near", Attribute("CELL", Cell("red"))) +
                             PartAnime("far", Attribute("CELL", Cell("red")) + Attribute("SCLX", Key(0, "1e30")) +
                                                  Attribute("SCLY", Key(0, "1e30")));
  const auto model = Make(Pack("pack", parts, Anime("run", animes)));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  // The turn gives the corners large values on both axes at once, so none of the four edges stays
  // small.
  model->SetRotation(0.5f);
  model->SetRotationPivot(std::numeric_limits<float>::quiet_NaN());  // Half the height of the rectangle.
  const velmo::renderer::capture_t screen = articulated::CRenderPreprocess::Capture(true);
  const math::Rect rect = model->ScreenRect(screen);
  // The size is a difference of two edges, so edges at the limits of the integer range would
  // overflow here and could come out negative.
  EXPECT_GT(rect.width(), 0);
  EXPECT_GT(rect.height(), 0);
  articulated::CExternalTransformRenderPreprocess3D preprocess(screen, 0, rect);
  ASSERT_TRUE(preprocess.stencil_clear_rect());
  // The model's rectangle is cut to the 64 x 64 screen before it serves to clear the stencil.
  EXPECT_EQ(*preprocess.stencil_clear_rect(), (math::Rect{0, 0, 64, 64}));
  // Nothing is compared after this; the draw with such corners just has to come to its end.
  model->Draw(preprocess, std::array{Blend::Mix});
}

}  // namespace
