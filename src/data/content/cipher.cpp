/*
 * Turns texts and JSON trees into AES-128-CBC bytes and back. Each public method prepares its
 * input, hands it to `Transform` and, for an object, writes or parses BSON or JSON around that
 * call. The file methods add only paths and disk access to the byte-array ones. The padding has to
 * match on both sides: what was written with zeros must be read by a method that expects zeros.
 */
#include "data/content/cipher.h"

#include <openssl/evp.h>

#include <istream>
#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/reflect/bounded_json.h"

namespace Studio::Data::Framework {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t BlockSize = 16;
constexpr const char* Extension = ".encrypted";

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Appends to the whole name, so "a.json" becomes "a.json.encrypted", while "a.encrypted" stays as
// it is.
std::filesystem::path WithExtension(std::filesystem::path path) {
    return path.extension() == Extension ? path : path += Extension;
}

std::string ToText(const Json& object, int indent) {
    // With `replace`, a byte that is not valid UTF-8 becomes the replacement character; the
    // default handler would throw.
    return object.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// BSON has no array at its root, so [7, 8] is written as {"0": 7, "1": 8}. A root that is neither
// object nor array makes `to_bson` throw.
std::string ToBson(const Json& object) {
    std::string bytes;
    if (!object.is_array()) {
        Json::to_bson(object, bytes);
        return bytes;
    }
    Json document = Json::object();
    auto& members = document.get_ref<Json::object_t&>();
    members.reserve(object.size());
    // The keys are known to differ, so the map's search for a duplicate is skipped.
    for (const Json& item : object) members.emplace_back(std::to_string(members.size()), item);
    Json::to_bson(document, bytes);
    return bytes;
}

}  // namespace

Cipher::Cipher(std::string key, std::string iv) : Key_(std::move(key)), Iv_(std::move(iv)) {
    // OpenSSL takes both as bare pointers and reads 16 bytes from each, so a shorter string would
    // be read past its end.
    if (Key_.size() != BlockSize || Iv_.size() != BlockSize) {
        throw std::invalid_argument("The cipher's key and IV must each be 16 characters long");
    }
}

std::string Cipher::Transform(std::string_view input, Direction direction, Padding padding) const {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const bool encrypt = direction == Direction::Encrypt;
    // One spare block is enough: 16 bytes under PKCS#7 grow to 32, and 20 bytes grow to 32 under
    // either padding.
    std::string output(input.size() + BlockSize, '\0');
    size_t written = 0;
    int length = 0;
    const auto end = [&] { return reinterpret_cast<unsigned char*>(output.data()) + written; };
    const auto feed = [&](std::string_view bytes) {
        if (!EVP_CipherUpdate(context.get(), end(), &length, Bytes(bytes), static_cast<int>(bytes.size())))
            return false;
        written += length;
        return true;
    };

    // 20 bytes need 12 zeros. The outer remainder turns 16 into 0, so 32 bytes, or none, get no
    // extra block.
    const size_t zeros = encrypt && padding == Padding::Zeros ? (BlockSize - input.size() % BlockSize) % BlockSize : 0;
    // The order matters: the padding mode is set on an initialised context, the zeros follow the
    // input, and the final call flushes what is left. With OpenSSL's own padding off, that call
    // fails unless the total is a multiple of 16.
    const bool done = context &&
                      EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(Key_), Bytes(Iv_), encrypt) &&
                      EVP_CIPHER_CTX_set_padding(context.get(), padding == Padding::Pkcs7) && feed(input) &&
                      feed(std::string(zeros, '\0')) && EVP_CipherFinal_ex(context.get(), end(), &length);
    if (!done) throw std::runtime_error("The data is damaged, or was enciphered with another key");
    // `length` now holds the final call's count, which `feed` has not added to `written`.
    output.resize(written + length);
    return output;
}

std::string Cipher::EncryptString(std::string_view toEncrypt) const {
    return Transform(toEncrypt, Direction::Encrypt, Padding::Pkcs7);
}

std::string Cipher::DecryptToString(std::string_view input) const {
    return Transform(input, Direction::Decrypt, Padding::Pkcs7);
}

std::string Cipher::DecryptStream(std::istream& stream, std::string& fileBuffer) const {
    fileBuffer.assign(std::istreambuf_iterator<char>(stream), {});
    return DecryptToString(fileBuffer);
}

std::string Cipher::EncryptObjectToByteArray(const Json& object) const {
    return Transform(ToBson(object), Direction::Encrypt, Padding::Zeros);
}

std::string Cipher::EncryptBsonToByteArray(std::string_view bson) const {
    return Transform(bson, Direction::Encrypt, Padding::Zeros);
}

Json Cipher::DecryptObjectFromByteArray(std::string_view bytes, BsonRoot root) const {
    // Not strict, because the padding follows the document.
    Json document = Engine::ParseBoundedBson<Json>(Transform(bytes, Direction::Decrypt, Padding::Zeros), false);
    if (root == BsonRoot::Object) return document;
    // The values are taken in document order and their keys dropped, which undoes the wrapping in
    // `ToBson`.
    Json items = Json::array();
    for (Json& item : document) items.push_back(std::move(item));
    return items;
}

std::string Cipher::EncryptObjectToBsonFile(const Json& object, const std::filesystem::path& fullFilePath,
                                            const std::filesystem::path& rawJsonPath) const {
    if (!rawJsonPath.empty()) {
        std::filesystem::path plain = rawJsonPath;
        // "hero.encrypted" gets its plain copy in "hero.json"; a path with another extension is
        // used unchanged.
        if (plain.extension() == Extension) {
            plain.replace_filename(Engine::ReplaceAll(plain.filename().string(), Extension, ".json"));
        }
        Engine::WriteFile(plain, ToText(object, 2));
    }
    std::string bytes = EncryptObjectToByteArray(object);
    Engine::WriteFile(WithExtension(fullFilePath), bytes);
    return bytes;
}

Json Cipher::DecryptObjectFromBsonFile(const std::filesystem::path& fullFilePath, BsonRoot root) const {
    const std::filesystem::path path = WithExtension(fullFilePath);
    const std::optional<std::string> bytes = Engine::ReadFile(path);
    if (!bytes) throw std::runtime_error("Cannot read " + path.string());
    return DecryptObjectFromByteArray(*bytes, root);
}

std::string Cipher::EncryptObjectToJsonByteArray(const Json& object) const {
    return Transform(ToText(object, -1), Direction::Encrypt, Padding::Zeros);
}

Json Cipher::DecryptObjectFromJsonByteArray(std::string_view bytes) const {
    std::string text = Transform(bytes, Direction::Decrypt, Padding::Zeros);
    // JSON text escapes a zero character, so zeros at the end can only be padding. If nothing else
    // is there, the search gives `npos`, which plus 1 is 0, and the whole text is erased.
    text.erase(text.find_last_not_of('\0') + 1);
    return Engine::ParseBoundedJson<Json>(text);
}

}  // namespace Studio::Data::Framework
