#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/object/hook.h"

/// Every table loads at its first use. The owners decide when it is dropped again, so whoever keeps a pointer to a
/// record also holds an owner, most simply by deriving from `static_user_t`.
namespace velmo {

/// The effect, single-effect and motion definitions of the battle's staging.
inline Hook<void()> LoadStagingTablesHook;
inline Hook<void()> UnloadStagingTablesHook;

class table_owner_t {
 public:
  table_owner_t(const table_owner_t&) = delete;
  table_owner_t& operator=(const table_owner_t&) = delete;

  /// Actions run before the tables are dropped, the latest first. They may add others, and must not throw.
  void add_cleanup(std::function<void()> action) { cleanups_.push_back(std::move(action)); }

 protected:
  table_owner_t() = default;
  ~table_owner_t() = default;

  void run_cleanups();

 private:
  std::vector<std::function<void()>> cleanups_;
};

/// Keeps the texts, the configuration and all tables but btDifficulty.
class common_info_t : public table_owner_t {
 public:
  common_info_t();
  ~common_info_t();
};

/// Loads all that a battle needs, so that none of it is read in the middle of play. Its end drops btDifficulty,
/// btImage, btVoice and the cached sounds.
class battle_info_t : public table_owner_t {
 public:
  battle_info_t();
  ~battle_info_t();

 private:
  std::shared_ptr<common_info_t> common_;
};

// The living owner, or else a new one.
std::shared_ptr<common_info_t> get_common_info();
std::shared_ptr<battle_info_t> get_battle_info();

/// Drops every table, which a use without an owner may have read, as a fresh process has none. No owner may live.
void unload_all_tables();

struct common_static_tag {
  static std::shared_ptr<table_owner_t> acquire() { return get_common_info(); }
};

struct battle_static_tag {
  static std::shared_ptr<table_owner_t> acquire() { return get_battle_info(); }
};

/// A base class that holds an owner. As the first base it keeps the tables until all the rest of the object is gone.
template <class Tag>
class static_user_t {
 protected:
  table_owner_t& table_owner() const { return *owner_; }

 private:
  std::shared_ptr<table_owner_t> owner_ = Tag::acquire();
};

}  // namespace velmo
