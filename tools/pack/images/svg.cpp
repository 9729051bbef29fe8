/*
 * Renders SVG markup to PNG bytes in memory with librsvg and cairo: the elements are wrapped in a
 * document, parsed, drawn on a surface and encoded. Each library object is owned by a smart
 * pointer, so it is released when a later step throws.
 */
#include "pack/images/svg.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

namespace Pack {
namespace {

// A `unique_ptr` does not call its release function on null, so a failed call's null result may be
// wrapped before the error is looked at.
template <class T, class Release>
auto Owned(T* object, Release release) {
    return std::unique_ptr<T, Release>(object, release);
}

void ThrowIf(GError* error) {
    // The message is copied into the exception before the temporary owner frees the error at the
    // end of the statement.
    if (error) throw std::runtime_error(std::string("cannot draw the SVG: ") + Owned(error, &g_error_free)->message);
}

// cairo hands over the PNG in pieces, so each call appends to the same string.
cairo_status_t Append(void* bytes, const unsigned char* data, unsigned length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string RenderSvg(const std::string& elements, Engine::Vec2 size, Engine::Vec2i pixels) {
    // The viewBox is in drawing units and the viewport below in pixels: a size of 48 on 96 pixels
    // doubles everything. Filters work in linear RGB unless told otherwise, hence the sRGB
    // attribute.
    const std::string document = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" color-interpolation-filters="sRGB">{}</svg>)",
        size.x, size.y, elements);
    GError* error = nullptr;
    const auto handle =
        Owned(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
              &g_object_unref);
    ThrowIf(error);

    const auto surface =
        Owned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.x, pixels.y), &cairo_surface_destroy);
    const auto context = Owned(cairo_create(surface.get()), &cairo_destroy);
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixels.x), static_cast<double>(pixels.y)};
    rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
    ThrowIf(error);

    std::string png;
    // cairo's success status is zero, so any other value counts as a failure.
    if (cairo_surface_write_to_png_stream(surface.get(), Append, &png))
        throw std::runtime_error("cannot encode the picture");
    return png;
}

}  // namespace Pack
