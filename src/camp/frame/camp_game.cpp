/*
 * Runs four resets of camp state in turn and keeps no state itself.
 */
#include "camp/frame/camp_game.h"

#include "camp/data/camp_data.h"
#include "camp/frame/camp_units.h"
#include "camp/name/name_entry.h"
#include "camp/shop/shop.h"

void EndCampGame() {
  GameData_UnloadCampData();
  CampMenu_ForgetItemList();
  CampMenu_ForgetEntry();
  CampUnits_Reset();
}
