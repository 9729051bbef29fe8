/*
 * Keeps copies of shaders, pictures, meshes and drawing targets on the graphics card, in maps
 * keyed by their originals, and makes each copy when it is first asked for. To draw, `Use` picks a
 * program with its fixed state and values, `GeometryOf` gives the triangles, and `Bind` puts a
 * picture on a texture unit. Textures and meshes carry a revision number, and a copy is filled
 * again when its number differs from the original's. `Sweep` drops entries whose original is gone,
 * along with big idle pictures. OpenGL's own bindings are shared state here: several helpers write
 * to whatever is bound, so callers must bind first.
 */
#include "engine/render/gl/device.h"

#include <bit>

#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/render/drawing.h"

namespace Engine::Gl {
namespace {

/// The prologue's plates once the prologue is over, or the loading screen's picture while the game plays, are
/// pictures of the whole screen that would otherwise stay on the card for as long as their scene lives. Smaller ones
/// stay: they cost little, and the windows and icons of screens that come and go would be decoded again and again.
constexpr double IdleSeconds = 3.0;
// A picture of exactly 1024 by 1024 can be dropped and one of 1024 by 1000 stays. At four bytes a
// pixel the limit is 4 MiB on the card.
constexpr int64_t LeastPixelsToDrop = 1024 * 1024;

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

// Colours are taken as already multiplied by their alpha, so the source factor is one:
// half-covering white arrives as 0.5 and adds 0.5 to what is left of the background. The additive
// and multiplying blends leave the target's alpha as it was. For an opaque shader the old blend
// function stays set, which is harmless while blending is off.
void ApplyState(const Shader& shader) {
    SetEnabled(GL_BLEND, shader.Blend != Blend::Opaque);
    if (shader.Blend == Blend::Alpha) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (shader.Blend == Blend::Additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    if (shader.Blend == Blend::Multiply) glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    SetEnabled(GL_CULL_FACE, shader.Cull != Cull::None);
    glCullFace(shader.Cull == Cull::Front ? GL_FRONT : GL_BACK);
    glFrontFace(GL_CW);
    SetEnabled(GL_DEPTH_TEST, shader.DepthTest);
    glDepthFunc(shader.DepthCompare == DepthCompare::Greater  ? GL_GREATER
                : shader.DepthCompare == DepthCompare::Always ? GL_ALWAYS
                                                              : GL_LEQUAL);
    // Translucent things are tested against depth but do not write it, so they do not hide what is
    // drawn behind them later. The mask also governs `glClear`: depth cannot be cleared after a
    // translucent shader until the mask is on again.
    glDepthMask(shader.Blend == Blend::Opaque);
}

// Writes into the texture bound on the active unit, whose storage must already have this level at
// this size.
void UploadLevel(int level, const Bitmap& image) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.Size.x, image.Size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.Pixels.data());
}

/// The mipmaps are made here rather than by the driver: a software renderer compiles a shader for each kind of picture
/// that it makes them for, and at launch that took longer than all the rest of the first frame.
void Upload(const Texture& texture, GLenum target, int levels) {
    const Bitmap& image = texture.Picture();
    if (target == GL_TEXTURE_3D) {
        glTexSubImage3D(target, 0, 0, 0, 0, image.Size.x, image.Size.y, texture.Depth(), GL_RGBA, GL_UNSIGNED_BYTE,
                        image.Pixels.data());
    } else {
        UploadLevel(0, image);
    }
    // Each level is made from the one before it. `larger` points at `smaller` from the second
    // round on, which works because the halved picture is finished before the assignment replaces
    // its source.
    const Bitmap* larger = &image;
    Bitmap smaller;
    for (int level = 1; level < levels; ++level) {
        smaller = larger->Halved();
        UploadLevel(level, smaller);
        larger = &smaller;
    }
    const GLint filter = texture.Smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    // With mipmaps the nearest level is chosen and smoothed within, even for a texture that is not
    // `Smooth`; that setting then only decides how it looks enlarged.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        glTexParameteri(target, axis, texture.Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

/// Down to one pixel; a volume has none but its own.
int LevelsOf(const Texture& texture, GLenum target) {
    if (!texture.Mipmaps || target != GL_TEXTURE_2D) return 1;
    // The bit width of the longer side counts the halvings down to one: 300 by 100 gives 9, for
    // 300, 150, 75, 37, 18, 9, 4, 2 and 1.
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(texture.Size().x, texture.Size().y))));
}

// Sums, for each place, the normals of the triangle corners that meet there, then gives the sum's
// direction to all vertices in that place. Weighting by the corner's angle keeps a face's share
// the same however it is cut: one corner of 90 degrees counts as much as two of 45.
std::vector<Vertex> WithWeldedNormals(const MeshData& mesh) {
    // Positions are matched to a thousandth of a unit: 0.1231 and 0.1234 both become 123, while
    // 0.1236 becomes 124.
    const auto place = [](const Vertex& vertex) {
        const Vec3 rounded = glm::round(vertex.Position * 1000.0f);
        return std::array{rounded.x, rounded.y, rounded.z};
    };
    std::map<std::array<float, 3>, Vec3> sums;
    // Adding to `first` rather than subtracting from the size keeps an empty list from wrapping
    // round, and one or two leftover indices are passed over.
    for (size_t first = 0; first + 2 < mesh.Indices.size(); first += 3) {
        for (size_t corner = 0; corner < 3; ++corner) {
            const auto at = [&](size_t step) { return mesh.Vertices[mesh.Indices[first + (corner + step) % 3]]; };
            const Vec3 one = Normalized(at(0).Position - at(1).Position);
            const Vec3 other = Normalized(at(0).Position - at(2).Position);
            // The two sides of a cloak cancel out, and then the way out of each triangle points over its hem.
            sums[place(at(0))] += (at(0).Normal + Normalized(one + other)) * Angle(one, other);
        }
    }
    std::vector<Vertex> vertices = mesh.Vertices;
    for (Vertex& vertex : vertices) vertex.Normal = Normalized(sums[place(vertex)]);
    return vertices;
}

/// The vertices and the indices that name them, with each vertex that repeats another exactly named by the first of
/// them: the software renderer shades a vertex once for all the triangles nearby that name it, but twice when it
/// comes twice. Flat shading repeats a corner wherever two faces meet in one plane.
struct UniqueVertices {
    // The map's keys are views into `all`, so `all` must not grow or move while they are in use.
    // For vertices A, B, A, C the list becomes A, B, C and `renamed` is 0, 1, 0, 2, so index 3
    // turns into 2. Comparison is by bytes, so 0.0 and -0.0 stay apart.
    UniqueVertices(std::vector<Vertex> all, std::span<const uint32_t> indices) {
        const auto bytesOf = [&](uint32_t index) {
            return std::string_view(reinterpret_cast<const char*>(&all[index]), sizeof(Vertex));
        };
        std::unordered_map<std::string_view, uint32_t> first;
        std::vector<uint32_t> renamed(all.size());
        for (uint32_t index = 0; index < all.size(); ++index) {
            const auto [found, isNew] = first.try_emplace(bytesOf(index), static_cast<uint32_t>(Vertices.size()));
            if (isNew) Vertices.push_back(all[index]);
            renamed[index] = found->second;
        }
        Indices.reserve(indices.size());
        for (const uint32_t index : indices) Indices.push_back(index < renamed.size() ? renamed[index] : index);
    }

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
};
// The fields in `MakeMeshGeometry` add up to this: 12 + 12 + 16 + 8 + 4 + 4 + 16 bytes.
static_assert(sizeof(Vertex) == 72, "a vertex is compared by its bytes, so it may have no padding");

}  // namespace

// The vertex array must be bound first, because it records the index buffer and the attributes.
// Each attribute also remembers the array buffer bound at its call, so `Draw` has to bind nothing
// but the array.
Geometry::Geometry(std::span<const Attribute> layout, size_t vertexSize) {
    glGenVertexArrays(1, &Array_);
    glGenBuffers(2, Buffers_);
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, Buffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Buffers_[1]);
    for (const Attribute& attribute : layout) {
        glEnableVertexAttribArray(attribute.Location);
        glVertexAttribPointer(attribute.Location, attribute.Count, attribute.Type, attribute.Normalised,
                              static_cast<GLsizei>(vertexSize), reinterpret_cast<const void*>(attribute.Offset));
    }
}

Geometry::~Geometry() {
    glDeleteVertexArrays(1, &Array_);
    glDeleteBuffers(2, Buffers_);
}

void Geometry::UploadBytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices, GLenum usage) {
    Bind();
    // The array buffer's binding is not part of the vertex array, unlike the index buffer's, which
    // `Bind` brought back.
    glBindBuffer(GL_ARRAY_BUFFER, Buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    IndexCount_ = static_cast<int>(indices.size());
}

void Geometry::Draw(int firstIndex, int indexCount, int instances) const {
    Bind();
    // OpenGL wants the start in bytes: index 6 is at byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)), instances);
    ++FrameStatistics().DrawCalls;
    FrameStatistics().Triangles += indexCount / 3 * instances;
}

std::unique_ptr<Geometry> MakeMeshGeometry() {
    // The joints are bytes that are not normalised, so joint 7 reaches the shader as 7.0.
    constexpr Attribute Layout[] = {
        {0, 3, offsetof(Vertex, Position)}, {1, 3, offsetof(Vertex, Normal)},
        {2, 4, offsetof(Vertex, Tint)},     {3, 2, offsetof(Vertex, Uv)},
        {4, 1, offsetof(Vertex, Glow)},     {5, 4, offsetof(Vertex, Joints), GL_UNSIGNED_BYTE},
        {6, 4, offsetof(Vertex, Weights)}};
    return std::make_unique<Geometry>(Layout, sizeof(Vertex));
}

/// Its storage is fixed when it is made, which spares the driver a copy for each level; a picture that changes its size
/// gets a new one.
struct Device::UploadedTexture {
    // Leaves the new texture bound on the active unit, and `Device::Bind` counts on that when it
    // uploads straight afterwards.
    UploadedTexture(GLenum target, glm::ivec3 size, int levels) : Size(size), Levels(levels) {
        glGenTextures(1, &Id);
        glBindTexture(target, Id);
        if (target == GL_TEXTURE_3D) {
            glTexStorage3D(target, 1, GL_RGBA8, size.x, size.y, size.z);
        } else {
            glTexStorage2D(target, levels, GL_RGBA8, size.x, size.y);
        }
    }
    ~UploadedTexture() { glDeleteTextures(1, &Id); }
    UploadedTexture(const UploadedTexture&) = delete;

    GLuint Id = 0;
    glm::ivec3 Size;
    int Levels;
    int Revision = -1;
    /// In real seconds.
    double LastBound = 0.0;
};

Device& Device::Current() {
    return Global<Device>();
}

Device::Device() {
    White_.SetPixels({1, 1}, {Pixel(255)});
    // Two layers deep, because `Bind` tells a volume by a depth above one.
    WhiteVolume_.SetPixels({1, 1}, {Pixel(255), Pixel(255)}, 2);
}

// Defined here, where `UploadedTexture` is complete, as its `unique_ptr` needs that to delete it.
Device::~Device() = default;

void Device::Sweep() {
    const auto isOrphan = [](const auto& entry) { return !entry.first; };
    std::erase_if(Programs_, isOrphan);
    const double now = Time().RealTime();
    std::erase_if(Textures_, [now](const auto& entry) {
        // A destroyed texture's key is null, and so is the cast, so its copy goes at once without
        // the tests for idle pictures.
        const auto* texture = dynamic_cast<const Texture*>(entry.first.Get());
        if (!texture) return true;
        if (now - entry.second->LastBound <= IdleSeconds || !texture->CanDecodeAgain()) return false;
        const Vec2i size = texture->Size();
        if (int64_t{size.x} * size.y < LeastPixelsToDrop) return false;
        // The texture is told before its entry is erased; the next `Bind` then finds no copy and
        // uploads anew.
        texture->LeftTheCard();
        return true;
    });
    std::erase_if(Meshes_, isOrphan);
    std::erase_if(Targets_, isOrphan);
}

const Program& Device::Use(const Shader& shader, const std::vector<std::string>& keywords) {
    std::unique_ptr<Program>& program = Programs_[&shader][keywords];
    if (!program) {
        const std::string source = &shader == &MissingShader_ ? "" : shader.Source();
        program = std::make_unique<Program>(shader.File.Name(), source, keywords);
    }
    program->Use();
    ApplyState(shader);
    return *program;
}

const Program& Device::Use(const Material& material, const PropertyBlock* overrides,
                           std::span<const std::string> moreKeywords) {
    std::vector<std::string> keywords = material.Keywords;
    keywords.insert(keywords.end(), moreKeywords.begin(), moreKeywords.end());
    // The variants are keyed by the list in its order, so without sorting the same keywords in
    // another order would compile a second program.
    std::ranges::sort(keywords);
    const Shader& shader = material.Shader ? *material.Shader : MissingShader_;
    const Program& program = Use(shader, keywords);
    // The first block that has a value wins: one set in both the material and the global
    // properties comes from the material.
    program.Apply({overrides, &material.Properties, &GlobalShaderProperties(), &shader.Defaults});
    return program;
}

void Device::Bind(const Texture* texture, int unit, bool volume) {
    if (texture && texture->OnCard() && !volume) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, TargetOf(*texture).ColorTexture());
        return;
    }
    // A flat sampler cannot read a volume, nor the other way round, so a texture of the wrong kind
    // is replaced by white of the right one.
    if (!texture || volume != (texture->Depth() > 1)) texture = volume ? &WhiteVolume_ : &White_;
    const GLenum target = volume ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    // The unit must be chosen before anything is bound, since binding and uploading both act on
    // the active one.
    glActiveTexture(GL_TEXTURE0 + unit);
    std::unique_ptr<UploadedTexture>& uploaded = Textures_[texture];
    if (uploaded) uploaded->LastBound = Time().RealTime();
    if (uploaded && uploaded->Revision == texture->Revision()) return glBindTexture(target, uploaded->Id);

    const glm::ivec3 size(texture->Size(), texture->Depth());
    const int levels = LevelsOf(*texture, target);
    // The same size and levels let the fixed storage be filled again; otherwise a new texture
    // takes the old one's place.
    if (uploaded && uploaded->Size == size && uploaded->Levels == levels) {
        glBindTexture(target, uploaded->Id);
    } else {
        uploaded = std::make_unique<UploadedTexture>(target, size, levels);
        uploaded->LastBound = Time().RealTime();
    }
    uploaded->Revision = texture->Revision();
    Upload(*texture, target, levels);
    // Only after the upload, which reads these pixels.
    texture->LetGoOfPixels();
}

TextureTarget& Device::TargetOf(const Texture& texture) {
    std::unique_ptr<TextureTarget>& target = Targets_[&texture];
    if (!target || target->Size() != texture.Size()) target = std::make_unique<TextureTarget>(texture.Size());
    return *target;
}

const Geometry& Device::GeometryOf(const Mesh& mesh, bool welded) {
    UploadedMesh& uploaded = Meshes_[&mesh][welded];
    if (!uploaded.Triangles) uploaded.Triangles = MakeMeshGeometry();
    // Stores the new revision and compares the old one in a single step. The plain and the welded
    // copy each have their own, so a changed mesh is uploaded once for each form that is asked
    // for.
    if (std::exchange(uploaded.Revision, mesh.Revision()) != mesh.Revision()) {
        const MeshData& data = mesh.Geometry();
        // Welding comes first: corners that differed only in their normals become equal and can
        // then be merged.
        const UniqueVertices unique(welded ? WithWeldedNormals(data) : data.Vertices, data.Indices);
        uploaded.Triangles->Upload(unique.Vertices, unique.Indices, GL_STATIC_DRAW);
        // Read from the original vertices, which serves both forms, as welding changes only
        // normals. A mesh without vertices counts as following one joint.
        uploaded.Triangles->SetFollowsOneJoint(
            std::ranges::all_of(data.Vertices, [](const Vertex& vertex) { return vertex.Weights.x == 1.0f; }));
    }
    return *uploaded.Triangles;
}

}  // namespace Engine::Gl
