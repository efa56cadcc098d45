#pragma once
// A launcher that records the argument vectors it is asked to start and starts nothing, answering
// that it started unless told to fail; installed for its lifetime.
#include "foundation/ProgramLauncher.h"

class RecordingLauncher : public ProgramLauncher
{
public:
    RecordingLauncher() { m_old = Set(this); }
    ~RecordingLauncher() override { Set(m_old); }

    bool Start(const std::vector<wxString> &argv) override
    {
        started.push_back(argv);
        return !fail;
    }

    std::vector<std::vector<wxString>> started;
    bool fail = false;

private:
    ProgramLauncher *m_old = nullptr;
};
