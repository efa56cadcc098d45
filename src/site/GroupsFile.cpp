// "groups.xml": the categories to publish, flat in display order, with their texts, their place in
// the tree and the web paths of their pictures, which are written at the same time.
#include "site/WebManager.h"

#include "catalogue/CategoriesManager.h"
#include "foundation/CategoryRecord.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "site/StoreXml.h"

using namespace StoreXml;

// Walks the category ids in display order and adds one "group" element for each category that
// passes. The document is saved once, after the loop, so a picture that can't be saved ends the
// method with groups.xml not written by this run, although pictures of earlier categories may
// already be.
int WebManager::SaveCategories()
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveCategories -> The Object is not initialized");
    CCategoriesManager *categories = CCategoriesManager::GetInstance();
    const int totalProducts = TotalProducts();
    std::list<int> order;
    categories->GetCategoriesOrder(order);

    KryptoXmlDoc doc;
    ElementWriter root(NewRoot(doc));
    for (int id : order) {
        CategoryRecord category;
        // A negative id, a category that can't be read and one that CategoryPasses rejects are
        // skipped without failing the run. The order of the tests matters, as CategoryPasses needs
        // the record that GetCategory fills.
        if (id < 0 || categories->GetCategory(id, category) != WL_OK || !CategoryPasses(id, category, totalProducts))
            continue;
        wxString imagePath, tilePath;
        // Done before the group is opened, because the paths it returns go into the "image" and
        // "tileimage" elements.
        if (!m_pictures.SaveCategoryPictures(id, category, imagePath, tilePath))
            WL_RETURN(WL_FAILED, "Couldn't get the image of NoImageLarge.png from interfaz");
        // Starts as false so that the flag has a defined value even if the call below leaves it
        // alone.
        bool imageIsSet = false;
        categories->CheckImageSubCategory(id, imageIsSet);

        ElementWriter group(root.Group("group"));
        group.Text("name", Escaped(category.name));
        group.CData("metakeywords", Escaped(category.metakeywords));
        group.CData("metadescription", Escaped(category.metadescription));
        group.Integer("id", id);
        group.Integer("parentid", category.parentid);
        // Only categories whose parentid is -1 get a "childrenid" element, which may be empty.
        if (category.parentid == -1) {
            ElementWriter children(group.Group("childrenid"));
            std::vector<int> subcategories;
            categories->GetSubCategories(id, subcategories);
            for (int sub : subcategories) {
                CategoryRecord subcategory;
                // The same test as in the outer loop, so a sub-category that CategoryPasses
                // rejects there isn't listed here as a child.
                if (categories->GetCategory(sub, subcategory) == WL_OK &&
                    CategoryPasses(sub, subcategory, totalProducts))
                    children.Integer("id", sub);
            }
        }
        group.Text("image", imagePath);
        FlagIfSet(group, "imageisset", imageIsSet);
        group.Text("tileimage", tilePath);
        group.CData("content", ContentText(m_nMode, category.content));
        group.Text("grouphref", "group");
        group.Text("producthref", "product");
        // Categories add no steps to the gauge; this only keeps the window responding during a
        // long list. Skipped categories don't reach it.
        m_progress.KeepAlive();
    }
    if (!Save(doc, m_paths.xml, "groups.xml"))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}
