// The line that tells the player progress is not being saved: its text for
// each state of the store, and that it is drawn over every scene.
#include "ui/save_notice.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/gui_widgets.h"

namespace rf {
namespace {

TEST(SaveNotice, SaysWhyProgressIsNotSaved) {
  struct Case {
    StoreStatus status;
    const char* text;
  };
  const Case cases[] = {
      {{StoreState::Saving, ""}, ""},
      {{StoreState::NotSaving, "disk I/O error"}, "Progress is not being saved: disk I/O error"},
      {{StoreState::ReadOnly, "the data folder is read-only"},
       "Progress cannot be saved: the data folder is read-only"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveNoticeText(c.status), c.text);
}

TEST(SaveNotice, StaysOnScreenThroughSceneChangesOnlyWhileNotSaving) {
  Engine engine{1};
  engine.RegisterScene("A", [](Scene&) {});
  engine.RegisterScene("B", [](Scene&) {});
  engine.LoadScene("A");
  EXPECT_FALSE(ShowSaveNotice(engine, {StoreState::Saving, ""}));
  EXPECT_TRUE(engine.FindObjectsOfType<gui::Label>().empty());

  ASSERT_TRUE(ShowSaveNotice(engine, {StoreState::ReadOnly, "the save file is read-only"}));
  engine.LoadScene("B");
  engine.Frame(1.0 / 60);
  auto labels = engine.FindObjectsOfType<gui::Label>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->text, "Progress cannot be saved: the save file is read-only");
  EXPECT_TRUE(labels[0]->isActiveAndEnabled());
}

}  // namespace
}  // namespace rf
