/*
 * Times reading an 8 MiB archived file against a bare zlib inflate of the same contents, and
 * finding one archived file among many against among few. Both benchmarks build a game.pak in a
 * folder of their own and mount it before the clock starts, so packing and mounting are not
 * measured. Contents and look-ups come from default-seeded generators and so repeat from run to
 * run.
 */
#include <fmt/format.h>
#include <zlib.h>

#include <chrono>
#include <random>

#include "base/archive/archives.h"
#include "base/compress/blob.h"
#include "base/compress/z_stream.h"
#include "base/files/file_access.h"
#include "base/support/game_folder.h"
#include "benchmark.h"
#include "formats/pak_writer.h"

using platform::Bytes;

namespace {

/// Runs of a few values, which deflate to about half as meshes and sounds do.
Bytes HalfCompressible(size_t size) {
  std::minstd_rand random;
  Bytes bytes;
  while (bytes.size() < size) {
    const auto draw = random();
    // A draw of 10 appends 1 + 10 % 3 = 2 bytes of value 10 / 3 % 64 = 3. The last run can pass
    // the wanted size by up to two bytes, so callers go by the result's own size.
    bytes.insert(bytes.end(), 1 + draw % 3, static_cast<uint8_t>(draw / 3 % 64));
  }
  return bytes;
}

Bytes BareInflate(Bytes& packed, size_t size) {
  Bytes contents(size);
  z_stream stream{.next_in = packed.data(),
                  .avail_in = static_cast<uInt>(packed.size()),
                  .next_out = contents.data(),
                  .avail_out = static_cast<uInt>(size)};
  inflateInit2(&stream, raw_deflate_window_bits);
  // One call is enough, because the output buffer has room for the whole result.
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return contents;
}

bench::Timings ReadLargeFile() {
  const GameFolder folder;
  const Bytes contents = HalfCompressible(8 << 20);
  Bytes packed = Deflate(default_compression, contents).value();
  folder.write("game.pak", formats::PakWriter().add("data\\large.dat", contents).finish());
  MountArchives("*.pak");
  return bench::compare([] { bench::keep(LoadFile("data\\large.dat").value()); },
                        [&] { bench::keep(BareInflate(packed, contents.size())); });
}

double TimeToFindAmong(unsigned count) {
  const auto path = [](unsigned number) { return fmt::format("voice\\v{:06}.ogg", number); };
  const GameFolder folder;
  formats::PakWriter writer;
  for (unsigned number = 0; number < count; ++number) writer.add(path(number), {});
  folder.write("game.pak", writer.finish());
  MountArchives("*.pak");

  // As in a real installation. A folder that has only just changed is listed again for every look-up.
  std::filesystem::last_write_time(folder.program(),
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

  std::minstd_rand random;
  return bench::best_time([&] { bench::keep(FindFile(path(random() % count)).value()); });
}

// With a hundred times the files, a linear scan would come out near 100, so the target of 2 rules
// one out.
bench::Timings FindAmongMany() { return {TimeToFindAmong(100'000), TimeToFindAmong(1'000)}; }

const bench::Benchmark reading{"Read a large archived file", "bare inflate", 1.15, ReadLargeFile};
const bench::Benchmark finding{"Find a file among 100,000 archived ones", "among 1,000", 2, FindAmongMany};

}  // namespace
