#include "support/TestZip.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <stdexcept>
#include <sys/stat.h>

std::string MakeTestZip(const std::vector<TestZipEntry> &entries)
{
    // Every entry is written under a placeholder of its name's length, replaced in the result:
    // the toolkit would clean up the names that matter here.
    std::vector<std::string> placeholders;
    wxMemoryOutputStream out;
    {
        wxZipOutputStream zip(out);
        for (const TestZipEntry &item : entries) {
            const bool folder = !item.name.empty() && item.name.back() == '/';
            std::string placeholder = "Q" + std::to_string(placeholders.size()) + "_";
            if (placeholder.size() > item.name.size())
                throw std::invalid_argument("test zip entry name too short: " + item.name);
            placeholder.resize(item.name.size() - (folder ? 1 : 0), 'Q');
            placeholders.push_back(placeholder);
            auto *entry = new wxZipEntry(wxString::FromUTF8(placeholder));
            entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
            const unsigned type = item.link ? S_IFLNK : folder ? S_IFDIR : S_IFREG;
            entry->SetExternalAttributes((type | item.mode) << 16 | (folder ? wxZIP_A_SUBDIR : 0));
            zip.PutNextEntry(entry);
            if (!folder)
                zip.Write(item.bytes.data(), item.bytes.size());
        }
        zip.Close();
    }
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string &from = placeholders[i];
        std::string to = entries[i].name;
        if (to.back() == '/')
            to.pop_back();  // the folder's "/" follows the placeholder already
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
    }
    return bytes;
}

std::string EncodedPicture(int width, int height, int type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 20, 30);
    wxMemoryOutputStream out;
    image.SaveFile(out, static_cast<wxBitmapType>(type));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
