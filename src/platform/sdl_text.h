#pragma once
// Text on the SDL renderer: DejaVu Sans (found at run time), glyphs drawn
// once per size bucket into textures and reused, UTF-8 throughout.
// Internal to the window backend.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vec2.h"

namespace rf::sdl {

class TextRenderer {
 public:
  // The font file (regular or bold); "" when none was found, with the places
  // looked at in `searched`.
  static std::string FindFont(bool bold, std::string* searched = nullptr);

  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False, with the reason, when the font cannot be found or opened.
  bool Open(SDL_Renderer* renderer, std::string& error);

  Vec2 Measure(std::string_view utf8, float px, bool bold);
  float LineHeight(float px, bool bold);
  // Draws one line with its top-left corner at (x, y).
  void DrawLine(std::string_view utf8, float x, float y, float px, bool bold, Color color);
  // Breaks text into lines no wider than `maxWidth` (at spaces; explicit newlines kept).
  std::vector<std::string> Wrap(std::string_view utf8, float px, bool bold, float maxWidth);

  size_t cachedGlyphs() const { return glyphs_.size(); }

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    int height = 0;
  };
  struct Glyph {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int advance = 0;
  };
  int Bucket(float px) const;
  Face* FaceFor(int bucket, bool bold);
  const Glyph& GlyphFor(Face& face, bool bold, uint32_t cp);
  void ClearGlyphs();

  SDL_Renderer* renderer_ = nullptr;
  std::string regularPath_, boldPath_;
  std::unordered_map<int, Face> faces_;         // key: bucket * 2 + bold
  std::unordered_map<uint64_t, Glyph> glyphs_;  // key: face key << 32 | codepoint
};

}  // namespace rf::sdl
