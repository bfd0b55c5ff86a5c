/*
 * Builds a unit's panel from a rules snapshot in two passes: the rows are first collected as cells
 * with measured widths, then laid out in a panel of the size that they turned out to need. The
 * gauge bars are placed by row number and not by the layout, so they rely on the name row coming
 * first and the three gauge rows right after it. The constructor enters the finished drawing in
 * the system's drawers and the destructor takes it out again. The detail panel builds on this: it
 * centres the drawing, hides the panel that the snapshot knew before and adds the recovery images
 * at a corner.
 */
#include "battle/hud/unit_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/screen/screen.h"
#include "battle/grid/grid.h"
#include "battle/grid/search.h"
#include "battle/hud/text_format.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "device/font/markup.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/tables/images.h"
#include "gamedata/text/text_table.h"
#include "platform/math/convert.h"
#include "world/shape/builder.h"
#include "world/shape/image_drawer.h"
#include "world/shape/image_number_drawer.h"
#include "world/shape/row_layout.h"

namespace velmo::battle::unit {
namespace {

using shape::row_layout_t;

constexpr double line_scale = 1.1;
constexpr int32_t element_image_base = 500;
constexpr int32_t full_anger_condition = 0x11000106;

// The labels of the battle text document's group 0.
namespace label {
constexpr int32_t level = 0x31;
constexpr int32_t level_raised = 0x32;
constexpr int32_t level_lowered = 0x33;
constexpr int32_t first_vital = 0x34;
constexpr int32_t second_vital = 0x35;
constexpr int32_t anger = 0x36;
constexpr int32_t third_stat = 0x37;
constexpr int32_t fourth_stat = 0x38;
constexpr int32_t ground = 0x39;
constexpr int32_t water = 0x3a;
constexpr int32_t jump = 0x3b;
constexpr int32_t flight = 0x3c;
constexpr int32_t abilities = 0x3d;
constexpr int32_t unknown_ability = 0x3e;
}  // namespace label

namespace colour {
constexpr uint32_t white = 0xffffffff;
constexpr uint32_t red = 0xffc00000;
constexpr uint32_t orange = 0xffffc000;
constexpr uint32_t furious = 0xffff2020;
constexpr uint32_t grey = 0xff808080;
constexpr uint32_t name = 0xff80ff80;
constexpr uint32_t first_vital_bar = 0xff46f188;
constexpr uint32_t second_vital_bar = 0xffaa95ff;
constexpr uint32_t anger_bar = 0xffff2010;
constexpr uint32_t friend_bar_back = 0xff2b2b55;
constexpr uint32_t enemy_bar_back = 0xff552b2b;
}  // namespace colour

/// The labels of the data may show the icons that the camp's texts show, as "{NN}".
constexpr std::string_view label_icon_sheet = "gmenu\\icon";

// Fixed widths for the stat and movement cells, which are not measured: a longer text there does
// not widen the panel.
constexpr int32_t stat_cell_width = 78;
constexpr int32_t move_cell_width = 52;
/// Between the two groups of the widest row, and around the rows.
constexpr int32_t group_gap = 16;
constexpr int32_t side_margin = 12;
constexpr float bar_width = 113;
constexpr float bar_height = 4;
// With the width of 113 a bar runs from -56 to 57 around the drawing's middle, so its centre lies
// at x 0.5.
constexpr float bar_left = -56;

constexpr float low_vital_share = 0.25f;

// The alpha byte is dropped, as the code has six digits: 0xff80ff80 opens with "[80ff80]", and
// "[]" ends the colour.
std::string coloured(uint32_t argb, std::string_view text) {
  return fmt::sprintf("[%02x%02x%02x]%s[]", (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, text);
}

std::string label_text(int32_t number) { return std::string(get_bt_text_entry(number)); }

/// A label followed by a number in two places, the number grey unless it is above 0.
std::string labelled_number(int32_t number, int32_t value) {
  if (value > 0) return fmt::sprintf("%s%2d", get_bt_text_entry(number), value);
  return label_text(number) + coloured(colour::grey, fmt::sprintf("%2d", value));
}

// The share must be above a quarter for white: 25 of 100 is orange, 26 of 100 white. With both
// values at 0 the quotient is not a number, the comparison fails and the colour is orange.
uint32_t vital_colour(bool fallen, float current, float maximum) {
  if (fallen) return colour::red;
  return current / maximum > low_vital_share ? colour::white : colour::orange;
}

bool holds(const passive_view_t& view, int32_t id) {
  return std::ranges::any_of(view, [id](const passiveinf::passive_ptr& record) { return record->id == id; });
}

/// The rows of a panel, measured before they are laid out, so that the panel takes the size that they need.
class panel_rows_t {
 public:
  struct cell_t {
    int32_t width;
    row_layout_t::cell_t content;
  };
  struct row_t {
    std::vector<cell_t> left, right;  ///< The right group from the right edge inwards.
  };

  explicit panel_rows_t(const row_layout_t& measure) : measure_(measure) {}

  // The reference points into the vector and holds only until the next call of row(), which may
  // move the rows; finish one row before starting another.
  row_t& row() { return rows_.emplace_back(); }
  int32_t width_of(std::string_view text) const { return measure_.measure(text).width; }
  // The widest row decides, both of its groups taken together: 80 on the left and 60 on the right
  // make 80 + 60 + 16 + 24 = 180. The height counts the rows, empty ones included.
  math::Size size(int32_t row_height) const {
    int32_t widest = 0;
    for (const row_t& row : rows_) {
      int32_t width = 0;
      for (const cell_t& cell : row.left) width += cell.width;
      for (const cell_t& cell : row.right) width += cell.width;
      widest = std::max(widest, width);
    }
    return {widest + group_gap + 2 * side_margin, static_cast<int32_t>(rows_.size()) * row_height};
  }

  // The margins go in as empty cells ahead of each group, so they use up the edge and the first
  // real cell starts inside it. size() counts the same two margins; change both together.
  void lay_out(row_layout_t& layout) const {
    for (const row_t& row : rows_) {
      layout.push_left(side_margin, {});
      for (const cell_t& cell : row.left) layout.push_left(cell.width, cell.content);
      layout.push_right(side_margin, {});
      for (const cell_t& cell : row.right) layout.push_right(cell.width, cell.content);
      layout.end_row();
    }
  }

 private:
  // Only a reference: the measuring layout must outlive the rows, as it does in the panel's
  // constructor, where both are locals.
  const row_layout_t& measure_;
  std::vector<row_t> rows_;
};

// The fit has to suit the group: cells of the right group pass a right fit to stand against their
// edge. The icon sheet is the one for labels, which a caller may replace afterwards, as name_row
// does for the element.
row_layout_t::cell_t text_cell(std::string text, uint32_t argb = colour::white,
                               shape::fit_x_t fit = shape::fit_x_t::left) {
  return {.text = basic_string_t(text),
          .fit = fit,
          .color = argb,
          .shadow_color = argb::black,
          .icon_sheet = basic_string_t(label_icon_sheet),
          .outlined = true};
}

void name_row(panel_rows_t& rows, const logical_t& snapshot, int32_t row_height) {
  panel_rows_t::row_t& row = rows.row();
  if (const bt_image_t* icon = find_image_info(element_image_base + snapshot.element)) {
    row_layout_t::cell_t cell = text_cell(fmt::sprintf("{%02x}", icon->glyph));
    cell.icon_sheet = basic_string_t(icon->texture_name());
    row.left.push_back({row_height, std::move(cell)});
  } else {
    // Without an image the empty cell still takes the square's width, so the name begins at the
    // same place on every panel.
    row.left.push_back({row_height, {}});
  }
  const std::string name = coloured(colour::name, snapshot.name);
  row.left.push_back({rows.width_of(name), text_cell(name)});
  std::string level;
  // Both branches pass the difference as a positive number and leave the direction to the label:
  // level 10 shown as 13 gives 10 and 3, shown as 8 gives 10 and 2.
  if (snapshot.shown_level > snapshot.level) {
    level =
        format_bt_text(get_bt_text_entry(label::level_raised), {snapshot.level, snapshot.shown_level - snapshot.level});
  } else if (snapshot.shown_level < snapshot.level) {
    level = format_bt_text(get_bt_text_entry(label::level_lowered),
                           {snapshot.level, snapshot.level - snapshot.shown_level});
  } else {
    level = format_bt_text(get_bt_text_entry(label::level), {snapshot.level});
  }
  row.right.push_back({rows.width_of(level), text_cell(level, colour::white, shape::fit_x_t::right)});
}

struct gauge_row_t {
  int32_t label;
  int32_t current, maximum;
  uint32_t colour;
};

// Adds exactly three rows, in the order in which add_bars lists its bars. The snapshot's passives
// are dereferenced here, so they must be set.
void gauge_rows(panel_rows_t& rows, const logical_t& snapshot) {
  // Below 1 and not at 0, to agree with the truncated text: 0.7 is shown as 0 and counts as
  // fallen. The flag turns the second vital red too.
  const bool fallen = snapshot.vitals.hp < 1.0f;
  const gauge_row_t gauges[] = {
      {label::first_vital, math::truncate(snapshot.vitals.hp), math::truncate(snapshot.stats.hp),
       vital_colour(fallen, snapshot.vitals.hp, snapshot.stats.hp)},
      {label::second_vital, math::truncate(snapshot.vitals.mp), math::truncate(snapshot.stats.mp),
       vital_colour(fallen, snapshot.vitals.mp, snapshot.stats.mp)},
      {label::anger, math::truncate(snapshot.anger()), 100,
       holds(*snapshot.passives, full_anger_condition) ? colour::furious : colour::white},
  };
  // Each column takes the width of its widest entry over all three gauges, so that labels, slashes
  // and numbers line up from row to row.
  int32_t label_width = 0, current_width = 0, maximum_width = 0;
  for (const gauge_row_t& g : gauges) {
    label_width = std::max(label_width, rows.width_of(get_bt_text_entry(g.label)));
    current_width = std::max(current_width, rows.width_of(fmt::sprintf("%d", g.current)));
    maximum_width = std::max(maximum_width, rows.width_of(fmt::sprintf("%d", g.maximum)));
  }
  const int32_t slash_width = rows.width_of("/");
  for (const gauge_row_t& g : gauges) {
    panel_rows_t::row_t& row = rows.row();
    row.left.push_back({label_width, text_cell(label_text(g.label))});
    const auto right = shape::fit_x_t::right;
    // The right group grows inwards from the edge, so the parts are pushed in reverse: maximum,
    // slash, current reads as "current/maximum".
    row.right.push_back({maximum_width, text_cell(fmt::sprintf("%d", g.maximum), g.colour, right)});
    row.right.push_back({slash_width, text_cell("/", g.colour, right)});
    row.right.push_back({current_width, text_cell(fmt::sprintf("%d", g.current), g.colour, right)});
  }
}

void stats_row(panel_rows_t& rows, const logical_t& snapshot) {
  panel_rows_t::row_t& row = rows.row();
  const auto stat_text = [](int32_t number, float value) {
    return fmt::sprintf("%s%3d", get_bt_text_entry(number), math::truncate(value));
  };
  // The cells keep their widths, whatever their texts.
  row.left.push_back({stat_cell_width, text_cell(stat_text(label::third_stat, snapshot.stats.physical))});
  row.right.push_back({stat_cell_width, text_cell(stat_text(label::fourth_stat, snapshot.stats.magical), colour::white,
                                                  shape::fit_x_t::right)});
}

void movement_row(panel_rows_t& rows, const logical_t& snapshot, grid::grid_i position) {
  panel_rows_t::row_t& row = rows.row();
  const rules_move_t& move = snapshot.move;
  std::string jump;
  // A flying unit gets the label alone, with no number behind it.
  if (move.jump == move_power_t::flying_jump) {
    jump = label_text(label::flight);
  } else {
    int32_t capacity = move.jump;
    // Only a unit with more range in water than on the ground, and with some jump, has its
    // capacity worked out for the cell where it stands; for the others the snapshot's value is
    // used directly.
    if (move.ground < move.water && move.jump >= 1) {
      capacity = grid::jump_at_cell({move.ground, move.water, move.jump}, position);
    }
    // The capacity is shown halved and rounded down: 5 gives 2, while 1 gives 0 and so a grey
    // number.
    jump = labelled_number(label::jump, capacity / 2);
  }
  row.right.push_back({move_cell_width, text_cell(jump, colour::white, shape::fit_x_t::right)});
  row.left.push_back({move_cell_width, text_cell(labelled_number(label::ground, move.ground))});
  row.left.push_back({move_cell_width, text_cell(labelled_number(label::water, move.water))});
}

/// An ability's icon: the mark-up of its long description, or else of its short one, of which the icon's cell shows
/// what fits.
std::string_view ability_icon(int32_t id) {
  const basic_string_t& long_text = get_text_list_item(id, text_item::long_description);
  return !long_text.empty() ? long_text.view() : get_text_list_item(id, text_item::short_description).view();
}

/// One element of a marked-up text, written as mark-up again.
std::string markup_of(const MarkupElement& element) {
  constexpr std::string_view escaped = "\\[{";
  switch (element.kind) {
    case MarkupElement::Kind::Colour:
      if (element.value == 0) return "[]";
      // Leading zeros are kept, since the number of digits belongs to the code: 0xff80 becomes
      // "[00ff80]". A value beyond 24 bits takes eight digits.
      return fmt::format("[{:0{}x}]", element.value, element.value > 0xffffff ? 8 : 6);
    case MarkupElement::Kind::Icon: return fmt::format("{{{:02x}}}", element.value);
    case MarkupElement::Kind::LineBreak: return "\n";
    case MarkupElement::Kind::Character: break;
  }
  // The scanner has taken the escapes off, so a literal bracket, brace or backslash needs its
  // backslash back, or it would be read as mark-up the next time. Only a character of a single
  // byte can need it.
  const bool special = element.character.size() == 1 && escaped.find(element.character[0]) != std::string_view::npos;
  return (special ? "\\" : "") + std::string(element.character);
}

/// The beginning of a marked-up text that fits on one line in a square cell with sides of `side`, with the text's
/// colour codes up to there: an icon fills the square, and a character takes its own width.
std::string square_start(const panel_rows_t& rows, std::string_view text, int32_t side) {
  std::string start;
  int32_t used = 0;
  for (MarkupScanner scanner(text); const auto element = scanner.Next();) {
    if (element->kind == MarkupElement::Kind::LineBreak) break;
    std::string markup = markup_of(*element);
    if (element->kind != MarkupElement::Kind::Colour) {
      // Measured as mark-up, so that an escaped bracket takes the width of a bracket.
      used += element->kind == MarkupElement::Kind::Icon ? side : rows.width_of(markup);
      if (used > side) break;
    }
    start += markup;
  }
  return start;
}

// Adds one row per ability, so a unit without abilities gets neither rows nor the label, which
// stands in the first row only.
void ability_rows(panel_rows_t& rows, const logical_t& snapshot, int32_t row_height) {
  const std::shared_ptr<unit_t> unit = snapshot.unit.lock();
  bool first = true;
  for (const int32_t id : snapshot.ability_ids()) {
    panel_rows_t::row_t& row = rows.row();
    if (std::exchange(first, false)) {
      const std::string label = label_text(label::abilities);
      row.left.push_back({rows.width_of(label), text_cell(label)});
    }
    // What the player may read is kept on the live unit and not in the snapshot; once the unit is
    // gone, all its abilities show as unknown.
    if (!unit || !unit->passives.known_abilities.contains(id)) {
      const std::string unknown = label_text(label::unknown_ability);
      row.right.push_back({rows.width_of(unknown), text_cell(unknown, colour::white, shape::fit_x_t::right)});
      continue;
    }
    // The name, with the icon before it in a square cell, as the element's before the unit's name.
    const std::string name(get_bt_text(id));
    row.right.push_back({rows.width_of(name), text_cell(name, colour::white, shape::fit_x_t::right)});
    // Pushed after the name, so it stands to the left of it. The row height is both the cell's
    // width and the side that the text is cut to.
    row.right.push_back({row_height, text_cell(square_start(rows, ability_icon(id), row_height))});
  }
}

void add_bars(shape::builder_t& builder, const logical_t& snapshot, math::Size size, int32_t row_height) {
  const uint32_t background = snapshot.side == side::player ? colour::friend_bar_back : colour::enemy_bar_back;
  // The bars take the untruncated values, so they can move while the number beside them stays the
  // same.
  const struct {
    uint32_t fill;
    double value, limit;
  } bars[] = {
      {colour::first_vital_bar, snapshot.vitals.hp, snapshot.stats.hp},
      {colour::second_vital_bar, snapshot.vitals.mp, snapshot.stats.mp},
      {colour::anger_bar, snapshot.anger(), 100},
  };
  for (int r = 0; r < 3; ++r) {
    // Row r + 1 ends at (r + 2) * row_height; the bar starts 0.15 of a row above that, counted
    // from the drawing's middle. With rows of 20 and a height of 160 the first bar is at 40 - 3 -
    // 80 = -43.
    const double top = (r + 2) * row_height - 0.15 * row_height - size.height / 2.0;
    const float y = static_cast<float>(std::nearbyint(top));
    builder.bar({.position = {bar_left + bar_width / 2, y + bar_height / 2},
                 .size = {bar_width, bar_height},
                 .limit = bars[r].limit,
                 .fill_color = bars[r].fill,
                 .background_color = background,
                 .value = bars[r].value});
  }
}

}  // namespace

unit_panel_t::unit_panel_t(const std::shared_ptr<unit_panel_t>&, system_t& system, logical_t& snapshot)
    : system_(&system), drawing_(std::make_shared<shape::segments_text_drawer_t>(drawing_order)) {
  shape::builder_t builder(*drawing_);
  // This layout has no size yet and serves to measure. It must have the same scale as the second
  // one below, or the cells would not fit their texts.
  row_layout_t measure(builder, {}, line_scale);
  const int32_t row_height = measure.row_height();
  panel_rows_t rows(measure);
  name_row(rows, snapshot, row_height);
  gauge_rows(rows, snapshot);
  stats_row(rows, snapshot);
  const std::shared_ptr<unit_t> unit = snapshot.unit.lock();
  movement_row(rows, snapshot, unit ? unit->get_cell() : grid::grid_i{});
  ability_rows(rows, snapshot, row_height);
  // Needs all the rows, and the second layout and the bars need it in turn, so no row may be added
  // after this line.
  size_ = rows.size(row_height);
  builder.set_size({static_cast<float>(size_.width), static_cast<float>(size_.height)});
  builder.shell(snapshot.side == side::player ? "_friend" : "_enemy");
  row_layout_t layout(builder, size_, line_scale);
  rows.lay_out(layout);
  add_bars(builder, snapshot, size_, row_height);
  layout.arrange();
  system.drawers.add(drawing_);
}

// Reaches the drawers through a plain pointer, so the system must outlive its panels.
unit_panel_t::~unit_panel_t() { system_->drawers.remove(drawing_.get()); }

unit_detail_panel_t::unit_detail_panel_t(const std::shared_ptr<unit_detail_panel_t>& self, system_t& system,
                                         logical_t& snapshot)
    : unit_panel_t(self, system, snapshot), self_(self), unit_(snapshot.unit) {
  // Centred on the screen: the origin of the drawing is its middle, and that of the screen too.
  const double screen_width = std::nearbyint(ScreenWidth / ScreenScale);
  const double screen_height = std::nearbyint(ScreenHeight / ScreenScale);
  // The corner is found first and the middle from it: with a screen of 800 and a panel of 200,
  // left is 299, and 299 + 101 - 400 puts the drawing at 0.
  const double left = (screen_width - (size_.width + 2.0)) * 0.5;
  const double top = (screen_height - (size_.height + 2.0)) * 0.5;
  drawing_->placement.x = left + (size_.width + 2.0) * 0.5 - screen_width * 0.5;
  drawing_->placement.y = top + (size_.height + 2.0) * 0.5 - screen_height * 0.5;
  drawing_->placement.alpha = 1.0;
  // Has to be read before status_view is overwritten below. The old panel is made transparent and
  // not destroyed, since its owner may still hold it. The static cast requires that status_view
  // holds no other type.
  if (const auto previous = std::static_pointer_cast<unit_detail_panel_t>(snapshot.status_view.lock())) {
    previous->drawing_->placement.alpha = 0.0;
  }
  snapshot.status_view = self;
  show_recovery(preview_recovery(system, snapshot));
}

void unit_detail_panel_t::show_recovery(const recovery_t& recovery) {
  constexpr int32_t recovering_image = 29, still_image = 30, digits_image = 190;
  // The upper right corner, as y grows downwards from the drawing's middle; the offsets of the
  // numbers start there.
  const math::Vector2 corner{size_.width / 2.0f, -size_.height / 2.0f};
  const auto image = std::make_shared<shape::image_drawer_t>(
      corner, find_image_info(recovery.hp > 0 ? recovering_image : still_image));
  drawing_->add_segment(image);
  extras_.push_back(image);
  const auto number = [&](math::Vector2 offset, uint32_t value) {
    const auto drawer = std::make_shared<shape::image_number_drawer_t>(digits_image, digits_image, corner + offset);
    drawer->set_value(value);
    drawing_->add_segment(drawer);
    extras_.push_back(drawer);
  };
  if (recovery.hp > 0) number({-4, -27}, static_cast<uint32_t>(recovery.hp));
  // Unlike the first number, this one is drawn for 0 as well. The clamp comes before the cast,
  // which would turn -3 into 4294967293.
  number({-4, -3}, static_cast<uint32_t>(std::max(recovery.mp, 0)));
}

std::shared_ptr<unit_detail_panel_t> unit_detail_panel_t::refresh() {
  const std::shared_ptr<unit_t> unit = unit_.lock();
  // The caller keeps a valid panel to assign back, here this same one.
  if (!unit) return self_.lock();
  // Reads the unit's snapshot anew and leaves this panel's rows alone; its drawing stays among the
  // drawers until the last owner lets the panel go.
  return pre_shared::make<unit_detail_panel_t>(*system_, *unit->logical());
}

}  // namespace velmo::battle::unit
