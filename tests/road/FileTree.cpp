/*
 * Walks a folder once, when the object is made, and keeps a hash for each regular file under its
 * relative path. Two such snapshots can then be compared without touching the disk again:
 * ChangedSince finds the paths, and Differences puts them into words.
 */
#include "road/FileTree.h"

#include <openssl/evp.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>

FileTree::FileTree(const std::string &folder, const std::set<std::string> &leftOut)
{
    Read(folder, "", leftOut);
}

// The prefix is the relative path so far, empty at the top and otherwise ending in "/": file c in
// a/b is kept as "a/b/c". An entry "a/b" in leftOut therefore drops that whole folder.
void FileTree::Read(const std::string &folder, const std::string &prefix, const std::set<std::string> &leftOut)
{
    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(folder.c_str()), closedir);
    // A folder that cannot be opened adds nothing, so a missing one gives an empty tree and no
    // error.
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || leftOut.count(prefix + name))
            continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        // lstat does not follow symbolic links: they are neither folder nor regular file here and
        // are passed over, so a link cannot lead the walk in a circle.
        if (lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            Read(path, prefix + name + "/", leftOut);
        else if (S_ISREG(info.st_mode))
            m_files[prefix + name] = Sha256(path);
    }
}

std::set<std::string> FileTree::ChangedSince(const FileTree &before) const
{
    std::set<std::string> changed;
    for (const auto &[path, hash] : m_files) {
        const auto old = before.m_files.find(path);
        if (old == before.m_files.end() || old->second != hash)
            changed.insert(path);
    }
    for (const auto &[path, hash] : before.m_files)
        if (!Has(path))
            changed.insert(path);
    return changed;
}

std::string FileTree::Differences(const FileTree &other) const
{
    std::string text;
    for (const std::string &path : ChangedSince(other))
        text += "  " + path + (Has(path) ? other.Has(path) ? " differs" : " only here" : " missing here") + "\n";
    return text;
}

std::string FileTree::Sha256(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
    char buffer[65536];
    // The last, short read fails but still leaves its bytes counted in gcount, which must be
    // hashed too.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(in.gcount()));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
        text += {hex[digest[i] >> 4], hex[digest[i] & 15]};
    return text;
}
