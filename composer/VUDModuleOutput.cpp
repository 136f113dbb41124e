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

bool VUDModule::HasCppCode()
{
    if (std::exchange(m_bHasCppCodeKnown, true))
        return m_bHasCppCode;
    for (const Token& token : GetTrailingText())
        if (!IsBlank(token))
            return m_bHasCppCode = true;
    return false;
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
