/*
 * Checks the Blowfish cipher, its text form, MD5 and Base64 against fixed vectors and, for the CFB
 * mode, against OpenSSL run on the same input. Binary values are written as hex: FromHex turns a
 * vector into bytes, the code under test changes them in place through Bytes, and ToHex makes the
 * result readable in a failure. The tests climb from single blocks to CFB and then to the text
 * form that pads, enciphers and Base64-encodes. They share no changing state, since each one
 * builds its own objects.
 */
#include "foundation/Base64.h"
#include "foundation/BlowfishCipher.h"
#include "foundation/BlowfishText.h"
#include "foundation/Md5Digest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace
{
// Takes two digits per byte, so "4EF9" gives 0x4E and 0xF9. The bound i + 1 < size() drops a lone
// last digit and, unlike size() - 1, cannot wrap on an empty string. std::stoi throws when a pair
// does not start with a hex digit.
std::string FromHex(const std::string &hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Gives upper-case digits, because the vectors are compared as text and are written that way.
std::string ToHex(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The loop variable is unsigned: as a signed char, 0xF9 would be negative and its shift would
    // index before the table.
    for (const unsigned char byte : bytes)
        hex += std::string{digits[byte >> 4], digits[byte & 0x0f]};
    return hex;
}

// The pointer holds only while the string lives and keeps its size, and no more than size() bytes
// may be written through it.
unsigned char *Bytes(std::string &text)
{
    return reinterpret_cast<unsigned char *>(&text[0]);
}

const unsigned char ZeroValue[8] = {};

// The initial value is handed over without a length, so a caller must pass the full eight bytes of
// a block. The default uses the counting constructor because a literal of NUL characters would end
// at the first one.
BlowfishCipher MakeCipher(const std::string &key, const std::string &initialValue = std::string(8, '\0'))
{
    return BlowfishCipher(reinterpret_cast<const unsigned char *>(key.data()), key.size(),
                          reinterpret_cast<const unsigned char *>(initialValue.data()));
}

// Takes the text by value: the cipher overwrites its buffer, and the caller still needs the plain
// text to compare with.
std::string EncryptCfb(const BlowfishCipher &cipher, std::string bytes)
{
    cipher.EncryptCfb(Bytes(bytes), bytes.size());
    return bytes;
}

// OpenSSL's own 64-bit CFB Blowfish, from its legacy provider in a library context of its own.
class OpenSslBlowfishCfb
{
public:
    OpenSslBlowfishCfb()
        : m_context(OSSL_LIB_CTX_new())
    {
        m_legacy = OSSL_PROVIDER_load(m_context, "legacy");
        // Once one provider is loaded by name, OpenSSL no longer brings in the default one by
        // itself, so it is loaded by name too.
        m_default = OSSL_PROVIDER_load(m_context, "default");
        // The fetch answers null when no loaded provider offers the cipher; Available() reports
        // that.
        m_cipher = EVP_CIPHER_fetch(m_context, "BF-CFB", nullptr);
    }
    // Releases in reverse order: the cipher comes from a provider, and the providers belong to the
    // context.
    ~OpenSslBlowfishCfb()
    {
        EVP_CIPHER_free(m_cipher);
        OSSL_PROVIDER_unload(m_default);
        OSSL_PROVIDER_unload(m_legacy);
        OSSL_LIB_CTX_free(m_context);
    }
    // Run needs a fetched cipher, so a test asserts this before its first Run.
    bool Available() const { return m_cipher != nullptr; }

    std::string Run(bool encrypt, const std::string &key, const std::string &initialValue, const std::string &in) const
    {
        EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
        // Initialised in two steps: the first call only selects the cipher, so that the key length
        // can be set before the second call hands over the key. With the key in the first call,
        // OpenSSL would read its default length instead of key.size() bytes.
        EVP_CipherInit_ex(context, m_cipher, nullptr, nullptr, nullptr, encrypt);
        EVP_CIPHER_CTX_set_key_length(context, int(key.size()));
        EVP_CipherInit_ex(context, nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                          reinterpret_cast<const unsigned char *>(initialValue.data()), encrypt);
        std::string out(in.size(), '\0');
        int length = 0;
        // CFB gives one output byte per input byte and holds nothing back, so there is no final
        // call, and the length equals the input's also for a partial block.
        EVP_CipherUpdate(context, Bytes(out), &length, reinterpret_cast<const unsigned char *>(in.data()), int(in.size()));
        EVP_CIPHER_CTX_free(context);
        out.resize(size_t(length));
        return out;
    }

private:
    OSSL_LIB_CTX *m_context;
    OSSL_PROVIDER *m_legacy;
    OSSL_PROVIDER *m_default;
    EVP_CIPHER *m_cipher;
};
}

TEST(Blowfish, MatchesPublishedEcbVectors)
{
    struct Vector
    {
        const char *key, *plain, *cipher;
    };
    // Eric Young's test set.
    const Vector vectors[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"}};
    for (const Vector &vector : vectors)
    {
        std::string block = FromHex(vector.plain);
        // A new cipher and a single block for each row keep one wrong result from spoiling the
        // next.
        MakeCipher(FromHex(vector.key)).EncryptBlock(Bytes(block));
        EXPECT_EQ(ToHex(block), vector.cipher) << vector.key << " " << vector.plain;
    }

    // The same set's keys of 1 to 24 bytes, all on one block.
    const std::string longKey = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const char *const byKeyLength[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
        "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
        "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
        "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080"};
    // Entry length - 1 belongs to the key made of the first length bytes: the first entry is for
    // the one-byte key F0, the last for all 24 bytes. The table must keep as many entries as
    // longKey has bytes.
    for (size_t length = 1; length <= longKey.size(); ++length)
    {
        std::string block = FromHex("FEDCBA9876543210");
        MakeCipher(longKey.substr(0, length)).EncryptBlock(Bytes(block));
        EXPECT_EQ(ToHex(block), byKeyLength[length - 1]) << length;
    }
}

TEST(Blowfish, CfbMatchesOpenSsl)
{
    const OpenSslBlowfishCfb openSsl;
    ASSERT_TRUE(openSsl.Available()) << "OpenSSL's legacy provider (BF-CFB) is missing";

    // The published 64-bit CFB vector, on its whole blocks.
    const std::string key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    const std::string initialValue = FromHex("FEDCBA9876543210");
    // 24 characters, so exactly three blocks and no rest.
    const std::string plain = "7654321 Now is the time ";
    const std::string published = FromHex("E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200");
    EXPECT_EQ(ToHex(EncryptCfb(MakeCipher(key, initialValue), plain)), ToHex(published));
    // Proves the OpenSSL helper itself on the known vector before the loop below relies on it for
    // other keys and texts.
    EXPECT_EQ(ToHex(openSsl.Run(true, key, initialValue, plain)), ToHex(published));

    std::string text;
    // 37 is odd, so the 256 steps give each byte value exactly once (11, 48, 85 and so on, modulo
    // 256), spread over 32 whole blocks.
    for (int i = 0; i < 256; ++i)
        text += char(i * 37 + 11);
    // Keys of 1, 10 and 56 bytes; 56 is the longest that counts in full.
    for (const std::string &someKey : {std::string("k"), std::string("secret key"), std::string(56, 'x')})
    {
        const BlowfishCipher cipher = MakeCipher(someKey, initialValue);
        const std::string enciphered = EncryptCfb(cipher, text);
        EXPECT_EQ(ToHex(enciphered), ToHex(openSsl.Run(true, someKey, initialValue, text))) << someKey;
        std::string back(text.size(), '\0');
        cipher.DecryptCfb(reinterpret_cast<const unsigned char *>(enciphered.data()), Bytes(back), back.size());
        EXPECT_EQ(back, text);
        // Every call starts again from the initial value; deciphering works in place as well.
        std::string inPlace = EncryptCfb(cipher, text);
        // In CFB each ciphertext block is needed again to decipher the one after it. Writing in
        // place overwrites it, so this catches a loop that looks back at the previous block too
        // late.
        cipher.DecryptCfb(Bytes(inPlace), Bytes(inPlace), inPlace.size());
        EXPECT_EQ(inPlace, text);
    }
}

TEST(Blowfish, KeyCountsOnlyItsFirst56Bytes)
{
    const std::string key56(56, 'a');
    const std::string text(16, 't');
    // The two checks fix the limit from both sides: everything from the 57th byte on is ignored,
    // while a change in the 56th alone must alter the result.
    EXPECT_EQ(EncryptCfb(MakeCipher(key56 + "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"), text), EncryptCfb(MakeCipher(key56), text));
    EXPECT_NE(EncryptCfb(MakeCipher(key56.substr(0, 55) + "b"), text), EncryptCfb(MakeCipher(key56), text));
}

TEST(Blowfish, PartialBlockIsLeftAlone)
{
    // Takes over standard output until GetCapturedStdout hands back the text and restores it. The
    // message is compared exactly, line end included.
    testing::internal::CaptureStdout();
    std::string bytes = "0123456789";
    // Ten bytes are one block of 8 and a rest of 2: the block is enciphered as if it stood alone,
    // and the rest stays plain.
    MakeCipher("key").EncryptCfb(Bytes(bytes), bytes.size());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Incorrect buffer length\n");
    EXPECT_EQ(bytes.substr(8), "89");
    EXPECT_EQ(bytes.substr(0, 8), EncryptCfb(MakeCipher("key"), "01234567"));
}

TEST(BlowfishText, FramesPaddedCfbAsBase64)
{
    const OpenSslBlowfishCfb openSsl;
    ASSERT_TRUE(openSsl.Available()) << "OpenSSL's legacy provider (BF-CFB) is missing";
    const std::string key = "The settings key";
    const BlowfishText cipher(key);
    struct Case
    {
        std::string text;
        size_t base64Length;
    };
    // The length is the padded size in Base64, four characters for every three bytes begun:
    // "1234567" pads to 8 bytes and gives 12, "12345678" pads to 16 and gives 24. The last text
    // has 10 bytes, as its umlaut takes two.
    const Case cases[] = {{"a", 12}, {"1234567", 12}, {"12345678", 24}, {"user@example.com", 32}, {"p\xc3\xa4ss w'rd", 24}};
    for (const Case &c : cases)
    {
        const std::string enciphered = cipher.EncryptToBase64(c.text);
        EXPECT_EQ(enciphered.size(), c.base64Length) << c.text;
        std::string padded = c.text;
        // At least one pad byte is added; a text of 8 bytes gets a whole block more (8 - 0). The
        // pad byte is 3 whatever the count, so the count cannot be read from it.
        padded.append(8 - padded.size() % 8, '\x03');
        EXPECT_EQ(enciphered, Base64Encode(openSsl.Run(true, key, std::string(8, '\0'), padded))) << c.text;
        // The same text must encipher alike on a second call, so nothing may carry over from the
        // first.
        EXPECT_EQ(cipher.EncryptToBase64(c.text), enciphered);
        EXPECT_EQ(cipher.DecryptFromBase64(enciphered), c.text);
    }
}

TEST(BlowfishText, EdgeCases)
{
    const BlowfishText cipher("key");
    EXPECT_EQ(cipher.EncryptToBase64(""), "");
    EXPECT_EQ(cipher.DecryptFromBase64(""), "");
    // Deciphering ends the text at the first byte of value 3, so a text holding that byte itself
    // comes back cut.
    EXPECT_EQ(cipher.DecryptFromBase64(cipher.EncryptToBase64("cut\x03here")), "cut");

    const BlowfishText none("");
    EXPECT_EQ(none.EncryptToBase64("text"), "");
    EXPECT_EQ(none.DecryptFromBase64(cipher.EncryptToBase64("text")), "");

    // A text enciphered without pad bytes comes back whole, also when it ends inside a block.
    const std::string enciphered = Base64Decode(cipher.EncryptToBase64("abcdefghijk"));
    // The 11 letters pad to 16 bytes. Cutting after 11 leaves one block and a rest of 3, which
    // must be deciphered too, unlike the rest that BlowfishCipher::EncryptCfb leaves alone.
    EXPECT_EQ(cipher.DecryptFromBase64(Base64Encode(enciphered.substr(0, 11))), "abcdefghijk");
    EXPECT_EQ(cipher.DecryptFromBase64(Base64Encode(enciphered.substr(0, 8))), "abcdefgh");

    const std::string longKey(99, 'K');
    EXPECT_EQ(BlowfishText(longKey).EncryptToBase64("secret"), BlowfishText(longKey.substr(0, 56)).EncryptToBase64("secret"));
}

TEST(Md5, MatchesRfc1321Suite)
{
    // The 62 and 80 character texts need more than one of MD5's 64-byte blocks: 62 is under 64,
    // but the closing bit and length no longer fit.
    const std::pair<std::string, const char *> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const auto &[text, digest] : suite)
        EXPECT_EQ(Md5HexText(text), digest) << text;

    // Feeding 8 and then 6 bytes must give the digest of the whole "message digest". FinishHex
    // also starts the object afresh, or "abc" would be hashed on top of the first message.
    Md5Digest pieces;
    pieces.Update("message ", 8);
    pieces.Update("digest", 6);
    EXPECT_EQ(pieces.FinishHex(), "f96b697d7cb7938d525a2f31aaf161d0");
    pieces.Update("abc", 3);
    EXPECT_EQ(pieces.FinishHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Base64, EncodesRfc4648VectorsAndRoundTripsEveryLength)
{
    const std::pair<const char *, const char *> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto &[bytes, text] : vectors)
    {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }

    std::string bytes;
    // At the top of each pass bytes holds exactly length bytes, as one is added at the end. The
    // expected size rounds up to groups of three: length 4 gives 6 / 3 * 4 = 8.
    for (size_t length = 0; length <= 600; ++length)
    {
        const std::string text = Base64Encode(bytes);
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(Base64Decode(text), bytes) << length;
        bytes += char(length * 101 + 7);
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding)
{
    // Blanks, line ends and tabs are skipped, and decoding ends at the first "=", so "Zg==Zm9v"
    // gives only "f". Missing padding does no harm, but the lone "Y" of "Zm9vY" carries 6 bits,
    // too few for a byte, and is dropped.
    const std::pair<const char *, const char *> cases[] = {
        {"Zm9v\r\nYmFy", "foobar"}, {" Zm 9v\tYg= =", "foob"}, {"Zg==Zm9v", "f"}, {"Zm9vYg", "foob"}, {"Zm9vY", "foo"}, {"!!", ""}};
    for (const auto &[text, bytes] : cases)
        EXPECT_EQ(Base64Decode(text), bytes) << text;
}
