/*
 * Checks a scene's life from its first frame to its end: time, input, pointer, cursors, failing
 * nodes and queued scripts. The player drives whole frames, and a probe among the input nodes
 * keeps the step it was given, which shows what the core decided for that frame. Where a check
 * needs a step without a new frame or under another process, it calls the scene's step directly.
 * Tokens keep the scene going, so several checks drop them to watch it end.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/settings/options.h"
#include "scenario/hooks.h"
#include "script/stack/scripts.h"
#include "world/support/scene_test.h"

namespace {

using velmo::core::step_input_t;

struct Core : SceneTest {
  // Runs one frame and returns the step that the probe saw. If the scene does not step, seen still
  // holds the one before.
  step_input_t Frame() {
    player.run();
    return seen;
  }

  step_input_t seen;
  std::shared_ptr<InputProbe> probe = AddInput([this](step_input_t& step) { seen = step; });
};

/// A node that counts its steps and does what it is told in each.
struct Stepper : velmo::advancer::node_t {
  explicit Stepper(std::function<void()> body = [] {}) : body(std::move(body)) {}
  void advance(const step_input_t&) override {
    ++steps;
    body();
  }
  void dropped() override { was_dropped = true; }

  std::function<void()> body;
  int steps = 0;
  bool was_dropped = false;
};

// Takes the top of the process stack from the scene, and stands for a running script where one is
// needed.
struct Cover : CProcess {
  Cover() : CProcess("Cover") {}
};

TEST_F(Core, EndsWithItsLastTokenAndLeavesItsPictureAndResult) {
  scene->set_result(2);
  scene->time_apothanasia(0.26);
  // The fixture's own pointer and token both have to go, or the scene would outlive its last frame
  // here.
  const std::weak_ptr<TestScene> weak = std::exchange(scene, nullptr);
  token.reset();
  // The first frame brings no time, so sixteen give 15/60 = 0.25, short of 0.26. The seventeenth
  // gives 16/60 and ends the scene.
  player.run(16);
  EXPECT_EQ(TopProcessName(), "Scene");
  player.run();
  EXPECT_TRUE(ProcessStack().empty());
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(velmo::core::last_result, 2);
  EXPECT_NE(FindLayer("Scene"), nullptr);
}

// The life list holds the core's own spent token and `token` to begin with.
TEST_F(Core, ForgetsEndedTokensInBatchesOnceTheListOutgrowsItsMark) {
  const auto keep = std::make_shared<int>();
  const auto add = [&](int ended) {
    while (ended-- > 0) scene->life.push_back(std::make_shared<int>());
    // A live token goes last, since an ended one there is dropped at once, whatever the mark.
    scene->life.push_back(keep);
    Frame();
    return scene->life.size();
  };
  EXPECT_EQ(add(5), 8u) << "8 is not past the mark";
  EXPECT_EQ(add(0), 3u) << "9 is: the ended ones go, and the mark becomes 3 + 32";
  // 3 + 31 + 1 makes 35, which is not past the mark. The next token makes 36, and without the 31
  // ended ones 5 are left.
  EXPECT_EQ(add(31), 35u);
  EXPECT_EQ(add(0), 5u);
  scene->life.push_back(std::make_shared<int>());
  EXPECT_EQ((Frame(), scene->life.size()), 5u) << "an ended last one goes at once";
}

TEST_F(Core, ANodeWhoseStepFailsIsLoggedAndDroppedWhileTheOthersGoOn) {
  const auto failing = std::make_shared<Stepper>([] { throw std::runtime_error("no such model"); });
  const auto steady = std::make_shared<Stepper>();
  scene->advancers.add(failing);
  scene->advancers.add(steady);
  Frame();
  Frame();
  EXPECT_EQ(failing->steps, 1);
  EXPECT_TRUE(failing->was_dropped);
  EXPECT_EQ(steady->steps, 2);
  EXPECT_NE(folder.log().find("world\\core(1): error: Scene: no such model"), std::string::npos);

  // Lua throws a pointer of its own type, which only the script host may catch.
  const auto lua = std::make_shared<Stepper>([] { throw static_cast<int*>(nullptr); });
  scene->advancers.add(lua);
  EXPECT_THROW(Frame(), int*);
  // The exception went past the core's own handling, so the node is taken out here lest a later
  // step throw again.
  scene->advancers.remove(lua.get());
}

TEST_F(Core, AnInputNodeThatFailsIsLoggedOnceAndDroppedWhileTheOthersGoOn) {
  int failures = 0, later = 0;
  const auto child = std::make_shared<InputProbe>();
  child->on_input = [&](step_input_t& step) {
    // Captures before it throws, so the core has to release the capture of a node that it drops.
    velmo::inputter::capture(step);
    ++failures;
    throw std::runtime_error("no such cursor");
  };
  // Higher orders come first; the failing one is a child, and holds the capture when it fails.
  const auto parent = AddInput([](step_input_t&) {}, 2);
  parent->children().add(child);
  const auto after = AddInput([&](step_input_t& step) { later += step.current.lock() != nullptr; }, 1);
  player.run(3);
  EXPECT_EQ(failures, 1);
  // The order 1 node comes after the failing child, yet it must get its step even in the frame of
  // the failure.
  EXPECT_EQ(later, 3) << "every frame, with itself as the node given input";
  EXPECT_TRUE(inputters.captured.expired());
  const std::string log = folder.log(), line = "world\\core(2): error: Scene: no such cursor";
  EXPECT_NE(log.find(line), std::string::npos);
  // The first and the last match are the same, so the line was logged once.
  EXPECT_EQ(log.find(line), log.rfind(line));

  const auto lua = AddInput([](step_input_t&) { throw static_cast<int*>(nullptr); }, 3);
  EXPECT_THROW(Frame(), int*);
  inputters.list.remove(lua.get());
}

TEST_F(Core, TerminatingLeavesNoPicture) {
  // The time set here would let a scene that ends by itself leave its picture; terminating passes
  // that by.
  scene->time_apothanasia(5);
  scene->process()->terminate();
  EXPECT_EQ(scene->process(), nullptr);
  EXPECT_EQ(scene->suicidables.size(), 0u);
  EXPECT_EQ(FindLayer("Scene"), nullptr);
}

TEST_F(Core, SkipsTheFirstFramesTimeAndHurriesWithCtrl) {
  scene->start();
  EXPECT_EQ(Frame().dt, 0);
  EXPECT_DOUBLE_EQ(Frame().dt, 1.0 / 60);
  player.down("RightCtrl");
  // Ctrl makes the advancers' time five times as long.
  EXPECT_DOUBLE_EQ(Frame().advance_dt, 5.0 / 60);
}

TEST_F(Core, StandsStillWhileSuspendedCoveredOrInactive) {
  EXPECT_TRUE(Frame().pointer_ok);
  auto suspender = std::make_shared<int>();
  scene->suspender = suspender;
  EXPECT_FALSE(Frame().running);
  EXPECT_EQ(seen.advance_dt, 0);
  // The scene does not own its suspender: once this token is gone it runs again, as the last check
  // of running shows.
  suspender.reset();

  IsOverlayMenuOpenHook = [] { return true; };
  EXPECT_FALSE(Frame().running);
  IsOverlayMenuOpenHook = nullptr;

  PauseInactive = 1;
  OfferToTopProcess({message_id::activate, platform::deactivated});
  EXPECT_EQ(Frame().advance_dt, 0);

  StartProcess<Cover>();
  // Stepped by hand under the cover. Losing the focus alone does not stop the scene.
  scene->step(0.1);
  EXPECT_TRUE(seen.running);
  EXPECT_FALSE(seen.focused);
}

TEST_F(Core, WithholdsThePointerAfterActivationAndWithoutANewPoll) {
  OfferToTopProcess({message_id::activate, platform::activated_by_click});
  // The pointer is still withheld in the twelfth frame after the click, 12/60 = 0.2 seconds on,
  // and is back by the fourteenth.
  player.run(11);
  EXPECT_FALSE(Frame().pointer_ok);
  player.run();
  EXPECT_TRUE(Frame().pointer_ok);
  // A second step without a frame between them finds no new poll, so the same pointer state is not
  // offered twice.
  scene->step(0);
  EXPECT_FALSE(seen.pointer_ok);
}

TEST_F(Core, ShowsTheNewestCursorOfTheHighestKeyAndHidesAnUnmovedOne) {
  // The comma matters: the frame runs first, then the state is read.
  const auto shown = [&] { return Frame(), CursorState; };
  EXPECT_EQ(shown(), cursor_state::hidden);
  player.move({20, 60});
  EXPECT_EQ(shown(), cursor_state::normal);

  // Each handle keeps its cursor pushed. Of the two with key 2 the newer wins, and key 1 shows
  // only when both are gone.
  auto older = scene->push_cursor(2, 3), newer = scene->push_cursor(2, 4), low = scene->push_cursor(1, 0);
  EXPECT_EQ(shown(), 4);
  newer.reset();
  EXPECT_EQ(shown(), 3);
  older.reset();
  EXPECT_EQ(shown(), cursor_state::hidden);
  low.reset();
  EXPECT_EQ(shown(), cursor_state::hidden);
  // The pointer stays hidden until it moves within the screen: a negative x does not count, while
  // a single pixel from 20 to 21 does.
  player.move({-5, 60});
  EXPECT_EQ(shown(), cursor_state::hidden);
  player.move({21, 60});
  EXPECT_EQ(shown(), cursor_state::normal);
}

TEST_F(Core, RunsQueuedScriptsInTurnAndLivesUntilTheyHaveEnded) {
  folder.write(ScriptPath("_global"), "");
  folder.write(ScriptPath("talk"),
               "function _talk_exist_() return true end function _talk_jump_() return true end "
               "function _talk_loop_() end");
  // No script process runs in these checks; a Cover stands on the stack until it is released, as
  // if the script had returned.
  StartScriptProcessHook = [] { StartProcess<Cover>(); };
  std::string order;
  scene->scripts.set_script_path("talk");
  scene->scripts.push({.file = "missing", .label = "x", .after = [&] { order += "!"; }});
  for (const std::string label : {"a", "b"}) {
    // The label is captured by value because the loop variable is gone when the call is taken.
    scene->scripts.push(
        {.label = label, .before = [&, label] { order += "(" + label; }, .after = [&] { order += ")"; }});
  }
  // From here on the queued scripts alone keep the scene alive.
  token.reset();

  // The first frame passes over the missing file and begins a. Releasing the cover ends a, so the
  // next frame runs its after and begins b.
  for (const char* expected : {"(a", "(a)(b"}) {
    EXPECT_FALSE(Frame().focused);
    EXPECT_TRUE(scene->step(0));
    EXPECT_EQ(order, expected);
    EXPECT_EQ(velmo::core::script_queue_t().script_path(), ScriptPath("talk"));
    while (TopProcessName() == "Cover") GetTopProcess()->Release();
  }
  EXPECT_FALSE(scene->step(0));
  EXPECT_EQ(order, "(a)(b)") << "the call that started nothing was dropped with its after";
  ReleaseScript();
}

TEST_F(Core, RunsTheAfterOfTheLastCallTakenThoughItStartedNothing) {
  folder.write(ScriptPath("_global"), "");
  std::string order;
  // Unlike the missing call above, this one has none behind it, so its after still runs.
  scene->scripts.push({.file = "missing", .before = [&] { order += "("; }, .after = [&] { order += ")"; }});
  Frame();
  EXPECT_EQ(order, "()") << "it waited for the step's end, as that of a started call waits for the script's";
}

// A call may hold its scene until the script that it starts returns, as a battle's stage does. A scene ended first, as
// going back to the title ends every scene under a script that will never return, keeps nothing alive through it.
TEST_F(Core, AScriptCallThatHoldsItsSceneLetsGoOnceTheSceneIsReleased) {
  folder.write(ScriptPath("_global"), "");
  folder.write(ScriptPath("talk"), "function _talk_exist_() return true end function _talk_jump_() return true end");
  StartScriptProcessHook = [] { StartProcess<Cover>(); };
  scene->scripts.set_script_path("talk");
  // Both functions share this box. Once before has filled it, the scene owns its queue, the queue
  // owns after, and after owns the scene through the box. That ring is broken by after, or here by
  // the release.
  auto hold = std::make_shared<std::shared_ptr<velmo::core::core_t>>();
  // A plain reference, so that the call owns the scene only once it has begun.
  velmo::core::core_t& held = *scene;
  scene->scripts.push(
      {.label = "a", .before = [&held, hold] { *hold = held.shared_from_this(); }, .after = [hold] { hold->reset(); }});
  Frame();
  ASSERT_EQ(TopProcessName(), "Cover") << "the call has begun";
  // Watches the box itself: it expires only when both functions of the call have been destroyed.
  const std::weak_ptr<std::shared_ptr<velmo::core::core_t>> call = std::exchange(hold, nullptr);
  const std::weak_ptr<TestScene> weak = std::exchange(scene, nullptr);
  ReleaseScript();
  ReleaseAllProcesses();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(call.expired());
}

}  // namespace
