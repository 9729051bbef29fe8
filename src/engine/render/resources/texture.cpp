/*
 * Decodes, shrinks and encodes pictures, and tracks where a texture's pixels are: in memory, being
 * decoded on a thread, let go, or on the card alone. `DecodeAhead` may start the work early, and
 * `Picture` collects its result or decodes on the spot. `LetGoOfPixels` frees what the file can
 * give again. `SetPixels`, `KeepOnCard` and `Edit` raise the revision, while decoding leaves it
 * alone, since the contents are the same.
 */
#include "engine/render/resources/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <future>

#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

Bitmap Chequer() {
    constexpr int Side = 64;
    Bitmap image{{Side, Side}, std::vector<Pixel>(Side * Side)};
    for (int y = 0; y < Side; ++y) {
        // Bit 16 of the exclusive or flips every 16 pixels along either axis: (16, 0) is magenta,
        // (16, 16) black again.
        for (int x = 0; x < Side; ++x) image.At(x, y) = (x ^ y) & 16 ? Pixel(255, 0, 255, 255) : Pixel(0, 0, 0, 255);
    }
    return image;
}

std::optional<Bitmap> Checked(const PackedFile& file, std::optional<Bitmap> image) {
    if (!image) Log::Error("The picture {} is damaged", file.Name());
    return image;
}

std::optional<Bitmap> LoadImage(const PackedFile& file) {
    const std::optional<std::string> bytes = file.ReadBytes();
    return bytes ? Checked(file, Bitmap::Decode(*bytes)) : std::nullopt;
}

}  // namespace

Pixel ToPixel(Color color) {
    // The conversion to bytes cuts off fractions, so adding a half rounds to nearest: 0.5 becomes
    // 128, and 1 stays 255.
    return {glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f};
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    Bitmap image;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &image.Size.x, &image.Size.y, nullptr, 4),
        &stbi_image_free);
    if (!decoded) return std::nullopt;

    image.Pixels.resize(static_cast<size_t>(image.Size.x) * image.Size.y);
    const stbi_uc* from = decoded.get();
    // The decoder gives the top row first, while a bitmap starts at the bottom, so rows are filled
    // from the last one down.
    for (int y = image.Size.y - 1; y >= 0; --y) {
        Pixel* to = &image.At(0, y);
        for (int x = 0; x < image.Size.x; ++x, from += 4) {
            const int alpha = from[3];
            // Colours are multiplied by alpha here: 200 at alpha 128 is stored as 100.
            to[x] = alpha == 255 ? Pixel(from[0], from[1], from[2], 255)
                                 : Pixel(from[0] * alpha / 255, from[1] * alpha / 255, from[2] * alpha / 255, alpha);
        }
    }
    return image;
}

Bitmap Bitmap::Halved() const {
    Bitmap half{glm::max(Size / 2, 1), {}};
    half.Pixels.resize(static_cast<size_t>(half.Size.x) * half.Size.y);
    for (int y = 0; y < half.Size.y; ++y) {
        // The limits matter when a side is 1 pixel: its only row or column is then counted twice.
        // With an odd side above 1 the last one is left out, so a width of 5 gives 2 pixels from
        // columns 0 to 3.
        const Pixel* below = &Pixels[static_cast<size_t>(std::min(2 * y, Size.y - 1)) * Size.x];
        const Pixel* above = &Pixels[static_cast<size_t>(std::min(2 * y + 1, Size.y - 1)) * Size.x];
        for (int x = 0; x < half.Size.x; ++x) {
            const int left = std::min(2 * x, Size.x - 1);
            const int right = std::min(2 * x + 1, Size.x - 1);
            const glm::ivec4 sum =
                glm::ivec4(below[left]) + glm::ivec4(below[right]) + glm::ivec4(above[left]) + glm::ivec4(above[right]);
            // Adding 2 rounds to nearest. As colours are premultiplied, transparent pixels do not
            // bleed their colour into the mean.
            half.At(x, y) = Pixel((sum + 2) / 4);
        }
    }
    return half;
}

std::string Bitmap::EncodePng() const {
    std::vector<Pixel> topDown;
    topDown.reserve(Pixels.size());
    for (int y = Size.y - 1; y >= 0; --y) {
        for (int x = 0; x < Size.x; ++x) {
            const Pixel pixel = At(x, y);
            // PNG stores colours not multiplied by alpha, so this divides it out: 100 at alpha 128
            // becomes 199. The lower limit avoids dividing by zero, and the upper one catches
            // colours brighter than their alpha.
            topDown.emplace_back(glm::min(glm::ivec3(pixel) * 255 / std::max<int>(pixel.a, 1), 255), pixel.a);
        }
    }
    std::string bytes;
    // It captures nothing, because the library takes a plain function pointer; the string travels
    // as the context argument.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &bytes, Size.x, Size.y, 4, topDown.data(), Size.x * 4);
    return bytes;
}

void Texture::Describe(Type<Texture>& type) {
    type.Field("File", &Texture::File, Required);
    type.Field("Repeat", &Texture::Repeat);
    type.Field("Smooth", &Texture::Smooth);
    type.Field("Mipmaps", &Texture::Mipmaps);
}

struct Texture::Decoding {
    std::string Bytes;
    /// Declared last, so that it is the first to go, and waits for the thread before the bytes are freed.
    std::future<std::optional<Bitmap>> Result;
};

const Bitmap& Texture::Picture() const {
    if (Bitmap_.Pixels.empty() && !OnCard_) {
        // A failure on the thread is logged here, when the result is collected, which may wait for
        // the thread to finish.
        std::optional<Bitmap> decoded = Decoding_ ? Checked(File, Decoding_->Result.get()) : LoadImage(File);
        Decoding_ = nullptr;
        // False for the chequer, so `LetGoOfPixels` never frees it.
        FromFile_ = decoded.has_value();
        Bitmap_ = decoded ? std::move(*decoded) : Chequer();
        LetGo_ = OffCard_ = false;
    }
    return Bitmap_;
}

Vec2i Texture::Size() const {
    // Pixels that were let go leave their size behind, so asking for it does not decode the file
    // again.
    return LetGo_ ? Bitmap_.Size : Picture().Size;
}

bool Texture::IsKnownOpaque() const {
    if (OpaqueRevision_ == Revision_) return Opaque_;
    // An unknown answer is not stored, so a later call can still find the real one.
    if (OnCard_ || Decoding_ || Bitmap_.Pixels.empty()) return false;
    Opaque_ = std::ranges::all_of(Bitmap_.Pixels, [](const Pixel& pixel) { return pixel.a == 255; });
    OpaqueRevision_ = Revision_;
    return Opaque_;
}

void Texture::LetGoOfPixels() const {
    if (!FromFile_ || !HoldsPixels()) return;
    // What the file gives back is the same, so this stays known.
    IsKnownOpaque();
    // Assigning `{}` would empty the list and keep its storage, which is the whole picture.
    std::vector<Pixel>().swap(Bitmap_.Pixels);
    LetGo_ = true;
}

void Texture::DecodeAhead() const {
    // Nothing to start when the pixels are here, the card still has them, a decoding is under way,
    // or there is no file.
    if (!Bitmap_.Pixels.empty() || (LetGo_ && !OffCard_) || OnCard_ || Decoding_ || File.Name().empty()) return;
    std::optional<std::string> bytes = File.ReadBytes();
    if (!bytes) {
        Bitmap_ = Chequer();
        return;
    }
    auto decoding = std::make_shared<Decoding>(std::move(*bytes));
    try {
        // The thread reads the bytes inside the shared `Decoding`, which stays where it is when
        // the pointer to it moves.
        decoding->Result = std::async(std::launch::async, [&bytes = decoding->Bytes] { return Bitmap::Decode(bytes); });
    } catch (const std::system_error&) {
        return;  // With no thread to spare, it decodes when it is first drawn.
    }
    Decoding_ = std::move(decoding);
}

void Texture::SetPixels(Vec2i size, std::vector<Pixel> pixels, int depth) {
    // Checked before anything changes, so a refused call leaves the texture as it was. The 64-bit
    // product cannot wrap as an `int` would; 2 by 2 with a depth of 3 needs 12 pixels.
    if (size.x < 1 || size.y < 1 || depth < 1 || std::ssize(pixels) != int64_t{size.x} * size.y * depth) {
        throw std::invalid_argument("The number of pixels does not match the texture's size");
    }
    Bitmap_ = {size, std::move(pixels)};
    // Dropping an unfinished decoding waits for its thread.
    Decoding_ = nullptr;
    FromFile_ = LetGo_ = OffCard_ = false;
    Depth_ = depth;
    OnCard_ = false;
    ++Revision_;
}

void Texture::KeepOnCard(Vec2i size) {
    Bitmap_ = {size, {}};
    Decoding_ = nullptr;
    FromFile_ = LetGo_ = OffCard_ = false;
    Depth_ = 1;
    // With this set, `Picture` takes the empty pixel list as it is and does not go to the file.
    OnCard_ = true;
    ++Revision_;
}

Bitmap& Texture::Edit() {
    // Brings the pixels back first if they were let go or never decoded.
    Picture();
    // Its file no longer gives these pixels back.
    FromFile_ = false;
    // The revision rises when the pixels are handed out, not when they are written, so each new
    // round of changes needs its own call.
    ++Revision_;
    return Bitmap_;
}

void Sprite::Describe(Type<Sprite>& type) {
    type.Extends<Texture>();
    type.Field("Border", &Sprite::Border);
    type.Field("Pivot", &Sprite::Pivot);
    type.Field("PixelsPerUnit", &Sprite::PixelsPerUnit);
}

}  // namespace Engine
