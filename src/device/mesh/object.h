#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/object/ref.h"
#include "device/graphics/resources/resource.h"
#include "device/graphics/resources/resource_list.h"
#include "device/mesh/events.h"
#include "device/mesh/frame.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/mesh/animation/animation_controller.h"
#include "platform/result.h"
#include "platform/text/sjis.h"

/// A block that a user of the objects keeps with one, such as the bounds of a field model. It goes with the object.
class D3DObjectUserData {
 public:
  virtual ~D3DObjectUserData() = default;
};

/// A model from a .x file: frames with meshes, a place in the world, and animations that cross-fade and fire events.
/// It belongs to the main thread.
///
///     Ref<D3DObject> golem = D3DObject::Load(GetResourcePath(ResourceKey::EnemyMesh, "golem"));
///     golem->SetAnimation("walk", 0.2);
///     golem->SetPosition(position);
///     golem->Update(step);
///     golem->Render();
class D3DObject final : public D3DResource {
 public:
  /// Hears the events that play no sound. A null event tells that the set is about to end.
  using EventCallback = std::function<void(D3DObject& object, std::string_view set, const AnimationEvent* event)>;

  D3DObject();

  /// Always reads the file. Textures are looked for beside it.
  static Created<D3DObject> Load(std::string_view path);

  /// The oldest object with that name, ignoring case. An object is named after its file until it is given a name.
  static Ref<D3DObject> Find(std::string_view name);

  /// A copy of everything but the textures and sounds, which it shares, the destroy callback and the user block. It
  /// stands still until its own `SetAnimation`.
  Ref<D3DObject> Duplicate() const;

  const std::string& Path() const { return path_; }
  D3DFrame& Root() { return root_; }

  // The placement. `Update` makes the world matrix from it and the file's base matrix, once one of these was set.
  math::Vector3 Position() const { return placement_.position; }
  math::Vector3 Scale() const { return placement_.scale; }
  math::Vector3 Rotation() const { return placement_.rotation; }
  void SetPosition(math::Vector3 position);
  void SetScale(math::Vector3 scale);
  /// Radians about each axis; it turns about y, then x, then z.
  void SetRotation(math::Vector3 rotation);

  const math::Matrix& WorldMatrix() const { return placement_.world; }
  /// Holds until the placement is set again.
  void SetWorldMatrix(const math::Matrix& world);

  /// Advances the animation and brings the matrices of the frames up to date.
  void Update(double seconds);

  /// Skins and draws all meshes with the device's state, of which it sets the world, the material and texture 0.
  platform::Result Render();

  // Animation

  bool HasAnimation() const { return animation_.controller.has_value(); }
  /// Names that differ only in case count once.
  size_t AnimationCount() const { return animation_.indices.size(); }
  std::optional<size_t> CurrentAnimation() const { return animation_.current; }
  /// Seconds since the animation was set.
  double AnimationTime() const { return animation_.time; }

  /// Starts a set from its beginning, fading from the present pose over `transition` seconds.
  platform::Result SetAnimation(int index, double transition = 0);
  /// The name ignores case; none means the first set.
  platform::Result SetAnimation(std::optional<std::string_view> name, double transition = 0);

  /// Stops the current animation where it is, and its events.
  platform::Result ResetAnimation();

  /// The period of a set in seconds. Without a name, or with an unknown one, it is that of the current set.
  double GetAnimationLength(std::optional<std::string_view> name = {}) const;

  /// Makes every animation stop at its end. An object whose file has event tables follows those instead.
  void SetOneShot(bool one_shot) { animation_.one_shot = one_shot; }

  /// Poses the frames and fires the events. Unlike `Update`, it leaves the combined matrices as they are.
  void AdvanceTime(double seconds);

  /// Gives each animation set the playback and the events of its table, and a key shortly before its end.
  platform::Result AssignEvent();

  /// The callback may change the animation and release the object.
  void SetEventCallback(EventCallback callback) { event_callback_ = std::move(callback); }

  /// Called once, while the object is still whole. It must not take a reference.
  void SetDestroyCallback(std::function<void(D3DObject&)> callback) { destroy_callback_ = std::move(callback); }
  bool HasDestroyCallback() const { return static_cast<bool>(destroy_callback_); }

  D3DObjectUserData* UserBlock() const { return user_block_.get(); }
  void SetUserBlock(std::unique_ptr<D3DObjectUserData> block) { user_block_ = std::move(block); }

  /// Lets go of all that the object holds, as its destruction does. It draws nothing from then on.
  void Clear();

 private:
  friend class D3DObjectHandler;

  struct Placement {
    math::Vector3 position;
    math::Vector3 scale{1, 1, 1};
    math::Vector3 rotation;
    math::Matrix base;
    math::Matrix world;
    bool changed = false;
    bool frames_out_of_date = true;
  };

  struct Animation {
    std::optional<mesh::AnimationController> controller;
    std::map<std::string, size_t, sjis::LessIgnoringCase> indices;
    AnimationEventTables event_tables;
    std::optional<size_t> current;
    double period = 0;
    double time = 0;
    size_t track = 0;
    std::array<bool, mesh::AnimationController::track_count> track_fires{};
    bool changed = true;
    bool one_shot = false;
  };

  ~D3DObject() override;

  platform::Result LoadObject(std::string_view path);
  platform::Result LoadHierarchy(platform::ByteView file);
  void BindController();
  platform::Result SwitchAnimation(int index, double transition);

  std::string path_;
  D3DFrame root_;
  Placement placement_;
  Animation animation_;
  EventCallback event_callback_;
  std::function<void(D3DObject&)> destroy_callback_;
  std::unique_ptr<D3DObjectUserData> user_block_;
  ResourceList<D3DObject>::Place place_;
};

inline auto& ObjectList = ResourceList<D3DObject>::Make();

/// Ends the skinning workers and empties every object and mesh, whoever holds it. For when the device goes.
void DestroyAllMeshObjects();
