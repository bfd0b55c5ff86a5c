#pragma once

#include <string_view>

#include "device/mesh/container.h"
#include "device/mesh/events.h"
#include "platform/math/matrix.h"
#include "platform/mesh/xfile/document.h"

inline constexpr std::string_view material_name_template =
    "xof 0303txt 0032\ntemplate MeshMaterialName {\n <DC475F64-B932-4f21-95D2-9254B8D0157D>\n DWORD nMaterials;\n "
    "array STRING names[nMaterials];\n}";

/// Reads the game's own objects in a model file; see docs/formats/mesh.md. Data that is too short for what it promises
/// is logged and gives false.
struct D3DObjLoadUserData {
  /// Renames the container's materials.
  static bool LoadMeshChildData(const mesh::xfile::Objects& children, D3DMesh& container);

  /// Fills the two members, and loads the events' sounds.
  bool LoadTopLevelData(const mesh::xfile::Objects& file);

  math::Matrix base_matrix;
  AnimationEventTables event_tables;
};
