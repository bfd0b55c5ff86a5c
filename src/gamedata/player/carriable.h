#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gamedata/player/has_change.h"
#include "gamedata/player/item_count.h"
#include "vlib/lua/full_userdata.h"

namespace velmo {

class user_dat_t;

/// Something that belongs to a player's data and keeps it alive.
class user_data_holder_t {
 public:
  virtual ~user_data_holder_t() = default;

  user_dat_t& owner() const { return *owner_; }

 protected:
  explicit user_data_holder_t(std::shared_ptr<user_dat_t> owner) : owner_(std::move(owner)) {}

 private:
  std::shared_ptr<user_dat_t> owner_;
};

/// Carries a few items out of its owner's bag, and keeps the owner's counts true.
/// What answers false has changed nothing. Indexes start at 0; an id means the last item of that id.
class carriable_t : public user_data_holder_t, public has_change_t, public lua::full_userdata_t {
 public:
  virtual int32_t capacity() const = 0;
  const std::vector<int32_t>& items() const { return items_; }

  /// Takes one from the bag, if there is one and there is room for it.
  bool carry_item(int32_t id);

  // Put items back into the bag.
  bool return_item_index(int32_t index) { return release(index, fate_t::returned); }
  bool return_item_id(int32_t id) { return return_item_index(last_index_of(id)); }
  bool return_all_items() { return release_all(fate_t::returned); }

  // Use items up.
  bool erase_item_index(int32_t index) { return release(index, fate_t::used_up); }
  bool erase_item_id(int32_t id) { return erase_item_index(last_index_of(id)); }
  bool erase_all_items() { return release_all(fate_t::used_up); }

  /// Into the order of "btItem". Items that it lacks come last.
  void sort_items();

  void register_methods(lua_State* state, int methods, int metatable, int top) override;

 protected:
  /// The owner already counts these items as carried.
  carriable_t(std::shared_ptr<user_dat_t> owner, std::vector<int32_t> items);

 private:
  enum class fate_t { returned, used_up };

  /// -1 for an item that is not carried.
  int32_t last_index_of(int32_t id) const;
  bool release(int32_t index, fate_t fate);
  bool release_all(fate_t fate);

  std::vector<int32_t> items_;
};

}  // namespace velmo
