#pragma once
// Dotted versions "major.minor.build", compared part by part. A version compares with a plain
// number major × 100000 + minor × 10000 + build as the program has always written thresholds
// (370000 is 3.7.0), yet 1.10.0 stays above 1.9.9999 and below 2, where the plain number would
// make 1.10.0 and 2 equal.
#include <wx/string.h>

#include <tuple>

struct VersionNumber
{
    VersionNumber(long majorPart, long minorPart, long buildPart)
        : majorPart(majorPart), minorPart(minorPart), buildPart(buildPart)
    {
    }
    // A plain version number, such as a threshold: 370000 is 3.7.0.
    VersionNumber(long long number)
        : majorPart(long(number / 100000)), minorPart(long(number / 10000 % 10)), buildPart(long(number % 10000))
    {
    }

    long majorPart, minorPart, buildPart;

    friend bool operator==(const VersionNumber &a, const VersionNumber &b) { return a.Parts() == b.Parts(); }
    friend bool operator!=(const VersionNumber &a, const VersionNumber &b) { return !(a == b); }
    friend bool operator<(const VersionNumber &a, const VersionNumber &b) { return a.Parts() < b.Parts(); }
    friend bool operator>(const VersionNumber &a, const VersionNumber &b) { return b < a; }
    friend bool operator<=(const VersionNumber &a, const VersionNumber &b) { return !(b < a); }
    friend bool operator>=(const VersionNumber &a, const VersionNumber &b) { return !(a < b); }

private:
    std::tuple<long, long, long> Parts() const { return std::tie(majorPart, minorPart, buildPart); }
};

// Each part read as TextToLong reads; missing parts are 0 ("1.0.6" is 1.0.6, "2" is 2.0.0).
VersionNumber VersionToNumber(const wxString &text);

// The program's version: "3.9.4296", or in long form "Version 3.9, Build 4296" (translated).
wxString GetVersionText(bool shortForm);
