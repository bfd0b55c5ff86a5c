/*
 * Parses SVG text with librsvg, draws it on a cairo image surface and encodes that surface as PNG
 * bytes in memory. The C objects sit in owning pointers, so a throw releases them as well as a
 * return. Failures that the libraries report leave as std::runtime_error.
 */
#include "assets/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

#include "platform/data/byte_writer.h"
#include "platform/math/convert.h"

namespace assets {
namespace {

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

[[noreturn]] void throw_error(GError* error) {
  // Holds the error while its message is copied into the exception, and frees it as the throw
  // unwinds.
  const Owned<GError, g_error_free> owned(error);
  throw std::runtime_error(owned->message);
}

platform::Bytes encode_png(cairo_surface_t* surface) {
  // Cairo hands over the file in pieces. Only a lambda without captures converts to its C
  // callback, so the writer comes in through the untyped pointer.
  const auto append = [](void* out, const unsigned char* data, unsigned size) {
    static_cast<platform::ByteWriter*>(out)->write_bytes({data, size});
    return CAIRO_STATUS_SUCCESS;
  };
  platform::ByteWriter out;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &out);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  return out.take();
}

}  // namespace

platform::Bytes convert_picture(std::string_view source) {
  GError* error = nullptr;
  const Owned<RsvgHandle, g_object_unref> drawing(
      rsvg_handle_new_from_data(platform::text_bytes(source).data(), source.size(), &error));
  if (!drawing) throw_error(error);

  RsvgRectangle area{};
  if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing.get(), &area.width, &area.height)) {
    throw std::runtime_error("the drawing states no width and height");
  }
  // Rounds up so that no part of a pixel is cut off: a width of 100.2 gets 101 pixels, while the
  // drawing itself stays 100.2 wide.
  const Owned<cairo_surface_t, cairo_surface_destroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, math::ceil_to_int(area.width), math::ceil_to_int(area.height)));
  const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
  if (!rsvg_handle_render_document(drawing.get(), canvas.get(), &area, &error)) throw_error(error);
  return encode_png(surface.get());
}

}  // namespace assets
