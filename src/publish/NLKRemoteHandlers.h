#pragma once
// Replies to requests about remote files that this program does not send (listing, delete, move,
// make folder): their results repeat what the answered request asked for.
#include "publish/NLKRespHandler.h"

class NLKRespHandler_DirListing : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};

// Delete, move and make-folder replies: a result of the action and the request's members.
class NLKRemoteActionHandler : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override { return CheckStatus(); }

protected:
    virtual void Describe(const Json::Value &request, Json::Value &result) const = 0;
};

class NLKRespHandler_Delete : public NLKRemoteActionHandler
{
protected:
    void Describe(const Json::Value &request, Json::Value &result) const override;
};

class NLKRespHandler_AfterMove : public NLKRemoteActionHandler
{
protected:
    void Describe(const Json::Value &request, Json::Value &result) const override;
};

class NLKRespHandler_AfterMakeDir : public NLKRemoteActionHandler
{
protected:
    void Describe(const Json::Value &request, Json::Value &result) const override;
};
