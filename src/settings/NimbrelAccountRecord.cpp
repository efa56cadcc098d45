/*
 * Turns the account's site list into one JSON text and back. SitesToJson writes and ReadSites,
 * through SiteFromJson, reads the same member names, so a name changed on one side must change on
 * the other. ReadSites also resets and sets the selection fields while it rebuilds the list.
 */
#include "settings/NimbrelAccountRecord.h"

#include <json/json.h>

#include <memory>

namespace {
NimbrelSiteRecord SiteFromJson(const Json::Value &element)
{
    NimbrelSiteRecord site;
    // In jsoncpp, looking up a member by name in a number, string or array throws, so such
    // elements stop here.
    if (!element.isObject())
        return site;
    const auto text = [&element](const char *name, wxString &out) {
        const Json::Value &v = element[name];
        if (v.isString())
            out = wxString::FromUTF8(v.asString());
    };
    text("sUserAccount", site.sUserAccount);
    text("sStatus", site.sStatus);
    text("sShopLocation", site.sShopLocation);
    text("sShopTabUrl", site.sShopTabUrl);
    const Json::Value &id = element["lUserId"];
    // Null counts as convertible and would read as 0, so it is excluded to keep the record's -1.
    if (id.isConvertibleTo(Json::intValue) && !id.isNull())
        site.lUserId = id.asInt();
    const Json::Value &active = element["bShopActive"];
    if (active.isConvertibleTo(Json::booleanValue) && !active.isNull())
        site.bShopActive = active.asBool();
    return site;
}
}

std::string NimbrelAccountRecord::SitesToJson() const
{
    Json::Value list(Json::arrayValue);
    for (const NimbrelSiteRecord &site : sites) {
        Json::Value element(Json::objectValue);
        element["sUserAccount"] = site.sUserAccount.utf8_string();
        element["lUserId"] = site.lUserId;
        element["sStatus"] = site.sStatus.utf8_string();
        element["bShopActive"] = site.bShopActive;
        element["sShopLocation"] = site.sShopLocation.utf8_string();
        element["sShopTabUrl"] = site.sShopTabUrl.utf8_string();
        list.append(element);
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, list) + "\n";
}

void NimbrelAccountRecord::ReadSites(const std::string &json, int userId)
{
    sites.clear();
    selectedUserId = -1;
    selectedSiteIndex = -1;
    Json::Value root;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(json.data(), json.data() + json.size(), &root, nullptr))
        return;
    if (!root.isArray() && !root.isObject())
        return;
    // For an object root the loop visits its member values. The last match wins: ids 7, 9, 7 with
    // userId 7 give selectedSiteIndex 2.
    for (const Json::Value &element : root) {
        sites.push_back(SiteFromJson(element));
        if (sites.back().lUserId == userId) {
            selectedUserId = userId;
            selectedSiteIndex = static_cast<int>(sites.size()) - 1;
        }
    }
}
