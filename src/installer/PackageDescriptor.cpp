/*
 * Turns the XML of a theme package's descriptor into the fields of PackageDescriptor. Parse walks
 * the children of "pack" once and stores each known element through Text, which leaves its target
 * alone when the element has no children. Names and folders of themes are appended to vectors that
 * Parse does not clear, so each package needs a fresh descriptor.
 */
#include "installer/PackageDescriptor.h"

#include "foundation/KryptoXmlDoc.h"

#include <wx/mstream.h>

namespace {
const KryptoXmlNode *FirstElement(const KryptoXmlNode *node)
{
    // Text between tags, such as line breaks and indentation, is also a child node, as are
    // comments, so the first child is not necessarily an element.
    for (const KryptoXmlNode *child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE)
            return child;
    }
    return nullptr;
}

// The text of the element's first child; false for an element without children.
bool Text(const KryptoXmlNode *element, wxString &value)
{
    const KryptoXmlNode *first = element->GetChildren();
    if (!first)
        return false;
    value = first->GetContent();
    return true;
}
}

bool PackageDescriptor::Parse(const void *bytes, size_t size)
{
    wxMemoryInputStream in(bytes, size);
    KryptoXmlDoc document;
    // A failed load, another root name and a root without elements all end as a null pack, so the
    // one test below covers them.
    const KryptoXmlNode *root = document.Load(in) ? document.GetRoot() : nullptr;
    const KryptoXmlNode *pack = root && root->GetName() == "root" ? FirstElement(root) : nullptr;
    if (!pack || pack->GetName() != "pack")
        return false;
    for (const KryptoXmlNode *child = pack->GetChildren(); child; child = child->GetNext()) {
        const wxString &name = child->GetName();
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        // A repeated element overwrites the earlier value. The "package_version" test does its
        // reading inside the condition: a successful read makes the condition false, no later name
        // matches, and the value stays; only a childless element reaches the reset to "0.00".
        if (name == "appversion_major")
            Text(child, lowestVersion);
        else if (name == "appversion_minor")
            Text(child, highestVersion);
        else if (name == "package_version" && !Text(child, packageVersion))
            packageVersion = "0.00";
        else if (name == "packname")
            Text(child, packName);
        else if (name == "appname")
            Text(child, appName);
        else if (name == "output_pxf_folder")
            Text(child, imageFolder);
        else if (name == "theme") {
            // Declared inside the loop so that a theme without a prefix or name does not inherit
            // that of the theme before it. A childless "theme_folder" still adds an empty entry.
            wxString themeName, prefix, folder;
            for (const KryptoXmlNode *item = child->GetChildren(); item; item = item->GetNext()) {
                if (item->GetType() != wxXML_ELEMENT_NODE)
                    continue;
                if (item->GetName() == "name")
                    Text(item, themeName);
                else if (item->GetName() == "prefix")
                    Text(item, prefix);
                else if (item->GetName() == "theme_folder")
                    themeFolders.push_back(Text(item, folder) ? folder : wxString());
            }
            // Joined after the loop, so name and prefix may come in either order: prefix "A_" and
            // name "Blue" give "A_Blue". A theme can add several folders but only one pack, so the
            // two vectors do not correspond by index.
            packs.push_back(prefix + themeName);
        }
    }
    return true;
}
