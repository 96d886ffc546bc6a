// Text of the SDL renderer: fonts by face and size, lines shaped with SDL_ttf (Arabic run by
// run), and the textures of the texts drawn, kept while they are used.
#include "platform/sdl/SdlText.h"

#include "base/DeveloperLog.h"
#include "platform/Files.h"
#include "platform/sdl/PixelRects.h"
#include "platform/sdl/DesktopRules.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace qa::sdl {

namespace {

constexpr long kTextUnusedFrames = 120;
constexpr std::size_t kMaxFonts = 12;  // beyond this, fonts unused for kTextUnusedFrames are closed
constexpr int kRefPoints = 100;
constexpr int kMaxFontPixels = 1000;

const char* fontFile(FontFace face)
{
    switch (face) {
    case FontFace::Ui: return "fonts/ComicNeue-Regular.otf";
    case FontFace::UiBold: return "fonts/ComicNeue-Bold.otf";
    case FontFace::Arabic: return "fonts/Amiri-Regular.ttf";
    }
    return "fonts/ComicNeue-Regular.otf";
}

}  // namespace

TextDrawer::TextDrawer(Canvas& canvas, Assets& assets) : canvas_(canvas), renderer_(canvas.renderer()), assets_(assets) {}

TextDrawer::~TextDrawer()
{
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

void TextDrawer::afterFrame()
{
    evictTexts();
    shapeComingTexts();
}

TTF_Font* TextDrawer::font(FontFace face, int pixels, bool ltr)
{
    int f = int(face);
    const std::string file = assets_.filePath(fontFile(face));
    if (refHeight_[std::size_t(f)] < 0) {
        refHeight_[std::size_t(f)] = 0;
        // Only a regular file: a FIFO in its place would hold the frame until something wrote to it.
        if (TTF_Font* ref = isRegularFile(file) ? TTF_OpenFont(file.c_str(), kRefPoints) : nullptr) {
            refHeight_[std::size_t(f)] = TTF_FontHeight(ref);
            TTF_CloseFont(ref);
        } else {
            developerLog(std::string("cannot open font ") + fontFile(face) + ": " +
                         (isRegularFile(file) ? TTF_GetError() : "not a regular file"));
        }
    }
    if (refHeight_[std::size_t(f)] == 0) return nullptr;
    bool variant = ltr && face == FontFace::Arabic;
    auto [it, added] = fonts_.try_emplace({f * 2 + int(variant), pixels});
    it->second.used = canvas_.frame();
    if (added) {
        int points = pointSizeFor(float(pixels), refHeight_[std::size_t(f)], kRefPoints);
        TTF_Font* font = isRegularFile(file) ? TTF_OpenFont(file.c_str(), points) : nullptr;
        if (font && face == FontFace::Arabic) {
            // Both are needed, or HarfBuzz leaves the letters unjoined.
            TTF_SetFontDirection(font, variant ? TTF_DIRECTION_LTR : TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(font, variant ? "Latn" : "Arab");
        }
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        it->second.font = font;
    }
    return it->second.font;
}

SDL_Surface* TextDrawer::renderLine(FontFace face, int pixels, const std::string& text, int* w, int* h, bool measureOnly,
                                     bool* whole)
{
    if (whole) *whole = true;
    const SDL_Color white{255, 255, 255, 255};
    if (face != FontFace::Arabic) {
        TTF_Font* f = font(face, pixels);
        if (!f) return nullptr;
        if (measureOnly) { TTF_SizeUTF8(f, text.c_str(), w, h); return nullptr; }
        return TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    bool rtl = false;
    std::vector<TextRun> runs = directionRuns(text, rtl);
    if (rtl) std::reverse(runs.begin(), runs.end());  // now left to right on screen
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    for (const TextRun& r : runs) {
        TTF_Font* f = font(face, pixels, !r.rtl);
        if (!f) return nullptr;
        std::string piece = text.substr(r.begin, r.size);
        if (measureOnly) {
            int pw = 0, ph = 0;
            TTF_SizeUTF8(f, piece.c_str(), &pw, &ph);
            width += pw;
            height = std::max(height, ph);
            continue;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, piece.c_str(), white);
        if (!s) {
            if (whole) *whole = false;
            continue;
        }
        if (runs.size() == 1) return s;
        parts.push_back(s);
        width += s->w;
        height = std::max(height, s->h);
    }
    if (measureOnly) { *w = width; *h = height; return nullptr; }
    SDL_Surface* line = parts.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (SDL_Surface* s : parts) {
        if (line) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, s->w, s->h};
            SDL_BlitSurface(s, nullptr, line, &dst);
        }
        x += s->w;
        SDL_FreeSurface(s);
    }
    return line;
}

SDL_Texture* TextDrawer::placed(const TextDraw& d, SDL_FRect& dst)
{
    if (d.text.empty() || d.color.a <= 0 || !(d.fontPixels > 0) || !(d.stretchX > 0)) return nullptr;
    if (holdOffScreen_) {
        Size out = canvas_.size();
        if (d.box.x + d.box.w <= 0 || d.box.y + d.box.h <= 0 || d.box.x >= float(out.w) || d.box.y >= float(out.h))
            return nullptr;
    }
    int pixels = std::clamp(int(std::lround(d.fontPixels)), 1, kMaxFontPixels);
    if (!font(d.face, pixels)) return nullptr;

    key_.clear();
    key_ += char('0' + int(d.face));
    key_ += std::to_string(pixels);
    key_ += '|';
    key_ += d.text;
    auto [m, measured] = measures_.try_emplace(key_);
    // A new line whose box is on the screen is shaped at once and measured from its pixels,
    // the size measuring it gives, instead of being shaped once to be measured and again to be
    // drawn; when it turns out wider than its box, it is shaped again wrapped.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shaped(nullptr, SDL_FreeSurface);
    if (measured) {
        Size out = canvas_.size();
        bool onScreen = d.box.x + d.box.w > 0 && d.box.y + d.box.h > 0 && d.box.x < float(out.w) && d.box.y < float(out.h);
        bool whole = false;
        if (onScreen && d.text.find('\n') == std::string::npos)
            shaped.reset(renderLine(d.face, pixels, d.text, nullptr, nullptr, false, &whole));
        if (shaped && whole) {
            m->second.w = shaped->w;
            m->second.h = shaped->h;
        } else {
            shaped.reset();
            renderLine(d.face, pixels, d.text, &m->second.w, &m->second.h, true);
        }
    }
    m->second.used = canvas_.frame();

    // A text far off the screen (on a panel waiting to slide in) is not shaped: it reaches at
    // most its measured width, and, wrapped, twice the lines that width needs in its box, past
    // every side of its box.
    float reachX = float(m->second.w) * d.stretchX;
    float lines = 1 + float(std::count(d.text.begin(), d.text.end(), '\n'));
    if (d.box.w > 0) lines += 2 * std::ceil(reachX / d.box.w);
    float reachY = lines * float(m->second.h);
    Size out = canvas_.size();
    if (d.box.x + d.box.w + reachX < 0 || d.box.y + d.box.h + reachY < 0 || d.box.x - reachX > float(out.w) ||
        d.box.y - reachY > float(out.h))
        return nullptr;

    // Wrap when the line is wider than its box; texts with line breaks always take the wrapped path.
    int wrap = -1;
    if (d.box.w > 0 && float(m->second.w) * d.stretchX > d.box.w + 0.5f)
        wrap = std::max(1, int(d.box.w / d.stretchX));
    else if (d.text.find('\n') != std::string::npos)
        wrap = 0;
    bool centred = d.align == TextAlign::MiddleCenter || d.align == TextAlign::UpperCenter;
    key_ += '|';
    key_ += std::to_string(wrap);
    key_ += centred ? 'c' : 'l';
    // Drawing into pixels of its own, the renderer would stretch the text every frame, and
    // differently where it is clipped: it is stretched once, into its texture.
    bool stretched = canvas_.direct() && d.stretchX != 1;
    if (stretched) {
        key_ += 's';
        std::uint32_t bits;  // the stretch exactly, as its bits (the browser's library has no std::bit_cast)
        std::memcpy(&bits, &d.stretchX, sizeof bits);
        key_ += std::to_string(bits);
    }

    auto [t, added] = texts_.try_emplace(key_);
    if (added) {
        SDL_Surface* s = nullptr;
        if (wrap >= 0) {
            // Wrapped lines are shaped in the direction of the whole text.
            bool rtl = false;
            if (d.face == FontFace::Arabic) directionRuns(d.text, rtl);
            TTF_Font* f = font(d.face, pixels, !rtl);
            TTF_SetFontWrappedAlign(f, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
            s = TTF_RenderUTF8_Blended_Wrapped(f, d.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
        } else {
            s = shaped ? shaped.release() : renderLine(d.face, pixels, d.text, nullptr, nullptr, false);
        }
        if (s) {
            t->second.w = t->second.shapedW = s->w;
            t->second.h = s->h;
            if (stretched) s = stretchedText(s, d.stretchX);
        }
        if (s) {
            t->second.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t->second.w = s->w;
            SDL_FreeSurface(s);
        }
        // A text that cannot be made (too large for a texture) stays failed until it is unused,
        // instead of being shaped again every frame.
        if (!t->second.texture) { t->second.used = canvas_.frame(); return nullptr; }
        canvas_.textureCreated();
        SDL_SetTextureBlendMode(t->second.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t->second.texture, SDL_ScaleModeLinear);
    }
    TextTexture& tex = t->second;
    if (!tex.texture) { tex.used = canvas_.frame(); return nullptr; }
    tex.used = canvas_.frame();
    float w = float(tex.shapedW) * d.stretchX, h = float(tex.h);
    Vec2 at = placeText(d.align, d.box, w, h);
    if (d.stretchX == 1) { at.x = std::round(at.x); at.y = std::round(at.y); }  // crisp glyphs
    dst = {at.x, at.y, w, h};
    // Stretched already: put at the whole pixels the renderer would have stretched it to.
    if (stretched) dst = {float(int(at.x)), float(int(at.y)), float(tex.w), h};
    return tex.texture;
}

SDL_Surface* TextDrawer::stretchedText(SDL_Surface* text, float stretchX)
{
    if (text->format->format != SDL_PIXELFORMAT_ARGB8888) {  // the one format the stretch takes
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(text);
        if (!(text = argb)) return nullptr;
    }
    int w = std::max(int(float(text->w) * stretchX), 1);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, text->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(text, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(text);
    return out;
}

void TextDrawer::draw(const TextDraw& d)
{
    SDL_FRect dst{};
    SDL_Texture* texture = placed(d, dst);
    if (!texture) return;
    // The text is rendered white once and coloured here, so fading a label makes no new textures.
    SDL_SetTextureColorMod(texture, byte(d.color.r), byte(d.color.g), byte(d.color.b));
    SDL_SetTextureAlphaMod(texture, byte(d.color.a));
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void TextDrawer::coming(const std::vector<TextDraw>& texts)
{
    if (canvas_.onDemand()) return;  // nothing is drawn but the pictures asked for
    comingTexts_ = texts;
    for (TextDraw& d : comingTexts_) d.color.a = 1;  // one fading in is shaped as well: it is shaped white
    std::reverse(comingTexts_.begin(), comingTexts_.end());  // taken from the back, in their order
}

void TextDrawer::shapeComingTexts()
{
    // A coming screen's texts are shaped in the frames of the click before it, up to about
    // two milliseconds after each frame, into the textures its first frame looks up.
    if (comingTexts_.empty()) return;
    const std::uint64_t start = SDL_GetPerformanceCounter(), budget = SDL_GetPerformanceFrequency() / 500;
    SDL_FRect dst{};
    while (!comingTexts_.empty() && SDL_GetPerformanceCounter() - start < budget) {
        placed(comingTexts_.back(), dst);
        comingTexts_.pop_back();
    }
}

void TextDrawer::evictTexts()
{
    if (canvas_.frame() % 30 != 0) return;
    std::erase_if(texts_, [&](auto& e) {
        if (canvas_.frame() - e.second.used <= kTextUnusedFrames) return false;
        if (e.second.texture) SDL_DestroyTexture(e.second.texture);
        return true;
    });
    std::erase_if(measures_, [&](auto& e) { return canvas_.frame() - e.second.used > kTextUnusedFrames; });
    if (fonts_.size() > kMaxFonts)
        std::erase_if(fonts_, [&](auto& e) {
            if (canvas_.frame() - e.second.used <= kTextUnusedFrames) return false;
            if (e.second.font) TTF_CloseFont(e.second.font);
            return true;
        });
}

}  // namespace qa::sdl
