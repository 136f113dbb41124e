#include "parser/model/SourceCodePrinter.h"

#include "parser/model/ClassInfo.h"
#include "parser/model/FuncInfo.h"
#include "parser/model/PrintConfig.h"

namespace {

template <class EntryAt>
void PrintJoined(int count, EntryAt entryAt, Str& out, const char* separator, bool trailing)
{
    bool printed = false;
    for (int i = 0; i < count; ++i) {
        const Info* entry = entryAt(i);
        if (!entry)
            continue;
        if (printed)
            out << separator;
        out << entry->AsString();
        printed = true;
    }
    if (printed && trailing)
        out << separator;
}

} // namespace

SourceCodePrinter& SourceCodePrinter::GetInstance()
{
    if (!m_pInst)
        m_pInst = &CreateDefaultInstance();
    return *m_pInst;
}

SourceCodePrinter& SourceCodePrinter::CreateDefaultInstance()
{
    return SourceCodePrinterFactory::CreateDefaultPrinter();
}

void SourceCodePrinter::Print(const Info& info, Str& out)
{
    out << info.AsString();
}

void SourceCodePrinter::Print(const FuncInfo& func, Str& out)
{
    PrintSignature(func, out);
    if (m_Config.GetPrintBody())
        PrintChild(func, out, FuncInfo::kBodySlot);
    out << ";";
}

void SourceCodePrinter::Print(const ClassInfo& classInfo, Str& out)
{
    out << "class " << classInfo.GetName()->GetText() << "{\n";
    PrintChilds(classInfo, out);
    out << "};\n";
}

void SourceCodePrinter::Print(const NSInfo& namespaceInfo, Str& out)
{
    PrintChilds(namespaceInfo, out, m_Config.GetLineSeparator(), true);
}

void SourceCodePrinter::Print(const ParamListInfo& params, Str& out)
{
    out << "(";
    PrintChilds(params, out, m_Config.GetParamSeparator(), false);
    out << ")";
}

void SourceCodePrinter::Print(const FuncBodyInfo& body, Str& out)
{
    out << "{\n" << body.GetText() << "}";
}

void SourceCodePrinter::Print(const MemberVarInfo& field, Str& out)
{
    Print(static_cast<const MemberInfo&>(field), out);
    PrintChilds(field, out, " ", false);
    out << " " << field.GetName()->GetText() << ";";
}

void SourceCodePrinter::Print(const BaseClassInfo& base, Str& out)
{
    out << base.GetName()->GetText();
}

void SourceCodePrinter::Print(const MemberInfo& member, Str& out)
{
    out << "<" << member.AsString() << "> ";
}

void SourceCodePrinter::Print(const LocalVarInfo& param, Str& out)
{
    PrintChilds(param, out, " ", false);
    if (m_Config.GetTypesOnly() || !param.HasName())
        return;
    out << " " << param.GetName()->GetText();
}

void SourceCodePrinter::Print(const TypeInfo& type, Str& out)
{
    if (type.IsStatic())
        out << "static ";
    if (type.IsVirtual())
        out << "virtual ";
    if (type.GetWritten()) {
        out << type.GetWritten()->c_str();
        return;
    }
    if (type.IsConst())
        out << "const ";
    if (type.HasName())
        out << type.GetName()->GetText();
    if (type.PointerType() != PointerTypes::Plain)
        out << (type.PointerType() == PointerTypes::Pointer ? "*" : "&");
}

void SourceCodePrinter::PrintSignature(const FuncInfo& func, Str& out)
{
    const bool wasTypesOnly = m_Config.GetTypesOnly();
    m_Config.SetTypesOnly(true);
    if (func.GetType()) {
        Print(*func.GetType(), out);
        out << " ";
    }
    out << func.GetName()->GetText();
    PrintParams(func, out);
    m_Config.SetTypesOnly(wasTypesOnly);
}

void SourceCodePrinter::PrintChilds(const ClassInfo& classInfo, Str& out)
{
    PrintChilds(classInfo, out, m_Config.GetLineSeparator(), true);
}

void SourceCodePrinter::PrintChilds(const Info& info, Str& out, const char* separator, bool trailing)
{
    const auto childAt = [&info](int index) { return info.GetChild(index); };
    PrintJoined(info.GetChildCount(), childAt, out, separator, trailing);
}

void SourceCodePrinter::PrintIsA(const Info& info, Str& out, const char* separator, bool trailing)
{
    const auto baseAt = [&info](int index) { return info.GetIsARelation(index); };
    PrintJoined(info.GetIsACount(), baseAt, out, separator, trailing);
}

void SourceCodePrinter::PrintChild(const Info& info, Str& out, int index)
{
    if (index < 0 || index >= info.GetChildCount())
        return;
    if (const Info* child = info.GetChild(index))
        Print(*child, out);
    else
        out << "<NULL>";
}

void SourceCodePrinter::PrintParams(const FuncInfo& func, Str& out)
{
    PrintChild(func, out, FuncInfo::kParamsSlot);
    if (func.IsConst())
        out << " const";
}
