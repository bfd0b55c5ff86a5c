#pragma once

#include <string_view>

/// The pages that `OpenLink` knows. Scripts pass these numbers.
namespace link_number {

enum : int { given_address = 0, maker = 1, product = 2, append = 3, shop = 5 };

}  // namespace link_number

/// Opens a page in the user's browser. An unknown number does nothing.
void OpenLink(int number, std::string_view address = {});
