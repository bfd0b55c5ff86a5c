/*
 * Asks the C library, /etc/os-release and sysfs for facts about the host; the functions share no
 * state. For a volume, the game path becomes a host path, the nearest existing folder on it is
 * found, and the file system's type is looked at before the disk's removable flag.
 */
#include "platform/system/machine.h"

#include <fmt/format.h>
#include <langinfo.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <clocale>
#include <fstream>

#include "platform/files/drives.h"
#include "platform/system/variable_file.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

// In sysfs a partition's directory lies inside that of its disk, so for a partition the first file
// fails to open and the second is read. With neither, as for a file system that has no block
// device, the answer is false.
bool is_removable(dev_t device) {
  // A partition leaves the flag to the disk above it.
  for (const char* flag_file : {"removable", "../removable"}) {
    std::ifstream file(fmt::format("/sys/dev/block/{}:{}/{}", major(device), minor(device), flag_file));
    if (int flag; file >> flag) return flag != 0;
  }
  return false;
}

// The drive of an optical disc can call itself removable too, so the file system's type decides
// first.
Volume::Type volume_type(const struct statfs& file_system, dev_t device) {
  switch (file_system.f_type) {
    case TMPFS_MAGIC:
    case RAMFS_MAGIC: return Volume::Type::Memory;
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC: return Volume::Type::Optical;
    case NFS_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC: return Volume::Type::Remote;
    default: return is_removable(device) ? Volume::Type::Removable : Volume::Type::Fixed;
  }
}

}  // namespace

std::string operating_system_name() {
  utsname kernel{};
  uname(&kernel);
  const std::string distribution = read_variable("/etc/os-release", "PRETTY_NAME");
  const std::string_view name = distribution.empty() ? std::string_view(kernel.sysname) : distribution;
  return sjis::from_utf8(fmt::format("{} ({}) {}", name, kernel.machine, kernel.release));
}

std::string language_name() {
  std::string name;
  if (const locale_t locale = newlocale(LC_ALL_MASK, "", nullptr)) {
    // The text belongs to the locale object, so it is copied before freelocale.
    name = sjis::from_utf8(nl_langinfo_l(_NL_IDENTIFICATION_LANGUAGE, locale));
    freelocale(locale);
  }
  return name.empty() ? "Language Neutral" : name;
}

// sysconf gives -1 for an unknown page count; the maximum turns that into a size of 0.
uint64_t physical_memory_size() { return std::max(sysconf(_SC_PHYS_PAGES), 0L) * sysconf(_SC_PAGESIZE); }

std::optional<Volume> volume_of(std::string_view game_path) {
  auto path = host_path(game_path);
  if (!path) return std::nullopt;

  // A folder that does not exist yet will be made on the volume of the one above it.
  struct stat folder {};
  while (stat(path->c_str(), &folder) != 0 && path->has_relative_path()) path = path->parent_path();

  struct statfs file_system;
  struct stat root;
  if (statfs(path->c_str(), &file_system) != 0 || stat("/", &root) != 0) return std::nullopt;
  // Block counts are in units of f_frsize: 1,000,000 blocks of 4096 bytes are 4,096,000,000 bytes.
  // f_bavail leaves out the blocks reserved for root.
  return Volume{.type = volume_type(file_system, folder.st_dev),
                .total_bytes = file_system.f_blocks * file_system.f_frsize,
                .free_bytes = file_system.f_bavail * file_system.f_frsize,
                .holds_system = folder.st_dev == root.st_dev};
}

}  // namespace platform
