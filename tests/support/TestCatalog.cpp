#include "support/TestCatalog.h"

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <cstdint>
#include <vector>

namespace {
// A GNU .mo file: header, the tables of originals and translations, then the strings.
std::string BuildMo(std::map<std::string, std::string> texts)
{
    texts[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const uint32_t n = uint32_t(texts.size());
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t offset = translations + 8 * n;
    std::vector<uint32_t> head = {0x950412de, 0, n, originals, translations, 0, offset};
    std::vector<uint32_t> tables;
    std::string strings;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto &entry : texts) {
            const std::string &s = pass == 0 ? entry.first : entry.second;
            tables.push_back(uint32_t(s.size()));
            tables.push_back(offset + uint32_t(strings.size()));
            strings += s;
            strings += '\0';
        }
    std::string mo(reinterpret_cast<const char *>(head.data()), head.size() * 4);
    mo.append(reinterpret_cast<const char *>(tables.data()), tables.size() * 4);
    return mo + strings;
}

class MemoryLoader : public wxTranslationsLoader
{
public:
    explicit MemoryLoader(std::string mo) : m_mo(std::move(mo)) {}
    wxMsgCatalog *LoadCatalog(const wxString &domain, const wxString &) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_mo.data(), m_mo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString &) const override
    {
        wxArrayString langs;
        langs.push_back("de");
        return langs;
    }

private:
    std::string m_mo;
};
}

TestCatalog::TestCatalog(const std::map<std::string, std::string> &texts)
{
    auto *translations = new wxTranslations;
    translations->SetLoader(new MemoryLoader(BuildMo(texts)));
    translations->SetLanguage("de");
    translations->AddCatalog("test");
    wxTranslations::Set(translations);
}

TestCatalog::~TestCatalog()
{
    wxTranslations::Set(nullptr);
}
