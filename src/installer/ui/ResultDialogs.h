#pragma once
// The installer's messages and result dialogs, shown without a parent window.
#include "installer/UnpackingRun.h"

class ResultDialogs : public UnpackingReport
{
public:
    void ShowMessage(const wxString &text) override;
    void ShowResult(const ResultMessage &message) override;
};
