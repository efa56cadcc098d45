/*
 * Builds one JSON text from the XML files of a shop, appending it piece by piece to the caller's
 * string. MakeAll reads shop.xml in full first, because both the config at the start and the
 * collections at the end need it, and then writes products, groups and pages as the reader
 * delivers them. Several pieces begin with the brace that closes the piece before, so the order of
 * the calls is part of the format. Element names are handled as numbers, and the marks set on them
 * in the constructor decide how an element is written.
 */
#include "site/HostedDataExport.h"

#include <algorithm>
#include <cstdio>

HostedDataExport::HostedDataExport(std::string &json) : m_out(json)
{
    // Members writes these as an object keyed by position even when there is only one, so the
    // shape doesn't depend on the count.
    m_reader.MarkNames({"option", "item", "thumb"}, kRepeated);
    m_reader.MarkNames({"longdescription", "content", "headercontent", "footer", "copyright", "paypalpassword",
                        "paypalcredentials", "identity", "googlekey", "authorizekey", "secret2CO", "passwordworldpay"},
                       kScripted);
    // Setting turns these into "true" or "false"; the mark has no effect on elements written
    // through Members.
    m_reader.MarkNames({"navigate_stayonpage", "showcategoriesname", "showhomeonlyproducts", "showhomecategorydetails",
                        "showhomesubcategory", "showhomeproducts", "showcategorycategorydetails",
                        "showcategorysubcategory", "showcategoryproducts", "homepagenone", "home_usepage",
                        "home_uselink", "staticpageshome", "iscatalog", "cataloghtml", "showaddcart", "showprice",
                        "transaction_log", "track_stock", "stock_on_cart", "is_pro", "forceshipping", "enable",
                        "giropay", "authorizetest", "test2CO", "testworldpay"},
                       kFlag);
    // The page columns that MakeAll writes itself in a fixed order. Members then skips them by
    // this mark, so a name added to one list must be added to the other or it is lost or written
    // twice.
    m_reader.MarkNames({"id", "name", "type", "pagehref", "metadescription", "metakeywords", "content", "headertext"},
                       kPageColumn);
    // Here the mark is on the parent: all its children are keyed by position, whatever their own
    // marks.
    m_reader.MarkNames({"childrenid"}, kLists);
    // Config and Collections write these in shapes of their own, so the general loop over the
    // settings must pass over them.
    m_reader.MarkNames({"locations", "extrashippings", "creditcards", "serverloginuser", "serverloginpassword"},
                       kNoSetting);
    const auto number = [this](const char *name) { return m_reader.NameNumber(name); };
    // Filled by position, so the order must match the members of n exactly; a swapped pair would
    // still compile and read the wrong elements.
    n = {number("id"),           number("groupid"),         number("parentid"),
         number("internal"),     number("information"),     number("isstarred"),
         number("title"),        number("shortdescription"), number("longdescription"),
         number("metakeywords"), number("pricing"),         number("yourprice"),
         number("name"),         number("type"),            number("pagehref"),
         number("metadescription"), number("content"),      number("headertext"),
         number("locations"),    number("location"),        number("category"),
         number("shipping"),     number("weightmethod"),    number("price"),
         number("range"),        number("rangedigits"),     number("value"),
         number("digits"),       number("serverloginuser"), number("serverloginpassword"),
         number("extrashippings"), number("extrashipping"), number("forceshipping"),
         number("show"),         number("amount"),          number("description"),
         number("creditcards"),  number("card")};
}

bool HostedDataExport::Make(const wxString &xmlFolder, std::string &json, wxString &error)
{
    // Earlier content is discarded. On failure the string is left with whatever had been written
    // up to then, which is not complete JSON.
    json.clear();
    HostedDataExport exporter(json);
    if (!exporter.MakeAll(xmlFolder)) {
        error = exporter.m_reader.Error();
        return false;
    }
    return true;
}

bool HostedDataExport::MakeAll(const wxString &xmlFolder)
{
    // The shops are copied and kept, since Config and Collections go through them several times
    // after this read has ended.
    if (!m_reader.Read(xmlFolder + "/shop.xml", {"root", "shop"}, [this](const XmlItem &shop, int) {
            m_shops.push_back(shop);
            return true;
        }))
        return false;
    // Pointers are taken only once the list of shops is complete, so that its growth can't
    // invalidate them.
    for (const XmlItem &shop : m_shops)
        m_shopList.push_back(&shop);
    m_out += "{\"config\":";
    Config();
    // The products' ids, for the lists of them after the products, and which of them are starred.
    std::vector<std::string> ids;
    // Runs parallel to ids: both get one entry per product, in the same order.
    std::vector<bool> starred;
    m_out += ",\n\"products\":{";
    const bool read = m_reader.Read(xmlFolder + "/products.xml", {"root", "product"}, [&](const XmlItem &product, int) {
        if (!ids.empty())
            m_out += ",\n";
        // The id isn't stored yet at this point, hence the 1 added: the first product gets
        // "00000001".
        Position(int(ids.size()) + 1);
        ids.push_back(Product(product));
        bool isStarred = false;
        // One isstarred of "1" under any information element is enough; later ones can't undo it.
        for (const XmlItem &information : product.children)
            if (information.name == n.information)
                for (const XmlItem &flag : information.children)
                    isStarred = isStarred || (flag.name == n.isstarred && flag.StringValue() == "1");
        starred.push_back(isStarred);
        return true;
    });
    if (!read)
        return false;
    // Two passes over the same ids: first all products, then only the starred ones. The brace that
    // starts each text closes "products" in the first pass and "categoryproducts" in the second.
    for (const bool starredOnly : {false, true}) {
        m_out += starredOnly ? "},\n\"starredproducts\":{" : "},\n\"categoryproducts\":{";
        int position = 0;
        for (size_t p = 0; p < ids.size(); ++p) {
            if (starredOnly && !starred[p])
                continue;
            if (position)
                m_out += ',';
            // Counts the entries written, not the products: if only the third product is starred,
            // its key is "00000001".
            Position(++position);
            // The id is already JSON text with its quotes, so it goes in without another call to
            // String.
            m_out += "{\"productid\":" + ids[p] + "}";
        }
    }
    m_out += "},\n\"groups\":{";
    int position = 0;
    if (!m_reader.Read(xmlFolder + "/groups.xml", {"root", "group"}, [&](const XmlItem &group, int depth) {
            if (position)
                m_out += ",\n";
            Position(++position);
            m_out += "{\"groupid\":";
            Field(group, depth, {n.id});
            m_out += ",\"parentId\":";
            Field(group, depth, {n.parentid});
            // Nothing is filtered out, so id and parentid appear again under their own names after
            // the two fields above. The true argument asks for a comma before the first member,
            // because the object already has content.
            Members(group, depth + 1, true, [](const XmlItem &) { return true; });
            m_out += '}';
            return true;
        }))
        return false;
    m_out += "},\n\"pages\":{";
    // The count is reused, so it has to start again for the pages.
    position = 0;
    if (!m_reader.Read(xmlFolder + "/pages.xml", {"root", "pages", "page"}, [&](const XmlItem &page, int depth) {
            if (position)
                m_out += ",\n";
            Position(++position);
            const std::pair<const char *, int> columns[] = {
                {"{\"id\":", n.id},           {",\"name\":", n.name},
                {",\"type\":", n.type},       {",\"pagehref\":", n.pagehref},
                {",\"metadescription\":", n.metadescription}, {",\"metakeywords\":", n.metakeywords},
                {",\"content\":", n.content}, {",\"headertext\":", n.headertext}};
            // The first key carries the opening brace and the others their comma, so the id must
            // stay first.
            for (const auto &[key, name] : columns) {
                m_out += key;
                Field(page, depth, {name});
            }
            // Adds whatever the page has besides the columns above.
            Members(page, depth + 1, true,
                    [this](const XmlItem &field) { return !(m_reader.Kind(field.name) & kPageColumn); });
            m_out += '}';
            return true;
        }))
        return false;
    // Must come last: its first text closes "pages" and its last one closes the whole document.
    Collections();
    return true;
}

// Writes the config object: tax locations, shipping rates and users in shapes of their own, then
// the remaining children of the shop as general settings. The fixed numbers passed as depths count
// from 1 for the root element, so shop is 2, a location 4 and a category inside it 5. Text needs
// them to recognise the indentation.
void HostedDataExport::Config()
{
    // Locations are kept by name: the position keeps the owner's order of them.
    m_out += "{\"TaxLocations\":{";
    int position = 0;
    for (const XmlItem *location : Along(m_shopList, {n.locations, n.location})) {
        if (position)
            m_out += ',';
        String(Attribute(*location, n.name));
        // The position is a member here, counted from 1, because the key is already taken by the
        // name.
        m_out += ":{\"position\":\"" + std::to_string(++position) + "\",\"taxes\":{";
        int taxes = 0;
        for (const XmlItem *tax : Along({location}, {n.category})) {
            if (taxes++)
                m_out += ',';
            String(Attribute(*tax, n.name));
            m_out += ':';
            Decimal(*tax, 5);
        }
        m_out += "},\"shipping\":";
        const std::vector<const XmlItem *> shipping = Along({location}, {n.shipping});
        for (const XmlItem *rate : shipping)
            Decimal(*rate, 5);
        // The key has been written by now, so a location without shipping still needs a value: a
        // zero in the same form as Decimal gives.
        if (shipping.empty())
            m_out += "{\"value\":\"0\",\"digits\":\"0\"}";
        m_out += '}';
    }
    m_out += "},\n\"ShippingRates\":{";
    position = 0;
    for (const XmlItem *location : Along(m_shopList, {n.locations, n.location})) {
        const std::vector<const XmlItem *> methods = Along({location}, {n.weightmethod});
        // Locations without weight methods are left out. They don't advance the count either, so
        // no stray comma appears.
        if (methods.empty())
            continue;
        if (position++)
            m_out += ',';
        String(Attribute(*location, n.name));
        m_out += ":{";
        for (size_t m = 0; m < methods.size(); ++m) {
            if (m)
                m_out += ',';
            String(Attribute(*methods[m], n.name));
            m_out += ":{";
            int prices = 0;
            for (const XmlItem *price : Along({methods[m]}, {n.price})) {
                if (prices)
                    m_out += ',';
                Position(++prices);
                m_out += "{\"range\":";
                String(Attribute(*price, n.range));
                m_out += ",\"rangedigits\":";
                String(Attribute(*price, n.rangedigits));
                m_out += ",\"value\":";
                // The price is at depth 6, one below its weightmethod; Field adds the step down to
                // "value" itself.
                Field(*price, 6, {n.value});
                m_out += ",\"digits\":";
                Field(*price, 6, {n.digits});
                m_out += '}';
            }
            m_out += '}';
        }
        m_out += '}';
    }
    m_out += "},\n\"users\":{";
    const std::vector<const XmlItem *> users = Along(m_shopList, {n.serverloginuser});
    // Only the first user is written, and only if the name isn't empty; otherwise "users" stays an
    // empty object.
    if (!users.empty() && !users[0]->StringValue().empty()) {
        String(users[0]->StringValue());
        m_out += ":{\"password\":";
        const std::vector<const XmlItem *> passwords = Along(m_shopList, {n.serverloginpassword});
        if (passwords.empty())
            String("");
        else
            Text(*passwords[0], 3);
        m_out += '}';
    }
    m_out += '}';
    // The comma can come first each time because the three objects above are always there.
    for (const XmlItem *shop : m_shopList)
        for (const XmlItem &setting : shop->children)
            if (!(m_reader.Kind(setting.name) & kNoSetting)) {
                m_out += ",\n";
                Setting(setting, 3);
            }
    // forceshipping lies inside extrashippings, which the loop above passes over, so it is lifted
    // to the top level of the config here.
    for (const XmlItem *forced : Along(m_shopList, {n.extrashippings, n.forceshipping})) {
        m_out += ",\n";
        Setting(*forced, 4);
    }
    m_out += '}';
}

// Appends the product as an object and returns its id as the JSON text just written, quotes
// included, for the lists that MakeAll makes afterwards.
std::string HostedDataExport::Product(const XmlItem &product)
{
    // Each row holds the key with its punctuation, the path below the product and the text used
    // when nothing is found there. The id must stay the first row, since it opens the object and
    // its value is the one returned.
    const struct
    {
        const char *key;
        std::vector<int> path;
        const char *absent;
    } fields[] = {{"{\"productid\":", {n.internal, n.id}, ""},
                  {",\"groupid\":", {n.internal, n.groupid}, ""},
                  {",\"isstarred\":", {n.information, n.isstarred}, "0"},
                  {",\"name\":", {n.information, n.title}, ""},
                  {",\"shortdescription\":", {n.information, n.shortdescription}, ""},
                  {",\"longdescription\":", {n.information, n.longdescription}, ""},
                  {",\"metakeywords\":", {n.information, n.metakeywords}, ""},
                  {",\"yourprice\":", {n.pricing, n.yourprice}, "0"}};
    std::string id;
    for (const auto &field : fields) {
        m_out += field.key;
        const size_t start = m_out.size();
        Field(product, 2, field.path, field.absent);
        // True only for the first row. Everything after start is then the value alone: an id of 12
        // gives the four characters "12" with quotes.
        if (&field == fields)
            id = m_out.substr(start);
    }
    // The product's children follow in full, so the values picked out above appear again in their
    // nested places.
    Members(product, 3, true, [](const XmlItem &) { return true; });
    m_out += '}';
    return id;
}

// Writes the extra shipping methods and credit cards from the shops kept by MakeAll, and ends the
// document.
void HostedDataExport::Collections()
{
    m_out += "},\n\"extrashippings\":{";
    int position = 0;
    for (const XmlItem *method : Along(m_shopList, {n.extrashippings, n.extrashipping})) {
        if (position)
            m_out += ',';
        Position(++position);
        // The key counts from 1 but the id from 0: the first method has key "00000001" and id "0".
        m_out += "{\"id\":\"" + std::to_string(position - 1) + "\",\"show\":\"";
        // The default method says "0" unless it is forced on the buyer, when it says nothing.
        const std::vector<const XmlItem *> show = Along({method}, {n.show});
        const bool shown = show.empty() || std::any_of(show.begin(), show.end(), [](const XmlItem *s) {
                               return s->StringValue() == "1";
                           });
        m_out += shown ? "true" : "false";
        m_out += "\",\"type\":";
        Field(*method, 4, {n.type});
        m_out += ",\"amount\":";
        Field(*method, 4, {n.amount});
        m_out += ",\"description\":";
        Field(*method, 4, {n.description});
        m_out += '}';
    }
    m_out += "},\n\"creditcards\":{";
    position = 0;
    for (const XmlItem *card : Along(m_shopList, {n.creditcards, n.card})) {
        if (position)
            m_out += ',';
        Position(++position);
        m_out += "{\"path\":";
        Text(*card, 4);
        m_out += '}';
    }
    // Closes "creditcards" and then the outermost object.
    m_out += "}}\n";
}

// Follows a path of names one level at a time and returns every match, in document order. With
// locations and location it gives the locations of all the elements passed in; an empty path gives
// those elements back. The results point into the items searched, so they are valid only while
// those exist.
std::vector<const XmlItem *> HostedDataExport::Along(const std::vector<const XmlItem *> &from,
                                                     const std::vector<int> &names) const
{
    std::vector<const XmlItem *> found = from;
    for (const int name : names) {
        std::vector<const XmlItem *> next;
        for (const XmlItem *element : found)
            for (const XmlItem &child : element->children)
                if (child.name == name)
                    next.push_back(&child);
        // The matches of this level are the parents searched for the next name. Once a level has
        // no match, the result stays empty.
        found.swap(next);
    }
    return found;
}

// Writes one setting as a key and a value, going down into children. No comma is written before
// it, so the caller has to add one.
void HostedDataExport::Setting(const XmlItem &element, int depth)
{
    m_out += '"';
    m_out += m_reader.Name(element.name);
    m_out += "\":";
    // Children are looked at before the mark, so a flagged name that has children becomes an
    // object.
    if (!element.children.empty()) {
        m_out += '{';
        for (size_t c = 0; c < element.children.size(); ++c) {
            if (c)
                m_out += ',';
            Setting(element.children[c], depth + 1);
        }
        m_out += '}';
    } else if (m_reader.Kind(element.name) & kFlag) {
        // Anything but 1 after trimming gives "false", an empty element included. Both results are
        // quoted strings, not JSON booleans.
        m_out += TrimXmlSpace(element.text) == "1" ? "\"true\"" : "\"false\"";
    } else {
        Text(element, depth);
    }
}

// Writes the children that pass the filter as members of an object the caller has opened and will
// close. depth is that of the children, and comma tells whether the object already has content.
void HostedDataExport::Members(const XmlItem &parent, int depth, bool comma,
                               const std::function<bool(const XmlItem &)> &passes)
{
    const bool lists = m_reader.Kind(parent.name) & kLists;
    int position = 0;
    for (size_t c = 0; c < parent.children.size(); ++c) {
        const XmlItem &child = parent.children[c];
        if (!passes(child))
            continue;
        // These become one member whose value is an object keyed by position; other children are
        // written as plain members.
        const bool byPosition = lists || (m_reader.Kind(child.name) & kRepeated);
        // Elements that repeat one after the other are one member.
        if (byPosition && c > 0 && parent.children[c - 1].name == child.name)
            continue;
        if (comma || position > 0)
            m_out += ',';
        ++position;
        m_out += '"';
        m_out += m_reader.Name(child.name);
        m_out += "\":";
        if (byPosition) {
            m_out += '{';
            int same = 0;
            // Follows the indexes that link siblings of one name, from the first of them until a
            // negative index. Three ids under childrenid come out as one "id" member with the keys
            // "00000001" to "00000003".
            for (int s = child.firstSameName; s >= 0; s = parent.children[size_t(s)].nextSameName) {
                if (same)
                    m_out += ',';
                Position(++same);
                // Siblings are at the same level, so the depth is passed on unchanged.
                Value(parent.children[size_t(s)], depth);
            }
            m_out += '}';
        } else {
            Value(child, depth);
        }
    }
}

// An element without children becomes a string, even when empty; one with children becomes an
// object. This and Members call each other until the leaves are reached.
void HostedDataExport::Value(const XmlItem &element, int depth)
{
    if (element.children.empty()) {
        Text(element, depth);
        return;
    }
    m_out += '{';
    Members(element, depth + 1, false, [](const XmlItem &) { return true; });
    m_out += '}';
}

// Writes the text found at the path below parent, or the absent text, so a value always follows
// the key. depth is that of parent: a product at 2 with a path of two names gives 4 for the
// element found.
void HostedDataExport::Field(const XmlItem &parent, int depth, const std::vector<int> &path, const char *absent)
{
    if (const XmlItem *found = parent.First(path))
        Text(*found, depth + int(path.size()));
    else
        String(absent);
}

// Writes a number as two strings, its value and its digits, taken from children of the element.
void HostedDataExport::Decimal(const XmlItem &element, int depth)
{
    m_out += "{\"value\":";
    Field(element, depth, {n.value});
    m_out += ",\"digits\":";
    Field(element, depth, {n.digits});
    m_out += '}';
}

void HostedDataExport::Position(int position)
{
    char buffer[24];
    // Eight digits with leading zeros make the text order of the keys equal to their numeric order
    // up to 99999999. The colon is included, so the value must follow at once. The buffer holds
    // any 32-bit int.
    std::snprintf(buffer, sizeof buffer, "\"%08d\":", position);
    m_out += buffer;
}

void HostedDataExport::Text(const XmlItem &element, int depth)
{
    // Kept in a variable of its own because the view below may point into it; text stored directly
    // in the element is used without a copy.
    const std::string joined = element.children.empty() ? std::string() : element.StringValue();
    std::string_view text = element.children.empty() ? std::string_view(element.text) : std::string_view(joined);
    // The indentation of the file around a CDATA section: a line feed and the element's depth in
    // spaces before, a line feed and one space fewer after (at most 40).
    const size_t before = 1 + size_t(std::min(depth, 40));
    // At depth 4 a line feed and four spaces are expected before the text, and a line feed and
    // three spaces after it.
    const size_t after = 1 + size_t(std::min(depth - 1, 40));
    const auto indented = [&](size_t at, size_t length) {
        return text[at] == '\n' && text.find_first_not_of(' ', at + 1) >= at + length;
    };
    // Both ends must match, or nothing is removed. The size is tested first so that the two parts
    // can't overlap and the subtraction can't wrap below zero. Spaces beyond the expected number
    // belong to the text and stay.
    if (text.size() >= before + after && indented(0, before) && indented(text.size() - after, after))
        text = text.substr(before, text.size() - before - after);
    if (!(m_reader.Kind(element.name) & kScripted)) {
        String(text);
        return;
    }
    m_out += '"';
    // Each of these becomes one space, so a carriage return with its line feed gives two.
    for (const char c : text)
        m_out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    m_out += '"';
}

// Writes the text as a quoted string with tabs, line breaks, quotes and backslashes escaped.
void HostedDataExport::String(std::string_view text)
{
    m_out += '"';
    // Runs of plain text go in whole.
    for (size_t at; (at = text.find_first_of("\t\n\r\\\"")) != std::string_view::npos;) {
        // Copies the part before the special character, then a backslash and its letter; a quote
        // or backslash stands for itself.
        m_out.append(text.data(), at);
        m_out += '\\';
        m_out += text[at] == '\t' ? 't' : text[at] == '\n' ? 'n' : text[at] == '\r' ? 'r' : text[at];
        text.remove_prefix(at + 1);
    }
    // What is left after the last special character, or the whole text if it had none.
    m_out.append(text.data(), text.size());
    m_out += '"';
}

// Returns the first attribute with that name number. A missing attribute gives an empty string,
// which callers can't tell from one that is present but empty.
std::string HostedDataExport::Attribute(const XmlItem &element, int name) const
{
    for (const auto &[attribute, value] : element.attributes)
        if (attribute == name)
            return value;
    return {};
}
