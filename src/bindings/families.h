#pragma once

#include "bindings/binder/module.h"

/// The families of the script interface. Each has a file of its own, a line here and one in `OpenScriptApi`.
namespace bindings {

void BindVariables(Module& module);
void BindSystem(Module& module);
void BindSystemFlags(Module& module);
void BindVisuals(Module& module);
void BindVisualAnimation(Module& module);
void BindBackdrop(Module& module);
void BindSounds(Module& module);
void BindMessageText(Module& module);
void BindPages(Module& module);
void BindChoices(Module& module);
void BindSaves(Module& module);
void BindLinks(Module& module);
void BindOnline(Module& module);
void BindRandom(Module& module);
void BindValues(Module& module);
void BindConstants(Module& module);
void BindSceneObjects(Module& module);
void BindSceneDirector(Module& module);
void BindEffectTest(Module& module);
void BindTitle(Module& module);
void BindUserIcons(Module& module);
void BindStaffRoll(Module& module);
void BindBattlePort(Module& module);

// These fill the table `gmenu`.
void BindCampMenuConstants(Module& gmenu);
void BindCampMenus(Module& gmenu);

}  // namespace bindings
