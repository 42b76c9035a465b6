/*
 * Rasterises glyphs in white at a fixed set of sizes, then scales and tints the textures to the
 * size and colour asked for. DrawLine copies one cached texture per code point, while BatchCentred
 * gathers quads cut from a per-face atlas and leaves them for FlushBatch. Both paths pick their
 * face through Bucket and FaceFor and move the pen by the same kerning and advances as Measure, so
 * measured and drawn widths agree. Open has to succeed first, because it stores the renderer and
 * the font paths that the rest relies on.
 */
#include "platform/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/gui_widgets.h"

namespace rf::sdl {
namespace {
// Must stay ascending, since Bucket takes the first entry that is large enough. 50 px uses 54, so
// its glyphs shrink by a factor of about 0.93.
constexpr int kBuckets[] = {8,  9,  10, 11, 12, 13, 14, 16, 18,  20,  22,  24,  27,  30,  34,  38,
                            42, 48, 54, 60, 68, 76, 86, 96, 108, 122, 136, 152, 170, 192, 216, 240};
// Counts the glyphs of all faces together; on reaching it GlyphFor empties the whole cache instead
// of evicting single entries.
constexpr size_t kMaxGlyphs = 6000;

// Calls fn with each code point of `utf8`. Plain ASCII (numbers, most
// labels) is walked byte by byte, without decoding into a list first.
template <class Fn>
void ForEachCodePoint(std::string_view utf8, Fn&& fn) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  if (std::all_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    for (char ch : utf8) fn(static_cast<uint32_t>(ch));
    return;
  }
  for (uint32_t cp : gui::DecodeUtf8(utf8)) fn(cp);
}
}  // namespace

// The first directory holding the file wins, so the environment variable overrides the system
// folders. `searched` is written only when nothing was found.
std::string TextRenderer::FindFont(bool bold, std::string* searched) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("RINGFIRE_FONT_DIR")) dirs.emplace_back(env);
  dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                           "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/system/fonts"});
  // SDL hands over ownership of this string, hence the SDL_free. The path already ends in a
  // separator, so "fonts" is appended directly.
  if (const char* base = SDL_GetBasePath()) {
    dirs.emplace_back(std::string(base) + "fonts");
    SDL_free(const_cast<char*>(base));
  }
  std::string list;
  for (auto& d : dirs) {
    std::string p = d + "/" + file;
    // With an error_code, a folder that cannot be read counts as a miss instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    list += (list.empty() ? "" : ", ") + d;
  }
  if (searched) *searched = list;
  return "";
}

// The renderer must still exist here, because destroying an SDL renderer frees its textures as
// well. Fonts are closed before TTF_Quit shuts down the library they belong to.
TextRenderer::~TextRenderer() {
  ClearGlyphs();
  for (auto& [k, a] : atlases_)
    if (a.texture) SDL_DestroyTexture(a.texture);
  atlases_.clear();
  for (auto& [k, f] : faces_)
    if (f.font) TTF_CloseFont(f.font);
  faces_.clear();
  if (TTF_WasInit()) TTF_Quit();
}

bool TextRenderer::Open(SDL_Renderer* renderer, std::string& error) {
  renderer_ = renderer;
  std::string searched;
  regularPath_ = FindFont(false, &searched);
  if (regularPath_.empty()) {
    error =
        "the DejaVu Sans font was not found (install the package fonts-dejavu-core, or set "
        "RINGFIRE_FONT_DIR to a folder holding DejaVuSans.ttf; looked in: " +
        searched + ")";
    return false;
  }
  boldPath_ = FindFont(true);
  // A missing bold file is not an error: bold text is then drawn with the regular one.
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("the font library did not start: ") + TTF_GetError();
    return false;
  }
  // Opening one face now reports an unreadable font file here; later, FaceFor would only return
  // null and the text would silently not appear.
  if (!FaceFor(Bucket(20), false)) {
    error = "the font \"" + regularPath_ + "\" cannot be opened: " + TTF_GetError();
    return false;
  }
  return true;
}

// Rounds up so that glyphs are shrunk rather than enlarged. Above the last bucket they are
// enlarged after all: 300 px uses 240 at a scale of 1.25.
int TextRenderer::Bucket(float px) const {
  for (int b : kBuckets)
    if (b >= px) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

TextRenderer::Face* TextRenderer::FaceFor(int bucket, bool bold) {
  int key = bucket * 2 + (bold ? 1 : 0);
  auto it = faces_.find(key);
  // A face that failed to open stays in the map with a null font, so the file is not tried again
  // on each draw.
  if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
  Face f;
  f.size = bucket;
  f.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), bucket);
  if (f.font) {
    TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
    f.height = TTF_FontHeight(f.font);
  }
  // unordered_map does not move its elements when it grows, so the returned pointer survives later
  // insertions.
  auto& slot = faces_[key] = f;
  return slot.font ? &slot : nullptr;
}

void TextRenderer::ClearGlyphs() {
  for (auto& [k, g] : glyphs_)
    if (g.texture) SDL_DestroyTexture(g.texture);
  glyphs_.clear();
}

// Use the returned reference before the next call: a new glyph arriving at a full cache destroys
// the textures and entries of all the others.
const TextRenderer::Glyph& TextRenderer::GlyphFor(Face& face, bool bold, uint32_t cp) {
  uint64_t key = (static_cast<uint64_t>(face.size * 2 + (bold ? 1 : 0)) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= kMaxGlyphs) ClearGlyphs();
  Glyph g;
  // A code point the font lacks is shown as U+FFFD but cached under its own key, so the
  // substitution is decided once.
  uint32_t shown = TTF_GlyphIsProvided32(face.font, cp) ? cp : 0xfffd;
  int minx, maxx, miny, maxy, advance = 0;
  if (TTF_GlyphMetrics32(face.font, shown, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  // Blanks keep their advance but get no texture, which makes DrawLine move the pen without
  // copying anything.
  if (shown != ' ' && shown != '\t') {
    // White pixels let the colour modulation in DrawLine produce any tint from one cached texture.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, shown, SDL_Color{255, 255, 255, 255});
    if (s) {
      g.texture = SDL_CreateTextureFromSurface(renderer_, s);
      g.w = s->w;
      g.h = s->h;
      SDL_FreeSurface(s);
      if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return glyphs_[key] = g;
}

// Scales the bucket's height to the exact size: 19 px takes the height of face 20 times 0.95.
// Without a face it estimates 1.2 times the size.
float TextRenderer::LineHeight(float px, bool bold) {
  Face* f = FaceFor(Bucket(px), bold);
  return f ? f->height * (px / f->size) : px * 1.2f;
}

// The width is that of the widest line. Empty text still has the height of one line, and a
// trailing newline adds another.
Vec2 TextRenderer::Measure(std::string_view utf8, float px, bool bold) {
  Face* f = FaceFor(Bucket(px), bold);
  if (!f) return {0, px};
  float k = px / f->size;
  float w = 0, widest = 0;
  int lines = 1;
  uint32_t prev = 0;
  ForEachCodePoint(utf8, [&](uint32_t cp) {
    if (cp == '\n') {
      widest = std::max(widest, w);
      w = 0;
      ++lines;
      // Keeps the first glyph of the new line from being kerned against the last one of the old
      // line.
      prev = 0;
      return;
    }
    if (prev) w += TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp) * k;
    w += GlyphFor(*f, bold, cp).advance * k;
    prev = cp;
  });
  return {std::max(widest, w), f->height * k * lines};
}

void TextRenderer::DrawLine(std::string_view utf8, float x, float y, float px, bool bold, Color c) {
  Face* f = FaceFor(Bucket(px), bold);
  if (!f) return;
  float k = px / f->size;
  // Clamping first keeps out-of-range colours from wrapping around in 8 bits; 0.5 becomes 128.
  auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  uint32_t prev = 0;
  ForEachCodePoint(utf8, [&](uint32_t cp) {
    if (prev) x += TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp) * k;
    const Glyph& g = GlyphFor(*f, bold, cp);
    if (g.texture) {
      // The modulation is state kept on the shared texture, so it has to be set again before each
      // copy.
      SDL_SetTextureColorMod(g.texture, to8(c.r), to8(c.g), to8(c.b));
      SDL_SetTextureAlphaMod(g.texture, to8(c.a));
      // Only the target is rounded, not the pen, so fractions do not add up: a pen at 10.4 draws
      // at 10, and after an advance of 7.3 at 18.
      SDL_FRect dst{std::round(x), std::round(y), g.w * k, g.h * k};
      SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
    }
    x += g.advance * k;
    prev = cp;
  });
}

// Made once per face: each printable glyph rendered and copied side by side
// (two clear pixels between them, so scaling never bleeds a neighbour in).
TextRenderer::Atlas* TextRenderer::AtlasFor(Face& face, bool bold) {
  int key = face.size * 2 + (bold ? 1 : 0);
  auto it = atlases_.find(key);
  // A failed build leaves an entry without a texture; later calls then return null at once and
  // BatchCentred falls back to DrawLine.
  if (it != atlases_.end()) return it->second.texture ? &it->second : nullptr;
  Atlas& a = atlases_[key];
  SDL_Surface* glyphs[95] = {};
  // Starts after a clear margin of two pixels. Glyphs 5 and 7 wide land at x = 2 and 9, giving a
  // width of 18.
  int width = 2;
  for (int i = 0; i < 95; ++i) {
    auto cp = static_cast<uint32_t>(' ' + i);
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(face.font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) a.cells[i].advance = advance;
    if (cp != ' ') glyphs[i] = TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255});
    if (!glyphs[i]) continue;
    // This replaces the whole cell, so the advance stored above is passed back in.
    a.cells[i] = {width, glyphs[i]->w, glyphs[i]->h, a.cells[i].advance};
    width += glyphs[i]->w + 2;
    a.height = std::max(a.height, glyphs[i]->h);
  }
  a.width = width;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, a.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (sheet) {
    // Clear white instead of clear black, so filtering at glyph edges does not mix in dark
    // fringes.
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
    for (int i = 0; i < 95; ++i)
      if (glyphs[i]) {
        // Copies colour and alpha unchanged instead of blending them into the sheet.
        SDL_SetSurfaceBlendMode(glyphs[i], SDL_BLENDMODE_NONE);
        SDL_Rect to{a.cells[i].x, 0, glyphs[i]->w, glyphs[i]->h};
        SDL_BlitSurface(glyphs[i], nullptr, sheet, &to);
      }
    a.texture = SDL_CreateTextureFromSurface(renderer_, sheet);
    if (a.texture) SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(sheet);
  }
  for (SDL_Surface* g : glyphs)
    if (g) SDL_FreeSurface(g);
  return a.texture ? &a : nullptr;
}

// The quads of one line, placed as DrawLine places its glyphs.
void TextRenderer::BatchRun(const Atlas& atlas, Face& face, std::string_view ascii, float x, float y, float k,
                            Color c) {
  auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  SDL_Color col{to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
  float iw = 1.0f / static_cast<float>(atlas.width), ih = 1.0f / static_cast<float>(std::max(1, atlas.height));
  uint32_t prev = 0;
  for (char ch : ascii) {
    auto cp = static_cast<uint32_t>(ch);
    if (prev) x += TTF_GetFontKerningSizeGlyphs32(face.font, prev, cp) * k;
    // Unchecked index: the caller must pass only ' ' to '~', as BatchCentred ensures. 'A' (65)
    // reads cell 33.
    const Atlas::Cell& g = atlas.cells[cp - ' '];
    if (g.w > 0) {
      float x0 = std::round(x), y0 = std::round(y), x1 = x0 + g.w * k, y1 = y0 + g.h * k;
      float u0 = g.x * iw, u1 = (g.x + g.w) * iw, v1 = g.h * ih;
      // Indices count from the start of the batch: the third quad begins at vertex 8 and adds
      // triangles 8, 9, 10 and 8, 10, 11.
      int base = static_cast<int>(batchVerts_.size());
      batchVerts_.push_back({{x0, y0}, col, {u0, 0}});
      batchVerts_.push_back({{x1, y0}, col, {u1, 0}});
      batchVerts_.push_back({{x1, y1}, col, {u1, v1}});
      batchVerts_.push_back({{x0, y1}, col, {u0, v1}});
      for (int d : {0, 1, 2, 0, 2, 3}) batchIdx_.push_back(base + d);
    }
    x += g.advance * k;
    prev = cp;
  }
}

void TextRenderer::BatchCentred(std::string_view utf8, Vec2 centre, float px, bool bold, Color color, Color shadow,
                                float shadowOffset) {
  // Bytes of multi-byte characters fail this test whether char is signed or not, and so do
  // newlines.
  bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char ch) { return ch >= ' ' && ch <= '~'; });
  Face* f = FaceFor(Bucket(px), bold);
  Atlas* atlas = f && ascii ? AtlasFor(*f, bold) : nullptr;
  if (!atlas) {  // one by one
    // Draws what is already queued first, so this line lands on top of earlier ones as the call
    // order demands.
    FlushBatch();
    Vec2 size = Measure(utf8, px, bold);
    if (shadow.a > 0)
      DrawLine(utf8, centre.x - size.x * 0.5f + shadowOffset, centre.y - size.y * 0.5f + shadowOffset, px, bold,
               shadow);
    DrawLine(utf8, centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, px, bold, color);
    return;
  }
  // One geometry call takes one texture, so a change of size bucket or weight ends the batch.
  if (batchTexture_ != atlas->texture) FlushBatch();
  batchTexture_ = atlas->texture;
  float k = px / f->size;
  float w = 0;
  uint32_t prev = 0;
  for (char ch : utf8) {
    auto cp = static_cast<uint32_t>(ch);
    if (prev) w += TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp) * k;
    w += atlas->cells[cp - ' '].advance * k;
    prev = cp;
  }
  float x = centre.x - w * 0.5f, y = centre.y - f->height * k * 0.5f;
  // The shadow's quads go in first because later triangles cover earlier ones.
  if (shadow.a > 0) BatchRun(*atlas, *f, utf8, x + shadowOffset, y + shadowOffset, k, shadow);
  BatchRun(*atlas, *f, utf8, x, y, k, color);
}

void TextRenderer::FlushBatch() {
  if (!batchIdx_.empty() && batchTexture_)
    SDL_RenderGeometry(renderer_, batchTexture_, batchVerts_.data(), static_cast<int>(batchVerts_.size()),
                       batchIdx_.data(), static_cast<int>(batchIdx_.size()));
  // clear() keeps the vectors' capacity, so later batches reuse the room.
  batchVerts_.clear();
  batchIdx_.clear();
  batchTexture_ = nullptr;
}

// Fills lines greedily, word by word. A single word wider than `maxWidth` is not split and gets a
// line of its own.
std::vector<std::string> TextRenderer::Wrap(std::string_view utf8, float px, bool bold, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
  // `<=` lets empty text, or the end after a final newline, still give a line: "a\n" becomes "a"
  // and "".
  while (start <= utf8.size()) {
    size_t nl = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && Measure(candidate, px, bold).x > maxWidth) {
        out.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace rf::sdl
