/*
 * Turns the text of the update server's reply into an offer, or into nothing. Parsing only sorts
 * the lines under their keys; the checks come afterwards and accept or refuse the reply as a
 * whole. The rule that takes a file name from an address also serves the download, so the name
 * checked here is the name written to the folder.
 */
#include "app/online/update_reply.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cstdlib>

#include "base/log/log.h"
#include "platform/text/sjis.h"

namespace {

// In the order of UpdateKey, because the index found here is used as the key.
constexpr std::string_view key_names[key_count] = {"name", "major", "minor", "revision", "file", "exec"};

// Text without a leading number gives 0, and so does a key that the reply lacks.
uint16_t Number(const std::string& text) { return static_cast<uint16_t>(std::strtol(text.c_str(), nullptr, 10)); }

bool IsSecure(std::string_view address) { return sjis::starts_with_ignoring_case(address, "https://"); }

}  // namespace

std::optional<std::string> UpdateReply::First(UpdateKey key) const {
  const auto found = entries.find(key);
  return found == entries.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> UpdateReply::All(UpdateKey key) const {
  std::vector<std::string> all;
  for (auto [at, end] = entries.equal_range(key); at != end; ++at) all.push_back(at->second);
  return all;
}

UpdateReply ParseUpdateReply(std::string_view text) {
  UpdateReply reply;
  const size_t start = text.find_first_not_of(" \r\n");
  if (start == std::string_view::npos) return reply;
  const std::string token(text.substr(start, text.find_first_of(" \r\n", start) - start));
  reply.status = static_cast<int>(std::strtol(token.c_str(), nullptr, 10));
  // Any other status leaves the entries empty, whatever lines follow it.
  if (reply.status != update_offered) return reply;

  size_t line_start = text.find('\n');
  while (line_start != std::string_view::npos) {
    const size_t line_end = text.find('\n', line_start + 1);
    // On a last line without a line break line_end is npos; substr then stops at the end of the
    // text, and the loop ends after this line.
    std::string_view line = text.substr(line_start + 1, line_end - line_start - 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line_start = line_end;
    for (int key = 0; key < key_count; ++key) {
      const std::string_view name = key_names[key];
      // The size is tested first, so that the index stays inside the line. The '=' must follow the
      // key directly: "filename=x" is not taken for "file", while "file=" counts with an empty
      // value.
      if (line.size() <= name.size() || line[name.size()] != '=' || !sjis::starts_with_ignoring_case(line, name)) {
        continue;
      }
      const std::string value(line.substr(name.size() + 1));
      reply.entries.emplace(key, value);
      reply.values[key] = value;
      break;
    }
  }
  return reply;
}

std::optional<std::string> UpdateFileName(std::string_view address) {
  // Cut first, as a query may hold slashes of its own: "/dl/setup.exe?v=2/3" gives "setup.exe".
  address = address.substr(0, address.find_first_of("?#"));
  const size_t scheme = address.find("://");
  if (scheme != std::string_view::npos) {
    address.remove_prefix(scheme + 3);
    const size_t path = address.find('/');
    // An address with a host and no path names no file; without this the host would be taken for
    // the name.
    address = path == std::string_view::npos ? std::string_view() : address.substr(path);
  }
  // Without any slash rfind gives npos, and adding 1 makes it 0, so a bare "setup.exe" is kept
  // whole.
  const std::string_view name = address.substr(address.rfind('/') + 1);
  const bool plain = std::ranges::none_of(name, [](char c) {
    // As a signed char the bytes of Japanese names would be negative and count as control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '\\' || c == ':';
  });
  if (name.empty() || name == "." || name == ".." || !plain) return std::nullopt;
  return std::string(name);
}

std::optional<UpdateOffer> MakeUpdateOffer(const UpdateReply& reply) {
  if (reply.status != update_offered) return std::nullopt;
  const auto refuse = [](std::string_view why) {
    LogPrintf("Update refused: %s", why);
    return std::nullopt;
  };
  const auto name = reply.First(key_name);
  const auto exec = reply.First(key_exec);
  if (!name || !exec) return refuse("no name or no program");

  UpdateOffer offer{.name = *name,
                    .version = {.major = Number(reply.values[key_major]),
                                .minor = Number(reply.values[key_minor]),
                                .revision = Number(reply.values[key_revision])},
                    .files = reply.All(key_file),
                    .program = {}};
  std::vector<std::string> names;
  for (const std::string& file : offer.files) {
    const auto file_name = UpdateFileName(file);
    // One unfit file refuses the whole update.
    if (!IsSecure(file) || !file_name) return refuse(fmt::sprintf("\"%s\" is no https address of a plain file", file));
    names.push_back(*file_name);
  }
  const auto program = UpdateFileName(*exec);
  // The comparison is exact, including case. A reply without files also ends here, since the list
  // of names is empty.
  if (!program || std::ranges::find(names, *program) == names.end()) {
    return refuse(fmt::sprintf("the program \"%s\" is not among the files", *exec));
  }
  offer.program = *program;
  return offer;
}

// 96 is the code just before 'a', so 3 gives 99, which is 'c'.
char RevisionLetter(uint16_t revision) { return revision == 0 ? ' ' : static_cast<char>(96 + revision); }
