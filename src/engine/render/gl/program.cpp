/*
 * Builds one GL program from a single source text that holds both its vertex and its fragment
 * stage, and falls back to a plain magenta shader when that text is empty or does not build. After
 * the build it lists the active uniforms once, by name, and gives each sampler a texture unit of
 * its own. The setters look names up in that list. They write to whichever program is current, so
 * this one must be in use before they are called.
 */
#include "engine/base/log.h"
#include "engine/render/gl/device.h"

namespace Engine::Gl {
namespace {

// `#version` has to come before everything else in a shader, so this goes first, ahead of the
// defines. GLSL ES gives `sampler3D` and `sampler2DShadow` no default precision, and a source that
// uses them would not compile without these lines.
constexpr const char* Preamble =
    "#version 300 es\nprecision highp float;\nprecision mediump sampler3D;\nprecision highp sampler2DShadow;\n";

/// Not a file, so that it is there when the files are not.
constexpr const char* StandInSource = R"(
#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 8) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
#else
out vec4 oColor;
void main() { oColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

/// Gives what went wrong, if anything did.
std::optional<std::string> Build(GLuint program, const std::string& source) {
    std::array<char, 1024> message{};
    GLint succeeded = GL_TRUE;
    std::vector<GLuint> stages;
    for (const GLenum kind : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        const char* parts[] = {Preamble, kind == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n",
                               source.c_str()};
        const GLuint stage = stages.emplace_back(glCreateShader(kind));
        glShaderSource(stage, 3, parts, nullptr);
        glCompileShader(stage);
        glAttachShader(program, stage);
        // Once a stage has failed, later stages no longer touch the message or the result, so a
        // broken vertex stage is reported even when the fragment stage compiles.
        if (succeeded) glGetShaderInfoLog(stage, message.size(), nullptr, message.data());
        if (succeeded) glGetShaderiv(stage, GL_COMPILE_STATUS, &succeeded);
    }
    if (succeeded) {
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &succeeded);
        glGetProgramInfoLog(program, message.size(), nullptr, message.data());
    }
    for (const GLuint stage : stages) {
        glDetachShader(program, stage);
        glDeleteShader(stage);
    }
    return succeeded ? std::nullopt : std::optional<std::string>(message.data());
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D || type == GL_SAMPLER_2D_SHADOW;
}

}  // namespace

Program::Program(const std::string& name, const std::string& source, const std::vector<std::string>& defines)
    : Id_(glCreateProgram()) {
    std::string header;
    for (const std::string& define : defines) header += "#define " + define + "\n";
    const std::optional<std::string> problem = source.empty() ? std::nullopt : Build(Id_, header + source);
    if (problem) Log::Error("The shader {} does not compile: {}", name, *problem);
    if (problem || source.empty()) Build(Id_, StandInSource);
    FindUniforms();
}

Program::~Program() {
    glDeleteProgram(Id_);
}

void Program::FindUniforms() {
    // `glUniform1i` below writes to the current program, so this one has to be current first.
    Use();
    GLint count = 0;
    glGetProgramiv(Id_, GL_ACTIVE_UNIFORMS, &count);
    for (int index = 0, units = 0; index < count; ++index) {
        std::array<char, 128> text{};
        Uniform uniform;
        GLint length = 0;
        glGetActiveUniform(Id_, index, text.size(), nullptr, &length, &uniform.Type, text.data());
        uniform.Location = glGetUniformLocation(Id_, text.data());
        // Units are counted over samplers alone: a sampler, a vector and another sampler get units
        // 0, none and 1. The unit is kept for the texture setters.
        if (IsSampler(uniform.Type)) glUniform1i(uniform.Location, uniform.Unit = units++);
        const std::string name = text.data();
        // GL reports an array as `uPoints[0]`; it is kept as `uPoints`, the name that callers
        // pass.
        Uniforms_[name.substr(0, name.find('['))] = uniform;
    }
}

GLint Program::Location(std::string_view name) const {
    const auto found = Uniforms_.find(name);
    // GL silently ignores a write to location -1, so setting a uniform that the shader lacks or
    // does not use does nothing.
    return found != Uniforms_.end() ? found->second.Location : -1;
}

// The uniform's type decides how many of the four numbers are used: (2, 5, 0, 0) gives a `vec2` 2
// and 5, a `float` just 2. Samplers and matrices match no case and stay as they are, which `Apply`
// relies on.
void Program::Set(const Uniform& uniform, Vec4 value) {
    if (uniform.Type == GL_FLOAT) glUniform1f(uniform.Location, value.x);
    if (uniform.Type == GL_INT) glUniform1i(uniform.Location, static_cast<int>(value.x));
    if (uniform.Type == GL_FLOAT_VEC2) glUniform2fv(uniform.Location, 1, &value.x);
    if (uniform.Type == GL_FLOAT_VEC3) glUniform3fv(uniform.Location, 1, &value.x);
    if (uniform.Type == GL_FLOAT_VEC4) glUniform4fv(uniform.Location, 1, &value.x);
}

void Program::Set(std::string_view name, Vec4 value) const {
    if (const auto found = Uniforms_.find(name); found != Uniforms_.end()) Set(found->second, value);
}

void Program::Set(std::string_view name, std::span<const Vec4> values) const {
    // The check comes first because an empty span has no first element to point at.
    if (!values.empty()) glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), &values[0].x);
}

void Program::Set(std::string_view name, std::span<const Mat4> values) const {
    if (values.empty()) return;
    glUniformMatrix4fv(Location(name), static_cast<GLsizei>(values.size()), GL_FALSE, &values[0][0].x);
}

void Program::SetTexture(const Uniform& uniform, const Texture* texture) {
    if (uniform.Unit >= 0) Device::Current().Bind(texture, uniform.Unit, uniform.Type == GL_SAMPLER_3D);
}

void Program::SetTexture(std::string_view name, const Texture* texture) const {
    if (const auto found = Uniforms_.find(name); found != Uniforms_.end()) SetTexture(found->second, texture);
}

// For textures known only by their GL name, such as those of off-screen targets. It binds directly
// rather than through `Device::Bind`, and leaves that unit active.
void Program::SetTextureId(std::string_view name, GLuint texture) const {
    const auto found = Uniforms_.find(name);
    if (found == Uniforms_.end()) return;
    glActiveTexture(GL_TEXTURE0 + found->second.Unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Program::Apply(std::initializer_list<const PropertyBlock*> blocks) const {
    for (const auto& [name, uniform] : Uniforms_) {
        // Names that begin with `u` are left alone here; their values come through the other
        // setters.
        if (name.starts_with('u')) continue;
        const PropertyBlock::Value* value = nullptr;
        for (const PropertyBlock* block : blocks) {
            // The first block that has the name wins, so callers pass the most specific block
            // first.
            if (block && !value) value = block->Find(name);
        }
        // A name found in no block is set to zeros and a null texture, so that a value from the
        // draw before does not linger. Both setters can be called for each uniform, since each
        // passes over the types that are not its own.
        Set(uniform, value ? value->Numbers : Vec4());
        SetTexture(uniform, value ? value->Map.get() : nullptr);
    }
}

}  // namespace Engine::Gl
