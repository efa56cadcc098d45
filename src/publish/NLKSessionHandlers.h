#pragma once
// The replies that log the client in: the connect reply (action map, named pages), the user
// information (accounts) and the creation of an account.
#include "publish/NLKRespHandler.h"

class NLKRespHandler_Connect : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};

class NLKRespHandler_UserInfo : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};

class NLKRespHandler_CreateAccount : public NLKRespHandler
{
public:
    bool Handle() override;
    bool CheckFields() override;
};
