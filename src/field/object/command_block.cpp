/*
 * Records timed commands for scene objects and plays them back. BeginBlock stores the object's six
 * values and makes the block current, the Cmd_ functions append to the current block, and RunBlock
 * advances the block's clock and works the values out afresh from the stored ones. Interpolated
 * values therefore do not build up from step to step, while switches, parameters and animations
 * fire once, when the clock passes their start. SceneCommandBlocks owns the blocks that play;
 * CurrentBlock only tells where the next command goes.
 */
#include "field/object/command_block.h"

#include <algorithm>
#include <cmath>

namespace tessar {

namespace {

// Indices into SceneValues: the order has to match the list that ReadValues builds.
enum Value { pos_value, offset_value, scale_value, center_value, angle_value, color_value };

// The fourth float is padding; Vector3Of drops it again.
std::array<float, 4> Widen(math::Vector3 v) { return {v.x, v.y, v.z, 0}; }
std::array<float, 4> Widen(math::Vector4 v) { return {v.x, v.y, v.z, v.w}; }
math::Vector3 Vector3Of(const std::array<float, 4>& v) { return {v[0], v[1], v[2]}; }
math::Vector4 Vector4Of(const std::array<float, 4>& v) { return {v[0], v[1], v[2], v[3]}; }

SceneValues ReadValues(const CObject& object) {
  return {Widen(object.GetPos()),    Widen(object.GetOffset()), Widen(object.GetScale()),
          Widen(object.GetCenter()), Widen(object.GetAngle()),  Widen(object.GetColor())};
}

// Position goes first because a setter can touch other values: on a CCameraObj, SetPos rewrites
// the angle and scale.z, and the later SetScale and SetAngle then put the block's own values
// there.
void ApplyValues(CObject& object, const SceneValues& values) {
  object.SetPos(Vector3Of(values[pos_value]));
  object.SetOffset(Vector3Of(values[offset_value]));
  object.SetScale(Vector3Of(values[scale_value]));
  object.SetCenter(Vector3Of(values[center_value]));
  object.SetAngle(Vector3Of(values[angle_value]));
  object.SetColor(Vector4Of(values[color_value]));
}

/// Which value an interpolated command drives, and how many of its components.
struct Driven {
  Value value;
  int components;
};

std::optional<Driven> DrivenBy(int32_t type) {
  switch (type) {
    case SceneCommand::Pos: return Driven{pos_value, 3};
    case SceneCommand::Offset: return Driven{offset_value, 3};
    case SceneCommand::Scale: return Driven{scale_value, 3};
    case SceneCommand::Center: return Driven{center_value, 3};
    case SceneCommand::Angle: return Driven{angle_value, 3};
    case SceneCommand::Color: return Driven{color_value, 4};
    default: return std::nullopt;
  }
}

/// The share of its duration that a started command has run; a command without duration is done at once, and one
/// with a negative duration stays at its start.
float Progress(const SceneCommand& command, double now) {
  // Catches 0 before the division, and NaN because std::clamp would let it through.
  if (command.duration == 0 || std::isnan(command.duration)) return 1;
  // With start 2 and duration 4, time 3 gives 0.25, and time 7 gives 1.25, which is clamped to 1.
  return static_cast<float>(std::clamp((now - command.start) / command.duration, 0.0, 1.0));
}

// Writes the present value to output and moves base to where the command will end, so the next
// command on the same value starts from that end even if this one is still running. With straight
// curves and a base of 0, take a move to 10 over seconds 0 to 2 and a move to 4 over seconds 1 to
// 2: at 1.5 the first gives 7.5 and leaves base at 10, then the second replaces it with 10 + (4 -
// 10) * 0.5 = 7.
void Interpolate(const SceneCommand& command, Driven driven, float weight, float end_weight, SceneValues& output,
                 SceneValues& base) {
  for (int i = 0; i < driven.components; ++i) {
    const float target = command.target[i];
    if (std::isnan(target)) continue;
    float& from = base[driven.value][i];
    output[driven.value][i] = from + (target - from) * weight;
    // A curve that returns to 0, such as t_rlerp, has an end weight of 0 and leaves base as it
    // was.
    from = from + (target - from) * end_weight;
  }
}

/// Runs a one-shot command in the step that passes its start.
void Fire(const SceneCommand& command, CObject& object, double now) {
  switch (command.type) {
    case SceneCommand::TimeRate: object.SetTimeRate(command.rate); break;
    case SceneCommand::Active: object.SetFlag(CObject::active_flag, command.on); break;
    case SceneCommand::Visible: object.SetFlag(CObject::visible_flag, command.on); break;
    case SceneCommand::Remove: object.SetFlag(CObject::removed_flag, command.on); break;
    case SceneCommand::Param: object.SetParam(command.index, command.value); break;
    case SceneCommand::Anime:
      object.ResetAnime();
      // Passes the time by which the step overshot the start: a command at 1.0 that fires at 1.02
      // hands over 0.02.
      object.SetAnime(command.animeName, command.loop, now - command.start);
      break;
    case SceneCommand::Backup: object.Backup(); break;
    default: break;
  }
}

// A block whose object has died locks to null, so it cannot match a new object at the same
// address.
BlockHandle FindBlockHandle(const CObject* object) {
  const auto found = std::ranges::find_if(
      SceneCommandBlocks, [object](const BlockHandle& block) { return block->object.lock().get() == object; });
  return found == SceneCommandBlocks.end() ? nullptr : *found;
}

// The caller must pass a handle of its own. A reference to CurrentBlock would turn null before the
// erase, and one into the list would change while the erase shifts the elements.
void Remove(const BlockHandle& block) {
  if (CurrentBlock == block) CurrentBlock = nullptr;
  std::erase(SceneCommandBlocks, block);
}

void Queue(SceneCommand command) {
  if (CurrentBlock) CurrentBlock->commands.push_back(std::move(command));
}

// The curve is looked up once, at queueing. The name is copied, since the view may not outlive the
// call, and serves EvalCurve when the table has no such curve.
SceneCommand Command(int32_t type, double start, double duration = 0, std::string_view curve = {}) {
  return {
      .type = type, .start = start, .duration = duration, .curve = FindCurve(curve), .curveName = std::string(curve)};
}

void QueueTarget(int32_t type, double start, double duration, std::string_view curve, std::array<float, 4> target) {
  SceneCommand command = Command(type, start, duration, curve);
  command.target = target;
  Queue(std::move(command));
}

void QueueSwitch(int32_t type, double start, bool on) {
  SceneCommand command = Command(type, start);
  command.on = on;
  Queue(std::move(command));
}

}  // namespace

bool BeginBlock(const ObjectHandle& object) {
  if (!object) return false;
  RemoveBlock(object.get());
  auto block = std::make_shared<SceneCommandBlock>();
  block->object = object;
  // Each step starts from this copy, so a position set on the object from elsewhere while the
  // block plays is written over by the next step.
  block->base = ReadValues(*object);
  SceneCommandBlocks.push_back(block);
  CurrentBlock = std::move(block);
  return true;
}

bool RunBlock(const ObjectHandle& object, double step) {
  // A script curve may begin another block for the object, which drops this one from the list: it lives on until the
  // step is done, and so does the object.
  const BlockHandle block = FindBlockHandle(object.get());
  if (!block) return false;
  if (block->commands.empty()) {
    Remove(block);
    return false;
  }
  const double old = block->time;
  block->time = old + step;
  const double now = block->time;
  // output is what the object gets in this step; base is where the next command on a value starts
  // from.
  SceneValues output = block->base;
  SceneValues base = block->base;
  bool finished = false;
  // Walked by index, and each command copied, as a curve may queue more commands on the current block.
  for (size_t i = 0; i < block->commands.size(); ++i) {
    const SceneCommand command = block->commands[i];
    // The start must lie strictly before the new time, and crossing asks that it was not before
    // the old one. With steps ending at 0.5 and 1.0, a command at 0.5 waits in the first step and
    // fires in the second; a step of 0 fires nothing.
    if (!(command.start < now)) continue;
    const bool crossing = old <= command.start;
    const float weight = EvalCurve(command.curve, command.curveName, Progress(command, now));
    // A script curve is thus called twice a step for a started command, at its present share and
    // at 1.
    const float end_weight = EvalCurve(command.curve, command.curveName, 1);
    if (const std::optional<Driven> driven = DrivenBy(command.type)) {
      Interpolate(command, *driven, weight, end_weight, output, base);
    } else if (command.type == SceneCommand::End) {
      // Only noted here: the commands after it still run, and their values are applied before the
      // block goes.
      finished = true;
    } else if (command.type == SceneCommand::Restore) {
      // Repeated in each step from its start on, because the step began again from the stored
      // base. Commands later in the list then start from the restored values.
      object->Restore();
      output = base = ReadValues(*object);
    } else if (crossing) {
      Fire(command, *object, now);
    }
  }
  ApplyValues(*object, output);
  // If a curve has begun a new block for the object meanwhile, this finds neither the list entry
  // nor CurrentBlock equal to the old block and leaves the new one alone.
  if (finished) Remove(block);
  return true;
}

// The list keeps ownership: the pointer is good only until the block is removed or replaced.
SceneCommandBlock* FindBlock(const CObject* object) { return FindBlockHandle(object).get(); }

bool RemoveBlock(const CObject* object) {
  const BlockHandle block = FindBlockHandle(object);
  if (!block) return false;
  Remove(block);
  return true;
}

void ClearBlocks() {
  // Moved out first, so both globals are already empty when the blocks are destroyed at the end of
  // the function.
  const std::vector<BlockHandle> blocks = std::exchange(SceneCommandBlocks, {});
  CurrentBlock = nullptr;
}

void Cmd_Begin(int32_t tag) { BeginBlock(FindObjectHandle(tag)); }

// Ends the writing, not the playing: the block stays in the list until its clock passes the given
// time.
bool Cmd_End(double time) {
  if (!CurrentBlock) return false;
  Queue(Command(SceneCommand::End, time));
  CurrentBlock = nullptr;
  return true;
}

int32_t Cmd_GetTag() {
  // The block holds its object weakly, so the object can be gone while the script still writes;
  // that also gives 0.
  const ObjectHandle object = CurrentBlock ? CurrentBlock->object.lock() : nullptr;
  return object ? object->tag : 0;
}

void Cmd_SetTimeRate(double start, double duration, std::string_view curve, double rate) {
  SceneCommand command = Command(SceneCommand::TimeRate, start, duration, curve);
  command.rate = rate;
  Queue(std::move(command));
}

void Cmd_SetActive(double start, bool on) { QueueSwitch(SceneCommand::Active, start, on); }
void Cmd_SetVisible(double start, bool on) { QueueSwitch(SceneCommand::Visible, start, on); }
void Cmd_SetRemove(double start, bool on) { QueueSwitch(SceneCommand::Remove, start, on); }

void Cmd_SetParam(double start, int32_t index, int32_t value) {
  SceneCommand command = Command(SceneCommand::Param, start);
  command.index = index;
  command.value = value;
  Queue(std::move(command));
}

void Cmd_SetPos(double start, double duration, std::string_view curve, float x, float y, float z) {
  QueueTarget(SceneCommand::Pos, start, duration, curve, {x, y, z, 0});
}

void Cmd_SetOffset(double start, double duration, std::string_view curve, float x, float y, float z) {
  QueueTarget(SceneCommand::Offset, start, duration, curve, {x, y, z, 0});
}

void Cmd_SetScale(double start, double duration, std::string_view curve, float x, float y, float z) {
  QueueTarget(SceneCommand::Scale, start, duration, curve, {x, y, z, 0});
}

void Cmd_SetCenter(double start, double duration, std::string_view curve, float x, float y, float z) {
  QueueTarget(SceneCommand::Center, start, duration, curve, {x, y, z, 0});
}

void Cmd_SetAngle(double start, double duration, std::string_view curve, float pitch, float yaw, float roll) {
  QueueTarget(SceneCommand::Angle, start, duration, curve, {pitch, yaw, roll, 0});
}

void Cmd_SetColor(double start, double duration, std::string_view curve, float r, float g, float b, float a) {
  QueueTarget(SceneCommand::Color, start, duration, curve, {r, g, b, a});
}

void Cmd_SetAnime(double start, double duration, std::string_view name, bool loop) {
  SceneCommand command = Command(SceneCommand::Anime, start, duration);
  command.animeName = std::string(name);
  command.loop = loop;
  Queue(std::move(command));
}

void Cmd_SetBackup(double start) { Queue(Command(SceneCommand::Backup, start)); }
void Cmd_SetRestore(double start) { Queue(Command(SceneCommand::Restore, start)); }

}  // namespace tessar
