/*
 * Translates result codes into the symbolic names that Windows and DirectX use for them, for the
 * log to show.
 */
#include "platform/result.h"

namespace platform {

std::string_view result_name(Result result) {
  // There is no default case, so that a compiler which checks switches over enumerations can warn
  // when a new result has no name here.
  switch (result) {
    case Result::Ok: return "S_OK";
    case Result::False: return "S_FALSE";
    case Result::Fail: return "E_FAIL";
    case Result::OutOfMemory: return "E_OUTOFMEMORY";
    case Result::DeviceNotRegistered: return "DIERR_DEVICENOTREG";
    case Result::InvalidArgument: return "E_INVALIDARG";
    case Result::DriverInternalError: return "D3DERR_DRIVERINTERNALERROR";
    case Result::WrongTextureFormat: return "D3DERR_WRONGTEXTUREFORMAT";
    case Result::NotFound: return "D3DERR_NOTFOUND";
    case Result::DeviceLost: return "D3DERR_DEVICELOST";
    case Result::DeviceNotReset: return "D3DERR_DEVICENOTRESET";
    case Result::NotAvailable: return "D3DERR_NOTAVAILABLE";
    case Result::InvalidCall: return "D3DERR_INVALIDCALL";
    case Result::OutOfVideoMemory: return "D3DERR_OUTOFVIDEOMEMORY";
    case Result::FileNotFound: return "ERROR_FILE_NOT_FOUND";
    case Result::UnsupportedStream: return "VFW_E_UNSUPPORTED_STREAM";
    case Result::BadSoundFormat: return "DSERR_BADFORMAT";
    case Result::NoSoundDriver: return "DSERR_NODRIVER";
    case Result::InvalidData: return "D3DXERR_INVALIDDATA";
  }
  // Reached by a number that is no enumerator, such as Result{5}, which the enumeration's fixed
  // underlying type allows.
  return "Unknown";
}

}  // namespace platform
