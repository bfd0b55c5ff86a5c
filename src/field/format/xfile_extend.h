#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "field/format/field_text_loader.h"
#include "field/format/material_extend.h"

/// Reads a material extension file: the blocks that give a model's materials what the .x format cannot say. See
/// docs/formats/material_extension.md.
///
///     std::unique_ptr<CXFileExtend> extend = LoadXFileExtend(map_path);  // null when the model has no such file
///     const SXFileMaterialExtend* record = extend ? extend->FindMaterial(SXFileMaterialExtend::Material, "pond") :
///     nullptr;
class CXFileExtend final : public CFieldTextLoader {
 public:
  CXFileExtend() : CFieldTextLoader("CXFileExtend") {}

  /// The blocks in file order. A failed parse keeps those read before the error, the failing one included.
  const std::vector<SXFileMaterialExtend>& Materials() const { return materials_; }

  /// The first block of that kind whose name is `name`, ignoring case; null for none.
  const SXFileMaterialExtend* FindMaterial(int32_t kind, std::string_view name) const;

 private:
  bool Parse(const char* first_token) override;
  /// Reads the options of a block; answers the word that begins the next one, or null at the end.
  const char* ReadOptions(SXFileMaterialExtend& record);
  void ReadOption(int word, SXFileMaterialExtend& record);
  void ReadTrans(SXFileMaterialExtend& record);
  void ReadWater(SXFileMaterialExtend& record);
  void ReadScroll(SXFileMaterialExtend& record);
  void ReadAnime(SXFileMaterialExtend& record);
  void ReadTrace(SXFileMaterialExtend& record);

  std::vector<SXFileMaterialExtend> materials_;
};

/// The extension of the model at `model_path`: the same path ending in ".txt". Null when there is no such file; a file
/// that fails to parse still gives what was read before the error, and its error line is in the log.
std::unique_ptr<CXFileExtend> LoadXFileExtend(std::string_view model_path);
