/*
 * Unpacks the stylesheets, images and scripts from the data archive, then runs the reader
 * stylesheet over the theme's page templates to write one generator per page type. The order
 * matters: the reader itself comes out of the first unpacking, and the XSLT processor has to be
 * initialised before the first transform. The first failure ends the work with its reason in the
 * error text, leaving what was already written in place.
 */
#include "themes/HtmlGenerators.h"

#include "foundation/CXSLTTransform.h"
#include "foundation/DataArchive.h"
#include "foundation/ResultCodes.h"
#include "foundation/ZipExtractor.h"
#include "themes/ThemeFiles.h"

#include <wx/filename.h>

int PrepareHtmlGenerators(const StyleRecord &style, bool catalogue, const wxString &previewMessage,
                          const HtmlRunFolders &folders, HtmlGeneratorSet &generators, wxString &error)
{
    const wxString archive = GetDataArchivePath();
    const struct
    {
        const char *folder;
        const wxString &target;
        const char *failure;
    } unpacked[] = {
        {"TemplateGen", folders.xml, "Failed decompressing MainProcessor folder"},
        {"images", folders.siteData, "Failed decompressing images folder"},
        {"js", folders.siteData, "Failed decompressing js folder"},
    };
    for (const auto &u : unpacked) {
        if (!DecompressArchiveFolder(archive, u.folder, u.target, true)) {
            error = u.failure;
            return WL_FAILED;
        }
    }
    CXSLTTransform *xslt = CXSLTTransform::GetInstance();
    // The processor is one shared instance, so it is initialised only when no earlier use has done
    // so.
    if (!xslt->IsInitialized() && !xslt->Init()) {
        error = xslt->GetLastError();
        return WL_FAILED;
    }

    const wxString xmlFolder = wxFileName::DirName(folders.xml).GetPathWithSep();
    const wxString reader = wxFileName(xmlFolder + "TemplateGen/xsltReader.xslt").GetFullPath();
    const wxString templates = wxFileName::DirName(folders.templates).GetPathWithSep();
    const std::vector<StringPair> pageTexts =
        catalogue ? std::vector<StringPair>{} : std::vector<StringPair>{{"preview_msg", previewMessage}};
    const std::vector<StringPair> cartSteps{{"checkout_step1", "1"}, {"checkout_step2", "0"}, {"checkout_step3", "0"}};
    const std::vector<StringPair> cartTexts{{"preview_msg", previewMessage}};
    const struct
    {
        HtmlGenerator slot;
        const char *file;
        const wxString &templ;
        bool optional;
    } order[] = {
        {IndexGenerator, "index.xslt", style.home, false},
        {GroupGenerator, "group.xslt", style.group, false},
        {ProductGenerator, "product.xslt", style.detail, false},
        {CategoryPageGenerator, "catpage.xslt", style.categorypage, true},
        {StaticPageGenerator, "staticpage.xslt", style.staticpage, true},
        {CartGenerator, "cart.xslt", style.cart, false},
        {PaymentDetailGenerator, "ppdetail.xslt", style.ppdetail, false},
        {PaymentFinalGenerator, "ppfinal.xslt", style.ppfinal, false},
    };
    for (const auto &g : order) {
        // The set is not cleared here, so a skipped slot keeps what the caller passed in; it reads
        // as "not made" only if it came in empty.
        if (g.optional && g.templ.empty())
            continue;
        // Stored before the transform runs, so after WL_FAILED the set can name a file that was
        // not written.
        generators[g.slot] = xmlFolder + g.file;
        const bool cart = g.slot == CartGenerator;
        // The theme's template is the input and the reader is the stylesheet: the template in
        // style.group, for instance, becomes "group.xslt" in the XML folder. Only the cart also
        // gets the three checkout steps, with the first set to 1 and the others to 0.
        if (xslt->Transform(cart ? cartSteps : std::vector<StringPair>{}, templates + EntryFileName(g.templ), reader,
                            generators[g.slot], cart ? cartTexts : pageTexts)
            != 0) {
            error = xslt->GetLastError();
            return WL_FAILED;
        }
    }
    return WL_OK;
}
