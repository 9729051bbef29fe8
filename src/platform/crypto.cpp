/*
 * Wraps OpenSSL's digests and random source so that their bytes leave as std::string, with a
 * failure thrown instead of returned as a blank result.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Platform::Crypto {
namespace {

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string DigestHex(const EVP_MD* algorithm, std::string_view bytes) {
    // OpenSSL writes straight into the string, so it must have its full size first: 32 bytes for
    // SHA-256, which become 64 digits.
    std::string digest(static_cast<size_t>(EVP_MD_get_size(algorithm)), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), WritableBytes(digest), nullptr, algorithm, nullptr)) {
        throw std::runtime_error("The system cannot compute a digest");
    }
    return ToHex(digest);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    std::string text;
    // The cast keeps bytes from 0x80 up from counting as negative where char is signed.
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
    // Six random bits stay and the top two become 10, so 0xFF turns into 0xBF.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    // The positions are those in the finished text, so the hyphens must go in from left to right.
    for (const size_t position : {8u, 13u, 18u, 23u}) text.insert(position, 1, '-');
    return text;
}

}  // namespace Platform::Crypto
