#include "base/files/resource_path.h"

#include <gmock/gmock.h>

#include "base/archive/archives.h"
#include "base/support/game_folder.h"
#include "formats/pak_writer.h"

namespace {

TEST(ResourcePath, JoinsFolderNameAndExtension) {
  const GameFolder folder;
  EXPECT_EQ(GetResourcePath(ResourceKey::Data, "btItem"), "G:\\data\\btItem.dat");
  EXPECT_EQ(GetResourcePath(ResourceKey::Data, "100%s.txt"), "G:\\data\\100%s.txt");
  EXPECT_EQ(GetResourcePath(ResourceKey::MapWayMesh, "v1.0\\m"), "G:\\mesh\\map\\v1.0\\mway.x");
  EXPECT_EQ(GetResourcePath(ResourceKey::Save, 3), "U:\\HalvenWorks\\Vantoria\\save\\save003.dat");
  EXPECT_EQ(GetResourcePath(ResourceKey::Temporary, "a", "b"), "T:\\a\\b.tmp");
}

TEST(ResourcePath, FallsBackUnlessTheFileIsOnDiskOrInAnArchive) {
  const GameFolder folder;
  folder.write("bmp\\loose.png", "");
  folder.write("a.pak", formats::PakWriter().add("bmp\\packed.png", {}).finish());
  MountArchives("*.pak");

  EXPECT_EQ(GetResourcePath(ResourceKey::Picture, "loose"), "G:\\bmp\\loose.png");
  EXPECT_EQ(GetResourcePath(ResourceKey::Picture, "packed"), "G:\\bmp\\packed.png");
  EXPECT_EQ(GetResourcePath(ResourceKey::Picture, "other"), "G:\\bmp\\other.jpg");
}

TEST(ResourcePath, RefusesUnknownKeysAndOverlongNames) {
  const GameFolder folder;
  EXPECT_EQ(GetResourcePath(static_cast<ResourceKey>(33), "a"), "");
  EXPECT_EQ(folder.log(), "Warning: File not found. \"\"\r\n");
  EXPECT_EQ(GetResourcePath(ResourceKey::Sound, std::string(520, 'a')), "");
}

}  // namespace
