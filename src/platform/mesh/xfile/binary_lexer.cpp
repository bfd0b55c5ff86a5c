/*
 * Reads the binary form as a run of 16-bit codes, some followed by a value, and hands out one
 * token per call. Lists of numbers are the exception: one code and a count stand before many
 * values, and the lexer remembers both between calls so that each value comes out as a `Number`
 * token of its own.
 */
#include <iterator>

#include "platform/data/byte_reader.h"
#include "platform/mesh/xfile/lexer.h"

namespace mesh::xfile {
namespace {

using Kind = Token::Kind;

enum class Code : uint16_t {
  Name = 1,
  String = 2,
  Integer = 3,
  Id = 5,
  IntegerList = 6,
  FloatList = 7,
  OpenBrace = 10,
  CloseBrace = 11,
  OpenBracket = 14,
  CloseBracket = 15,
  Dot = 18,
  Comma = 19,
  Semicolon = 20,
  Template = 31,
  FirstKeyword = 40,
};

// The order is that of the codes from `FirstKeyword` on: 40 is WORD, 42 is FLOAT and 52 is array.
constexpr std::string_view keywords[] = {"WORD",   "DWORD", "FLOAT",  "DOUBLE",  "CHAR",    "UCHAR", "SWORD",
                                         "SDWORD", "VOID",  "STRING", "UNICODE", "CSTRING", "array"};

class BinaryLexer final : public Lexer {
 public:
  BinaryLexer(platform::ByteView bytes, bool wide_floats) : reader_(bytes), wide_floats_(wide_floats) {}

  Token next() override {
    // A loop rather than a test, because a list may be empty: its count of 0 sends control on to
    // the next code. Fewer than two bytes left over count as the end.
    while (left_in_list_ == 0) {
      if (reader_.remaining() < sizeof(Code)) return {};
      code_ = reader_.read<Code>();
      if (code_ != Code::IntegerList && code_ != Code::FloatList) return single_token();
      left_in_list_ = reader_.read<uint32_t>();
    }
    --left_in_list_;
    return {.kind = Kind::Number, .number = read_number()};
  }

 private:
  Token single_token() {
    switch (code_) {
      case Code::Name: return {Kind::Name, read_text()};
      case Code::String: return {Kind::String, read_text()};
      case Code::Integer: return {.kind = Kind::Number, .number = read_number()};
      case Code::Id: return {.kind = Kind::Id, .id = reader_.read<Guid>()};
      case Code::OpenBrace: return {Kind::OpenBrace};
      case Code::CloseBrace: return {Kind::CloseBrace};
      case Code::OpenBracket: return {Kind::OpenBracket};
      case Code::CloseBracket: return {Kind::CloseBracket};
      case Code::Dot: return {Kind::Name, "."};
      case Code::Comma:
      case Code::Semicolon: return {Kind::Separator};
      case Code::Template: return {Kind::Name, "template"};
      default: return keyword();
    }
  }

  Token keyword() const {
    // A code below 40 wraps round to a huge index, so the one comparison rejects unknown codes on
    // both sides of the keywords.
    const size_t index = static_cast<size_t>(code_) - static_cast<size_t>(Code::FirstKeyword);
    if (index >= std::size(keywords)) throw platform::MalformedData("unknown token");
    return {Kind::Name, keywords[index]};
  }

  std::string_view read_text() { return reader_.read_text_field(reader_.read<uint32_t>()); }

  double read_number() {
    // `code_` still names the list while its values are handed out. Integers are read as unsigned,
    // so the bits of -1 come out as 4294967295.
    if (code_ != Code::FloatList) return reader_.read<uint32_t>();
    return wide_floats_ ? reader_.read<double>() : reader_.read<float>();
  }

  platform::ByteReader reader_;
  bool wide_floats_;
  Code code_{};
  uint32_t left_in_list_ = 0;
};

}  // namespace

std::unique_ptr<Lexer> make_binary_lexer(platform::ByteView bytes, bool wide_floats) {
  return std::make_unique<BinaryLexer>(bytes, wide_floats);
}

}  // namespace mesh::xfile
