/*
 * Hands each registered client a picture source made of its skin and the base skin. RegisterClient
 * and ApplySkin both go through SetClientSkin, which releases the old skin, acquires the new one
 * and then serves the client. m_skins counts the users of each non-base skin, and m_base is kept
 * from Init to Done. Init must succeed before clients can register.
 */
#include "widgets/SkinManager.h"

#include "widgets/SkinArchive.h"

int SkinManager::s_nextClient = 0;

SkinManager::~SkinManager()
{
    Done();
}

bool SkinManager::Init(const wxString &archivePath, const wxString &baseSkin)
{
    Done();
    if (!SkinArchive::GetInstance()->Init(archivePath, "Skins"))
        return false;
    auto base = std::make_shared<SkinImageSet>();
    // Every other skin falls back on the base skin: without its pictures nothing can be served.
    if (!base->Load(baseSkin) || base->IsEmpty())
        return false;
    m_base = std::move(base);
    m_initialized = true;
    return true;
}

void SkinManager::Done()
{
    if (!m_initialized)
        return;
    m_initialized = false;
    m_base.reset();
    m_skins.clear();
    m_clients.clear();
    SkinArchive::FreeInstance();
    s_nextClient = 0;
}

bool SkinManager::RegisterClient(ISkinClient *client, const wxString &skinName)
{
    if (!m_initialized || !client || client->m_registered)
        return false;
    ClientRecord record;
    record.client = client;
    if (!client->GetSkinImageNames(record.names))
        return false;
    client->m_number = s_nextClient++;
    client->m_registered = true;
    if (SetClientSkin(record, skinName.empty() ? m_base->GetName() : skinName))
        return true;
    // The number goes back: if 4 was taken, the next client gets 4 again.
    --s_nextClient;
    client->m_registered = false;
    client->m_number = -1;
    return false;
}

bool SkinManager::SetClientSkin(ClientRecord &record, const wxString &skinName)
{
    if (!record.skin.empty() && !ReleaseSkin(record.skin))
        return false;
    if (!AcquireSkin(skinName))
        return false;
    // LoadClientImages picks its set by this name, so it must be stored first.
    record.skin = skinName;
    if (LoadClientImages(record) && record.client->m_registered) {
        const int number = record.client->m_number;
        // RegisterClient passes a local record, which is copied in; ApplySkin passes the map's own
        // element, which is already in place.
        if (&m_clients[number] != &record)
            m_clients[number] = record;
        return true;
    }
    ReleaseSkin(skinName);
    return false;
}

bool SkinManager::AcquireSkin(const wxString &name)
{
    if (!m_base || !m_base->IsLoaded())
        return false;
    if (IsBase(name))
        return true;
    auto it = m_skins.find(name);
    // Three clients of one skin load it once and bring users to 3.
    if (it != m_skins.end() && it->second.users > 0) {
        ++it->second.users;
        return true;
    }
    auto set = std::make_shared<SkinImageSet>();
    if (!set->Load(name))
        return false;
    m_skins[name] = SkinEntry{std::move(set), 1};
    return true;
}

bool SkinManager::ReleaseSkin(const wxString &name)
{
    if (!m_base || !m_base->IsLoaded())
        return false;
    if (IsBase(name))
        return true;
    auto it = m_skins.find(name);
    if (it == m_skins.end() || it->second.users == 0)
        return false;
    // Erasing drops only the manager's share; clients whose source still holds the set keep it
    // alive.
    if (--it->second.users == 0)
        m_skins.erase(it);
    return true;
}

bool SkinManager::LoadClientImages(ClientRecord &record)
{
    if (!record.client || !m_base || !m_base->IsLoaded())
        return false;
    std::shared_ptr<const SkinImageSet> source = m_base;
    if (!IsBase(record.skin)) {
        auto it = m_skins.find(record.skin);
        if (it == m_skins.end())
            return false;
        source = it->second.set;
    }
    // Checked before the client is touched: one name missing from both sets leaves it as it was.
    for (const wxString &name : record.names)
        if (!source->HasImage(name) && !m_base->HasImage(name))
            return false;
    ISkinClient &client = *record.client;
    client.m_names = std::set<wxString>(record.names.begin(), record.names.end());
    client.m_images.clear();
    // The sets stay while the client may still ask: a later failed change leaves it its pictures.
    std::shared_ptr<const SkinImageSet> base = m_base;
    client.m_source = [source, base](const wxString &name, wxBitmap &picture) {
        return source->HasImage(name) ? source->GetImage(name, picture) : base->GetImage(name, picture);
    };
    client.OnSkinImagesChanged();
    return true;
}

bool SkinManager::ApplySkin(const wxString &skinName)
{
    if (!m_initialized)
        return false;
    // Emptying the map makes AcquireSkin load the skin again instead of raising a count.
    m_skins.clear();
    for (auto &entry : m_clients) {
        // The counts went with the map, so an empty name keeps SetClientSkin from releasing a skin
        // that is no longer there.
        entry.second.skin.clear();
        if (!SetClientSkin(entry.second, skinName))
            return false;
    }
    return true;
}

bool SkinManager::GetClientSkin(const ISkinClient *client, wxString &skinName) const
{
    if (!m_initialized || !client || !client->m_registered)
        return false;
    auto it = m_clients.find(client->m_number);
    // Done restarts the numbers without marking clients unregistered, so the pointer must match as
    // well as the number.
    if (it == m_clients.end() || it->second.client != client)
        return false;
    skinName = it->second.skin;
    return true;
}
