#include "platform/font/installed_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <tuple>

#include "platform/text/sjis.h"

namespace platform {
namespace {

constexpr const char* japanese = "ja";
constexpr const char* default_japanese_family = "IPAGothic";
constexpr const char* default_latin_family = "Liberation Sans";

struct StandIn {
  std::string_view face;  ///< In UTF-8.
  const char* family;
  // Decides whether the face appears in list_japanese_faces; find_face does not look at it.
  CharSet char_set = CharSet::ShiftJis;
  float leading = 0;
};

constexpr StandIn stand_ins[] = {
    {"ＭＳ ゴシック", default_japanese_family},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"メイリオ", "IPAPGothic", CharSet::ShiftJis, 0.1f},
    {"Arial", default_latin_family, CharSet::Ansi},
};

using Pattern = std::unique_ptr<FcPattern, decltype([](FcPattern* pattern) { FcPatternDestroy(pattern); })>;
using FontSet = std::unique_ptr<FcFontSet, decltype([](FcFontSet* set) { FcFontSetDestroy(set); })>;

const FcChar8* fc_text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// Gives nothing past the last value, which ends the loop in storable_family_name. The text belongs
// to the pattern, so the result is a copy.
std::optional<std::string> text_of(const FcPattern* pattern, const char* property, int position = 0) {
  FcChar8* text = nullptr;
  if (FcPatternGetString(pattern, property, position, &text) != FcResultMatch) return std::nullopt;
  return reinterpret_cast<const char*>(text);
}

int number_of(const FcPattern* pattern, const char* property, int otherwise) {
  int number = 0;
  return FcPatternGetInteger(pattern, property, 0, &number) == FcResultMatch ? number : otherwise;
}

// Fontconfig has a weight scale of its own, where bold is 200. Converted to 700, it can be
// compared with LogFont's weights.
int32_t weight_of(const FcPattern* face) { return FcWeightToOpenType(number_of(face, FC_WEIGHT, FC_WEIGHT_REGULAR)); }
// Oblique faces count as italic too.
bool is_italic(const FcPattern* face) { return number_of(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN; }

/// The scalable faces with one property, or all of them.
class FaceList {
 public:
  explicit FaceList(const char* property = nullptr, const char* value = nullptr) {
    const Pattern wanted(FcPatternCreate());
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    if (property) FcPatternAddString(wanted.get(), property, fc_text(value));
    // The listed faces carry these properties and no others. A property read elsewhere but left
    // out here would look absent and yield its default.
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                               FC_SPACING, FC_FILE, FC_INDEX, nullptr);
    set_.reset(FcFontList(nullptr, wanted.get(), properties));
    FcObjectSetDestroy(properties);
  }

  // The patterns belong to the set, so the span must not outlive the list.
  std::span<FcPattern*> faces() const {
    return set_ ? std::span(set_->fonts, static_cast<size_t>(set_->nfont)) : std::span<FcPattern*>();
  }

 private:
  FontSet set_;
};

/// The face whose slant, width and weight come closest, in that order.
std::optional<FaceFile> closest_face(const FaceList& list, const LogFont& description) {
  // The minimum of an empty range is undefined.
  if (list.faces().empty()) return std::nullopt;
  // A weight of 0 leaves the choice open and counts as normal.
  const int32_t weight = description.weight > 0 ? description.weight : normal_font_weight;
  // Tuples compare from left to right, so slant outweighs the rest: for an upright 700, an upright
  // 400 beats an italic 700. The path settles ties between files, whatever order fontconfig lists
  // them in.
  const FcPattern* face = std::ranges::min(list.faces(), {}, [&](const FcPattern* candidate) {
    return std::tuple(is_italic(candidate) != (description.italic != 0),
                      std::abs(number_of(candidate, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL),
                      std::abs(weight_of(candidate) - weight), text_of(candidate, FC_FILE));
  });
  // The bold and italic flags describe the file itself. Typeface::render makes up a style that was
  // asked for and is missing here.
  return FaceFile{.path = text_of(face, FC_FILE).value_or(""),
                  .index = number_of(face, FC_INDEX, 0),
                  .bold = LogFont{.weight = weight_of(face)}.is_bold(),
                  .italic = is_italic(face),
                  .fixed_pitch = number_of(face, FC_SPACING, FC_PROPORTIONAL) != FC_PROPORTIONAL};
}

const StandIn* stand_in_for(std::string_view face) {
  for (const StandIn& stand_in : stand_ins) {
    if (sjis::equal_ignoring_case(face, sjis::from_utf8(stand_in.face))) return &stand_in;
  }
  return nullptr;
}

/// The family's Japanese name when it has one. Only a name that a description can hold will do.
std::optional<std::string> storable_family_name(const FcPattern* face) {
  std::optional<std::string> chosen;
  for (int position = 0; const auto utf8 = text_of(face, FC_FAMILY, position); ++position) {
    const auto name = sjis::from_utf8_exactly(*utf8);
    // At most 31 bytes pass, which leaves one of the field's 32 free for an end mark.
    if (!name || name->size() >= sizeof(LogFont::face_name)) continue;
    // Names and their languages are parallel lists, so one position serves both. A Japanese name
    // wins at once; otherwise the first fitting name remains.
    if (text_of(face, FC_FAMILYLANG, position) == japanese) return name;
    if (!chosen) chosen = name;
  }
  return chosen;
}

/// Adds the bold style that a font makes up for a family without one.
FaceFamily complete_family(std::string name, std::vector<FaceStyle> styles) {
  // A bold italic does not count, so an upright bold is added beside it.
  const auto is_bold = [](const FaceStyle& style) {
    return !style.italic && LogFont{.weight = style.weight}.is_bold();
  };
  if (std::ranges::none_of(styles, is_bold)) styles.push_back({"Bold", bold_font_weight});

  const auto order = [](const FaceStyle& style) { return std::pair(style.italic, style.weight); };
  // Sorting brings styles of equal slant and weight together, and being stable it keeps the first
  // of them in front, which is the one that survives. A lone Regular of 400 ends up as Regular,
  // Bold.
  std::ranges::stable_sort(styles, {}, order);
  styles.erase(std::ranges::unique(styles, {}, order).begin(), styles.end());
  return {std::move(name), std::move(styles)};
}

}  // namespace

std::optional<FaceFile> find_face(const LogFont& description) {
  const StandIn* stand_in = stand_in_for(description.face());
  const std::string family = stand_in ? stand_in->family : sjis::to_utf8(description.face());
  if (auto face = closest_face(FaceList(FC_FAMILY, family.c_str()), description)) {
    if (stand_in) face->leading = stand_in->leading;
    return face;
  }

  // From here the search widens: the usual family for the character set, then a face that covers
  // Japanese, then whatever scalable face there is.
  const char* usual = description.char_set == CharSet::ShiftJis ? default_japanese_family : default_latin_family;
  if (auto face = closest_face(FaceList(FC_FAMILY, usual), description)) return face;
  if (auto face = closest_face(FaceList(FC_LANG, japanese), description)) return face;
  return closest_face(FaceList(), description);
}

std::vector<FaceFamily> list_japanese_faces() {
  // The map groups the faces by family and also yields the order by name, which compares the bytes
  // of code page 932.
  std::map<std::string, std::vector<FaceStyle>> installed;
  const FaceList list(FC_LANG, japanese);
  for (const FcPattern* face : list.faces()) {
    const auto name = storable_family_name(face);
    const auto style = text_of(face, FC_STYLE);
    if (name && style) installed[*name].push_back({sjis::from_utf8(*style), weight_of(face), is_italic(face)});
  }

  std::vector<FaceFamily> families;
  for (const StandIn& stand_in : stand_ins) {
    if (stand_in.char_set != CharSet::ShiftJis) continue;
    families.push_back(complete_family(sjis::from_utf8(stand_in.face), {{"Regular"}}));
    installed.erase(families.back().name);
  }
  for (auto& [name, styles] : installed) families.push_back(complete_family(name, std::move(styles)));
  return families;
}

}  // namespace platform
