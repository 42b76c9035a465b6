#pragma once
// The colours the platform draws with when nothing else is given: the
// world's backdrop, the widgets, and the world renderers' defaults. They are
// plain greys until the game sets its own theme at start-up; widgets and
// renderers take their default colours when they are made, so the game sets
// the theme before it makes any.
//
// Content may also name a colour by a role ("paletteColor": "..."); the
// roles and their colours are whatever the game names (NamedColors).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vec2.h"

namespace rf {

struct Theme {
  // The world's backdrop: the ground, the vignette at the screen's edges, the grid lines.
  Color background = Color::Hex(0x141414);
  Color backgroundEdge = Color::Hex(0x0a0a0a);
  Color gridMinor = Color::Hex(0x202020);
  Color gridMajor = Color::Hex(0x2c2c2c);
  Color gridAxis = Color::Hex(0x3a3a3a);
  // Text, and the soft shadow under text and raised widgets.
  Color text = Color::Hex(0xf0f0f0);
  Color textDim = Color::Hex(0x909090);
  Color shadow = Color::Hex(0x000000, 0.35f);
  // Widgets: panels and their borders, the states of a button, the accent
  // (focus, selection, a slider's fill) and the track under sliders and fields.
  Color panel = Color::Hex(0x1c1c1c, 0.94f);
  Color panelBorder = Color::Hex(0x3c3c3c);
  Color widget = Color::Hex(0x2a2a2a);
  Color widgetHover = Color::Hex(0x363636);
  Color widgetPressed = Color::Hex(0x202020);
  Color widgetDisabled = Color::Hex(0x242424);
  Color accent = Color::Hex(0xc8c8c8);
  Color accentDark = Color::Hex(0x7a7a7a);
  Color track = Color::Hex(0x0e0e0e);
  // The world renderers: a sprite's fill and a trail's head when none is given.
  Color sprite = Color::Hex(0xffffff);
  Color trail = Color::Hex(0xffffff);
};

namespace theme_detail {
extern Theme current;
}
inline const Theme& CurrentTheme() { return theme_detail::current; }
void SetTheme(const Theme& theme);

// Colours by role, for content that names a role instead of a value.
namespace NamedColors {
// Replaces the whole table.
void Set(std::vector<std::pair<std::string, Color>> named);
// False for a name the table does not have.
bool Find(std::string_view name, Color& out);
}  // namespace NamedColors

}  // namespace rf
