// Rich text comes from the texts tables and from players' names.
#include "engine/ui/typesetting/rich_text.h"
#include "fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    for (const Engine::StyledCharacter& character : Engine::ParseRichText(text, 30.0f)) {
        if (character.Scale < 0 || character.Scale != character.Scale) __builtin_trap();
    }
    const std::u32string codes = Engine::DecodeUtf8(text);
    // What was decoded is valid, so it survives a second round unchanged.
    if (Engine::DecodeUtf8(Engine::EncodeUtf8(codes)) != codes) __builtin_trap();
    return 0;
}
