/*
 * Ties a function of the code model to its declaration and definition in the parse tree. The
 * return type, the parameters and the body hang in fixed child slots. Comparisons run from IsSame
 * through Matches to SameParams, and changes to the virtual and inline flags are passed on to the
 * return type.
 */
#include "parser/model/FuncInfo.h"

#include "foundation/StringTokenizer.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncDef.h"

namespace {

/// The blank-separated words of a text other than `dropped`, with one blank between them.
Str WithoutWord(const Str& text, const char* dropped)
{
    // Whole words are compared: "virtual int virtualSize()" without "virtual" becomes "int
    // virtualSize()".
    Str rest;
    for (CStringTokenizer words(text, Str(" ")); words;)
        if (const Str word = words.GetNextToken(); word != dropped)
            rest << word << ' ';
    return rest.Trim();
}

} // namespace

Str FuncBodyInfo::GetText() const
{
    if (m_pText)
        return *m_pText;
    const FuncInfo* func = GetParent() ? GetParent()->GetFuncInfo() : nullptr;
    return func && func->GetDef() ? func->GetDef()->GetBodyText() : Str();
}

FuncInfo::FuncInfo(Name& name) : DeclInfo(name)
{
    // kBodySlot is 2, so the array inside the object has 3 slots. They are set up before AddChild
    // puts the body into slot 2.
    UseSlotStorage(m_Slots, kBodySlot + 1);
    AddChild(&m_Body, kBodySlot);
}

FuncInfo::FuncInfo(FuncNode& node, Name& name) : FuncInfo(name)
{
    m_pNode = &node;
}

bool FuncInfo::IsSame(const FuncInfo& other) const
{
    const auto isStaticConstructor = [](const FuncInfo& func) {
        return func.GetDecl() && func.GetDecl()->IsStaticConstructor();
    };
    return SameName(other) &&
           Matches(other.m_AOPInfo.GetType(), other.m_pParams, other.m_bDestructor, other.m_bConst) &&
           isStaticConstructor(*this) == isStaticConstructor(other);
}

bool FuncInfo::Matches(AOPInfo::AopTypes aopType, const ParamListInfo* params, bool isDestructor, bool isConst) const
{
    if (!m_AOPInfo.SameType(aopType) || m_bDestructor != isDestructor || m_bConst != isConst)
        return false;
    // Null stands for a function without a parameter list and matches just another one like it.
    return params ? SameParams(*params) : !m_pParams;
}

Str FuncInfo::GetStrName() const
{
    const Name& name = *(m_pNode ? m_pNode->GetName() : GetName());
    const bool hasTilde = name.c_str()[0] == '~'; // as a builder names a destructor
    // A parsed destructor named "Layer" becomes "~Layer"; a built one named "~Layer" stays as it
    // is.
    Str text = m_bDestructor && !hasTilde ? "~" : "";
    text += name.c_str();
    return text;
}

Str FuncInfo::GetSignature(bool keepVirtual) const
{
    Str text;
    SourceCodePrinter::GetInstance().PrintSignature(*this, text);
    return keepVirtual ? text : WithoutWord(text, "virtual");
}

NodeFuncDecl* FuncInfo::GetDecl() const
{
    return m_pNode ? m_pNode->GetDecl() : nullptr;
}

void FuncInfo::OnChange()
{
    // Without a declaration the flags stay as the setters left them.
    if (const NodeFuncDecl* decl = GetDecl()) {
        m_bConstructor = decl->IsConstructor();
        m_bDestructor = decl->IsDestructor();
    }
}

void FuncInfo::SetParams(ParamListInfo& params)
{
    m_pParams = &params;
    AddChild(&params, kParamsSlot);
}

void FuncInfo::SetIsVirtual(bool value)
{
    if (GetType())
        GetType()->SetVirtual(value);
}

void FuncInfo::SetIsInline(bool value)
{
    if (GetType())
        GetType()->SetInline(value);
}

void FuncInfo::SetIsAbstract()
{
    m_bAbstract = true;
    if (GetType())
        GetType()->SetAbstract(true);
}

std::unique_ptr<DbNode> FuncInfo::CreateDbNode()
{
    // GetStrName adds the "~" here, which the Info version used by CreateNodeWithName would not.
    // The body gets no node under the function.
    auto node = std::make_unique<DbNodeFunc>(GetStrName());
    node->AddChild(GetType() ? GetType()->GetDbNode() : nullptr);
    node->AddChild(m_pParams ? m_pParams->GetDbNode() : nullptr);
    return node;
}
