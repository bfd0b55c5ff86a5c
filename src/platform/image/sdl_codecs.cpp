#include "platform/image/sdl_codecs.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/image/argb.h"
#include "platform/image/image_header.h"

namespace platform {
namespace {

constexpr int jpeg_quality = 90;

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

/// Larger than any picture the game can use, and small enough that a damaged header cannot make the decoder ask for
/// gigabytes before it finds that the pixels are missing.
constexpr int32_t max_decoded_side = 16384;

bool announces_usable_size(ByteView file) {
  const std::optional<math::Size> size = peek_image_size(file);
  return !size ||
         (size->width > 0 && size->height > 0 && size->width <= max_decoded_side && size->height <= max_decoded_side);
}

/// Names the decoder, so that none of the library's many others is ever handed a file.
Surface load_surface(ByteView file) {
  if (file.empty() || file.size() > std::numeric_limits<int>::max() || !announces_usable_size(file)) return nullptr;
  const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
  if (!stream) return nullptr;
  // The PNG decoder takes a short read for a whole one, and would go on through the stale bytes of its buffer.
  if (IMG_isPNG(stream.get())) return has_whole_png_chunks(file) ? Surface(IMG_LoadPNG_RW(stream.get())) : nullptr;
  if (IMG_isJPG(stream.get())) return Surface(IMG_LoadJPG_RW(stream.get()));
  if (IMG_isBMP(stream.get())) return Surface(IMG_LoadBMP_RW(stream.get()));
  return nullptr;
}

/// Straight into the image where SDL can, without a converted surface between: decoding large pictures is slow enough.
std::optional<Image> to_argb_image(SDL_Surface& surface) {
  Image image({surface.w, surface.h});
  const auto into_image = [&](const SDL_Surface& source) {
    return SDL_ConvertPixels(source.w, source.h, source.format->format, source.pixels, source.pitch,
                             SDL_PIXELFORMAT_ARGB8888, image.pixels().data(),
                             static_cast<int>(image.row(0).size_bytes())) == 0;
  };
  // Palettes and transparent colours need a whole surface conversion.
  if (!SDL_ISPIXELFORMAT_INDEXED(surface.format->format) && !SDL_HasColorKey(&surface)) {
    return into_image(surface) ? std::optional(std::move(image)) : std::nullopt;
  }
  const Surface converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
  return converted && into_image(*converted) ? std::optional(std::move(image)) : std::nullopt;
}

bool is_opaque(const Image& image) {
  return std::ranges::all_of(image.pixels(), [](uint32_t pixel) { return argb::alpha(pixel) == 255; });
}

Surface to_surface(const Image& image, ImageChannels channels) {
  const uint32_t format = channels == ImageChannels::Argb ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 0, format));
  if (!surface) return nullptr;
  const int error =
      SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_ARGB8888, image.pixels().data(),
                        static_cast<int>(image.row(0).size_bytes()), format, surface->pixels, surface->pitch);
  return error == 0 ? std::move(surface) : nullptr;
}

/// A stream that can only be written to, and appends to `file`.
SDL_RWops appending_stream(Bytes& file) {
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &file;
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    Bytes& bytes = *static_cast<Bytes*>(self->hidden.unknown.data1);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size * count);
    return count;
  };
  return stream;
}

template <class Save>
std::optional<Bytes> encode(const Image& image, ImageChannels channels, Save save) {
  start_image_codecs();
  const Surface surface = to_surface(image, channels);
  Bytes file;
  SDL_RWops stream = appending_stream(file);
  if (!surface || save(surface.get(), &stream) != 0) return std::nullopt;
  return file;
}

}  // namespace

// The codecs would start themselves on first use, but not safely from two threads at once.
Result start_image_codecs() {
  constexpr int codecs = IMG_INIT_PNG | IMG_INIT_JPG;
  static const bool started = (IMG_Init(codecs) & codecs) == codecs;
  return started ? Result::Ok : Result::Fail;
}

std::optional<DecodedImage> decode_png_jpeg_or_bmp(ByteView file) {
  start_image_codecs();
  const Surface surface = load_surface(file);
  if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
  const bool has_alpha_channel = surface->format->Amask != 0;
  std::optional<Image> image = to_argb_image(*surface);
  if (!image) return std::nullopt;

  DecodedImage decoded;
  decoded.image = std::move(*image);
  // A palette or a transparent colour can give alpha to a file that has no such channel.
  decoded.channels = has_alpha_channel || !is_opaque(decoded.image) ? ImageChannels::Argb : ImageChannels::Rgb;
  return decoded;
}

std::optional<Bytes> encode_png(const Image& image, ImageChannels channels) {
  return encode(image, channels, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

std::optional<Bytes> encode_jpeg(const Image& image) {
  return encode(image, ImageChannels::Rgb,
                [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SaveJPG_RW(surface, out, 0, jpeg_quality); });
}

}  // namespace platform
