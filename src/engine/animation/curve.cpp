/*
 * Reads a curve from a name, a number or a list of keys, and evaluates it as a cubic between the
 * two keys around a time. Reading keeps the keys in order of time, which the binary search in
 * Evaluate relies on.
 */
#include "engine/animation/curve.h"

#include "engine/base/text.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

std::optional<Curve> NamedCurve(std::string_view name) {
    if (name == "Linear") return Curve::Linear();
    if (name == "EaseInOut") return Curve::EaseInOut();
    // Slopes left out are 0. Arriving with slope 2 makes this exactly t * t, and EaseOut is its
    // mirror image.
    if (name == "EaseIn") return Curve{{0, 0}, {1, 1, 2, 2}};
    if (name == "EaseOut") return Curve{{0, 0, 2, 2}, {1, 1}};
    if (name == "Overshoot") return Curve{{0, 0, 4.7f, 4.7f}, {1, 1}};
    if (const std::optional<float> value = ParseFloat(name)) return Curve::Constant(*value);
    return std::nullopt;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (Keys_.empty()) return 0.0f;
    // Finds the first key later than `time`, so `span` is above 0 even when two keys share a time.
    // Such a pair is a jump, and at that time the second key's value holds.
    const auto to = std::ranges::upper_bound(Keys_, time, {}, &Key::Time);
    if (to == Keys_.begin()) return to->Value;
    const auto from = to - 1;
    if (to == Keys_.end()) return from->Value;
    const float span = to->Time - from->Time;
    // Slopes are per unit of time, while Hermite runs from 0 to 1, hence the factor `span`.
    return Hermite(from->Value, from->OutTangent * span, to->Value, to->InTangent * span, (time - from->Time) / span);
}

void Curve::Read(const DataNode& node, Reader& reader) {
    Keys_.clear();
    if (!node.IsList()) {
        const std::optional<Curve> named = NamedCurve(node.Text);
        if (!named) return reader.Error(node, "expected a curve's name, a number or a list of keys");
        *this = *named;
        return;
    }
    for (const DataNode& item : node.Items) {
        std::vector<float> parts;
        ReadValue(parts, item, reader);
        if (parts.size() < 2 || parts.size() > 4) return reader.Error(item, "a key is [time, value] and its slopes");
        if (!Keys_.empty() && parts[0] < Keys_.back().Time) return reader.Error(item, "keys go in order of time");
        const bool sloped = parts.size() > 2;
        // [1, 0, -2] uses -2 on both sides; [1, 0, -2, 3] arrives with -2 and leaves with 3.
        Keys_.push_back({parts[0], parts[1], sloped ? parts[2] : 0.0f, sloped ? parts.back() : 0.0f});
    }
}

}  // namespace Engine
