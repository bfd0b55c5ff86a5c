#include "base/net/text_codes.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cstdint>

#include "platform/text/sjis.h"

namespace {

constexpr std::string_view base64_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t base64_line = 76;
constexpr std::string_view reserved_in_urls = ";/?:@&=+,$#%<>\"";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendEscape(std::string& out, char c) { out += fmt::sprintf("%%%02X", static_cast<unsigned char>(c)); }

}  // namespace

std::string Base64Encode(platform::ByteView data, bool escape) {
  std::string out;
  out.reserve(data.size() / 3 * 4 * 3 + data.size() / 19 + 8);
  size_t symbols = 0;
  const auto put = [&](char c) {
    out += c;
    if (out.size() % base64_line == 0) out += "\r\n";
  };
  const auto put_symbol = [&](unsigned value) {
    const char c = base64_alphabet[value & 63];
    ++symbols;
    if (escape && (c == '+' || c == '/')) {
      for (const char e : fmt::sprintf("%%%02x", static_cast<unsigned char>(c))) put(e);
    } else {
      put(c);
    }
  };

  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    const uint32_t group = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
    for (const int shift : {18, 12, 6, 0}) put_symbol(group >> shift);
  }
  if (const size_t left = data.size() - i; left > 0) {
    const uint32_t group = uint32_t(data[i]) << 16 | (left > 1 ? uint32_t(data[i + 1]) << 8 : 0);
    put_symbol(group >> 18);
    put_symbol(group >> 12);
    if (left > 1) put_symbol(group >> 6);
  }
  for (; symbols % 4 != 0; ++symbols) out += '=';
  return out;
}

std::string UrlEscape(std::string_view text, size_t max_length) {
  std::string out;
  out.reserve(text.size() * 3);
  for (const std::string_view character : sjis::Characters(text)) {
    const auto byte = static_cast<unsigned char>(character.front());
    if (character.size() == 2) {
      AppendEscape(out, character[0]);
      AppendEscape(out, character[1]);
    } else if (reserved_in_urls.find(character.front()) != std::string_view::npos || byte < 0x21 || byte > 0x7F) {
      AppendEscape(out, character.front());
    } else {
      out += character.front();
    }
  }
  if (max_length > 0 && out.size() > max_length) out.resize(max_length);
  return out;
}

std::string UrlUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    int value = 0;
    size_t used = 0;
    for (; used < 2 && i + 1 + used < text.size(); ++used) {
      const int digit = HexDigit(text[i + 1 + used]);
      if (digit < 0) break;
      value = value * 16 + digit;
    }
    if (value == 0) break;
    out += static_cast<char>(value);
    i += std::min<size_t>(2, text.size() - i - 1);
  }
  return out;
}
