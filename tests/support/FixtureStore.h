#pragma once
// A small store that uses what the generated store files carry, built through the real managers
// of a started core (ProjectManager, the catalogue managers, the pages manager): three categories
// and a subcategory, five products (options with prices, pictures in slots 0, 1 and 3, one
// without pictures, one not to publish, one "SemiPopulated"), the built-in pages, two tax
// locations, a weight-shipping method, two extra shippings, card logos, gateways and texts that
// need escaping. The site generator's tests and the page generators' tests read it.
#include <wx/string.h>

namespace FixtureStore {

// Category ids: two top-level categories, a subcategory of the first, and a third top-level
// category that is not published.
constexpr int kCups = 0;
constexpr int kMugs = 1; // under kCups
constexpr int kPlates = 2;
constexpr int kHidden = 3;
// Product ids.
constexpr int kTeaCup = 10;     // kCups: options, pictures in slots 0, 1 and 3
constexpr int kEspresso = 11;   // kCups: no pictures, state "Active" after "Populated"
constexpr int kBigMug = 12;     // kMugs: long description over two lines
constexpr int kPlate = 13;      // kPlates: not marked for publishing
constexpr int kSidePlate = 14;  // kPlates: "SemiPopulated"

// Builds the store into the open project (a new store with its built-in pages); the pictures are
// written into picturesFolder.
void Build(const wxString &picturesFolder);

// Adds count plain published products "Saucer <id>" (SKU "SAUCER-<id>") to a category, ids from
// firstId on; a failed add fails the running test.
void AddSaucers(int category, int firstId, int count);

// Saves the project as folder/Shop.wlm with its catalogue in folder/Shop_files; the file's path.
wxString Save(const wxString &folder);

} // namespace FixtureStore
