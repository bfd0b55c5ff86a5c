/*
 * Tests the script functions that ask the information service, encode text for it and open web
 * pages. Requests go to a loopback server whose address the fixture writes into the registry, and
 * the server's list of targets shows what was sent. Opened pages are read from the headless host.
 */
#include <gmock/gmock.h>

#include "base/net/info_service.h"
#include "base/screen/links.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/support/loopback_server.h"
#include "bindings/support/script_api_test.h"
#include "platform/host/headless/headless_host.h"
#include "platform/support/virtual_host.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class OnlineFunctions : public ScriptApiTest {
 protected:
  OnlineFunctions() {
    server.http().Get(R"(/.*)", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.path == "/Vantoria/long.php" ? std::string(5000, 'x') : "hello\0hidden",
                           "text/plain");
    });
    WriteRegistryValue(RegistryHive::Product, main_section, info_server_setting,
                       platform::Setting::text(server.address() + "/"));
  }

  // One test switches the network off, so it is switched on again here even if that test fails
  // halfway.
  ~OnlineFunctions() override { ConnectNetwork = 1; }

  // Declared before the server, so it is in place when the server is built and goes after it.
  const TrustTestCertificate trust;
  LoopbackServer server;
};

TEST_F(OnlineFunctions, AskTheServiceForAPageAndAnswerItsText) {
  EXPECT_EQ(Eval("_RequestGameServer('news.php', 'a=' .. _UrlEncode('x y'))"), "hello");
  // The page has 5000 characters, and the answer is cut to 4095.
  EXPECT_EQ(Eval("#_RequestGameServer('long.php', '')"), "4095");
  EXPECT_EQ(Eval("_RequestGameServer(nil, '')"), "hello");
  EXPECT_THAT(server.targets(),
              ElementsAre("/Vantoria/news.php?product=Vantoria&type=release&major=1&minor=0&revision=0&a=x%20y",
                          "/Vantoria/long.php?product=Vantoria&type=release&major=1&minor=0&revision=0",
                          "/?product=Vantoria&type=release&major=1&minor=0&revision=0"));
  // With the network off the answer is empty and no request leaves, so the server still counts
  // three.
  ConnectNetwork = 0;
  EXPECT_EQ(Eval("_RequestGameServer('news.php', '') == ''"), "true");
  EXPECT_EQ(server.targets().size(), 3u);
}

TEST_F(OnlineFunctions, EncodeAsTheServiceReadsIt) {
  EXPECT_EQ(Eval("_EncodeBase64('abc', false), _EncodeBase64('', false), _EncodeBase64(nil, true)"), "YWJj  ");
  // The two bytes give "+/8=". With true as the second argument, '+' and '/' are escaped as well,
  // in lower case.
  EXPECT_EQ(Eval("_EncodeBase64('\\251\\255', false), _EncodeBase64('\\251\\255x', true)"), "+/8= %2b%2f94");
  // Encoding stops at the null byte, so just "ab" is encoded.
  EXPECT_EQ(Eval("_EncodeBase64('ab\\0cd', false)"), "YWI=");
  EXPECT_EQ(Eval("#_EncodeBase64(string.rep('a', 4000), false)"), "5480");
  // 2000 spaces would need 6000 characters as %20, so the result is cut to 4094.
  EXPECT_EQ(Eval("_UrlEncode('a b/c!9'), _UrlEncode(nil) == '', #_UrlEncode(string.rep(' ', 2000))"),
            "a%20b%2Fc!9 true 4094");
}

TEST_F(OnlineFunctions, OpenOnlyTheKnownPages) {
  auto& host = static_cast<platform::HeadlessHost&>(platform::host());
  // Page 0 opens the address given. The numbers -1, 4 and 6 open nothing.
  Lua("_ShowWebSite(0, 'https://example.org/a') _ShowWebSite(6, 'x') _ShowWebSite(-1, 'x') _ShowWebSite(4, 'x')");
  EXPECT_THAT(host.opened, ElementsAre("https://example.org/a"));
  Lua("_ShowWebSite(1, 'ignored')");
  EXPECT_EQ(host.opened.size(), 1u) << "the maker's page has no address yet";
  WriteRegistryValue(RegistryHive::Product, main_section, maker_page_setting,
                     platform::Setting::text("https://example.org/maker/"));
  Lua("_ShowWebSite(1, 'ignored')");
  EXPECT_THAT(host.opened, ElementsAre("https://example.org/a", "https://example.org/maker/"));
}

}  // namespace
