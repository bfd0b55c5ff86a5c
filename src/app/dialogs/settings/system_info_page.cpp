/*
 * Shows the machine and its devices as a table of facts, or the log as text when the detail box is
 * ticked. Both views are built at once, and a flag they share decides which one is visible. The
 * copy button takes the log in either case.
 */
#include "app/dialogs/form/controls.h"
#include "app/dialogs/settings/pages.h"
#include "app/dialogs/support.h"
#include "base/system/system_information.h"
#include "base/text/byte_size.h"
#include "device/graphics/application.h"
#include "device/sound/direct_sound.h"
#include "platform/files/drives.h"
#include "platform/text/sjis.h"

namespace {

/// `clock` is in hundredths of a megahertz.
std::string FormatClock(uint32_t clock) {
  // Works in integers and cuts off instead of rounding: 305678 gives 3 and 5678 / 1000 = 5, which
  // the padding turns into 3.05GHz. Below one gigahertz both decimals of the megahertz are kept.
  constexpr uint32_t megahertz = 100, gigahertz = 1000 * megahertz;
  return clock >= gigahertz ? fmt::sprintf("%d.%02dGHz", clock / gigahertz, clock % gigahertz / 1000)
                            : fmt::sprintf("%d.%02dMHz", clock / megahertz, clock % megahertz);
}

void AddFact(Form table, const std::string& name, const std::string& value) {
  const Form row = table.Row();
  row.Label(name);
  row.Field(value);
}

void AddMachine(Form table) {
  const SystemInformation& system = GetSystemInformation();
  AddFact(table, "CPU", system.processor_name);
  AddFact(table, "クロック"_sjis, FormatClock(system.processor_frequency));
  AddFact(table, "メモリ"_sjis, FormatByteSize(system.physical_memory));
  AddFact(table, "OS", system.operating_system);

  // The drive is looked up by the first character of temporary_drive. If it is not among the known
  // drives, the three rows remain with empty values.
  const auto drive = system.drives.find(platform::temporary_drive.front());
  const bool found = drive != system.drives.end();
  AddFact(table, "ドライブ"_sjis, found ? fmt::sprintf("%c:", drive->first) : "");
  AddFact(table, "容量"_sjis, found ? FormatByteSize(drive->second.total_bytes) : "");
  AddFact(table, "空き容量"_sjis, found ? FormatByteSize(drive->second.free_bytes) : "");
}

void AddDevices(Form table) {
  const auto& [card, driver, version] = D3DApp->Identifier();
  AddFact(table, "ビデオカード"_sjis, card);
  AddFact(table, "ドライバ"_sjis, fmt::sprintf("%d.%02d.%02d.%04d", version[0], version[1], version[2], version[3]));

  const SoundDriver sound =
      GetSoundDrivers().empty() ? SoundDriver{.version = "0.00.00.0000"} : GetSoundDrivers().front();
  AddFact(table, "サウンドカード"_sjis, sound.name);
  AddFact(table, "ドライバ"_sjis, sound.version);
}

void CopyLog() {
  // An empty log leaves the clipboard as it was.
  if (const std::string log = LoadLogText(); !log.empty()) CopyToClipboard(log);
}

}  // namespace

void BuildSystemInfoPage(Form page) {
  // The flag has to outlive this function. The two visibility conditions hold the shared pointer
  // and so keep it alive for the check box, whose binding is given only the integer itself.
  const auto detailed = std::make_shared<int32_t>(0);
  const Form summary = page.VisibleIf([detailed] { return !*detailed; });
  const Form facts = summary.Table(1);
  AddMachine(facts);
  AddDevices(facts);
  summary.Stretch();
  // This text is read once, while the page is built, whereas CopyLog loads the log again at each
  // press.
  page.VisibleIf([detailed] { return *detailed; }).TextView(LoadLogText()).FixedPitch();

  const Form row = page.Row();
  row.Check("詳細表示"_sjis, Bind(*detailed)).Tip("動作環境の表示を切り替えます。"_sjis);
  row.Stretch();
  row.Button("コピー(&C)"_sjis, CopyLog)
      .Tip("現在の動作環境などをクリップボードにコピーします。\r\nサポートメールを送る際にCtrl+Vで貼り付けます。"_sjis);
}
