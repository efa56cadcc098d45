#pragma once
// The replies of a download: a page of a folder's manifest (its files are fetched, its folders
// made, the next page asked for) and the answer to a fetched file.
#include "publish/NLKRespHandler.h"

class NLKRespHandler_FolderDownload : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};

class NLKRespHandler_GetFile : public NLKRespHandler
{
public:
    bool Handle() override { return CheckFields() && !ReadError(); }
    bool CheckFields() override { return CheckStatus(); }
};
