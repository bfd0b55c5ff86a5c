/*
 * Runs rows of the effect handler table against three targets and checks what lands in the global
 * effect list. Made clears the list, runs one handler with a marker over the scene's targets and
 * counts the effects of a given class. It leaves those effects alive, so a test can step them
 * afterwards and look at the slots they draw into.
 */
#include "battle/staging/effects/handler_table.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>

#include "battle/staging/effects/handler.h"
#include "battle/staging/staging_scene.h"
#include "effect/battle/basic/explode.h"
#include "effect/battle/basic/smoke.h"
#include "effect/battle/elements/fire_storm.h"
#include "effect/battle/elements/ice.h"
#include "effect/battle/elements/wind.h"
#include "effect/battle/hits/items.h"
#include "effect/battle/missiles/arrow.h"
#include "effect/battle/missiles/projectile.h"
#include "effect/battle/status/downer.h"
#include "effect/battle/status/healing.h"
#include "effect/battle/status/poison.h"
#include "effect/battle/status/revival.h"
#include "effect/battle/status/upper.h"
#include "effect/list/effect_slots.h"
#include "effect/support/effect_test.h"

namespace {

using namespace velmo::battle;
using namespace efEffect;

/// The handlers whose row makes an effect object of its own, on each of the three targets.
class HandlerTable : public StagingScene {
 protected:
  /// How many effects of the class the code made on the three targets.
  int Made(int32_t code, const std::type_info& effect_class) {
    // Several codes share a class, so leftovers from an earlier code would be counted as well.
    ClearAllEffects();
    weak_units_marker_t marker(target_list);
    // The same marker fills both marker arguments, so either one leads the handler to the three
    // targets.
    effect_context_t context(user_mark, {7, 8}, {}, marker, marker);
    context.params = Params(R"({"to": [6]})");
    // The code is a plain index, so it has to be a row of the table; a negative one would turn
    // into a huge index.
    run_handler(effect_handler_table()[static_cast<size_t>(code)], context);
    int count = 0;
    for (int i = 0; i < EffectList().Size(); ++i) {
      const CEffect* effect = EffectList().At(i);
      // typeid gives the exact dynamic class, so an effect derived from the expected class is not
      // counted. The null test comes first because typeid on a dereferenced null pointer throws.
      if (effect && std::type_index(typeid(*effect)) == std::type_index(effect_class)) ++count;
    }
    return count;
  }

  mark_t user_mark = mark_t::on_unit(actor.get());
};

TEST_F(HandlerTable, EachCodeMakesItsOwnEffectOnEveryMark) {
  const struct {
    int32_t code;
    // A type_info cannot be copied, so the cases hold references; the objects last until the
    // program ends.
    const std::type_info& effect_class;
  } cases[] = {
      {1, typeid(CDowner)},      {2, typeid(CExplode)},        {4, typeid(CSmoke)},        {20, typeid(CHealing)},
      {21, typeid(CHealing)},    {22, typeid(CHealing)},       {23, typeid(CAreaHealing)}, {24, typeid(CHealing)},
      {25, typeid(CRevival)},    {27, typeid(CCureBadStatus)}, {37, typeid(CBatFailItem)}, {38, typeid(CDowner)},
      {39, typeid(CDowner)},     {40, typeid(CDowner)},        {41, typeid(CUpper)},       {45, typeid(CUpper)},
      {47, typeid(CFireStorm)},  {49, typeid(CGlaciation)},    {56, typeid(CWindSonic)},   {57, typeid(CTornado)},
      {67, typeid(CProjectile)}, {72, typeid(CProjectile)},    {73, typeid(CArrow)},       {74, typeid(CArrow)},
      {84, typeid(CUpper)},      {85, typeid(CUpper)},         {90, typeid(CHealing)},     {94, typeid(CMorningShot)},
  };
  for (const auto& c : cases) EXPECT_EQ(Made(c.code, c.effect_class), 3) << "code " << c.code;
}

TEST_F(HandlerTable, TheTwoBlackColumnsGlowOrCover) {
  // Both codes make a CUpper, so the class cannot tell them apart; the slot that receives
  // particles does.
  const struct {
    int32_t code;
    Slot shown, not_shown;
  } cases[] = {{84, Slot::Additive, Slot::Blended}, {85, Slot::Blended, Slot::Additive}};
  for (const auto& c : cases) {
    // The count is ignored here; the call is made for the effects that it leaves in the list.
    Made(c.code, typeid(CUpper));
    RunEffects(0.05);
    EXPECT_FALSE(ParticlesIn(c.shown).empty()) << "code " << c.code;
    EXPECT_TRUE(ParticlesIn(c.not_shown).empty()) << "code " << c.code;
  }
}

}  // namespace
