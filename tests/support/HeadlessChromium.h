#pragma once
// A page of this machine as headless Chromium shows it: the document after its scripts ran, with a
// profile of its own and no way off this machine.
#include "support/TempDir.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The page's document into dom; false when Chromium could not be run (it is needed).
inline bool ShownByChromium(const wxString &page, wxString &dom)
{
    TempDir profile;
    wxArrayString lines, errors;
    const wxString command = "chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-sync "
                             "--disable-background-networking --disable-component-update --disable-default-apps "
                             "--no-pings --host-resolver-rules=\"MAP * ~NOTFOUND\" --proxy-server=127.0.0.1:9 "
                             "--hide-scrollbars --user-data-dir=" + profile.Path() +
                             " --virtual-time-budget=2000 --dump-dom \"file://" + page + "\"";
    if (wxExecute(command, lines, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return false;
    dom.clear();
    for (const wxString &line : lines)
        dom += line + "\n";
    return true;
}

// How a page lies in a window of a given width once it has loaded.
struct PageFit
{
    int document = -1; // the document's width in pixels
    int window = -1;   // the window's
    // By selector (no quotes or semicolons in it): whether the first element it selects is shown whole between
    // the window's left and right edges.
    std::map<std::string, bool> inside;
};

// Measures html (a page of the folder, whose links it resolves against) in a window width pixels
// wide; false when Chromium could not be run or measured nothing. Chromium keeps its windows at
// least 500 pixels wide, so the page is shown in a frame of that width, as a phone's screen shows
// it, and tells the frame's parent what it measured.
inline bool FitOfPage(const wxString &folder, const std::string &html, int width,
                      const std::vector<std::string> &selectors, PageFit &fit)
{
    std::string list;
    for (const std::string &s : selectors)
        list += (list.empty() ? "'" : ",'") + s + "'";
    const std::string measure =
        "<script>window.addEventListener('load', function () {"
        " var w = window.innerWidth, d = document.documentElement, r = [];"
        " [" + list + "].forEach(function (s) { var e = document.querySelector(s), b = e && e.getBoundingClientRect();"
        "  r.push(s + '=' + (b && b.width > 0 && b.left >= 0 && b.right <= w ? 1 : 0)); });"
        " parent.postMessage(d.scrollWidth + ' ' + w + ';' + r.join(';'), '*'); });</script>";
    std::string measured = html;
    const size_t end = measured.rfind("</body>");
    measured.insert(end == std::string::npos ? measured.size() : end, measure);
    const wxString page = folder + "/wl-fit-page.html";
    const wxString frame = folder + "/wl-fit-frame.html";
    std::ofstream(page.utf8_string(), std::ios::binary | std::ios::trunc) << measured;
    std::ofstream(frame.utf8_string(), std::ios::binary | std::ios::trunc)
        << "<!DOCTYPE html><html><body style=\"margin:0\"><iframe src=\"wl-fit-page.html\" style=\"border:0\" width=\""
        << width << "\" height=\"844\"></iframe><script>window.addEventListener('message', function (e) {"
           " document.body.setAttribute('data-fit', e.data); });</script></body></html>";
    wxString dom;
    const bool shown = ShownByChromium(frame, dom);
    wxRemoveFile(page);
    wxRemoveFile(frame);
    std::smatch found;
    const std::string text = dom.utf8_string();
    if (!shown || !std::regex_search(text, found, std::regex("data-fit=\"([0-9]+) ([0-9]+);([^\"]*)\"")))
        return false;
    fit.document = std::stoi(found[1]);
    fit.window = std::stoi(found[2]);
    const std::string parts = found[3];
    const std::regex part("([^;]+)=([01])");
    for (auto it = std::sregex_iterator(parts.begin(), parts.end(), part); it != std::sregex_iterator(); ++it)
        fit.inside[(*it)[1]] = (*it)[2] == "1";
    return true;
}
