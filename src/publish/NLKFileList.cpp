/*
 * Owns a transaction's items and keeps several views of them in step: a map by id, buckets by job,
 * the cursor for manifest pages and the count of errors. An item starts in state 0, is handed out
 * by TakeUnsent, is put in state 1 by the manifest writer, gets its job and state 2 in MarkSent,
 * and reaches state 3 in CompleteByMessage. Add, AssignJob and Remove must update the views
 * together. Item pointers handed out stay valid only until the item is removed or the list
 * cleared.
 */
#include "publish/NLKFileList.h"

#include "foundation/TraceLog.h"

#include <algorithm>

using Guard = std::lock_guard<std::recursive_mutex>;

// m_cursor may use m_items here because m_items is declared, and so constructed, before it.
NLKFileList::NLKFileList(Netlocker *owner) : m_owner(owner), m_cursor(m_items.end())
{
}

NLKFileList::~NLKFileList()
{
    Clear();
}

void NLKFileList::Build(const wxString &, const wxString &)
{
}

void NLKFileList::Add(std::unique_ptr<FileItem> item)
{
    Guard guard(m_lock);
    FileItem *raw = item.get();
    raw->m_list = this;
    if (raw->m_error != 0)
        ++m_errorCount;
    m_items.push_back(std::move(item));
    const auto it = std::prev(m_items.end());
    // A std::list iterator stays valid while other items come and go, so the map can store it. Ids
    // must be unique: emplace keeps the first entry for an id.
    m_byId.emplace(raw->id, it);
    if (raw->m_jobNumber != 0)
        m_byJob[raw->m_jobNumber].push_back(raw);
    // A cursor at the end has passed the earlier items, so it must be set to the new one or
    // TakeUnsent would miss it. Elsewhere it gets there by itself.
    if (m_cursor == m_items.end())
        m_cursor = it;
}

void NLKFileList::Clear()
{
    Guard guard(m_lock);
    m_items.clear();
    m_byId.clear();
    m_byJob.clear();
    m_taken.clear();
    m_cursor = m_items.end();
    m_errorCount = 0;
}

// Needs the final byte total first. With a total of 100 and files of 30 and 70 bytes, the
// positions are {100, 70, 0} and the index is 2, so GetPositionValue gives 0; after one local file
// is removed the index is 1 and the value 70.
void NLKFileList::BuildPositions()
{
    Guard guard(m_lock);
    m_positions.clear();
    m_positions.push_back(m_totalBytes);
    for (const auto &item : m_items) {
        if (item->kind != ItemLocalFile && item->kind != ItemBuffer)
            continue;
        m_positions.push_back(m_positions.back() - item->GetSize());
    }
    m_fileIndex = int(m_positions.size()) - 1;
}

int NLKFileList::Count(bool pendingOnly)
{
    Guard guard(m_lock);
    const int all = int(m_items.size());
    return pendingOnly ? all - m_errorCount : all;
}

int64_t NLKFileList::GetPositionValue()
{
    Guard guard(m_lock);
    // Gives 0 until BuildPositions has run, as the positions are still empty.
    return m_fileIndex >= 0 && size_t(m_fileIndex) < m_positions.size() ? m_positions[size_t(m_fileIndex)] : 0;
}

int64_t NLKFileList::TotalBytes()
{
    Guard guard(m_lock);
    return m_totalBytes;
}

void NLKFileList::SetTotalBytes(int64_t bytes)
{
    Guard guard(m_lock);
    m_totalBytes = bytes;
}

void NLKFileList::AddBytes(int64_t bytes)
{
    Guard guard(m_lock);
    m_totalBytes += bytes;
}

// The cursor moves past items in other states without taking them and does not turn back, so an
// item that returns to state 0 behind it is not handed out again.
std::vector<FileItem *> NLKFileList::TakeUnsent(size_t max)
{
    Guard guard(m_lock);
    std::vector<FileItem *> page;
    while (m_cursor != m_items.end() && page.size() < max) {
        FileItem *item = m_cursor->get();
        ++m_cursor;
        if (item->m_state == 0) {
            page.push_back(item);
            m_taken.push_back(item);
        }
    }
    return page;
}

void NLKFileList::MarkSent(int jobNumber)
{
    Guard guard(m_lock);
    for (FileItem *item : m_taken) {
        // An item whose state changed since its page was written keeps its job and state, but is
        // forgotten with the others below.
        if (item->m_state != 1)
            continue;
        AssignJob(item, jobNumber);
        item->SetState(2, 0);
    }
    m_taken.clear();
}

void NLKFileList::SetTransaction(int jobNumber)
{
    Guard guard(m_lock);
    for (const auto &item : m_items)
        item->transactionNumber = jobNumber;
}

void NLKFileList::CompleteByMessage(int jobNumber, int errorCode)
{
    Guard guard(m_lock);
    const auto bucket = m_byJob.find(jobNumber);
    if (jobNumber == 0 || bucket == m_byJob.end())
        return;
    // The items of a manifest page share one job, so a single reply completes them together.
    for (FileItem *item : bucket->second)
        item->SetState(3, errorCode);
}

void NLKFileList::SetErrorById(int itemId)
{
    Guard guard(m_lock);
    if (FileItem *item = FindById(itemId))
        item->SetError(-1);
}

void NLKFileList::SetErrorByJob(int jobNumber, int errorCode)
{
    Guard guard(m_lock);
    // Job 0 is ruled out because FindByJob(0) returns the first item without a job, which would
    // then take the error.
    if (FileItem *item = jobNumber != 0 ? FindByJob(jobNumber) : nullptr)
        item->SetError(errorCode);
}

void NLKFileList::AssignJob(FileItem *item, int jobNumber)
{
    Guard guard(m_lock);
    if (item->m_jobNumber == jobNumber)
        return;
    // Must come before the new number is set: Unindex finds the old bucket through the item's
    // current number.
    Unindex(item);
    item->m_jobNumber = jobNumber;
    if (jobNumber != 0)
        m_byJob[jobNumber].push_back(item);
}

// Expects the caller to hold the lock, as does Remove.
void NLKFileList::Unindex(FileItem *item)
{
    const auto bucket = m_byJob.find(item->m_jobNumber);
    if (item->m_jobNumber == 0 || bucket == m_byJob.end())
        return;
    auto &items = bucket->second;
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    // Empty buckets are erased because FindByJob takes the front of any bucket it finds.
    if (items.empty())
        m_byJob.erase(bucket);
}

// Clears every reference to the item before the list erases, and so deletes, it. The result is
// true so that callers can chain it after their lookup.
bool NLKFileList::Remove(Items_t::iterator it)
{
    FileItem *item = it->get();
    Unindex(item);
    m_byId.erase(item->id);
    m_taken.erase(std::remove(m_taken.begin(), m_taken.end(), item), m_taken.end());
    // Erasing would invalidate a cursor that stands on this item, so it steps on first.
    if (m_cursor == it)
        ++m_cursor;
    if (item->m_error != 0)
        --m_errorCount;
    // A local file's bytes now lie before the current position.
    if (item->kind == ItemLocalFile && m_fileIndex > 0)
        --m_fileIndex;
    m_items.erase(it);
    return true;
}

bool NLKFileList::RemoveById(int itemId)
{
    Guard guard(m_lock);
    const auto found = m_byId.find(itemId);
    return found != m_byId.end() && Remove(found->second);
}

bool NLKFileList::RemoveByJob(int jobNumber)
{
    Guard guard(m_lock);
    FileItem *item = jobNumber != 0 ? FindByJob(jobNumber) : nullptr;
    return item && Remove(m_byId.at(item->id));
}

FileItem *NLKFileList::FindById(int itemId)
{
    Guard guard(m_lock);
    const auto found = m_byId.find(itemId);
    return found == m_byId.end() ? nullptr : found->second->get();
}

FileItem *NLKFileList::FindByJob(int jobNumber)
{
    Guard guard(m_lock);
    if (jobNumber == 0) {
        for (const auto &item : m_items)
            if (item->m_jobNumber == 0)
                return item.get();
        return nullptr;
    }
    const auto bucket = m_byJob.find(jobNumber);
    return bucket == m_byJob.end() ? nullptr : bucket->second.front();
}

std::vector<FileItem *> NLKFileList::Items()
{
    Guard guard(m_lock);
    std::vector<FileItem *> items;
    items.reserve(m_items.size());
    for (const auto &item : m_items)
        items.push_back(item.get());
    return items;
}

std::vector<int> NLKFileList::Ids()
{
    Guard guard(m_lock);
    std::vector<int> ids;
    ids.reserve(m_items.size());
    for (const auto &item : m_items)
        ids.push_back(item->id);
    return ids;
}

std::vector<wxString> NLKFileList::FailedPaths()
{
    Guard guard(m_lock);
    std::vector<wxString> paths;
    if (m_errorCount == 0)
        return paths;
    // A memory item is reported by its name, the others by their path.
    for (const auto &item : m_items)
        if (item->m_error != 0)
            paths.push_back(item->kind == ItemBuffer ? item->GetName() : item->GetPathText());
    return paths;
}
