/*
 * Opens fonts by size and weight on first use, renders each distinct text into a pixel buffer and
 * keeps both in maps. A request goes from picture to font; a failure at start leaves a stored
 * reason that makes later font requests return null. The frame counter stamps each picture handed
 * out, and endFrame advances it and drops the pictures left unused too long.
 */
#include "platform/render/text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace sl::render {

namespace {
// A picture last used in frame 10 survives until the counter reaches 191, since 190 - 10 is not
// yet above the limit.
constexpr long kKeepFrames = 180;
}

TextCache::TextCache(std::string fontFile) : fontFile_(std::move(fontFile)) {
    std::filesystem::path bold =
        std::filesystem::path(fontFile_).parent_path() / "DejaVuSans-Bold.ttf";
    boldFile_ = std::filesystem::exists(bold) ? bold.string() : fontFile_;
    // SDL2_ttf counts its users: each cache starts and ends its own use.
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return;
    }
    // Set only after a successful start, so the destructor never calls TTF_Quit without a matching
    // TTF_Init. A missing font file still counts as started.
    initialised_ = true;
    if (!std::filesystem::exists(fontFile_))
        error_ = "no font at " + fontFile_ + " (install fonts-dejavu-core)";
}

// Fonts must be closed before TTF_Quit shuts the library down.
TextCache::~TextCache() {
    for (auto& [key, f] : fonts_) {
        if (f)
            TTF_CloseFont(f);
    }
    if (initialised_)
        TTF_Quit();
}

bool TextCache::ready(std::string& error) const {
    error = error_;
    return error_.empty();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    if (!error_.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldFile_ : fontFile_).c_str(), pixelSize);
    // A failed open is stored as null too, so the file is not tried again at this size.
    fonts_[key] = f;
    return f;
}

int TextCache::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

const TextPicture* TextCache::picture(const std::string& text, int pixelSize, int wrapWidth,
                                      bool bold, LineAlign lineAlign) {
    if (text.empty())
        return nullptr;
    auto key = std::make_tuple(text, pixelSize, wrapWidth, bold, lineAlign);
    auto it = pictures_.find(key);
    if (it != pictures_.end()) {
        it->second->lastUsed = frame_;
        return it->second.get();
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f)
        return nullptr;
    SDL_Color white{255, 255, 255, 255};
    // The wrapped renderer also breaks lines at '\n'. The fonts are shared
    // by all sizes' texts, so the line alignment is set for each rendering.
    TTF_SetFontWrappedAlign(f, lineAlign == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : lineAlign == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
    // A negative wrap width becomes 0, which breaks lines only at newlines.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!rendered)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return nullptr;
    auto pic = std::make_unique<TextPicture>();
    pic->width = rgba->w;
    pic->height = rgba->h;
    pic->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch may exceed width * 4, while the
    // picture is packed.
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(src, src + rgba->w * 4, pic->rgba.begin() + static_cast<long>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // A fresh version per picture: a later picture may reuse the address.
    static uint64_t nextVersion = 1;
    pic->version = nextVersion++;
    pic->lastUsed = frame_;
    // The map owns the picture through a unique_ptr, so this address holds while other entries
    // come and go.
    const TextPicture* out = pic.get();
    pictures_[key] = std::move(pic);
    return out;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second->lastUsed > kKeepFrames)
            it = pictures_.erase(it);
        else
            ++it;
    }
}

}  // namespace sl::render
