#include "platform/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/gui_widgets.h"

namespace rf::sdl {
namespace {
constexpr int kBuckets[] = {8,  9,  10, 11, 12, 13, 14, 16, 18,  20,  22,  24,  27,  30,  34,  38,
                            42, 48, 54, 60, 68, 76, 86, 96, 108, 122, 136, 152, 170, 192, 216, 240};
constexpr size_t kMaxGlyphs = 6000;

// Calls fn with each code point of `utf8`. Plain ASCII (numbers, most
// labels) is walked byte by byte, without decoding into a list first.
template <class Fn>
void ForEachCodePoint(std::string_view utf8, Fn&& fn) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    for (char ch : utf8) fn(static_cast<uint32_t>(ch));
    return;
  }
  for (uint32_t cp : gui::DecodeUtf8(utf8)) fn(cp);
}
}  // namespace

std::string TextRenderer::FindFont(bool bold, std::string* searched) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("RINGFIRE_FONT_DIR")) dirs.emplace_back(env);
  dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                           "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/system/fonts"});
  if (const char* base = SDL_GetBasePath()) {
    dirs.emplace_back(std::string(base) + "fonts");
    SDL_free(const_cast<char*>(base));
  }
  std::string list;
  for (auto& d : dirs) {
    std::string p = d + "/" + file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    list += (list.empty() ? "" : ", ") + d;
  }
  if (searched) *searched = list;
  return "";
}

TextRenderer::~TextRenderer() {
  ClearGlyphs();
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
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("the font library did not start: ") + TTF_GetError();
    return false;
  }
  if (!FaceFor(Bucket(20), false)) {
    error = "the font \"" + regularPath_ + "\" cannot be opened: " + TTF_GetError();
    return false;
  }
  return true;
}

int TextRenderer::Bucket(float px) const {
  for (int b : kBuckets)
    if (b >= px) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

TextRenderer::Face* TextRenderer::FaceFor(int bucket, bool bold) {
  int key = bucket * 2 + (bold ? 1 : 0);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
  Face f;
  f.size = bucket;
  f.font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), bucket);
  if (f.font) {
    TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
    f.height = TTF_FontHeight(f.font);
  }
  auto& slot = faces_[key] = f;
  return slot.font ? &slot : nullptr;
}

void TextRenderer::ClearGlyphs() {
  for (auto& [k, g] : glyphs_)
    if (g.texture) SDL_DestroyTexture(g.texture);
  glyphs_.clear();
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(Face& face, bool bold, uint32_t cp) {
  uint64_t key = (static_cast<uint64_t>(face.size * 2 + (bold ? 1 : 0)) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= kMaxGlyphs) ClearGlyphs();
  Glyph g;
  uint32_t shown = TTF_GlyphIsProvided32(face.font, cp) ? cp : 0xfffd;
  int minx, maxx, miny, maxy, advance = 0;
  if (TTF_GlyphMetrics32(face.font, shown, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  if (shown != ' ' && shown != '\t') {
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

float TextRenderer::LineHeight(float px, bool bold) {
  Face* f = FaceFor(Bucket(px), bold);
  return f ? f->height * (px / f->size) : px * 1.2f;
}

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
  auto to8 = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  uint32_t prev = 0;
  ForEachCodePoint(utf8, [&](uint32_t cp) {
    if (prev) x += TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp) * k;
    const Glyph& g = GlyphFor(*f, bold, cp);
    if (g.texture) {
      SDL_SetTextureColorMod(g.texture, to8(c.r), to8(c.g), to8(c.b));
      SDL_SetTextureAlphaMod(g.texture, to8(c.a));
      SDL_FRect dst{std::round(x), std::round(y), g.w * k, g.h * k};
      SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
    }
    x += g.advance * k;
    prev = cp;
  });
}

std::vector<std::string> TextRenderer::Wrap(std::string_view utf8, float px, bool bold, float maxWidth) {
  std::vector<std::string> out;
  size_t start = 0;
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
