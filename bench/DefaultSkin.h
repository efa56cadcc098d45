/*
 * Loads one skin from the data archive, registers a client that requests the images the archive
 * lists for it, and keeps that client in MainWindowLink until destruction.
 */
#pragma once
// The data archive's default skin, installed for the views a benchmark makes while it lives.
#include "foundation/DataArchive.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SkinArchive.h"
#include "widgets/SkinManager.h"

#include <cstdio>

class DefaultSkin
{
public:
    DefaultSkin()
    {
        // The client registers only once Init has succeeded; if either fails, nothing is installed
        // and IsReady() stays false.
        m_ready = m_skins.Init(GetDataArchivePath(), "Default_Pro") && m_skins.RegisterClient(&m_pictures, "Default_Pro");
        if (m_ready)
            MainWindowLink::Install(&m_pictures, nullptr);
        else
            std::fprintf(stderr, "the data archive's skins do not load\n");
    }
    ~DefaultSkin()
    {
        // Clears the link first, since it holds a pointer to m_pictures, which dies with this
        // object.
        MainWindowLink::Install(nullptr, nullptr);
        m_skins.Done();
    }
    // A copy's destructor would clear the link while the original still lives.
    DefaultSkin(const DefaultSkin &) = delete;
    DefaultSkin &operator=(const DefaultSkin &) = delete;
    bool IsReady() const { return m_ready; }

private:
    class AllPictures : public ISkinClient
    {
    public:
        void OnSkinImagesChanged() override {}
        bool GetSkinImageNames(std::vector<wxString> &names) override
        {
            return SkinArchive::GetInstance()->ListSkinImages("Default_Pro", names);
        }
    };
    AllPictures m_pictures;
    // Declared after m_pictures, so it is destroyed before the client registered with it.
    SkinManager m_skins;
    bool m_ready = false;
};
