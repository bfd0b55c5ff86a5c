/*
 * Tests the list that orders widgets into groups, draws them and turns device input into events
 * for them. Probes stand in for real widgets: they record activity, focus and events, answer with
 * chosen flags and paint one rectangle. A widget takes input once it has been drawn, so the tests
 * take care over when a probe is made, when a frame runs and when a control goes down.
 */
#include <functional>
#include <utility>
#include <vector>

#include "base/settings/options.h"
#include "device/cursor/cursor.h"
#include "device/graphics/drawing.h"
#include "menu/menu2/grid/menu2.h"
#include "menu/support/widget_test.h"

using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace menu2 {
namespace {

/// Notes what it is told, and fills a rectangle.
struct Probe : CWidget {
  Probe(char name, std::string& trace) : name(name), trace(trace) {}

  // Each notice adds the probe's letter, a sign and a space: + or - for activity, * or . for
  // focus. "c- b- " thus also shows the order of the calls.
  void OnActivate(bool active) override { trace += {name, active ? '+' : '-', ' '}; }
  void OnFocus(bool focused) override { trace += {name, focused ? '*' : '.', ' '}; }
  void Draw() override { D3D_ColorFillRect(area, colour); }

  uint32_t Input(const SInputEvent& event, uint32_t flags) override {
    // Releases and held states arrive as events too, so the ones that fire are kept apart for
    // tests that ask just what was triggered.
    if (event.Has(input_state::fires)) fired.push_back(event.id);
    events.push_back(event);
    // Adds the chosen answer to what widgets before this one have reported, so a test can claim
    // hover or consume an event.
    return flags | answer;
  }

  char name;
  std::string& trace;
  math::Rect area;
  uint32_t colour = 0;
  uint32_t answer = 0;
  std::vector<Input_ID> fired;
  std::vector<SInputEvent> events;
};

class Widgets : public WidgetTest {
 protected:
  static constexpr int16_t stick_right = 30000;

  std::shared_ptr<Probe> Make(char name) { return std::make_shared<Probe>(name, trace); }

  /// Made in the game's update, after the frame's input, a widget is drawn in that frame and takes input from the next.
  std::shared_ptr<Probe> MakeInTheUpdate(char name) {
    auto probe = Make(name);
    // Drawing marks the probe as drawn, and the next draw frame closes that frame, as if the game
    // had made the widget between input and drawing.
    widgets.DrawAll();
    widgets.NextDrawFrame();
    return probe;
  }

  /// The pad's stick to the right, past the least tilt that counts, or back to the middle.
  void TiltStick(bool right) { player.gamepad().left_x = right ? stick_right : 0; }

  std::string Order() {
    std::string names;
    // The cast is valid because the tests that call this have no widgets but probes.
    widgets.Traverse(Walk::FrontToBack, [&](CWidget& widget) { names += static_cast<Probe&>(widget).name; });
    return names;
  }

  std::string trace;
};

TEST_F(Widgets, GroupsDecideOrderActivityAndFocus) {
  auto a = Make('a'), b = Make('b'), c = Make('c');
  // Widgets made one after another share a group, and the newest is in front.
  EXPECT_EQ(Order(), "cba");

  trace.clear();
  // Moves a to a group of its own on top. The others become inactive before the focus changes
  // hands, and a gets no + because it was active already.
  widgets.Raise(*a);
  EXPECT_EQ(Order(), "acb");
  EXPECT_EQ(trace, "c- b- c. a* ");

  // Lifts the whole group of b and c above a, with b at its front. Being front of its group and
  // being front of all are separate: a remains the first while below.
  b->RaiseGroup();
  EXPECT_EQ(Order(), "bca");
  EXPECT_TRUE(a->IsFrontOfGroup());
  EXPECT_FALSE(c->IsFrontOfGroup());

  c->visible = false;
  // A hidden widget cannot come to the front, and the order stays as it was.
  EXPECT_FALSE(c->BringToFront());
  a->JoinGroupOf(b.get());
  a->BringToFront();
  EXPECT_EQ(Order(), "abc");

  trace.clear();
  // The focus passes to the next in the group. Nothing is heard from a itself, whose override can
  // no longer be reached while its base is destroyed.
  a.reset();
  EXPECT_EQ(trace, "b* ");

  b.reset();
  c.reset();
  // Numbering starts again once no widget is left.
  EXPECT_EQ(Make('d')->Id(), 1u);
}

TEST_F(Widgets, AWalkVisitsEachOnceWhateverTheVisitorChanges) {
  // The walk begins at d. There c is destroyed and must be skipped; at b a new front widget
  // appears and is visited next; at e, d is raised but has had its turn, so a follows. The
  // variable late lies outside the visitor so that e survives the call.
  std::shared_ptr<Probe> a = Make('a'), b = Make('b'), c = Make('c'), d = Make('d'), late;
  std::string visited;
  widgets.Traverse(Walk::FrontToBack, [&](CWidget& widget) {
    visited += static_cast<Probe&>(widget).name;
    if (visited == "d") c.reset();
    if (visited == "db") late = Make('e');
    if (visited == "dbe") widgets.Raise(*d);
  });
  EXPECT_EQ(visited, "dbea");
}

TEST_F(Widgets, DevicesBecomeEvents) {
  const auto probe = Make('a');
  player.run();
  // Takes the list and leaves it empty, so each check sees just what came since the last one.
  const auto fired = [&] { return std::exchange(probe->fired, {}); };

  for (const char* key : {"Up", "PageDown", "Home", "Tab", "Return", "Space"}) player.tap(key);
  EXPECT_THAT(fired(), ElementsAre(Input_Up, Input_PageDown, Input_Home, Input_Next, Input_Decide, Input_Cancel));

  player.down("Shift");
  for (const char* key : {"PageUp", "End", "Tab"}) player.tap(key);
  // Shift changes the keys but not this mouse button, which still pages without it.
  player.click({}, mouse_button::extra_2);
  player.up("Shift");
  EXPECT_THAT(fired(), ElementsAre(Input_ShiftPageUp, Input_ShiftEnd, Input_Previous, Input_PageUp));

  for (const uint32_t button :
       {gamepad_button::y, gamepad_button::x, gamepad_button::right_shoulder, gamepad_button::left}) {
    player.tap_pad(button);
  }
  EXPECT_THAT(fired(), ElementsAre(Input_Decide, Input_Cancel, Input_PageDown, Input_Left));

  for (const int notches : {-1, -1, 1}) {
    player.wheel(notches);
    player.run();
  }
  EXPECT_THAT(fired(), ElementsAre(Input_WheelDown, Input_WheelDown, Input_WheelUp));

  // Left stays down while Right is pressed as well.
  player.down("Left");
  Hold("Right", 0);
  EXPECT_THAT(fired(), IsEmpty()) << "opposites cancel";
}

TEST_F(Widgets, AHeldKeyRepeatsButNotOneFromBeforeTheWidget) {
  player.down("Return");
  player.run();  // The key opens the widget.
  const auto probe = MakeInTheUpdate('a');
  // If this frame polled the keys, it could disturb what the list knows of Return being held.
  widgets.Advance(0);  // A frame that only repaints polls nothing.
  const auto decisions = [&] {
    std::vector<uint32_t> states;
    for (const SInputEvent& event : probe->events)
      if (event.id == Input_Decide) states.push_back(event.state);
    return states;
  };
  // Still the press from before the widget: 30 frames of it, and its release, must bring no
  // decision event.
  Hold("Return", 30);
  EXPECT_THAT(decisions(), IsEmpty());

  // A new press fires, repeats once within 18 frames and ends with an event without flags for the
  // release.
  Hold("Return", 18);
  const std::vector<uint32_t> states = decisions();
  EXPECT_THAT(states, ElementsAre(input_state::fires, input_state::fires | input_state::repeat, 0u));
}

TEST_F(Widgets, AControlPressedInTheFirstFrameThatANewWidgetTakesInputFires) {
  const std::vector<std::pair<std::function<void()>, Input_ID>> presses{
      {[&] { player.tap("Return"); }, Input_Decide},
      {[&] { player.tap_pad(gamepad_button::b); }, Input_Cancel},
      {[&] { player.click({}, mouse_button::right); }, Input_RightButton},
      {[&] { TiltStick(true), player.run(), TiltStick(false), player.run(); }, Input_Right}};
  for (const auto& [press, id] : presses) {
    player.run();  // A frame without widgets.
    const auto probe = MakeInTheUpdate('a');
    press();
    EXPECT_THAT(probe->fired, ElementsAre(id));
  }
}

TEST_F(Widgets, AControlHeldSinceBeforeANewWidgetWaitsForItsRelease) {
  const std::vector<std::pair<std::function<void(bool)>, Input_ID>> controls{
      {[&](bool down) { down ? player.down("Return") : player.up("Return"); }, Input_Decide},
      {[&](bool down) { player.gamepad().buttons = down ? uint16_t{gamepad_button::a} : uint16_t{0}; }, Input_Decide},
      {[&](bool down) { player.button(mouse_button::right, down); }, Input_RightButton},
      {[&](bool down) { TiltStick(down); }, Input_Right}};
  for (const auto& [hold, id] : controls) {
    hold(true);
    player.run();  // A frame without widgets, in which the control opens the widget.
    const auto probe = MakeInTheUpdate('a');
    // Longer than the time after which a held key repeats, so a repeat of the old press would show
    // here.
    player.run(40);
    EXPECT_THAT(probe->fired, IsEmpty()) << id;
    // Release, new press, release. The first release must not fire, and the new press must fire
    // exactly once.
    for (const bool down : {false, true, false}) {
      hold(down);
      player.run();
    }
    EXPECT_THAT(probe->fired, ElementsAre(id)) << id;
  }
}

// A window message may make a widget before the frame's input, in answer to a press that the frame then reads. The
// widget is not drawn yet, and neither the press nor its release reaches it.
TEST_F(Widgets, AWidgetMadeBeforeTheFramesInputHearsNothingOfAPressOfThatFrame) {
  for (const std::function<void()>& press : std::initializer_list<std::function<void()>>{
           [&] { player.click({}, mouse_button::right); }, [&] { player.tap("Return"); }}) {
    player.run();  // A frame without widgets.
    const auto probe = Make('a');
    press();
    // The pointer may still report its position; a press, release or held state of the control
    // would break this.
    EXPECT_THAT(probe->events, Each(Field(&SInputEvent::id, Input_PointerMove)));
  }
}

TEST_F(Widgets, EventsGoThroughTheDrawnOfTheTopGroupUntilConsumed) {
  const auto below = Make('a'), back = Make('b');
  // Lifts b into a higher group, which the next widget, c, joins. The widget left below must hear
  // nothing, whatever those two answer.
  widgets.Raise(*back);
  const auto front = Make('c');
  player.run();

  // Hover changes the cursor's look but lets the event go on to b, whereas a consumed event ends
  // with c.
  front->answer = input_result::hover;
  player.tap("Up");
  EXPECT_EQ(CursorState, cursor_state::over_target);
  front->answer = input_result::consumed;
  player.tap("Down");
  // With drawn off, c is passed over although it still exists, and Left reaches b.
  front->drawn = false;
  player.run();
  player.tap("Left");

  EXPECT_THAT(front->fired, ElementsAre(Input_Up, Input_Down));
  EXPECT_THAT(back->fired, ElementsAre(Input_Up, Input_Left));
  EXPECT_THAT(below->events, IsEmpty());
}

TEST_F(Widgets, HigherGroupsMaskLowerOnesButOneGroupBlends) {
  const auto paint = [&](char name, int left, uint32_t colour, bool raise) {
    auto probe = Make(name);
    probe->area = {left, 0, left + 30, 10};
    probe->colour = colour;
    if (raise) widgets.Raise(*probe);
    return probe;
  };
  // Red and blue share a group, so at x 15 half of the blue mixes with the red below it.
  const auto red = paint('r', 0, 0xFFFF0000, false), blue = paint('b', 10, 0x800000FF, false);
  const auto green = paint('g', 20, 0x8000FF00, true), top = paint('t', 40, 0x80FFFFFF, true);
  player.run();

  const platform::Image screen = CaptureScreen();
  EXPECT_TRUE(PixelIs(screen, {5, 5}, 0xFFFF0000));
  EXPECT_TRUE(PixelIs(screen, {15, 5}, 0xFF7F0080));
  // Red and blue also lie here, but in a lower group. Green mixes with black instead, which gives
  // 0x008000.
  EXPECT_TRUE(PixelIs(screen, {25, 5}, 0xFF008000));
  EXPECT_TRUE(PixelIs(screen, {45, 5}, 0xFF808080));

  // Groups below the floor are not drawn, so just the top rectangle is left.
  widgets.floorGroup = top->Group();
  player.run();
  EXPECT_EQ(DrawnBounds(CaptureScreen()), top->area);
  widgets.floorGroup = 0;
}

TEST_F(Widgets, ABalloonWaitsForItsDelayAndEndsWithAnyChange) {
  const uint32_t stale = widgets.RequestTextBalloon("Old", {});
  widgets.RequestTextBalloon("New", {99.5f, 200.4f});
  // The second request has replaced the first, so cancelling by the old number must not touch the
  // new one.
  widgets.CancelBalloon(stale);
  // Four steps of 0.125 make half a second. The check comes before each step, so the balloon may
  // appear with the fourth and no sooner.
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_FALSE(widgets.Balloon());
    widgets.Advance(0.125);
  }
  ASSERT_TRUE(widgets.Balloon());
  EXPECT_EQ(widgets.Balloon()->GetText(), "New");
  // The position is rounded to whole pixels: 99.5 up to 100 and 200.4 down to 200.
  EXPECT_EQ(widgets.Balloon()->GetPosition(), (math::Point{100, 200}));
  player.run();
  EXPECT_TRUE(RegionHas(CaptureScreen(), widgets.Balloon()->rect, balloon_colour));

  // A new widget counts as a change, even though it has nothing to do with the balloon.
  const auto newcomer = Make('a');
  player.run();
  EXPECT_FALSE(widgets.Balloon());

  const gfx::Scoped off(BalloonEnable, 0);
  // Refused requests return 0, a number that thus stands for no balloon.
  EXPECT_EQ(widgets.RequestTextBalloon("Refused", {}), 0u);
}

}  // namespace
}  // namespace menu2
