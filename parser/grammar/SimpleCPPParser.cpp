/*
 * Drives the parse of one unit after another. Each call shows the tokens to the listener, points
 * the shared state at a new result, and then hands token after token to the parser that the state
 * holds for the current scope. The pool, the database and the state outlive the call, so what
 * belongs to one file is set again before Init.
 */
#include "parser/grammar/SimpleCPPParser.h"

#include "foundation/ShownText.h"
#include "parser/grammar/CParserState.h"
#include "parser/grammar/Words.h"
#include "parser/project/ParseProject.h"
#include "scanner/ErrorStream.h"
#include "scanner/TokenProvider.h"
#include "scanner/Unit.h"

#include <algorithm>
#include <cstdio>

using Tavik::Token;

SimpleCPPParser::SimpleCPPParser() : m_pState(std::make_unique<CParserState>(m_Pool))
{
    m_pState->SetDB(m_DB);
}

// Defined here because the header only declares CParserState, and the unique_ptr needs the
// complete type to destroy it.
SimpleCPPParser::~SimpleCPPParser() = default;

ParseConfig& SimpleCPPParser::GetConfig()
{
    return m_pState->GetConfig();
}

std::unique_ptr<SimpleTU> SimpleCPPParser::parse(Tavik::Unit& unit, ParseProject& project)
{
    // The listener comes before any change to the tokens: it sees Java names still typed as
    // keywords, and no added line feed.
    if (m_pListener) {
        m_pListener->OnFile(unit.name());
        for (Token& token : unit)
            m_pListener->OnToken(token);
    }

    Tavik::TokenStream stream;
    stream.push(&unit);
    Tavik::TokenProvider provider(stream);
    if (!provider.current())
        return nullptr;

    auto result = std::make_unique<SimpleTU>();
    result->SetFirstToken(provider.current());
    m_pState->SetFileDB(result->db());
    m_pState->SetFileName(unit.name());
    // Retypes words such as `delete` before parsing starts, since the parser goes by token type.
    // The change stays in the unit's tokens.
    if (const NodeLanguage language = m_pState->GetLanguage();
        language == NodeLanguage::Java || language == NodeLanguage::Jak)
        for (Token& token : unit)
            if (IsCppKeywordNamingInJava(token))
                token.SetType(Tavik::TOK_ID);
    parse(provider);
    // Stands before the check for a fatal error, so that the messages reach the project even when
    // no result does.
    m_Messages.Shift(project.GetErrorStream());
    return m_pState->FatalError() ? nullptr : std::move(result);
}

void SimpleCPPParser::parse(Tavik::TokenProvider& provider)
{
    // Not null: the caller has already returned for a unit without tokens.
    Token* first = provider.current();
    auto& file = m_Pool.Make<NodeFile>(*m_pState->GetFileName());
    file.SetFirstToken(first->AddTokenBefore(Token::LineFeed()));
    file.SetLastToken(static_cast<Token*>(first->belonging_to()->last()));

    m_pState->Init(provider, file);
    while (m_pState->Next()) {
        const Token& token = *m_pState->GetActToken();
        // A layer token that no parser takes is passed over without a warning.
        if (!m_pState->GetParser()->ProcessToken() && !token.is(Tavik::TOK_LAYER))
            ReportUnhandled(token);
    }
    m_pState->CheckEndOfFile();
}

/// An unknown token can be the rest of the file, such as a raw string literal that is never closed or the binary data
/// behind a zero byte: its front names it.
void SimpleCPPParser::ReportUnhandled(const Token& token)
{
    constexpr size_t kShownLength = 40;
    const std::string_view text = token.view();
    // An unclosed literal of 300 bytes shows its first 40 and "..."; a token that begins with a
    // zero byte shows that byte alone, as binary data may follow.
    const size_t shown = text.empty() || text.front() != '\0' ? std::min(text.size(), kShownLength) : 1;
    Str message = token.is_keyword() ? "unhandled keyword: " : "unhandled token: ";
    message << text.substr(0, shown) << (shown < text.size() ? "..." : "");
    const Tavik::Location place = token.location();
    printwarning(message.View(), place.valid() ? place.filename().name() : nullptr, place.line());
}

void printwarning(std::string_view message, const char* fileName, int line)
{
    Str place = fileName ? fileName : "vesk";
    if (line != 0)
        place << '(' << line << ')';
    printf("\n%s : warning: %s", ShownText(place.View()).c_str(), ShownText(message).c_str());
}
