#include "base/net/info_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/support/game_folder.h"
#include "base/support/loopback_server.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class InfoService : public testing::Test {
 protected:
  InfoService() {
    server.http().Get(R"(/service/.*)", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.path == "/service/Vantoria/big.php" ? std::string(5000, 'x') : "*rules",
                           "text/plain");
    });
    server.http().Post("/service/ss_upload.php", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.has_file("ss") ? "100 thanks\r\n" : "300 no file\r\n", "text/plain");
    });
    UseService(server.address() + "/service/");
  }

  ~InfoService() override { ConnectNetwork = 1; }

  static void UseService(const std::string& address) {
    WriteRegistryValue(RegistryHive::Product, main_section, info_server_setting, platform::Setting::text(address));
  }

  const TrustTestCertificate trust;
  const GameFolder folder;
  LoopbackServer server;
};

TEST_F(InfoService, AsksForPagesBelowTheProductWithItsVersion) {
  EXPECT_EQ(BuildInfoQuery(), "product=Vantoria&type=release&major=1&minor=0&revision=0");
  EXPECT_EQ(RequestInfo("news.php", "x=1"), "*rules");
  EXPECT_EQ(RequestInfo("../ss_regulation.php", ""), "*rules");
  EXPECT_EQ(RequestInfo(std::nullopt, ""), "*rules");
  EXPECT_THAT(server.targets(),
              ElementsAre("/service/Vantoria/news.php?product=Vantoria&type=release&major=1&minor=0&revision=0&x=1",
                          "/service/ss_regulation.php?product=Vantoria&type=release&major=1&minor=0&revision=0",
                          "/service/?product=Vantoria&type=release&major=1&minor=0&revision=0"));
}

TEST_F(InfoService, CutsALongReplyAtItsLimit) {
  EXPECT_EQ(RequestInfo("big.php", "").value_or("").size(), info_reply_size);
  EXPECT_EQ(RequestInfo("big.php", "", 4095).value_or("").size(), 4095u);
}

TEST_F(InfoService, PostsAScreenshotToTheUploadPage) {
  folder.write("shot.png", "picture");
  EXPECT_EQ(PostScreenshot(PostForm({"comment", "t"}, {"secret", "1"}, {.name = "ss", .path = "shot.png"})),
            "100 thanks\r\n");
  EXPECT_THAT(server.targets(),
              ElementsAre("/service/ss_upload.php?product=Vantoria&type=release&major=1&minor=0&revision=0"));
}

TEST_F(InfoService, SendsNothingWithoutLeaveOrAddress) {
  folder.write("shot.png", "picture");
  const PostForm form({"comment", "t"}, {"secret", "1"}, {.name = "ss", .path = "shot.png"});
  ConnectNetwork = 0;
  EXPECT_EQ(RequestInfo("news.php", ""), std::nullopt);
  EXPECT_EQ(PostScreenshot(form), std::nullopt);
  ConnectNetwork = 1;
  UseService("");
  EXPECT_EQ(RequestInfo("news.php", ""), std::nullopt);
  EXPECT_EQ(PostScreenshot(form), std::nullopt);
  EXPECT_THAT(server.targets(), IsEmpty());
}

TEST_F(InfoService, ADeadServerIsAFailure) {
  UseService("http://127.0.0.1:1/");
  EXPECT_EQ(RequestInfo("news.php", ""), std::nullopt);
}

}  // namespace
