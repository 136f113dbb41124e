#pragma once

#include "parser/grammar/CTokenListener.h"
#include "parser/grammar/ParseConfig.h"
#include "parser/model/ClassDB.h"
#include "parser/project/SimpleTU.h"
#include "parser/tree/ParsePool.h"
#include "scanner/ErrorCollector.h"

#include <memory>
#include <string_view>

namespace Tavik {
class TokenProvider;
class Unit;
} // namespace Tavik
class CParserState;
class ParseProject;

/// The structure parser. It lays a syntax tree over the tokens of one file after the other, and files the classes,
/// functions and member variables it finds. It reads no expressions and, by default, no function bodies.
/// The nodes and entries of all files belong to the parser, so a result is good only as long as the parser lives.
class SimpleCPPParser {
public:
    SimpleCPPParser();
    ~SimpleCPPParser();

    /// Borrowed; may be null.
    void SetTokenListener(CTokenListener* listener) { m_pListener = listener; }
    ParseConfig& GetConfig();

    /// Null for a unit without tokens, and after a fatal error, which has been printed.
    std::unique_ptr<SimpleTU> parse(Tavik::Unit& unit, ParseProject& project);

    /// What was found in all files so far.
    const ClassDB& GetDB() const { return m_DB; }

private:
    void parse(Tavik::TokenProvider& provider);
    static void ReportUnhandled(const Tavik::Token& token);

    ParsePool m_Pool;
    ClassDB m_DB;
    Tavik::ErrorCollector m_Messages;
    std::unique_ptr<CParserState> m_pState;
    CTokenListener* m_pListener = nullptr;
};

/// Prints a warning on standard output, with the bytes that a terminal cannot show written as `ShownText` does. A
/// null file name stands for the program, line 0 for no line.
void printwarning(std::string_view message, const char* fileName, int line);
