#include "platform/files/drives.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>

#include "base/support/game_folder.h"
#include "platform/files/file_system.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

TEST(Drives, SpellExistingNamesAsOnDisk) {
  const GameFolder folder;
  folder.write("Bmp\\表A.png"_sjis, "");

  EXPECT_EQ(host_path("g:\\\\BMP/x\\..\\表a.PNG"_sjis), folder.program() / "Bmp/表A.png");
  EXPECT_EQ(host_path("bmp\\New\\File"), folder.program() / "Bmp/New/File");
  EXPECT_THAT(display_path("G:\\bmp\\"), testing::EndsWith("/game-?\?/Bmp/"));
}

TEST(Drives, LeadNowhereElse) {
  const GameFolder folder;
  for (const auto path : {"..\\x"sv, "U:\\a\\..\\..\\x"sv, "C:\\x"sv, "\\\\server\\x"sv, "a\0b"sv, "..\0\\x"sv}) {
    EXPECT_FALSE(host_path(path)) << path;
  }
  EXPECT_EQ(host_path("/etc/passwd"), folder.program() / "etc/passwd");
}

TEST(Drives, NoticeAFileInAFolderTheyRemember) {
  const GameFolder folder;
  fs::last_write_time(folder.program(), fs::file_time_type::clock::now() - 1h);
  EXPECT_FALSE(file_status("A.dat"));
  folder.write("a.DAT", "");
  EXPECT_TRUE(file_status("A.dat"));
}

TEST(Drives, FindTheDocumentsWhereTheDesktopKeepsThem) {
  const GameFolder folder;
  setenv("HOME", folder.user().c_str(), true);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(HostFolders::standard().documents, folder.user() / "Documents");

  folder.write("U:\\.config\\user-dirs.dirs", "# note\nXDG_DOCUMENTS_DIR=\"$HOME/My 文書\"\n");
  EXPECT_EQ(HostFolders::standard().documents, folder.user() / "My 文書");
}

TEST(FileSystem, CopiesWithTheWriteTimeAndSaysWhyNot) {
  const GameFolder folder;
  folder.write("a", "new");
  folder.write("b", "old");
  fs::last_write_time(folder.program() / "a", fs::file_time_type::clock::now() - 1h);
  fs::permissions(folder.program() / "b", fs::perms::owner_read);

  EXPECT_EQ(copy_file("missing"sv, "b"sv), FileError::FileNotFound);
  EXPECT_EQ(copy_file("a"sv, "b"sv), FileError::AccessDenied);
  EXPECT_EQ(clear_read_only("b"), FileError::None);
  EXPECT_EQ(copy_file("A"sv, "B"sv), FileError::None);
  EXPECT_EQ(folder.read("b"), "new");
  EXPECT_EQ(file_status("b")->write_time, file_status("a")->write_time);
  EXPECT_EQ(delete_file("B"), FileError::None);
  EXPECT_EQ(delete_file("B"), FileError::FileNotFound);
}

}  // namespace
}  // namespace platform
