#pragma once

enum class SaveResult {
  Done = 0,
  ReadFailed = 1,  ///< The running game is untouched.
  WriteFailed = 2,
  DataFailed = 3,  ///< The game could not be stored, or not be resumed. After such a load there is no scene.
  NoSuchSlot = 4,
  Declined = 5,
};
