#pragma once

#include <cmath>
#include <concepts>

/// Vectors of floats: plain aggregates that start as zero and have the layout they have in files and vertices.
/// Space is left-handed: x points right, y up and z into the screen.
namespace math {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector3 xyz() const { return {x, y, z}; }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  bool operator==(const Vector4&) const = default;
};

template <class V>
concept AnyVector = std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>;

// clang-format off
template <AnyVector V> constexpr V operator-(V v) { return v * -1.0f; }
template <AnyVector V> constexpr V operator*(float s, V v) { return v * s; }
template <AnyVector V> constexpr V operator/(V v, float s) { return v * (1 / s); }
template <AnyVector V> constexpr V& operator+=(V& a, const V& b) { return a = a + b; }
template <AnyVector V> constexpr V& operator-=(V& a, const V& b) { return a = a - b; }
template <AnyVector V> constexpr V& operator*=(V& v, float s) { return v = v * s; }
template <AnyVector V> constexpr V& operator/=(V& v, float s) { return v = v / s; }
// clang-format on

constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

constexpr Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <AnyVector V>
constexpr float length_squared(V v) {
  return dot(v, v);
}

template <AnyVector V>
float length(V v) {
  return std::sqrt(dot(v, v));
}

// A vector without length normalises to zero. Dividing each component keeps a vector along an axis exact.
inline Vector2 normalize(Vector2 v) {
  const float size = length(v);
  return size == 0 ? Vector2{} : Vector2{v.x / size, v.y / size};
}
inline Vector3 normalize(Vector3 v) {
  const float size = length(v);
  return size == 0 ? Vector3{} : Vector3{v.x / size, v.y / size, v.z / size};
}

/// `a` at 0 and `b` at 1; `t` is not clamped.
template <AnyVector V>
constexpr V lerp(V a, V b, float t) {
  return a + (b - a) * t;
}

/// The point of a triangle that lies `u` of the way from `a` to `b` and `v` of the way from `a` to `c`.
template <AnyVector V>
constexpr V barycentric(V a, V b, V c, float u, float v) {
  return a + (b - a) * u + (c - a) * v;
}

// The smaller and the larger of each component.
constexpr Vector3 minimize(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
constexpr Vector3 maximize(Vector3 a, Vector3 b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

}  // namespace math
