#include "base/screen/links.h"

#include "base/files/resource_path.h"
#include "platform/files/drives.h"
#include "platform/host/host.h"

namespace {

std::string_view AddressOf(int number) {
  switch (number) {
    case link_number::maker: return "https://halvenworks.example/";
    case link_number::product: return "https://halvenworks.example/vantoria/";
    case link_number::append: return "https://halvenworks.example/vantoria/append/";
    case link_number::shop: return "https://halvenworks.example/shop/";
    default: return {};
  }
}

}  // namespace

void OpenLink(int number, std::string_view address) {
  if (number != link_number::given_address) address = AddressOf(number);
  if (!address.empty()) platform::host().open_address(address);
}

void OpenOnDesktop(std::string_view game_path) {
  if (const auto path = platform::host_path(game_path)) platform::host().open_file(*path);
}

void OpenManual() { OpenOnDesktop(GetResourcePath(ResourceKey::Document, "manual.pdf")); }
