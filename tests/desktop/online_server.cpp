// The maker's services, played on this machine for the desktop test of the online features: news, the screenshot
// pages and updates, over a trusted certificate, a strange one, and plain HTTP. Prints the three ports, and writes
// every request it sees to its log.

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr const char* loopback = "127.0.0.1";

// The three servers answer on several threads, and this keeps their log lines from mixing.
std::mutex log_lock;
std::ofstream log_file;

void Note(const std::string& line) {
  // `std::endl` flushes, so a line can be read from the log while the servers still run.
  const std::lock_guard hold(log_lock);
  log_file << line << std::endl;
}

std::string Address(const char* scheme, int port) {
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port);
}

// The script writes its working directory to a file named `started`, which shows both that it ran
// and where.
constexpr std::string_view program = "#!/bin/sh\npwd > started\n";
// A multiple of the 8192 bytes sent at a time, so that the last piece ends exactly at the
// announced size.
constexpr size_t data_size = 400 * 1024;

// Gives one server all its pages. The ports must be known by now, because the update replies
// contain full addresses.
void Serve(httplib::Server& server, int secure_port, int plain_port) {
  server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
    Note(request.method + " " + request.target + " " + std::to_string(response.status));
  });
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(
        "<html><body><h2>The Lantern Garden</h2><p>The lanterns are lit for the summer festival.</p>"
        "<p>Version 1.02b brings a new song.</p></body></html>",
        "text/html; charset=utf-8");
  });
  server.Get("/ss_regulation.php", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("*Post only pictures of your own game.\r\nPlease give each one a short title.", "text/plain");
  });
  server.Post("/ss_upload.php", [](const httplib::Request& request, httplib::Response& response) {
    const auto shot = request.get_file_value("ss");
    // The log gets the size of the picture and not its bytes.
    Note("upload comment=" + request.get_file_value("comment").content +
         " secret=" + request.get_file_value("secret").content + " file=" + shot.filename +
         " bytes=" + std::to_string(shot.content.size()));
    response.set_content("100 Thank you for your picture.\r\n", "text/plain");
  });
  // The last word of the path chooses the reply. Handlers run after `Serve` has returned, so the
  // ports are captured by value.
  server.Get(R"(/update/(\w+))", [=](const httplib::Request& request, httplib::Response& response) {
    const std::string kind = request.matches[1];
    // Kind `plain` links to files over plain HTTP; other kinds link to the secure port this server
    // was given.
    const std::string files = Address(kind == "plain" ? "http" : "https", kind == "plain" ? plain_port : secure_port) +
                              "/files/" + kind + "/";
    std::string reply = "101 update\r\nname=The Lantern Garden\r\nmajor=1\r\nminor=2\r\nrevision=2\r\n";
    reply += "file=" + files + "data.bin\r\nfile=" + files + "setup.sh\r\n";
    // Kind `climb` names a program above the download folder and adds a file called `..`, while
    // the others name the `setup.sh` they list.
    reply += kind == "climb" ? "exec=../../../../bin/setup.sh\r\nfile=" + files + "..\r\n" : "exec=setup.sh\r\n";
    response.set_content(reply, "text/plain");
  });
  server.Get(R"(/files/(\w+)/setup.sh)", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(program), "application/octet-stream");
  });
  // Slow enough to be seen; the short one hangs up half way.
  server.Get(R"(/files/(\w+)/data.bin)", [](const httplib::Request& request, httplib::Response& response) {
    const bool short_body = request.matches[1] == "short";
    // The full 409,600 bytes go out in 50 pieces, 40 ms apart, in about two seconds. The short
    // kind returns false at 204,800 bytes, after 25 pieces, so the connection ends before the
    // announced length.
    response.set_content_provider(data_size, "application/octet-stream",
                                  [short_body](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (short_body && offset >= data_size / 2) return false;
                                    std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                    return sink.write(std::string(8192, 'd').data(), 8192);
                                  });
  });
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 3) {
    std::cerr << "usage: online_server CERTIFICATES LOG\n";
    return 2;
  }
  const std::filesystem::path certificates = arguments[1];
  log_file.open(arguments[2], std::ios::app);
  httplib::SSLServer trusted((certificates / "trusted.pem").c_str(), (certificates / "trusted.key").c_str());
  httplib::SSLServer stranger((certificates / "stranger.pem").c_str(), (certificates / "stranger.key").c_str());
  httplib::Server plain;
  // Binding comes before `Serve`, as the system picks the ports. A failed bind gives no positive
  // port and ends the program.
  const int trusted_port = trusted.bind_to_any_port(loopback);
  const int stranger_port = stranger.bind_to_any_port(loopback);
  const int plain_port = plain.bind_to_any_port(loopback);
  if (trusted_port <= 0 || stranger_port <= 0 || plain_port <= 0) return 1;
  Serve(trusted, trusted_port, plain_port);
  Serve(stranger, stranger_port, plain_port);
  // The plain server still links to the trusted port for secure downloads.
  Serve(plain, trusted_port, plain_port);
  // The flush is needed: the main thread blocks next, and ports left in the buffer would not reach
  // a reader.
  std::cout << trusted_port << ' ' << stranger_port << ' ' << plain_port << std::endl;
  // `listen_after_bind` blocks, so two servers get threads of their own and the third runs on the
  // main one.
  std::thread others[] = {std::thread([&] { stranger.listen_after_bind(); }),
                          std::thread([&] { plain.listen_after_bind(); })};
  trusted.listen_after_bind();
  for (std::thread& thread : others) thread.join();
}
