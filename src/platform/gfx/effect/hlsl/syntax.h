#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gfx::effect::hlsl {

/// The effect framework's part of an HLSL effect, as written: what lies around and between the functions.

/// A type as written, with the array sizes of the declarator: `float4x4`, `sampler2D`, `Light` (a structure),
/// `vector<float, 3>`, which comes here as `float3`.
struct TypeSyntax {
  std::string name;
  bool row_major = false;
  bool column_major = false;
  std::vector<uint32_t> array;  ///< Sizes, outermost first; empty when it is not an array.
};

struct Value;

/// `compile vs_2_0 f(1, true)`: a profile, a function and its literal arguments.
struct CompileSyntax {
  std::string profile;
  std::string function;
  std::vector<std::vector<double>> arguments;  ///< Each flattened; true is 1.
  std::vector<std::string> constants;          ///< For each argument, the static constant that it names, or "".
  int line = 0;
};

/// `asm { ps_2_0 ... }`: a shader in Direct3D's assembly language.
struct AssemblySyntax {
  std::string text;  ///< Between the braces, its first line on the line of `{`.
  int line = 0;      ///< Of `{`.
};

/// `<Name>`, `<Name[2].Member>` or `(Name)`: a parameter, or an element or member of one.
struct ReferenceSyntax {
  using Step = std::variant<uint32_t, std::string>;  ///< `[2]` or `.Member`.
  std::string name;
  std::vector<Step> path;
};

/// The value of a state given as an expression of parameters, such as `(Alpha < 1)` or `Tint * 0.5`, which the
/// effect works out whenever it applies the state.
struct ExpressionSyntax {
  enum class Kind : uint8_t {
    Number,       ///< `number`
    Name,         ///< `text`: a parameter, a static constant or a word of the state
    Member,       ///< `.text` of operand 0: a member of a structure or a swizzle
    Element,      ///< `[number]` of operand 0
    Index,        ///< `[operand 1]` of operand 0: an element chosen by a value
    Unary,        ///< `text` is "-", "+" or "!"
    Binary,       ///< `text` is the operator
    Conditional,  ///< operands: the condition, then the two values
    Call,         ///< `text` is the function or the type constructed
    List,         ///< `{a, b, ...}` of an initialiser: the operands' values one after the other
  };
  Kind kind = Kind::Number;
  std::string text;
  double number = 0;
  std::vector<ExpressionSyntax> operands;
};

/// Names joined by `|`, as in `RED | GREEN`, or one name such as `SrcAlpha`.
struct WordsSyntax {
  std::vector<std::string> words;
};

struct NullSyntax {};

struct AssignmentSyntax;

/// A `sampler_state { ... }` block.
struct SamplerStateSyntax {
  std::vector<AssignmentSyntax> states;
};

/// `{ compile vs_2_0 A(), NULL, asm { ... } }`: the shaders of an array, one value each.
struct ShaderListSyntax {
  std::vector<Value> shaders;
};

/// The value of a state or the initialiser of a parameter or annotation.
struct Value {
  /// Numbers flattened from literals, braces and constructors such as `float4(1, 0, 0, 1)`; `true` counts 1.
  struct Numbers {
    std::vector<double> values;
    bool integral = true;  ///< Every literal was an integer or a bool.
  };
  std::variant<std::monostate, Numbers, std::string, WordsSyntax, ReferenceSyntax, CompileSyntax, NullSyntax,
               SamplerStateSyntax, ExpressionSyntax, AssemblySyntax, ShaderListSyntax>
      value;
};

/// `ZEnable = TRUE;`, `Texture[1] = <Picture>;`.
struct AssignmentSyntax {
  std::string state;
  std::optional<uint32_t> index;
  Value value;
  int line = 0;
};

/// A global variable, a member of a structure or an annotation.
struct VariableSyntax {
  bool is_static = false;
  bool is_shared = false;
  bool is_const = false;
  TypeSyntax type;
  std::string name;
  std::string semantic;
  std::optional<uint32_t> sampler_register;  ///< N of `register(sN)`.
  /// `register(c4)`, `register(i0)` or `register(b2)`: the letter and the number.
  struct ConstantRegister {
    char file = 'c';
    uint32_t number = 0;
  };
  std::optional<ConstantRegister> constant_register;
  /// `register(ps, s2)` or `register(vs_3_0, c4)`: a register for the shaders of one stage, before the above.
  struct StageRegister {
    bool vertex = false;
    ConstantRegister place;  ///< With the letter `s` for a sampler.
  };
  std::vector<StageRegister> stage_registers;

  std::optional<uint32_t> sampler_register_of(bool vertex) const;
  std::optional<ConstantRegister> constant_register_of(bool vertex) const;
  std::vector<VariableSyntax> annotations;
  Value initialiser;
  int line = 0;
};

struct StructSyntax {
  std::string name;
  std::vector<VariableSyntax> members;
  int line = 0;
};

struct ParameterSyntax {
  bool is_uniform = false;
  bool is_out = false;    ///< `out` or `inout`.
  bool is_in = true;      ///< `in`, `inout` or neither.
  std::string modifiers;  ///< As written before the type, for the wrapper of an entry point.
  TypeSyntax type;
  std::string name;
  std::string semantic;
};

struct FunctionSyntax {
  TypeSyntax result;
  std::string name;
  std::vector<ParameterSyntax> parameters;
  std::string semantic;  ///< Of the result.
  int line = 0;
};

struct PassSyntax {
  std::string name;
  std::vector<VariableSyntax> annotations;
  std::vector<AssignmentSyntax> states;
  int line = 0;
};

struct TechniqueSyntax {
  std::string name;
  std::vector<VariableSyntax> annotations;
  std::vector<PassSyntax> passes;
  int line = 0;
};

struct EffectSyntax {
  std::vector<StructSyntax> structs;
  std::vector<VariableSyntax> variables;  ///< Globals, in their order.
  std::vector<FunctionSyntax> functions;
  std::vector<TechniqueSyntax> techniques;
  /// The preprocessed source with the framework's own constructs blanked out, for the HLSL compiler. Its lines are
  /// the source's lines.
  std::string hlsl;
};

/// Reads the framework from preprocessed source. Throws `SourceError` at the line at fault.
EffectSyntax parse_effect_syntax(std::string_view preprocessed);

}  // namespace gfx::effect::hlsl
