/*
 * Builds, searches and packs trees of authored data. `Encoder` and `Decoder` go through a node's
 * parts in the same order and fill their tables of file names alike, so a change to one needs the
 * same change in the other. A map is a vector of keyed nodes searched from the front, which keeps
 * the order in which entries were added.
 */
#include "engine/reflect/data_node.h"

namespace Engine {
namespace {

// Numbers are written seven bits a byte. A file name is written at its first use and referred to by index afterwards.
class Encoder {
public:
    void Node(const DataNode& node) {
        // Shape and quoting share one number: a quoted scalar is 1 * 2 + 1 = 3.
        Number(static_cast<size_t>(node.Kind) * 2 + node.Quoted);
        Text(node.Key);
        Text(node.Class);
        Text(node.Text);
        // A missing file is packed as an empty name. Decoding gives a file that is set but empty,
        // which `ToString` also shows as generated.
        File(node.Place.File ? *node.Place.File : "");
        Number(static_cast<size_t>(node.Place.Line));
        Number(node.Items.size());
        for (const DataNode& item : node.Items) Node(item);
    }

    std::string Bytes;

private:
    void Number(size_t value) {
        // The low bits go first, and the top bit says that more follow: 300 becomes ac 02.
        for (; value >= 0x80; value >>= 7) Bytes += static_cast<char>(value | 0x80);
        Bytes += static_cast<char>(value);
    }

    void Text(std::string_view text) {
        Number(text.size());
        Bytes += text;
    }

    void File(const std::string& file) {
        const auto known = std::ranges::find(Files_, file);
        // A new name gets the table's size as its index, which tells the decoder that the text
        // follows.
        Number(static_cast<size_t>(known - Files_.begin()));
        if (known == Files_.end()) Text(Files_.emplace_back(file));
    }

    std::vector<std::string> Files_;
};

class Decoder {
public:
    explicit Decoder(std::string_view bytes) : Bytes_(bytes) {}

    DataNode Node(int depth = 0) {
        constexpr int deepest = 200;
        DataNode node;
        const size_t header = Number();
        // Four shapes, quoted or not, give headers 0 to 7; a higher one would be no shape. The
        // depth is bounded because damaged bytes could otherwise recurse until the stack runs out.
        Require(header < 8 && depth < deepest);
        node.Kind = static_cast<DataNode::Shape>(header / 2);
        node.Quoted = header % 2;
        node.Key = Text();
        node.Class = Text();
        node.Text = Text();
        // Braces evaluate from left to right, so the file is read before the line, as they were
        // written.
        node.Place = {File(), static_cast<int>(Number())};
        const size_t count = Number();
        // An item takes at least one byte, so a larger count is damage. It is caught before
        // `reserve` asks for the memory.
        Require(count <= Bytes_.size());
        node.Items.reserve(count);
        for (size_t index = 0; index < count; ++index) node.Items.push_back(Node(depth + 1));
        return node;
    }

private:
    static void Require(bool condition) {
        if (!condition) throw std::runtime_error("the packed data is damaged");
    }

    size_t Number() {
        size_t value = 0;
        for (int shift = 0;; shift += 7) {
            // Allows five bytes, with shifts from 0 to 28; a sixth would shift by 35 and is
            // refused.
            Require(!Bytes_.empty() && shift < 32);
            const auto byte = static_cast<unsigned char>(Bytes_.front());
            Bytes_.remove_prefix(1);
            value |= size_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return value;
        }
    }

    std::string_view Text() {
        const size_t size = Number();
        Require(size <= Bytes_.size());
        // Moves `Bytes_` past the text and returns a view into the input, which the caller must
        // copy to keep.
        return std::exchange(Bytes_, Bytes_.substr(size)).substr(0, size);
    }

    std::shared_ptr<const std::string> File() {
        const size_t index = Number();
        Require(index <= Files_.size());
        // The nodes of one file share a single string.
        if (index == Files_.size()) Files_.push_back(std::make_shared<const std::string>(Text()));
        return Files_[index];
    }

    std::string_view Bytes_;
    std::vector<std::shared_ptr<const std::string>> Files_;
};

}  // namespace

std::string SourcePlace::ToString() const {
    if (!File || File->empty()) return "(generated)";
    return Line > 0 ? fmt::format("{}:{}", *File, Line) : *File;
}

DataNode DataNode::Scalar(std::string text, SourcePlace place) {
    return {.Kind = Shape::Scalar, .Text = std::move(text), .Place = std::move(place)};
}

DataNode DataNode::List(SourcePlace place) {
    return {.Kind = Shape::List, .Place = std::move(place)};
}

DataNode DataNode::Map(std::string className, SourcePlace place) {
    return {.Kind = Shape::Map, .Class = std::move(className), .Place = std::move(place)};
}

const DataNode* DataNode::Find(std::string_view key) const {
    const auto entry = std::ranges::find(Items, key, &DataNode::Key);
    // Items of a list have empty keys, so without the test for a map a search for an empty key
    // would find one.
    return IsMap() && entry != Items.end() ? &*entry : nullptr;
}

DataNode* DataNode::Find(std::string_view key) {
    return const_cast<DataNode*>(std::as_const(*this).Find(key));
}

const DataNode& DataNode::operator[](std::string_view key) const {
    // One lasting null node stands for every missing entry, so lookups can be chained without a
    // test at each step.
    static const DataNode missing;
    const DataNode* entry = Find(key);
    return entry ? *entry : missing;
}

DataNode& DataNode::Set(std::string key, DataNode value) {
    // Done before the search, as `Find` looks only in maps.
    if (IsNull()) Kind = Shape::Map;
    if (!value.Place.File) value.Place = Place;
    value.Key = std::move(key);
    DataNode* entry = Find(value.Key);
    return entry ? *entry = std::move(value) : Items.emplace_back(std::move(value));
}

DataNode& DataNode::Add(DataNode item) {
    if (IsNull()) Kind = Shape::List;
    if (!item.Place.File) item.Place = Place;
    // A node taken out of a map still carries its key, which means nothing in a list.
    item.Key.clear();
    return Items.emplace_back(std::move(item));
}

DataNode DataNode::Take(std::string_view key) {
    DataNode* entry = Find(key);
    if (!entry) return {};
    // Moved out before the erase, which would leave `entry` pointing at something else.
    DataNode taken = std::move(*entry);
    Items.erase(Items.begin() + (entry - Items.data()));
    return taken;
}

std::span<const DataNode> DataNode::AsList() const {
    if (IsList()) return Items;
    // A null node that names a class still counts as one item. The span points at this node, so it
    // must not outlive it.
    return {this, IsNull() && Class.empty() ? 0u : 1u};
}

std::string DataNode::Encode() const {
    Encoder encoder;
    encoder.Node(*this);
    // `Bytes` is a member, so without the move it would be copied.
    return std::move(encoder.Bytes);
}

DataNode DataNode::Decode(std::string_view bytes) {
    return Decoder(bytes).Node();
}

}  // namespace Engine
