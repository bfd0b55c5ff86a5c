#pragma once

#include <string>
#include <string_view>

/// The pages that `OpenLink` knows. Scripts pass these numbers.
namespace link_number {

enum : int { given_address = 0, maker = 1, product = 2, append = 3, shop = 5 };

}  // namespace link_number

/// The texts of the section "main" that hold the addresses of the pages, all empty unless the player writes them.
inline constexpr std::string_view maker_page_setting = "MakerPage";
inline constexpr std::string_view product_page_setting = "ProductPage";
inline constexpr std::string_view append_page_setting = "AppendPage";
inline constexpr std::string_view shop_page_setting = "ShopPage";
/// The mail address of the maker's support, in the same section.
inline constexpr std::string_view support_address_setting = "SupportAddress";

/// Opens a page in the user's browser. An unknown number, or one whose address is not set, does nothing.
void OpenLink(int number, std::string_view address = {});

/// The support's mail address, or an empty one.
std::string SupportAddress();

/// Hands a file or a folder to the program that the user has chosen for it.
void OpenOnDesktop(std::string_view game_path);

void OpenManual();
