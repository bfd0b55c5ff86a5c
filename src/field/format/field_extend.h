#pragma once

#include <string_view>

#include "field/format/field_env.h"
#include "field/format/field_text_loader.h"

/// Reads a field definition file into an environment that it is lent. See docs/formats/field_definition.md.
class CFieldExtend final : public CFieldTextLoader {
 public:
  explicit CFieldExtend(SFieldEnv& env) : CFieldTextLoader("CFieldExtend"), env_(env) {}

 private:
  bool Parse(const char* first_token) override;
  void ReadWord(const char* token);
  void ReadTitle();
  void ReadBackgroundImage();
  void ReadBackgroundForm();
  void ReadCameraAxis();
  void ReadPerspective();
  void ReadLight();
  void ReadShadow();
  void ReadShadowMap();
  void ReadGlare();

  SFieldEnv& env_;
};

/// Fills `env` from the file at `path`. False for a missing or empty file, or at the first error, which is logged; what
/// was read before the error stays in `env`.
bool LoadFieldExtend(SFieldEnv& env, std::string_view path);
