#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gfx/texture_stage.h"

/// What a Direct3D 9 effect holds, as both of its readers produce it and the runtime consumes it.
///
/// The compiled reader fills it from the effect compiler's binary output: its parameters, techniques and state
/// assignments as stored, and each shader's bytecode translated to GLSL, with the shader's constant table turned into
/// bindings of registers. The source reader fills it from HLSL: its own parse of the effect framework around the
/// functions, and each `compile` translated to GLSL, whose uniforms may keep the names of the parameters. Either way a
/// shader here is stage-complete GLSL that the runtime wraps: the runtime declares the stage's interface, calls
/// `shader_main`, and does what Direct3D's device does around a shader (clip space, half-pixel offset, alpha test,
/// fog).
///
/// Numbers that the binary format stores keep their values: types, classes, state operations and usages.
namespace gfx::effect {

/// As D3DX names them: `bool`, `int`, `float`, `string`, `texture`, `sampler2D`...
enum class ParameterType : uint8_t {
  Void = 0,
  Bool = 1,
  Int = 2,
  Float = 3,
  String = 4,
  Texture = 5,
  Texture1D = 6,
  Texture2D = 7,
  Texture3D = 8,
  TextureCube = 9,
  Sampler = 10,
  Sampler1D = 11,
  Sampler2D = 12,
  Sampler3D = 13,
  SamplerCube = 14,
  PixelShader = 15,
  VertexShader = 16,
  PixelFragment = 17,
  VertexFragment = 18,
  Unsupported = 19,
};

/// As D3DX names them: `scalar`, `vector`, `matrix_rows`, `matrix_columns`, `object`, `struct`.
enum class ParameterClass : uint8_t {
  Scalar = 0,
  Vector = 1,
  MatrixRows = 2,
  MatrixColumns = 3,
  Object = 4,
  Struct = 5
};

struct StateAssignment;

/// A parameter of the effect, an element of an array, a member of a structure, or an annotation.
///
/// Numbers are stored as D3DX stores them, 4 bytes each: a float's bits, a signed integer, or a bool as 0 or 1. An
/// element holds `rows * columns` of them, row by row for `MatrixRows` and for vectors, column by column for
/// `MatrixColumns`; so a `SetMatrix` on a column-major parameter stores its transpose, and `SetValue` copies bytes as
/// they come. A structure holds its members one after the other without padding, an array its elements. An object
/// (string, texture, sampler, shader) takes one word of that layout, and its value lies in `objects`.
struct Parameter {
  std::string name;
  std::string semantic;  ///< Empty without one. Compared ignoring case.
  ParameterType type = ParameterType::Void;
  ParameterClass parameter_class = ParameterClass::Scalar;
  uint32_t rows = 0;      ///< 1 for scalars and vectors; 0 for objects and structures.
  uint32_t columns = 0;   ///< 1 for scalars; 0 for objects and structures.
  uint32_t elements = 0;  ///< 0 when it is not an array. The members and sizes below are those of one element.
  bool shared = false;
  std::vector<Parameter> members;      ///< Of a structure, in their order.
  std::vector<Parameter> annotations;  ///< Annotations have none of their own.

  /// The initial value of all elements: `words()` words, zero where the effect gives none.
  std::vector<uint32_t> value;

  /// The initial value of an object, one per element.
  struct Sampler {
    std::vector<StateAssignment> states;  ///< Sampler states and `Texture`, in the order of its `sampler_state` block.
  };
  struct ShaderObject {
    int shader = -1;  ///< Into `Description::shaders`; -1 for NULL.
  };
  using Object = std::variant<std::monostate, std::string, Sampler, ShaderObject>;
  std::vector<Object> objects;

  bool is_array() const { return elements > 0; }
  uint32_t element_count() const { return elements > 0 ? elements : 1; }
  /// The words of one element.
  uint32_t element_words() const;
  uint32_t words() const { return element_words() * element_count(); }
  /// The type of the number at that word of the value: a member's own in a structure.
  ParameterType type_of_word(uint32_t word) const;
};

/// A parameter, or a part of one: each step of the path picks an element where the parameter so far is an array, else
/// a member of its structure.
struct ParameterReference {
  int parameter = -1;  ///< Into `Description::parameters`.
  std::vector<uint32_t> path;

  bool operator==(const ParameterReference&) const = default;
};

/// The parameter, element or member that a name gives as D3DX names them: "Name", "Name[2]", "Name.Member",
/// "Lights[1].Diffuse". None when there is no such thing, or the name indexes what is not an array.
std::optional<ParameterReference> reference_named(const std::vector<Parameter>& parameters, std::string_view name);

/// Some vectors read out of a parameter's words: value `c` of vector `v` is the word at
/// `offset + v * vector_stride + c * value_stride`, for `v` below `vectors` and `c` below `width`.
struct WordRange {
  int parameter = -1;  ///< Into `Description::parameters`.
  uint32_t offset = 0;
  uint32_t vectors = 1;
  uint8_t width = 4;  ///< 1 to 4; what a vector lacks is 0.
  uint32_t vector_stride = 4;
  uint32_t value_stride = 1;
};

/// Direct3D's register files of shader constants: c, b and i.
enum class ConstantFile : uint8_t { Float, Bool, Int };

/// What a uniform or a register holds. The runtime converts each value from its parameter's type: a bool is 1 or 0,
/// a float becomes an integer by rounding to the nearest and a bool by being other than 0.
enum class ValueKind : uint8_t { Float, Int, Bool };

/// Part of a parameter, sent to a uniform of a shader before each draw whose value changed.
struct UniformBinding {
  WordRange source;
  /// As `glGetUniformLocation` takes it: "vs_uniforms_vec4", "Tint", "Lights[0].Diffuse". The vectors go to the
  /// elements from `element` on, so a uniform that is not an array takes one vector at element 0. Into one of the
  /// shader's register files, `element` is the first register.
  std::string uniform;
  uint32_t element = 0;
  ValueKind kind = ValueKind::Float;
  /// Above 0, the uniform is an array of GLSL matrices of so many columns, and every `matrix_columns` vectors of the
  /// source (each `width` rows high) are the columns of one matrix, in the order that GLSL stores them.
  uint8_t matrix_columns = 0;

  /// Where the HLSL of a source shader places the uniform with `register(c4)`, `register(i0)` or `register(b2)`:
  /// the shader constants that a pass assigns to those registers reach it there, after its parameter's value. Each
  /// vector of the source is one register, or with `columns` register k holds value k of every vector, as a
  /// column-major matrix keeps one column in each.
  struct PlacedRegisters {
    ConstantFile file = ConstantFile::Float;
    uint32_t first = 0;
    bool columns = false;
  };
  std::optional<PlacedRegisters> placed;
};

enum class TextureDimension : uint8_t { Flat, Cube, Volume };

/// A sampler of a shader. At `BeginPass` and `CommitChanges` the runtime sets the device's sampler `sampler` from the
/// sampler parameter (its states and its texture, as D3DX does), and the shader reads the device's sampler.
struct SamplerBinding {
  std::optional<ParameterReference> parameter;  ///< None: the shader reads whatever the device's sampler holds.
  uint32_t sampler = 0;  ///< sN of a pixel shader is N, of a vertex shader `first_vertex_sampler` + N.
  std::string uniform;   ///< The GLSL sampler that reads it.
  TextureDimension dimension = TextureDimension::Flat;
};

/// Direct3D's vertex usages, by the numbers of a vertex declaration, and two of its pixel shader inputs.
enum class Usage : uint8_t {
  Position = 0,
  BlendWeight = 1,
  BlendIndices = 2,
  Normal = 3,
  PointSize = 4,
  TexCoord = 5,
  Tangent = 6,
  Binormal = 7,
  TessFactor = 8,
  PositionT = 9,
  Color = 10,
  Fog = 11,
  Depth = 12,
  Sample = 13,
  Face = 32,            ///< VFACE: positive for a front face.
  ScreenPosition = 33,  ///< VPOS: the pixel's centre, from the top left of the target.
};

/// One value of a stage's interface: a vertex attribute, a value handed from the vertex to the pixel stage, or an
/// output of the pixel stage (`Color` n, `Depth`). The GLSL knows it as a global variable of type `float` or `vecN`,
/// which the runtime declares and fills or reads: the shader declares none of its inputs and outputs.
struct Varying {
  Usage usage = Usage::TexCoord;
  uint8_t index = 0;  ///< TEXCOORD3 is `TexCoord` 3.
  uint8_t components = 4;
  std::string name;
};

/// A small program that the runtime runs on the CPU before a draw, from values of parameters: a shader's preshader,
/// whose outputs are some of the shader's float registers, or the expression of a state assignment, whose outputs
/// 0 to 3 are its value. Each register holds four values; operands count values, register * 4 + component.
struct Preshader {
  /// As the effect compiler's preshaders have them. The `Scalar` forms take their first input as one value for all.
  enum class Op : uint8_t {
    Mov,
    Neg,
    Rcp,
    Frc,
    Exp,
    Log,
    Rsq,
    Sin,
    Cos,
    Asin,
    Acos,
    Atan,
    Min,
    Max,
    Lt,
    Ge,
    Add,
    Mul,
    Atan2,
    Div,
    Cmp,
    Movc,
    Dot,
    Noise,
    MinScalar,
    MaxScalar,
    LtScalar,
    GeScalar,
    AddScalar,
    MulScalar,
    Atan2Scalar,
    DivScalar,
    DotScalar,
    NoiseScalar
  };
  enum class Space : uint8_t { Literal, Input, Temp, Output };
  struct Operand {
    Space space = Space::Temp;
    uint32_t index = 0;  ///< In values.
  };
  struct Instruction {
    Op op = Op::Mov;
    uint8_t elements = 1;  ///< Values that it works on, each input and output stepping by one.
    std::vector<Operand> inputs;
    Operand output;
  };
  /// A parameter's vectors into the input registers from `input_register` on.
  struct Input {
    WordRange source;
    uint32_t input_register = 0;
  };

  std::vector<double> literals;
  std::vector<Input> inputs;
  uint32_t temp_registers = 0;
  uint32_t output_registers = 0;
  std::vector<Instruction> code;
};

enum class ShaderStage : uint8_t { Vertex, Pixel };

/// How many sampler registers a shader of the stage has: s0 to s15 in a pixel shader, s0 to s3 in a vertex shader.
constexpr uint32_t sampler_registers(ShaderStage stage) {
  return stage == ShaderStage::Vertex ? vertex_sampler_count : sampler_count;
}

/// The device's sampler, as Direct3D numbers them, that a shader of the stage reads as its sampler register sN.
constexpr uint32_t device_sampler(ShaderStage stage, uint32_t n) {
  return stage == ShaderStage::Vertex ? first_vertex_sampler + n : n;
}

/// One shader, as the runtime compiles and feeds it.
///
/// `glsl` is GLSL 3.30 core without a `#version` line and without `main`: it defines `void shader_main()`, declares its
/// uniforms and samplers itself, and reads `inputs` and writes `outputs` through the variables that they name. What a
/// vertex shader writes to `Position` 0 is Direct3D's clip space: y up, depth from 0 to w, pixel centres on whole
/// coordinates; the runtime moves it to OpenGL's. Matrices reach it as `SetMatrix` gives them, through the bindings.
struct Shader {
  ShaderStage stage = ShaderStage::Pixel;
  uint8_t major = 2;  ///< The shader model, 1.1 to 3.0.
  uint8_t minor = 0;
  std::string glsl;
  std::vector<Varying> inputs;
  std::vector<Varying> outputs;
  std::vector<UniformBinding> uniforms;
  std::vector<SamplerBinding> samplers;

  /// The GLSL arrays that hold Direct3D's constant registers (`vec4`, `ivec4`, `bool`), for the shader constants of
  /// state assignments and the preshader's outputs; empty where the shader has no such file. An array may hold only
  /// the registers that the shader reads: then `*_registers` names the register of each of its elements.
  struct Registers {
    std::string floats;
    std::string ints;
    std::string bools;
    uint32_t float_count = 0;  ///< Elements of the array.
    uint32_t int_count = 0;
    uint32_t bool_count = 0;
    std::vector<uint32_t> float_registers;  ///< Empty when element n holds register n.
    std::vector<uint32_t> int_registers;
    std::vector<uint32_t> bool_registers;

    /// How many registers a file spans: to the last one that it holds.
    static uint32_t span(uint32_t count, const std::vector<uint32_t>& registers) {
      return registers.empty() ? count : std::ranges::max(registers) + 1;
    }
  } registers;
  std::optional<Preshader> preshader;  ///< Its output register n is float register n.
};

/// What a state assignment sets, with the numbers that Direct3D gives its states in each class.
enum class StateClass : uint8_t {
  Render,        ///< D3DRENDERSTATETYPE
  TextureStage,  ///< D3DTEXTURESTAGESTATETYPE, of stage `index`
  Sampler,       ///< D3DSAMPLERSTATETYPE, of sampler `index` (in a `sampler_state` block, the one being set)
  Texture,       ///< the texture of sampler `index`
  SetSampler,    ///< `Sampler[index] = <sampler parameter>`
  Transform,     ///< D3DTRANSFORMSTATETYPE plus `index`: World, View, Projection, Texture0...
  Light,         ///< member `operation` of light `index`: see `LightMember`
  LightEnable,   ///< light `index`
  Material,      ///< member `operation` of the material: see `MaterialMember`
  NPatchMode,
  Fvf,
  VertexShader,
  PixelShader,
  VertexShaderConstant,  ///< from register `index`, of the register file `operation` (see `ConstantFile`)
  PixelShaderConstant,
};

enum class LightMember : uint8_t {
  Type,
  Diffuse,
  Specular,
  Ambient,
  Position,
  Direction,
  Range,
  Falloff,
  Attenuation0,
  Attenuation1,
  Attenuation2,
  Theta,
  Phi
};
enum class MaterialMember : uint8_t { Diffuse, Ambient, Specular, Emissive, Power };

/// A literal value of a state: `ZEnable = TRUE`, `FogColor = float4(...)`. Words as in `Parameter::value`.
struct StateConstant {
  ParameterType type = ParameterType::Int;
  std::vector<uint32_t> words;
};

/// `VertexShader = compile vs_2_0 f()` or `PixelShader = NULL`.
struct ShaderReference {
  int shader = -1;  ///< Into `Description::shaders`; -1 for NULL.
};

/// An expression over parameters, worked out whenever the state is applied.
struct StateExpression {
  Preshader program;
  ParameterType type = ParameterType::Float;  ///< What its outputs become.
};

/// `VertexShader = (Shaders[Index])`: the element of an array of shaders that an expression picks whenever the
/// state is applied. Its output 0, taken towards zero, is the element; one outside the array changes no shader.
struct ShaderChoice {
  int parameter = -1;  ///< Into `Description::parameters`: an array of shaders of the state's stage.
  Preshader index;
};

struct StateAssignment {
  StateClass state_class = StateClass::Render;
  uint32_t operation = 0;  ///< Direct3D's number of the state within its class.
  uint32_t index = 0;
  std::variant<StateConstant, ParameterReference, StateExpression, ShaderReference, ShaderChoice> value;
};

struct Pass {
  std::string name;
  std::vector<Parameter> annotations;
  std::vector<StateAssignment> states;  ///< In the order of the file, which is the order of applying them.
};

struct Technique {
  std::string name;
  std::vector<Parameter> annotations;
  std::vector<Pass> passes;
};

struct Description {
  std::vector<Parameter> parameters;
  std::vector<Technique> techniques;
  std::vector<Shader> shaders;
};

/// The shader of an element of a shader parameter, -1 for NULL; none when the parameter has no such element.
std::optional<int> shader_of_element(const Description& effect, int parameter, uint32_t element);

/// The shaders that an assignment of a shader state may set, each once: the one that it names or takes, or each
/// element of the array that it chooses from. -1 stands for none.
std::vector<int> shaders_of(const StateAssignment& state, const Description& effect);

}  // namespace gfx::effect
