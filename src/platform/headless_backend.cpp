#include "platform/backend.h"
#include "platform/input.h"
#if !RINGFIRE_WINDOW
#include "platform/log.h"
#endif

namespace rf {
namespace {
class HeadlessBackend final : public Backend {
 public:
  bool headless() const override { return true; }
  bool Poll(InputState& input) override {
    input.BeginFrame();
    return true;
  }
  double FrameSeconds() override { return 1.0 / 60.0; }
  void Render(Engine&) override {}
  void Pace(int) override {}
};
}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

#if !RINGFIRE_WINDOW
// Built without the window back end (a server, a check on another CPU):
// only --headless runs.
std::unique_ptr<Backend> MakeWindowBackend(const BackendConfig&) {
  log::Error("no window: this build has only the headless back end (run with --headless)");
  return nullptr;
}
#endif

}  // namespace rf
