#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Platform::Crypto {
namespace {

constexpr size_t BlockSize = 16;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string DigestHex(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(static_cast<size_t>(EVP_MD_get_size(algorithm)), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), WritableBytes(digest), nullptr, algorithm, nullptr)) {
        throw std::runtime_error("The system cannot compute a digest");
    }
    return ToHex(digest);
}

enum class Direction { Decrypt, Encrypt };

std::optional<std::string> RunAes(Direction direction, std::string_view input, std::string_view key,
                                  std::string_view vector, Padding padding) {
    if (key.size() != BlockSize || vector.size() != BlockSize) {
        throw std::invalid_argument("The cipher's key and vector must have 16 bytes each");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                &EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    std::string output(input.size() + BlockSize, '\0');
    int body = 0;
    int tail = 0;
    const bool succeeded =
        EVP_CipherInit_ex(cipher, EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(vector),
                          direction == Direction::Encrypt) &&
        EVP_CIPHER_CTX_set_padding(cipher, padding == Padding::Pkcs7) &&
        EVP_CipherUpdate(cipher, WritableBytes(output), &body, Bytes(input), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(cipher, WritableBytes(output) + body, &tail);
    if (!succeeded) return std::nullopt;
    output.resize(static_cast<size_t>(body + tail));
    return output;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return text;
}

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(EVP_md5(), bytes);
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(EVP_sha256(), bytes);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(WritableBytes(bytes), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The system has no secure random source");
    }
    return bytes;
}

std::string NewGuid() {
    std::string bytes = RandomBytes(16);
    // The version and the variant of a random GUID.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    for (const size_t position : {8u, 13u, 18u, 23u}) text.insert(position, 1, '-');
    return text;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector, Padding padding) {
    std::string input(plain);
    if (padding == Padding::Zeros) input.resize((input.size() + BlockSize - 1) / BlockSize * BlockSize);
    return RunAes(Direction::Encrypt, input, key, vector, padding).value();
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector,
                                      Padding padding) {
    return RunAes(Direction::Decrypt, cipher, key, vector, padding);
}

}  // namespace Platform::Crypto
