#include "platform/backend.h"
#include "platform/input.h"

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

}  // namespace rf
