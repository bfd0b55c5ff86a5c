#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "field/object/curves.h"
#include "field/object/scene_object.h"

namespace tessar {

/// One timed change that a script queued for an object. Times are seconds from the beginning of its block.
struct SceneCommand {
  enum Type : int32_t {
    End = 1,
    TimeRate = 2,
    Active = 3,
    Visible = 4,
    Remove = 5,
    Param = 6,
    Pos = 7,
    Offset = 8,
    Scale = 9,
    Center = 10,
    Angle = 11,
    Color = 12,
    Anime = 13,
    Backup = 14,
    Restore = 15,
  };

  int32_t type = End;
  double start = 0;
  double duration = 0;
  CurveFunction curve = nullptr;
  std::string curveName;  ///< As the script gave it; a script function of this name eases when `curve` is null.
  /// The target of an interpolated command, by component; NaN leaves that component alone.
  std::array<float, 4> target{};
  double rate = 0;
  bool on = false;
  int32_t index = 0;
  int32_t value = 0;
  std::string animeName;
  bool loop = false;
};

/// The six values that a block drives: position, offset, scale, centre, angle and colour, as four floats each.
using SceneValues = std::array<std::array<float, 4>, 6>;

/// The commands of one object with the state that it had when the block began.
struct SceneCommandBlock {
  std::weak_ptr<CObject> object;
  double time = 0;  ///< Seconds that the block has run.
  SceneValues base{};
  std::vector<SceneCommand> commands;  ///< In the order that they were queued.
};

using BlockHandle = std::shared_ptr<SceneCommandBlock>;

/// At most one block an object, in the order that they were begun.
inline std::vector<BlockHandle> SceneCommandBlocks;
/// The block that the script is writing, or null.
inline BlockHandle CurrentBlock;

/// Replaces the object's block with a new, empty one, which becomes current. False for no object.
bool BeginBlock(const ObjectHandle& object);
/// Plays the object's block for `step` seconds. False when it has none, or an empty one, which goes.
bool RunBlock(const ObjectHandle& object, double step);
SceneCommandBlock* FindBlock(const CObject* object);
bool RemoveBlock(const CObject* object);
/// Empties the block list; no block is current.
void ClearBlocks();

// What the scripts call. A command queued while no block is current is dropped.

void Cmd_Begin(int32_t tag);
bool Cmd_End(double time);
/// The tag of the current block's object; 0 without one.
int32_t Cmd_GetTag();
void Cmd_SetTimeRate(double start, double duration, std::string_view curve, double rate);
void Cmd_SetActive(double start, bool on);
void Cmd_SetVisible(double start, bool on);
void Cmd_SetRemove(double start, bool on);
void Cmd_SetParam(double start, int32_t index, int32_t value);
void Cmd_SetPos(double start, double duration, std::string_view curve, float x, float y, float z);
void Cmd_SetOffset(double start, double duration, std::string_view curve, float x, float y, float z);
void Cmd_SetScale(double start, double duration, std::string_view curve, float x, float y, float z);
void Cmd_SetCenter(double start, double duration, std::string_view curve, float x, float y, float z);
/// Takes the angles in the order pitch, yaw, roll.
void Cmd_SetAngle(double start, double duration, std::string_view curve, float pitch, float yaw, float roll);
void Cmd_SetColor(double start, double duration, std::string_view curve, float r, float g, float b, float a);
void Cmd_SetAnime(double start, double duration, std::string_view name, bool loop);
void Cmd_SetBackup(double start);
void Cmd_SetRestore(double start);

}  // namespace tessar
