/*
 * Turns a secret text into a printable sealed string and back with AES-256-GCM, through OpenSSL's
 * EVP interface. Sealing and opening both ask Key for the key, which reads the key file and makes
 * one when reading fails; the key is not cached, so the file is read again for each text. Sealing
 * joins the prefix and the base64 of nonce, cipher text and tag, and opening cuts the same layout
 * apart by the fixed sizes, so both sides must change together.
 */
#include "settings/UserSecretBox.h"

#include "foundation/Base64.h"
#include "foundation/RandomKey.h"
#include "settings/UserFolders.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {
// Must stay an array: Open skips sizeof(kPrefix) - 1 characters, the text without its closing
// null, and a pointer would give another size.
const char kPrefix[] = "wlsec1:";
constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool ReadKeyFile(const std::string &path, std::string &key)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // One byte more than a key, so that a longer file shows: it reads as 33 bytes and is refused,
    // not cut to 32.
    std::string bytes(kKeySize + 1, '\0');
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t got = regular ? ::read(fd, bytes.data(), bytes.size()) : -1;
    ::close(fd);
    if (got != ssize_t(kKeySize))
        return false;
    key = bytes.substr(0, kKeySize);
    return true;
}

// Writes a new key to a private temporary name and links it into place, so that the key file is
// never seen half-written or readable by others; when another process won the race, its key holds.
bool MakeKeyFile(const std::string &path, std::string &key)
{
    const std::string fresh = RandomBytes(kKeySize);
    if (fresh.size() != kKeySize)
        return false;
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // Mode, full content and fsync come before the link, so the final name never refers to an
    // incomplete key.
    const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, fresh.data(), fresh.size()) == ssize_t(fresh.size()) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    // Unlike a rename, link fails when the path exists, so a key already in place is never
    // replaced.
    const bool linked = written && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    if (linked) {
        key = fresh;
        return true;
    }
    // Reached also when a file of the wrong size holds the name: it stays as it is and there is no
    // key.
    return ReadKeyFile(path, key);
}
}

wxString UserSecretBox::KeyPath()
{
    const wxString folder = UserConfigFolder();
    return folder.empty() ? wxString() : folder + "project-secrets.key";
}

std::string UserSecretBox::Key()
{
    const wxString path = KeyPath();
    if (path.empty())
        return {};
    const std::string file = path.utf8_string();
    std::string key;
    if (ReadKeyFile(file, key) || MakeKeyFile(file, key))
        return key;
    return {};
}

bool UserSecretBox::IsSealed(const wxString &stored)
{
    return stored.StartsWith(kPrefix);
}

bool UserSecretBox::Seal(const wxString &plain, wxString &sealed)
{
    sealed.clear();
    if (plain.empty())
        return true;
    const std::string key = Key();
    // GCM needs a nonce that is not used twice under one key, so each sealing draws a new one;
    // equal texts therefore give different sealed forms.
    const std::string nonce = RandomBytes(kNonceSize);
    if (key.empty() || nonce.size() != kNonceSize)
        return false;
    const std::string text = plain.utf8_string();
    std::string out(text.size() + kTagSize, '\0');
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0, final = 0;
    auto *const bytes = reinterpret_cast<unsigned char *>(out.data());
    // Cipher first, then nonce length, then key and nonce: the length has to be set before the
    // nonce is handed over.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                           reinterpret_cast<const unsigned char *>(nonce.data())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), bytes, &length, reinterpret_cast<const unsigned char *>(text.data()),
                          int(text.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), bytes + length, &final) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagSize), bytes + text.size()) == 1;
    if (!ok)
        return false;
    sealed = kPrefix + wxString::FromAscii(Base64Encode(nonce + out).c_str());
    return true;
}

bool UserSecretBox::Open(const wxString &sealed, wxString &plain)
{
    plain.clear();
    if (!IsSealed(sealed))
        return false;
    const std::string data = Base64Decode(sealed.Mid(sizeof(kPrefix) - 1).ToStdString());
    const std::string key = Key();
    if (key.empty() || data.size() < kNonceSize + kTagSize)
        return false;
    // For example, 38 decoded bytes leave 38 - 12 - 16 = 10 bytes of text, and the tag starts at
    // offset 22.
    const size_t textSize = data.size() - kNonceSize - kTagSize;
    const auto *const in = reinterpret_cast<const unsigned char *>(data.data());
    std::string text(textSize, '\0');
    std::string tag = data.substr(kNonceSize + textSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0, final = 0;
    auto *const bytes = reinterpret_cast<unsigned char *>(text.data());
    // The tag must be set before the final call, which checks it; until that succeeds the
    // decrypted bytes are unproven, so plain is filled only afterwards.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(key.data()), in) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytes, &length, in + kNonceSize, int(textSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagSize), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytes + length, &final) == 1;
    if (!ok)
        return false;
    plain = wxString::FromUTF8(text);
    return true;
}
