#pragma once
// An item of a download manifest: its size is the one the manifest states.
#include "publish/FileItem.h"

class FileItemDL : public FileItem
{
public:
    using FileItem::FileItem;
    int64_t GetSize() const override { return remoteSize; }
};
