/*
 * Turns parsed HLSL expressions into preshader programs and works out initial values with the same
 * machinery. A name that resolves to a parameter, or to an element or member of one, can be
 * returned as a plain reference; anything else is lowered recursively, with each operand's
 * instructions appended before those that read them, and the results moved to the output register
 * at the end. Initialisers are compiled against an empty effect and run at once, while wider ones
 * are cut into slices of up to four values that take the same route. Faults are thrown as
 * `SourceError` at the line the caller gave.
 */
#include "platform/gfx/effect/hlsl/state_expression.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gfx/effect/hlsl/source_error.h"
#include "platform/gfx/effect/preshader_run.h"

namespace gfx::effect::hlsl {
namespace {

using Op = Preshader::Op;
using Space = Preshader::Space;
using Kind = ExpressionSyntax::Kind;

/// Some values that lie one after the other in one space of the program.
struct Values {
  Space space = Space::Literal;
  // Counted in single values, not in registers: the values of input or temporary register 2 start
  // at index 8.
  uint32_t index = 0;
  uint8_t width = 1;

  // Names one value; an instruction wider than one component reads on from there, so the values
  // have to be consecutive.
  Preshader::Operand operand(uint32_t component = 0) const { return {space, index + component}; }
};

/// A parameter, or an element or member of one, as far as the names of an expression reach into it.
struct Place {
  int parameter = -1;
  // Points into the effect's own parameters, so a place must not outlive the description. After an
  // element is chosen it still points at the array's description, and `element_chosen` tells the
  // two apart.
  const Parameter* type = nullptr;
  uint32_t offset = 0;  ///< Of its first word in the parameter's value.
  // Cleared again when a name steps into a member, as that member may be an array of its own.
  bool element_chosen = false;
  // Element and member numbers in the order in which they are written: `p[2].b`, with `b` the
  // second member, gives 2, 1.
  std::vector<uint32_t> path;

  bool whole_array() const { return type->is_array() && !element_chosen; }
};

bool is_number(ParameterType type) {
  return type == ParameterType::Float || type == ParameterType::Int || type == ParameterType::Bool;
}

/// `xyzw` or `rgba` letters: the components that they pick.
std::optional<std::vector<uint8_t>> swizzle(std::string_view letters) {
  if (letters.empty() || letters.size() > 4) return std::nullopt;
  std::vector<uint8_t> components;
  // All letters must come from one set: `zx` gives 2, 0 and `gr` gives 1, 0, but `xg` breaks off
  // in both sets and yields nothing.
  for (std::string_view set : {"xyzw", "rgba"}) {
    components.clear();
    for (char letter : letters) {
      const size_t at = set.find(letter);
      if (at == std::string_view::npos) break;
      components.push_back(static_cast<uint8_t>(at));
    }
    if (components.size() == letters.size()) return components;
  }
  return std::nullopt;
}

/// The width of a numeric type's name: `float3` 3, `bool` 1; nothing for other names. `integral` tells `int` and
/// `uint` apart from the rest, `boolean` `bool`.
std::optional<uint8_t> constructed_width(std::string_view name, bool& integral, bool& boolean) {
  // A matching prefix is not enough: what follows must be empty or one digit from 1 to 4, so
  // `float3x3` and `integer` run through the whole list and give nothing. The two flags may have
  // been written by then, so they mean something only when a width is returned.
  for (std::string_view base : {"float", "half", "double", "int", "uint", "dword", "bool"}) {
    if (!name.starts_with(base)) continue;
    const std::string_view shape = name.substr(base.size());
    integral = base == "int" || base == "uint" || base == "dword";
    boolean = base == "bool";
    if (shape.empty()) return 1;
    if (shape.size() == 1 && shape[0] >= '1' && shape[0] <= '4') return static_cast<uint8_t>(shape[0] - '0');
  }
  return std::nullopt;
}

// Lowers one expression to one program. Every step appends to `program_`, and `compile` and
// `compile_all` move that program out, so an instance serves for a single compilation. Looking up
// a reference first is allowed, because that appends nothing.
class Compiler {
 public:
  Compiler(const Description& effect, const ExpressionNames& names, int line)
      : effect_(effect), names_(names), line_(line) {}

  // Gives nothing for an expression that is not purely a path into a parameter, such as a swizzle
  // or a sum. It makes no check that the place holds numbers, so a whole array or a structure can
  // be referred to although `load` would refuse it.
  std::optional<ParameterReference> reference(const ExpressionSyntax& expression) {
    const std::optional<Place> place = place_of(expression);
    if (!place) return std::nullopt;
    return ParameterReference{place->parameter, place->path};
  }

  Preshader compile(const ExpressionSyntax& expression, uint8_t width) {
    Values result = value(expression);
    // Width 0 leaves the choice to the expression: four values stay four, and anything narrower is
    // cut to its first value.
    if (width == 0) width = result.width == 4 ? 4 : 1;
    result = widened(result, width);
    program_.output_registers = 1;
    // The results may lie among the literals, inputs or temporaries, so they are copied to the
    // output one value at a time. This also gives a bare constant such as `2` a program that
    // writes something.
    for (uint8_t c = 0; c < width; ++c) program_.code.push_back({Op::Mov, 1, {result.operand(c)}, {Space::Output, c}});
    return std::move(program_);
  }

  /// The program whose outputs are the expression's values, as many as it has.
  Preshader compile_all(const ExpressionSyntax& expression, uint8_t& width) {
    // Unlike `compile`, nothing is widened or cut here; the caller learns the width from the
    // program's result.
    const Values result = value(expression);
    width = result.width;
    program_.output_registers = 1;
    for (uint8_t c = 0; c < width; ++c) program_.code.push_back({Op::Mov, 1, {result.operand(c)}, {Space::Output, c}});
    return std::move(program_);
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const { throw SourceError(line_, reason); }

  // Names.

  std::optional<Place> place_of(const ExpressionSyntax& expression) const {
    // Recursion goes down to the leftmost name and builds the place on the way back. Nothing is
    // returned where the expression may still be a value of another kind; a path that is clearly
    // into a parameter but names a wrong element or member throws instead.
    if (expression.kind == Kind::Name) {
      const auto found = std::ranges::find(effect_.parameters, expression.text, &Parameter::name);
      if (found == effect_.parameters.end()) return std::nullopt;
      return Place{static_cast<int>(found - effect_.parameters.begin()), &*found};
    }
    if (expression.kind != Kind::Member && expression.kind != Kind::Element) return std::nullopt;
    std::optional<Place> place = place_of(expression.operands.at(0));
    if (!place) return std::nullopt;
    const Parameter& type = *place->type;
    if (expression.kind == Kind::Element) {
      if (!place->whole_array()) return std::nullopt;  // a component or a row
      const auto element = static_cast<uint32_t>(expression.number);
      if (element >= type.elements) fail(fmt::format("{} has no element {}", type.name, element));
      // Offsets add up along the path. With elements of 4 words whose members take 3 and 1 words,
      // element 2 starts at word 8 and its second member at word 11.
      place->offset += element * type.element_words();
      place->element_chosen = true;
      place->path.push_back(element);
      return place;
    }
    if (type.parameter_class != ParameterClass::Struct) return std::nullopt;  // a swizzle
    if (place->whole_array()) fail(fmt::format("{} is an array", type.name));
    // Members lie one after the other, so a member starts after the words of all those before it.
    uint32_t offset = 0;
    for (size_t i = 0; i < type.members.size(); ++i) {
      if (type.members[i].name == expression.text) {
        place->offset += offset;
        place->type = &type.members[i];
        place->element_chosen = false;
        place->path.push_back(static_cast<uint32_t>(i));
        return place;
      }
      offset += type.members[i].words();
    }
    fail(fmt::format("{} has no member {}", type.name, expression.text));
  }

  /// The vector or scalar at a place, or one row of a matrix there.
  Values load(const Place& place, std::optional<uint32_t> row = std::nullopt) {
    const Parameter& type = *place.type;
    if (!is_number(type.type) || type.parameter_class == ParameterClass::Struct)
      fail(fmt::format("{} is no number", type.name));
    if (place.whole_array()) fail(fmt::format("{} is an array", type.name));
    // A value here has at most four components, so a matrix can be read only one row at a time,
    // with the row given by the caller.
    if (type.rows > 1 && !row) fail(fmt::format("a state's expression takes no matrix such as {}", type.name));
    const uint32_t r = row.value_or(0);
    if (r >= type.rows) fail(fmt::format("{} has no row {}", type.name, r));
    const bool by_columns = type.parameter_class == ParameterClass::MatrixColumns;
    const uint32_t input = static_cast<uint32_t>(program_.inputs.size());
    // Each load gets an input register of its own, even when the same parameter is read twice.
    // Take row 2 of a matrix of 4 rows and 3 columns at offset 0: stored by columns it starts at
    // word 2 with stride 4, so words 2, 6 and 10; stored by rows it starts at word 6 with stride
    // 1, so words 6, 7 and 8.
    program_.inputs.push_back({.source = {.parameter = place.parameter,
                                          .offset = place.offset + (by_columns ? r : r * type.columns),
                                          .vectors = 1,
                                          .width = static_cast<uint8_t>(type.columns),
                                          .vector_stride = 4,
                                          .value_stride = by_columns ? type.rows : 1},
                               .input_register = input});
    // Registers hold four components, hence the factor, even if fewer of them are filled.
    return {Space::Input, input * 4, static_cast<uint8_t>(type.columns)};
  }

  // Values.

  Values value(const ExpressionSyntax& expression) {
    switch (expression.kind) {
      case Kind::Number: return literal(expression.number, 1);
      case Kind::Name: {
        // The order decides which meaning wins: a parameter hides a constant of the same name, and
        // a constant hides a word.
        if (const auto place = place_of(expression)) return load(*place);
        if (const std::vector<double>* constant = names_.constant(expression.text)) return literals(*constant);
        if (const auto word = names_.word(expression.text)) return literal(*word, 1);
        fail(fmt::format("there is no parameter {}", expression.text));
      }
      case Kind::Member: {
        if (const auto place = place_of(expression)) return load(*place);
        const Values whole = value(expression.operands[0]);
        const auto components = swizzle(expression.text);
        if (!components) fail(fmt::format("no member {}", expression.text));
        // A swizzle may reorder or repeat components, while later instructions read consecutive
        // ones, so the picked values are gathered in a new temporary.
        Values picked = temp(static_cast<uint8_t>(components->size()));
        for (size_t c = 0; c < components->size(); ++c) {
          if ((*components)[c] >= whole.width) fail(fmt::format("no component {}", expression.text));
          program_.code.push_back({Op::Mov, 1, {whole.operand((*components)[c])}, picked.operand(c)});
        }
        return picked;
      }
      case Kind::Element: {
        if (const auto place = place_of(expression)) return load(*place);
        const auto index = static_cast<uint32_t>(expression.number);
        // `place_of` gives nothing for an index into a matrix, so the matrix itself is looked up
        // here and the index taken as its row. For a vector this falls through to picking a
        // component.
        if (const auto place = place_of(expression.operands[0]); place && place->type->rows > 1)
          return load(*place, index);
        const Values whole = value(expression.operands[0]);
        if (index >= whole.width) fail(fmt::format("no component {}", index));
        // One component needs no copy: the result is a view into the values already there.
        return {whole.space, whole.index + index, 1};
      }
      case Kind::Unary: {
        const Values operand = value(expression.operands[0]);
        if (expression.text == "-") return emit(Op::Neg, {operand});
        // `Movc` takes its second input where the first is not zero and its third elsewhere, so
        // the 0 before the 1 makes the negation.
        if (expression.text == "!")
          return emit(Op::Movc, {operand, literal(0, operand.width), literal(1, operand.width)});
        return operand;
      }
      // C++ leaves open which operand is worked out first. Either order gives the same result,
      // since each operand writes temporaries of its own and reads nothing of the other's.
      case Kind::Binary: return binary(expression.text, value(expression.operands[0]), value(expression.operands[1]));
      case Kind::Conditional: {
        // Both branches are worked out and the choice is made per component, so nothing is
        // skipped. The branches alone set the width; a scalar condition is copied to match it.
        Values yes = value(expression.operands[1]);
        Values no = value(expression.operands[2]);
        const uint8_t width = common_width(yes, no);
        return emit(Op::Movc, {widened(value(expression.operands[0]), width), widened(yes, width), widened(no, width)});
      }
      case Kind::Call: return call(expression);
      case Kind::List: fail("braces stand only around a whole initial value");
      case Kind::Index: fail("an element is chosen by a value only from an array of shaders");
    }
    fail("an expression of no known kind");
  }

  // Expresses every operator with the few operations at hand, after bringing both sides to one
  // width. Comparisons give 1 or 0 per component, which `==` and `!=` rely on to combine two of
  // them by arithmetic.
  Values binary(const std::string& op, Values a, Values b) {
    const uint8_t width = common_width(a, b);
    a = widened(a, width);
    b = widened(b, width);
    if (op == "+") return emit(Op::Add, {a, b});
    if (op == "-") return emit(Op::Add, {a, emit(Op::Neg, {b})});
    if (op == "*") return emit(Op::Mul, {a, b});
    if (op == "/") return emit(Op::Div, {a, b});
    if (op == "<") return emit(Op::Lt, {a, b});
    // There is no separate operation for "greater": swapping the inputs of `Lt` and `Ge` covers
    // `>` and `<=`.
    if (op == ">") return emit(Op::Lt, {b, a});
    if (op == ">=") return emit(Op::Ge, {a, b});
    if (op == "<=") return emit(Op::Ge, {b, a});
    // Equal means not less in either direction: 2 and 2 give 1 * 1 = 1, 2 and 3 give 0 * 1 = 0.
    if (op == "==") return emit(Op::Mul, {emit(Op::Ge, {a, b}), emit(Op::Ge, {b, a})});
    // At most one of the two can hold, so the sum stays 0 or 1.
    if (op == "!=") return emit(Op::Add, {emit(Op::Lt, {a, b}), emit(Op::Lt, {b, a})});
    const Values zeros = literal(0, width), ones = literal(1, width);
    // Reduces the right side to 1 or 0, so that the result of `&&` and `||` is a truth value and
    // not the operand itself. Both sides have been worked out by now; there is no short circuit.
    const Values second = emit(Op::Movc, {b, ones, zeros});
    if (op == "&&") return emit(Op::Movc, {a, second, zeros});
    if (op == "||") return emit(Op::Movc, {a, ones, second});
    fail(fmt::format("no operator {}", op));
  }

  Values call(const ExpressionSyntax& expression) {
    // Arguments are lowered before the function is known. An unknown name then throws, and the
    // half-built program is lost with it.
    std::vector<Values> arguments;
    for (const ExpressionSyntax& argument : expression.operands) arguments.push_back(value(argument));
    const std::string& function = expression.text;
    bool integral = false, boolean = false;
    // Type names come first, as `float3(...)` is parsed as a call like any other.
    if (const auto width = constructed_width(function, integral, boolean))
      return construct(arguments, *width, integral, boolean);
    const Intrinsic* found = intrinsic(function);
    if (!found) fail(fmt::format("a state's expression cannot call {}", function));
    if (arguments.size() != found->arguments) fail(fmt::format("{} takes {} arguments", function, found->arguments));
    return found->build(*this, arguments);
  }

  // The intrinsic functions, in the preshader's operations.

  using Arguments = std::vector<Values>;
  struct Intrinsic {
    std::string_view name;
    size_t arguments;
    Values (*build)(Compiler&, const Arguments&);
  };
  /// The function of that name, or null.
  static const Intrinsic* intrinsic(std::string_view name);

  Values scaled(Values x, double factor) { return emit(Op::Mul, {x, literal(factor, x.width)}); }

  Values dot(Values a, Values b) {
    Values sum = temp(1);
    // The shorter vector sets how many products are summed; the result is one value whatever that
    // width is.
    program_.code.push_back({Op::Dot, std::min(a.width, b.width), {a.operand(), b.operand()}, sum.operand()});
    return sum;
  }

  /// `float4(a, b.xy, 1)`: the arguments' values one after the other, as numbers of the type.
  Values construct(const std::vector<Values>& arguments, uint8_t width, bool integral, bool boolean) {
    uint32_t given = 0;
    for (const Values& argument : arguments) given += argument.width;
    // A single argument may be wider than the type and loses its tail: `float3(v)` with a
    // four-value `v` keeps three. A single narrower one still fails, so `float3(1)` is not spread
    // over all components.
    if (arguments.size() == 1 && arguments[0].width >= width) given = width;
    if (given != width) fail(fmt::format("{} values where {} are wanted", given, width));
    Values result = temp(width);
    uint8_t at = 0;
    for (const Values& argument : arguments) {
      // The test on `at` is what cuts such a wider argument short.
      for (uint8_t c = 0; c < argument.width && at < width; ++c, ++at)
        program_.code.push_back({Op::Mov, 1, {argument.operand(c)}, result.operand(at)});
    }
    if (boolean) return emit(Op::Movc, {result, literal(1, width), literal(0, width)});
    if (integral) {
      // Towards zero: the floor of what is not negative, else the ceiling.
      const Values down = floor(result);
      // The ceiling is the negated floor of the negated value: -1.5 becomes 1.5, then 1, then -1,
      // where the plain floor would give -2.
      const Values up = emit(Op::Neg, {floor(emit(Op::Neg, {result}))});
      return emit(Op::Cmp, {result, down, up});
    }
    return result;
  }

  // Subtracts the fraction, which counts up from the floor for negative numbers too: -1.5 has the
  // fraction 0.5 and gives -2.
  Values floor(Values x) { return emit(Op::Add, {x, emit(Op::Neg, {emit(Op::Frc, {x})})}); }

  Values binary_op(Op op, Values a, Values b) {
    const uint8_t width = common_width(a, b);
    return emit(op, {widened(a, width), widened(b, width)});
  }

  // The program.

  /// A scalar goes with a vector as that many copies of it; two vectors go as far as the shorter reaches.
  static uint8_t common_width(const Values& a, const Values& b) {
    // Widths 1 and 3 give 3, widths 4 and 3 give 3.
    if (a.width == 1 || b.width == 1) return std::max(a.width, b.width);
    return std::min(a.width, b.width);
  }

  // Brings values to exactly the given width. Longer ones are cut by a narrower view without any
  // instruction, a scalar is copied into a new temporary, and a vector that is too short is an
  // error, as there is no rule for its missing components.
  Values widened(Values values, uint8_t width) {
    if (values.width >= width) return {values.space, values.index, width};
    if (values.width != 1) fail("a vector is given where a longer one is wanted");
    Values copies = temp(width);
    for (uint8_t c = 0; c < width; ++c) program_.code.push_back({Op::Mov, 1, {values.operand()}, copies.operand(c)});
    return copies;
  }

  // Hands out a whole register per call and never reuses one, so a value once computed stays
  // unchanged for the rest of the program. The limit is tested before the counter moves.
  Values temp(uint8_t width) {
    if (program_.temp_registers >= max_temps) fail("the expression is too long");
    return {Space::Temp, program_.temp_registers++ * 4, width};
  }

  /// The operation on the inputs, all of the width of the first, into a new temporary.
  Values emit(Op op, std::initializer_list<Values> inputs) {
    // Only the first input's width counts. The others must reach at least as far, or the
    // instruction would read values that belong to something else; callers widen them beforehand.
    const uint8_t width = inputs.begin()->width;
    Values result = temp(width);
    Preshader::Instruction instruction{op, width, {}, result.operand()};
    for (const Values& input : inputs) instruction.inputs.push_back(input.operand());
    program_.code.push_back(std::move(instruction));
    return result;
  }

  // Stores the number once per component, since instructions read consecutive values and do not
  // repeat a single one.
  Values literal(double number, uint8_t width) {
    const auto index = static_cast<uint32_t>(program_.literals.size());
    program_.literals.insert(program_.literals.end(), width, number);
    return {Space::Literal, index, width};
  }

  // Keeps a named constant's own values, up to the four that a register holds; larger constants
  // are dealt with by `InitialValue`.
  Values literals(const std::vector<double>& numbers) {
    if (numbers.empty() || numbers.size() > 4) fail("a constant of more than four values");
    const auto index = static_cast<uint32_t>(program_.literals.size());
    program_.literals.insert(program_.literals.end(), numbers.begin(), numbers.end());
    return {Space::Literal, index, static_cast<uint8_t>(numbers.size())};
  }

  // Far more than a state's expression needs, and few enough that no source can make the program large.
  static constexpr uint32_t max_temps = 4096;

  const Description& effect_;
  const ExpressionNames& names_;
  int line_;
  // Grows while the expression is walked; its counts of inputs, literals and temporary registers
  // give the next free index in each space.
  Preshader program_;
};

const Compiler::Intrinsic* Compiler::intrinsic(std::string_view name) {
  // Arguments arrive at their own widths and their number has been checked by `call`, so entries
  // may index them directly. Entries with several arguments go through `binary`, `binary_op` or
  // `dot`, which reconcile the widths.
  static constexpr Intrinsic table[] = {
      {"sin", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Sin, {a[0]}); }},
      {"cos", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Cos, {a[0]}); }},
      {"asin", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Asin, {a[0]}); }},
      {"acos", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Acos, {a[0]}); }},
      {"atan", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Atan, {a[0]}); }},
      {"frac", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Frc, {a[0]}); }},
      {"exp2", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Exp, {a[0]}); }},
      {"log2", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Log, {a[0]}); }},
      {"rsqrt", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Rsq, {a[0]}); }},
      {"exp", 1,
       [](Compiler& c, const Arguments& a) { return c.emit(Op::Exp, {c.scaled(a[0], std::numbers::log2e)}); }},
      {"log", 1, [](Compiler& c, const Arguments& a) { return c.scaled(c.emit(Op::Log, {a[0]}), std::numbers::ln2); }},
      {"log10", 1,
       [](Compiler& c, const Arguments& a) {
         // `Op::Log` is to base 2, so the factor changes the base: 100 gives about 6.644 * 0.30103
         // = 2.
         return c.scaled(c.emit(Op::Log, {a[0]}), std::numbers::ln2 / std::numbers::ln10);
       }},
      {"sqrt", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Rcp, {c.emit(Op::Rsq, {a[0]})}); }},
      {"abs", 1,
       [](Compiler& c, const Arguments& a) {
         return c.emit(Op::Max, {a[0], c.emit(Op::Neg, {a[0]})});
       }},
      {"floor", 1, [](Compiler& c, const Arguments& a) { return c.floor(a[0]); }},
      {"ceil", 1, [](Compiler& c, const Arguments& a) { return c.emit(Op::Neg, {c.floor(c.emit(Op::Neg, {a[0]}))}); }},
      {"radians", 1, [](Compiler& c, const Arguments& a) { return c.scaled(a[0], std::numbers::pi / 180); }},
      {"degrees", 1, [](Compiler& c, const Arguments& a) { return c.scaled(a[0], 180 / std::numbers::pi); }},
      {"saturate", 1,
       [](Compiler& c, const Arguments& a) {
         // The literals are made as wide as the argument because `emit` does no widening.
         return c.emit(Op::Min, {c.emit(Op::Max, {a[0], c.literal(0, a[0].width)}), c.literal(1, a[0].width)});
       }},
      {"length", 1,
       [](Compiler& c, const Arguments& a) { return c.emit(Op::Rcp, {c.emit(Op::Rsq, {c.dot(a[0], a[0])})}); }},
      {"min", 2, [](Compiler& c, const Arguments& a) { return c.binary_op(Op::Min, a[0], a[1]); }},
      {"max", 2, [](Compiler& c, const Arguments& a) { return c.binary_op(Op::Max, a[0], a[1]); }},
      {"atan2", 2, [](Compiler& c, const Arguments& a) { return c.binary_op(Op::Atan2, a[0], a[1]); }},
      {"dot", 2, [](Compiler& c, const Arguments& a) { return c.dot(a[0], a[1]); }},
      {"step", 2, [](Compiler& c, const Arguments& a) { return c.binary(">=", a[1], a[0]); }},
      {"pow", 2,
       [](Compiler& c, const Arguments& a) { return c.emit(Op::Exp, {c.binary("*", a[1], c.emit(Op::Log, {a[0]}))}); }},
      {"clamp", 3,
       [](Compiler& c, const Arguments& a) { return c.binary_op(Op::Min, c.binary_op(Op::Max, a[0], a[1]), a[2]); }},
      {"lerp", 3,
       [](Compiler& c, const Arguments& a) {
         // With 2, 6 and 0.25 this is 2 + 0.25 * (6 - 2) = 3. `binary` widens a scalar weight to
         // the vectors.
         return c.binary("+", a[0], c.binary("*", a[2], c.binary("-", a[1], a[0])));
       }},
  };
  const auto found = std::ranges::find(table, name, &Intrinsic::name);
  return found == std::end(table) ? nullptr : found;
}

/// Works out an initialiser. What is four values or fewer goes through the program of a state's expression; matrices,
/// arrays and structures are worked out four values at a time by the same operations.
class InitialValue {
 public:
  InitialValue(const ExpressionNames& names, int line, uint64_t& values_left)
      : names_(names), line_(line), values_left_(values_left) {}

  // The entry for each subexpression as well as for the whole, so nested values are charged at
  // every level and not just once in the final result.
  std::vector<double> of(const ExpressionSyntax& expression) {
    std::vector<double> values = unchecked(expression);
    charge(values.size());
    return values;
  }

 private:
  struct MatrixShape {
    uint32_t values;
    bool integral;
    bool boolean;
  };

  /// Each value worked out counts, so that no source can make the work or the memory large.
  void charge(size_t values) {
    // Tested before subtracting, as the unsigned budget would otherwise wrap round to a huge one.
    if (values > values_left_) fail("there are too many values to work out");
    values_left_ -= values;
  }

  std::vector<double> unchecked(const ExpressionSyntax& expression) {
    switch (expression.kind) {
      case Kind::Number: return {expression.number};
      case Kind::List: {
        std::vector<double> values;
        // Braces flatten: `{{1, 2}, 3}` gives 1, 2, 3, whatever the nesting.
        for (const ExpressionSyntax& operand : expression.operands) append(values, of(operand));
        return values;
      }
      case Kind::Name:
        // `Compiler` refuses constants of more than four values, so those are returned here.
        // Shorter ones go on to `narrow`, which looks them up itself.
        if (const std::vector<double>* constant = names_.constant(expression.text); constant && constant->size() > 4)
          return *constant;
        break;
      case Kind::Call:
        if (const auto shape = matrix_shape(expression.text)) return matrix(expression, *shape);
        break;
      default: break;
    }
    // Operands are worked out first because their sizes decide the route. `narrow` then compiles
    // the whole expression afresh and leaves these results unused; `by_fours` builds on them.
    std::vector<std::vector<double>> operands;
    size_t widest = 0;
    for (const ExpressionSyntax& operand : expression.operands) {
      operands.push_back(of(operand));
      widest = std::max(widest, operands.back().size());
    }
    // A name has no operands, so its widest is 0 and it takes this route.
    if (widest <= 4 && std::ranges::all_of(expression.operands, plain)) return narrow(expression);
    return by_fours(expression, operands, widest);
  }

  [[noreturn]] void fail(const std::string& reason) const { throw SourceError(line_, reason); }

  /// Whether a state's expression could hold it: no braces and no matrices.
  static bool plain(const ExpressionSyntax& expression) {
    if (expression.kind == Kind::List || (expression.kind == Kind::Call && matrix_shape(expression.text))) return false;
    return std::ranges::all_of(expression.operands, plain);
  }

  static void append(std::vector<double>& values, const std::vector<double>& more) {
    values.insert(values.end(), more.begin(), more.end());
  }

  /// `float3x3`, `int2x4`...: the values of such a matrix.
  static std::optional<MatrixShape> matrix_shape(std::string_view name) {
    // The guard keeps the subtraction from wrapping on names shorter than three letters.
    const size_t x = name.size() >= 3 ? name.size() - 2 : 0;
    if (x == 0 || name[x] != 'x') return std::nullopt;
    bool integral = false, boolean = false;
    const auto rows = constructed_width(name.substr(0, x), integral, boolean);
    const char columns = name.back();
    // In `float3x4` the part before the `x` gives 3 rows and the last letter 4 columns, so 12
    // values. A missing row count, as in `floatx3`, reads as width 1 and is refused by the lower
    // bound.
    if (!rows || *rows < 2 || columns < '1' || columns > '4') return std::nullopt;
    return MatrixShape{static_cast<uint32_t>(*rows * (columns - '0')), integral, boolean};
  }

  std::vector<double> matrix(const ExpressionSyntax& call, const MatrixShape& shape) {
    std::vector<double> values;
    for (const ExpressionSyntax& operand : call.operands) append(values, of(operand));
    // One value fills the whole matrix, which `construct` does not do for vectors.
    if (values.size() == 1) values.assign(shape.values, values[0]);
    if (values.size() != shape.values)
      fail(fmt::format("{} values where {} of {} are wanted", values.size(), shape.values, call.text));
    for (double& value : values) {
      if (shape.boolean) value = value != 0 ? 1 : 0;
      // Truncation goes towards zero, matching what `construct` does for integral vectors.
      if (shape.integral) value = std::trunc(value);
    }
    return values;
  }

  // Compiles against an empty description, so an initialiser that names a parameter fails as an
  // unknown name. The program has no inputs to fetch and runs at once; its results come back as
  // `float`, so a `double` literal is rounded to that precision.
  std::vector<double> narrow(const ExpressionSyntax& expression) const {
    const Description nothing;
    uint8_t width = 0;
    const Preshader program = Compiler(nothing, names_, line_).compile_all(expression, width);
    std::vector<float> outputs;
    run_preshader(program, nothing, {}, outputs);
    // Keeps just the values that the expression has, not the rest of the output register.
    outputs.resize(width);
    return {outputs.begin(), outputs.end()};
  }

  /// An operation on matrices or arrays, value by value, with a scalar standing for as many copies as it takes.
  std::vector<double> by_fours(const ExpressionSyntax& expression, const std::vector<std::vector<double>>& operands,
                               size_t widest) {
    bool integral = false, boolean = false;
    // Slicing is correct only if each result depends on the operands' values at the same position.
    // `dot` and `length` mix all positions, and constructors, members and elements rearrange them,
    // so they are turned away.
    const bool value_by_value = expression.kind == Kind::Unary || expression.kind == Kind::Binary ||
                                expression.kind == Kind::Conditional ||
                                (expression.kind == Kind::Call && expression.text != "dot" &&
                                 expression.text != "length" && !constructed_width(expression.text, integral, boolean));
    if (!value_by_value) fail(fmt::format("{} of a matrix or an array is not worked out", describe(expression)));
    for (const std::vector<double>& operand : operands) {
      if (operand.size() != 1 && operand.size() != widest)
        fail(fmt::format("{} values meet {}", operand.size(), widest));
    }
    std::vector<double> values;
    // Nine values are worked out as slices of 4, 4 and 1.
    for (size_t first = 0; first < widest; first += 4) {
      const size_t count = std::min<size_t>(4, widest - first);
      // Charged before the slice is run, so the budget stops the work and not merely the storing
      // of its results.
      charge(count);
      // The copy keeps the operator or function; only its operands are replaced by the numbers
      // already worked out, which is also how braces and matrices disappear before `narrow`
      // compiles it.
      ExpressionSyntax part = expression;
      for (size_t i = 0; i < operands.size(); ++i) {
        const std::vector<double>& operand = operands[i];
        if (operand.size() == 1) {
          // A scalar goes into every slice unchanged, and the compiler widens it there.
          part.operands[i] = {.kind = Kind::Number, .number = operand[0]};
          continue;
        }
        // The slice becomes a constructor call such as `float4(...)`, a form that the compiler
        // takes as an ordinary vector.
        ExpressionSyntax numbers{.kind = Kind::Call, .text = fmt::format("float{}", count)};
        for (size_t c = first; c < first + count; ++c)
          numbers.operands.push_back({.kind = Kind::Number, .number = operand[c]});
        part.operands[i] = std::move(numbers);
      }
      std::vector<double> results = narrow(part);
      if (results.size() == 1) results.assign(count, results[0]);
      append(values, results);
    }
    return values;
  }

  static std::string describe(const ExpressionSyntax& expression) {
    switch (expression.kind) {
      case Kind::Call: return fmt::format("{}()", expression.text);
      case Kind::Member: return fmt::format(".{}", expression.text);
      case Kind::Index: return "[]";
      // Reached for an element access, whose index is held in `number`.
      default: return fmt::format("[{}]", expression.number);
    }
  }

  const ExpressionNames& names_;
  int line_;
  // Belongs to the caller and is drawn down in place, so several initialisers can share one
  // budget.
  uint64_t& values_left_;
};

}  // namespace

std::vector<double> initial_value(const ExpressionSyntax& expression, const ExpressionNames& names, int line,
                                  uint64_t& values_left) {
  // On return `values_left` is smaller by all the values worked out, intermediate ones included.
  return InitialValue(names, line, values_left).of(expression);
}

std::variant<ParameterReference, Preshader> state_expression(const ExpressionSyntax& expression,
                                                             const Description& effect, const ExpressionNames& names,
                                                             uint8_t width, int line) {
  Compiler compiler(effect, names, line);
  // Tried before compiling, so a state that merely names a parameter gets a reference rather than
  // a program that copies it. A wrong element or member already throws here.
  if (auto reference = compiler.reference(expression)) return *reference;
  return compiler.compile(expression, width);
}

Preshader expression_program(const ExpressionSyntax& expression, const Description& effect,
                             const ExpressionNames& names, uint8_t width, int line) {
  // Yields a program even for a bare parameter name, which is then loaded and moved to the output;
  // a place that holds no vector or scalar therefore throws here, where `state_expression` would
  // return a reference.
  return Compiler(effect, names, line).compile(expression, width);
}

}  // namespace gfx::effect::hlsl
