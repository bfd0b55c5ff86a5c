#pragma once

#include <cstdint>

#include "platform/math/vector.h"
#include "vlib/random/shared_random.h"

// Draws from the shared generator. The order of two draws in one argument list, or on the two sides of an operator, is
// up to the compiler: name one of them first. A chain of verbs and a list in braces run from left to right.
namespace efEffect {

/// Both ends included. `from` may be the larger.
float Between(float from, float to);

/// The same without `to` itself.
float Below(float from, float to);

// The same two in double precision, for lifetimes and delays.
double Seconds(double from, double to);
double SecondsBelow(double from, double to);

/// From 0 to `count` - 1.
int RandomIndex(int count);

/// True when the generator's next number is even.
bool CoinFlip();

/// 1 when `CoinFlip` is true, otherwise -1.
float RandomSign();

/// In [0, 2π).
float RandomAngle();

/// In [0, 2π].
float RandomTurn();

/// A unit vector from two random angles, the elevation first. Directions are denser towards the poles.
math::Vector3 RandomDirection();

/// On the ground.
math::Vector3 RandomOnCircle(float radius = 1);

/// Evenly spread over a disc on the ground.
math::Vector3 RandomInDisc(float radius);

/// As far out as a point of a disc, in a `RandomDirection`.
math::Vector3 RandomInBall(float radius);

/// The colour with an alpha from `low` to `high` - 1.
uint32_t RandomAlpha(uint32_t color, uint32_t low, uint32_t high);

/// The colour with `low` to `high` - 1 parts in 255 of its own alpha.
uint32_t RandomlyFaded(uint32_t color, uint32_t low, uint32_t high);

}  // namespace efEffect
