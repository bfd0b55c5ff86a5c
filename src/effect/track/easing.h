#pragma once

/// A curve that shapes a track's progress. Most tracks hand it the part of the lifetime that has passed, 0 to 1; those
/// that work with rates hand it seconds.
using Ease = float (*)(double x);

float EaseOne(double x);
float EaseLinear(double x);

// These start slowly.
float EaseSquare(double x);
float EaseCube(double x);

// These start fast.
float EaseSqrt(double x);
float EaseRoot4(double x);

// From 0 to 1 and back, once or several times.
float EaseSinBump(double x);
float EaseSinBump2(double x);
float EaseSinBump3(double x);
float EaseSinBump4(double x);
float EaseSinBump10(double x);

/// At random, 0 or `x`.
float EaseFlicker(double x);

/// Reaches 1 at 0.15, and stays there.
float EaseQuickRise(double x);

/// The same, but it falls back to 0 from 0.6 on.
float EaseRiseHoldFall(double x);

/// 1 until 0.2, then down to 0 at 0.6, where it stays.
float EaseHoldFall(double x);

/// 0 until 0.65, then up to 1.
float EaseLateRise(double x);
