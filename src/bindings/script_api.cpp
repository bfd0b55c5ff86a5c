/*
 * Sets up a Lua state for the game's scripts: it opens tolua++, registers the script types, then
 * has one family of bindings after another add its functions to the globals. The camp menu
 * families go into a nested module, gmenu, instead.
 */
#include "bindings/script_api.h"

#include <tolua++.h>

#include "bindings/families.h"
#include "bindings/values/records.h"

using namespace bindings;

void OpenScriptApi(lua_State* state) {
  tolua_open(state);
  // These names are registered before the families run, because tolua++ looks a type up by name
  // when a bound function takes or returns it.
  for (const char* type : {USERICONINF::script_type, ITEMSTOCK::script_type, BOOL::script_type}) {
    tolua_usertype(state, type);
  }

  Module globals(state);
  BindVariables(globals);
  BindSystem(globals);
  BindSystemFlags(globals);
  BindVisuals(globals);
  BindVisualAnimation(globals);
  BindBackdrop(globals);
  BindSounds(globals);
  BindMessageText(globals);
  BindPages(globals);
  BindChoices(globals);
  BindSaves(globals);
  BindLinks(globals);
  BindOnline(globals);
  BindRandom(globals);
  BindValues(globals);
  BindConstants(globals);
  BindSceneObjects(globals);
  BindSceneDirector(globals);
  BindEffectTest(globals);
  BindTitle(globals);
  BindUserIcons(globals);
  BindStaffRoll(globals);
  BindBattlePort(globals);

  Module gmenu(globals, "gmenu");
  BindCampMenuConstants(gmenu);
  BindCampMenus(gmenu);
}
