#include "platform/gfx/effect/hlsl/vertex_sampling.h"

#include <glslang/Include/intermediate.h>
#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <glslang/SPIRV/spirv.hpp>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

namespace gfx::effect::hlsl {
namespace {

/// Walks what the entry point reaches, which is all that glslang keeps of the source after linking, and passes over
/// the side of a branch that a constant rules out.
class Samples : public glslang::TIntermTraverser {
 public:
  bool visitAggregate(glslang::TVisit, glslang::TIntermAggregate* node) override { return look_at(*node); }
  bool visitUnary(glslang::TVisit, glslang::TIntermUnary* node) override { return look_at(*node); }
  bool visitSelection(glslang::TVisit, glslang::TIntermSelection* node) override {
    const glslang::TIntermConstantUnion* condition = node->getCondition()->getAsConstantUnion();
    if (!condition || condition->getBasicType() != glslang::EbtBool) return true;
    auto* taken = condition->getConstArray()[0].getBConst() ? node->getTrueBlock() : node->getFalseBlock();
    if (taken) taken->traverse(this);
    return false;
  }

  /// Of each sample that a vertex shader may not make, in the order of the tree.
  std::vector<int> lines;

 private:
  bool look_at(const glslang::TIntermOperator& node) {
    if (node.isTexture() && node.getOp() != glslang::EOpTextureLod) lines.push_back(node.getLoc().line);
    return true;
  }
};

constexpr size_t spirv_header_words = 5;

bool samples(spv::Op op) { return op >= spv::OpImageSampleImplicitLod && op <= spv::OpImageSampleProjDrefExplicitLod; }

/// The lines of the samples that remain once the optimiser has put the literal arguments of `compile` in and dropped
/// the branches that they rule out, as the effect compiler does before it picks instructions; 0 for a sample whose
/// line it does not know. None when the shader cannot be read so.
std::optional<std::set<int>> lines_of_remaining_samples(const glslang::TIntermediate& shader) {
  std::vector<uint32_t> spirv;
  glslang::SpvOptions options;
  options.generateDebugInfo = true;
  options.disableOptimizer = false;
  glslang::GlslangToSpv(shader, spirv, &options);
  if (spirv.size() <= spirv_header_words) return std::nullopt;
  std::set<int> lines;
  int line = 0;
  for (size_t at = spirv_header_words; at < spirv.size();) {
    const uint32_t words = spirv[at] >> spv::WordCountShift;
    if (words == 0 || at + words > spirv.size()) return std::nullopt;
    const auto op = static_cast<spv::Op>(spirv[at] & spv::OpCodeMask);
    if (op == spv::OpLine && words > 2) line = static_cast<int>(spirv[at + 2]);
    // A line holds until the end of its block.
    if (op == spv::OpNoLine || op == spv::OpLabel) line = 0;
    if (samples(op)) lines.insert(line);
    at += words;
  }
  return lines;
}

}  // namespace

std::optional<int> line_of_sample_beyond_vertex_stage(const glslang::TIntermediate& shader) {
  Samples walk;
  if (auto* root = shader.getTreeRoot()) root->traverse(&walk);
  if (walk.lines.empty()) return std::nullopt;
  // Only a shader that samples so in its tree costs the optimiser's time. A line that keeps some sample keeps those
  // of the tree on it.
  const auto remaining = lines_of_remaining_samples(shader);
  if (!remaining || remaining->contains(0)) return walk.lines.front();
  const auto kept = std::ranges::find_if(walk.lines, [&](int line) { return remaining->contains(line); });
  return kept != walk.lines.end() ? std::optional(*kept) : std::nullopt;
}

}  // namespace gfx::effect::hlsl
