/*
 * Sends HTTP requests through one libcurl handle and picks the forms of a page apart with text
 * searches and regular expressions. Get, Post, GetDigest and PostBasic all end in Perform, which
 * sets the handle up for the request, lets Append gather headers and body into a Reply, and throws
 * when the transfer itself fails. Cookies and the address set by From stay in the handle, so they
 * carry over to later requests. A reply's body can go to FormAction and FormFields, and the
 * fields, once changed, back to Post, which encodes them.
 */
#include "support/WebClient.h"

#include <curl/curl.h>

#include <regex>
#include <stdexcept>

namespace
{
// libcurl may call this many times for one reply, so it appends. Returning any number but the
// bytes handed over would abort the transfer.
size_t Append(char *data, size_t size, size_t count, void *target)
{
    static_cast<std::string *>(target)->append(data, size * count);
    return size * count;
}

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char above 0x7F may be, hence
    // the cast.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Unescape(std::string text)
{
    // "&amp;" comes last so that only one level of escaping goes: "&amp;lt;" becomes "&lt;", not
    // "<".
    const std::pair<const char *, const char *> entities[] = {
        {"&quot;", "\""}, {"&#039;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto &[entity, plain] : entities)
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::char_traits<char>::length(entity), plain);
    return text;
}

// The form whose opening tag holds marker, from its tag to its end.
std::string FormText(const std::string &html, const std::string &marker)
{
    // The marker is sought only between "<form" and the next ">", so the same text inside a form's
    // body does not select it.
    for (size_t at = html.find("<form"); at != std::string::npos; at = html.find("<form", at + 1)) {
        if (html.substr(at, html.find('>', at) - at).find(marker) != std::string::npos)
            return html.substr(at, html.find("</form>", at) - at);
    }
    throw std::runtime_error("no form with " + marker);
}

std::string Attribute(const std::string &tag, const std::string &name)
{
    // The whitespace before the name keeps "name" from matching inside "data-name". An absent
    // attribute and an empty one both answer "".
    std::smatch match;
    if (std::regex_search(tag, match, std::regex("\\s" + name + "=\"([^\"]*)\"")))
        return Unescape(match[1]);
    return "";
}
} // namespace

std::string WebClient::Reply::Header(const std::string &name) const
{
    // The colon is part of the comparison, so "Set" does not find "Set-Cookie".
    const std::string wanted = Lower(name) + ":";
    size_t start = 0;
    for (size_t end = headers.find('\n'); end != std::string::npos; start = end + 1, end = headers.find('\n', start)) {
        const std::string line = headers.substr(start, end - start);
        if (Lower(line.substr(0, wanted.size())) == wanted) {
            std::string value = line.substr(wanted.size());
            value.erase(0, value.find_first_not_of(' '));
            // When only blanks or the line's "\r" are left, the search gives npos, and npos + 1
            // wraps to 0, so the whole value is erased.
            value.erase(value.find_last_not_of("\r ") + 1);
            return value;
        }
    }
    return "";
}

WebClient::WebClient() : m_curl(curl_easy_init())
{
    // Setting this option switches on libcurl's cookie engine; without it no cookie would be kept
    // or sent back.
    curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, Append);
}

WebClient::~WebClient()
{
    curl_easy_cleanup(m_curl);
}

WebClient::Reply WebClient::Perform(const std::string &url, const std::string *postBody, const char *user,
                                    const char *password, long authMethod)
{
    Reply reply;
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &reply.headers);
    if (postBody) {
        // libcurl keeps only the pointer, so the caller's body must live until curl_easy_perform
        // returns. The option also turns the request into a POST, which the other branch undoes
        // for the next GET.
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, postBody->c_str());
    } else {
        curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
    }
    // Options outlast a request, so these three are set each time: a null user and password clear
    // those of an earlier log-in.
    curl_easy_setopt(m_curl, CURLOPT_HTTPAUTH, user ? authMethod : CURLAUTH_BASIC);
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, user);
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, password);
    const CURLcode code = curl_easy_perform(m_curl);
    // An HTTP error such as 404 is not a failure here; it comes back in status.
    if (code != CURLE_OK)
        throw std::runtime_error(url + ": " + curl_easy_strerror(code));
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

WebClient::Reply WebClient::Get(const std::string &url)
{
    return Perform(url, nullptr);
}

WebClient::Reply WebClient::Post(const std::string &url, const Fields &fields)
{
    const std::string body = Encode(fields);
    return Perform(url, &body);
}

WebClient::Reply WebClient::GetDigest(const std::string &url, const std::string &user, const std::string &password)
{
    return Perform(url, nullptr, user.c_str(), password.c_str(), CURLAUTH_DIGEST);
}

WebClient::Reply WebClient::PostBasic(const std::string &url, const std::string &body, const std::string &user,
                                      const std::string &password)
{
    return Perform(url, &body, user.c_str(), password.c_str(), CURLAUTH_BASIC);
}

void WebClient::From(const std::string &address)
{
    // libcurl keeps its own copy of the text.
    curl_easy_setopt(m_curl, CURLOPT_INTERFACE, ("host!" + address).c_str());
}

std::string WebClient::CookieLine(const std::string &name) const
{
    curl_slist *cookies = nullptr;
    curl_easy_getinfo(m_curl, CURLINFO_COOKIELIST, &cookies);
    std::string found;
    for (curl_slist *item = cookies; item; item = item->next) {
        const std::string line = item->data;
        // Tabs on both sides match a whole field, so "sid" does not find "sid2". Of several
        // matching lines the last is kept.
        if (line.find("\t" + name + "\t") != std::string::npos)
            found = line;
    }
    curl_slist_free_all(cookies);
    return found;
}

std::string WebClient::Encode(const Fields &fields)
{
    std::string body;
    for (const auto &[name, value] : fields) {
        char *n = curl_easy_escape(nullptr, name.c_str(), int(name.size()));
        char *v = curl_easy_escape(nullptr, value.c_str(), int(value.size()));
        // {"a": "1 2", "b": "x&y"} becomes "a=1%202&b=x%26y"; the map puts the fields in order of
        // name.
        body += (body.empty() ? "" : "&") + std::string(n) + "=" + v;
        curl_free(n);
        curl_free(v);
    }
    return body;
}

std::string WebClient::FormAction(const std::string &html, const std::string &marker)
{
    const std::string form = FormText(html, marker);
    return Attribute(form.substr(0, form.find('>')), "action");
}

WebClient::Fields WebClient::FormFields(const std::string &html, const std::string &marker)
{
    const std::string form = FormText(html, marker);
    Fields fields;
    const std::regex input("<input[^>]*>");
    for (auto it = std::sregex_iterator(form.begin(), form.end(), input); it != std::sregex_iterator(); ++it) {
        const std::string tag = it->str();
        // An input without a name is left out, as a browser does when it submits; of two with the
        // same name the later one wins.
        if (!Attribute(tag, "name").empty())
            fields[Attribute(tag, "name")] = Attribute(tag, "value");
    }
    return fields;
}
