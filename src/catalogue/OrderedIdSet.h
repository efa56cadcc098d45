#pragma once
// Ids in order of insertion, each at most once, with constant-time insert, erase and lookup: a
// selection that stays fast with thousands of products.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

class OrderedIdSet
{
public:
    // False when the id is there already.
    bool Insert(int id)
    {
        if (m_where.count(id))
            return false;
        m_where[id] = m_ids.insert(m_ids.end(), id);
        return true;
    }
    bool Erase(int id)
    {
        auto it = m_where.find(id);
        if (it == m_where.end())
            return false;
        m_ids.erase(it->second);
        m_where.erase(it);
        return true;
    }
    bool Contains(int id) const { return m_where.count(id) != 0; }
    void Clear()
    {
        m_ids.clear();
        m_where.clear();
    }
    size_t Size() const { return m_ids.size(); }
    bool Empty() const { return m_ids.empty(); }
    int Front() const { return m_ids.front(); }
    int Back() const { return m_ids.back(); }
    std::vector<int> ToVector() const { return {m_ids.begin(), m_ids.end()}; }

private:
    std::list<int> m_ids;
    std::unordered_map<int, std::list<int>::iterator> m_where;
};
