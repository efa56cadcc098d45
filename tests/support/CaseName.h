#pragma once
// Names for the cases of a value-parameterised table, made from a label the case carries, so that
// a failure (and CTest's list) says which case it was: "separator inside enclosure" becomes
// "SeparatorInsideEnclosure".
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// The label as one word of letters and digits, each word of it starting with a capital.
inline std::string CaseName(const std::string &label)
{
    std::string name;
    bool wordStart = true;
    for (const unsigned char c : label) {
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(c)) : char(c);
        wordStart = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P taking the name from a field of the parameter:
// INSTANTIATE_TEST_SUITE_P(Cases, CSVRead, ValuesIn(cases), NameFromField<&ReadCase::what>()).
template <auto Field>
struct NameFromField
{
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param> &info) const
    {
        return CaseName(info.param.*Field);
    }
};
