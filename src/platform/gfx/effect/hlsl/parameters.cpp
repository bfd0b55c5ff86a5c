/*
 * Turns a declaration into a `Parameter` with its type, annotations and initial words, and lists
 * the bindings that carry those words to GLSL uniforms. `Builder` settles the shape first, then
 * allocates the words and fills them from the initialiser. A structure's words lie in one block
 * held by its outermost parameter, with the members in order. `Builder::fill`, `add_bindings` and
 * `constant_registers` walk the same tree of members and must agree on its order and on the layout
 * of matrices.
 */
#include "platform/gfx/effect/hlsl/parameters.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/hlsl/source_error.h"
#include "platform/gfx/effect/preshader_run.h"

namespace gfx::effect::hlsl {
namespace {

// Structures within structures, far deeper than any effect needs.
constexpr int max_struct_depth = 16;

// Scalars are 1 by 1 and vectors have one row, so `float3` is 1 by 3.
struct NumericType {
  ParameterType type;
  uint32_t rows;
  uint32_t columns;
};

// Splits a name into a base word and a shape: `float3x4` gives 3 rows and 4 columns. A name that
// only begins like a base, such as `floaty` or `float5`, gives nothing and can still be the name
// of a structure.
std::optional<NumericType> numeric_type(std::string_view name) {
  constexpr struct {
    std::string_view word;
    ParameterType type;
  } bases[] = {
      {"float", ParameterType::Float},      {"half", ParameterType::Float},       {"double", ParameterType::Float},
      {"min16float", ParameterType::Float}, {"min10float", ParameterType::Float}, {"int", ParameterType::Int},
      {"uint", ParameterType::Int},         {"dword", ParameterType::Int},        {"bool", ParameterType::Bool}};
  for (const auto& base : bases) {
    if (!name.starts_with(base.word)) continue;
    const std::string_view shape = name.substr(base.word.size());
    // 0 stands for a character that is no size from 1 to 4, and so doubles as false in the tests
    // below.
    auto size = [](char c) { return c >= '1' && c <= '4' ? static_cast<uint32_t>(c - '0') : 0; };
    if (shape.empty()) return NumericType{base.type, 1, 1};
    if (shape.size() == 1 && size(shape[0])) return NumericType{base.type, 1, size(shape[0])};
    if (shape.size() == 3 && size(shape[0]) && shape[1] == 'x' && size(shape[2]))
      return NumericType{base.type, size(shape[0]), size(shape[2])};
  }
  return std::nullopt;
}

// Names are compared exactly, case included.
std::optional<ParameterType> object_parameter_type(std::string_view name) {
  constexpr struct {
    std::string_view word;
    ParameterType type;
  } objects[] = {{"texture", ParameterType::Texture},         {"texture1D", ParameterType::Texture1D},
                 {"texture2D", ParameterType::Texture2D},     {"texture3D", ParameterType::Texture3D},
                 {"textureCUBE", ParameterType::TextureCube}, {"sampler", ParameterType::Sampler},
                 {"sampler1D", ParameterType::Sampler1D},     {"sampler2D", ParameterType::Sampler2D},
                 {"sampler3D", ParameterType::Sampler3D},     {"samplerCUBE", ParameterType::SamplerCube},
                 {"string", ParameterType::String},           {"vertexshader", ParameterType::VertexShader},
                 {"pixelshader", ParameterType::PixelShader}};
  for (const auto& object : objects) {
    if (object.word == name) return object.type;
  }
  return std::nullopt;
}

// Builds one parameter with its members and annotations. The word budget belongs to the caller and
// is shared by reference, so whatever is built takes from the same total.
class Builder {
 public:
  Builder(const Structs& structs, uint64_t& words_left) : structs_(structs), words_left_(words_left) {}

  // Depth 0 is a parameter or annotation that owns its words; deeper calls build members, which
  // get a description but no value. The depth limit also ends a structure that contains itself.
  Parameter build(const VariableSyntax& variable, int depth) {
    if (depth > max_struct_depth) throw SourceError(variable.line, "structures nest too deep");
    Parameter parameter{.name = variable.name, .semantic = variable.semantic, .shared = variable.is_shared};
    uint64_t elements = 1;
    // Several dimensions are flattened into one: `[2][3]` makes 6 elements. A dimension of 0
    // counts as 1.
    for (uint32_t size : variable.type.array) elements *= std::max<uint32_t>(size, 1);
    // 0 elements means no array at all, which is not the same as `[1]`.
    parameter.elements = variable.type.array.empty() ? 0 : static_cast<uint32_t>(elements);
    describe_type(parameter, variable, depth);
    const uint64_t words = uint64_t{parameter.element_words()} * parameter.element_count();
    if (depth == 0) {
      // `describe_type` has compared the size with the budget already, but the annotations built
      // after that comparison took words of their own. Without this second test the subtraction
      // could wrap around.
      if (words > words_left_) throw SourceError(variable.line, fmt::format("{} is too large", variable.name));
      words_left_ -= words;
      parameter.value.assign(words, 0);
      // Filling needs both the finished members and the allocated words, so it comes last.
      fill_value(parameter, variable);
    }
    return parameter;
  }

 private:
  void describe_type(Parameter& parameter, const VariableSyntax& variable, int depth) {
    const std::string& name = variable.type.name;
    if (const auto numeric = numeric_type(name)) {
      parameter.type = numeric->type;
      parameter.rows = numeric->rows;
      parameter.columns = numeric->columns;
      // The row count is tested first, so `float1x3` is a vector and its `row_major` has no
      // effect.
      parameter.parameter_class =
          numeric->rows > 1 ? (variable.type.row_major ? ParameterClass::MatrixRows : ParameterClass::MatrixColumns)
          : numeric->columns > 1 ? ParameterClass::Vector
                                 : ParameterClass::Scalar;
    } else if (const auto object = object_parameter_type(name)) {
      parameter.type = *object;
      parameter.parameter_class = ParameterClass::Object;
    } else if (const auto found = structs_.find(name); found != structs_.end()) {
      parameter.type = ParameterType::Void;
      parameter.parameter_class = ParameterClass::Struct;
      uint64_t words = 0;
      for (const VariableSyntax& member : found->second->members) {
        parameter.members.push_back(build(member, depth + 1));
        words += uint64_t{parameter.members.back().words()};
        // Tested after each member, so that an oversized structure stops before the rest of its
        // members are built.
        if (words > words_left_) throw SourceError(variable.line, fmt::format("{} is too large", variable.name));
      }
    } else {
      throw SourceError(variable.line, fmt::format("unknown type {} of {}", name, variable.name));
    }
    // The product is taken in 64 bits, so that a long array cannot wrap around to a small size.
    if (uint64_t{parameter.element_words()} * parameter.element_count() > words_left_)
      throw SourceError(variable.line, fmt::format("{} is too large", variable.name));
    // An annotation is built at depth 0 because it has words of its own, apart from those of the
    // parameter that it describes.
    for (const VariableSyntax& annotation : variable.annotations)
      parameter.annotations.push_back(Builder(structs_, words_left_).build(annotation, 0));
  }

  // Without a numeric initialiser the words stay at the zeros that `build` put there.
  void fill_value(Parameter& parameter, const VariableSyntax& variable) {
    const auto* numbers = std::get_if<Value::Numbers>(&variable.initialiser.value);
    if (parameter.parameter_class == ParameterClass::Object) {
      parameter.objects.resize(parameter.element_count());
      // A text goes to the first element; the others stay empty.
      if (const auto* text = std::get_if<std::string>(&variable.initialiser.value)) parameter.objects[0] = *text;
      return;
    }
    if (!numbers) return;
    // `float3 c = 1` gives 1, 1, 1. Arrays and structures do not get this: `float a[2] = {1}` goes
    // on to the loop below and is refused as too short.
    if (numbers->values.size() == 1 && !parameter.is_array() && parameter.parameter_class != ParameterClass::Struct) {
      // A scalar stands for every value of a vector or a matrix.
      Value::Numbers copies{std::vector<double>(parameter.rows * parameter.columns, numbers->values[0])};
      size_t next = 0;
      fill(parameter, 0, copies.values, next, parameter.value);
      return;
    }
    // The position runs on through all the elements, so the initialiser is read as one flat list
    // whatever its braces were.
    size_t next = 0;
    for (uint32_t element = 0; element < parameter.element_count(); ++element) {
      // The effect compiler takes no initialiser that leaves values out.
      if (!fill(parameter, element * parameter.element_words(), numbers->values, next, parameter.value))
        throw SourceError(variable.line, fmt::format("{} is given fewer values than it holds", variable.name));
    }
    if (next < numbers->values.size())
      throw SourceError(variable.line, fmt::format("{} is given more values than it holds", variable.name));
  }

  /// One element's words at `offset`, from the values left; false when they run out first. Values come row by row
  /// and member by member.
  static bool fill(const Parameter& parameter, uint32_t offset, const std::vector<double>& values, size_t& next,
                   std::vector<uint32_t>& words) {
    if (parameter.parameter_class == ParameterClass::Struct) {
      for (const Parameter& member : parameter.members) {
        for (uint32_t element = 0; element < member.element_count(); ++element) {
          if (!fill(member, offset + element * member.element_words(), values, next, words)) return false;
        }
        // The offset moves past the whole member, all its elements included, as the bindings count
        // it too.
        offset += member.words();
      }
      return true;
    }
    // Objects have no numbers, so they use up none of the values.
    if (parameter.parameter_class == ParameterClass::Object) return true;
    for (uint32_t row = 0; row < parameter.rows; ++row) {
      for (uint32_t column = 0; column < parameter.columns; ++column) {
        if (next == values.size()) return false;
        // Values come by rows but are stored as the class says. In a column-major `float2x3` the
        // value of row 1, column 2 goes to word 2 * 2 + 1 = 5, and that of row 0, column 1 to word
        // 2; row-major, the latter goes to word 1.
        const uint32_t at = parameter.parameter_class == ParameterClass::MatrixColumns
                                ? column * parameter.rows + row
                                : row * parameter.columns + column;
        words[offset + at] = word_of(parameter.type, values[next++]);
      }
    }
    return true;
  }

  // Both are references, so the caller's map and budget must outlive the builder.
  const Structs& structs_;
  uint64_t& words_left_;
};

ValueKind kind_of(ParameterType type) {
  // A bool parameter reaches the GLSL as an int: see the source reader.
  return type == ParameterType::Float ? ValueKind::Float : ValueKind::Int;
}

// Appends the bindings of a parameter or member whose words begin at `offset` in the value of
// parameter `index`. `placed` is passed by value: a nested call moves its own copy only, and the
// caller must step past the member itself.
void add_bindings(const Parameter& parameter, int index, uint32_t offset, const std::string& uniform,
                  std::optional<UniformBinding::PlacedRegisters> placed, std::vector<UniformBinding>& bindings) {
  const bool array = parameter.is_array();
  if (parameter.parameter_class == ParameterClass::Struct) {
    // The members of a placed structure lie in the registers after one another, each from a register of its own.
    for (uint32_t element = 0; element < parameter.element_count(); ++element) {
      // GLSL names the members of an array of structures one by one, as in `lights[1].color`.
      const std::string name = array ? fmt::format("{}[{}]", uniform, element) : uniform;
      uint32_t member_offset = offset + element * parameter.element_words();
      for (const Parameter& member : parameter.members) {
        add_bindings(member, index, member_offset, name + "." + member.name, placed, bindings);
        member_offset += member.words();
        // With a `float4` and a `float4x4` in each element and the structure placed at register
        // 10, the first element has them at 10 and 11, the second at 15 and 16.
        if (placed) placed->first += constant_registers(member);
      }
    }
    return;
  }
  // Textures, samplers and other objects have no words to carry.
  if (parameter.parameter_class == ParameterClass::Object) return;
  const ValueKind kind = kind_of(parameter.type);
  if (parameter.rows == 1) {
    // Scalars and vectors, and arrays of them: one vector for each element.
    bindings.push_back({.source = {index, offset, parameter.element_count(), static_cast<uint8_t>(parameter.columns),
                                   parameter.element_words(), 1},
                        .uniform = uniform,
                        .kind = kind,
                        .placed = placed});
    return;
  }
  // An HLSL matrix of R rows and C columns is a GLSL matrix of R columns C high, whose column j is row j, so that
  // `mul(v, M)` comes out as `M * v`.
  const bool by_columns = parameter.parameter_class == ParameterClass::MatrixColumns;
  // A column-major matrix keeps a column in each register, a row-major one a row.
  if (placed) placed->columns = by_columns;
  // A `float4x3` takes 3 registers column-major and 4 row-major.
  const uint32_t registers = by_columns ? parameter.columns : parameter.rows;
  for (uint32_t element = 0; element < parameter.element_count(); ++element) {
    // The source is described row by row: the count of rows, the length of one, the step between
    // rows and the step between the values in a row. For a column-major `float2x3` the steps are 1
    // and 2, so row 1, column 2 is read from word 1 + 2 * 2 = 5, where `fill` put it.
    bindings.push_back({.source = {index, offset + element * parameter.element_words(), parameter.rows,
                                   static_cast<uint8_t>(parameter.columns), by_columns ? 1 : parameter.columns,
                                   by_columns ? parameter.rows : 1},
                        .uniform = array ? fmt::format("{}[{}]", uniform, element) : uniform,
                        .kind = kind,
                        .matrix_columns = static_cast<uint8_t>(parameter.rows),
                        .placed = placed});
    // Each matrix of an array has a binding of its own, so the next one starts after this one's
    // registers.
    if (placed) placed->first += registers;
  }
}

}  // namespace

// Objects count 0. A structure of a `float3` and a column-major `float2x4` takes 1 + 4 registers,
// and an array of two of them 10.
uint32_t constant_registers(const Parameter& parameter) {
  uint32_t one = 0;
  if (parameter.parameter_class == ParameterClass::Struct) {
    for (const Parameter& member : parameter.members) one += constant_registers(member);
  } else if (parameter.parameter_class != ParameterClass::Object) {
    one = parameter.parameter_class == ParameterClass::MatrixColumns ? parameter.columns : parameter.rows;
  }
  return one * parameter.element_count();
}

Parameter make_parameter(const VariableSyntax& variable, const Structs& structs, uint64_t& words_left) {
  return Builder(structs, words_left).build(variable, 0);
}

std::vector<UniformBinding> uniform_bindings(const Parameter& parameter, int index, const std::string& uniform,
                                             std::optional<VariableSyntax::ConstantRegister> placed) {
  std::optional<UniformBinding::PlacedRegisters> registers;
  if (placed) {
    // Any letter other than `b` and `i` means the float registers.
    const ConstantFile file = placed->file == 'b'   ? ConstantFile::Bool
                              : placed->file == 'i' ? ConstantFile::Int
                                                    : ConstantFile::Float;
    // The last field says whether registers hold columns; it starts as false and is set once a
    // matrix is reached.
    registers = UniformBinding::PlacedRegisters{file, placed->number, false};
  }
  std::vector<UniformBinding> bindings;
  add_bindings(parameter, index, 0, uniform, registers, bindings);
  return bindings;
}

}  // namespace gfx::effect::hlsl
