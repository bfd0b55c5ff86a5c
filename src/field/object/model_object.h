#pragma once

#include <string>

#include "base/object/ref.h"
#include "field/object/scene_object.h"
#include "field/render/field_map.h"

namespace tessar {

/// A 3D model standing in the field, drawn with the field's models. It is placed by the object's transform, fades by
/// its alpha and cross-fades between its animations.
class CModelObj final : public CObject {
 public:
  CModelObj() : CObject(Model) {}

  const char* ClassName() const override { return "tessar::CModelObj"; }

  void Unload() override { model = nullptr; }
  /// Loads "mesh\<name>.x" for a relative name, with its material extension.
  bool Load(std::string_view name) override;
  void ResetAnime() override { animeName.clear(); }
  void SetAnime(std::string_view name, bool loop, double start_time) override;
  /// The period of the named set, or of the one playing for a name that the model lacks; -1 without animations.
  double GetAnimeTime(std::string_view name) const override;
  /// A negative step only places the model and chooses its animation, which then starts -dt seconds in.
  void Update(double dt) override;

  /// Lets the model keep its own clock in place of the field's.
  void RunOnOwnSteps();

  Ref<CFieldMap> model;
  std::string animeName;     ///< The set playing now.
  std::string animeRequest;  ///< As `SetAnime` gave it.

 private:
  CModel* Loaded() const { return model ? model->model.get() : nullptr; }
  D3DObject* Data() const;
  void ChooseAnimation(double start);
  void Place();
};

}  // namespace tessar
