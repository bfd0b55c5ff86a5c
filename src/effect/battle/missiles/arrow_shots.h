#pragma once

#include "platform/math/vector.h"

// Straight shots of growing strength, with a flash where they start and no impact of their own.
void SpawnArrowShot1(bool magic, double duration, math::Vector3 from, math::Vector3 to, float size);
void SpawnArrowShot2(bool magic, double duration, math::Vector3 from, math::Vector3 to, float size);
void SpawnArrowShot3(bool magic, double duration, math::Vector3 from, math::Vector3 to, float size);

/// Passes `arc_height` above the middle of the straight way, and bursts where it lands.
void SpawnLobArrow(math::Vector3 from, math::Vector3 to, float arc_height, float size, double duration);
