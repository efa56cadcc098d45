#pragma once
// The second stage of an HTML store: the pages, written by the generators of PrepareHtmlGenerators
// from the store's XML files of the run. Every category of "groups.xml" and every product of
// "products.xml" gets its page (the menus link them all), then the store's own pages.
#include "themes/HtmlGenerators.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A product of "products.xml" as the pages read it: its category, id, title and whether it is
// starred, and the digest of its element's bytes (16 bytes), which stands for all it holds.
struct HtmlPagesProduct
{
    long group = -1;
    long id = -1;
    wxString title;
    bool starred = false;
    std::string digest;
};

struct HtmlPagesRun
{
    wxString xml;                  // the run's XML folder: products.xml, groups.xml, pages.xml
    wxString output;               // where the pages go
    wxString extension = ".html";
    bool homeUsesPage = false;     // the home page is the store's page 0 ("home_usepage" 1)
    bool catalogue = false;        // no cart or payment pages
    // Told the name of every category and product whose page was written or kept.
    std::function<void(const wxString &)> progress;
    // The record of the pages kept beside the output folder: a page whose inputs are those it was
    // written from by an earlier run into the same folder, and whose file is still as that run
    // left it, is kept rather than written again. Empty: every page is written.
    wxString ledger;
    // When given, set to the count of pages that the processor wrote; the others were kept.
    size_t *transformed = nullptr;
    // The products of "products.xml" in the file's order, as the run that wrote the file knew
    // them. Given, the file is parsed only when a page must be written from it; otherwise it is
    // parsed first to find them.
    const std::vector<HtmlPagesProduct> *products = nullptr;
};

// WL_OK; WL_FAILED with the reason: a page the processor could not write, a static page whose file
// name is one the run writes itself (checked before anything is written), or one that names no file.
int WriteHtmlStore(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, wxString &error);

// The one page of a product of "products.xml": WL_OK, WL_BAD_PARAMS when the file holds no such
// product in that category (nothing is written), WL_FAILED with the processor's message.
int WriteHtmlProductPage(const HtmlGeneratorSet &generators, const HtmlPagesRun &run, int categoryId, int productId,
                         wxString &error);
