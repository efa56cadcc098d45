#pragma once
// The base of every settings table class: the database it reads and writes (owned or not) and
// the application id whose rows it handles.
class SharedSettsDB;

class SettsBase
{
public:
    SettsBase() = default;
    SettsBase(const SettsBase &) = delete;
    SettsBase &operator=(const SettsBase &) = delete;
    virtual ~SettsBase();

    // Deletes an owned database it held before.
    void SetDatabase(SharedSettsDB *db, bool owns, int appId);
    SharedSettsDB *GetDatabase() const { return m_db; }
    int GetAppId() const { return m_appId; }

protected:
    SharedSettsDB *m_db = nullptr;
    bool m_ownsDb = false;
    int m_appId = -1;
};
