#pragma once
// Keeps the texts that a transformation's format-number() gave, so that a number formatted again
// with the same pattern and symbols is not formatted anew: the processor's formatter builds a
// whole number formatter for each call, which costs more than most pages' other work, while a
// store's pages show the same prices again and again. The texts are the formatter's own, so the
// pages are byte for byte what they were. One transformation's context, on one thread.
#include <xalanc/PlatformSupport/XalanDecimalFormatSymbols.hpp>
#include <xalanc/XSLT/StylesheetExecutionContextDefault.hpp>

#include <memory>
#include <string>
#include <unordered_map>

class CachedNumberFormat : public xalanc::StylesheetExecutionContextDefault::FormatNumberFunctor
{
public:
    CachedNumberFormat() = default;
    // Gives the context its formatter back.
    ~CachedNumberFormat() override;
    CachedNumberFormat(const CachedNumberFormat &) = delete;
    CachedNumberFormat &operator=(const CachedNumberFormat &) = delete;

    // Stands in front of the formatter of the context, when it is a stylesheet's and has one;
    // once: later calls change nothing. The context must outlive this object.
    void Install(xalanc::XPathExecutionContext &context);

    void operator()(xalanc::XPathExecutionContext &context, double number, const xalanc::XalanDOMString &pattern,
                    const xalanc::XalanDecimalFormatSymbols *symbols, xalanc::XalanDOMString &result,
                    const xalanc::XalanNode *node = nullptr,
                    const xalanc::Locator *locator = nullptr) const override;

private:
    struct Text
    {
        std::unique_ptr<xalanc::XalanDecimalFormatSymbols> symbols; // null: the formatter's default
        std::u16string text;
    };
    // Enough for a store's distinct prices; when full, it starts again.
    static constexpr size_t kMostTexts = 4096;

    xalanc::StylesheetExecutionContextDefault *m_context = nullptr;
    FormatNumberFunctor *m_formatter = nullptr;
    // By the number's bits and the pattern.
    mutable std::unordered_map<std::u16string, Text> m_texts;
    mutable std::u16string m_key;
};
