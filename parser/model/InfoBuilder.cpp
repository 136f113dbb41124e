#include "parser/model/InfoBuilder.h"

#include "parser/tree/NodeClassDef.h"
#include "scanner/Token.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::vector<std::unique_ptr<Info>>& BuiltEntries()
{
    static std::vector<std::unique_ptr<Info>> entries;
    return entries;
}

template <class Entry, class... Args>
Entry& Make(Args&&... args)
{
    return static_cast<Entry&>(*BuiltEntries().emplace_back(std::make_unique<Entry>(std::forward<Args>(args)...)));
}

/// The length of the first parameter of a list: up to the first comma outside brackets and literals.
size_t FirstParamLength(std::string_view params)
{
    int depth = 0;
    char quote = '\0';
    for (size_t i = 0; i < params.size(); ++i) {
        const char c = params[i];
        if (quote && c == '\\')
            ++i;
        else if (quote)
            quote = c == quote ? '\0' : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(' || c == '[' || c == '{' || c == '<')
            ++depth;
        else if (depth > 0 && (c == ')' || c == ']' || c == '}' || c == '>'))
            --depth;
        else if (depth == 0 && c == ',')
            return i;
    }
    return params.size();
}

} // namespace

ClassInfoBuilder::ClassInfoBuilder(ClassInfo& classInfo) : m_pClass(&classInfo)
{
    if (NodeClassDef* classDef = classInfo.GetClass(); classDef && classDef->Body())
        m_pInsertionPoint = classDef->Body()->GetLastToken();
}

ClassInfoBuilder::ClassInfoBuilder(const Str& name) : m_pClass(&Make<ClassInfo>(*Name::GetName(name.View()))) {}

void ClassInfoBuilder::AddBase(const Str& name)
{
    m_pClass->AddBaseClass(Make<BaseClassInfo>(*Name::GetName(name.View())));
}

FuncInfo& ClassInfoBuilder::AddMember(const char* returnType, const char* name)
{
    auto& func = Make<FuncInfo>(*Name::GetName(name));
    func.SetType(returnType ? &Make<TypeInfo>(returnType) : &Make<TypeInfo>());
    if (!returnType && name[0] == '~')
        func.SetIsDestructor();
    else if (!returnType)
        func.SetIsConstructor();
    m_pClass->AddChild(&func);
    return func;
}

MemberVarInfo& ClassInfoBuilder::AddMemberVar(const Str& type, const Str& name, bool isPublic)
{
    auto& field = Make<MemberVarInfo>(*Name::GetName(name.View()), Make<TypeInfo>(type.View()));
    if (isPublic)
        field.SetAccessType(AccessTypes::Public);
    m_pClass->AddChild(&field);
    return field;
}

bool ClassInfoBuilder::WriteChild(const Info& member)
{
    if (!m_pInsertionPoint)
        return false;
    m_pInsertionPoint->AddTokenBefore(member.AsString().c_str(), Tavik::TOK_STRING_VAL, Tavik::Token::cpp_id);
    return true;
}

bool ClassInfoBuilder::WriteChild(const FuncInfo& func)
{
    return func.IsInline() && WriteChild(static_cast<const Info&>(func));
}

void ClassInfoBuilder::DeleteBuiltEntries()
{
    BuiltEntries().clear();
}

FuncInfoBuilder::FuncInfoBuilder(FuncInfo& func) : m_Func(func)
{
    if (!func.GetParams())
        func.SetParams(Make<ParamListInfo>());
}

FuncInfoBuilder::FuncInfoBuilder(ClassInfoBuilder& classBuilder, const char* returnType, const Str& name)
    : FuncInfoBuilder(classBuilder.AddMember(returnType, name.c_str()))
{
    m_pClassBuilder = &classBuilder;
}

void FuncInfoBuilder::AddArg(const char* type, const char* name)
{
    m_Func.GetParams()->AddChild(Make<LocalVarInfo>(*Name::GetName(name), Make<TypeInfo>(type)));
}

void FuncInfoBuilder::AddArg(const Str& typeAndName)
{
    const int blank = typeAndName.ReverseFind(' ');
    if (blank >= 0)
        AddArg(typeAndName.Left(blank), typeAndName.From(blank + 1));
}

void FuncInfoBuilder::AddArgs(const Str& params)
{
    const std::string_view text = params.View();
    for (size_t start = 0; start < text.size();) {
        const size_t length = FirstParamLength(text.substr(start));
        AddArg(Str(text.substr(start, length)).Trim());
        start += length + 1;
    }
}
