/*
 * Holds the values that shaders are given and assembles the shaders' source. A value is looked up
 * in the material first and then in its shader's defaults, and the queue is settled in the same
 * order. Source is built by replacing include lines with the files they name.
 */
#include "engine/render/resources/material.h"

#include "engine/application/globals.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

// Each file goes in once. It is marked before it is read, so files that include each other come to
// an end. False means that a file could not be read.
bool AppendSource(std::string& source, const std::filesystem::path& file, std::set<std::string>& included) {
    if (!included.insert(file.string()).second) return true;
    const std::optional<std::string> text = PackedFile(file.string()).ReadBytes();
    if (!text) return false;
    // The name between the quotes is taken from the including file's folder and normalised, so
    // that `a/../b.glsl` and `b.glsl` count as one file. Only a line that begins with the
    // directive is replaced.
    for (const std::string& line : Split(*text, '\n')) {
        if (!line.starts_with("#include \"")) {
            source += line + '\n';
        } else if (!AppendSource(source, (file.parent_path() / Split(line, '"')[1]).lexically_normal(), included)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void PropertyBlock::Read(const DataNode& node, Reader& reader) {
    if (!reader.ExpectMap(node)) return;
    for (const DataNode& entry : node.Items) {
        // An entry that is already there is updated: its numbers or its texture change, and the
        // other stays.
        Value& value = Values_[entry.Key];
        // A pair is read by itself and filled up with zeros: [2, 3] becomes (2, 3, 0, 0).
        if (entry.IsList() && entry.Items.size() == 2) {
            Vec2 pair;
            reader.Read(pair, entry);
            value.Numbers = Vec4(pair, 0.0f, 0.0f);
        } else if (entry.IsList() || entry.Text.starts_with('#') || ParseFloat(entry.Text)) {
            reader.Read(value.Numbers, entry);
        } else {
            // Text that is neither a colour nor a number names a texture.
            ReadValue(value.Map, entry, reader);
        }
    }
}

void Shader::Describe(Type<Shader>& type) {
    type.Field("File", &Shader::File, Required);
    type.Field("Blend", &Shader::Blend);
    type.Field("Cull", &Shader::Cull);
    type.Field("DepthTest", &Shader::DepthTest);
    type.Field("DepthCompare", &Shader::DepthCompare);
    type.Field("Queue", &Shader::Queue);
    type.Field("Defaults", &Shader::Defaults);
}

std::string Shader::Source() const {
    std::string source;
    std::set<std::string> included;
    return AppendSource(source, File.Name(), included) ? source : "";
}

void Material::Describe(Type<Material>& type) {
    type.Field("Shader", &Material::Shader, Required);
    type.Field("Keywords", &Material::Keywords);
    type.Field("Queue", &Material::Queue);
    type.Field("Properties", &Material::Properties);
}

// The material's own value hides the default as a whole: one with only numbers gives a null
// texture, even if the default has one.
const PropertyBlock::Value* Material::FindOrDefault(const std::string& name) const {
    const PropertyBlock::Value* own = Properties.Find(name);
    return own || !Shader ? own : Shader->Defaults.Find(name);
}

Vec4 Material::GetVector(const std::string& name) const {
    const PropertyBlock::Value* value = FindOrDefault(name);
    return value ? value->Numbers : Vec4();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const PropertyBlock::Value* value = FindOrDefault(name);
    return value ? value->Map : nullptr;
}

// Keeps each keyword from being added twice.
void Material::SetKeyword(const std::string& keyword, bool enabled) {
    if (!enabled) std::erase(Keywords, keyword);
    if (enabled && !IsKeywordEnabled(keyword)) Keywords.push_back(keyword);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::ranges::find(Keywords, keyword) != Keywords.end();
}

// The material's queue wins, then the shader's, then the one that its blend implies: with neither
// set, `Alpha` gives 3000 and `Opaque` 2000.
int Material::RenderQueue() const {
    if (Queue || !Shader) return Queue.value_or(OpaqueQueue);
    return Shader->Queue.value_or(Shader->Blend == Blend::Opaque ? OpaqueQueue : TransparentQueue);
}

PropertyBlock& GlobalShaderProperties() {
    // A type of its own keeps this block apart from other globals.
    struct Globals : PropertyBlock {};
    return Global<Globals>();
}

}  // namespace Engine
