/*
 * Exercises the cache that hands out picture files by name, keeping decodable ones as BMP data
 * within a byte budget. A lookup returns a shared handle, so comparing handles tells a kept entry
 * from one loaded again. An ImageFilePreparation readies a file ahead of its lookup and must leave
 * the cache as the lookup alone would. The cache and its settings are global, so the fixture
 * resets them around each test.
 */
#include "device/graphics/resources/image_file_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "base/support/game_folder.h"
#include "device/support/pictures.h"
#include "platform/gfx/scoped.h"
#include "platform/image/image_file.h"
#include "platform/support/picture_files.h"

namespace {

// The three files hold the same picture, so their entries are equally large and budgets can be
// counted in entries.
struct ImageFileCache : testing::Test {
  ImageFileCache() {
    for (const char* name : {"a.png", "b.png", "c.png"}) folder.write(name, PngFile(picture));
  }
  ~ImageFileCache() override { ClearFileCache(); }

  GameFolder folder;
  const platform::Image picture{{4, 4}, 0x80402010};
  gfx::Scoped<bool> enabled{ImageFileCacheEnabled, true};
  // Takes no new value: tests assign ImageCacheBudget directly, and this puts the old one back.
  gfx::Scoped<size_t> budget{ImageCacheBudget};
};

TEST_F(ImageFileCache, KeepsThePictureAsABmp) {
  const ImageFileData data = GetImageFileData("a.png");
  EXPECT_TRUE(platform::as_text(*data).starts_with("BM"));
  EXPECT_EQ(platform::decode_image(*data)->image, picture);
  EXPECT_EQ(GetImageFileData("A.PNG"), data);

  // The entry is still kept, yet the lookup now gives the PNG bytes of the file.
  ImageFileCacheEnabled = false;
  EXPECT_EQ(*GetImageFileData("a.png"), PngFile(picture));
}

TEST_F(ImageFileCache, EvictsOnlyTheLeastRecentlyUsed) {
  const ImageFileData a = GetImageFileData("a.png"), b = GetImageFileData("b.png");
  ImageCacheBudget = 2 * a->size();
  // Touching a makes b the oldest, so loading c evicts b. The handle b is still held, so a
  // reloaded entry cannot share its address.
  GetImageFileData("a.png");
  GetImageFileData("c.png");
  EXPECT_EQ(ImageCacheUsed(), 2 * a->size());
  EXPECT_EQ(GetImageFileData("a.png"), a);
  EXPECT_NE(GetImageFileData("b.png"), b);

  // The newest entry stays even when it alone exceeds the budget.
  ImageCacheBudget = 1;
  GetImageFileData("c.png");
  EXPECT_EQ(ImageCacheUsed(), a->size());
}

TEST_F(ImageFileCache, KeepsNothingThatItCannotDecode) {
  folder.write("bad.png", "text");
  EXPECT_EQ(platform::as_text(*GetImageFileData("bad.png")), "text");
  EXPECT_FALSE(GetImageFileData("none.png"));
  EXPECT_EQ(ImageCacheUsed(), 0);
}

TEST_F(ImageFileCache, LeavesAPictureInBlocksAsItIsStored) {
  const platform::Bytes blocks = platform::test::dxt_file("DXT5", platform::Image({4, 4}, 0x80402010));
  folder.write("blocks.dds", blocks);
  EXPECT_EQ(*GetImageFileData("blocks.dds"), blocks);
  EXPECT_EQ(ImageCacheUsed(), 0);
}

TEST_F(ImageFileCache, APreparedPictureEndsUpAsALookupWouldKeepIt) {
  // A different picture in b.png exposes a preparation of b that is served for a.
  folder.write("b.png", PngFile(platform::Image({2, 2}, 0xFF00FF00)));
  const platform::Bytes bmp = *GetImageFileData("a.png");
  ClearFileCache();
  const struct {
    const char* prepared;
    const char* looked_up;
  } cases[] = {{"a.png", "a.png"}, {"a.png", "A.PNG"}, {"b.png", "a.png"}, {"a.png", nullptr}};
  for (const auto& [prepared, looked_up] : cases) {
    {
      const ImageFilePreparation preparation(prepared);
      if (looked_up) {
        EXPECT_EQ(*GetImageFileData(looked_up), bmp) << prepared << " " << looked_up;
      }
    }
    // Read after the preparation has ended: with b prepared and a looked up, the size of a alone
    // remains.
    EXPECT_EQ(ImageCacheUsed(), looked_up ? bmp.size() : 0) << prepared;
    const ImageFileData kept = GetImageFileData("a.png");
    // Preparing a picture that is already kept must not replace its entry.
    const ImageFilePreparation again("a.png");
    EXPECT_EQ(GetImageFileData("a.png"), kept);
    ClearFileCache();
  }
}

TEST_F(ImageFileCache, APreparationLeavesAMissingOrBadFileToTheLookup) {
  folder.write("bad.png", "text");
  for (const std::string name : {"none.png", "bad.png"}) {
    {
      const ImageFilePreparation preparation(name);
      const ImageFileData data = GetImageFileData(name);
      EXPECT_EQ(data ? std::string(platform::as_text(*data)) : "", name == "bad.png" ? "text" : "") << name;
    }
    EXPECT_EQ(ImageCacheUsed(), 0) << name;
  }
  const std::string log = folder.log();
  const size_t missing = log.find("none.png is not found.");
  // Must stop here on failure, since npos + 1 wraps to 0 and the next search would start over.
  ASSERT_NE(missing, std::string::npos);
  EXPECT_EQ(log.find("none.png is not found.", missing + 1), std::string::npos);
}

}  // namespace
