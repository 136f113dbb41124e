#pragma once

#include "scanner/Token.h"

/// Is shown a file before the parser reads it, and may change the texts of its tokens.
class CTokenListener {
public:
    virtual void OnFile(const char* name) = 0;
    /// Once for every token of the file, in order.
    virtual void OnToken(Tavik::Token& token) = 0;

protected:
    ~CTokenListener() = default;
};
