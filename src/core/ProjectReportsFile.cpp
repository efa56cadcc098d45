// "reports.xml": the grid's named field sets and the set chosen last.
#include "core/ProjectManager.h"

#include "core/ProjectXml.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/Vocabulary.h"

using namespace ProjectXml;

// Builds the whole document in memory and writes it only when complete. Each field set becomes a
// "report" with its name and one "field" per column, in the set's order.
int ProjectManager::SaveReports(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    KryptoXmlDoc doc;
    KryptoXmlNode *root = NewRoot(doc);
    ElementWriter out(root);
    out.Filtered("favourite", m_current.gridfieldset);
    ElementWriter reports(out.Group("reports"));
    for (const auto &set : m_current.gridfieldsets) {
        ElementWriter report(reports.Group("report"));
        report.Filtered("name", set.first);
        // Columns are stored by name, not by number; LoadReports turns the names back with
        // CsvColumnFromName.
        for (int field : set.second)
            report.Text("field", CsvColumnName(field));
    }
    if (!WriteDocument(doc, path))
        WL_RETURN(WL_FAILED, "");
    WL_RETURN(WL_OK, "");
}

// The current settings are changed only after LoadRoot has accepted the file, so a file without a
// usable root leaves them as they were.
int ProjectManager::LoadReports(const wxString &path)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    XmlReadTree doc;
    const char *failure = nullptr;
    const XmlReadNode *root =
        LoadRoot(doc, path,
                 {"Failed loading the reports file: The root node is NULL ",
                  "Failed loading the report file: The root node is not named root ",
                  "Failed loading the reports file: The root node has no favourite or reports node "},
                 failure);
    if (!root)
        WL_RETURN(WL_FAILED, failure);

    ShopSettingsRecord &s = m_current;
    Walk(root, {{"favourite", AsText(s.gridfieldset)},
                {"reports", [&](const XmlReadNode *reports) {
                     // The present sets are dropped only when the file has a "reports" element;
                     // otherwise they stay.
                     s.gridfieldsets.clear();
                     // Every child is one set, whatever its element name.
                     for (const XmlReadNode *report = reports->GetChildren(); report; report = report->GetNext()) {
                         wxString name;
                         std::vector<int> fields;
                         Walk(report, {{"name", AsText(name)},
                                       {"field", [&](const XmlReadNode *field) {
                                            wxString text;
                                            // A field without text is skipped. The others are
                                            // added in file order, and repeated ones are kept.
                                            if (field->GetAllText(text))
                                                fields.push_back(CsvColumnFromName(text));
                                        }}});
                         // Sets are keyed by name, so a later set with the same name replaces the
                         // earlier one.
                         s.gridfieldsets[name] = fields;
                     }
                 }}});
    WL_RETURN(WL_OK, "");
}
