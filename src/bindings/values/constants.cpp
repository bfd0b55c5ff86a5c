/*
 * Pairs script names with integers in constexpr tables and hands those tables to the modules that
 * scripts use. One function registers the general tables, and a second registers the camp menu's
 * results on the module it is given. Nothing here changes at run time. No name occurs twice, so
 * the order of registration decides nothing.
 */
#include <cstdint>

#include "bindings/families.h"

namespace bindings {
namespace {

/// Scripts test these to learn that the interface is there.
constexpr Constant markers[] = {
    {"MLUA_H", 1},
    {"EFFTEST_H", 1},
};

// Only Win and Retry are above 0, and Escape is 0 itself. A test by sign therefore puts Escape
// with neither the wins nor the losses.
constexpr Constant battle_results[] = {
    {"BTL_RSL_Error", -3}, {"BTL_RSL_None", -2}, {"BTL_RSL_Lose", -1},
    {"BTL_RSL_Escape", 0}, {"BTL_RSL_Win", 1},   {"BTL_RSL_Retry", 2},
};

/// The ids of the race table.
constexpr Constant races[] = {
    {"RACE_None", 0},           {"RACE_Mira", 10},       {"RACE_Tobin", 20},       {"RACE_Kohaku", 30},
    {"RACE_Gnome", 40},         {"RACE_Fairy", 50},      {"RACE_Merfolk", 60},     {"RACE_Birdfolk", 70},
    {"RACE_GloomSprite", 1000}, {"RACE_DuskMoth", 1010}, {"RACE_MossGolem", 1020}, {"RACE_Firefly", 1030},
    {"RACE_Bramble", 1040},     {"RACE_Spider", 1050},   {"RACE_Frog", 1060},      {"RACE_Crab", 1070},
    {"RACE_Hawk", 1080},        {"RACE_Serpent", 1090},  {"RACE_Mushroom", 1100},  {"RACE_Sapling", 1110},
    {"RACE_Wisp", 1120},        {"RACE_Goblin", 1130},   {"RACE_Kobold", 1140},    {"RACE_Golem", 1150},
    {"RACE_Scarecrow", 1160},   {"RACE_Gargoyle", 1170}, {"RACE_Mimic", 1180},     {"RACE_Ghost", 1190},
    {"RACE_Imp", 1200},         {"RACE_Bandit", 2040},   {"RACE_Soldier", 2050},   {"RACE_Knight", 2070},
    {"RACE_Archer", 2100},      {"RACE_Mage", 2120},     {"RACE_Ogre", 2130},      {"RACE_Troll", 2140},
    {"RACE_Giant", 2150},       {"RACE_Centaur", 2170},  {"RACE_Minotaur", 2180},  {"RACE_Griffin", 2190},
    {"RACE_Wyvern", 2200},      {"RACE_Basilisk", 2220}, {"RACE_Kraken", 2230},    {"RACE_Treant", 2240},
    {"RACE_Salamander", 2250},  {"RACE_Undine", 2260},   {"RACE_Sylph", 2270},     {"RACE_Yeti", 2280},
    {"RACE_Sphinx", 2290},      {"RACE_Phoenix", 2300},  {"RACE_Unicorn", 2310},   {"RACE_Automaton", 2320},
    {"RACE_Shade", 2360},       {"RACE_Dragon", 2390},
};

// Numbered clockwise, so a quarter turn to the right is (d + 1) % BTLDIR_Max: West 3 gives 4 % 4 =
// 0, North. The numbers differ from those of `directions`, where East is 2. A known direction
// converts by doubling, West 3 to DIR_WEST 6, but BTLDIR_Unknown does not become DIR_NONE that
// way.
constexpr Constant battle_directions[] = {
    {"BTLDIR_Unknown", -1}, {"BTLDIR_North", 0}, {"BTLDIR_East", 1},
    {"BTLDIR_South", 2},    {"BTLDIR_West", 3},  {"BTLDIR_Max", 4},
};

/// The rows of the scene director's table of easing curves.
constexpr Constant curves[] = {
    {"T_SIZE", INT32_MAX}, {"T_NONE", 0},    {"T_LERP", 1},  {"T_SIN", 2},    {"T_COS", 3},    {"T_SQRT", 4},
    {"T_SQRT2", 5},        {"T_SQRT3", 6},   {"T_SQRT4", 7}, {"T_POW", 8},    {"T_POW2", 9},   {"T_POW3", 10},
    {"T_POW4", 11},        {"T_RLERP", 12},  {"T_RSIN", 13}, {"T_RCOS", 14},  {"T_RSQRT", 15}, {"T_RSQRT2", 16},
    {"T_RSQRT3", 17},      {"T_RSQRT4", 18}, {"T_RPOW", 19}, {"T_RPOW2", 20}, {"T_RPOW3", 21}, {"T_RPOW4", 22},
    {"T_PI", 23},          {"T_PI2", 24},    {"T_PI3", 25},  {"T_PI4", 26},
};

// Eight directions clockwise from north, so the opposite is (d + 4) % 8: DIR_NE 1 gives DIR_SW 5.
// The one-letter names are further names for the four even numbers, so a number does not lead back
// to a single name. DIRID_SIZE is no count of directions and cannot bound a loop over them.
constexpr Constant directions[] = {
    {"DIRID_SIZE", INT32_MAX},
    {"DIR_NONE", -1},
    {"DIR_NORTH", 0},
    {"DIR_NE", 1},
    {"DIR_EAST", 2},
    {"DIR_SE", 3},
    {"DIR_SOUTH", 4},
    {"DIR_SW", 5},
    {"DIR_WEST", 6},
    {"DIR_NW", 7},
    {"DIR_N", 0},
    {"DIR_E", 2},
    {"DIR_S", 4},
    {"DIR_W", 6},
    {"DIR_U", 0},
    {"DIR_R", 2},
    {"DIR_D", 4},
    {"DIR_L", 6},
};

// The first three run on from 0, while EFFRSL_DEBUG stands apart, so a range check from 0 to 2
// does not cover it.
constexpr Constant effect_test_results[] = {
    {"EFFRSL_NONE", 0},
    {"EFFRSL_MENU", 1},
    {"EFFRSL_EVENT", 2},
    {"EFFRSL_DEBUG", 99},
};

// All are below 0, so they cannot coincide with a tag numbered from 0 up.
constexpr Constant director_tags[] = {
    {"TAG_Map", -1},
    {"TAG_Player", -10},
    {"TAG_Camera", -20},
};

// GMT_EXIT is the same number as `camp_back_id` and `camp_closed_result` in camp_screen.h. The
// values are written out separately, so a change on one side must be made on the other too.
constexpr Constant camp_menu_results[] = {
    {"GMT_EXIT", -100}, {"GMT_UNIT_CHANGE", -99}, {"GMT_SHOP", 0},   {"GMT_BUY", 1},
    {"GMT_SELL", 2},    {"GMT_STATUS", 3},        {"GMT_MIXING", 4},
};

}  // namespace

// A new table reaches scripts only once it has a line here. `camp_menu_results` is absent because
// it is registered by BindCampMenuConstants.
void BindConstants(Module& module) {
  module.Constants(markers);
  module.Constants(battle_results);
  module.Constants(races);
  module.Constants(battle_directions);
  module.Constants(curves);
  module.Constants(directions);
  module.Constants(effect_test_results);
  module.Constants(director_tags);
}

void BindCampMenuConstants(Module& gmenu) { gmenu.Constants(camp_menu_results); }

}  // namespace bindings
