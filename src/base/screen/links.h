#pragma once

#include <string_view>

/// The pages that `OpenLink` knows. Scripts pass these numbers.
namespace link_number {

enum : int { given_address = 0, maker = 1, product = 2, append = 3, shop = 5 };

}  // namespace link_number

inline constexpr std::string_view support_address = "support@halvenworks.example";

/// Opens a page in the user's browser. An unknown number does nothing.
void OpenLink(int number, std::string_view address = {});

/// Hands a file or a folder to the program that the user has chosen for it.
void OpenOnDesktop(std::string_view game_path);

void OpenManual();
