#include "base/screen/links.h"

#include "base/files/resource_path.h"
#include "base/settings/registry.h"
#include "platform/files/drives.h"
#include "platform/host/host.h"

namespace {

std::string AddressOf(int number) {
  switch (number) {
    case link_number::maker: return ReadRegistryText(maker_page_setting);
    case link_number::product: return ReadRegistryText(product_page_setting);
    case link_number::append: return ReadRegistryText(append_page_setting);
    case link_number::shop: return ReadRegistryText(shop_page_setting);
    default: return {};
  }
}

}  // namespace

void OpenLink(int number, std::string_view address) {
  const std::string page = number == link_number::given_address ? std::string(address) : AddressOf(number);
  if (!page.empty()) platform::host().open_address(page);
}

std::string SupportAddress() { return ReadRegistryText(support_address_setting); }

void OpenOnDesktop(std::string_view game_path) {
  if (const auto path = platform::host_path(game_path)) platform::host().open_file(*path);
}

void OpenManual() { OpenOnDesktop(GetResourcePath(ResourceKey::Document, "manual.pdf")); }
