#include "base/net/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "base/support/game_folder.h"
#include "base/support/loopback_server.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Http : public testing::Test {
 protected:
  static std::string Body(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

  static std::string Boundary(const std::string& request) {
    std::smatch found;
    std::regex_search(request, found, std::regex("boundary=(-{27}[0-9a-f]{12})\r\n"));
    return found[1];
  }

  const TrustTestCertificate trust;
  const GameFolder folder;
};

TEST_F(Http, PostsAMultipartFormByteForByte) {
  folder.write("shot.jpg", "0123456789");
  RequestRecorder recorder;
  HttpClient client;
  ASSERT_TRUE(client.Post(recorder.address() + "/up/load.php?q=1",
                          PostForm({"comment", "a title"}, {"secret", "0"}, {.name = "ss", .path = "shot.jpg"})));
  std::string reply(16, '\0');
  size_t count = 0;
  ASSERT_TRUE(client.Read(std::span(reinterpret_cast<uint8_t*>(reply.data()), reply.size()), count));
  EXPECT_EQ(reply.substr(0, count), "ok");

  ASSERT_EQ(recorder.requests().size(), 1u);
  const std::string request = recorder.requests()[0];
  const std::string boundary = Boundary(request);
  ASSERT_FALSE(boundary.empty()) << request;
  const std::string body = "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"ss\"; filename=\"shot.jpg\"\r\n"
                           "Content-Type: application/octet-stream\r\n\r\n0123456789\r\n"
                           "--" +
                           boundary +
                           "\r\nContent-Disposition: form-data; name=\"comment\"\r\n\r\na title\r\n"
                           "--" +
                           boundary +
                           "\r\nContent-Disposition: form-data; name=\"secret\"\r\n\r\n0\r\n"
                           "--" +
                           boundary + "--\r\n";
  EXPECT_EQ(Body(request), body);
  EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /up/load.php?q=1 HTTP/1.1");
  for (const std::string& line : std::vector<std::string>{
           "\r\nAccept:*/*\r\n", "\r\nAccept-Language: ja-JP\r\n", "\r\nConnection: Keep-Alive\r\n",
           "\r\nCache-Control: no-cache\r\n", "\r\nContent-Type: multipart/form-data; boundary=" + boundary + "\r\n",
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"}) {
    EXPECT_THAT(request, HasSubstr(line));
  }
  EXPECT_THAT(request, testing::Not(HasSubstr("User-Agent")));
  EXPECT_THAT(request, testing::Not(HasSubstr("Expect")));
}

TEST_F(Http, PostsBytesInMemoryUnderANumber) {
  const uint8_t bytes[] = {0, 1, 2};
  RequestRecorder recorder;
  PostForm form;
  form.files.push_back({.name = "f", .data = bytes});
  ASSERT_TRUE(HttpClient().Post(recorder.address() + "/", form));
  const std::string request = recorder.requests().at(0);
  EXPECT_THAT(request, testing::ContainsRegex("name=\"f\"; filename=\"[0-9a-f]+\"\r\n"));
  EXPECT_THAT(request, HasSubstr(std::string("\r\n\r\n\0\1\2\r\n--", 9)));
}

TEST_F(Http, PostsFieldsAloneUrlEncoded) {
  RequestRecorder recorder;
  PostForm form;
  form.fields = {{"a", "1"}, {"b", "x y"}};
  ASSERT_TRUE(HttpClient().Post(recorder.address() + "/form", form));
  const std::string request = recorder.requests().at(0);
  EXPECT_EQ(Body(request), "a=1&b=x%20y");
  EXPECT_THAT(request, HasSubstr("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
  EXPECT_THAT(request, HasSubstr("\r\nContent-Length: 11\r\n"));
}

TEST_F(Http, AMissingFileFailsThePostBeforeAnythingIsSent) {
  RequestRecorder recorder;
  EXPECT_FALSE(HttpClient().Post(recorder.address() + "/", PostForm({"a", "1"}, {"b", "2"}, {"ss", "gone.jpg", {}})));
  EXPECT_THAT(recorder.requests(), IsEmpty());
}

TEST_F(Http, ReadsAReplyOfManyPiecesToItsEndOrItsLimit) {
  LoopbackServer server;
  server.http().Get("/long", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      if (offset >= 10000) {
        sink.done();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return sink.write(std::string(1000, char('a' + offset / 1000)).data(), 1000);
    });
  });
  HttpClient client;
  ASSERT_TRUE(client.OpenUrl(server.address() + "/long"));
  const auto text = client.ReadAll(4096);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c') + std::string(1000, 'd') +
                       std::string(96, 'e'));

  ASSERT_TRUE(client.OpenUrl(server.address() + "/long"));
  EXPECT_EQ(client.ReadAll(20000).value_or("").size(), 10000u);
  EXPECT_EQ(client.StatusCode(), 200);
}

TEST_F(Http, SpeaksHttpsOnlyToACertificateItTrusts) {
  LoopbackServer trusted(true);
  LoopbackServer stranger(true, Certificate::Stranger);
  for (LoopbackServer* server : {&trusted, &stranger}) {
    server->http().Get(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
  }
  HttpClient client;
  ASSERT_TRUE(client.OpenUrl(trusted.address() + "/"));
  EXPECT_EQ(client.ReadAll(100), "hello");
  EXPECT_FALSE(client.OpenUrl(stranger.address() + "/"));
  EXPECT_NE(client.LastError(), 0);
  EXPECT_THAT(stranger.targets(), IsEmpty());

  HttpClient secure({}, platform::HttpSchemes::SecureOnly);
  EXPECT_FALSE(secure.OpenUrl("http://127.0.0.1:1/"));
  EXPECT_FALSE(client.OpenUrl("ftp://127.0.0.1/"));
}

TEST_F(Http, FollowsRedirectsOnlyWhereItsSchemesAllow) {
  LoopbackServer secure(true);
  LoopbackServer plain;
  plain.http().Get(
      "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("plain", "text/plain"); });
  secure.http().Get("/away", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(plain.address() + "/");
  });
  HttpClient any;
  ASSERT_TRUE(any.OpenUrl(secure.address() + "/away"));
  EXPECT_EQ(any.ReadAll(100), "plain");
  HttpClient secure_only({}, platform::HttpSchemes::SecureOnly);
  EXPECT_FALSE(secure_only.OpenUrl(secure.address() + "/away"));
  EXPECT_EQ(plain.targets().size(), 1u);
}

TEST_F(Http, AServerThatSaysNothingCostsOnlyItsTimeLimit) {
  LoopbackServer server;
  server.http().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    response.set_content("late", "text/plain");
  });
  HttpClient client({.connect = std::chrono::seconds(1), .stall = std::chrono::seconds(1)});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(client.OpenUrl(server.address() + "/slow"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));

  std::atomic<bool> abort = true;
  HttpClient aborted({.abort = &abort});
  EXPECT_FALSE(aborted.OpenUrl(server.address() + "/slow"));
}

TEST_F(Http, TakesAddressesApart) {
  HttpClient client;
  ASSERT_TRUE(client.CrackUrl("https://me:secret@Example.org:8443/a/b.php?x=1#top"));
  const UrlParts& parts = client.Parts();
  EXPECT_EQ(parts.scheme, "https");
  EXPECT_EQ(parts.host, "Example.org");
  EXPECT_EQ(parts.port, 8443);
  EXPECT_EQ(parts.user, "me");
  EXPECT_EQ(parts.password, "secret");
  EXPECT_EQ(parts.path, "/a/b.php");
  EXPECT_EQ(parts.extra, "?x=1#top");
  ASSERT_TRUE(client.CrackUrl("http://h"));
  EXPECT_EQ(client.Parts().port, 80);
  EXPECT_EQ(client.Parts().path, "");
  for (const std::string& url :
       std::vector<std::string>{"no scheme", "http://h:99999/", "http://h:x/", "http://" + std::string(300, 'h')}) {
    EXPECT_FALSE(client.CrackUrl(url)) << url;
  }
}

}  // namespace
