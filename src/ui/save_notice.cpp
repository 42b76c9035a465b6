#include "ui/save_notice.h"

#include "common/palette.h"
#include "common/texts.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"

namespace rf {
namespace {
// Above every other canvas: the HUD, menus and the card panel. It sits at
// the bottom centre, which the HUD leaves free (the sticks take the corners).
constexpr int kNoticeSortingOrder = 1000;
}  // namespace

std::string SaveNoticeText(const StoreStatus& status) {
  switch (status.state) {
    case StoreState::Saving:
      return "";
    case StoreState::ReadOnly:
      return texts::Formatted("ui.save_notice.read_only", {status.reason});
    case StoreState::NotSaving:
      return texts::Formatted("ui.save_notice.not_saving", {status.reason});
  }
  return "";
}

bool ShowSaveNotice(Engine& engine, const StoreStatus& status) {
  std::string text = SaveNoticeText(status);
  if (text.empty()) return false;
  GameObject* canvas = gui::MakeCanvas(engine.persistentScene(), "Save Notice", {1280, 720}, kNoticeSortingOrder);
  // Shown in a window only: a replay hashes the same there as headless.
  canvas->SetShowOnly(true);
  GameObject* bar = gui::AddPanel(canvas, "Save Notice Bar", {gui::Anchor::Bottom, {0, -8}, {780, 28}},
                                  palette::kDanger.WithAlpha(0.85f));
  // A notice, not a control: clicks go through to what is under it.
  if (auto* image = bar->GetComponent<gui::Image>()) image->raycastTarget = false;
  auto* label = gui::AddLabel(bar, "Save Notice Text", text, {gui::Anchor::Stretch, {}, {-16, 0}}, 16);
  label->color = palette::kText;
  label->bold = true;
  label->shadow = true;
  return true;
}

}  // namespace rf
