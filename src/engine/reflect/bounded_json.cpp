/*
 * Puts a filter, `BoundedSax`, between nlohmann's parser and the receiver of its events, so that
 * depth is checked before an array or object is built. The strict readers stop at the bound and
 * throw. The salvaging reader first makes the text well-formed UTF-8, then puts null where a value
 * lies too deep, and parses again from the start each time it has replaced a number too large.
 * `AcceptBoundedJson` runs the same filter over a receiver that builds nothing.
 */
#include "engine/reflect/bounded_json.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

/// Passes the events of a parse on to a tree builder, and stops it, or leaves out what it is given, below the bound.
template <class Json, class Builder>
class BoundedSax {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    BoundedSax(Builder& builder, size_t deepest, bool leaveOut)
        : Builder_(builder), Deepest_(deepest), LeaveOut_(leaveOut) {}

    // While a subtree is being left out, its events are swallowed and answered with true, so that
    // the parse runs on to the end of that subtree.
    bool null() { return Skipping_ || Builder_.null(); }
    bool boolean(bool value) { return Skipping_ || Builder_.boolean(value); }
    bool number_integer(number_integer_t value) { return Skipping_ || Builder_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return Skipping_ || Builder_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return Skipping_ || Builder_.number_float(value, text);
    }
    bool string(string_t& value) { return Skipping_ || Builder_.string(value); }
    bool binary(binary_t& value) { return Skipping_ || Builder_.binary(value); }
    bool key(string_t& value) { return Skipping_ || Builder_.key(value); }

    // `Open` comes first even while skipping, because nested containers must be counted to find
    // the matching end. The container that begins the skip has set `Skipping_` by the time it is
    // tested, so the builder does not hear of it.
    bool start_object(size_t size) { return Open() && (Skipping_ || Builder_.start_object(size)); }
    bool start_array(size_t size) { return Open() && (Skipping_ || Builder_.start_array(size)); }
    bool end_object() {
        return Close([this] { return Builder_.end_object(); });
    }
    bool end_array() {
        return Close([this] { return Builder_.end_array(); });
    }

    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        // Kept before the builder hears of the error, since a builder that throws does not return
        // here.
        ErrorAt_ = position;
        // The parser's code for a number beyond the range of a double.
        if (error.id == 406) TooLarge_ = token;
        return Builder_.parse_error(position, token, error);
    }

    bool TooDeep() const { return TooDeep_; }
    size_t LeftOut() const { return LeftOut_; }
    size_t ErrorAt() const { return ErrorAt_; }
    /// The number at which the parse stopped because it lies beyond the range of a double, if it stopped there.
    const std::string& TooLarge() const { return TooLarge_; }

private:
    /// False stops the parse.
    bool Open() {
        // The incremented counts are above zero, so these two returns are true. `Depth_` stands
        // still during a skip.
        if (Skipping_) return ++Skipping_ > 0;
        if (Depth_ < Deepest_) return ++Depth_ > 0;
        // With a bound of 2, `[[[1]]]` gets here at its third array, with `Depth_` at 2. The parse
        // then stops, or with `LeaveOut_` goes on and yields `[[null]]`.
        TooDeep_ = true;
        if (!LeaveOut_) return false;
        Skipping_ = 1;
        ++LeftOut_;
        return true;
    }

    template <class End>
    bool Close(End end) {
        // The end that brings the count to zero belongs to the container that was left out, and
        // one null takes its place. In an object its key has already been passed on, so the entry
        // keeps its name.
        if (Skipping_) return --Skipping_ > 0 || Builder_.null();
        --Depth_;
        return end();
    }

    Builder& Builder_;
    size_t Deepest_;
    bool LeaveOut_;
    size_t Depth_ = 0;
    size_t Skipping_ = 0;
    size_t LeftOut_ = 0;
    size_t ErrorAt_ = 0;
    std::string TooLarge_;
    bool TooDeep_ = false;
};

/// Each number beyond the range of a double costs a parse of the whole text, so only so many are taken as the nearest.
constexpr size_t MostNumbersTooLarge = 100;

/// Puts the largest double of the same sign in place of the number that ends at `end`; false if it is not there.
bool PutNearestNumber(std::string& text, size_t end, const std::string& number) {
    // An empty number means that the parse stopped for another reason. The size is compared before
    // the subtraction, which would otherwise wrap below zero.
    if (number.empty() || end < number.size() || text.compare(end - number.size(), number.size(), number) != 0) {
        return false;
    }
    // The replacement is finite, so the next parse gets past this place.
    text.replace(end - number.size(), number.size(),
                 number.front() == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308");
    return true;
}

template <class Json>
Json Parse(std::string_view input, nlohmann::detail::input_format_t format, bool strict, bool ignoreComments,
           size_t deepest) {
    Json tree;
    nlohmann::detail::json_sax_dom_parser<Json> builder(tree);
    BoundedSax<Json, decltype(builder)> sax(builder, deepest, false);
    const bool parsed = Json::sax_parse(input, &sax, format, strict, ignoreComments);
    // Asked before `parsed`, because a stop at the bound makes that false as well, and the message
    // would then not name the depth.
    if (sax.TooDeep()) throw std::runtime_error(fmt::format("it nests more than {} arrays and objects", deepest));
    // The builder has thrown for every other failure.
    if (!parsed) throw std::runtime_error("it cannot be read");
    return tree;
}

/// The length of the well-formed UTF-8 sequence at `at`, or 0.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t offset) {
        // Past the end this is 0, which lies in none of the ranges below, so a sequence cut short
        // by the end of the text is refused.
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
    };
    const auto within = [&](size_t offset, unsigned low, unsigned high) {
        return byte(offset) >= low && byte(offset) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    // 0x80 to 0xbf only continue a sequence, and 0xc0 and 0xc1 could begin only overlong forms, so
    // none of them may lead.
    if (lead >= 0xc2 && lead <= 0xdf) return within(1, 0x80, 0xbf) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // After 0xe0 a second byte below 0xa0 would be overlong. After 0xed one above 0x9f would
        // make a surrogate, as ed a0 80 would for U+D800.
        const bool second = within(1, lead == 0xe0 ? 0xa0 : 0x80, lead == 0xed ? 0x9f : 0xbf);
        return second && within(2, 0x80, 0xbf) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // After 0xf0 a second byte below 0x90 would be overlong, and after 0xf4 one above 0x8f
        // would pass U+10FFFF, the last code point.
        const bool second = within(1, lead == 0xf0 ? 0x90 : 0x80, lead == 0xf4 ? 0x8f : 0xbf);
        return second && within(2, 0x80, 0xbf) && within(3, 0x80, 0xbf) ? 4 : 0;
    }
    return 0;
}

/// Builds nothing, and refuses nothing but the end of the parse.
template <class Json>
struct Acceptor : nlohmann::json_sax<Json> {
    using typename nlohmann::json_sax<Json>::number_integer_t;
    using typename nlohmann::json_sax<Json>::number_unsigned_t;
    using typename nlohmann::json_sax<Json>::number_float_t;
    using typename nlohmann::json_sax<Json>::string_t;
    using typename nlohmann::json_sax<Json>::binary_t;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    // False makes an error in the text the result of the parse, with no exception.
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

template <class Json>
Json ParseBoundedJson(std::string_view text, size_t deepest, bool ignoreComments) {
    return Parse<Json>(text, nlohmann::detail::input_format_t::json, true, ignoreComments, deepest);
}

template <class Json>
Json ParseJsonSalvaging(std::string_view text, size_t deepest, JsonDamage& damage) {
    damage = {};
    // The parser takes a byte that is not UTF-8 as an error, which would end the tree there, so
    // such bytes are replaced beforehand.
    std::string wellFormed = WellFormedUtf8(text, damage.BadBytes);
    // Every round parses the whole text into a fresh tree. `[1, 1e999, 2]` stops the first round
    // at its second number; the second round reads the largest double there and goes on to the 2.
    // The limit on replacements also bounds the rounds.
    for (;;) {
        Json tree;
        // Without exceptions the builder stops where the text goes wrong, and keeps what it has built.
        nlohmann::detail::json_sax_dom_parser<Json> builder(tree, false);
        BoundedSax<Json, decltype(builder)> sax(builder, deepest, true);
        damage.LeftOut = 0;
        if (Json::sax_parse(wellFormed, &sax)) {
            // Taken from the last round alone, since each round meets the same deep values again
            // and a sum would count them repeatedly.
            damage.LeftOut = sax.LeftOut();
            return tree;
        }
        // A number too large for a double would otherwise end the tree there, and cost every value after it.
        if (damage.TooLarge < MostNumbersTooLarge && PutNearestNumber(wellFormed, sax.ErrorAt(), sax.TooLarge())) {
            ++damage.TooLarge;
            continue;
        }
        damage.CutAt = sax.ErrorAt();
        damage.LeftOut = sax.LeftOut();
        return tree;
    }
}

template <class Json>
Json ParseBoundedBson(std::string_view bytes, bool strict, size_t deepest) {
    // The outermost document counts towards the depth too, as its start also goes through `Open`.
    return Parse<Json>(bytes, nlohmann::detail::input_format_t::bson, strict, false, deepest);
}

std::string WellFormedUtf8(std::string_view text, size_t& replaced) {
    replaced = 0;
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at);
        // `result` stays empty until the first bad byte, which brings over all the good text
        // before it. A text without bad bytes is copied once, at the end.
        if (length == 0 && result.empty()) result.assign(text.substr(0, at));
        if (length == 0) {
            result += "\xef\xbf\xbd";
            ++replaced;
            // Only one byte is passed over, and the next is judged afresh: e2 82 41 gives two
            // U+FFFD and then `A`.
            ++at;
            continue;
        }
        if (replaced > 0) result.append(text.substr(at, length));
        at += length;
    }
    return replaced > 0 ? result : std::string(text);
}

std::string JsonDamage::Describe() const {
    std::vector<std::string> parts;
    if (LeftOut > 0) parts.push_back(fmt::format("{} values nested too deeply", LeftOut));
    if (BadBytes > 0) parts.push_back(fmt::format("{} bytes that are not text", BadBytes));
    if (TooLarge > 0) parts.push_back(fmt::format("{} numbers too large, taken as the largest", TooLarge));
    // The optional is tested for presence, so a cut at byte 0 is reported too.
    if (CutAt) parts.push_back(fmt::format("cut off at byte {}", *CutAt));
    return fmt::format("{}", fmt::join(parts, ", "));
}

bool AcceptBoundedJson(std::string_view text, size_t deepest) {
    Acceptor<nlohmann::json> acceptor;
    BoundedSax<nlohmann::json, Acceptor<nlohmann::json>> sax(acceptor, deepest, false);
    // The acceptor answers false only to an error, so a false parse means a fault in the text, a
    // number beyond a double, or the bound.
    return nlohmann::json::sax_parse(text, &sax) && !sax.TooDeep();
}

// The templates are defined in this file, so another tree type would not link until it is
// instantiated here.
template nlohmann::json ParseBoundedJson(std::string_view, size_t, bool);
template nlohmann::ordered_json ParseBoundedJson(std::string_view, size_t, bool);
template nlohmann::json ParseJsonSalvaging(std::string_view, size_t, JsonDamage&);
template nlohmann::ordered_json ParseJsonSalvaging(std::string_view, size_t, JsonDamage&);
template nlohmann::json ParseBoundedBson(std::string_view, bool, size_t);
template nlohmann::ordered_json ParseBoundedBson(std::string_view, bool, size_t);

}  // namespace Engine
