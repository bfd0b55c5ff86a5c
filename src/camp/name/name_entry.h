#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CGameMenu;
class CMenuWindow;

// Name entry: up to eight full-width characters picked from the grid of "gmInputName.dat". The entered text stays in
// one buffer that the script reads afterwards; nothing here checks or stores it elsewhere. The password form has its
// own prompt, the mark "{25}", no "元に戻す" and always "-やめる-".

/// The characters a name holds, and its bytes.
constexpr int32_t name_entry_characters = 8;
constexpr size_t name_entry_bytes = 2 * name_entry_characters;

/// Opens "Input" (the grid, below `parent`), "Name" (the entry) and "OkName" (the commands) and starts with `text`,
/// which is cut to whole characters within 16 bytes. Answers the command window.
CMenuWindow* CampMenu_InputName(CGameMenu* parent, int32_t unit_id, int32_t value, std::string_view text,
                                bool password);

/// Starts the entry, and the text that "元に戻す" returns to, with `text`.
void CampMenu_SetEntryText(std::string_view text);
/// At the eighth character a new one replaces the last.
void CampMenu_AppendChar(std::string_view character);
void CampMenu_DeleteChar();
void CampMenu_RestoreEntry();
/// Shows the entry, with a "＊" for every free place, in "Name".
void CampMenu_RefreshEntry();

/// The entry as the script reads it.
std::string CampMenu_EntryText();
/// How many characters it holds.
int32_t CampMenu_EntryLength();
/// Empties the entry and what it restores, as before the first screen of a game.
void CampMenu_ForgetEntry();

/// The notice behind the script's GM_AddUnit.
void CampMenu_ShowJoinNotice();
