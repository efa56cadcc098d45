#pragma once
// A row id carried as the client data of a list, choice or combo box entry.
#include <cstdint>

inline void *IdData(int id)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(id));
}

inline int DataId(void *data)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}
