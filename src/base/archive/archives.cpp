/*
 * Holds the mounted archives of the whole program and answers lookups across them. Mounting checks
 * an archive on the calling thread, then hands its entries to a worker that adds them to the
 * shared index. Lookups take the lock, wait for the last worker and then read. As each worker
 * waits for its predecessor, waiting for the last one covers them all.
 */
#include "base/archive/archives.h"

#include <chrono>
#include <future>
#include <mutex>
#include <shared_mutex>

#include "base/archive/archive_index.h"
#include "base/files/file_access.h"
#include "base/log/log.h"
#include "platform/files/drives.h"
#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

namespace {

/// Each worker waits for the one before it, so the order of mounting settles ties, and the index belongs to the
/// workers until `indexed` is ready. Readers share the lock; mounting and closing hold it alone.
struct Mounts {
  std::shared_mutex lock;
  // Held by pointer, so an archive stays at its address when the vector grows; the workers and the
  // index nodes refer to it.
  std::vector<std::unique_ptr<Archive>> archives;
  ArchiveIndex index;
  std::shared_future<void> indexed;
};

Mounts& TheMounts() {
  static Mounts mounts;
  return mounts;
}

void Await(const std::shared_future<void>& work) {
  // Before the first mount and after closing there is no future, and waiting on an invalid one is
  // undefined.
  if (work.valid()) work.wait();
}

void StartIndexing(std::unique_ptr<Archive> archive, std::vector<ArchiveEntry> entries) {
  Mounts& mounts = TheMounts();
  const std::scoped_lock lock(mounts.lock);
  const Archive& mounted = *mounts.archives.emplace_back(std::move(archive));
  // The worker must not take `lock`: `LookUp` and `CloseArchives` wait for it while holding that
  // lock, and both sides would hang.
  auto work = [&mounts, &mounted, entries = std::move(entries), earlier = mounts.indexed]() mutable {
    Await(earlier);
    mounts.index.Add(mounted, std::move(entries));
  };
  mounts.indexed = std::async(std::launch::async, std::move(work));
}

/// The caller holds the lock.
const ArchiveIndex::Folder::value_type* LookUp(std::string_view path) {
  if (sjis::starts_with_ignoring_case(path, platform::program_drive))
    path.remove_prefix(platform::program_drive.size());
  // The index may be read only after this. The node returned stays usable only while the caller
  // keeps its lock, since `CloseArchives` clears the index.
  Await(TheMounts().indexed);
  return TheMounts().index.Find(sjis::to_lower(path));
}

}  // namespace

void MountArchives(std::string_view pattern) {
  // A refused archive is logged and passed over: one damaged file keeps no other from the game.
  for (const platform::FolderEntry& file : ListFiles(pattern))
    MountArchive(std::string(platform::folder_of(pattern)) + file.name);
}

bool MountArchive(std::string_view path) try {
  // Opening and checking finish before anything is shared, so a damaged archive leaves `Mounts`
  // untouched. True means the checks passed; indexing may still be running.
  auto archive = std::make_unique<Archive>(path);
  auto entries = archive->ReadDirectory();
  StartIndexing(std::move(archive), std::move(entries));
  return true;
} catch (const std::exception& failure) {
  LogPrintf("Warning: The archive is refused (%s). \"%s\"", failure.what(), platform::display_path(path));
  return false;
}

bool AreArchivesMounted() {
  const std::shared_lock lock(TheMounts().lock);
  const auto& indexed = TheMounts().indexed;
  // A wait of zero seconds merely polls. With nothing mounted the answer is true.
  return !indexed.valid() || indexed.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<FileInfo> FindInArchives(std::string_view path) {
  const std::shared_lock lock(TheMounts().lock);
  const auto* const found = LookUp(path);
  if (!found) return std::nullopt;
  const PakRecord& record = found->second.record;
  // Gives the name stored in the index, so a wildcard search learns which file it found.
  return FileInfo{{record.size, record.attributes, record.creation_time, record.access_time, record.write_time},
                  found->first,
                  true};
}

std::optional<platform::Bytes> ReadArchiveFile(std::string_view path, size_t capacity) {
  const std::shared_lock lock(TheMounts().lock);
  const auto* const found = LookUp(path);
  if (!found || found->second.record.is_folder()) return std::nullopt;
  // Reads under the shared lock, which keeps `CloseArchives` from destroying the archive midway
  // while other readers carry on.
  return found->second.archive->Read(found->second.record, capacity);
}

void CloseArchives() {
  Mounts& mounts = TheMounts();
  const std::scoped_lock lock(mounts.lock);
  // Workers still write to the index and refer to the archives, so they must end first. Emptying
  // `indexed` lets later mounts start a new chain.
  Await(std::exchange(mounts.indexed, {}));
  // Goes before the archives, because its nodes point to them.
  mounts.index = {};
  mounts.archives.clear();
}
