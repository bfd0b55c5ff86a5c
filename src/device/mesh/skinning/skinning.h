#pragma once

#include "platform/result.h"

class D3DMesh;
class D3DObject;

// Bends skinned meshes by their bones, on the processor. All of this is for the main thread.
//
//     {
//       const BackgroundSkinning background;
//       for (...) { object.Update(step); QueueSkinning(object, container); }
//     }  // All are skinned here.

/// Brings the drawn mesh of a skinned container up to date, after waiting for the workers. Others are left alone.
platform::Result SkinNow(D3DMesh& container);

/// While a `BackgroundSkinning` lives, has a worker skin the container in the pose that its bones have now, and keeps
/// the object alive until `WaitForSkinning`. Otherwise it is `SkinNow`.
platform::Result QueueSkinning(D3DObject& object, D3DMesh& container);

/// Returns when no worker has anything to do. It costs next to nothing when nothing was queued.
void WaitForSkinning();

/// Lets the workers finish, and ends them. The next request starts them again.
void StopSkinningWorkers();

/// Lets `QueueSkinning` use the workers. These may nest; the outermost waits for the workers at its end.
class BackgroundSkinning {
 public:
  BackgroundSkinning();
  ~BackgroundSkinning();
  BackgroundSkinning(const BackgroundSkinning&) = delete;
  BackgroundSkinning& operator=(const BackgroundSkinning&) = delete;
};

/// One core is left to the main thread.
int SkinningWorkerCount(int physical_cores);
