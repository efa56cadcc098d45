#include "site/WebManager.h"

#include "catalogue/CategoriesManager.h"
#include "foundation/CXSLTTransform.h"
#include "foundation/CategoryRecord.h"
#include "foundation/OutputTree.h"
#include "foundation/ResultCodes.h"
#include "foundation/SharedHeaps.h"
#include "foundation/TraceReturn.h"
#include "settings/ConfigWLM.h"
#include "themes/StyleManager.h"

#include <wx/filename.h>

namespace {
// Item states of the products.
constexpr int kActive = 0;
constexpr int kPopulated = 1;
} // namespace

WebManager::~WebManager()
{
    Done();
}

int WebManager::Init()
{
    WL_TRACE_ENTRY();
    Done();
    m_bInit = true;
    m_sLastError.clear();
    InitBrowsers();
    WL_RETURN(WL_OK, "");
}

int WebManager::Done()
{
    WL_TRACE_ENTRY();
    if (m_bInit) {
        // Without a data folder there is nothing of ours to empty, and never the current folder.
        const wxString data = ConfigWLM::GetAppDataFolder();
        if (!data.empty())
            EraseRecursiveDirectories(data + "Wareloom");
    }
    m_bInit = false;
    WL_RETURN(WL_OK, "");
}

int WebManager::SetProject(const ShopSettingsRecord &project)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SetProject -> The Object is not initialized");
    m_project = project;
    // A fresh record: a theme that cannot be read must not run with another theme's templates. The
    // store's pages show none of the theme's previews.
    m_style = StyleRecord();
    StyleManager::GetInstance()->GetStyle(project.style, project.stylebasefolder, project.stylesubfolder, m_style,
                                          false);
    WL_RETURN(WL_OK, "");
}

void WebManager::SetMode(GenerationMode mode)
{
    m_nMode = mode;
    m_project.pageextension = mode == HtmlPages ? ".html" : ".inc.php";
}

int WebManager::SaveShop(const wxString &folder, int categoryId, int productId, bool exportRun)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveShop -> The Object is not initialized");
    if (GeneratePaths(folder, exportRun) != WL_OK)
        WL_RETURN(WL_FAILED, "WebManager::SaveShop() --> Failed when calling GeneratePaths");
    OutputTree tree(m_paths.files);
    const TraceOutcome outcome = RunSteps(categoryId, productId);
    // Needed only while the run writes data.php.
    m_productPlaces = PhpDataFile::Products();
    std::string().swap(m_productsXml);
    // The run's XML files and generators are gone with it: what the processor kept of them (a
    // large catalogue's parsed tree above all) would serve no later run, which writes them anew.
    CXSLTTransform::GetInstance()->ForgetFiles();
    ReturnFreePages();
    // A run of one product makes only its own files: what the whole store's runs made stays.
    const bool wholeStore = categoryId == -1 || productId == -1;
    m_pictures.FinishRun(wholeStore);
    if (outcome.code == WL_OK && wholeStore)
        tree.RemoveUnmade(RunFolders());
    WL_RETURN(outcome.code, outcome.message);
}

TraceOutcome WebManager::RunSteps(int categoryId, int productId)
{
    if (const int result = SaveStyles(); result != WL_OK)
        return {result, "Failed when calling SaveStyles()"};
    if (SaveShopFile() != WL_OK)
        return {WL_FAILED, "WebManager::SaveShop() --> Failed when calling SaveShopFile()"};
    if (SaveProducts(categoryId, productId) != WL_OK)
        return {WL_FAILED, "WebManager::SaveShop() --> Failed when calling SaveProducts()"};
    if (SaveCategories() != WL_OK)
        return {WL_FAILED, "Failed when calling SaveCategories()"};
    if (SavePages() != WL_OK)
        return {WL_FAILED, "Failed when calling SavePages()"};
    if (SaveProjectFiles() != WL_OK)
        return {WL_FAILED, "WebManager::SaveShop() --> Failed when calling SaveProjectFiles()"};
    if (m_nMode == HtmlPages) {
        if (categoryId == -1 || productId == -1) {
            if (GenerateHTMLFullShopFiles() != WL_OK)
                return {WL_FAILED, "Failed when calling GenerateHTMLFiles()"};
        } else if (const int result = GenerateHTMLProductFile(categoryId, productId); result != WL_OK) {
            // A product page that was not written is no successful run: nothing may open it.
            return {result, "Failed when calling GenerateHTMLProductFiles()"};
        }
    } else if (GenerateServerFiles() != WL_OK) {
        return {WL_FAILED, "Failed when calling GenerateServerFiles()"};
    }
    m_progress.Flush();
    if (EraseRecursiveDirectories(m_paths.xml) != WL_OK)
        return {WL_FAILED, "WebManager::SaveShop() --> Failed when erasing tempXML"};
    wxFileName::Rmdir(m_paths.xml);
    return {WL_OK, ""};
}

int WebManager::TotalProducts()
{
    int total = 0;
    CProductManager::GetInstance()->GetTotalNumProducts(total);
    return total;
}

bool WebManager::IsProductToGenerate(const ProductRecord &product)
{
    return ProductPasses(product, TotalProducts());
}

bool WebManager::IsCategoryToGenerate(int categoryId, const CategoryRecord &category)
{
    return CategoryPasses(categoryId, category, TotalProducts());
}

bool WebManager::ProductPasses(const ProductRecord &product, int totalProducts)
{
    if (totalProducts == 1)
        return true;
    return (product.flags & ProductRecord::kUploaded) &&
           (product.status == kPopulated || (product.status == kActive && product.prevstatus == kPopulated));
}

bool WebManager::CategoryPasses(int categoryId, const CategoryRecord &category, int totalProducts)
{
    if (totalProducts == 1) {
        int inCategory = 0;
        CProductManager::GetInstance()->GetNumProducts(categoryId, inCategory);
        if (inCategory == 1)
            return true;
    }
    return category.categoryupload;
}

int WebManager::SaveImagesInformation(const ProductRecord &product, int categoryId,
                                      std::vector<StorePictures::Shown> &shown)
{
    WL_TRACE_ENTRY();
    if (!m_bInit)
        WL_RETURN(WL_NOT_INITIALISED, "WebManager::SaveImagesInformation -> The Object is not initialized");
    if (!m_pictures.ProductPictures(product, categoryId, shown))
        WL_RETURN(WL_FAILED, "Couldn't get the image of NoImageLarge.png from interfaz");
    WL_RETURN(WL_OK, "");
}
