/*
 * Parses the keys of a track and interpolates between them. AddKey keeps the times strictly
 * increasing, because Evaluate and SlopeAt divide by the gaps between neighbours. The later key of
 * a pair decides the ease, and smooth arrivals take their slopes from the surrounding keys.
 */
#include "engine/animation/key_track.h"

#include "engine/animation/curve.h"
#include "engine/base/text.h"
#include "engine/reflect/reader.h"

namespace Engine {
namespace {

float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::Back:
            return Hermite(0.0f, 4.7f, 1.0f, 0.0f, t);
        case Ease::Step:
            // Holds the earlier key's value; the jump comes when Evaluate moves on to the next
            // pair at the key's time.
            return 0.0f;
        default:
            return t;
    }
}

Vec4 ReadNumbers(const DataNode& node, Reader& reader) {
    // Parts left out of a list keep these defaults, so [1, 0, 0] becomes (1, 0, 0, 1).
    Vec4 value(0.0f, 0.0f, 0.0f, 1.0f);
    if (!node.IsList()) {
        reader.Read(value, node);
    } else if (node.Items.size() > 4) {
        reader.Error(node, "an animated value has at most four numbers");
    } else {
        for (size_t part = 0; part < node.Items.size(); ++part) reader.Read(value[int(part)], node.Items[part]);
    }
    return value;
}

}  // namespace

Vec4 KeyTrack::Evaluate(float time, const Vec4& rest) const {
    if (Keys_.empty()) return rest;
    const size_t to = std::ranges::upper_bound(Keys_, time, {}, &Key::Time) - Keys_.begin();
    if (to == 0) return ValueAt(0, rest);
    const size_t from = to - 1;
    if (to == Keys_.size()) return ValueAt(from, rest);

    const float span = Keys_[to].Time - Keys_[from].Time;
    const float t = (time - Keys_[from].Time) / span;
    if (Keys_[to].Arrival != Ease::Smooth) {
        return glm::mix(ValueAt(from, rest), ValueAt(to, rest), Eased(Keys_[to].Arrival, t));
    }
    return Hermite(ValueAt(from, rest), SlopeAt(from, rest) * span, ValueAt(to, rest), SlopeAt(to, rest) * span, t);
}

Vec4 KeyTrack::SlopeAt(size_t index, const Vec4& rest) const {
    const size_t last = Keys_.size() - 1;
    // Without a loop the motion starts and ends at rest.
    if (!Loops_ && (index == 0 || index == last)) return {};
    const auto chordTo = [&](size_t end) {
        return (ValueAt(end, rest) - ValueAt(end - 1, rest)) / (Keys_[end].Time - Keys_[end - 1].Time);
    };
    // In a loop the last key repeats the first, so the chord before the first key is the last one,
    // and the chord after the last key is the first.
    const Vec4 before = chordTo(index == 0 ? last : index);
    const Vec4 after = chordTo(index == last ? 1 : index + 1);

    // The harmonic mean of the two chords never carries the value past a key.
    Vec4 slope(0.0f);
    for (int part = 0; part < 4; ++part) {
        const float product = before[part] * after[part];
        // Chords of 1 and 3 give a slope of 1.5. Where they differ in sign or one is flat, the
        // slope stays 0 and the key is a peak or a plateau.
        if (product > 0.0f) slope[part] = 2.0f * product / (before[part] + after[part]);
    }
    return slope;
}

void KeyTrack::Read(const DataNode& node, Reader& reader) {
    if (!node.IsMap()) return AddKey("0", node, reader);
    for (const DataNode& entry : node.Items) AddKey(entry.Key, entry, reader);
}

void KeyTrack::AddKey(std::string_view when, const DataNode& value, Reader& reader) {
    const size_t blank = when.find(' ');
    const std::optional<float> time = ParseFloat(when.substr(0, blank));
    // "0.3 Back" splits at the blank into time and ease; a bare "0.3" arrives smoothly.
    const std::optional<Ease> ease = blank == when.npos ? Ease::Smooth : ParseEnum<Ease>(when.substr(blank + 1));
    if (!time || !ease) return reader.Error(value, fmt::format("'{}' should be a time, such as 0.3 or 0.3 Out", when));
    if (!Keys_.empty() && *time <= EndTime()) return reader.Error(value, "keys go in order of time");

    Key key{.Time = *time, .Arrival = *ease};
    if (value.Text == "Rest") {
        // `Value` stays 0, so the key yields the rest value alone, also after MakeRelative.
        key.RestShare = 1.0f;
    } else if (value.Text == "true" || value.Text == "false") {
        key.Value = Vec4(value.Text == "true");
        // A switch has no values in between, so this overrides any ease that was written.
        key.Arrival = Ease::Step;
    } else {
        key.Value = ReadNumbers(value, reader);
    }
    Keys_.push_back(key);
}

void KeyTrack::MakeRelative() {
    for (Key& key : Keys_) key.RestShare = 1.0f;
}

void KeyTrack::CloseLoop(float length) {
    // A single key is constant anyway, and a track that already reaches `length` has no gap to
    // close. The copied key also brings the first key's ease, which then shapes the way back to
    // the start.
    if (Keys_.size() < 2 || EndTime() >= length) return;
    Key closing = Keys_.front();
    closing.Time = length;
    Keys_.push_back(closing);
    Loops_ = true;
}

}  // namespace Engine
