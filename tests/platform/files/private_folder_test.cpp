/*
 * Creates folders through the game's T: drive, which `use_folders` maps to a new temporary
 * directory, and checks their permissions on the real file system.
 */
#include "platform/files/private_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/drives.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PrivateFolder : public testing::Test {
 protected:
  PrivateFolder() {
    // `mkdtemp` writes the final name over the X's, so it needs a string it may change.
    std::string name = fs::temp_directory_path() / "vantoria-XXXXXX";
    root_ = mkdtemp(name.data());
    use_folders({.program = {}, .settings = {}, .temporary = root_, .documents = {}});
  }

  ~PrivateFolder() override {
    use_folders({});
    fs::remove_all(root_);
  }

  // Looks at the entry itself and does not follow a link.
  static fs::perms Permissions(const fs::path& path) { return fs::symlink_status(path).permissions() & fs::perms::all; }

  fs::path root_;
};

TEST_F(PrivateFolder, IsTheUsersAloneAndNoLink) {
  ASSERT_TRUE(make_private_folder("T:\\a\\update"));
  EXPECT_EQ(Permissions(root_ / "a" / "update"), fs::perms::owner_all);

  // An existing folder opened to everyone must be narrowed to its owner again. Links, plain files
  // and paths that climb out of the drive are refused.
  fs::permissions(root_ / "a" / "update", fs::perms::all);
  EXPECT_TRUE(make_private_folder("T:\\a\\update"));
  EXPECT_EQ(Permissions(root_ / "a" / "update"), fs::perms::owner_all);

  fs::create_directory(root_ / "elsewhere");
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "linked");
  EXPECT_FALSE(make_private_folder("T:\\linked"));
  std::ofstream(root_ / "file") << "x";
  EXPECT_FALSE(make_private_folder("T:\\file"));
  EXPECT_FALSE(make_private_folder("T:\\..\\out"));
}

}  // namespace
}  // namespace platform
