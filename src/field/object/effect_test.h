#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/process/process.h"
#include "field/collision/body.h"
#include "field/object/scene_object.h"
#include "platform/host/message.h"
#include "platform/math/rect.h"

struct Collision;

namespace tessar {

class CFieldObj;
class CCameraObj;

/// A game mode that a process runs.
class CGameMain {
 public:
  explicit CGameMain(std::string name) : name(std::move(name)) {}
  virtual ~CGameMain() = default;
  CGameMain(const CGameMain&) = delete;
  CGameMain& operator=(const CGameMain&) = delete;

  virtual void Begin() {}
  virtual void Update(double dt) = 0;
  virtual void Draw() = 0;
  virtual int OnMessage(const platform::Message& /*message*/) { return 1; }
  virtual void Prepare() {}
  virtual void OnActivate() {}
  virtual void End() {}

  std::string name;
};

/// The effect test: a field, a character and a camera that follows it, which scripts stage and the tester walks
/// about, with the effects that scripts make. Its destruction ends the world: objects, blocks, effects and collision.
class CEffTest final : public CGameMain {
 public:
  CEffTest() : CGameMain("EffTest") {}
  ~CEffTest() override;

  /// Builds the world and lets it run for a second, the camera too. False, with a line in the log, when the character
  /// cannot be made.
  bool Load(std::string_view field_name, std::string_view player_name);
  void Update(double dt) override;
  void Draw() override;
  int OnMessage(const platform::Message& message) override;

  math::Point cursorMark{-1, -1};
  bool dragging = false;
  math::Point lastCursor;
  float pendingZoom = 0;
  bool waitForIdle = false;
  bool rightLatch = false;
  double motionLock = 0;  ///< Seconds for which the character goes on with its motion and does not walk.
  Collision* walkCollision = nullptr;
  SCollisionBody body;
  bool bodyDirty = false;
  std::weak_ptr<CFieldObj> field;
  std::weak_ptr<CObject> player;
  std::weak_ptr<CCameraObj> camera;
  /// The tester's switch that the word "testmode" turns.
  bool testMode = false;

 private:
  /// A field that cannot be loaded stays out of the list, and a missing walk mesh lets the character go anywhere.
  void LoadField(std::string_view field_name);
  void LoadPlayer(std::string_view player_name);
  void FollowPlayer();

  // The tester's controls, once a frame while the mode is on top.
  void Control(double dt);
  bool ReturnToScript(CObject& character);
  bool MouseCamera(double dt);
  bool KeyboardCamera(bool rotate, bool zoom, double dt);
  void Walk(CObject& character, math::Vector3 direction, double dt);
  void Animate(CObject& character, bool walking);
};

/// The process of the effect test, which owns the test while it runs.
template <class Game>
class CGameProc final : public CProcess {
 public:
  CGameProc(std::shared_ptr<Game> game, CProcess** slot) : CProcess(game->name), game(std::move(game)), slot_(slot) {}

  int Update(double step) override {
    if (const std::shared_ptr<Game> held = game) {
      held->Prepare();
      held->Update(step);
    }
    return 1;
  }

  int Draw() override {
    if (const std::shared_ptr<Game> held = game) {
      held->Prepare();
      held->Draw();
    }
    return 1;
  }

  int OnMessage(const platform::Message& message) override {
    const std::shared_ptr<Game> held = game;
    if (!held) return 1;
    held->Prepare();
    if (message.id == message_id::activate && platform::low_word(message.wparam) != 0) held->OnActivate();
    return held->OnMessage(message);
  }

  void End() override {
    if (game) game->End();
  }

  std::shared_ptr<Game> game;

 private:
  ~CGameProc() override {
    if (slot_ && *slot_ == this) *slot_ = nullptr;
  }

  CProcess** slot_;
};

/// Replaces the effect test with a new one under the script's process. False when it could not be built; it stays
/// in place all the same, for the script to release.
bool CreateEffTest(std::string_view field_name, std::string_view player_name);
/// Puts the test on top and lets it run. False without one.
bool BeginEffTest();
void SetEffTestEnable(bool on);
/// Draws the test once and keeps the picture as the layer "EffTest".
void CaptureEffTest();
void ReleaseEffTest();

/// The running effect test, or null.
CEffTest* CurrentEffTest();

}  // namespace tessar
