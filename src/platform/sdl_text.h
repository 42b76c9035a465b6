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
  // Many short lines in one batch (damage numbers): a line of printable
  // ASCII becomes quads cut from one texture of its face's printable glyphs
  // and goes into the batch, drawn by FlushBatch (or when the face changes)
  // in one call; any other line flushes the batch and draws as DrawLine.
  // Centred on `centre`, with a shadow `shadowOffset` pixels down and right
  // drawn under it when the shadow colour is not clear.
  void BatchCentred(std::string_view utf8, Vec2 centre, float px, bool bold, Color color, Color shadow,
                    float shadowOffset);
  void FlushBatch();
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
  // The printable ASCII glyphs of one face in one texture, side by side.
  struct Atlas {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    struct Cell {
      int x = 0, w = 0, h = 0, advance = 0;
    } cells[95];  // ' ' .. '~'
  };
  Atlas* AtlasFor(Face& face, bool bold);
  void BatchRun(const Atlas& atlas, Face& face, std::string_view ascii, float x, float y, float k, Color c);
  int Bucket(float px) const;
  Face* FaceFor(int bucket, bool bold);
  const Glyph& GlyphFor(Face& face, bool bold, uint32_t cp);
  void ClearGlyphs();

  SDL_Renderer* renderer_ = nullptr;
  std::string regularPath_, boldPath_;
  std::unordered_map<int, Face> faces_;         // key: bucket * 2 + bold
  std::unordered_map<uint64_t, Glyph> glyphs_;  // key: face key << 32 | codepoint
  std::unordered_map<int, Atlas> atlases_;      // key: as faces_
  std::vector<SDL_Vertex> batchVerts_;
  std::vector<int> batchIdx_;
  SDL_Texture* batchTexture_ = nullptr;
};

}  // namespace rf::sdl
