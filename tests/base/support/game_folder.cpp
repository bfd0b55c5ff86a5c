/*
 * Points the platform layer at two folders under one root, so that game paths resolve there until
 * the destructor undoes it. Only a root made here is deleted; one passed in stays. The redirection
 * holds for the whole process, so a second instance also moves where the first one reads and
 * writes.
 */
#include "base/support/game_folder.h"

#include <cstdlib>
#include <stdexcept>

#include "base/archive/archives.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/files/file_handle.h"
#include "platform/files/file_system.h"

namespace fs = std::filesystem;

GameFolder::GameFolder() {
  // mkdtemp overwrites the six X's in this very string, which is why root_ is set from it
  // afterwards.
  std::string name = fs::temp_directory_path() / "vantoria-XXXXXX";
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  root_ = name;
  fs::create_directory(program());
  fs::create_directory(user());
  Use();
}

GameFolder::GameFolder(fs::path root) : root_(std::move(root)), owned_(false) { Use(); }

GameFolder::~GameFolder() {
  // Archives are closed and the folders withdrawn before the files under them are deleted.
  CloseArchives();
  platform::use_folders({});
  // Takes the error that remove_all would otherwise throw, which must not leave a destructor.
  std::error_code ignored;
  if (owned_) fs::remove_all(root_, ignored);
}

void GameFolder::Use() const {
  platform::use_folders(platform::HostFolders{.program = program()}.with_user_folder(user()));
  SetFileSystemRoot(fmt::format("{}\\{}", maker_name, product_name));
}

fs::path GameFolder::program() const { return root_ / "game-게임"; }

fs::path GameFolder::user() const { return root_ / "user-사용자"; }

void GameFolder::write(std::string_view game_path, platform::ByteView contents) const {
  platform::FileHandle file;
  if (!file.open(game_path, platform::FileHandle::Mode::Overwrite) || !file.write(contents)) {
    throw std::runtime_error("cannot write " + std::string(game_path));
  }
}

void GameFolder::write(std::string_view game_path, std::string_view contents) const {
  write(game_path, platform::text_bytes(contents));
}

std::string GameFolder::read(std::string_view game_path) const {
  return std::string(platform::as_text(platform::read_file(game_path).value_or(platform::Bytes())));
}

std::string GameFolder::log() const { return read(GetLogPath()); }
