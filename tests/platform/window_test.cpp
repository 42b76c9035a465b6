// The window backend for real: a window under Xvfb (or SDL's offscreen
// driver), frames read back from the renderer, and SDL events pushed into
// the queue as the devices would deliver them.
#include "platform/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/render_data.h"
#include "platform/screen.h"
#include "platform/theme.h"
#include "support/run_command.h"

namespace {
using namespace rf;
using gui::Anchor;

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

// Windows of other tests on the same display come and go under the real
// pointer and take the real keyboard focus while a test runs. The events a
// test pushes name no window, so only those of the pointer and the focus
// reach the game.
int OnlyTheTestsPointerAndFocus(void*, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION:
      return e->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e->button.windowID == 0;
    case SDL_MOUSEWHEEL:
      return e->wheel.windowID == 0;
    case SDL_WINDOWEVENT:
      switch (e->window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_TAKE_FOCUS:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
          return e->window.windowID == 0;
        default:
          return 1;
      }
    default:
      return 1;
  }
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine = std::make_unique<Engine>(1);
    engine->RegisterScene("Test", [](Scene&) {});
    engine->LoadScene("Test");
    BackendConfig cfg;
    cfg.width = 800;
    cfg.height = 450;
    cfg.vsync = false;
    backend = MakeWindowBackend(cfg);
    ASSERT_TRUE(backend) << "no window";
    SDL_SetEventFilter(OnlyTheTestsPointerAndFocus, nullptr);
    density = Display::pixelDensity();
  }
  void TearDown() override {
    SDL_SetEventFilter(nullptr, nullptr);
    backend.reset();
    engine.reset();
  }

  // One frame as the game runs it.
  void Frame() {
    ASSERT_TRUE(backend->Poll(engine->input()));
    engine->Frame(1.0 / 60.0);
    backend->Render(*engine);
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Screen pixels to window points (the same without a high-density display).
  int Px(float v) const { return static_cast<int>(v / density); }
  void Mouse(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = Px(p.x);
      e.motion.y = Px(p.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = Px(p.x);
      e.button.y = Px(p.y);
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / Screen::width();
    e.tfinger.y = p.y / Screen::height();
    e.tfinger.pressure = 1;
    Push(e);
  }
  void KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    Push(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<Backend> backend;
  float density = 1;
};

TEST_F(Window, AFrameShowsSpritesTextAndWidgetsWhereTheyWerePlaced) {
  Scene& s = engine->activeScene();
  auto sprite = [&](const char* name, Vec2 at, SpriteShape shape, Color c, int order) {
    GameObject* o = s.CreateObject(name);
    o->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->shape = shape;
    r->size = {2, 2};
    r->color = c;
    r->sortingOrder = order;
    return r;
  };
  sprite("Red", {-3, 0}, SpriteShape::Circle, Color::Hex(0xff0000), 0);
  sprite("Green", {3, 0}, SpriteShape::Box, Color::Hex(0x00ff00), 0);
  // Two overlapping sprites: the higher order is drawn on top, whatever the creation order.
  sprite("Top", {0, -3}, SpriteShape::Box, Color::Hex(0xffff00), 5);
  sprite("Under", {0, -3}, SpriteShape::Box, Color::Hex(0x0000ff), 1);
  GameObject* label = s.CreateObject("Label");
  label->SetPosition({0, 2.5f});
  auto* text = label->AddComponent<WorldText>();
  text->text = "8888";
  text->fontSize = 1.5f;
  text->color = Color::Hex(0xffffff);
  GameObject* canvas = gui::MakeCanvas(s, "Canvas");
  gui::AddImage(canvas, "Panel", {Anchor::TopLeft, {20, 20}, {160, 90}}, Color::Hex(0xff00ff))->cornerRadius = 0;

  Frame();
  FramePixels f = CaptureFrame(*backend, *engine);
  ASSERT_FALSE(f.empty());
  WorldView v = LastWorldView(*backend);
  auto at = [&](Vec2 world, int r = 6) {
    Vec2 p = v.WorldToScreen(world);
    return f.Mean(static_cast<int>(p.x) - r, static_cast<int>(p.y) - r, static_cast<int>(p.x) + r,
                  static_cast<int>(p.y) + r);
  };
  EXPECT_LT(Distance(at({-3, 0}), Color::Hex(0xff0000)), 0.1f);
  EXPECT_LT(Distance(at({3, 0}), Color::Hex(0x00ff00)), 0.1f);
  EXPECT_LT(Distance(at({0, -3}), Color::Hex(0xffff00)), 0.1f);
  // Between the sprites: the arena's background.
  EXPECT_LT(Distance(at({-1.5f, -1.2f}, 3), CurrentTheme().background), 0.15f);
  // The text: bright glyph pixels inside its box, none well outside it.
  Vec2 tp = v.WorldToScreen({0, 2.5f});
  float brightest = 0;
  for (int y = static_cast<int>(tp.y) - 20; y < tp.y + 20; ++y)
    for (int x = static_cast<int>(tp.x) - 70; x < tp.x + 70; ++x) {
      Color c = f.At(x, y);
      brightest = std::max(brightest, std::min({c.r, c.g, c.b}));
    }
  EXPECT_GT(brightest, 0.9f);
  // The widget, in screen space.
  float k = canvas->GetComponent<gui::Canvas>()->ScaleFactor(f.width, f.height);
  EXPECT_LT(Distance(f.Mean(static_cast<int>(40 * k), static_cast<int>(40 * k), static_cast<int>(160 * k),
                            static_cast<int>(90 * k)),
                     Color::Hex(0xff00ff)),
            0.05f);
}

// A WorldText with lines draws each of them at its own place and size in
// its look, instead of its own text (the damage numbers draw so).
TEST_F(Window, TheLinesOfAWorldTextDrawEachAtItsPlaceAndSize) {
  struct Lines final : WorldTextLines {
    void ForEachLine(Sink& sink) const override {
      sink.Draw({{-4, 2}, 1, "88"});
      sink.Draw({{4, -2}, 2, "888"});
      sink.Draw({{0, 3}, 0, "88"});  // no size: nothing drawn
      sink.Draw({{3, 3}, 1, "12.5"});
    }
  } lines;
  // The same text as a WorldText of its own, to compare with its line.
  GameObject* single = engine->activeScene().CreateObject("Single");
  single->SetPosition({-3, -2.5f});
  auto* alone = single->AddComponent<WorldText>();
  alone->text = "12.5";
  alone->fontSize = 1;
  alone->color = Color::Hex(0xffffff);
  GameObject* holder = engine->activeScene().CreateObject("Numbers");
  holder->SetPosition({0, -4});
  auto* text = holder->AddComponent<WorldText>();
  text->text = "8888";
  text->fontSize = 1;
  text->color = Color::Hex(0xffffff);
  text->lines = &lines;

  Frame();
  FramePixels f = CaptureFrame(*backend, *engine);
  ASSERT_FALSE(f.empty());
  WorldView v = LastWorldView(*backend);
  // The brightest glyph pixel within `r` world units of `world`.
  auto brightest = [&](Vec2 world, float r) {
    Vec2 lo = v.WorldToScreen(world - Vec2{r, -r}), hi = v.WorldToScreen(world + Vec2{r, -r});
    float best = 0;
    for (int y = static_cast<int>(lo.y); y < hi.y; ++y)
      for (int x = static_cast<int>(lo.x); x < hi.x; ++x) {
        Color c = f.At(x, y);
        best = std::max(best, std::min({c.r, c.g, c.b}));
      }
    return best;
  };
  EXPECT_GT(brightest({-4, 2}, 0.6f), 0.9f);
  EXPECT_GT(brightest({4, -2}, 1.2f), 0.9f);
  EXPECT_LT(brightest({0, 3}, 0.6f), 0.5f) << "a line of no size";
  EXPECT_LT(brightest({0, -4}, 0.6f), 0.5f) << "the holder's own text is not drawn";
  // The bigger line is the wider: its glyphs reach further from its centre.
  EXPECT_GT(brightest({4 + 1.2f, -2}, 0.3f), 0.9f);
  EXPECT_LT(brightest({-4 + 1.2f, 2}, 0.3f), 0.5f);
  // A line looks as its text drawn alone does: as many glyph pixels.
  auto glyphPixels = [&](Vec2 world, float r) {
    Vec2 lo = v.WorldToScreen(world - Vec2{r, -r}), hi = v.WorldToScreen(world + Vec2{r, -r});
    int n = 0;
    for (int y = static_cast<int>(lo.y); y < hi.y; ++y)
      for (int x = static_cast<int>(lo.x); x < hi.x; ++x) {
        Color c = f.At(x, y);
        n += std::min({c.r, c.g, c.b}) > 0.8f;
      }
    return n;
  };
  int line = glyphPixels({3, 3}, 1.2f), own = glyphPixels({-3, -2.5f}, 1.2f);
  EXPECT_GT(own, 50);
  EXPECT_NEAR(line, own, own / 20);
}

TEST_F(Window, AnyWindowShapeKeepsTheViewHeightInWorldUnits) {
  Scene& s = engine->activeScene();
  for (float y : {4.6f, -4.6f}) {
    GameObject* o = s.CreateObject("Edge");
    o->SetPosition({0, y});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->shape = SpriteShape::Box;
    r->size = {0.6f, 0.6f};
    r->color = Color::Hex(0xff0000);
  }
  // SDL's offscreen driver draws into a surface that keeps its first size.
  if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") GTEST_SKIP() << "the offscreen driver cannot resize";
  SDL_Window* win = nullptr;
  for (Uint32 id = 1; id < 64 && !win; ++id) win = SDL_GetWindowFromID(id);
  ASSERT_TRUE(win);
  struct Shape {
    int w, h;
  } shapes[] = {{800, 450}, {450, 450}, {320, 600}};
  for (auto [ww, wh] : shapes) {
    SDL_SetWindowSize(win, ww, wh);
    Frame();
    Frame();
    FramePixels f = CaptureFrame(*backend, *engine);
    ASSERT_EQ(f.height, Screen::height());
    EXPECT_EQ(f.width, static_cast<int>(ww * density));
    // The sprites half a unit inside the top and bottom of a 10-unit view sit near the edges, whatever the shape.
    int top = static_cast<int>(f.height * 0.04f), bottom = f.height - 1 - top;
    EXPECT_LT(Distance(f.At(f.width / 2, top), Color::Hex(0xff0000)), 0.2f) << ww << "x" << wh;
    EXPECT_LT(Distance(f.At(f.width / 2, bottom), Color::Hex(0xff0000)), 0.2f) << ww << "x" << wh;
  }
}

TEST_F(Window, ClicksAndFingersReachWidgetsAndKeysBecomeRoles) {
  Scene& s = engine->activeScene();
  GameObject* canvas = gui::MakeCanvas(s, "Canvas");
  auto* button = gui::AddButton(canvas, "Button", "Go", {Anchor::TopLeft, {40, 40}, {200, 60}});
  auto* slider = gui::AddSlider(canvas, "Slider", {Anchor::TopLeft, {40, 140}, {400, 30}});
  auto* toggle = gui::AddToggle(canvas, "Toggle", "On", {Anchor::TopLeft, {40, 200}, {200, 40}});
  auto* stick = gui::AddJoystick(canvas, "Stick", {Anchor::BottomRight, {-40, -40}, {200, 200}});
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Frame();
  Vec2 b = button->screenRect().center();

  // A mouse click on the button clicks it and does not fire.
  Mouse(SDL_MOUSEMOTION, b);
  Mouse(SDL_MOUSEBUTTONDOWN, b);
  Frame();
  EXPECT_FALSE(engine->input().Held(Key::Fire));
  EXPECT_TRUE(engine->input().pointerHeld);
  Mouse(SDL_MOUSEBUTTONUP, b);
  Frame();
  EXPECT_EQ(clicks, 1);
  // A click on the arena fires.
  Vec2 empty{Screen::width() * 0.5f + 100 * density, Screen::height() * 0.5f};
  Mouse(SDL_MOUSEBUTTONDOWN, empty);
  Frame();
  EXPECT_TRUE(engine->input().Pressed(Key::Fire));
  EXPECT_TRUE(engine->input().Held(Key::Fire));
  EXPECT_GT(engine->input().aimStick.Length(), 0.9f);  // held: a full aim towards the pointer
  Mouse(SDL_MOUSEBUTTONUP, empty);
  Frame();
  EXPECT_FALSE(engine->input().Held(Key::Fire));

  // Fingers: one drags the slider, another works the stick at the same time.
  const Rect& sr = slider->screenRect();
  Vec2 st = stick->screenRect().center();
  float half = stick->screenRect().width() * 0.5f;
  Finger(SDL_FINGERDOWN, 1, {sr.min.x + sr.width() * 0.25f, sr.center().y});
  Finger(SDL_FINGERDOWN, 2, st + Vec2{half * 0.5f, 0});
  Frame();
  EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
  EXPECT_NEAR(stick->InputDirection.x, 0.5f, 0.02f);
  Finger(SDL_FINGERMOTION, 1, {sr.min.x + sr.width() * 0.75f, sr.center().y + 80});
  Finger(SDL_FINGERMOTION, 2, st + Vec2{0, -3 * half});
  Frame();
  EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
  EXPECT_NEAR(stick->InputDirection.x, 0, 0.01f);
  EXPECT_NEAR(stick->InputDirection.y, 1, 0.01f);
  Finger(SDL_FINGERUP, 2, st);
  Finger(SDL_FINGERUP, 1, {sr.min.x, sr.center().y});
  Frame();
  EXPECT_EQ(stick->InputDirection, (Vec2{}));
  // A tap on the toggle within one frame toggles it.
  Vec2 tc = toggle->screenRect().center();
  Finger(SDL_FINGERDOWN, 3, tc);
  Finger(SDL_FINGERUP, 3, tc);
  Frame();
  EXPECT_TRUE(toggle->isOn());

  // Keys by the table: held, pressed, released; a tap inside one frame still presses.
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  Frame();
  EXPECT_TRUE(engine->input().Held(Key::MoveUp));
  EXPECT_TRUE(engine->input().Pressed(Key::Dash));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE);
  Frame();
  EXPECT_TRUE(engine->input().Released(Key::Dash));
  EXPECT_FALSE(engine->input().Pressed(Key::MoveUp));
  EXPECT_TRUE(engine->input().Held(Key::MoveUp));
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
  Frame();
  EXPECT_TRUE(engine->input().Pressed(Key::Pause));
  EXPECT_TRUE(engine->input().Pressed(Key::Back));
  EXPECT_FALSE(engine->input().Held(Key::Pause));
}

// Tab and Shift+Tab are two roles; the Enter that ends typing in a text
// field is no Confirm, also while it is still held after the field lets go.
TEST_F(Window, TabShiftTabAndTheEnterThatEndsTyping) {
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_TAB);
  Frame();
  EXPECT_TRUE(engine->input().Pressed(Key::FocusNext));
  EXPECT_FALSE(engine->input().Held(Key::FocusPrevious));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_TAB);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_TAB);
  Frame();
  EXPECT_TRUE(engine->input().Pressed(Key::FocusPrevious));
  EXPECT_FALSE(engine->input().Held(Key::FocusNext));
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_TAB);
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  Frame();

  GameObject* canvas = gui::MakeCanvas(engine->activeScene(), "Canvas");
  auto* field = gui::AddInputField(canvas, "Name", "name", {Anchor::Center, {}, {300, 50}});
  Frame();
  gui::SetFocus(*engine, field);
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Frame();
  EXPECT_FALSE(field->isFocused()) << "Enter ends the typing";
  EXPECT_FALSE(engine->input().Held(Key::Confirm));
  Frame();
  Frame();
  EXPECT_FALSE(engine->input().Held(Key::Confirm)) << "still the same press";
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN);
  Frame();
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  Frame();
  EXPECT_TRUE(engine->input().Pressed(Key::Confirm)) << "a new press is one";
  KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN);
  Frame();
}

// A virtual game controller, plugged in while the game runs.
TEST_F(Window, AHotPluggedGamepadMovesAimsFiresAndDashes) {
  // A window that never had the focus (offscreen) would not get gamepad input otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_TRUE(pad) << SDL_GetError();
  Frame();
  EXPECT_TRUE(engine->input().hasGamepad);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  const InputState& in = engine->input();
  EXPECT_NEAR(in.moveStick.x, 1, 1e-3);
  EXPECT_NEAR(in.moveStick.y, 0, 1e-3);
  EXPECT_NEAR(in.aimStick.y, 1, 1e-3);  // pushed away from the player: up
  EXPECT_TRUE(in.Held(Key::Fire));
  EXPECT_TRUE(in.Pressed(Key::Dash));
  // A stick resting near the centre reads zero.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 3000);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  Frame();
  EXPECT_EQ(in.moveStick, (Vec2{}));
  EXPECT_TRUE(in.Released(Key::Dash));
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  Frame();
  EXPECT_FALSE(in.hasGamepad);
  EXPECT_FALSE(in.Held(Key::Fire));
}

TEST_F(Window, LosingFocusStopsTimeUntilTheGameHasAPausePath) {
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_TRUE(engine->input().focusLost);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(engine->input().Held(Key::MoveRight));  // nothing stays held while away
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  EXPECT_FALSE(engine->input().focusLost);
  EXPECT_EQ(Time::timeScale(), 1);

  // With the game's own pause path, that is called instead.
  std::vector<bool> calls;
  Display::SetFocusHandler([&](bool focused) { calls.push_back(focused); });
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  Display::SetFocusHandler(nullptr);
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Window, F11AndAltEnterToggleFullScreen) {
  ASSERT_FALSE(Display::fullScreen());
  KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11);
  Frame();
  Frame();  // the request is applied at the start of the next frame
  EXPECT_TRUE(Display::fullScreen());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  Push(e);
  Frame();
  EXPECT_FALSE(engine->input().Pressed(Key::Confirm));  // Alt+Enter is not a confirmation
  Frame();
  EXPECT_FALSE(Display::fullScreen());
}

TEST_F(Window, ScreenshotIsAPngOfTheFrame) {
  std::string dir = std::string(RINGFIRE_TEST_TMP) + "/window";
  std::filesystem::create_directories(dir);
  std::string path = dir + "/frame.png";
  std::filesystem::remove(path);
  Frame();
  ASSERT_TRUE(SaveScreenshot(*backend, *engine, path));
  SDL_Surface* img = IMG_Load(path.c_str());
  ASSERT_TRUE(img) << IMG_GetError();
  EXPECT_EQ(img->w, Screen::width());
  EXPECT_EQ(img->h, Screen::height());
  SDL_FreeSurface(img);
  EXPECT_FALSE(SaveScreenshot(*backend, *engine, dir + "/no/such/folder/frame.png"));
}

// The executable as a player runs it, in a window; what it printed and its exit code.
struct ExeRun {
  int code = -1;
  std::string out;
};
ExeRun RunWindowed(const std::string& dir, const std::string& args) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // A game that never exits is cut off, and the test fails on its exit code.
  std::string cmd = "timeout 120 " + std::string(RINGFIRE_BINARY) + " --data-dir " + dir + " " + args + " 2>&1";
  auto [code, out] = rf::testing_support::RunCommand(cmd);
  return {code, out};
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A window, a screenshot after the given frames or, without a frame count,
// two seconds in, and the game then exits. A machine without a sound card
// says so once, in the game's words, without the sound library's own reports.
TEST(WindowExecutable, WritesTheScreenshotAndExits) {
  const char* budgets[] = {"--frames 10", ""};
  for (const char* budget : budgets) {
    std::string dir = std::string(RINGFIRE_TEST_TMP) + "/window-exe" + (budget[0] ? "-frames" : "-default");
    std::string shot = dir + "/shot.png";
    ExeRun r = RunWindowed(dir, std::string(budget) + " --screenshot " + shot);
    ASSERT_EQ(r.code, 0) << budget << ": " << r.out;
    SDL_Surface* img = IMG_Load(shot.c_str());
    ASSERT_TRUE(img) << r.out;
    EXPECT_GE(img->w, 320);
    SDL_FreeSurface(img);
    EXPECT_EQ(Count(r.out, "ALSA lib"), 0u) << r.out;
    EXPECT_LE(Count(r.out, "runs silent"), 1u) << r.out;
  }
}

}  // namespace
