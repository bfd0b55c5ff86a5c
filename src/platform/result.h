#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

/// What a device operation answers. The numbers and names reach the log. A set top bit means failure.
enum class Result : uint32_t {
  Ok = 0,
  False = 1,  ///< It succeeded, but there was nothing to do.
  Fail = 0x80004005,
  OutOfMemory = 0x8007000E,
  DeviceNotRegistered = 0x80040154,
  InvalidArgument = 0x80070057,
  DriverInternalError = 0x88760827,
  WrongTextureFormat = 0x88760818,
  NotFound = 0x88760866,
  DeviceLost = 0x88760868,
  DeviceNotReset = 0x88760869,
  NotAvailable = 0x8876086A,
  InvalidCall = 0x8876086C,
  OutOfVideoMemory = 0x8876017C,
  FileNotFound = 0x80070002,
  UnsupportedStream = 0x80040265,
  BadSoundFormat = 0x88780064,
  NoSoundDriver = 0x88780078,
  InvalidData = 0x88760B59,
};

constexpr bool failed(Result result) { return static_cast<int32_t>(result) < 0; }
constexpr bool succeeded(Result result) { return !failed(result); }

/// The name under which the log shows a result, such as "E_FAIL".
std::string_view result_name(Result result);

}  // namespace platform
