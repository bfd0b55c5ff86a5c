#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/object/ref.h"
#include "base/process/process.h"
#include "device/font/font.h"
#include "menu/balloon/balloon.h"

class CMenuWindow;

inline constexpr std::string_view title_process_name = "Title";

/// The title screen: it draws the title items, pictures among them, and lets the player pick one, which the script
/// then finds in "Result". The script goes on beneath it, and ends it with `ExitTitle`.
class CTitleProcess final : public CProcess {
 public:
  /// Made on top of the process stack, and remembered as the one title process.
  CTitleProcess();

  int Update(double step) override;
  int Draw() override;
  void End() override;

  /// Only the items, for a picture of the title.
  void DrawItems();

 private:
  ~CTitleProcess() override;

  void RunBelow(double step);
  void TakePendingChoice();
  void TakeInput();
  void FollowPointer();
  void MoveCursor(int32_t step);
  void Pick(int32_t item);
  void ShowBalloon(int32_t item);
  D3DFont* Font();

  Ref<D3DFont> font_;
};

/// Null when there is none.
CTitleProcess* TitleProcess();
/// Lets the title process go; the last reference deletes it.
void ReleaseTitleProcess();

void CloseTitleBalloon();

/// The entry menu of extras item `item`, with the texts of its entries.
void OpenExtrasMenu(int32_t item, const std::array<std::optional<std::string>, 8>& texts);
bool IsExtrasMenuOpen();

/// Calls "title_cg" at the label of the item's first name, or at "normal". False when nothing was called.
bool CallTitleVisual(int32_t item);

/// Calls the script named by the k-th name of the item of the last extras menu, at `label`.
bool CallExtras(int32_t k, const std::string& label);
