#include "scenario/process/script_process.h"

#include <gtest/gtest.h>

#include "base/process/process_stack.h"
#include "device/support/graphics_test.h"
#include "script/state/system_flags.h"

namespace {

struct Scene : CProcess {
  Scene() : CProcess("Scene") {}
};

/// The story goes on beneath what comes on top of it, and resets its message window once for each: one that it
/// started, or none when the stack is left empty.
class ScriptProcess : public GraphicsTest {
 protected:
  ~ScriptProcess() override {
    story->Release();
    ReleaseAllProcesses();
  }

  /// Whether a frame of the story reset the message window.
  bool FrameResets() {
    SystemFlags.face_on_right = true;
    const CProcess::CallScope call(*story);
    story->Update(0);
    return !SystemFlags.face_on_right;
  }

  CProcess* story = StartProcess<CScriptProcess>();
};

TEST_F(ScriptProcess, ResetsItsMessageWindowOnceForEachSceneOnTopAndForAnEmptyStack) {
  EXPECT_FALSE(FrameResets()) << "on top";
  CProcess* scene = StartProcess<Scene>();
  EXPECT_TRUE(FrameResets());
  EXPECT_FALSE(FrameResets()) << "the same scene";
  CProcess* next = StartProcess<Scene>();
  scene->Release();
  EXPECT_TRUE(FrameResets()) << "another scene";
  next->Release();
  EXPECT_FALSE(FrameResets()) << "on top again";
  StartProcess<Scene>();
  EXPECT_TRUE(FrameResets());
  ReleaseAllProcesses();
  story = StartProcess<CScriptProcess>();
  CProcess* same_size = StartProcess<Scene>();
  EXPECT_TRUE(FrameResets()) << "a new scene, though it may lie where the last one did";
  same_size->Release();
  EXPECT_FALSE(FrameResets()) << "on top again";
  story->RemoveFromStack();
  EXPECT_TRUE(FrameResets()) << "the stack left empty";
  EXPECT_FALSE(FrameResets()) << "still empty";
}

}  // namespace
