// Data files kept on the device, enciphered text or BSON, are read back at the next start. Their readers throw on
// what they cannot read, and must do nothing worse.
#include <nlohmann/json.hpp>

#include "data/content/encryption.h"
#include "fuzz/fuzz_game.h"

using namespace Studio::Data::Framework;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::LaunchGame();
    const Cipher cipher = Encryption();
    const std::string_view bytes = Fuzz::Text(data, size);
    // Enciphered, the input reaches the readers of what is inside; as it is, the deciphering itself.
    const std::string enciphered = cipher.EncryptString(bytes);
    for (const std::string_view stored : {bytes, std::string_view(enciphered)}) {
        try {
            (void)cipher.DecryptToString(stored);
        } catch (const std::exception&) {
        }
        for (const BsonRoot root : {BsonRoot::Object, BsonRoot::Array}) {
            try {
                (void)cipher.DecryptObjectFromByteArray(stored, root);
            } catch (const std::exception&) {
            }
        }
        try {
            (void)cipher.DecryptObjectFromJsonByteArray(stored);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
