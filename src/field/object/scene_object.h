#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

/// The scriptable things of the effect test world: its field, its character and its camera. Scripts find them by tag.
namespace tessar {

/// Tags that the effect test gives its objects; scripts know them as `TAG_Map`, `TAG_Player` and `TAG_Camera`.
inline constexpr int32_t tag_map = -1;
inline constexpr int32_t tag_player = -10;
inline constexpr int32_t tag_camera = -20;

/// The base of every scene object. Angles are kept as {pitch, yaw, roll} in radians, colours as red, green, blue and
/// alpha from 0 to 1. The kinds override what they need of the operations below.
class CObject : public std::enable_shared_from_this<CObject> {
 public:
  enum Kind : int32_t { Base = 0, Sprite = 2, Model = 3, Field = 5, Camera = 6 };

  static constexpr uint8_t active_flag = 0x1;   ///< It is updated.
  static constexpr uint8_t visible_flag = 0x2;  ///< It is drawn.
  static constexpr uint8_t removed_flag = 0x4;  ///< It leaves the list after the update.

  explicit CObject(int32_t kind = Base) : kind(kind) {}
  virtual ~CObject();
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  /// The class name that the log shows.
  virtual const char* ClassName() const { return "tessar::CObject"; }

  virtual void Unload() {}
  virtual bool Load(std::string_view name);
  /// {footprint, height, 0}, both with the scale factor.
  virtual math::Vector3 GetSize() const;

  void SetPos(float x, float y, float z) { SetPos(math::Vector3{x, y, z}); }
  virtual void SetPos(math::Vector3 v) { pos = v; }
  void SetOffset(float x, float y, float z) { SetOffset(math::Vector3{x, y, z}); }
  virtual void SetOffset(math::Vector3 v) { offset = v; }
  void SetScale(float x, float y, float z) { SetScale(math::Vector3{x, y, z}); }
  virtual void SetScale(math::Vector3 v) { scale = v; }
  void SetCenter(float x, float y, float z) { SetCenter(math::Vector3{x, y, z}); }
  virtual void SetCenter(math::Vector3 v) { center = v; }
  /// Takes the angles in the order yaw, pitch, roll.
  void SetAngle(float yaw, float pitch, float roll) { SetAngle(math::Vector3{pitch, yaw, roll}); }
  /// Takes {pitch, yaw, roll}.
  virtual void SetAngle(math::Vector3 v) { angle = v; }
  void SetColor(float r, float g, float b, float a) { SetColor(math::Vector4{r, g, b, a}); }
  virtual void SetColor(math::Vector4 v) { color = v; }

  virtual math::Vector3 GetPos() const { return pos; }
  virtual math::Vector3 GetOffset() const { return offset; }
  virtual math::Vector3 GetScale() const { return scale; }
  virtual math::Vector3 GetCenter() const { return center; }
  virtual math::Vector3 GetAngle() const { return angle; }
  virtual math::Vector4 GetColor() const { return color; }

  virtual void SetYaw(float yaw);
  /// Faces one of the eight directions, 0 north to 7 north-west; other numbers count round.
  virtual void SetDirID(int32_t dir);
  virtual float GetYaw() const { return GetAngle().y; }
  /// The direction nearest to the yaw.
  virtual int32_t GetDirID() const;

  /// Forgets the animation that is playing, so that the next `SetAnime` starts it anew.
  virtual void ResetAnime() {}
  virtual void SetAnime(std::string_view /*name*/, bool /*loop*/, double /*start_time*/) {}
  /// Seconds.
  virtual double GetAnimeTime(std::string_view /*name*/) const { return 0; }
  virtual void SetTimeRate(double rate) { timeRate = rate; }
  virtual double GetTimeRate() const { return timeRate; }

  /// Runs the command block for `dt` times the time rate while the object is active.
  virtual void Update(double dt);
  virtual void DrawPass(int /*sub_pass*/, int /*group*/) {}
  virtual void DrawShadow() {}
  virtual void Backup() {}
  virtual void Restore() {}

  bool IsActive() const { return (flags & active_flag) != 0; }
  bool IsVisible() const { return (flags & visible_flag) != 0; }
  void SetFlag(uint8_t flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

  /// A negative index, and one beyond `max_param_index`, is ignored.
  void SetParam(int32_t index, int32_t value);
  /// 0 for an index outside the list.
  int32_t GetParam(int32_t index) const;

  /// The highest parameter index that a script may set, so that a stray number cannot take the memory.
  static constexpr int32_t max_param_index = 0xFFFF;

  int32_t kind;
  int32_t dirMode = 0;  ///< How a sprite's animation names follow the view.
  float scaleFactor = 1;
  float shadowSize = 0;
  float lift = 0;  ///< Added to the drawn height of sprites and models.
  float height = 0;
  int32_t tag = 0;
  std::vector<int32_t> params;
  uint8_t flags = active_flag | visible_flag;
  math::Vector3 pos;
  math::Vector3 offset;
  math::Vector3 scale{1, 1, 1};
  math::Vector3 center;
  math::Vector3 angle;
  math::Vector4 color{1, 1, 1, 1};
  double timeRate = 1;

 protected:
  /// The step that the object's own clock takes: `dt` times the time rate.
  double RunCommands(double dt);
};

using ObjectHandle = std::shared_ptr<CObject>;

/// Every live object of the world, in the order of updating and drawing.
inline std::vector<ObjectHandle> SceneObjectList;

/// The yaw of direction `dir`, counted round modulo 8.
float DirectionYaw(int32_t dir);
/// The direction of a yaw; 0 for one that is not finite.
int32_t DirectionOfYaw(float yaw);

/// The object with the tag, asking the list only when the object found last has another tag.
CObject* FindObject(int32_t tag);
/// The first object of the list with the tag.
ObjectHandle FindObjectHandle(int32_t tag);
ObjectHandle HandleOf(const CObject* object);

/// A sprite (kind 2) or a model (kind 3) loaded from `name` and added to the list; empty when it cannot be loaded.
ObjectHandle MakeObject(int32_t kind, std::string_view name);
ObjectHandle MakeCamera();

/// Takes every object with the removed flag out of the list, and answers how many.
int RemoveFlaggedObjects();

/// Empties the list and forgets the object found last.
void ClearSceneObjects();

}  // namespace tessar
