// Widgets that name their words by key: the installed lookup fills every
// kind of text field when a copy is made, a key the language lacks or a key
// beside a text of its own stops the template with the file, the field and
// the key named, and later copies (replayed from the first) and a refresh
// follow a change of language.
#include "platform/text_lookup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/gui_widgets.h"
#include "platform/render_data.h"
#include "platform/templates.h"

namespace rf {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// The texts of the language in use; the tests swap it.
const Table* inUse = nullptr;
const std::string* FindText(std::string_view key) {
  auto it = inUse->find(key);
  return it == inUse->end() ? nullptr : &it->second;
}
std::string LanguageFile() { return "texts/test.json"; }

const Table kEnglish = {{"menu.play", "PLAY"},    {"options.shake", "Camera shake"}, {"register.name", "Your name"},
                        {"options.full", "Full"}, {"options.half", "Half"},          {"drone.hello", "Welcome"}};
const Table kOther = {{"menu.play", "JOUER"},      {"options.shake", "Secousses"}, {"register.name", "Ton nom"},
                      {"options.full", "Complet"}, {"options.half", "Moitié"},     {"drone.hello", "Bienvenue"}};

// One widget of each kind that shows words, each naming them by key, and a
// label with a number of its own.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "children": [
    {"name": "Play", "components": [{"type": "Label", "textKey": "menu.play"}]},
    {"name": "Count", "components": [{"type": "Label", "text": "0/0"}]},
    {"name": "Shake", "components": [{"type": "Toggle", "labelKey": "options.shake"}]},
    {"name": "Name", "components": [{"type": "InputField", "placeholderKey": "register.name"}]},
    {"name": "Size", "components": [{"type": "Dropdown", "optionKeys": ["options.full", "options.half"]}]},
    {"name": "Drone", "components": [{"type": "WorldText", "textKey": "drone.hello"}]}
  ]})";

class TextKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    inUse = &kEnglish;
    texts_hook::Install({FindText, LanguageFile});
    RegisterRenderComponents();
  }
  void TearDown() override {
    texts_hook::Install({});
    inUse = nullptr;
  }

  struct Shown {
    std::string play, count, shake, name, drone;
    std::vector<std::string> sizes;
  };
  static Shown Read(GameObject& o) {
    return {o.Find("Play")->GetComponent<gui::Label>()->text,
            o.Find("Count")->GetComponent<gui::Label>()->text,
            o.Find("Shake")->GetComponent<gui::Toggle>()->label,
            o.Find("Name")->GetComponent<gui::InputField>()->placeholder,
            o.Find("Drone")->GetComponent<WorldText>()->text,
            o.Find("Size")->GetComponent<gui::Dropdown>()->options};
  }
  // The problem a template with one component `component` is refused with.
  static std::string Refusal(const std::string& name, const std::string& component) {
    Templates::Register(name, Content::Value::Parse(R"({"components": [)" + component + "]}"),
                        "content/templates/" + name + ".json");
    try {
      Templates::Instantiate(name, {0, 0});
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  Engine engine_{3};
};

TEST_F(TextKeys, EveryKindOfTextComesFromTheLanguageAndFollowsAChange) {
  Templates::Register("keyed screen", Content::Value::Parse(kScreen), "content/templates/keyed_screen.json");
  GameObject* first = Templates::Instantiate("keyed screen", {0, 0});
  Shown english = Read(*first);
  EXPECT_EQ(english.play, "PLAY");
  EXPECT_EQ(english.count, "0/0") << "a text that is not words stays as written";
  EXPECT_EQ(english.shake, "Camera shake");
  EXPECT_EQ(english.name, "Your name");
  EXPECT_EQ(english.drone, "Welcome");
  EXPECT_EQ(english.sizes, (std::vector<std::string>{"Full", "Half"}));

  // A later copy is replayed from the first one's reading, and still asks the language in use.
  inUse = &kOther;
  GameObject* second = Templates::Instantiate("keyed screen", {0, 0});
  ASSERT_TRUE(Templates::Compiled(Templates::Get("keyed screen")));
  Shown other = Read(*second);
  EXPECT_EQ(other.play, "JOUER");
  EXPECT_EQ(other.shake, "Secousses");
  EXPECT_EQ(other.name, "Ton nom");
  EXPECT_EQ(other.drone, "Bienvenue");
  EXPECT_EQ(other.sizes, (std::vector<std::string>{"Complet", "Moitié"}));

  // A screen made before the change shows the new texts once refreshed.
  EXPECT_EQ(Read(*first).play, "PLAY");
  gui::RefreshTextKeys(*first);
  Shown refreshed = Read(*first);
  EXPECT_EQ(refreshed.play, "JOUER");
  EXPECT_EQ(refreshed.shake, "Secousses");
  EXPECT_EQ(refreshed.name, "Ton nom");
  EXPECT_EQ(refreshed.sizes, other.sizes);
  EXPECT_EQ(refreshed.count, "0/0");
}

TEST_F(TextKeys, AMissingKeyOrAKeyBesideATextIsRefusedWithTheFileFieldAndKey) {
  struct Case {
    const char* name;
    const char* component;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"missing label",
       R"({"type": "Label", "textKey": "menu.nowhere"})",
       {"content/templates/missing label.json: components[0] (Label): textKey: the key \"menu.nowhere\" has no text "
        "in texts/test.json"}},
      {"missing option",
       R"({"type": "Dropdown", "optionKeys": ["options.full", "options.nowhere"]})",
       {"components[0] (Dropdown): optionKeys: the key \"options.nowhere\" has no text in texts/test.json"}},
      {"missing placeholder",
       R"({"type": "InputField", "placeholderKey": "register.nowhere"})",
       {"placeholderKey: the key \"register.nowhere\""}},
      {"missing world text",
       R"({"type": "WorldText", "textKey": "drone.nowhere"})",
       {"textKey: the key \"drone.nowhere\""}},
      {"both",
       R"({"type": "Toggle", "label": "Shake", "labelKey": "options.shake"})",
       {"components[0] (Toggle): labelKey: a text comes from either \"label\" or \"labelKey\", not both"}},
  };
  for (const Case& c : cases) {
    std::string refusal = Refusal(c.name, c.component);
    for (const std::string& part : c.says)
      EXPECT_NE(refusal.find(part), std::string::npos) << c.name << ": " << refusal;
  }
}

// A key the language in use lacks, found only when a later copy is made, is
// reported as the first copy's would have been.
TEST_F(TextKeys, AKeyMissingFromALaterLanguageStopsTheNextCopy) {
  Templates::Register("keyed screen", Content::Value::Parse(kScreen), "content/templates/keyed_screen.json");
  Templates::Instantiate("keyed screen", {0, 0});
  const Table partial = {{"menu.play", "JOUER"}};
  inUse = &partial;
  try {
    Templates::Instantiate("keyed screen", {0, 0});
    FAIL() << "no error";
  } catch (const ContentError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("keyed_screen.json: children[2].components[0] (Toggle): labelKey: the key \"options.shake\""),
              std::string::npos)
        << what;
  }
}

}  // namespace
}  // namespace rf
