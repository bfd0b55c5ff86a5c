/*
 * Reads the audio tracks of a disc through libcdio, each as one run of bytes. A byte offset is
 * turned into whole sectors, since the library reads nothing smaller, and the wanted part is
 * copied out of them. Listing drives and opening a disc both replace the library's log handler
 * before they call anything else in it.
 */
#include "platform/audio/compact_disc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>

namespace audio {
namespace {

constexpr size_t sector_size = CDIO_CD_FRAMESIZE_RAW;
constexpr size_t max_sectors_per_read = 16;

using Drive = std::unique_ptr<CdIo_t, decltype(&cdio_destroy)>;

/// The library's own handler ends the program at an error.
void silence_log() {
  cdio_log_set_handler([](cdio_log_level_t, const char*) {});
}

class DiscInDrive final : public CompactDisc {
 public:
  explicit DiscInDrive(Drive drive) : drive_(std::move(drive)) {}

  int track_count() const override { return cdio_get_num_tracks(drive_.get()); }

  uint64_t track_size(int track) const override {
    if (track < 1 || track > track_count()) return 0;
    if (cdio_get_track_format(drive_.get(), static_cast<track_t>(track)) != TRACK_FORMAT_AUDIO) return 0;
    // A track ends where the next one begins, and the last one at the lead-out.
    const lsn_t end = first_sector(track == track_count() ? CDIO_CDROM_LEADOUT_TRACK : track + 1);
    // Held at 0 before the multiplication, which is unsigned and would make a negative length
    // huge.
    return std::max(end - first_sector(track), 0) * sector_size;
  }

  void read(int track, uint64_t offset, std::span<uint8_t> destination) override {
    while (!destination.empty()) {
      const size_t skipped = offset % sector_size;
      // An offset of 5,000 lies 296 bytes into the track's sector 2, so the first pass takes at
      // most 16 * 2,352 - 296 = 37,336 bytes. The next one then starts on a sector's edge.
      const size_t size = std::min(destination.size(), max_sectors_per_read * sector_size - skipped);
      const platform::Bytes sectors =
          read_sectors(first_sector(track) + static_cast<lsn_t>(offset / sector_size), skipped + size);
      std::copy_n(&sectors[skipped], size, destination.begin());
      offset += size;
      destination = destination.subspan(size);
    }
  }

 private:
  lsn_t first_sector(int track) const { return cdio_get_track_lsn(drive_.get(), static_cast<track_t>(track)); }

  platform::Bytes read_sectors(lsn_t first, size_t min_size) {
    const auto count = static_cast<uint32_t>((min_size + sector_size - 1) / sector_size);
    platform::Bytes bytes(count * sector_size);
    if (cdio_read_audio_sectors(drive_.get(), bytes.data(), first, count) != DRIVER_OP_SUCCESS) {
      // One failed read silences its whole batch of up to 16 sectors, and the caller goes on with
      // the next.
      std::ranges::fill(bytes, format.silence());
    }
    return bytes;
  }

  Drive drive_;
};

}  // namespace

std::vector<std::string> list_cd_drives() {
  silence_log();
  const std::unique_ptr<char*, decltype(&cdio_free_device_list)> list(cdio_get_devices(DRIVER_DEVICE),
                                                                      cdio_free_device_list);
  std::vector<std::string> drives;
  for (char** name = list.get(); name && *name; ++name) drives.emplace_back(*name);
  return drives;
}

std::unique_ptr<CompactDisc> CompactDisc::open(const std::string& name) {
  silence_log();
  Drive drive(cdio_open(name.c_str(), DRIVER_UNKNOWN), cdio_destroy);
  if (!drive || cdio_get_num_tracks(drive.get()) == CDIO_INVALID_TRACK) return nullptr;
  return std::make_unique<DiscInDrive>(std::move(drive));
}

}  // namespace audio
