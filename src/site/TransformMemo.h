#pragma once
// What each output of a transformation was last made from, so that a run whose stylesheets, source
// and parameters are those of the last run, and whose output file is still as that run left it,
// need not transform again: a server store's page templates come from the theme's files, which a
// changed price leaves as they were.
#include "foundation/StringPair.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TransformMemo
{
public:
    // The digest of what the output is made from: the stylesheet and the others of its folder
    // (which it may import), the source and the parameters. Empty when a file cannot be read.
    static std::string Inputs(const wxString &stylesheet, const wxString &source,
                              const std::vector<StringPair> &parameters);
    // True when the output was noted as made from these inputs and is as it was noted.
    bool Holds(const wxString &output, const std::string &inputs) const;
    // Notes the output, just written, as made from these inputs; empty inputs forget it.
    void Note(const wxString &output, const std::string &inputs);

private:
    struct Made
    {
        std::string inputs;
        int64_t size = -1;
        int64_t time = 0;
    };
    std::map<wxString, Made> m_made;
};
