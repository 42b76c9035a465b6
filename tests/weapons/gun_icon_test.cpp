// Gun pictures: every catalogue gun has its own, the screen view fills its
// rect with the parts and stays inside it, the world picture is made of
// show-only parts that mirror with the gun, and bad parts are refused.
#include "weapons/gun_icon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "common/shop_manager.h"
#include "platform/content.h"

namespace rf::testing {
namespace {

// Writes down what a widget paints.
class RecordingPainter : public gui::Painter {
 public:
  // Only Triangle fills this, three vertices per call in paint order. Discs, rings, pies and
  // outlines are dropped, so a view that drew its parts with those would leave it empty and fail
  // the test.
  std::vector<Vec2> points;
  // Red, green and blue make the key and alpha does not, so two tints that differ only in alpha
  // count as one colour.
  std::set<std::string> colours;
  int boxes = 0;
  void Box(const Rect&, Color, float) override { ++boxes; }
  void BoxOutline(const Rect&, Color, float, float) override {}
  void Disc(Vec2, float, Color) override {}
  void Ring(Vec2, float, float, Color) override {}
  void Pie(Vec2, float, float, float, Color) override {}
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) override {
    points.insert(points.end(), {a, b, c});
    colours.insert(std::to_string(col.r) + "," + std::to_string(col.g) + "," + std::to_string(col.b));
  }
  void Picture(std::string_view, const Rect&, const Rect&, Color) override {}
  void Text(std::string_view, const Rect&, const gui::TextStyle&) override {}
  Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
};

// Gets the icon names from the gun templates themselves, so the tests follow what the catalogue
// really hands to the icon lookup.
class GunIconTest : public CombatWorld {
 protected:
  // The icon names the catalogue's gun templates give.
  std::vector<std::string> CatalogueIcons() {
    std::vector<std::string> names;
    const ShopManager& shop = ShopManager::Instance();
    for (auto* list : {&shop.Weapons, &shop.FlowerWeapons})
      for (auto& w : *list) {
        // The icon name is known only to the built gun, so each prefab is instantiated in the test
        // scene, read and destroyed again; the name is stored before Destroy.
        GameObject* o = Templates::Instantiate(w.WeaponPrefab, {0, 0}, 0, nullptr, &scene());
        const Weapon* gun = o->GetComponent<Weapon>();
        // A prefab without a Weapon still adds an entry, so the list stays as long as both
        // catalogue lists together.
        names.push_back(gun ? gun->weaponIcon : "");
        Destroy(o);
      }
    return names;
  }
};

TEST_F(GunIconTest, EveryCatalogueGunHasItsOwnPicture) {
  std::set<std::string> shapes;
  std::vector<std::string> names = CatalogueIcons();
  // Without this count an empty or shortened catalogue would pass the loop below unnoticed. Adding
  // a gun to either list means changing the number.
  ASSERT_EQ(names.size(), 14u);
  for (const std::string& name : names) {
    const GunIcon* icon = GunIcons::Find(name);
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_GE(icon->parts.size(), 3u) << name << ": a readable silhouette has a few parts";
    // The key joins shape number and size of each part in order: shape 0 at 0.5 by 0.1 gives
    // "0:0.500000x0.100000;". Position, rotation and colour are left out, so guns that differ only
    // in those count as looking alike.
    std::string key;
    for (const GunIconPart& p : icon->parts)
      key += std::to_string(static_cast<int>(p.shape)) + ":" + std::to_string(p.size.x) + "x" +
             std::to_string(p.size.y) + ";";
    EXPECT_TRUE(shapes.insert(key).second) << name << " looks like another gun";
  }
  EXPECT_EQ(GunIcons::Find("No Such Gun"), nullptr);
}

TEST_F(GunIconTest, TheScreenViewFitsEveryPartIntoItsRect) {
  // One wide rect, 100 by 40, set away from the origin, and one tall rect, 40 by 160. The offset
  // shows up a view that forgets to add the rect's corner, and the two proportions put the limit
  // on different sides.
  const Rect rects[] = {{{10, 20}, {110, 60}}, {{0, 0}, {40, 160}}};
  for (const std::string& name : CatalogueIcons())
    for (const Rect& r : rects) {
      GunIconView view;
      view.weaponIcon = name;
      RecordingPainter painter;
      view.Paint(painter, {.rect = r});
      ASSERT_FALSE(painter.points.empty()) << name;
      EXPECT_EQ(painter.boxes, 0) << name << ": the parts, not the placeholder";
      EXPECT_GE(painter.colours.size(), 2u) << name;
      // Starts inside out, so the first point replaces both corners whatever its coordinates are.
      Rect used{{1e9f, 1e9f}, {-1e9f, -1e9f}};
      for (Vec2 p : painter.points) {
        EXPECT_TRUE(r.Contains(p)) << name << " paints outside its rect at " << p.x << "," << p.y;
        used.min = {std::min(used.min.x, p.x), std::min(used.min.y, p.y)};
        used.max = {std::max(used.max.x, p.x), std::max(used.max.y, p.y)};
      }
      // Fitted: it fills the rect's width or its height (90 %, a margin left).
      float fill = std::max(used.width() / r.width(), used.height() / r.height());
      EXPECT_NEAR(fill, 0.9f, 0.01f) << name;
    }
  GunIconView unknown;
  unknown.weaponIcon = "No Such Gun";
  RecordingPainter painter;
  unknown.Paint(painter, {.rect = {{0, 0}, {50, 20}}});
  EXPECT_EQ(painter.boxes, 1) << "a plain placeholder";
}

TEST_F(GunIconTest, TheWorldPictureIsShowOnlyPartsThatMirrorWithTheGun) {
  GameObject* o = scene().CreateObject("Sprite");
  auto* picture = o->AddComponent<GunPicture>();
  // Set before SetIcon, which has already created the scaled children by the time the checks below
  // read them, with no frame in between.
  picture->scale = 0.5f;
  picture->SetIcon("Sniper");
  const GunIcon* icon = GunIcons::Find("Sniper");
  // The children stand in the order of the icon's parts; the checks by index here and after the
  // flip rely on that.
  ASSERT_EQ(o->children().size(), icon->parts.size());
  for (size_t i = 0; i < icon->parts.size(); ++i) {
    GameObject* part = o->children()[i];
    EXPECT_TRUE(part->showOnly()) << "a picture is no part of the simulation";
    EXPECT_FLOAT_EQ(part->localPosition().y, icon->parts[i].position.y * 0.5f);
    EXPECT_FLOAT_EQ(part->GetComponent<SpriteRenderer>()->size.x, icon->parts[i].size.x * 0.5f);
  }
  // The player flips the gun's first picture when aiming left: the rest follow.
  o->children()[0]->GetComponent<SpriteRenderer>()->flipY = true;
  // The flip is set on child 0 alone and reaches the others when the picture next runs, so a frame
  // must pass before they are read.
  Frames(1);
  for (size_t i = 0; i < icon->parts.size(); ++i) {
    GameObject* part = o->children()[i];
    // Mirroring negates both the offset and the angle. At scale 0.5 a part at y 0.2 turned by 30
    // moves from y 0.1 to -0.1 and turns to -30.
    EXPECT_FLOAT_EQ(part->localPosition().y, -icon->parts[i].position.y * 0.5f) << i;
    EXPECT_FLOAT_EQ(part->localRotation(), -icon->parts[i].rotation) << i;
    EXPECT_TRUE(part->GetComponent<SpriteRenderer>()->flipY) << i;
  }
  picture->SetIcon("Katana");
  Frames(1);
  EXPECT_EQ(o->children().size(), GunIcons::Find("Katana")->parts.size()) << "the old parts went";
}

// The bot's runs are compared by the state hash: a gun's picture, which
// one it is and how many parts it has, mirrored or not, must not change it.
TEST_F(GunIconTest, APictureIsNoPartOfTheStateHash) {
  // The second world is the yardstick: both must start alike and hold the same object and
  // component, so that the picture's parts are all that can set the hashes apart.
  Engine bare{7};
  app::RegisterGame(bare);
  auto sprite = [](Engine& e, const char* icon) {
    GameObject* o = e.activeScene().CreateObject("Sprite");
    auto* picture = o->AddComponent<GunPicture>();
    picture->SetIcon(icon);
    return picture;
  };
  sprite(bare, "");
  GunPicture* picture = sprite(engine, "Sniper");
  // Both engines advance by the same single frame before the hashes are compared; stepping one
  // alone would make them differ for reasons unrelated to the picture.
  auto step = [&] {
    engine.RunFrames(1, 1.0 / 60.0);
    bare.RunFrames(1, 1.0 / 60.0);
    return engine.StateHash() == bare.StateHash();
  };
  EXPECT_TRUE(step()) << "with the sniper's parts";
  picture->gameObject().children()[0]->GetComponent<SpriteRenderer>()->flipY = true;
  EXPECT_TRUE(step()) << "mirrored";
  picture->SetIcon("DeathMachine");
  EXPECT_TRUE(step()) << "another gun";
  // The hash does see what is simulated: the sprite object itself moving.
  picture->gameObject().SetLocalPosition({1, 0});
  // This guards the checks above: a hash that ignored everything would pass them all, but it would
  // fail here.
  EXPECT_FALSE(step());
}

TEST_F(GunIconTest, BadPartsAreRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* says;
  };
  // Each entry spoils one field and gives the text the error must contain, so a part refused for
  // some other reason still fails the test.
  const Case cases[] = {
      {R"({"shape": "box", "size": [9, 0.1]})", "size"},
      {R"({"shape": "hexagon"})", "shape"},
      {R"({"shape": "box", "paletteColor": "mauve"})", "unknown palette colour \"mauve\""},
      {R"({"shape": "polygon", "sides": 2})", "sides"},
      {R"({"shape": "box", "position": [0, 5]})", "position"},
  };
  for (const Case& c : cases) {
    // A new part for each case, so nothing read by an earlier refused case carries over.
    GunIconPart part;
    try {
      Content::Read(Content::Value::Parse(c.json), "gun_icons.json", part);
      // Reached only when Read returns without throwing, that is, when the bad part was accepted.
      ADD_FAILURE() << c.json << " was taken";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("gun_icons.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rf::testing
