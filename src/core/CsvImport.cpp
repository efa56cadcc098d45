// Reading a product CSV file: the file opened, its header parsed and its records collected. The
// checks and the application of the records are in CsvImportChecks.cpp and CsvImportApply.cpp.
#include "core/ProjectManager.h"

#include "catalogue/CatalogueHost.h"
#include "catalogue/MainWindowServices.h"
#include "foundation/CSVHelper.h"
#include "foundation/MessageText.h"
#include "foundation/ResultCodes.h"
#include "foundation/TraceReturn.h"
#include "foundation/UndoRedoManager.h"
#include "foundation/Vocabulary.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdint>
#include <cstring>

namespace {

// Strict UTF-8 fed block by block: no overlong form, no surrogate, nothing above U+10FFFF.
class Utf8Check
{
public:
    // The state is kept between calls, so a character may be split over two blocks: the next call
    // goes on with the bytes still needed. After the first wrong byte nothing more is examined.
    void Feed(const unsigned char *bytes, size_t size)
    {
        for (size_t i = 0; i < size && m_valid; ++i) {
            // Runs of ASCII, most of a file, eight bytes at a time.
            for (uint64_t word; m_needed == 0 && size - i >= 8; i += 8) {
                // Copied rather than read through a cast pointer, as the position need not be
                // aligned for a 64-bit value.
                std::memcpy(&word, bytes + i, 8);
                // A byte outside ASCII has its top bit set; one such byte among the eight sends
                // the scan to the single-byte path.
                if (word & 0x8080808080808080u)
                    break;
            }
            // The run of ASCII may have used up the block exactly.
            if (i == size)
                break;
            const unsigned char b = bytes[i];
            if (m_needed > 0) {
                // Lead may have narrowed the range for the first following byte only, so the full
                // 80 to BF is restored right after it. For example E0 80 fails, because after E0
                // the lowest byte allowed is A0.
                m_valid = b >= m_low && b <= m_high;
                m_low = 0x80;
                m_high = 0xBF;
                --m_needed;
            } else if (b >= 0x80) {
                Lead(b);
            }
        }
    }
    // Text that ends in the middle of a character is not valid; an empty file is.
    bool Whole() const { return m_valid && m_needed == 0; }

private:
    void Lead(unsigned char b)
    {
        // Bytes 80 to BF cannot start a character, C0 and C1 would start only overlong forms, and
        // F5 and above would pass U+10FFFF, so these all fall through to invalid.
        if (b >= 0xC2 && b <= 0xDF)
            m_needed = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            m_needed = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            m_needed = 3;
        else
            m_valid = false;
        // These four leads restrict their next byte: after E0 and F0 a lower one would be
        // overlong, after ED a higher one would be a surrogate (ED A0 80 is U+D800), and after F4
        // a higher one would pass U+10FFFF.
        if (b == 0xE0)
            m_low = 0xA0;
        else if (b == 0xED)
            m_high = 0x9F;
        else if (b == 0xF0)
            m_low = 0x90;
        else if (b == 0xF4)
            m_high = 0x8F;
    }

    // Following bytes still expected for the current character; 0 between characters.
    int m_needed = 0;
    unsigned char m_low = 0x80, m_high = 0xBF;
    bool m_valid = true;
};

// Whether the whole file is valid UTF-8; its records are then decoded, else read byte by byte.
bool IsUtf8File(const wxString &path)
{
    // Keeps wxWidgets from reporting a failed open or read: the answer is then simply false.
    wxLogNull quiet;
    wxFile file(path);
    if (!file.IsOpened())
        return false;
    Utf8Check check;
    unsigned char block[64 * 1024];
    for (;;) {
        const ssize_t got = file.Read(block, sizeof block);
        if (got == wxInvalidOffset)
            return false;
        if (got == 0)
            return check.Whole();
        check.Feed(block, size_t(got));
    }
}

} // namespace

// Runs the import as a chain in which each step needs the results of the one before: settings,
// header, raw records, checks, application. The first failure skips the rest. Its short text goes
// into the result, while the details for the user stay in m_csvErrors.
int ProjectManager::ImportFromCSV(const wxString &path, char separator, int lineEnd)
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    CUndoRedoManager *undo = CUndoRedoManager::GetInstance();
    bool registering = true;
    // Remembered for the failure path, which puts the setting back as it was found.
    undo->IsEnabledRegisterActions(registering);
    undo->EnableRegisterActions(false);

    CCSVHelper csv;
    const char *failure = nullptr;
    if (InitImportInfo(csv, path, separator, lineEnd) < 0)
        failure = "Fail initing information to import CSV";
    else if (ManageHeader(csv) < 0)
        failure = "Fail managing CSV file header";
    else if (LoadRegisters(csv) < 0)
        failure = "Fail loading CSV registers";
    else if (CheckRegisters(csv) < 0)
        failure = "Fail checking CSV registers";
    else if (ImportValidRegisters(csv) < 0)
        failure = "Fail importing CSV registers";
    // The records are not read again.
    m_csvRows.clear();
    // Only the records are dropped; m_csvErrors stays for GetCSVError.
    m_csvValidRows.clear();
    m_csvWrongRows = 0;
    if (failure) {
        // Nothing changed: the history and its registration stay as they were.
        undo->EnableRegisterActions(registering);
        WL_RETURN(WL_FAILED, failure);
    }
    // The import cannot be undone, and the steps before it no longer fit the catalogue.
    undo->ClearActions();
    undo->EnableRegisterActions(true);
    WL_RETURN(WL_OK, "");
}

int ProjectManager::GetCSVError(std::vector<StringPair> &errors) const
{
    WL_TRACE_ENTRY();
    if (!m_bInitialized)
        WL_RETURN(WL_NOT_INITIALISED, "The Object is not initialized");
    // A copy. The list itself is shared with ExportToCSV, and each new import or export empties
    // it.
    errors = m_csvErrors;
    WL_RETURN(WL_OK, "");
}

int ProjectManager::InitImportInfo(CCSVHelper &csv, const wxString &path, char separator, int lineEnd)
{
    WL_TRACE_ENTRY();
    m_csvErrors.clear();
    if (!csv.Init(path)) {
        m_csvErrors.emplace_back(wxString::Format(_("Error trying to open \"%s\"."), path),
                                 wxString::Format(_("Reason: %s"), csv.GetLastError()));
        WL_RETURN(WL_FAILED, "");
    }
    // The terminators and the encoding are set before the first read, which is the header's.
    csv.SetFieldTerminator(separator);
    csv.SetLineTerminator(lineEnd);
    // -1 stands for a column that the file lacks. ParseHeader relies on this start value to notice
    // a second SKU column and a missing one.
    m_csvSkuColumn = m_csvCategoryColumn = m_csvParentColumn = -1;
    m_csvHeader.clear();
    m_csvRows.clear();
    m_csvValidRows.clear();
    m_csvWrongRows = 0;
    m_csvFolder = wxFileName(path).GetPath();
    // A separate pass over the whole file with its own handle, so the position of csv is not
    // disturbed.
    m_csvUtf8 = IsUtf8File(path);
    csv.SetUtf8(m_csvUtf8);
    WL_RETURN(WL_OK, "");
}

int ProjectManager::ManageHeader(CCSVHelper &csv)
{
    WL_TRACE_ENTRY();
    std::vector<wxString> fields;
    if (!csv.GetNextRegisterFields(fields)) {
        m_csvErrors.emplace_back(_("Error reading file header."), wxString::Format(_("Reason: %s"), csv.GetLastError()));
        WL_RETURN(WL_FAILED, "");
    }
    // Left in place, the mark would count as part of the first column's name. It can be recognised
    // as one character only when the file is decoded as UTF-8.
    if (m_csvUtf8 && !fields.empty() && fields[0].StartsWith(wxString(wxUniChar(0xFEFF))))
        fields[0].erase(0, 1); // the byte-order mark
    if (ParseHeader(csv, fields) < 0)
        WL_RETURN(WL_FAILED, "Fail parsing header");
    WL_RETURN(WL_OK, "");
}

int ProjectManager::ParseHeader(CCSVHelper &csv, std::vector<wxString> &fields)
{
    WL_TRACE_ENTRY();
    m_csvHeader.clear();
    const wxString heading = _("Error parsing file header.");
    for (size_t i = 0; i < fields.size(); ++i) {
        wxString &field = fields[i];
        // Changes the field in place, so the lookup below gets the cleared name.
        if (!csv.ClearField(field)) {
            m_csvErrors.emplace_back(heading, wxString::Format(_("Reason: %s"), csv.GetLastError()));
            WL_RETURN(WL_FAILED, "");
        }
        const int code = CsvColumnFromName(field);
        if (code < 0) {
            m_csvErrors.emplace_back(heading, wxString::Format(_("Reason: Field \"%s\" not recognized."),
                                                               ShortForMessage(field)));
            WL_RETURN(WL_FAILED, "");
        }
        // Two SKU columns could name two products on one line.
        if (code == 0 && m_csvSkuColumn >= 0) {
            m_csvErrors.emplace_back(heading, wxString::Format(_("Reason: Field \"%s\" appears more than once."),
                                                               ShortForMessage(field)));
            WL_RETURN(WL_FAILED, "");
        }
        // One code per column, in file order, so that an index into a record's fields also finds
        // its code here.
        m_csvHeader.push_back(code);
        // Codes 0, 2 and 3 are the SKU, category and parent columns. A header with the codes 5, 0,
        // 2 gives SKU column 1, category column 2 and no parent column. If a category or parent
        // column is repeated, the last one counts.
        if (code == 0)
            m_csvSkuColumn = int(i);
        else if (code == 2)
            m_csvCategoryColumn = int(i);
        else if (code == 3)
            m_csvParentColumn = int(i);
    }
    // Looked at only after the loop, since the SKU may stand in any column.
    if (m_csvSkuColumn < 0) {
        m_csvErrors.emplace_back(heading, _("Reason: SKU field is not present in the file header."));
        WL_RETURN(WL_FAILED, "");
    }
    if (m_csvParentColumn >= 0 && m_csvCategoryColumn < 0) {
        m_csvErrors.emplace_back(_("There has been an error parsing the file header."),
                                 _("The Parent Category field exists, but the Category field does not."));
        WL_RETURN(WL_FAILED, "");
    }
    WL_RETURN(WL_OK, "");
}

// Collects all records as raw bytes before any is checked or applied, so a reading error or a
// cancellation here ends the import with the catalogue untouched by it.
int ProjectManager::LoadRegisters(CCSVHelper &csv)
{
    WL_TRACE_ENTRY();
    if (MainWindowServices *window = CatalogueHost::MainWindow())
        window->SetGaugeRange(-1);
    StartCatalogueProgress();
    const wxString loading = _("Loading Products...");
    while (csv.MoreRows()) {
        // Added before it is read, so that size() is already the record's number in the error
        // text: 1 for the first after the header. A row that fails stays in the list until
        // ImportFromCSV clears it.
        CsvRecord &record = m_csvRows.emplace_back();
        if (!csv.GetNextRegisterBytes(record.bytes, record.separators)) {
            m_csvErrors.emplace_back(wxString::Format(_("Error loading record %zu (line %ld)."), m_csvRows.size(),
                                                      csv.GetRecordLine()),
                                     wxString::Format(_("Reason: %s"), csv.GetLastError()));
            WL_RETURN(WL_FAILED, "");
        }
        record.line = csv.GetRecordLine();
        // Asked once per record, so a long file can be stopped midway.
        if (ImportProgressCancelled(loading))
            WL_RETURN(WL_FAILED, "Cancelled");
    }
    FinishCatalogueProgress();
    WL_RETURN(WL_OK, "");
}
