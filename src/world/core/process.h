#pragma once

#include <memory>

#include "base/process/process.h"
#include "platform/host/message.h"

namespace velmo::core {

class core_t;

/// Runs a core on the process stack, under the core's name. Make it with `StartProcess`: its one reference then belongs
/// to the core, which drops it at its end. It waits at the bottom, neither updated nor drawn, until the core starts.
class process_t : public CProcess {
 public:
  explicit process_t(std::shared_ptr<core_t> core);

  const std::shared_ptr<core_t>& core() const { return core_; }

  /// Ends the core at once, without a last picture. That usually destroys this process.
  void terminate();

  int Update(double step) override;
  int Draw() override;
  int OnMessage(const platform::Message& message) override;
  void End() override;

 protected:
  ~process_t() override;

 private:
  void unbind();

  std::shared_ptr<core_t> core_;
};

}  // namespace velmo::core
