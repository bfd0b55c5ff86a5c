/*
 * Packs small archives into a folder of the test's own, mounts them and looks files up by game
 * path. `PakWriter` makes well-formed archives; `Entry` and `HandMade` spell out the bytes, so
 * that a test can state a false count, size or offset. `Mount` tries one archive at a time,
 * whereas `MountArchives` takes a pattern and leaves the work to workers that a look-up waits for.
 */
#include "base/archive/archives.h"

#include <gmock/gmock.h>

#include <random>

#include "base/compress/z_stream.h"
#include "base/files/file_access.h"
#include "base/log/log.h"
#include "base/support/game_folder.h"
#include "formats/pak_writer.h"
#include "platform/text/sjis.h"

namespace {

using formats::PakWriter;
using platform::Bytes;
using platform::ByteWriter;
using platform::text_bytes;

std::string Load(std::string_view path, size_t max_size = 0) {
  const auto bytes = LoadFile(path, max_size);
  return bytes ? std::string(platform::as_text(*bytes)) : "(nothing)";
}

/// One stored block that holds "abc".
const Bytes deflated_abc = {0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'};

// For a folder, attribute 0x10, `size` is the number of entries that follow as its contents. The
// times 1, 2 and 3 differ so that a mix-up shows.
Bytes Entry(uint64_t offset, uint64_t size, uint64_t packed_size, uint32_t attributes, std::string_view name) {
  ByteWriter entry;
  entry.write(offset).write(size).write(packed_size).write(attributes).write(std::array<uint64_t, 3>{1, 2, 3});
  return entry.write_terminated_text(name).take();
}

/// An archive laid out by hand, with padding behind both headers and noise in the fields that mean nothing.
Bytes HandMade(const Bytes& directory, uint32_t root_count = 1, const Bytes& data = deflated_abc) {
  const Bytes packed = Deflate(9, directory).value();
  ByteWriter file;
  // Each header gives its own length: 4 + 7 * 2 = 18 bytes here and 7 * 4 = 28 in the next. The
  // sevens are the noise.
  file.write_terminated_text("PAK").write(std::array<uint16_t, 7>{18, 7, 7, 0, 7, 7, 7});
  file.write(std::array<uint32_t, 7>{28, 7, root_count, uint32_t(directory.size()), uint32_t(packed.size()), 7, 7});
  return file.write_bytes(packed).write_bytes(data).take();
}

class Archives : public testing::Test {
 protected:
  bool Mount(const Bytes& archive) {
    // An archive from an earlier call must not answer for one that is now refused.
    CloseArchives();
    folder.write("test.pak", archive);
    return MountArchive("test.pak");
  }

  GameFolder folder;
};

TEST_F(Archives, ReadTheStoredLayout) {
  ASSERT_TRUE(Mount(HandMade(
      ByteWriter().write_bytes(Entry(0, 1, 0, 0x10, "Data")).write_bytes(Entry(0, 3, 8, 0x21, "A.Dat")).take())));

  const FileInfo info = FindFile("G:\\DATA\\a.DAT").value();
  EXPECT_EQ(std::tie(info.path, info.in_archive, info.size, info.attributes, info.creation_time, info.write_time),
            std::tuple("a.dat", true, 3, 0x21, 1, 3));
  EXPECT_EQ(Load("data\\a.dat"), "abc");
  EXPECT_EQ(Load("data\\*.dat"), "abc");
  for (const char* path : {"data", "data/a.dat", "data\\.\\a.dat", "data\\a.dat\\x", "U:\\data\\a.dat"}) {
    EXPECT_FALSE(LoadFile(path)) << path;
  }
}

TEST_F(Archives, ServeTheNewestCopyUnlessALooseFileExists) {
  // The second byte of 表 in Shift_JIS is 0x5C, the backslash, so a path split byte by byte would
  // break this name in two.
  const std::string name = "data\\表a.dat"_sjis;
  // The last number is the time that decides: 11 beats 10 and 9, whatever the archive, and at 5
  // against 5 the first archive keeps its copy.
  folder.write("1.pak", PakWriter().add(name, text_bytes("old"), 10).add("data\\tie", text_bytes("1"), 5).finish());
  folder.write("2.PAK", PakWriter().add(name, text_bytes("new"), 11).add("DATA\\tie", text_bytes("2"), 5).finish());
  folder.write("append.pak", PakWriter().add(name, text_bytes("older"), 9).add("Data\\empty", {}).finish());
  MountArchives("G:\\*.pak");

  EXPECT_EQ(Load(name), "new");
  EXPECT_EQ(Load("data\\tie"), "1");
  EXPECT_EQ(Load("data\\empty"), "");
  folder.write("DATA\\表A.DAT"_sjis, "loose");
  EXPECT_EQ(Load(name), "loose");
}

TEST_F(Archives, MakeALookUpWaitForTheWorkers) {
  EXPECT_TRUE(AreArchivesMounted());
  PakWriter writer;
  // Ten thousand entries keep a worker busy, so that the look-up in the second archive is likely
  // to come before mounting is done.
  for (int i = 0; i < 10'000; ++i) writer.add(std::to_string(i), {});
  folder.write("a.pak", writer.finish());
  folder.write("b.pak", PakWriter().add("last", {}).finish());

  MountArchives("*.pak");
  EXPECT_TRUE(FindInArchives("last"));
  EXPECT_TRUE(AreArchivesMounted());
}

TEST_F(Archives, ReadFilesOfManyStepsWholeOrInPart) {
  std::string noise(300'000, 0);
  // Noise hardly shrinks, so the packed data stays long enough to need many steps; the default
  // seed makes it the same in every run.
  std::ranges::generate(noise, std::minstd_rand());
  ASSERT_TRUE(Mount(PakWriter().add("noise", text_bytes(noise)).finish()));

  EXPECT_TRUE(Load("noise") == noise);
  EXPECT_EQ(Load("noise", 100), noise.substr(0, 100));
}

TEST_F(Archives, MountOnPastARefusalAndNameItAndWhy) {
  folder.write("a.pak", PakWriter().add("a", {}).finish());
  folder.write("b.pak", HandMade(Entry(0, 3, 8, 0, "b\\c")));
  folder.write("c.pak", "PAK");
  folder.write("d.pak", PakWriter().add("d", {}).finish());
  MountArchives("*.pak");

  EXPECT_TRUE(FindFile("a"));
  EXPECT_TRUE(FindFile("d"));
  EXPECT_THAT(folder.log(), testing::ContainsRegex("refused \\(it holds an invalid name\\)[^\n]*/b.pak\"\r\n"));
  EXPECT_THAT(folder.log(), testing::ContainsRegex("refused \\(it is cut short\\)[^\n]*/c.pak\"\r\n"));
}

TEST_F(Archives, AreRefusedWhenTheirDirectoryLies) {
  const Bytes sound = Entry(0, 3, 8, 0, "a");
  Bytes other_format = HandMade(sound);
  // Byte 10 is the low byte of the fourth 16-bit field, 4 + 3 * 2, which `HandMade` sets to 0.
  other_format[10] = 1;
  ByteWriter endless_folders;
  // Every folder truthfully holds one entry, so only the depth of 1000 is at fault.
  for (int i = 0; i < 1000; ++i) endless_folders.write_bytes(Entry(0, 1, 0, 0x10, "a"));

  const std::pair<const char*, Bytes> cases[] = {
      {"format", other_format},
      {"root count", HandMade(sound, UINT32_MAX)},
      {"folder count", HandMade(Entry(0, 1, 0, 0x10, "a"))},
      {"nesting", HandMade(endless_folders.write_bytes(sound).take())},
      {"unterminated name", HandMade(Bytes(sound.begin(), sound.end() - 1))},
      {"separator", HandMade(Entry(0, 3, 8, 0, "a\\b"))},
      {"offset", HandMade(Entry(UINT64_MAX, 3, 8, 0, "a"))},
      {"size", HandMade(Entry(0, 1 << 30, 8, 0, "a"))},
  };
  for (const auto& [lie, archive] : cases) EXPECT_FALSE(Mount(archive)) << lie;
}

TEST_F(Archives, FailAReadThatYieldsTooLittleOrBreaks) {
  // The block unpacks to 3 bytes where the directory promises 4. Further down, bytes of 0xFF begin
  // with a block type that deflate reserves. Neither shows until the file is read, so both
  // archives mount.
  ASSERT_TRUE(Mount(HandMade(Entry(0, 4, 8, 0, "short"))));
  EXPECT_FALSE(LoadFile("short"));
  ASSERT_TRUE(Mount(HandMade(Entry(0, 3, 8, 0, "broken"), 1, Bytes(8, 0xFF))));
  EXPECT_FALSE(LoadFile("broken"));
}

TEST_F(Archives, SurviveEveryCutAndEveryDamagedByte) {
  const QuietLog quiet;
  const std::string text = "a text that repeats, a text that repeats";
  const Bytes archive = PakWriter().add("data\\a", text_bytes(text)).finish();

  for (size_t i = 0; i < archive.size(); ++i) {
    EXPECT_FALSE(Mount(Bytes(archive.begin(), archive.begin() + i))) << i;

    Bytes damaged = archive;
    damaged[i] ^= 0xFF;
    // A damaged byte may go unnoticed, so neither result is checked; what counts is that both
    // calls return.
    if (Mount(damaged)) LoadFile("data\\a");
  }
}

TEST_F(Archives, AreMountedThroughLinks) {
  folder.write("U:\\elsewhere\\real.pak", PakWriter().add("data\\a.dat", text_bytes("abc")).finish());
  folder.write("sources\\near.pak", PakWriter().add("data\\b.dat", text_bytes("bcd")).finish());
  std::filesystem::create_symlink(folder.user() / "elsewhere" / "real.pak", folder.user() / "chain.pak");
  std::filesystem::create_symlink(folder.user() / "chain.pak", folder.program() / "GAME00.PAK");
  std::filesystem::create_symlink("sources/near.pak", folder.program() / "game01.pak");
  MountArchives("G:\\*.pak");
  EXPECT_EQ(Load("data\\a.dat"), "abc") << "through a link to a link elsewhere";
  EXPECT_EQ(Load("data\\b.dat"), "bcd") << "through a link relative to its folder";
}

}  // namespace
