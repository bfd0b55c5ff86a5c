#include "platform/gfx/effect/hlsl/vertex_sampling.h"

#include <glslang/Include/intermediate.h>
#include <glslang/MachineIndependent/localintermediate.h>

namespace gfx::effect::hlsl {
namespace {

/// Walks what the entry point reaches, which is all that glslang keeps of the source after linking.
class Samples : public glslang::TIntermTraverser {
 public:
  bool visitAggregate(glslang::TVisit, glslang::TIntermAggregate* node) override { return look_at(*node); }
  bool visitUnary(glslang::TVisit, glslang::TIntermUnary* node) override { return look_at(*node); }

  std::optional<int> found;

 private:
  bool look_at(const glslang::TIntermOperator& node) {
    if (node.isTexture() && node.getOp() != glslang::EOpTextureLod && !found) found = node.getLoc().line;
    return !found;
  }
};

}  // namespace

std::optional<int> line_of_sample_beyond_vertex_stage(const glslang::TIntermediate& shader) {
  Samples samples;
  if (auto* root = shader.getTreeRoot()) root->traverse(&samples);
  return samples.found;
}

}  // namespace gfx::effect::hlsl
