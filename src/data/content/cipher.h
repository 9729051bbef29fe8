// The cipher of the data files and of the pending-changes file: AES-128 in CBC mode. Texts are padded by PKCS#7 and
// objects with zeros. Bytes travel in std::string. The running game uses it through `Encryption`.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Studio::Data::Framework {

/// BSON writes an array as a document with the keys "0", "1" ..., so the reader has to say which it expects.
enum class BsonRoot { Object, Array };

/// Keeps nothing between calls. Damaged input, a wrong key and file errors throw a std::exception.
/// An object is its JSON tree, in which a "$type" member is data like any other.
class Cipher {
public:
    /// Throws std::invalid_argument unless both are 16 characters long.
    Cipher(std::string key, std::string iv);

    std::string EncryptString(std::string_view toEncrypt) const;
    std::string DecryptToString(std::string_view input) const;

    /// Reads the rest of the stream, whose bytes are left in `fileBuffer`.
    std::string DecryptStream(std::istream& stream, std::string& fileBuffer) const;

    std::string EncryptObjectToByteArray(const nlohmann::ordered_json& object) const;
    /// The same for an object already written as BSON.
    std::string EncryptBsonToByteArray(std::string_view bson) const;
    nlohmann::ordered_json DecryptObjectFromByteArray(std::string_view bytes, BsonRoot root = BsonRoot::Object) const;

    /// Both add ".encrypted" to a path that lacks it. With a `rawJsonPath`, a plain copy is written there first.
    std::string EncryptObjectToBsonFile(const nlohmann::ordered_json& object, const std::filesystem::path& fullFilePath,
                                        const std::filesystem::path& rawJsonPath = {}) const;
    nlohmann::ordered_json DecryptObjectFromBsonFile(const std::filesystem::path& fullFilePath,
                                                     BsonRoot root = BsonRoot::Object) const;

    std::string EncryptObjectToJsonByteArray(const nlohmann::ordered_json& object) const;
    nlohmann::ordered_json DecryptObjectFromJsonByteArray(std::string_view bytes) const;

private:
    enum class Direction { Decrypt, Encrypt };
    enum class Padding { Pkcs7, Zeros };

    std::string Transform(std::string_view input, Direction direction, Padding padding) const;

    std::string Key_;
    std::string Iv_;
};

}  // namespace Studio::Data::Framework
