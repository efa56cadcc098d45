#pragma once
// Serves the catalogue's skin pictures (SkinPictures) from a skin client's images, so that the
// engine never holds a bitmap: each picture is handed over as a wxImage.
#include "catalogue/SkinPictures.h"

class ISkinClient;

class SkinClientPictures : public SkinPictures
{
public:
    explicit SkinClientPictures(const ISkinClient &client) : m_client(client) {}
    bool GetSkinImage(const wxString &name, wxImage &image) override;

private:
    const ISkinClient &m_client;
};
