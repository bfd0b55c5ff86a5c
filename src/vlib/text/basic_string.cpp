/*
 * Makes the shared text bodies and does the work that must tell one-byte from two-byte characters.
 * Case change and ordering walk the text by character, so the second byte of a pair is not taken
 * for a letter of its own; hashing goes by bytes. Operations that change text build a new string,
 * and the cached hash is the one part of a body that is written later.
 */
#include "vlib/text/basic_string.h"

#include <ostream>

#include "platform/text/sjis.h"

namespace velmo {
namespace {

/// Letters that follow one another in both cases.
struct letter_run_t {
  int upper;
  int lower;
  int count;
};

constexpr letter_run_t letter_runs[] = {
    {'A', 'a', 26},        // Latin
    {0x8260, 0x8281, 26},  // full-width Latin
    {0x839F, 0x83BF, 24},  // Greek
    {0x8440, 0x8470, 15},  // Cyrillic, whose small letters skip the code 0x847F
    {0x844F, 0x8480, 18},  // the rest of Cyrillic
    {0x8754, 0xFA40, 10},  // Roman numerals
};

int code_of(std::string_view character) {
  int code = 0;
  // The first byte ends up highest: 0x82 0x60 gives 0x8260, as in the table. The cast keeps bytes
  // from 0x80 upwards from being sign-extended.
  for (const char byte : character) code = code << 8 | static_cast<uint8_t>(byte);
  return code;
}

std::string change_case(std::string_view text, int letter_run_t::*from, int letter_run_t::*to) {
  std::string changed;
  for (const std::string_view character : sjis::Characters(text)) {
    int code = code_of(character);
    for (const letter_run_t& run : letter_runs) {
      // The loop goes on after a match, so a changed code must not lie in the source range of a
      // later run, or it would be moved twice.
      if (code >= run.*from && code < run.*from + run.count) code += run.*to - run.*from;
    }
    if (character.size() == 2) changed += static_cast<char>(code >> 8);
    changed += static_cast<char>(code);
  }
  return changed;
}

}  // namespace

basic_string_t::basic_string_t(std::string text) {
  // Empty text must get no body, because `empty` looks only at the pointer.
  if (!text.empty()) body_ = std::make_shared<body_t>(std::move(text));
}

basic_string_t basic_string_t::vformat(std::string_view pattern, fmt::printf_args arguments) try {
  return fmt::vsprintf(fmt::string_view(pattern), arguments);
} catch (const fmt::format_error&) {
  return {};
}

basic_string_t basic_string_t::to_lower() const {
  return change_case(view(), &letter_run_t::upper, &letter_run_t::lower);
}

basic_string_t basic_string_t::to_upper() const {
  return change_case(view(), &letter_run_t::lower, &letter_run_t::upper);
}

basic_string_t basic_string_t::operator+(std::string_view tail) const {
  return tail.empty() ? *this : basic_string_t(std::string(view()).append(tail));
}

uint32_t basic_string_t::hash() const {
  if (!body_) return hash({});
  // Two threads may both find 0 here; they compute and store the same value, so no lock is needed.
  if (body_->hash == 0) body_->hash = hash(view());
  return body_->hash;
}

uint32_t basic_string_t::hash(std::string_view text) {
  constexpr uint32_t fnv_offset = 0x811C9DC5;
  constexpr uint32_t fnv_prime = 16777619;
  constexpr size_t samples = 10;

  uint32_t hash = fnv_offset;
  // Texts under 10 bytes are read whole. One of 25 bytes has a step of 3, which reads 9 bytes, at
  // 0 to 24.
  for (size_t i = 0; i < text.size(); i += text.size() / samples + 1) {
    // Going through `int8_t` gives the same hash whether `char` is signed or not.
    hash = (hash * fnv_prime) ^ static_cast<uint32_t>(static_cast<int8_t>(text[i]));
  }
  // 0 marks a hash that is not computed yet, so it cannot be a result.
  return hash == 0 ? 1 : hash;
}

std::strong_ordering basic_string_t::operator<=>(const basic_string_t& other) const {
  sjis::Characters mine(view());
  sjis::Characters theirs(other.view());
  for (; mine != mine.end() && theirs != theirs.end(); ++mine, ++theirs) {
    if (*mine != *theirs) return code_of(*mine) <=> code_of(*theirs);
  }
  // Here one text is the beginning of the other, and the shorter comes first.
  return size() <=> other.size();
}

std::ostream& operator<<(std::ostream& out, const basic_string_t& text) { return out << text.view(); }

}  // namespace velmo
