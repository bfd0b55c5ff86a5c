#include "device/mesh/skinning/workers.h"

#include <algorithm>
#include <utility>

#include "device/mesh/container.h"

platform::Result SkinningRequest::Run() const {
  return container->skin->info.skin(matrices, container->skin->source, container->mesh);
}

SkinningWorkers::SkinningWorkers(int count) {
  for (int i = 0; i < count; ++i) threads_.emplace_back([this](std::stop_token stop) { Work(std::move(stop)); });
}

void SkinningWorkers::Submit(SkinningRequest request) {
  {
    const std::lock_guard lock(mutex_);
    std::erase_if(requests_, [&](const SkinningRequest& older) { return older.container == request.container; });
    requests_.push_back(std::move(request));
  }
  submitted_.notify_one();
}

void SkinningWorkers::Wait() {
  std::unique_lock lock(mutex_);
  // The caller would only wait, so it skins what is left beside the workers, who may be slow to wake.
  for (auto next = FirstFreeRequest(); next != requests_.end(); next = FirstFreeRequest()) RunRequest(lock, next);
  idle_.wait(lock, [this] { return requests_.empty() && in_progress_.empty(); });
}

// A request that has to wait for its container needs no waking: the worker that has the container looks again.
std::deque<SkinningRequest>::iterator SkinningWorkers::FirstFreeRequest() {
  return std::ranges::find_if(requests_, [this](const SkinningRequest& request) {
    return std::ranges::count(in_progress_, request.container) == 0;
  });
}

void SkinningWorkers::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (submitted_.wait(lock, stop, [this] { return FirstFreeRequest() != requests_.end(); })) {
    RunRequest(lock, FirstFreeRequest());
  }
}

void SkinningWorkers::RunRequest(std::unique_lock<std::mutex>& lock, std::deque<SkinningRequest>::iterator next) {
  const SkinningRequest request = std::move(*next);
  requests_.erase(next);
  in_progress_.push_back(request.container);

  lock.unlock();
  request.Run();
  lock.lock();

  std::erase(in_progress_, request.container);
  if (requests_.empty() && in_progress_.empty()) idle_.notify_all();
}
