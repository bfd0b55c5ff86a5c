#include "formats/shader_assembler.h"

#include <mojoshader/mojoshader.h>

#include <memory>
#include <stdexcept>

namespace formats {

platform::Bytes assemble_shader(std::string_view source, const std::vector<ShaderConstant>& constants) {
  std::vector<MOJOSHADER_symbol> symbols;
  for (const ShaderConstant& constant : constants) {
    MOJOSHADER_symbol symbol{};
    symbol.name = constant.name.c_str();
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

}  // namespace formats
