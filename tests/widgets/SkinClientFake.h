#pragma once
// A skin client that asks for a fixed list of names and counts the skin changes it is told of.
#include "widgets/ISkinClient.h"

class SkinClientFake : public ISkinClient
{
public:
    explicit SkinClientFake(std::vector<wxString> wanted = {}, bool accept = true)
        : names(std::move(wanted)), m_accept(accept)
    {
    }
    ~SkinClientFake() = default;

    void OnSkinImagesChanged() override { ++changes; }
    bool GetSkinImageNames(std::vector<wxString> &out) override
    {
        out.insert(out.end(), names.begin(), names.end());
        return m_accept;
    }

    std::vector<wxString> names;
    int changes = 0;

private:
    bool m_accept;
};
