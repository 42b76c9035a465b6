#pragma once
// The game's colours, defined once. Everything drawn (the arena, sprites that
// name no colour of their own, the widgets) takes its colours from here, so
// the look stays one family: deep blue-black ground, cool cyan for the
// player's side, warm coral and amber for the enemies, gold for crystals.
// UseGamePalette hands them to the platform's theme at start-up.
#include "platform/theme.h"
#include "platform/vec2.h"

namespace rf::palette {

// The arena.
constexpr Color kBackground = Color::Hex(0x0d111c);
constexpr Color kBackgroundEdge = Color::Hex(0x080a12);  // vignette at the screen edges
constexpr Color kGridMinor = Color::Hex(0x19213a);
constexpr Color kGridMajor = Color::Hex(0x263254);
constexpr Color kGridAxis = Color::Hex(0x33446e);

// Actors and effects.
constexpr Color kPlayer = Color::Hex(0x4fd6ff);
constexpr Color kAlly = Color::Hex(0x5ef2c2);
constexpr Color kEnemy = Color::Hex(0xff5d73);
constexpr Color kEnemyAlt = Color::Hex(0xff9f43);
constexpr Color kBoss = Color::Hex(0xb07cff);
constexpr Color kCrystal = Color::Hex(0xffd25e);
constexpr Color kExperience = Color::Hex(0x8cf27a);
constexpr Color kHeal = Color::Hex(0x6bffb0);
constexpr Color kDanger = Color::Hex(0xff3b5c);
constexpr Color kShot = Color::Hex(0xfff3b0);
constexpr Color kShadow = Color::Hex(0x000000, 0.35f);

// Text.
constexpr Color kText = Color::Hex(0xeaf0ff);
constexpr Color kTextDim = Color::Hex(0x8a94b8);
constexpr Color kTextDark = Color::Hex(0x0d111c);

// Widgets.
constexpr Color kPanel = Color::Hex(0x151b2c, 0.94f);
constexpr Color kPanelBorder = Color::Hex(0x2c3756);
constexpr Color kWidget = Color::Hex(0x222c45);
constexpr Color kWidgetHover = Color::Hex(0x2d3a5c);
constexpr Color kWidgetPressed = Color::Hex(0x182035);
constexpr Color kWidgetDisabled = Color::Hex(0x1c2233);
constexpr Color kAccent = kPlayer;
constexpr Color kAccentDark = Color::Hex(0x2a8fb3);
constexpr Color kTrack = Color::Hex(0x0a0e18);

// The platform's theme in these colours: sprites default to the player's
// cyan, trails to the shot's pale gold.
constexpr Theme kTheme{.background = kBackground,
                       .backgroundEdge = kBackgroundEdge,
                       .gridMinor = kGridMinor,
                       .gridMajor = kGridMajor,
                       .gridAxis = kGridAxis,
                       .text = kText,
                       .textDim = kTextDim,
                       .shadow = kShadow,
                       .panel = kPanel,
                       .panelBorder = kPanelBorder,
                       .widget = kWidget,
                       .widgetHover = kWidgetHover,
                       .widgetPressed = kWidgetPressed,
                       .widgetDisabled = kWidgetDisabled,
                       .accent = kAccent,
                       .accentDark = kAccentDark,
                       .track = kTrack,
                       .sprite = kPlayer,
                       .trail = kShot};

// Sets the theme and the roles content may name ("paletteColor": "enemy").
// Call before any widget or renderer is made.
inline void UseGamePalette() {
  SetTheme(kTheme);
  NamedColors::Set({
      {"background", kBackground},
      {"player", kPlayer},
      {"ally", kAlly},
      {"enemy", kEnemy},
      {"enemyAlt", kEnemyAlt},
      {"boss", kBoss},
      {"crystal", kCrystal},
      {"experience", kExperience},
      {"heal", kHeal},
      {"danger", kDanger},
      {"shot", kShot},
      {"shadow", kShadow},
      {"text", kText},
      {"textDim", kTextDim},
      {"panel", kPanel},
      {"accent", kAccent},
      {"widget", kWidget},
      {"track", kTrack},
  });
}

}  // namespace rf::palette
