/*
 * Opens sound, graphics and input from the stored settings. OpenWindowAndDevices in startup.cpp
 * calls the three starters in the order sound, graphics, input. Failed graphics is the one outcome
 * that ends the start: the other two return nothing. A pad that does not open costs just the pad,
 * as the result goes into PadOpen.
 */
#include "app/startup/devices.h"

#include "app/startup/pad_identity.h"
#include "base/log/log.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/settings/volume.h"
#include "device/graphics/application.h"
#include "device/graphics/device_report.h"
#include "device/input/input.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace {

// Tries the stored pad first, with -1 as the port when a joystick alone is stored. If nothing is
// stored, or that pad does not open, the call without arguments makes the second attempt.
bool OpenPad(DIApplication& input) {
  const PadIdentity pad = ReadPadIdentity(PadState);
  if ((pad.port || pad.joystick) && succeeded(input.SetPadDevice(pad.joystick, pad.port.value_or(-1)))) return true;
  return succeeded(input.SetPadDevice());
}

}  // namespace

void StartSound() {
  LogPrintf("\r\n[DirectSound]");
  DirectSound::Create();
  CreateMusicWindow(static_cast<MusicDeviceKind>(MusicDevice));
  MusicSetVolume(GetMusicLevel());
}

bool StartGraphics() {
  LogPrintf("\r\n[Direct3D]");
  const auto type = static_cast<DeviceType>(ReadRegistryDword("DevType", static_cast<int32_t>(DeviceType::Hardware)));
  if (failed(D3DApp->SetDevice(0, type))) {
    platform::host().ask({.text = "Direct3Dの初期化に失敗しました。ビデオカードのドライバを更新するか、\r\n"
                                  "起動設定を変えてもだめな場合は動作基準を満たしていない可能性があります。"_sjis,
                          .caption = "エラー"_sjis,
                          .icon = platform::BoxIcon::Error});
    return false;
  }
  ReportVideoMemory();
  D3D_Device()->clear({.color = argb::black});
  return true;
}

void StartInput() {
  LogPrintf("\r\n[DirectInput]");
  DIApplication& input = DIApplication::Create();
  input.SetMouseDevice();
  input.SetKeyboardDevice();
  PadOpen = PadEnable && OpenPad(input);
}
