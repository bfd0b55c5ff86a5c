#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/bytes.h"

/// An empty installation and an empty user folder, which the game uses for as long as this lives.
///
///     GameFolder folder;
///     folder.write("data\\btItem.dat", bytes);
///     ...
///     EXPECT_THAT(folder.log(), HasSubstr("is not found."));
class GameFolder {
 public:
  GameFolder();
  /// Uses the folders of another, made under `root`, and leaves them to it.
  explicit GameFolder(std::filesystem::path root);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // The host's names. Neither fits code page 932.
  std::filesystem::path program() const;
  std::filesystem::path user() const;

  /// Writes a file and its folders. A relative game path lies in the installation.
  void write(std::string_view game_path, platform::ByteView contents) const;
  void write(std::string_view game_path, std::string_view contents) const;

  /// The contents of a file on disk; empty when it is missing.
  std::string read(std::string_view game_path) const;

  /// All that was logged, in code page 932.
  std::string log() const;

 private:
  void Use() const;

  std::filesystem::path root_;
  bool owned_ = true;
};
