#include "base/process/process_stack.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>

namespace {

std::string trace;

struct Scene : CProcess {
  explicit Scene(std::string name) : CProcess(std::move(name)) {}
  ~Scene() override { trace += "~" + name + " "; }

  int Update(double step) override {
    if (auto action = std::exchange(once, nullptr)) action();
    trace += fmt::format("{}({}) ", name, step);
    return answer;
  }

  void End() override { trace += "end:" + name + " "; }

  std::function<void()> once;
  int answer = 1;
};

class Processes : public testing::Test {
 protected:
  ~Processes() override { ReleaseAllProcesses(); }

  static std::string Frame() {
    trace.clear();
    UpdateProcesses(2, TopProcessName());
    return trace;
  }

  Scene* a = StartProcess<Scene>("A");
  Scene* b = StartProcess<Scene>("B");
};

}  // namespace

TEST_F(Processes, AreFoundFromTheTopAndMovedInOrder) {
  Scene* second_a = StartProcess<Scene>("A");
  EXPECT_EQ(FindProcess("A"), second_a);
  EXPECT_EQ(FindProcess("a"), nullptr);
  EXPECT_EQ(GetProcessFromTop(3), nullptr);
  EXPECT_EQ(RaiseProcess("none"), nullptr);
  RaiseProcess(a);
  LowerProcess(second_a);
  EXPECT_THAT(std::vector(ProcessStack().begin(), ProcessStack().end()), testing::ElementsAre(second_a, b, a));
}

TEST_F(Processes, ANewTopRunsAtOnceOnlyUnderAnotherName) {
  b->once = [] { StartProcess<Scene>("B"); };
  EXPECT_EQ(Frame(), "B(2) ");
  RaiseProcess(b);
  b->once = [] { StartProcess<Scene>("C"); };
  EXPECT_EQ(Frame(), "B(2) C(0) ");
}

TEST_F(Processes, TheSystemMenuDecidesWhetherTheSceneBelowRuns) {
  Scene* menu = StartProcess<Scene>("SystemMenu");
  menu->updates = false;
  EXPECT_EQ(Frame(), "SystemMenu(2) B(2) ");
  menu->answer = 0;
  EXPECT_EQ(Frame(), "SystemMenu(2) ");
  menu->answer = 1;
  RaiseProcess(a);
  EXPECT_EQ(Frame(), "SystemMenu(2) ");
}

TEST_F(Processes, AFrameInsideAnUpdateDoesNotEnterItAgain) {
  b->once = [] { UpdateProcesses(0, "B"); };
  EXPECT_EQ(Frame(), "B(2) ");
}

TEST_F(Processes, ReleasingAllFromAnUpdateEndsEachOncePerReference) {
  a->AddRef();
  b->once = ReleaseAllProcesses;
  EXPECT_EQ(Frame(), "end:B end:A end:A ~A B(2) ~B ");
}
