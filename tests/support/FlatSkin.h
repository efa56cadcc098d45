/*
 * Turns a table of names, sizes and colours into PNG files in a temporary zip archive, and has a
 * SkinManager load it. The constructor does all the work in order: encode the pictures, write the
 * archive, initialise the manager, register this object as its client and install it in
 * MainWindowLink. The destructor undoes the link and the manager before the temporary folder goes.
 * ColourOf reads the same table, so a test can compare a drawn pixel with the colour its picture
 * was made from.
 */
#pragma once
// A skin of flat-coloured pictures at the sizes the built skins give, served through the real
// skin manager from an archive made at test time, and installed as the main window's skin client
// while it lives. Pixel probes read the colours back; a skin may leave pictures out.
#include "support/TempDir.h"
#include "support/TestZip.h"
#include "widgets/ISkinClient.h"
#include "widgets/MainWindowLink.h"
#include "widgets/SkinManager.h"

#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <vector>

// One row of the table. The name is a borrowed pointer, meant for string literals that outlive the
// row.
struct FlatPicture
{
    const char *name;
    int width, height;
    wxColour colour;
};

// Keep one alive at a time: the destructor installs null in MainWindowLink and does not bring back
// an earlier client.
class FlatSkin : public ISkinClient
{
public:
    // The list window's pictures; a bar's states differ in colour, its parts in shade.
    static const std::vector<FlatPicture> &Pictures()
    {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid. Example of the shades: enabledHeader.png is (200, 100, 0) and its L and R ends
        // are (190, 90, 0), ten less in red and green. Some rows share a colour, such as the two
        // ends of a bar or both NoImage pictures, and a pixel probe cannot tell those apart.
        static const std::vector<FlatPicture> pictures = {
            {"ActiveProduct.png", 139, 182, wxColour(120, 220, 120)},
            {"PopulatedProduct.png", 139, 182, wxColour(120, 160, 240)},
            {"SemiPopulatedProduct.png", 139, 182, wxColour(240, 230, 120)},
            {"EmptyProduct.png", 139, 182, wxColour(230, 200, 250)},
            {"StarEnabled.png", 16, 16, wxColour(250, 200, 0)},
            {"StarDisabled.png", 16, 16, wxColour(160, 160, 160)},
            {"NoImageNormal.png", 65, 65, wxColour(190, 190, 190)},
            {"NoImageLarge.png", 120, 120, wxColour(190, 190, 190)},
            {"UploadItem.png", 16, 16, wxColour(0, 150, 0)},
            {"UploadItemDisabled.png", 16, 16, wxColour(150, 0, 0)},
            {"MiniProduct.png", 16, 16, wxColour(0, 0, 90)},
            {"MiniProductPlus.png", 16, 16, wxColour(0, 0, 100)},
            {"MiniProductForbidden.png", 16, 16, wxColour(0, 0, 110)},
            {"alert_32.png", 32, 32, wxColour(250, 0, 0)},
            {"enabledHeader.png", 1, 38, wxColour(200, 100, 0)},
            {"enabledHeaderL.png", 6, 38, wxColour(190, 90, 0)},
            {"enabledHeaderR.png", 6, 38, wxColour(190, 90, 0)},
            {"selectedHeader.png", 1, 38, wxColour(210, 0, 100)},
            {"selectedHeaderL.png", 6, 38, wxColour(200, 0, 90)},
            {"selectedHeaderR.png", 6, 38, wxColour(200, 0, 90)},
            {"highLightedHeader.png", 1, 38, wxColour(100, 0, 210)},
            {"highLightedHeaderL.png", 6, 38, wxColour(90, 0, 200)},
            {"highLightedHeaderR.png", 6, 38, wxColour(90, 0, 200)},
            {"enabledHeader24.png", 1, 26, wxColour(0, 120, 200)},
            {"enabledHeader24L.png", 6, 26, wxColour(0, 110, 190)},
            {"enabledHeader24R.png", 6, 26, wxColour(0, 110, 190)},
            {"selectedHeader24.png", 1, 26, wxColour(0, 200, 120)},
            {"selectedHeader24L.png", 6, 26, wxColour(0, 190, 110)},
            {"selectedHeader24R.png", 6, 26, wxColour(0, 190, 110)},
            {"highLightedHeader24.png", 1, 26, wxColour(120, 200, 0)},
            {"highLightedHeader24L.png", 6, 26, wxColour(110, 190, 0)},
            {"highLightedHeader24R.png", 6, 26, wxColour(110, 190, 0)},
            {"enabledPulldown.png", 11, 11, wxColour(40, 40, 40)},
            {"selectedPulldown.png", 11, 11, wxColour(40, 40, 40)},
            {"highlightedPulldown.png", 11, 11, wxColour(40, 40, 40)},
            {"enabledPullRight.png", 11, 11, wxColour(50, 50, 50)},
            {"selectedPullRight.png", 11, 11, wxColour(50, 50, 50)},
            {"highlightedPullRight.png", 11, 11, wxColour(50, 50, 50)},
            {"AddSubCategory16.png", 16, 16, wxColour(0, 90, 0)},
            {"GroupEnabledUpEnabled.png", 20, 20, wxColour(60, 0, 0)},
            {"GroupSelectedUpEnabled.png", 20, 20, wxColour(60, 0, 0)},
            {"GroupHighLightedUpEnabled.png", 20, 20, wxColour(60, 0, 0)},
            {"GroupEnabledUpDisabled.png", 20, 20, wxColour(70, 70, 70)},
            {"GroupSelectedUpDisabled.png", 20, 20, wxColour(70, 70, 70)},
            {"GroupHighLightedUpDisabled.png", 20, 20, wxColour(70, 70, 70)},
            {"GroupEnabledDownEnabled.png", 20, 20, wxColour(0, 60, 0)},
            {"GroupSelectedDownEnabled.png", 20, 20, wxColour(0, 60, 0)},
            {"GroupHighLightedDownEnabled.png", 20, 20, wxColour(0, 60, 0)},
            {"GroupEnabledDownDisabled.png", 20, 20, wxColour(80, 80, 80)},
            {"GroupSelectedDownDisabled.png", 20, 20, wxColour(80, 80, 80)},
            {"GroupHighLightedDownDisabled.png", 20, 20, wxColour(80, 80, 80)},
        };
        return pictures;
    }
    // Looks up the exact, case-sensitive file name in the full table, so a picture left out of
    // this skin still has a colour here. An unknown name gives a default wxColour, whose IsOk() is
    // false.
    static wxColour ColourOf(const wxString &name)
    {
        for (const FlatPicture &picture : Pictures())
            if (name == picture.name)
                return picture.colour;
        return wxColour();
    }

    // Every picture but the ones left out.
    explicit FlatSkin(const std::vector<wxString> &leftOut = {})
    {
        std::vector<TestZipEntry> entries;
        for (const FlatPicture &picture : Pictures()) {
            // A left-out name that matches no row has no effect.
            if (std::find(leftOut.begin(), leftOut.end(), picture.name) != leftOut.end())
                continue;
            // Recorded in the same pass as the archive entry, so the names offered to the manager
            // are exactly the pictures the archive holds. The list is complete before
            // RegisterClient is called.
            m_names.emplace_back(picture.name);
            // The folder in the entry's path carries the skin name "Flat" that Init and
            // RegisterClient receive below; change them together. PNG is lossless, so probes can
            // compare exact colours, which JPEG would not allow.
            entries.push_back({std::string("Skins/Flat/") + picture.name,
                               EncodedPicture(picture.width, picture.height, wxBITMAP_TYPE_PNG, picture.colour.Red(),
                                              picture.colour.Green(), picture.colour.Blue())});
        }
        const wxString archive = m_dir.Write("Flat.dat", MakeTestZip(entries));
        // The client is registered only if Init succeeded. A failure of either is kept for IsReady
        // instead of being reported here.
        m_ready = m_manager.Init(archive, "Flat") && m_manager.RegisterClient(this, "Flat");
        // Runs even when the skin failed to load, so a test should check IsReady before it relies
        // on any picture.
        MainWindowLink::Install(this, nullptr);
    }
    ~FlatSkin()
    {
        // Unlinks first, so that nothing can reach this client through the link once the manager
        // is shut down.
        MainWindowLink::Install(nullptr, nullptr);
        m_manager.Done();
    }
    // The manager and the link were given this object's address, and a copy's destructor would
    // clear the link while the original still lives.
    FlatSkin(const FlatSkin &) = delete;
    FlatSkin &operator=(const FlatSkin &) = delete;

    bool IsReady() const { return m_ready; }

    void OnSkinImagesChanged() override {}
    bool GetSkinImageNames(std::vector<wxString> &names) override
    {
        // Appends, leaving names already in the caller's list in place.
        names.insert(names.end(), m_names.begin(), m_names.end());
        return true;
    }

private:
    // Declared before the manager so that it is destroyed after it: members go in reverse order,
    // and the archive lies in this folder.
    TempDir m_dir;
    SkinManager m_manager;
    std::vector<wxString> m_names;
    bool m_ready = false;
};
