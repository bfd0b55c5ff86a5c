/*
 * Assembles Direct3D 9 shaders with MojoShader and builds preshaders, which MojoShader's assembler
 * is not asked for, word by word. A preshader is a version, three comments with constants,
 * literals and code, and an end token. To take its constant table from the assembler, a tiny
 * shader is assembled and its table cut out. `with_preshader` finally puts the whole preshader
 * into a shader as one more comment.
 */
#include "formats/shader_assembler.h"

#include <mojoshader/mojoshader.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace formats {

namespace {

constexpr uint32_t comment_opcode = 0xFFFE;
constexpr uint32_t comment_length_shift = 16;
constexpr uint32_t end_token = 0x0000FFFF;
constexpr uint32_t preshader_version = 0x46580201;  // "FX" 2.1.

// The first character goes into the lowest byte, so the text reads forwards in a little-endian
// file: "CTAB" is 0x42415443. The inner casts keep characters above 127 from spreading their sign.
// `text` needs four characters.
constexpr uint32_t fourcc(std::string_view text) {
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
         uint32_t(uint8_t(text[3])) << 24;
}

std::vector<uint32_t> tokens_of(platform::ByteView bytes) {
  // Up to three bytes after the last whole word are dropped. The copy also avoids reading words
  // from an unaligned address.
  std::vector<uint32_t> tokens(bytes.size() / 4);
  std::memcpy(tokens.data(), bytes.data(), tokens.size() * 4);
  return tokens;
}

platform::Bytes bytes_of(const std::vector<uint32_t>& tokens) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(tokens.data());
  return {bytes, bytes + tokens.size() * 4};
}

void add_comment(std::vector<uint32_t>& tokens, std::string_view code, const std::vector<uint32_t>& body) {
  // The length counts the code and the body but not this token: a body of 3 words gives
  // 0x0004FFFE. It has 15 bits in the format, so a body can have at most 32766 words.
  tokens.push_back(comment_opcode | uint32_t(body.size() + 1) << comment_length_shift);
  tokens.push_back(fourcc(code));
  tokens.insert(tokens.end(), body.begin(), body.end());
}

/// The constant table of a shader with these constants, made to say that it belongs to a preshader.
std::vector<uint32_t> preshader_constant_table(const std::vector<ShaderConstant>& constants) {
  // The instruction only makes the source a valid shader; nothing but the table is used.
  const std::vector<uint32_t> shader = tokens_of(assemble_shader("ps_2_0\nmov oC0, c0\n", constants));
  constexpr size_t version_word = 4;  // The comment token, "CTAB", the table's size and its creator come first.
  for (size_t at = 1; at + 1 < shader.size(); ++at) {
    if ((shader[at] & 0xFFFF) != comment_opcode || shader[at + 1] != fourcc("CTAB")) continue;
    // The copy includes the comment token, so the table goes into a preshader as it is, without
    // `add_comment`.
    std::vector<uint32_t> table(shader.begin() + at, shader.begin() + at + 1 + (shader[at] >> comment_length_shift));
    table[version_word] = preshader_version;
    return table;
  }
  throw std::logic_error("the assembler wrote no constant table");
}

}  // namespace

platform::Bytes assemble_shader(std::string_view source, const std::vector<ShaderConstant>& constants) {
  std::vector<MOJOSHADER_symbol> symbols;
  for (const ShaderConstant& constant : constants) {
    MOJOSHADER_symbol symbol{};
    // The symbol only borrows the name, so `constants` must stay alive and unchanged until the
    // assembler returns.
    symbol.name = constant.name.c_str();
    // The enumerations are passed on as plain numbers, so their values must equal those of
    // MojoShader.
    symbol.register_set = static_cast<MOJOSHADER_symbolRegisterSet>(constant.registers);
    symbol.register_index = constant.first;
    symbol.register_count = constant.count;
    symbol.info.parameter_class = static_cast<MOJOSHADER_symbolClass>(constant.parameter_class);
    symbol.info.parameter_type = static_cast<MOJOSHADER_symbolType>(constant.type);
    symbol.info.rows = constant.rows;
    symbol.info.columns = constant.columns;
    symbol.info.elements = constant.elements;
    symbols.push_back(symbol);
  }
  // The pointer frees the result on each way out, including the throw. Message and output belong
  // to it, and both are copied before it goes.
  const std::unique_ptr<const MOJOSHADER_parseData, decltype(&MOJOSHADER_freeParseData)> assembled(
      MOJOSHADER_assemble("shader", source.data(), source.size(), nullptr, 0, symbols.data(), symbols.size(), nullptr,
                          0, nullptr, nullptr, nullptr, nullptr, nullptr),
      &MOJOSHADER_freeParseData);
  if (assembled->error_count > 0) {
    throw std::invalid_argument(assembled->errors[0].error ? assembled->errors[0].error
                                                           : "the shader does not assemble");
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(assembled->output);
  return {bytes, bytes + assembled->output_len};
}

platform::Bytes assemble_preshader(const PreshaderSource& preshader) {
  std::vector<uint32_t> tokens{preshader_version};
  // The order of table, literals and code is kept here by the order of the calls.
  const std::vector<uint32_t> table = preshader_constant_table(preshader.inputs);
  tokens.insert(tokens.end(), table.begin(), table.end());

  // The count comes first, then two words for each number, the lower half first on a little-endian
  // machine: 1.0 is 0 and 0x3FF00000.
  std::vector<uint32_t> literals{uint32_t(preshader.literals.size())};
  for (double literal : preshader.literals) {
    uint32_t words[2];
    std::memcpy(words, &literal, sizeof words);
    literals.insert(literals.end(), std::begin(words), std::end(words));
  }
  add_comment(tokens, "CLIT", literals);

  constexpr uint32_t opcode_shift = 16;
  std::vector<uint32_t> code{uint32_t(preshader.code.size())};
  for (const PreshaderSource::Instruction& instruction : preshader.code) {
    // An instruction is its opcode word, the number of inputs, three words for each input and
    // three for the output. With two inputs that makes 2 + 6 + 3 = 11 words. The output is not in
    // the number of inputs.
    code.push_back(instruction.opcode << opcode_shift | instruction.elements);
    code.push_back(uint32_t(instruction.inputs.size()));
    for (const PreshaderSource::Operand& operand : instruction.inputs) {
      code.insert(code.end(), {0u, uint32_t(operand.kind), operand.index});
    }
    code.insert(code.end(), {0u, uint32_t(instruction.output.kind), instruction.output.index});
  }
  add_comment(tokens, "FXLC", code);
  tokens.push_back(end_token);
  return bytes_of(tokens);
}

platform::Bytes with_preshader(platform::ByteView shader, platform::ByteView preshader) {
  const std::vector<uint32_t> tokens = tokens_of(shader);
  // The version must stay the first word, so the comment goes right behind it. An empty shader
  // throws here.
  std::vector<uint32_t> with{tokens.at(0)};
  // The end token inside the preshader does no harm, since readers skip a comment by its length. A
  // preshader of 40 words makes the shader 42 words longer.
  add_comment(with, "PRES", tokens_of(preshader));
  with.insert(with.end(), tokens.begin() + 1, tokens.end());
  return bytes_of(with);
}

}  // namespace formats
