#pragma once

#include "parser/model/ClassDB.h"

namespace Tavik {
class Token;
}

/// The result of parsing one file. The tokens belong to the file's unit, which must outlive it.
class SimpleTU {
public:
    ClassDB& db() { return m_DB; }
    const ClassDB& db() const { return m_DB; }

    /// An empty token in front of all others, which no edit of the file's text removes; null before `SetFirstToken`.
    Tavik::Token* GetFirstToken() const { return m_pFirstToken; }
    /// Puts that token in front of the first one scanned.
    void SetFirstToken(Tavik::Token* first);

private:
    ClassDB m_DB;
    Tavik::Token* m_pFirstToken = nullptr;
};
