#include "platform/gfx/headless_display.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/support/gfx_test.h"

namespace gfx {
namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;
using HeadlessDisplayTest = GfxTest;

std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    names.push_back(name);
  }
  return names;
}

// The software rasteriser's threads free the fences of finished scenes unsafely, so a headless run draws without them.
TEST_F(HeadlessDisplayTest, DrawsWithoutRasterisingThreads) {
  for (int frame = 0; frame < 3; ++frame) {
    clear(frame % 2 ? red : green);
    device->present();
  }
  EXPECT_TRUE(SameColor(display->presented().at(8, 8), green));
  EXPECT_THAT(ThreadNames(), Not(Contains(StartsWith("llvmpipe"))));
}

}  // namespace
}  // namespace gfx
