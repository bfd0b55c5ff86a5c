/*
 * Builds one column for men and one for women, each with a group switch above a check box and a
 * volume button per character. A change to a row is stored at once, and a group switch marks its
 * members without touching their own switches. A character who is hidden until heard counts as
 * known once a setting is stored for them, which is why changes to many rows write only the stored
 * ones. VoiceSkip alone waits for the page to close.
 */
#include "app/dialogs/settings/pages.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "device/sound/cache/sound_cache.h"
#include "device/sound/direct_sound.h"
#include "platform/text/sjis.h"
#include "scenario/voice/voice_characters.h"
#include "scenario/voice/voice_player.h"
#include "scenario/voice/voice_settings.h"

namespace {

constexpr bool men = false, women = true;

std::string_view GroupValueName(bool female) { return female ? "female" : "male"; }

bool IsKnown(size_t row) { return !VoiceCharacters()[row].hidden_until_heard || ReadStoredVoiceSetting(row); }

/// A row that is not stored stays so, or its character would count as met.
void UpdateStoredRow(size_t row) {
  if (ReadStoredVoiceSetting(row)) WriteVoiceSetting(row);
}

// Writes the row even if it was not stored before, which would make a hidden character known. The
// controls that lead here are therefore disabled for unknown rows.
void SetRow(size_t row, int32_t volume, bool on) {
  SetVoiceSetting(VoiceCharacters()[row].control, volume, on);
  WriteVoiceSetting(row);
}

void SetGroup(bool female, bool on) {
  WriteRegistryDwordIfChanged(voice_section, GroupValueName(female), on, 1);
  for (size_t row = 0; row < voice_character_count; ++row) {
    if (VoiceCharacters()[row].female != female) continue;
    // Kept apart from the member's own off flag, so switching the group on again brings back each
    // voice as the player had set it.
    VoiceSettingOf(row).group_off = !on;
    UpdateStoredRow(row);
  }
}

void ResetVoices() {
  ResetOptions({&VoiceSkip});
  for (const bool female : {men, women})
    DeleteRegistryValue(RegistryHive::Product, voice_section, GroupValueName(female));
  // Each character goes back to full volume and on in memory, whether known or not.
  for (size_t row = 0; row < voice_character_count; ++row) {
    SetVoiceSetting(VoiceCharacters()[row].control, full_volume, true);
    UpdateStoredRow(row);
  }
}

Ref<DSSound> LoadSample(size_t row) {
  const std::string_view own = VoiceCharacters()[row].sample;
  // Prefers the last voice heard from the character, then the sample of their own, and last the
  // common preview voice.
  const std::string name = GetLastVoice(row).value_or(std::string(own.empty() ? preview_voice : own));
  return LoadSound(GetResourcePath(ResourceKey::Voice, name), 0, velmo::sound::voice_file_gain());
}

std::string VolumeTip(std::string_view name) { return fmt::sprintf("%sの音量を調整します。"_sjis, name); }

// Edits a copy of the volume, and only a dialog that ends with true hands it to SetRow, so
// cancelling changes nothing. The closures refer to local variables, which is sound because
// RunDialog returns only after the dialog has ended.
void AdjustVolume(size_t row) {
  const std::string_view name = VoiceCharacters()[row].label;
  int32_t volume = VoiceSettingOf(row).volume;
  Ref<DSSound> preview;
  const auto apply = [&] {
    if (preview) preview->SetVolume(AttenuationForVoice(volume));
  };
  const auto on_drag = [&](bool held) {
    // The volume is applied between loading and playing so that the preview starts at the level
    // shown. Releasing the slider drops the sound, and apply then finds nothing to change.
    preview = held ? LoadSample(row) : nullptr;
    apply();
    if (preview) preview->Play(true);
  };
  const auto build = [&](Form dialog) {
    constexpr int32_t tick = 10;
    const Form line = dialog.Row();
    line.Slider(Bind(volume, apply), {0, full_volume, tick}).OnDrag(on_drag).Tip(VolumeTip(name));
    line.Number(Bind(volume, apply), {.high = full_volume}).Tip(VolumeTip(name));
    line.Label("%");
    line.Button("OK", [dialog] { dialog.EndDialog(true); }).Default();
  };
  if (RunDialog(name, build, DialogPlace::AbovePointer)) SetRow(row, volume, !VoiceSettingOf(row).off);
}

void AddRow(Form line, size_t row) {
  const VoiceCharacter& character = VoiceCharacters()[row];
  // The name is settled while the page is built, whereas the conditions below are asked anew each
  // time.
  const std::string name = IsKnown(row) ? std::string(character.label) : "？？？"_sjis;
  const auto usable = [row, female = character.female] { return IsKnown(row) && IsVoiceGroupOn(female); };
  // Looks at the character's own switch only, so the box keeps its tick while the group is off.
  // The volume button needs both this and a usable row.
  const auto is_on = [row] { return !VoiceSettingOf(row).off; };
  line.Check(name, {is_on, [row](int32_t on) { SetRow(row, VoiceSettingOf(row).volume, on); }})
      .EnabledIf(usable)
      .Tip(fmt::sprintf("%sの音声をON/OFFします。"_sjis, name));
  line.Button([row] { return fmt::sprintf("%d %%", VoiceSettingOf(row).volume); }, [row] { AdjustVolume(row); })
      .EnabledIf([usable, is_on] { return usable() && is_on(); })
      .Tip(VolumeTip(name));
}

void AddGroup(Form place, bool female, const std::string& title, std::string_view tip) {
  place.Check(title, {[female] { return IsVoiceGroupOn(female); }, [female](int32_t on) { SetGroup(female, on); }})
      .Tip(tip);
  constexpr int name_column = 0, columns_for_women = 2;
  const Form table = place.Group({}).Table(name_column);
  std::optional<Form> line;
  int placed = 0;
  for (size_t row = 0; row < voice_character_count; ++row) {
    if (VoiceCharacters()[row].female != female) continue;
    // Men get a row each. Women go two to a row: the counts 0 and 2 start a new one, while 1 and 3
    // join the row before. The first match in either group starts a row, so the line is set before
    // it is used.
    if (!female || placed++ % columns_for_women == 0) line = table.Row();
    AddRow(*line, row);
  }
  place.Stretch();
}

}  // namespace

void BuildVoicePage(Form page) {
  const Form groups = page.Row();
  AddGroup(groups.Column(), men, "男性"_sjis, "男性陣全ての音声をON/OFFします。"_sjis);
  AddGroup(groups.Column(), women, "女性"_sjis, "女性陣全ての音声をON/OFFします。"_sjis);
  page.Check("メッセージを進めるとき、音声を止める"_sjis, Bind(VoiceSkip))
      .Tip(
          "シナリオパートで次のメッセージへ進めるときに、\r\n再生中の音声を止め、次の音声を聞き取りやすくします。"_sjis);
  page.ResetButton(ResetVoices);
  page.OnClose([] { SaveOptions({&VoiceSkip}); });
}
