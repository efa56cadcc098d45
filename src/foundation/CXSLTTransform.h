#pragma once
// The program's one XSLT processor (Xalan-C on Xerces-C). Each call transforms an XML file with a
// stylesheet into an output file. Stylesheets are compiled and sources parsed once and kept while
// their files stay unchanged, so a generation run that makes one page per call parses each file
// once. Interface thread only.
#include "foundation/StringPair.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CXSLTTransform
{
public:
    // The process's processor, created on first use; deleting it clears the slot.
    static CXSLTTransform *GetInstance();

    CXSLTTransform();
    ~CXSLTTransform();
    CXSLTTransform(const CXSLTTransform &) = delete;
    CXSLTTransform &operator=(const CXSLTTransform &) = delete;

    // Starts the libraries (once per process) and the transformer; false with GetLastError when
    // that fails or when this object was initialised already.
    bool Init();
    bool IsInitialized() const { return m_engine != nullptr; }

    // Transforms the XML file with the stylesheet into the output file, which appears (or is
    // replaced) only when complete. Stylesheet parameters hold for this call only: `expressions`
    // are XPath expressions, for constants ("1", "'list'"); `texts` arrive in the stylesheet as
    // strings whatever they contain, for anything that comes from the user. 0 on success; -1 when
    // not initialised; another non-zero code with GetLastError naming both files otherwise.
    int Transform(const std::vector<StringPair> &expressions, const wxString &xmlPath, const wxString &xslPath,
                  const wxString &outputPath, const std::vector<StringPair> &texts = {});

    // One output of TransformAll: the XPath expressions of its page template's parameters (as
    // Transform's `expressions`) and its file.
    struct Output
    {
        std::vector<StringPair> expressions;
        wxString path;
    };
    // Writes every output with the stylesheet's template named `pageTemplate` over the XML file,
    // as the stylesheet's XML output would be written: many outputs a transformation, so that what
    // one transformation builds (keys, documents it loads) serves them all, on several threads
    // that share the compiled stylesheet and the parsed source. `written` is called on this thread
    // for each output, in the given order, once it is written. Stops at the first failure, which
    // it answers as Transform does (outputs under way then are finished); 0 when all were written.
    int TransformAll(const wxString &xmlPath, const wxString &xslPath, const wxString &pageTemplate,
                     const std::vector<Output> &outputs, const std::function<void(size_t)> &written);
    // The outputs of one stylesheet in a TransformAll of several, each set of its own stylesheet.
    struct PageSet
    {
        wxString xslPath;
        const std::vector<Output> &outputs;
        std::function<void(size_t)> written;
    };
    // The sets' outputs as TransformAll writes one set's, all sets side by side over the one
    // parsed source; each set's `written` calls come after those of the sets before it. The first
    // failure, in the sets' order, is answered.
    int TransformAll(const wxString &xmlPath, const wxString &pageTemplate, const std::vector<PageSet> &sets);

    // Every element named `element` below the root of the XML file, as the texts of its `fields`,
    // each a path of child element names ("internal/id") naming the first element on that path:
    // its own text and CDATA (not that of its children), empty when it is missing or white space
    // only; and the digest of the element's whole tree (16 bytes): the same for two elements whose
    // trees are alike (names, namespaces, attributes, texts, CDATA read as text, and their order),
    // so that two elements with one digest read alike to every stylesheet; the record's children
    // named in `unread` are left out of it. The file is parsed and kept as a transformation parses it, so that
    // transforming it next parses nothing again. 0; otherwise a non-zero code with GetLastError
    // naming the file.
    using Record = std::function<void(const std::vector<wxString> &fields, const std::string &digest)>;
    int ReadRecords(const wxString &xmlPath, const wxString &element, const std::vector<wxString> &fields,
                    const Record &record, const std::vector<wxString> &unread = {});

    wxString GetLastError() const { return m_lastError; }

    // Forgets every kept stylesheet and source. A generation run calls it when it ends: that frees
    // the documents, and files that a stylesheet includes or loads are not watched for changes.
    void ForgetFiles();
    // Starts parsing the XML file that a later operation reads, on a thread of its own, while the
    // caller goes on with other work; a failure is reported by that operation.
    void Prefetch(const wxString &xmlPath);

private:
    struct Engine;
    // Runs work when initialised, turning its failure or exception into the last error naming both files.
    int Guarded(const wxString &xmlPath, const wxString &xslPath, const std::function<int(wxString &)> &work);
    int Run(const std::vector<StringPair> &expressions, const std::vector<StringPair> &texts,
            const wxString &xmlPath, const wxString &xslPath, const wxString &outputPath, wxString &error);

    std::unique_ptr<Engine> m_engine; // none until Init
    wxString m_lastError;

    static CXSLTTransform *s_instance;
};
