#pragma once
// The first stage of an HTML store: every page type's generator, made from the theme's template
// by the data archive's reader "TemplateGen/xsltReader.xslt" (docs/ThemeTemplates.md). The
// pages' images and scripts ("images", "js") come out of the data archive at the same time.
#include "foundation/StyleRecord.h"

#include <wx/string.h>

#include <array>

enum HtmlGenerator {
    IndexGenerator,
    GroupGenerator,
    ProductGenerator,
    CartGenerator,
    CategoryPageGenerator,
    StaticPageGenerator,
    PaymentDetailGenerator,
    PaymentFinalGenerator,
    HtmlGeneratorCount
};

// The full path of each generator; empty for one not made (a theme without a category or static
// page template).
using HtmlGeneratorSet = std::array<wxString, HtmlGeneratorCount>;

struct HtmlRunFolders
{
    wxString xml;       // the run's XML folder, where the generators are written
    wxString siteData;  // "vtdata", which gets "images" and "js"
    wxString templates; // where SaveThemeFiles put the templates
};

// WL_OK, or WL_FAILED with the reason (the processor's message for a template it cannot read).
// The preview message reaches the generators as a string whatever it holds; a catalogue's pages
// get none except the cart's.
int PrepareHtmlGenerators(const StyleRecord &style, bool catalogue, const wxString &previewMessage,
                          const HtmlRunFolders &folders, HtmlGeneratorSet &generators, wxString &error);
