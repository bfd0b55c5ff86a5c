/*
 * Runs a field with one character as a test process. CreateEffTest replaces the earlier test and
 * loads the new one, BeginEffTest raises it and turns on its updates and draws, and the other free
 * functions reach it through current_process. The scene objects, command blocks and effects sit in
 * shared global lists, which the destructor clears, so tests must not overlap. The test keeps weak
 * references to field, character and camera, and finds each of them gone once nothing else holds
 * it.
 */
#include "field/object/effect_test.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "base/screen/screen.h"
#include "device/cursor/cursor.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/input/input.h"
#include "effect/list/effect_list.h"
#include "field/collision/collision.h"
#include "field/object/camera_object.h"
#include "field/object/command_block.h"
#include "field/object/field_object.h"
#include "field/object/scene_field.h"
#include "scenario/picture/capture.h"

namespace tessar {

namespace {

constexpr std::string_view script_process_name = "Script";
constexpr std::string_view effect_test_name = "EffTest";
// Thirty steps of 1/30 play one second. Each is below longest_step, so the cap in Update shortens
// them only while fast time is held.
constexpr int warm_up_steps = 30;
constexpr double warm_up_step = 1.0 / 30;
constexpr double fast_time = 4;
constexpr double longest_step = 1.0 / 12;
/// How high above the character's feet the camera looks.
constexpr float look_height = 8.0f / 3;
constexpr uint32_t opaque_black = 0xFF000000;
constexpr int32_t capture_priority = 1;

/// How the character stands when it is made: as a sprite or as a model.
struct CharacterShape {
  int32_t dirMode;
  float shadowSize;
  int32_t dir;
  const char* animation;
};
constexpr CharacterShape sprite_character{.dirMode = 4, .shadowSize = 2, .dir = 4, .animation = "RUN_%d"};
constexpr CharacterShape model_character{.dirMode = 0, .shadowSize = 1, .dir = 2, .animation = "STAND"};
constexpr float character_height = 8;
/// The character's body on the walk mesh.
constexpr SCollisionBody standing_body{.radius = 0.1f, .height = 4};

/// The module's one effect test, which it holds a reference of.
CProcess* current_process = nullptr;

// The cast relies on current_process holding nothing but the process type that CreateEffTest
// starts.
CGameProc<CEffTest>* CurrentProcess() { return static_cast<CGameProc<CEffTest>*>(current_process); }

bool FastTimeHeld() {
  const DIApplication* input = DIApplication::Instance();
  if (!input) return false;
  return input->keys.Down(scan_code::left_control) || input->keys.Down(scan_code::right_control) ||
         input->pad_buttons.Down(pad_button::x);
}

}  // namespace

CEffTest::~CEffTest() {
  ClearSceneObjects();
  ClearBlocks();
  ClearAllEffects();
  if (walkCollision) Collision_Release(walkCollision);
}

bool CEffTest::Load(std::string_view field_name, std::string_view player_name) {
  // The field comes first: LoadPlayer puts the character where LoadField placed the body on the
  // walk mesh.
  LoadField(field_name);
  LoadPlayer(player_name);
  const ObjectHandle view = MakeCamera();
  view->tag = tag_camera;
  camera = std::static_pointer_cast<CCameraObj>(view);
  // Without this tag FollowPlayer would find no target and leave the camera still.
  camera.lock()->SetLock(tag_player);
  for (int i = 0; i < warm_up_steps; ++i) Update(warm_up_step);
  // A test without its field or its character fails, and stays for the script to begin or release; a field that did
  // not load is held by nobody, so the test runs on without ground.
  if (!field.expired() && !player.expired()) return true;
  // The character is told by its kind and tag, 0 0 when there is none.
  const std::shared_ptr<CObject> character = player.lock();
  LogPrintf("error: is not 3d-data. %d %d", character ? character->kind : 0, character ? character->tag : 0);
  return false;
}

void CEffTest::LoadField(std::string_view field_name) {
  const auto made = std::make_shared<CEffFieldObj>();
  field = made;
  const std::string path = GetResourcePath(ResourceKey::Mesh, field_name);
  LoadFieldEnv(path);
  // The list keeps the object alive. When Load fails nothing is pushed, and the object dies at the
  // end of this function.
  if (made->Load(path)) SceneObjectList.push_back(made);
  made->tag = tag_map;

  Collision* loaded = nullptr;
  // The walk mesh is optional and is named after the field: a field called abc looks for abcwayB.
  Collision_Load(&loaded, GetResourcePath(ResourceKey::Mesh, std::string(field_name) + "wayB"));
  walkCollision = loaded;
  if (!walkCollision) return;
  body = standing_body;
  Collision_PlaceBodyNearest(walkCollision, body, {});
}

void CEffTest::LoadPlayer(std::string_view player_name) {
  // A sprite file of that name decides the kind; without one the name is taken as a model.
  const bool is_sprite = FindFile(GetResourcePath(ResourceKey::Sprite, player_name)).has_value();
  const ObjectHandle character = MakeObject(is_sprite ? CObject::Sprite : CObject::Model, player_name);
  // Leaves player expired, which Load reports as a failure after the warm-up.
  if (!character) return;
  player = character;
  const CharacterShape& shape = is_sprite ? sprite_character : model_character;
  character->tag = tag_player;
  character->dirMode = shape.dirMode;
  character->shadowSize = shape.shadowSize;
  character->height = character_height;
  character->SetPos(walkCollision ? body.position : math::Vector3{});
  character->SetScale(1, 1, 1);
  character->SetDirID(shape.dir);
  character->SetAnime(shape.animation, true, 0);
}

void CEffTest::Update(double dt) {
  // Read before anything runs, as an object's update may change which process is on top; the check
  // further down compares against it.
  const bool was_top = IsTopProcess(effect_test_name);
  if (FastTimeHeld()) dt *= fast_time;
  // Capped after the speed-up: a step of 1/60 becomes 1/15 in full, but 1/30 would become 2/15 and
  // is cut to 1/12.
  dt = std::min(dt, longest_step);
  if (was_top) Control(dt);
  // A copy, so that every object stays whole through its update whatever a script does meanwhile.
  const std::vector<ObjectHandle> objects = SceneObjectList;
  for (const ObjectHandle& object : objects) {
    // The camera waits until the others have moved, so that it follows this step's positions and
    // not the last ones.
    if (object->kind != CObject::Camera) object->Update(dt);
  }
  if (const std::shared_ptr<CCameraObj> view = camera.lock()) {
    // While a command block drives the camera, it approaches its target at its own speeds;
    // otherwise it is set straight onto the character.
    if (FindBlock(view.get())) {
      view->SetAtOffset(0, look_height, 0);
      view->Update(dt);
    } else {
      FollowPlayer();
    }
  }
  motionLock = std::max(0.0, motionLock - dt);
  // True only in the update during which the test loses the top place.
  if (was_top && !IsTopProcess(effect_test_name)) {
    cursorMark = {-1, -1};
    waitForIdle = true;
  }
  // Last, so that flagged objects still take part in the whole step.
  RemoveFlaggedObjects();
}

// Requires a live camera, which Update has checked: view is used without a test.
void CEffTest::FollowPlayer() {
  const std::shared_ptr<CCameraObj> view = camera.lock();
  const int32_t lock = view->GetLock();
  const ObjectHandle target = lock != 0 ? FindObjectHandle(lock) : nullptr;
  const ObjectHandle character = player.lock();
  // Follows only if the camera's lock tag leads to the test's own character. A lock of 0 or
  // another object leaves the view alone.
  if (!target || target != character) return;
  SceneFieldEnv.camera.at = character->GetPos() + math::Vector3{0, look_height, 0};
  // Copies the moved view back into the camera object, so its wanted orbit matches what is shown
  // and a later block starts from there.
  view->LoadView();
}

void CEffTest::Draw() {
  D3D_SetRenderTarget(nullptr);
  if (gfx::Device* device = D3D_Device()) device->clear({.color = opaque_black, .depth = 1.0f});
  if (const std::shared_ptr<CFieldObj> scene = field.lock()) scene->Draw(VirtualScreenRect, nullptr);
}

int CEffTest::OnMessage(const platform::Message& message) {
  if (message.id == message_id::mouse_move && IsTopProcess(effect_test_name) && CursorState == cursor_state::hidden) {
    SetCursorState(cursor_state::normal);
  }
  return 1;
}

bool CreateEffTest(std::string_view field_name, std::string_view player_name) {
  // Before the new test is made, because the old one's destructor clears the global lists that the
  // new one is about to fill.
  ReleaseEffTest();
  auto test = std::make_shared<CEffTest>();
  auto* process = StartProcess<CGameProc<CEffTest>>(test, &current_process);
  // The script process goes above the new test until BeginEffTest raises the test.
  RaiseProcess(script_process_name);
  current_process = process;
  return test->Load(field_name, player_name);
}

bool BeginEffTest() {
  CGameProc<CEffTest>* process = CurrentProcess();
  if (!process || !process->game) return false;
  process->game->Begin();
  process->updates = process->renders = true;
  RaiseProcess(process->name);
  return true;
}

void SetEffTestEnable(bool on) {
  if (CProcess* process = current_process) process->updates = process->renders = on;
}

void CaptureEffTest() {
  CProcess* process = current_process;
  if (!process) return;
  const CProcess::CallScope call(*process);
  // A step of 0 brings the camera and objects up to date without moving time on, so the picture
  // shows the present state.
  process->Update(0);
  process->Draw();
  CreateLayer(process->name, std::nullopt, 1, capture_priority);
}

void ReleaseEffTest() {
  // The pointer is cleared before the release, so code that runs during it finds no current test.
  if (CProcess* process = std::exchange(current_process, nullptr)) process->Release();
}

// The process keeps ownership; the pointer must not be kept past ReleaseEffTest.
CEffTest* CurrentEffTest() {
  CGameProc<CEffTest>* process = CurrentProcess();
  return process ? process->game.get() : nullptr;
}

}  // namespace tessar
