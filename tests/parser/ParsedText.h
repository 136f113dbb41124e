#pragma once

#include "parser/grammar/SimpleCPPParser.h"
#include "parser/project/ParseProject.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"
#include "scanner/FileUnit.h"

#include <memory>
#include <string>

/// A text, scanned and parsed as a file of the given name. Asking for what was not found throws.
class ParsedText {
public:
    explicit ParsedText(const std::string& text, const char* fileName = "A.h", ParseConfig config = {},
                        CTokenListener* listener = nullptr);

    bool IsRefused() const { return !m_pTU; }
    /// What the parser printed.
    const std::string& Messages() const { return m_Messages; }
    const ClassDB& Found() const;

    NodeClassDef& Class(const char* name) const;
    NodeFuncDecl& Decl(size_t index = 0) const { return *Found().GetFuncDecls().at(index); }
    NodeFuncDef& Def(size_t index = 0) const { return *Found().GetFuncDefs().at(index); }

    /// The qualified names of the functions, then of the member variables: "A::f() A::x".
    std::string Outline() const;
    /// The code as edits have left it, each run of blanks as one.
    std::string Code() const;

private:
    ParseProject m_Project;
    Tavik::FileUnit m_Tokens;
    std::unique_ptr<SimpleTU> m_pTU;
    std::string m_Messages;
};
