#pragma once
// The items of one hosting-service transaction, in the order they were added, with their byte
// total and the progress positions. Items are found by id and by job through hash maps, the
// manifest pages are taken from a cursor, and the items in error are counted as they change, so
// that nothing walks the whole list per item. One re-entrant lock guards it all: the client's
// reply handling works on it from another thread than the one that fills it.
#include "publish/FileItem.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class Netlocker;

class NLKFileList
{
public:
    explicit NLKFileList(Netlocker *owner = nullptr);
    virtual ~NLKFileList();
    NLKFileList(const NLKFileList &) = delete;
    NLKFileList &operator=(const NLKFileList &) = delete;

    // Fills the list from the owner's transfer request; nothing here and without an owner.
    virtual void Build(const wxString &text, const wxString &subFolder);

    std::recursive_mutex &Lock() { return m_lock; }
    Netlocker *Owner() const { return m_owner; }

    // The list owns the item from now on.
    void Add(std::unique_ptr<FileItem> item);
    // Deletes every item; totals and positions stay.
    void Clear();
    // positions := totalBytes, then that less each local file's or memory item's size in turn;
    // fileIndex := the number of those items.
    void BuildPositions();
    // Items; with pendingOnly, those whose error is 0.
    int Count(bool pendingOnly);
    // Bytes of the list that lie before the current upload.
    int64_t GetPositionValue();
    int64_t TotalBytes();
    void SetTotalBytes(int64_t bytes);
    void AddBytes(int64_t bytes);

    // Up to max items still in state 0, from where the last page ended, in list order; each is
    // remembered until MarkSent.
    std::vector<FileItem *> TakeUnsent(size_t max);
    // The items taken and moved to state 1 get the manifest request's job and state 2.
    void MarkSent(int jobNumber);
    void SetTransaction(int jobNumber);
    void CompleteByMessage(int jobNumber, int errorCode);
    void SetErrorById(int itemId);
    void SetErrorByJob(int jobNumber, int errorCode);
    // The item is carried by the job from now on.
    void AssignJob(FileItem *item, int jobNumber);
    bool RemoveById(int itemId);
    bool RemoveByJob(int jobNumber);
    FileItem *FindById(int itemId);
    // 0: the first item that no request carries yet.
    FileItem *FindByJob(int jobNumber);
    // Every item, in list order (under the lock for as long as the caller uses them).
    std::vector<FileItem *> Items();
    // Ids of the items, in list order.
    std::vector<int> Ids();
    // Local paths of the items in error, in list order.
    std::vector<wxString> FailedPaths();

protected:
    // For items whose error changes (FileItem::SetError).
    void CountError(int by) { m_errorCount += by; }
    friend class FileItem;

private:
    using Items_t = std::list<std::unique_ptr<FileItem>>;

    void Unindex(FileItem *item);
    bool Remove(Items_t::iterator it);

    std::recursive_mutex m_lock;
    Netlocker *m_owner;
    int64_t m_totalBytes = 0;
    int m_fileIndex = 0;
    Items_t m_items;
    std::vector<int64_t> m_positions;
    std::unordered_map<int, Items_t::iterator> m_byId;
    // Items by the job that carries them; items of no job (0) are not listed.
    std::unordered_map<int, std::vector<FileItem *>> m_byJob;
    // The next item that may still be in state 0; end when none is.
    Items_t::iterator m_cursor;
    std::vector<FileItem *> m_taken;
    int m_errorCount = 0;
};
