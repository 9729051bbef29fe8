/*
 * Checks the cipher against the openssl command line tool, so that both directions are compared
 * with an independent AES-128-CBC implementation and not just with each other. Texts use the
 * tool's standard padding, while objects are BSON or JSON filled up with zeros. The remaining
 * tests cover files, damaged input and the limit on nesting.
 */
#include "data/content/cipher.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "platform/crypto.h"
#include "support/deep_trees.h"

namespace Studio::Data::Framework {
namespace {

using Json = nlohmann::ordered_json;

class CipherTest : public testing::Test {
protected:
    /// What the `openssl` command makes of the bytes.
    std::string OpenSsl(const std::string& options, const std::string& input) {
        // The input and output go through files in the temporary folder, so arbitrary bytes, zeros
        // included, need no quoting in the shell. The options choose the direction and whether the
        // tool handles the padding.
        Engine::WriteFile(Folder.Path() / "in", input);
        const std::string command =
            fmt::format("cd '{}' && openssl enc -aes-128-cbc -K {} -iv {} {} -in in -out out", Folder.Path().string(),
                        Platform::Crypto::ToHex(Key), Platform::Crypto::ToHex(Iv), options);
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Engine::ReadFile(Folder.Path() / "out").value_or("");
    }

    const std::string Key = "0123456789abcdef";
    const std::string Iv = "fedcba9876543210";
    const Cipher Subject{Key, Iv};
    const Engine::TemporaryFolder Folder;
};

TEST_F(CipherTest, TextsMatchTheOpenSslCommand) {
    // The third text fills a block exactly, in which case standard padding adds a whole further
    // block: 16 bytes become 32.
    for (const std::string text : {"", "short", "exactly 16 bytes", "Grüße aus Morvane, ¿qué tal?"}) {
        const std::string expected = OpenSsl("-e", text);
        EXPECT_EQ(Subject.EncryptString(text), expected);
        EXPECT_EQ(Subject.DecryptToString(expected), text);
    }
}

TEST_F(CipherTest, ObjectsAreBsonPaddedWithZeros) {
    // Such a document is 13 bytes longer than its text.
    for (const auto& [length, padded] : {std::pair(19, 32), std::pair(20, 48)}) {
        // A text of 19 gives 19 + 13 = 32 bytes, two full blocks with no zeros added. A text of 20
        // gives 33 bytes, which are filled up to 48.
        const Json object{{"k", std::string(length, 'x')}};
        std::string plain;
        Json::to_bson(object, plain);
        plain.resize(padded, '\0');
        // Without -nopad the tool would look for standard padding and reject the zeros.
        EXPECT_EQ(OpenSsl("-d -nopad", Subject.EncryptObjectToByteArray(object)), plain);
        EXPECT_EQ(Subject.DecryptObjectFromByteArray(OpenSsl("-e -nopad", plain)), object);
        EXPECT_EQ(Subject.DecryptObjectFromJsonByteArray(Subject.EncryptObjectToJsonByteArray(object)), object);
    }
}

TEST_F(CipherTest, AListFileKeepsItsOrderAndGetsAPlainCopy) {
    // BSON stores list positions as text keys. Twelve entries bring in "10" and "11", which would
    // land before "2" if the keys were sorted as text.
    const Json list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    Subject.EncryptObjectToBsonFile(list, Folder.Path() / "new/list", Folder.Path() / "new/list.encrypted");
    // A BSON root does not say whether it is a list, so the reader has to be told.
    EXPECT_EQ(Subject.DecryptObjectFromBsonFile(Folder.Path() / "new/list.encrypted", BsonRoot::Array), list);
    EXPECT_EQ(Json::parse(Engine::ReadFile(Folder.Path() / "new/list.json").value()), list);
}

TEST_F(CipherTest, DamageAndAWrongKeyThrow) {
    const std::string bytes = Subject.EncryptString("a text of more than one block");
    // The 29 characters are enciphered to 32 bytes; without the first, 31 are left, which is not a
    // whole number of blocks.
    EXPECT_THROW(Subject.DecryptToString(bytes.substr(1)), std::runtime_error);
    EXPECT_THROW(Cipher(Iv, Key).DecryptToString(bytes), std::runtime_error);
    EXPECT_THROW(Cipher("short", Iv), std::invalid_argument);
}

TEST_F(CipherTest, ObjectsNestedTooDeeplyThrowAndTheDeepestAllowedReads) {
    const auto enciphered = [this](std::string plain) {
        // Rounds up to whole blocks: 33 becomes 48, and 32 stays 32. The tool needs this because
        // it adds no padding here.
        plain.resize((plain.size() + 15) / 16 * 16, '\0');
        return OpenSsl("-e -nopad", plain);
    };
    // The root document is one level more than it holds.
    for (const char kind : {'\x03', '\x04'}) {
        // The large depth would strain a reader that calls itself for each level; 100 is the first
        // depth that is refused, since the root makes it 101. Below, 99 still reads.
        for (const size_t levels : {100'000, 100}) {
            EXPECT_THROW(Subject.DecryptObjectFromByteArray(enciphered(Testing::DeepBson(levels, kind))),
                         std::runtime_error);
        }
        EXPECT_NO_THROW(Subject.DecryptObjectFromByteArray(enciphered(Testing::DeepBson(99, kind)), BsonRoot::Array));
    }
    EXPECT_THROW(Subject.DecryptObjectFromJsonByteArray(enciphered(Testing::DeepJson(100'000))), std::runtime_error);
    // The JSON text has no extra root around it, so here 100 levels are allowed.
    EXPECT_EQ(Subject.DecryptObjectFromJsonByteArray(enciphered(Testing::DeepJson(100))).dump(),
              Testing::DeepJson(100));
}

}  // namespace
}  // namespace Studio::Data::Framework
