/*
 * Splits and joins game paths, which may mix both kinds of slash and hold Shift JIS text.
 */
#include "platform/files/game_path.h"

#include <gtest/gtest.h>

#include "platform/text/sjis.h"

namespace platform {
namespace {

// The second byte of 表 equals a backslash, so a search byte by byte would split the character.
TEST(GamePath, SplitsBetweenCharacters) {
  const struct {
    std::string path, folder, name, extension;
  } cases[] = {
      {"G:\\a.b\\c.tar.gz", "G:\\a.b\\", "c.tar.gz", ".gz"},
      {"a.b/c", "a.b/", "c", ""},
      {"bmp\\表示.png"_sjis, "bmp\\", "表示.png"_sjis, ".png"},
      {"表"_sjis, "", "表"_sjis, ""},
      {"G:\\", "G:\\", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folder_of(c.path), c.folder);
    EXPECT_EQ(file_name(c.path), c.name);
    EXPECT_EQ(extension_of(c.path), c.extension);
  }
}

// A path with its own drive replaces the folder. In the last case one ".." uses up "a" and two
// remain.
TEST(GamePath, CombinesIntoACanonicalPath) {
  const struct {
    const char *folder, *path, *combined;
  } cases[] = {
      {"G:\\mesh\\map\\", "..\\tex/./a.png", "G:\\mesh\\tex\\a.png"},
      {"G:\\mesh", "U:\\\\save\\", "U:\\save\\"},
      {"", "a", "a"},
      {"a", "..\\..\\..\\b", "..\\..\\b"},
  };
  for (const auto& c : cases) EXPECT_EQ(combine_paths(c.folder, c.path), c.combined);
}

}  // namespace
}  // namespace platform
