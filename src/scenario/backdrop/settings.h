#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Scripts give these numbers. Any other emits nothing.
enum class BackdropKind : int32_t { Snow = 0, Fireflies = 1, Leaves = 2, Rain = 3, None = 4 };

/// Where particles are born, around the point that the camera looks at.
struct BackdropArea {
  float half_width = 0;  ///< In x and in z.
  float top = 0;
  float bottom = 0;
};

/// What new particles are made from. Those in flight keep what they were given.
struct BackdropSettings {
  BackdropKind kind = BackdropKind::None;
  float speed = 0;  ///< These three are factors; 1 is usual.
  float size = 0;
  double rate = 0;
  std::string texture;  ///< Of bmp\effect. It is loaded when the scene is started.
  BackdropArea area;
};

/// They outlive the scene.
inline BackdropSettings Backdrop;

/// A known kind also brings its own area. A texture name that is empty or begins with "*" asks for the kind's own.
void SetBackdropInfo(BackdropKind kind, float speed, float size, double rate, std::string_view texture);
