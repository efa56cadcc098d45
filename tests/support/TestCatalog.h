#pragma once
// Translates through an in-memory message catalogue while it lives: the texts a test names are
// replaced, every other text stays as it is. Afterwards nothing is translated.
#include <map>
#include <string>

class TestCatalog
{
public:
    // Original to translated text, both UTF-8.
    explicit TestCatalog(const std::map<std::string, std::string> &texts);
    ~TestCatalog();
    TestCatalog(const TestCatalog &) = delete;
    TestCatalog &operator=(const TestCatalog &) = delete;
};
