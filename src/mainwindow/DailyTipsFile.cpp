/*
 * Reads the tips from an XML file into a list and keeps a marker file that tells a first run from
 * later ones. The two functions share no state and can be called in either order.
 */
#include "mainwindow/DailyTipsFile.h"

#include "foundation/KryptoXmlDoc.h"
#include "settings/UserFolders.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <utility>

bool LoadDailyTips(const wxString &path, std::vector<wxString> &tips)
{
    KryptoXmlDoc doc;
    if (!doc.Load(path, "UTF-8"))
        return false;
    const wxXmlNode *root = doc.GetRoot();
    if (!root || root->GetName() != "tips")
        return false;
    // Collected apart and moved over only at the end. A root without any tip still succeeds and
    // empties the caller's list.
    std::vector<wxString> read;
    for (const wxXmlNode *tip = root->GetChildren(); tip; tip = tip->GetNext()) {
        if (tip->GetType() != wxXML_ELEMENT_NODE || tip->GetName() != "tip")
            continue;
        for (const wxXmlNode *part = tip->GetChildren(); part; part = part->GetNext()) {
            switch (part->GetType()) {
            case wxXML_ELEMENT_NODE:
                // An element's text sits in its child nodes, whereas a text or CDATA node holds
                // its own. A tip made of text, an element and text again therefore yields three
                // entries.
                read.push_back(part->GetNodeContent());
                break;
            case wxXML_TEXT_NODE:
            case wxXML_CDATA_SECTION_NODE:
                read.push_back(part->GetContent());
                break;
            default:
                break;
            }
        }
    }
    tips = std::move(read);
    return true;
}

bool MarkDailyTipsSeen()
{
    const wxString folder = UserConfigFolder();
    // Joined without a separator, so the folder has to end in one.
    const wxString marker = folder + "Config.dat";
    if (!folder.empty() && wxFileName::FileExists(marker))
        return false;
    // Only its existence counts; the text is there so that the file is not empty.
    wxFFile file;
    if (!folder.empty() && file.Open(marker, "wb"))
        file.Write("tips-seen", 9);
    // Also reached when the marker could not be written; the next call then answers true again.
    return true;
}
