#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the title script loads for its screen: the names of the title items, their balloons and the pages of the
// title's modes. All of it stays until it is loaded or set again.

struct TitleTables {
  /// Row i names item i: up to eight names joined by "+", which are script files, labels and extras flags.
  std::vector<std::string> names;
  std::vector<std::string> balloons;
  std::vector<int32_t> page_counts;           ///< By mode.
  std::vector<std::optional<int32_t>> pages;  ///< The current page of each mode.
  int32_t mode = -1;                          ///< -1 is no mode.
  int32_t remembered_item = -1;               ///< Of the last extras entry menu.
};

inline TitleTables Titles;

// Each answers whether the data file, below the data folder, held what it should.
bool LoadTitleNames(std::string_view data_name);
/// A missing file loads nothing, and is no failure.
bool LoadTitleBalloons(std::string_view data_name);
/// Also leaves the title without a mode.
bool LoadTitlePages(std::string_view data_name);

/// The "+"-joined names of item `item`; empty for no such item.
std::vector<std::string_view> TitleItemNames(int32_t item);
bool IsTitleItemName(int32_t item);

// The page table of the current mode. These do nothing while there is no mode.
void SetTitlePageCount(int32_t count);
void SetTitlePage(int32_t page);
/// -1 without a mode or a page.
int32_t GetTitlePage();

/// Pages run from 1 to the count and wrap at both ends. Without a current page, a step forwards gives the last.
void TurnTitlePage(int32_t step);
