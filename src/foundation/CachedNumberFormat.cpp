/*
 * Puts a cache in front of a stylesheet context's number formatter. Install swaps this object in,
 * operator() answers repeats from m_texts and passes the rest to the former formatter, and the
 * destructor swaps that one back.
 */
#include "foundation/CachedNumberFormat.h"

#include <cstring>

CachedNumberFormat::~CachedNumberFormat()
{
    if (m_context)
    {
        m_context->uninstallFormatNumberFunctor();
        m_context->installFormatNumberFunctor(m_formatter);
    }
}

void CachedNumberFormat::Install(xalanc::XPathExecutionContext &context)
{
    if (m_context)
        return;
    auto *stylesheet = dynamic_cast<xalanc::StylesheetExecutionContextDefault *>(&context);
    if (!stylesheet)
        return;
    FormatNumberFunctor *formatter = stylesheet->uninstallFormatNumberFunctor();
    if (!formatter)
        return; // the processor's plain formatting, which is cheap
    // Set only once a formatter was found, so a non-null m_context implies a non-null m_formatter.
    m_context = stylesheet;
    m_formatter = formatter;
    m_context->installFormatNumberFunctor(this);
}

void CachedNumberFormat::operator()(xalanc::XPathExecutionContext &context, double number,
                                    const xalanc::XalanDOMString &pattern,
                                    const xalanc::XalanDecimalFormatSymbols *symbols, xalanc::XalanDOMString &result,
                                    const xalanc::XalanNode *node, const xalanc::Locator *locator) const
{
    // The number's 8 bytes fill the first four units and the pattern follows: "0.00" makes a key
    // of 8 units.
    m_key.resize(sizeof number / sizeof(char16_t));
    std::memcpy(&m_key[0], &number, sizeof number);
    m_key.append(pattern.c_str(), pattern.length());
    // Symbols are not in the key, so they are compared here; a mismatch formats anew and replaces
    // the entry.
    const auto found = m_texts.find(m_key);
    if (found != m_texts.end() && (symbols ? found->second.symbols && *found->second.symbols == *symbols
                                           : !found->second.symbols))
    {
        result.assign(found->second.text.data(), found->second.text.size());
        return;
    }
    (*m_formatter)(context, number, pattern, symbols, result, node, locator);
    if (m_texts.size() >= kMostTexts)
        m_texts.clear();
    Text &text = m_texts[m_key];
    // Copied, because the caller's symbols may not outlive the call.
    text.symbols.reset(symbols ? new xalanc::XalanDecimalFormatSymbols(
                                     *symbols, xalanc::XalanMemMgrs::getDefaultXercesMemMgr())
                               : nullptr);
    text.text.assign(result.c_str(), result.length());
}
