/*
 * Plays the whole update against a local server: the request for news, the question, the download
 * and the start of the fetched program. The fixture's server offers whole, missing, short and slow
 * files, and Offer writes the reply that names them. Most tests call CheckForUpdate and read the
 * host's boxes, the server's list of requests and the update folder. Two call UpdateDownloadThread
 * directly to see its events, and the last ones test the parsing of the reply alone.
 */
#include "app/online/update_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/online/online_test.h"
#include "app/online/update_download.h"
#include "app/online/update_reply.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "platform/text/sjis.h"

using platform::Answer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The script writes to a relative path, so finding "started" in the update folder proves both that
// it ran and that it ran from there.
constexpr std::string_view program = "#!/bin/sh\npwd > started\n";

class UpdateCheck : public OnlineTest {
 protected:
  UpdateCheck() {
    server.http().Get("/check", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(reply, "text/plain");
    });
    server.http().Get(R"(/files/(.+))", [](const httplib::Request& request, httplib::Response& response) {
      const std::string name = request.matches[1];
      if (name == "missing.bin") return void(response.status = 404);
      // Names other than the two scripts get 3000 bytes of filler, the size that the first test
      // checks on disk.
      response.set_content(name == "setup.sh"    ? std::string(program)
                           : name == "broken.sh" ? std::string("no program")
                                                 : std::string(3000, 'd'),
                           "application/octet-stream");
    });
    // Announces twice what it sends, then hangs up.
    server.http().Get("/short/data.bin", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(2000, "application/octet-stream",
                                    [](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;
                                      return sink.write(std::string(1000, 's').data(), 1000);
                                    });
    });
    server.http().Get("/slow/data.bin", [](const httplib::Request&, httplib::Response& response) {
      // At 100 bytes every 20 milliseconds the whole file would take over three minutes, so a
      // cancel after half a second comes well before its end.
      response.set_content_provider(1'000'000, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return sink.write(std::string(100, 'w').data(), 100);
      });
    });
    server.http().Get("/paced/data.bin", [](const httplib::Request&, httplib::Response& response) {
      // Thirty pieces with 20 milliseconds before each make the download last at least 0.6
      // seconds, long enough for several changes of the text.
      response.set_content_provider(3000, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return sink.write(std::string(100, 'p').data(), 100);
      });
    });
    UseServer(server.address() + "/check");
  }

  // The option is a global, so the 0 set by one test would otherwise keep the tests after it from
  // connecting.
  ~UpdateCheck() override { ConnectNetwork = 1; }

  static void UseServer(const std::string& address) {
    WriteRegistryValue(RegistryHive::Product, main_section, update_server_setting, platform::Setting::text(address));
  }

  std::string File(std::string_view name) const { return server.address() + "/files/" + std::string(name); }

  // The file lines keep the order given, which is also the order of the download. The default
  // program has to be among the files, or the offer is refused.
  std::string Offer(const std::vector<std::string>& files, std::string_view exec = "setup.sh") const {
    std::string text = "101 update\r\nName=Vantoria\r\nmajor=1\r\nminor=2\r\nrevision=2\r\n";
    for (const std::string& file : files) text += "file=" + file + "\r\n";
    return text + "exec=" + std::string(exec) + "\r\n";
  }

  std::filesystem::path UpdateFolderOnDisk() const { return folder.user() / "temporary" / "Vantoria"; }

  // CheckForUpdate does not wait for the program it starts, so its trace is looked for up to 50
  // times, 100 milliseconds apart, which makes five seconds.
  bool ProgramHasRun() const {
    for (int i = 0; i < 50; ++i) {
      if (std::filesystem::exists(UpdateFolderOnDisk() / "started")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  LoopbackServer server{true};
  std::string reply;
};

TEST_F(UpdateCheck, FetchesBothFilesAndStartsTheProgramFromTheirFolder) {
  reply = Offer({File("data.bin"), File("setup.sh")});
  virtual_host.host.answers = {Answer::Yes};
  EXPECT_TRUE(CheckForUpdate());
  // The name is put together from the reply: major 1, minor 2 as two digits and revision 2 as the
  // letter b give "1.02b".
  EXPECT_EQ(virtual_host.host.asked.at(0).text,
            "Vantoria ver.1.02b が見つかりました。\nアップデートを行いますか？"_sjis);
  // Both files are asked for once before the second round begins, so each address appears twice.
  EXPECT_THAT(server.targets(),
              ElementsAre("/check?product=Vantoria&type=release&major=1&minor=0&revision=0", "/files/data.bin",
                          "/files/setup.sh", "/files/data.bin", "/files/setup.sh"));
  ASSERT_TRUE(ProgramHasRun());
  EXPECT_EQ(std::filesystem::file_size(UpdateFolderOnDisk() / "data.bin"), 3000u);
  // The mask leaves the nine permission bits. The owner has all of his, and group and others have
  // none.
  EXPECT_EQ((std::filesystem::status(UpdateFolderOnDisk()).permissions() & std::filesystem::perms::all),
            std::filesystem::perms::owner_all);
}

TEST_F(UpdateCheck, AskedAndDeclinedItSaysHowToStopAsking) {
  reply = Offer({File("setup.sh")});
  virtual_host.host.answers = {Answer::No};
  EXPECT_FALSE(CheckForUpdate());
  EXPECT_THAT(Captions(), ElementsAre("確認"_sjis, "お知らせ"_sjis));
  // The one request is the check itself: no file is asked for before the player has agreed.
  EXPECT_EQ(server.targets().size(), 1u);
}

TEST_F(UpdateCheck, RefusesWhatItCannotTrustAndRunsNothing) {
  const LoopbackServer stranger(true, Certificate::Stranger);
  const LoopbackServer plain;
  // An empty server means the fixture's own. The replies in turn have a plain http address, a
  // program that is not among the files, names that are no plain file names, a code of 100, no
  // name, no program, and nothing at all.
  const struct {
    std::string server;
    std::string reply;
  } cases[] = {
      {plain.address() + "/check", Offer({File("setup.sh")})},
      {stranger.address() + "/check", ""},
      {"", Offer({"http://127.0.0.1:1/setup.sh"})},
      {"", Offer({File("setup.sh")}, "other.sh")},
      {"", Offer({File(".."), File("setup.sh")})},
      {"", Offer({File("..\\..\\setup.sh")}, "..\\..\\setup.sh")},
      {"", Offer({File("setup.sh")}).replace(0, 3, "100")},
      {"", "101\r\nexec=setup.sh\r\nfile=" + File("setup.sh") + "\r\n"},
      {"", "101\r\nname=x\r\nfile=" + File("setup.sh") + "\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) {
    UseServer(c.server.empty() ? server.address() + "/check" : c.server);
    reply = c.reply;
    // Yes stands ready, so an offer that was accepted by mistake would go on to the download and
    // show up in the checks.
    virtual_host.host.answers = {Answer::Yes};
    EXPECT_FALSE(CheckForUpdate()) << c.server << c.reply;
    // The refusal comes before the question, so the player never sees an offer that is turned
    // down.
    EXPECT_THAT(virtual_host.host.asked, IsEmpty()) << c.server << c.reply;
  }
  // No request got as far as either server: the plain address is refused, and the connection to
  // the one with the other certificate fails.
  EXPECT_THAT(plain.targets(), IsEmpty());
  EXPECT_THAT(stranger.targets(), IsEmpty());
  EXPECT_THAT(folder.log(), HasSubstr("Connect failed("));
  EXPECT_FALSE(std::filesystem::exists(UpdateFolderOnDisk() / "setup.sh"));
}

TEST_F(UpdateCheck, AShortFileEndsTheDownloadWithAnErrorAndLeavesNothing) {
  // The good file comes first, so the check at the end also proves that a file already complete is
  // deleted when a later one fails.
  reply = Offer({File("setup.sh"), server.address() + "/short/data.bin"});
  virtual_host.host.answers = {Answer::Yes};
  EXPECT_FALSE(CheckForUpdate());
  // This has to be an ASSERT, because the lines below read the second box.
  ASSERT_EQ(virtual_host.host.asked.size(), 2u);
  EXPECT_EQ(virtual_host.host.asked[1].caption, "エラー"_sjis);
  EXPECT_THAT(virtual_host.host.asked[1].text, HasSubstr("のダウンロードでエラーが発生しました。"_sjis));
  EXPECT_TRUE(std::filesystem::is_empty(UpdateFolderOnDisk()));
}

TEST_F(UpdateCheck, AMissingFileOrAProgramThatCannotStartEndsIt) {
  reply = Offer({File("setup.sh"), File("missing.bin")});
  virtual_host.host.answers = {Answer::Yes};
  EXPECT_FALSE(CheckForUpdate());
  // Unlike a file that breaks off, a missing one brings no error box after the question, just a
  // line in the log.
  EXPECT_THAT(Captions(), ElementsAre("確認"_sjis));
  EXPECT_THAT(folder.log(), HasSubstr("Connect failed(404) : " + File("missing.bin")));

  // This file arrives whole, so the failure lies in starting it, and CheckForUpdate returns false
  // for that as well.
  reply = Offer({File("broken.sh")}, "broken.sh");
  virtual_host.host.answers = {Answer::Yes};
  EXPECT_FALSE(CheckForUpdate());
  EXPECT_THAT(folder.log(), HasSubstr("The update's program \"broken.sh\" cannot be started."));
}

TEST_F(UpdateCheck, CancellingDeletesTheFiles) {
  // The answers are used in order: yes to the update, yes to breaking it off, and OK to the notice
  // that follows.
  reply = Offer({File("setup.sh"), server.address() + "/slow/data.bin"}, "setup.sh");
  virtual_host.host.answers = {Answer::Yes, Answer::Yes, Answer::Ok};
  // The timer fires inside the progress dialog's event loop. It relies on that dialog being up
  // after half a second, which the slow file ensures.
  QTimer::singleShot(std::chrono::milliseconds(500), [] { QApplication::activeModalWidget()->close(); });
  EXPECT_FALSE(CheckForUpdate());
  EXPECT_THAT(Captions(), ElementsAre("確認"_sjis, "確認"_sjis, "お知らせ"_sjis));
  EXPECT_EQ(virtual_host.host.asked[1].text, "アップデートを中断しますか？"_sjis);
  // A cancel that comes before the first file is opened leaves no folder at all.
  EXPECT_TRUE(!std::filesystem::exists(UpdateFolderOnDisk()) || std::filesystem::is_empty(UpdateFolderOnDisk()));
}

TEST_F(UpdateCheck, TheTextChangesAtMostTenTimesASecondAndTheBarWithEveryRead) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<Clock::time_point, DownloadEvent>> events;
  DownloadControl control;
  // The download runs here on the test's own thread, without a dialog, and the call returns when
  // it has ended.
  UpdateDownloadThread({server.address() + "/paced/data.bin", File("setup.sh")}, control,
                       [&](DownloadEvent event) { events.emplace_back(Clock::now(), std::move(event)); });
  std::vector<Clock::time_point> texts;
  std::vector<int> bar;
  for (const auto& [time, event] : events) {
    if (event.kind == DownloadEvent::Kind::Text) texts.push_back(time);
    if (event.kind == DownloadEvent::Kind::Progress) bar.push_back(event.value);
  }
  ASSERT_EQ(events.back().second.kind, DownloadEvent::Kind::End);
  EXPECT_EQ(events.back().second.value, static_cast<int>(DownloadResult::Downloaded));
  EXPECT_GT(bar.size(), 2 * texts.size() / 3);
  EXPECT_TRUE(std::ranges::is_sorted(bar));
  // The bar counts in thousandths over both files together, so 1000 stands for the 100.0% in the
  // last text.
  EXPECT_EQ(bar.back(), 1000);
  int quick = 0;
  // The comparison adds 1 for each pair of neighbouring texts less than 100 milliseconds apart.
  for (size_t i = 1; i < texts.size(); ++i) quick += texts[i] - texts[i - 1] < std::chrono::milliseconds(100);
  EXPECT_LE(quick, 2);  // only as a file completes
  const auto last_text = std::ranges::find_if(events | std::views::reverse,
                                              [](const auto& e) { return e.second.kind == DownloadEvent::Kind::Text; });
  // The 24 bytes are the length of the script: 10 for its first line and 14 for its second, line
  // ends included.
  EXPECT_EQ(last_text->second.text, "setup.sh をダウンロードしています(24byte/24byte)\n100.0% 完了しました。"_sjis);
}

TEST_F(UpdateCheck, CancellingInTheLastSecondStillCancels) {
  DownloadControl control;
  std::atomic<bool> complete = false;
  // The player waits for the full bar and then 300 milliseconds more before it cancels. The
  // download therefore has to heed a cancel for a while after its last byte, and must then report
  // a failure and delete the file.
  std::thread player([&] {
    while (!complete) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    control.cancel = true;
  });
  DownloadEvent last;
  UpdateDownloadThread({File("setup.sh")}, control, [&](DownloadEvent event) {
    if (event.kind == DownloadEvent::Kind::Progress && event.value == 1000) complete = true;
    last = std::move(event);
  });
  // The join returns only if the bar has reached 1000, since the player waits for that without a
  // limit.
  player.join();
  EXPECT_EQ(last.kind, DownloadEvent::Kind::End);
  EXPECT_EQ(last.value, static_cast<int>(DownloadResult::Failed));
  EXPECT_TRUE(std::filesystem::is_empty(UpdateFolderOnDisk()));
}

TEST_F(UpdateCheck, WithoutLeaveOrAddressNothingIsSent) {
  reply = Offer({File("setup.sh")});
  // Either setting is enough to stop the check. First the address is there without the leave to
  // connect, then the leave without an address.
  ConnectNetwork = 0;
  EXPECT_FALSE(CheckForUpdate());
  ConnectNetwork = 1;
  UseServer("");
  EXPECT_FALSE(CheckForUpdate());
  EXPECT_THAT(server.targets(), IsEmpty());
}

TEST(UpdateReply, MatchesKeysByTheirWholeNameInAnyCase) {
  // The reply has a name twice, a key that merely begins with "file", and a key without a value.
  const UpdateReply reply = ParseUpdateReply("101\nNAME=a\nfilex=b\nfile=c\nfile=d\nname=e\nexec\n");
  // First gives the earliest value, while the map keeps the latest, so "a" and "e" both come from
  // the same key.
  EXPECT_EQ(reply.First(key_name), "a");
  EXPECT_EQ(reply.values[key_name], "e");
  EXPECT_THAT(reply.All(key_file), ElementsAre("c", "d"));
  EXPECT_EQ(reply.First(key_exec), std::nullopt);
  // The same kind of line yields no entries under 100, as this code offers no update.
  EXPECT_EQ(ParseUpdateReply("100\nname=a\n").entries.size(), 0u);
}

TEST(UpdateReply, ShowsTheRevisionAsALetter) {
  EXPECT_EQ(RevisionLetter(0), ' ');
  EXPECT_EQ(RevisionLetter(2), 'b');
}

TEST(UpdateReply, NamesOnlyPlainFiles) {
  // The query has to be cut off before the last slash is sought, or the slash inside it would make
  // the name "y".
  EXPECT_EQ(UpdateFileName("https://h/a/b.exe?x=/y"), "b.exe");
  EXPECT_EQ(UpdateFileName("dir/setup.sh"), "setup.sh");
  // Refused are an empty name, a host without a path, the two dot names, and names with a
  // backslash or a colon.
  for (const char* address : {"https://h/", "https://h", "https://h/..", "https://h/a/.", "https://h/a\\b", "c:d"}) {
    EXPECT_EQ(UpdateFileName(address), std::nullopt) << address;
  }
}

}  // namespace
