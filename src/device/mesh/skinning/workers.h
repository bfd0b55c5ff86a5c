#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/math/matrix.h"
#include "platform/result.h"

class D3DMesh;

/// A skinned container and a pose for it. It has its own matrices, so the frames may move on while it waits.
struct SkinningRequest {
  D3DMesh* container = nullptr;
  std::vector<math::Matrix> matrices;

  platform::Result Run() const;
};

/// Threads that skin containers, no two of them the same one. Destroying this ends them.
class SkinningWorkers {
 public:
  explicit SkinningWorkers(int count);

  /// Takes the place of a request for the same container that still waits. The container must live until `Wait`.
  void Submit(SkinningRequest request);

  /// Returns when all requests are done, having run those that no worker had taken yet.
  void Wait();

 private:
  void Work(std::stop_token stop);
  std::deque<SkinningRequest>::iterator FirstFreeRequest();
  /// Runs a waiting request without the lock, which is held before and after.
  void RunRequest(std::unique_lock<std::mutex>& lock, std::deque<SkinningRequest>::iterator next);

  std::mutex mutex_;
  std::condition_variable_any submitted_;
  std::condition_variable idle_;
  std::deque<SkinningRequest> requests_;
  std::vector<const D3DMesh*> in_progress_;
  std::vector<std::jthread> threads_;  ///< Last, so that they end before what they use.
};
