// The keys of one animated value and the eases between them. Tracks belong to their clip.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/reflect/enum_table.h"

namespace Engine {

struct DataNode;
class Reader;

/// How a value arrives at a key. `Smooth` flows through the keys without overshooting them; `In` gathers speed, `Out`
/// loses it, `Back` overshoots and settles, and `Step` jumps.
ENGINE_ENUM(Ease, Smooth, Linear, In, Out, Back, Step);

/// The keys of one animated value, of up to four numbers. Part of a clip.
///
///     {0: 0.8, 0.3 Back: 1}      time, with an optional ease, and value
///     [0, 40]                    a constant
///
/// A value is a number, a list of numbers, a colour, true or false, or `Rest`: what the object was authored with.
class KeyTrack {
public:
    bool IsEmpty() const { return Keys_.empty(); }
    float StartTime() const { return Keys_.front().Time; }
    float EndTime() const { return Keys_.empty() ? 0.0f : Keys_.back().Time; }

    /// Clamped outside the keys.
    Vec4 Evaluate(float time, const Vec4& rest = {}) const;

    void Read(const DataNode& node, Reader& reader);

    /// `when` is a time with an optional ease, such as "0.3 Out".
    void AddKey(std::string_view when, const DataNode& value, Reader& reader);

    /// Makes every value an offset from the rest value.
    void MakeRelative();

    /// Repeats the first key at `length`, and lets the motion flow across the seam.
    void CloseLoop(float length);

private:
    struct Key {
        float Time = 0.0f;
        Ease Arrival = Ease::Smooth;
        Vec4 Value{0.0f};
        /// 1 when the rest value is added to `Value`.
        float RestShare = 0.0f;
    };

    Vec4 ValueAt(size_t index, const Vec4& rest) const { return Keys_[index].Value + rest * Keys_[index].RestShare; }
    Vec4 SlopeAt(size_t index, const Vec4& rest) const;

    std::vector<Key> Keys_;
    bool Loops_ = false;
};

}  // namespace Engine
