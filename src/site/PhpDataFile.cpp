/*
 * Turns the store's XML files into one PHP source text that returns a nested array. Write opens
 * the target and runs WriteAll, which lays down shop, groups, pages and products in that order;
 * Items reads a file and passes each record through Item, Value and Text, all of which append to
 * the shared buffer m_out. Flush empties that buffer into the file, and the commit comes only
 * after every step has succeeded. Products can instead come from texts kept from earlier, and then
 * they stay in the buffer until all are in, so that a failed attempt can be cut off again.
 */
#include "site/PhpDataFile.h"

#include "foundation/RegularFile.h"
#include "foundation/ReplacingFile.h"

#include <wx/intl.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The size is looked at after each record read by Items, so the buffer can pass this limit by the
// length of one record.
constexpr size_t kFlushBytes = 1 << 20;

// An id as the store's scripts read it: the text read as a number, written back the way XPath
// writes numbers ("NaN" for a text that is no number).
std::string NumberText(const std::string &whole)
{
    const std::string_view text = TrimXmlSpace(whole);
    // Digits with an optional point and an optional minus before them, nothing else.
    size_t at = !text.empty() && text[0] == '-';
    // Counting digits refuses "-" and ".", which the loop would otherwise read to their end. "5."
    // and ".5" both pass.
    size_t digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9')
            ++digits;
        else if (text[at] == '.' && !point)
            point = true;
        else
            break;
    }
    if (at != text.size() || digits == 0)
        return "NaN";
    // strtod needs a terminated string, which a view into a longer text does not give, hence the
    // copy.
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    // A text of several hundred digits overflows to infinity, which to_chars would write as "inf"
    // instead of the XPath word.
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Without this "-0" would be written with its minus. Other texts lose padding in the same way:
    // "007" becomes "7" and "1.50" becomes "1.5".
    if (value == 0)
        return "0";
    // Fixed notation of the largest double takes 309 digits and a sign, and the tiniest ones stay
    // under 400 characters too, so the conversion cannot run out of room.
    char buffer[400];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

} // namespace

// The marks are set before anything is read; Value looks them up by name number to choose between
// list, single value, kept escapes and omission.
PhpDataFile::PhpDataFile(ReplacingFile &file) : m_file(file)
{
    m_reader.MarkNames({"location", "weightmethod", "category", "extrashipping", "card", "option", "item", "thumb",
                        "page", "group"},
                       kList);
    m_reader.MarkNames({"longdescription", "content", "headercontent", "footer", "copyright", "paypalpassword",
                        "paypalcredentials", "identity", "googlekey", "authorizekey", "secret2CO", "passwordworldpay"},
                       kEscaped);
    m_reader.MarkNames({"childrenid"}, kLists);
    m_reader.MarkNames({"timestamp", "datesync"}, kLeftOut);
}

bool PhpDataFile::Write(const wxString &xmlFolder, const wxString &target, wxString &error, const Products *products,
                        ProductTexts *texts)
{
    ReplacingFile file(target);
    PhpDataFile writer(file);
    // The order matters: the last Flush sends what is still buffered, and the commit must follow
    // it. Any false on the way skips the commit.
    if (!file.IsOpened() || !writer.WriteAll(xmlFolder, products, texts) || !writer.Flush() || !file.Commit()) {
        // A failed write also stops the reading, so it takes precedence over whatever the reader
        // reports.
        const bool readFailed = !writer.m_writeFailed && !writer.m_reader.Error().empty();
        error = readFailed ? writer.m_reader.Error() : wxString::Format(_("Cannot write %s"), target);
        return false;
    }
    return true;
}

bool PhpDataFile::WriteAll(const wxString &xmlFolder, const Products *products, ProductTexts *texts)
{
    m_out = "<?php defined('WL_STORE') or exit;\nreturn array(\n'proversion' => '1',\n'shop' => ";
    // The shop is a single value without a key, so it gets no text after it; the comma comes with
    // the next section. The other sections end each entry with a comma, which PHP allows before a
    // closing bracket.
    if (!Items(xmlFolder + "/shop.xml", {"root", "shop"}, {}, ""))
        return false;
    m_out += ",\n'groups' => array(\n";
    if (!Items(xmlFolder + "/groups.xml", {"root", "group"}, {"id"}, ",\n"))
        return false;
    m_out += "),\n'pages' => array(\n";
    if (!Items(xmlFolder + "/pages.xml", {"root", "pages", "page"}, {}, ",\n"))
        return false;
    m_out += "),\n'products' => array(\n";
    const wxString productsFile = xmlFolder + "/products.xml";
    // The kept texts are only a shortcut: when one of these conditions fails, the products are
    // read from the file. That relies on KnownProducts leaving m_out as it found it.
    if (!(products && texts && HoldsProducts(productsFile, *products) && KnownProducts(*products, *texts)) &&
        !Items(productsFile, {"root", "product"}, {"internal", "id"}, ",\n"))
        return false;
    m_out += "),\n);\n";
    return true;
}

bool PhpDataFile::Items(const wxString &file, const std::vector<std::string> &path,
                        const std::vector<std::string> &idPath, const char *after)
{
    // Names are turned into numbers once for each file, so that finding an id in a record compares
    // numbers.
    std::vector<int> id;
    for (const std::string &name : idPath)
        id.push_back(m_reader.NameNumber(name));
    return m_reader.Read(file, path, [&](const XmlItem &item, int) {
        Item(item, id, after);
        return m_out.size() < kFlushBytes || Flush();
    });
}

void PhpDataFile::Item(const XmlItem &item, const std::vector<int> &id, const char *after)
{
    if (!id.empty()) {
        const XmlItem *found = item.First(id);
        m_out += NumberText(found ? found->StringValue() : std::string());
        m_out += " => ";
    }
    Value(item);
    m_out += after;
}

bool PhpDataFile::HoldsProducts(const wxString &file, const Products &products)
{
    // The file is what the data is made of: the run's own bytes stand for it only while it holds
    // them still.
    std::string bytes;
    wxString error;
    // The pointer is tested first because the comparison dereferences it. A file that cannot be
    // read counts as not holding the products.
    return products.xml && ReadRegularFile(file, bytes, error, kMaxDocumentBytes) && bytes == *products.xml;
}

bool PhpDataFile::KnownProducts(const Products &products, ProductTexts &texts)
{
    // The same id path and the same ending text as for the file are used here, so both ways write
    // a product alike.
    const std::vector<int> id = {m_reader.NameNumber("internal"), m_reader.NameNumber("id")};
    // Kept whole until every product is in: a place that does not read as one product sends the
    // writer back to the file, from where it began.
    const size_t begin = m_out.size();
    // Besides cutting the buffer back, this empties texts, so nothing from a failed attempt is
    // reused.
    const auto giveUp = [&] {
        m_out.resize(begin);
        texts.clear();
        return false;
    };
    // A fresh map is filled and swapped in at the end, so products that are gone from the store
    // drop out of texts.
    ProductTexts made;
    made.reserve(products.places.size());
    for (const Products::Place &place : products.places) {
        const auto known = texts.find(place.digest);
        if (known != texts.end()) {
            m_out += known->second;
            made.emplace(place.digest, known->second);
            continue;
        }
        // A place may begin with the end of the document element's start tag.
        const size_t start = products.xml->find('<', place.start);
        // When no "<" is found, start is npos and so is not below the end either. The place must
        // also lie within the bytes before substr is used.
        if (start >= place.end || place.end > products.xml->size())
            return giveUp();
        // An offset is kept because the buffer may move as it grows. The kept text thus covers
        // key, value and ending comma, ready to be appended whole.
        const size_t before = m_out.size();
        int items = 0;
        const bool read = m_reader.ReadText(std::string_view(*products.xml).substr(start, place.end - start),
                                            "products.xml", {"product"}, [&](const XmlItem &item, int) {
                                                Item(item, id, ",\n");
                                                return ++items == 1;
                                            });
        // The callback asks to stop at a second product; a place that holds none or two is refused
        // here.
        if (!read || items != 1)
            return giveUp();
        made.emplace(place.digest, m_out.substr(before));
    }
    texts = std::move(made);
    return true;
}

void PhpDataFile::Value(const XmlItem &element)
{
    if (element.children.empty() && element.attributes.empty()) {
        const std::string &text = element.text;
        const bool keep = m_reader.Kind(element.name) & kEscaped;
        // The file's indentation around a CDATA section is no part of the text.
        Text(!text.empty() && text[0] == '\n' ? TrimXmlSpace(text) : text, keep);
        return;
    }
    m_out += "array(";
    for (const auto &[name, value] : element.attributes) {
        m_out += "'@";
        m_out += m_reader.Name(name);
        m_out += "' => ";
        Text(value, false);
        m_out += ", ";
    }
    const bool childrenAreList = m_reader.Kind(element.name) & kLists;
    for (size_t index = 0; index < element.children.size(); ++index) {
        const XmlItem &child = element.children[index];
        // Only the first child of a name writes the key; the later ones are reached from it
        // through nextSameName.
        if (child.firstSameName != int(index) || (m_reader.Kind(child.name) & kLeftOut))
            continue;
        m_out += '\'';
        m_out += m_reader.Name(child.name);
        m_out += "' => ";
        // With unmarked names, children a=1, b=2, a=3 give 'a' => array('1', '3', ) and then 'b'
        // => '2'.
        if (childrenAreList || (m_reader.Kind(child.name) & kList) || child.nextSameName >= 0) {
            m_out += "array(";
            for (int same = int(index); same >= 0; same = element.children[size_t(same)].nextSameName) {
                Value(element.children[size_t(same)]);
                m_out += ", ";
            }
            m_out += ')';
        } else {
            Value(child);
        }
        m_out += ",\n";
    }
    m_out += ')';
}

void PhpDataFile::Text(std::string_view text, bool keepEscapes)
{
    m_out += '\'';
    // Runs of plain text go in whole.
    for (size_t at; (at = text.find_first_of("\\'")) != std::string_view::npos;) {
        m_out.append(text.data(), at);
        // With keepEscapes, it\'s stays as it is, while the backslash in a\n is doubled, since \n
        // is no escape in a single-quoted literal. A lone backslash at the end is doubled too;
        // otherwise it would escape the closing quote.
        const bool escaped = keepEscapes && text[at] == '\\' && at + 1 < text.size() &&
                             (text[at + 1] == '\\' || text[at + 1] == '\'');
        if (escaped) {
            // An escape made for scripts already.
            m_out.append(text.data() + at, 2);
            // Both characters are consumed together, so the second is not taken for the start of
            // another escape.
            text.remove_prefix(at + 2);
        } else {
            m_out += '\\';
            m_out += text[at];
            text.remove_prefix(at + 1);
        }
    }
    m_out.append(text.data(), text.size());
    m_out += '\'';
}

bool PhpDataFile::Flush()
{
    // A failure sticks: later calls write nothing more and answer false, though the buffer is
    // still emptied.
    m_writeFailed = m_writeFailed || !m_file.Write(m_out.data(), m_out.size());
    m_out.clear();
    return !m_writeFailed;
}
