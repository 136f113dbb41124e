// The names under which a VUDModule appears in the product, and the pieces of text it contributes around its class.

#include "composer/Layer.h"
#include "composer/TransformedModule.h"
#include "composer/UsedClasses.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeWriter.h"
#include "composer/transform/CombinedTransform.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/OutFile.h"
#include "parser/tree/NodeClassDef.h"

using namespace Tavik;

Str VUDModule::GetClassName() const
{
    return m_pMainClass ? m_pMainClass->GetName()->c_str() : "NULL";
}

Str VUDModule::GetPrintName() const
{
    return m_bMixin ? m_MixinName + " (mixin applied to " + GetName() + ")" : GetName();
}

Str VUDModule::GetDelegationObjectName() const
{
    if (!m_pTransformedModule)
        return {};
    return m_pTransformedModule->HoldsClass()
               ? CombinedTransform::GetTransformedClassName(GetName(), GetBindingUnitName())
               : GetName();
}

Str VUDModule::GetDelegationObjectDir() const
{
    return m_pLayer->GetOutDir() + "/";
}

Str VUDModule::GetDelegationObjectPath() const
{
    return m_pTransformedModule ? GetDelegationObjectDir() + GetDelegationObjectName() : Str();
}

Str VUDModule::GetDeclFilePath() const
{
    if (!m_pTransformation)
        return {};
    return m_pTransformedModule->IsPureVarizaz() ? m_pTransformation->GetDeclFilePath() : GetDelegationObjectPath();
}

Str VUDModule::GetGeneratedDeclFileExt() const
{
    return m_pModule->GetFileType() == FileTypes::Jak ? Str("java") : m_pModule->GetDeclFile().GetExt();
}

Str VUDModule::GetGeneratedImplFileExt() const
{
    return Module::ConvertToImplFileExt(m_pModule->GetDeclFile().GetExt());
}

OutFile* VUDModule::GetDeclFile() const
{
    return GenerateVarizaz() ? m_pTransformation->GetDeclFile() : nullptr;
}

OutFile* VUDModule::GetImplFile() const
{
    return GenerateVarizaz() ? m_pTransformation->GetImplFile() : nullptr;
}

StringArray* VUDModule::GetIncludes() const
{
    return GenerateVarizaz() ? &m_pTransformation->GetModuleIncludes().GetHeaderIncludes() : nullptr;
}

/// The ";" of the class; its "}" where there is none.
Token* VUDModule::FindClassEnd() const
{
    Token* close = m_pMainClass->Body()->GetLastToken();
    Token* token = NextSignificant(close);
    if (IsCppModule())
        while (token && !token->is(TOK_SEMI_COLON))
            token = NextSignificant(EndOfGroup(token));
    return IsKind(token, TOK_SEMI_COLON) ? token : close;
}

TokenRange VUDModule::GetTrailingText() const
{
    return {m_pMainClass ? FindClassEnd()->next() : nullptr, nullptr};
}

namespace {

/// The end of the declaration or definition that starts at `first`: its ";", or the "}" of its body (and of the last
/// handler of a function-try-block).
Token* EndOfDeclaration(Token* first)
{
    for (Token* token = first; token; token = NextSignificant(token)) {
        if (token->is(TOK_SEMI_COLON))
            return token;
        if (!token->is(TOK_OPEN_CURLY)) {
            token = EndOfGroup(token);
            continue;
        }
        Token* close = MatchingBracket(token);
        if (!IsKind(NextSignificant(close), TOK_CATCH))
            return close;
        token = close;
    }
    return nullptr;
}

/// A template, an explicit specialization of one (made inline) or a `constexpr` function: code that a compiler
/// needs wherever it is used.
bool NeedsHeader(TokenRange item)
{
    if (item.first->is(TOK_TEMPLATE))
        return true;
    for (const Token* token = item.first; token && token != item.last; token = NextSignificant(token))
        if (HasText(token, "constexpr"))
            return true;
        else if (token->is(TOK_OPEN_ROUND) || token->is(TOK_OPEN_CURLY))
            return false;
    return false;
}

/// Whether the item names a member of the class, as `int Cart::Total() const {...}` or `int Cart::s_Count = 0;`.
bool DefinesMember(TokenRange item, std::string_view className)
{
    for (const Token* token = item.first; token && token != item.last; token = NextSignificant(token))
        if (token->is(TOK_OPEN_ROUND) || token->is(TOK_OPEN_CURLY) || HasText(token, "="))
            return false;
        else if (token->view() == className && IsKind(NextSignificant(token), TOK_COLON_COLON))
            return true;
    return false;
}

} // namespace

bool VUDModule::HasCppCode() const
{
    FindTrailingCode();
    return m_bHasCppCode;
}

const std::vector<TokenRange>& VUDModule::GetHeaderDefinitions() const
{
    FindTrailingCode();
    return m_HeaderDefinitions;
}

/// A compiler needs templates and `constexpr` functions where they are used, and so in the header. They go there
/// only when all else after the class defines members of the class: a directive, a free function or a type there
/// may be what they use, and the header would leave it behind.
void VUDModule::FindTrailingCode() const
{
    if (std::exchange(m_bHasCppCodeKnown, true))
        return;
    const TokenRange trailing = GetTrailingText();
    bool canSplit = IsCppModule();
    for (const Token& token : trailing)
        canSplit = canSplit && !IsDirective(token);
    std::vector<TokenRange> headerCode;
    for (Token* token = trailing.first; token; token = token->next()) {
        if (IsBlank(*token))
            continue;
        Token* end = canSplit ? EndOfDeclaration(token) : nullptr;
        if (!end) {
            m_bHasCppCode = true;
            canSplit = false;
            break;
        }
        if (NeedsHeader({token, end})) {
            headerCode.push_back({token, end});
        } else {
            m_bHasCppCode = true;
            canSplit = DefinesMember({token, end}, GetOrigClassName().View());
        }
        token = end;
    }
    if (canSplit)
        m_HeaderDefinitions = std::move(headerCode);
    else if (!headerCode.empty())
        m_bHasCppCode = true;
}

void VUDModule::GetUsedClasses(UsedClassScanner& scanner) const
{
    if (!m_pMainClass) {
        scanner.ScanDeclarations({GetFirstToken(), nullptr});
        return;
    }
    Token* classEnd = FindClassEnd();
    scanner.ScanDeclarations({GetFirstToken(), classEnd});
    scanner.ScanImplementation({classEnd->next(), nullptr});
    for (const TokenRange definition : GetHeaderDefinitions())
        scanner.ScanHeaderDefinition(definition);
}

void VUDModule::InitDeclFile(OutFile& file) const
{
    file.GetStream() << "//Layer " << m_pLayer->GetFeatureName() << '\n';
    // Where other layers have the class, a module without one is all leading text.
    if (!m_pMainClass && !m_pTransformedModule->HoldsClass())
        return;
    Token* last = m_pMainClass ? m_pMainClass->Decl()->GetFirstToken()->prev() : nullptr;
    if (last == GetFirstToken())
        return;
    file.SaveTokens(GetFirstToken(), last);
    file.GetStream() << '\n';
}

/// Each on a line of its own. The edits of the head, such as the move of its bases, take the comments with them.
void VUDModule::KeepHeadComments()
{
    const Token* body = m_pMainClass->Body()->GetFirstToken();
    for (Token* token = m_pMainClass->Decl()->GetFirstToken(); token && token != body; token = token->next()) {
        if (!token->is_comment())
            continue;
        Token* last = token;
        while (last->next() != body && last->next()->is_comment())
            last = last->next();
        m_HeadComments << '\n' << TextOf({token, last});
        token = last;
    }
}

void VUDModule::BeginClassDecl(OutFile& file) const
{
    file.SaveTokens(m_pMainClass->Decl()->GetFirstToken(), m_pMainClass->Body()->GetFirstToken());
}

void VUDModule::CloseDeclFile(OutFile& file) const
{
    file.SaveTokens(m_pMainClass->Body()->GetLastToken(), FindClassEnd());
}

void VUDModule::SaveDeclarators(OutFile& file) const
{
    if (!m_pMainClass)
        return;
    Token* close = m_pMainClass->Body()->GetLastToken();
    Token* end = FindClassEnd();
    if (end == close || end == NextSignificant(close))
        return;
    file.GetStream() << '\n' << GetClassName();
    file.SaveTokens(close->next(), end);
}

std::unique_ptr<CodeWriter> VUDModule::CreateCodeWriter()
{
    if (m_pModule->GetFileType() == FileTypes::Jak)
        return std::make_unique<JavaCodeWriter>(*this);
    return std::make_unique<CppCodeWriter>(*this);
}

bool VUDModule::Save()
{
    return m_pTransformedModule && CreateCodeWriter()->Save();
}
