// The hash id of a content record as content names it: by the record's id ("GemsPouch"), which the content build
// checks against the records, or by the number itself. In code it is the plain number.
#pragma once

namespace Engine {
struct DataNode;
class Reader;
}  // namespace Engine

namespace Studio::Core {

struct ContentHashID {
    ContentHashID() = default;
    ContentHashID(int value) : Value(value) {}
    operator int() const { return Value; }

    void Read(const Engine::DataNode& node, Engine::Reader& reader);

    int Value = 0;
};

}  // namespace Studio::Core
