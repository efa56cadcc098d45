#pragma once
// A browser for tests of the PHP store: libcurl with a cookie jar of its own, GET and form POSTs,
// digest log-ins, and the hidden fields of a page's forms. Redirects are not followed, so tests see
// them; Follow() takes one.
#include <map>
#include <string>

class WebClient
{
public:
    struct Reply {
        long status = 0;
        std::string headers;
        std::string body;
        // The value of a response header, case aside; empty when absent.
        std::string Header(const std::string &name) const;
    };
    using Fields = std::map<std::string, std::string>;

    WebClient();
    ~WebClient();
    WebClient(const WebClient &) = delete;
    WebClient &operator=(const WebClient &) = delete;

    Reply Get(const std::string &url);
    Reply Post(const std::string &url, const Fields &fields);
    // A GET with HTTP digest authentication.
    Reply GetDigest(const std::string &url, const std::string &user, const std::string &password);
    // A POST of a raw body with HTTP basic authentication, as a gateway sends its notifications.
    Reply PostBasic(const std::string &url, const std::string &body, const std::string &user,
                    const std::string &password);
    // Sends every later request from this local address (127.0.0.2, say): another client of the store.
    void From(const std::string &address);
    // The cookie line the jar holds for a cookie name (curl's Netscape format), empty when none.
    std::string CookieLine(const std::string &name) const;

    static std::string Encode(const Fields &fields);
    // The action and hidden/text inputs of the first form in html whose opening tag contains marker.
    static std::string FormAction(const std::string &html, const std::string &marker);
    static Fields FormFields(const std::string &html, const std::string &marker);

private:
    Reply Perform(const std::string &url, const std::string *postBody, const char *user = nullptr,
                  const char *password = nullptr, long authMethod = 0);

    void *m_curl;
};
