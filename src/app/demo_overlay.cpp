/*
 * Wraps the "Demo" scene in a playable front end. RegisterDemoOverlay registers the scene again so
 * that the earlier builder runs first and a DemoOverlay is added after it; its Awake then makes
 * the camera, the pilot and the widgets. Keys, sticks and the fire button feed DemoPilot::Update,
 * which moves, aims and creates DemoShot objects that fly and expire by themselves.
 * DemoOverlay::Update dresses new wanderers, copies the typed name to the tag and refreshes the
 * figures. The pilot has to exist before the touch controls, which are stored in it.
 */
#include "app/demo_overlay.h"

#include <algorithm>
#include <cstdio>

#include "app/demo_scene.h"
#include "common/palette.h"
#include "common/texts.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/render_data.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace rf::app {
namespace {
// Dress picks from these with an index modulo 5, so the count there has to change together with
// this list.
constexpr Color kWandererColors[] = {palette::kEnemy, palette::kEnemyAlt, palette::kBoss, palette::kCrystal,
                                     palette::kExperience};
// The order matches the entries of the "Shapes" dropdown in BuildPanel, whose value is the index
// here.
const SpriteShape kShapes[] = {SpriteShape::Circle, SpriteShape::Polygon, SpriteShape::Star, SpriteShape::Capsule,
                               SpriteShape::Ring};

// Sets every shape parameter on each call, so nothing of the previous shape is left after a
// switch. The choice is clamped to the table: 7 would give entry 4, the ring. Polygon shows as a
// hexagon because of the six sides.
void Shape(SpriteRenderer& s, int choice) {
  s.shape = kShapes[std::clamp(choice, 0, 4)];
  s.sides = 6;
  s.points = 5;
  s.innerRatio = s.shape == SpriteShape::Ring ? 0.55f : 0.5f;
  s.size = s.shape == SpriteShape::Capsule ? Vec2{0.9f, 0.4f} : Vec2{0.6f, 0.6f};
}
}  // namespace

// The lifetime counts down in the same scaled time that moves the shot, so a pause freezes both.
// At the pilot's 16 units a second and the default lifetime of 1, a shot covers about 16 units.
void DemoShot::Update() {
  gameObject().Translate(velocity * Time::deltaTime());
  lifetime -= Time::deltaTime();
  if (lifetime <= 0 && !gameObject().destroying()) Destroy(&gameObject());
}

void DemoPilot::Dash() {
  // A press during a dash is ignored, so it neither lengthens the dash nor plays the sound again.
  // At the default speed a dash covers about 3 x 6 x 0.18 = 3.2 units.
  if (dashLeft_ > 0) return;
  dashLeft_ = 0.18f;
  AudioPlayer::PlayEffect("Dash", 0.7f);
}

void DemoPilot::Burst() {
  if (auto* e = GetComponent<ParticleEmitter>()) e->Emit(60);
  AudioPlayer::PlayEffect("Explosion", 0.6f);
}

void DemoPilot::Update() {
  float dt = Time::deltaTime();
  Vec2 keys;
  if (Input::GetKey(Key::MoveUp)) keys += {0, 1};
  if (Input::GetKey(Key::MoveDown)) keys += {0, -1};
  if (Input::GetKey(Key::MoveLeft)) keys += {-1, 0};
  if (Input::GetKey(Key::MoveRight)) keys += {1, 0};
  // Two keys at once give (1, 1), of length 1.41; the clamp to 1 keeps diagonal movement from
  // being faster. Opposite keys cancel out.
  Vec2 dir = keys.ClampedLength(1);
  // A pushed stick replaces the keys instead of adding to them, so the two together cannot exceed
  // the normal speed.
  if (moveStick && moveStick->InputDirection.SqrLength() > 1e-10f) dir = moveStick->InputDirection;
  if (Input::GetKeyDown(Key::Dash)) Dash();
  // The speed is chosen before the timer runs down, so the frame that starts a dash already moves
  // at triple speed.
  float v = speed * (dashLeft_ > 0 ? 3.0f : 1.0f);
  dashLeft_ = std::max(0.0f, dashLeft_ - dt);
  Vec2 p = gameObject().position() + dir * v * dt;
  // Holds the pilot inside a circle of radius 11 around the origin: a step to (12, 0) ends at (11,
  // 0).
  if (p.Length() > 11) p = p.Normalized() * 11;
  gameObject().SetPosition(p);

  Vec2 aim = aimStick ? aimStick->InputDirection : Vec2{};
  // Aiming wins over moving, and with neither the last facing stays. facing_ thus remains a unit
  // vector, which the shot's offset and velocity below rely on.
  if (aim.SqrLength() > 1e-4f)
    facing_ = aim.Normalized();
  else if (dir.SqrLength() > 1e-4f)
    facing_ = dir.Normalized();
  gameObject().SetRotation(facing_.AngleDeg());

  // A lightly pushed aim stick only turns the pilot; beyond 0.8 of its travel it fires as well.
  bool fire = Input::GetKey(Key::Fire) || (fireButton && fireButton->PointerDown) || aim.Length() > 0.8f;
  // Runs down even while not firing, so the first press after a rest shoots at once.
  cooldown_ -= dt;
  // The dt test matters during a pause: a cooldown that has already run out would otherwise let
  // one more shot appear while time stands still.
  if (fire && cooldown_ <= 0 && dt > 0) {
    // The cooldown is reset, not added to, so a frame makes at most one shot. At 60 frames a
    // second, 0.09 s is passed on the sixth frame, which gives about 10 shots a second.
    cooldown_ = fireEvery;
    GameObject* shot = scene().CreateObject("Demo Shot");
    // Uses the position after this frame's move, and starts the shot just beyond the star, whose
    // half size is 0.55.
    shot->SetPosition(p + facing_ * 0.6f);
    auto* s = shot->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Capsule;
    s->size = {0.42f, 0.16f};
    s->color = palette::kShot;
    s->glow = 0.18f;
    s->glowColor = palette::kCrystal.WithAlpha(0.5f);
    s->sortingLayerName = "Projectiles";
    shot->SetRotation(facing_.AngleDeg());
    auto* t = shot->AddComponent<TrailRenderer>();
    t->startColor = palette::kPlayer.WithAlpha(0.6f);
    t->endColor = palette::kPlayer.WithAlpha(0);
    t->startWidth = 0.12f;
    t->time = 0.15f;
    shot->AddComponent<DemoShot>()->velocity = facing_ * 16;
    AudioPlayer::PlayEffect("Shot", 0.25f);
  }
}

void DemoOverlay::Awake() {
  Scene& s = scene();
  AudioPlayer::PlayMusic("Gameplay 1");

  GameObject* cam = s.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = 8;
  // Has to come before BuildTouchControls, which writes through pilot_ without testing it.
  BuildPilot(s);
  GameObject* canvas = gui::MakeCanvas(s, "Demo Canvas");
  BuildPanel(canvas);
  BuildHints(canvas);
  BuildTouchControls(canvas);
}

// The pilot: a glowing star with a ring, dust, a trail and its name.
void DemoOverlay::BuildPilot(Scene& s) {
  GameObject* pilot = s.CreateObject("Pilot");
  auto* body = pilot->AddComponent<SpriteRenderer>();
  body->shape = SpriteShape::Star;
  body->points = 4;
  body->innerRatio = 0.45f;
  body->size = {1.1f, 1.1f};
  body->color = palette::kPlayer;
  body->outlineColor = palette::kText;
  body->outlineWidth = 0.05f;
  body->glow = 0.5f;
  body->sortingLayerName = "Player";
  auto* trail = pilot->AddComponent<TrailRenderer>();
  trail->startColor = palette::kPlayer.WithAlpha(0.35f);
  trail->endColor = palette::kPlayer.WithAlpha(0);
  trail->startWidth = 0.5f;
  trail->time = 0.35f;
  trail->sortingLayerName = "Floor";
  auto* dust = pilot->AddComponent<ParticleEmitter>();
  dust->rateOverTime = 12;
  dust->startColor = palette::kPlayer.WithAlpha(0.7f);
  dust->endColor = palette::kAlly.WithAlpha(0);
  dust->speedMin = 1;
  dust->speedMax = 4;
  pilot_ = Ref<DemoPilot>(pilot->AddComponent<DemoPilot>());
  // A child of the pilot, so it follows without code of its own; the sorting order of -1 puts it
  // behind the star on the same layer.
  GameObject* halo = s.CreateObject("Halo", pilot);
  auto* ring = halo->AddComponent<SpriteRenderer>();
  ring->shape = SpriteShape::Ring;
  ring->size = {1.8f, 1.8f};
  ring->innerRatio = 0.9f;
  ring->color = palette::kPlayer.WithAlpha(0.45f);
  ring->sortingLayerName = "Player";
  ring->sortingOrder = -1;
  GameObject* tag = s.CreateObject("Name", pilot);
  tag->SetLocalPosition({0, 1.1f});
  auto* text = tag->AddComponent<WorldText>();
  pilotName_ = texts::Get("ui.demo.pilot");
  text->text = pilotName_;
  text->fontSize = 0.45f;
  nameTag_ = Ref<WorldText>(text);
}

// The panel of widgets: music volume, pause, shapes, a name field, a burst button.
void DemoOverlay::BuildPanel(GameObject* canvas) {
  // The height is 0 because the column fits itself to its content; the rows below likewise pass a
  // width of 0 and take it from controlChildWidth.
  GameObject* panel = gui::AddPanel(canvas, "Panel", {gui::Anchor::TopLeft, {20, 20}, {330, 0}});
  auto* column = panel->AddComponent<gui::VerticalLayoutGroup>();
  column->paddingLeft = column->paddingRight = column->paddingTop = column->paddingBottom = 16;
  column->spacing = 10;
  column->controlChildWidth = true;
  column->fitContent = true;
  auto* title = gui::AddLabel(panel, "Title", "ringfire", {gui::Anchor::TopLeft, {}, {0, 36}}, 30, gui::Align::Left);
  title->bold = true;
  title->color = palette::kAccent;
  gui::AddLabel(panel, "Subtitle", texts::Get("ui.demo.subtitle"), {gui::Anchor::TopLeft, {}, {0, 22}}, 18,
                gui::Align::Left)
      ->color = palette::kTextDim;
  gui::AddLabel(panel, "Music Label", texts::Get("ui.demo.music_volume"), {gui::Anchor::TopLeft, {}, {0, 22}}, 19,
                gui::Align::Left);
  auto* volume = gui::AddSlider(panel, "Music", {gui::Anchor::TopLeft, {}, {0, 26}}, 0, 1, 0.8f);
  // Matches the slider's starting value, since the callback that sets the volume is attached after
  // the slider is made.
  AudioPlayer::SetMusicVolume(0.8f);
  volume->onValueChanged.Add(this, [](float v) { AudioPlayer::SetMusicVolume(v); });
  auto* pause = gui::AddToggle(panel, "Pause", texts::Get("ui.demo.paused"), {gui::Anchor::TopLeft, {}, {0, 30}});
  pause->hotkey = Key::Pause;
  // A time scale of 0 stops the pilot and the shots, while the overlay keeps its frame rate going
  // from unscaled time.
  pause->onValueChanged.Add(this, [](bool on) {
    Time::SetTimeScale(on ? 0.0f : 1.0f);
    AudioPlayer::SetMusicPitch(on ? 0.9f : 1.0f);
  });
  auto* shapes =
      gui::AddDropdown(panel, "Shapes",
                       {texts::Get("ui.demo.circles"), texts::Get("ui.demo.hexagons"), texts::Get("ui.demo.stars"),
                        texts::Get("ui.demo.capsules"), texts::Get("ui.demo.rings")},
                       {gui::Anchor::TopLeft, {}, {0, 40}});
  // The new value is not passed on, because Dress reads it from shapes_ itself.
  shapes->onValueChanged.Add(this, [this](int) { Dress(); });
  shapes_ = Ref<gui::Dropdown>(shapes);
  auto* name =
      gui::AddInputField(panel, "Name", texts::Get("ui.demo.type_a_name"), {gui::Anchor::TopLeft, {}, {0, 40}});
  name->characterLimit = 16;
  name_ = Ref<gui::InputField>(name);
  auto* burst = gui::AddButton(panel, "Burst", texts::Get("ui.demo.burst"), {gui::Anchor::TopLeft, {}, {0, 46}});
  burst->hotkey = Key::Reload;
  burst->onClick.Add(this, [this] {
    if (pilot_) pilot_->Burst();
  });
}

// The figures at the top right and the controls hint at the bottom.
void DemoOverlay::BuildHints(GameObject* canvas) {
  stats_ = Ref<gui::Label>(
      gui::AddLabel(canvas, "Stats", "", {gui::Anchor::TopRight, {-20, 20}, {420, 60}}, 18, gui::Align::TopRight));
  stats_->color = palette::kTextDim;
  stats_->shadow = true;
  auto* hint =
      gui::AddLabel(canvas, "Hint", texts::Get("ui.demo.hint"), {gui::Anchor::Bottom, {0, -16}, {900, 24}}, 16);
  hint->color = palette::kTextDim;
  hint->shadow = true;
}

// The on-screen sticks and the fire button the pilot reads.
void DemoOverlay::BuildTouchControls(GameObject* canvas) {
  auto* move =
      gui::AddJoystick(canvas, "Move Stick", {gui::Anchor::BottomLeft, {40, -56}, {190, 190}}, gui::StickFeed::Move);
  auto* aim =
      gui::AddJoystick(canvas, "Aim Stick", {gui::Anchor::BottomRight, {-40, -56}, {190, 190}}, gui::StickFeed::Aim);
  auto* fire =
      gui::AddHoldButton(canvas, "Fire", texts::Get("hud.fire"), {gui::Anchor::BottomRight, {-250, -70}, {110, 110}});
  fire->cornerRadius = 55;
  fire->colors.normal = palette::kEnemy.WithAlpha(0.35f);
  fire->colors.highlighted = palette::kEnemy.WithAlpha(0.5f);
  fire->colors.pressed = palette::kEnemy.WithAlpha(0.8f);
  // Handed over as Refs that the pilot tests before reading, so it also works from the keys alone.
  pilot_->moveStick = Ref<gui::Joystick>(move);
  pilot_->aimStick = Ref<gui::Joystick>(aim);
  pilot_->fireButton = Ref<gui::HoldButton>(fire);
}

// Does two jobs in one pass: wanderers without a sprite get one, along with a trail and a colour,
// and then every wanderer takes the chosen shape. The dropdown calls it for the second job and
// Update for the first. Colour and sorting order come from the place in the found list, so the
// seventh wanderer (i = 6) gets colour 1 and order 6; those already dressed keep theirs.
void DemoOverlay::Dress() {
  int choice = shapes_ ? shapes_->value() : 0;
  int i = 0;
  for (Wanderer* w : scene().FindObjectsOfType<Wanderer>()) {
    auto* s = w->GetComponent<SpriteRenderer>();
    if (!s) {
      s = w->gameObject().AddComponent<SpriteRenderer>();
      Color c = kWandererColors[i % 5];
      s->color = c;
      s->glow = 0.3f;
      s->outlineColor = c.WithAlpha(1);
      s->sortingLayerName = "Enemies";
      s->sortingOrder = i % 7;
      auto* t = w->gameObject().AddComponent<TrailRenderer>();
      t->startColor = c.WithAlpha(0.35f);
      t->endColor = c.WithAlpha(0);
      t->startWidth = 0.3f;
      t->time = 0.3f;
      t->sortingLayerName = "Floor";
    }
    Shape(*s, choice);
    // The alpha is set outright, not scaled, so repeated calls do not fade the sprite, and going
    // from rings back to another shape restores 0.9.
    s->color = s->color.WithAlpha(s->shape == SpriteShape::Ring ? 1.0f : 0.9f);
    ++i;
  }
}

void DemoOverlay::Update() {
  // New wanderers get their look.
  bool undressed = false;
  scene().FindObjectsOfType(wanderers_);
  for (Wanderer* w : wanderers_)
    if (!w->GetComponent<SpriteRenderer>()) undressed = true;
  if (undressed) Dress();
  // Copied each frame, so clearing the field brings the default name back.
  if (name_ && nameTag_) nameTag_->text = name_->text().empty() ? pilotName_ : name_->text();

  float dt = Time::unscaledDeltaTime();
  // Moves 5% of the way to the current rate, which steadies the figure: at 60, a frame of 0.05 s
  // (20 fps) gives 58. A zero dt is skipped because it would divide by zero.
  if (dt > 0) fps_ = LerpF(fps_, 1.0f / dt, 0.05f);
  const InputState& in = Input::Current();
  char line[256];
  // snprintf cuts the text at the buffer's size, so a long track name shortens the line instead of
  // overrunning it.
  std::snprintf(line, sizeof line, "%.0f fps  ·  %d wanderers%s%s%s\nmusic \"%s\" at pitch %.2f%s", fps_,
                static_cast<int>(scene().CountObjectsOfType<Wanderer>()), in.hasGamepad ? "  ·  gamepad" : "",
                in.touches.empty() ? "" : "  ·  touch", Time::timeScale() == 0 ? "  ·  paused" : "",
                AudioPlayer::currentMusic().c_str(), AudioPlayer::musicPitch(),
                AudioPlayer::available() ? "" : " (no audio device)");
  if (stats_) stats_->text = line;
}

// Call it once per engine: each call wraps the current builder again, so a second one would put
// two overlays in the scene.
void RegisterDemoOverlay(Engine& engine) {
  Components::Register<DemoOverlay>();
  const SceneBuilder* base = engine.FindSceneBuilder("Demo");
  if (!base) return;
  // Copied before registering under the same name, since that may replace the builder base points
  // to. The lambda then owns its own copy for as long as the scene is registered.
  SceneBuilder inner = *base;
  engine.RegisterScene("Demo", [inner](Scene& s) {
    inner(s);
    s.CreateObject("Demo Overlay")->AddComponent<DemoOverlay>();
  });
}

}  // namespace rf::app
