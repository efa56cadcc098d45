#pragma once
// Serves every registered skin client from the skin chosen for it, one copy per skin in use,
// taking what a skin lacks from the base skin (the one named at Init, kept). A skin's pictures are
// decoded when a client first asks for them. Interface thread only.
#include "widgets/ISkinClient.h"
#include "widgets/SkinImageSet.h"

#include <map>
#include <memory>

class SkinManager
{
public:
    SkinManager() = default;
    ~SkinManager();
    SkinManager(const SkinManager &) = delete;
    SkinManager &operator=(const SkinManager &) = delete;

    // Opens the archive and lists the base skin; forgets every earlier client. False when the
    // archive cannot be read or holds no picture of the base skin.
    bool Init(const wxString &archivePath, const wxString &baseSkin);
    // Asks the client for its names and serves it the skin (the base skin when empty). A failed
    // registration leaves the client unregistered and its number free for the next one.
    bool RegisterClient(ISkinClient *client, const wxString &skinName);
    // Takes the named skin afresh from the archive (the base skin excepted) and serves every client
    // from it, in the order of registration; stops at the first client that cannot be served.
    bool ApplySkin(const wxString &skinName);
    bool GetClientSkin(const ISkinClient *client, wxString &skinName) const;
    void Done();

    bool IsInitialized() const { return m_initialized; }

private:
    struct ClientRecord
    {
        ISkinClient *client = nullptr;
        std::vector<wxString> names;
        wxString skin;
    };
    struct SkinEntry
    {
        // Shared with the clients it serves: they decode from it later.
        std::shared_ptr<SkinImageSet> set;
        int users = 0;
    };

    bool SetClientSkin(ClientRecord &record, const wxString &skinName);
    bool AcquireSkin(const wxString &name);
    bool ReleaseSkin(const wxString &name);
    bool LoadClientImages(ClientRecord &record);
    bool IsBase(const wxString &name) const { return m_base && name == m_base->GetName(); }

    bool m_initialized = false;
    std::map<int, ClientRecord> m_clients;
    std::map<wxString, SkinEntry> m_skins;
    std::shared_ptr<SkinImageSet> m_base;
    // One numbering for the whole process, restarted by Done.
    static int s_nextClient;
};
