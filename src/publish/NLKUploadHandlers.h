#pragma once
// The replies of an upload transaction: a manifest page answered (which files the service wants),
// the answers to the uploads, and the close of the transaction.
#include "publish/NLKRespHandler.h"

class NLKRespHandler_Transaction : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override { return CheckStatus(); }
};

class NLKRespHandler_Upload : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};

class NLKRespHandler_AfterUpload : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};

class NLKRespHandler_TransactionClose : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override { return CheckStatus(); }
};
