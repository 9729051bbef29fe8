// The engine's hold on OpenGL ES 3. Only for use while drawing, when the application's context is current.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <span>
#include <unordered_map>

#include "engine/render/gl/target.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"

namespace Engine::Gl {

/// A compiled shader. Values are given to the one in use; a name that it does not have is ignored.
class Program {
public:
    /// Logs what is wrong with the source, and then draws magenta.
    Program(const std::string& name, const std::string& source, const std::vector<std::string>& defines);
    ~Program();
    Program(const Program&) = delete;

    void Use() const { glUseProgram(Id_); }
    GLint Location(std::string_view name) const;

    /// Sets a float or a vector of any length, or an array of `vec4`.
    void Set(std::string_view name, Vec4 value) const;
    void Set(std::string_view name, std::span<const Vec4> values) const;
    void Set(std::string_view name, const Mat4& value) const { Set(name, std::span(&value, 1)); }
    void Set(std::string_view name, std::span<const Mat4> values) const;

    /// Null is white.
    void SetTexture(std::string_view name, const Texture* texture) const;
    void SetTextureId(std::string_view name, GLuint texture) const;

    /// Gives each float, vector and texture its value from the first block that has one. Names that start with "u" are
    /// the engine's own, and are left alone.
    void Apply(std::initializer_list<const PropertyBlock*> blocks) const;

private:
    struct Uniform {
        GLint Location = -1;
        GLenum Type = 0;
        /// The texture unit of a sampler.
        int Unit = -1;
    };

    void FindUniforms();
    static void Set(const Uniform& uniform, Vec4 value);
    static void SetTexture(const Uniform& uniform, const Texture* texture);

    GLuint Id_ = 0;
    std::map<std::string, Uniform, std::less<>> Uniforms_;
};

/// One input of a vertex shader: `layout(location = Location)`.
struct Attribute {
    GLuint Location;
    int Count;
    size_t Offset;
    GLenum Type = GL_FLOAT;
    bool Normalised = false;
};

/// Indexed triangles on the graphics card.
class Geometry {
public:
    Geometry(std::span<const Attribute> layout, size_t vertexSize);
    ~Geometry();
    Geometry(const Geometry&) = delete;

    template <class V>
    void Upload(const std::vector<V>& vertices, std::span<const uint32_t> indices, GLenum usage = GL_STREAM_DRAW) {
        UploadBytes(std::as_bytes(std::span(vertices)), indices, usage);
    }

    void Bind() const { glBindVertexArray(Array_); }

    /// Whether each vertex follows its first joint alone, with its whole weight.
    bool FollowsOneJoint() const { return FollowsOneJoint_; }
    void SetFollowsOneJoint(bool follows) { FollowsOneJoint_ = follows; }

    /// Draws a range of the indices with the program in use, and counts it in the frame's statistics.
    void Draw(int firstIndex, int indexCount, int instances = 1) const;
    int IndexCount() const { return IndexCount_; }

private:
    void UploadBytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices, GLenum usage);

    GLuint Array_ = 0;
    GLuint Buffers_[2] = {};
    int IndexCount_ = 0;
    bool FollowsOneJoint_ = false;
};

/// An empty geometry laid out for `Vertex`.
std::unique_ptr<Geometry> MakeMeshGeometry();

/// Keeps the graphics card's copy of each shader, texture and mesh for as long as the original lives; a big picture
/// read from a file leaves the card when it has not been drawn for a few seconds, and comes back from its file when
/// drawn.
class Device {
public:
    static Device& Current();
    Device();
    ~Device();

    /// Frees the copies of what has been destroyed, and those of big pictures that nothing has drawn for a while and
    /// that their files can give back.
    void Sweep();

    /// Makes the shader's variant with these keywords the program in use, and sets its blending, culling and depth.
    const Program& Use(const Shader& shader, const std::vector<std::string>& keywords = {});

    /// The same, with the material's values, those of `overrides` before them.
    const Program& Use(const Material& material, const PropertyBlock* overrides = nullptr,
                       std::span<const std::string> moreKeywords = {});

    /// Uploads the texture if it has changed, and binds it. Null is white; a picture kept on the card is bound as it
    /// was last drawn.
    void Bind(const Texture* texture, int unit = 0, bool volume = false);

    /// Where a picture kept on the card is drawn, made anew when its size has changed.
    TextureTarget& TargetOf(const Texture& texture);

    /// `welded` gives the vertices in one place one normal, so that the mesh can swell without cracks.
    const Geometry& GeometryOf(const Mesh& mesh, bool welded = false);

private:
    struct UploadedTexture;
    struct UploadedMesh {
        std::unique_ptr<Geometry> Triangles;
        int Revision = -1;
    };

    template <class Copy>
    using Copies = std::unordered_map<Ref<const Object>, Copy>;

    Copies<std::map<std::vector<std::string>, std::unique_ptr<Program>>> Programs_;
    Copies<std::unique_ptr<UploadedTexture>> Textures_;
    Copies<std::array<UploadedMesh, 2>> Meshes_;
    Copies<std::unique_ptr<TextureTarget>> Targets_;
    Texture White_;
    Texture WhiteVolume_;
    Shader MissingShader_;
};

}  // namespace Engine::Gl
