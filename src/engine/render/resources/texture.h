// Pictures. They are decoded at their first use, or on another thread as soon as something is about to show them, and
// reach the graphics card when first drawn, so a run that never draws pays for neither.
#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/geometry.h"

namespace Engine {

using Pixel = glm::u8vec4;

/// Clamps each channel.
Pixel ToPixel(Color color);

/// Pixels row by row from the bottom left. A picture's colours are premultiplied by its alpha.
struct Bitmap {
    /// Nothing for bytes that are not a picture.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    std::string EncodePng() const;
    /// The next level of a mipmap: half the size, rounded down but at least 1, each pixel the mean of the two by two
    /// that it covers.
    Bitmap Halved() const;

    Pixel& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Size.x + x]; }
    Pixel At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Size.x + x]; }

    Vec2i Size;
    std::vector<Pixel> Pixels;
};

/// A picture from a file, or pixels given by code. A missing or damaged file is logged and shows as a magenta chequer.
class Texture : public Asset {
public:
    static void Describe(Type<Texture>& type);
    bool IsShared() const override { return true; }

    Vec2i Size() const;
    /// Waits for a decoding that `DecodeAhead` started, and decodes the file again after `LetGoOfPixels`.
    const Bitmap& Picture() const;

    /// Frees the decoded pixels once the graphics card has its own copy, when the file can give them again: pixels
    /// given by code or edited stay. The size stays known.
    void LetGoOfPixels() const;
    /// Whether memory on this side is kept for decoded pixels.
    bool HoldsPixels() const { return Bitmap_.Pixels.capacity() > 0; }
    /// Whether its pixels were let go, and its file can give them again.
    bool CanDecodeAgain() const { return LetGo_; }
    /// Told by the graphics card when it drops its copy: the next use decodes the file again, and `DecodeAhead` can
    /// start that early.
    void LeftTheCard() const { OffCard_ = LetGo_; }

    /// Starts decoding the file on another thread, for a picture that is about to be shown.
    void DecodeAhead() const;

    /// Whether every pixel is known to be wholly opaque, without waiting for a decoding or decoding again: false
    /// while that is not known.
    bool IsKnownOpaque() const;

    /// 1 unless the texture is a volume.
    int Depth() const { return Depth_; }

    /// Replaces the contents. A volume's layers follow one another; the values reach the shaders unchanged.
    void SetPixels(Vec2i size, std::vector<Pixel> pixels, int depth = 1);

    /// For changing some pixels in place.
    Bitmap& Edit();

    /// Changes with the contents.
    int Revision() const { return Revision_; }

    /// Its pixels are drawn on the graphics card and never reach the processor (see `RenderTexture`).
    bool OnCard() const { return OnCard_; }

    PackedFile File;
    bool Repeat = false;
    bool Smooth = true;
    bool Mipmaps = true;

protected:
    /// Gives it a size, and no pixels on this side.
    void KeepOnCard(Vec2i size);

private:
    struct Decoding;

    mutable Bitmap Bitmap_;
    mutable std::shared_ptr<Decoding> Decoding_;
    int Depth_ = 1;
    int Revision_ = 0;
    bool OnCard_ = false;
    /// The pixels are the file's own, as decoded.
    mutable bool FromFile_ = false;
    /// They were freed after an upload, and `Bitmap_` keeps only the size.
    mutable bool LetGo_ = false;
    /// Let go, and the card no longer has them either.
    mutable bool OffCard_ = false;
    /// Whether the pixels of `OpaqueRevision_` were all opaque.
    mutable bool Opaque_ = false;
    mutable int OpaqueRevision_ = -1;
};

/// A picture for the interface or a sprite renderer.
class Sprite : public Texture {
public:
    static void Describe(Type<Sprite>& type);

    /// The pixels that do not stretch when it is sliced: left, bottom, right, top.
    Vec4 Border;
    /// From 0 to 1.
    Vec2 Pivot{0.5f};
    float PixelsPerUnit = 100.0f;
};

}  // namespace Engine
