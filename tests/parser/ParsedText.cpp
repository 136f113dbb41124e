/*
 * A text is scanned into tokens and parsed within the constructor, and the other members only read
 * the outcome. A refused text leaves no translation unit, and Found turns that into an exception
 * carrying the parser's messages, so lookups built on it fail with a reason.
 */
#include "tests/parser/ParsedText.h"

#include "scanner/CScanner.h"

#include <gtest/gtest.h>
#include <stdexcept>

ParsedText::ParsedText(const std::string& text, const char* fileName, ParseConfig config, CTokenListener* listener)
{
    m_Tokens.name(fileName);
    // Must be set before the text is scanned, as it decides which words become keywords.
    m_Project.GetScanner().switches().aspectKeywords = true;
    EXPECT_TRUE(m_Project.GetScanner().fill_unit(text, m_Tokens));

    SimpleCPPParser& parser = m_Project.GetParser();
    parser.GetConfig() = config;
    parser.SetTokenListener(listener);
    testing::internal::CaptureStdout();
    m_pTU = parser.parse(m_Tokens, m_Project);
    m_Messages = testing::internal::GetCapturedStdout();
}

const ClassDB& ParsedText::Found() const
{
    if (!m_pTU)
        throw std::runtime_error("refused: " + m_Messages);
    return m_pTU->db();
}

NodeClassDef& ParsedText::Class(const char* name) const
{
    for (const auto& list : Found().GetClasses().GetMap()) {
        // A class may have several definitions; the first is given.
        if (*list->name == name)
            return *list->defs.front();
    }
    throw std::runtime_error(std::string("no class ") + name);
}

std::string ParsedText::Outline() const
{
    constexpr size_t kRootPrefixLength = 2; // "::"
    Str outline;
    // Qualified names start with "::", which is cut off here, so "::A::f" becomes "A::f() ".
    for (const NodeFuncDecl* decl : Found().GetFuncDecls())
        outline << decl->GetQualName()->GetText().substr(kRootPrefixLength) << "() ";
    for (const MemberVarInfo* field : Found().GetFields())
        outline << field->GetVarNode()->GetIdNode()->GetQualName()->GetText().substr(kRootPrefixLength) << ' ';
    return outline.Trim().c_str();
}

std::string ParsedText::Code() const
{
    return CodeOf({m_pTU->GetFirstToken(), nullptr}).c_str();
}
