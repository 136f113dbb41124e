/*
 * Writes entries of the code model as C++, as C functions or as HTML. The Print overloads append
 * to `out` and leave nested entries to PrintChild, PrintChilds and PrintIsA. CInterfaceCreator
 * takes over the C output and replaces just the function body.
 */
#include "parser/model/CodePrinters.h"

#include "parser/model/ClassInfo.h"
#include "parser/model/FuncInfo.h"
#include "parser/model/PrintConfig.h"

void CppCodePrinter::Print(const FuncInfo& func, Str& out)
{
    // The cast selects the overload that writes the access label; without it this method would
    // call itself without end.
    Print(static_cast<const MemberInfo&>(func), out);
    if (func.GetType()) {
        PrintChild(func, out, FuncInfo::kTypeSlot);
        out << " ";
    }
    out << func.GetStrName();
    PrintParams(func, out);
    if (m_Config.GetPrintBody())
        PrintChild(func, out, FuncInfo::kBodySlot);
    else
        out << ";";
}

void CppCodePrinter::Print(const ClassInfo& classInfo, Str& out)
{
    out << "class " << classInfo.GetName()->GetText();
    if (classInfo.HasBaseClass()) {
        out << " : ";
        PrintIsA(classInfo, out, m_Config.GetBaseClassSeparator(), false);
    }
    out << "{\n";
    PrintChilds(classInfo, out);
    out << "};\n";
}

void CppCodePrinter::Print(const BaseClassInfo& base, Str& out)
{
    // BaseClassInfo stores no access, so each base is written as public.
    out << "public " << base.GetName()->GetText();
}

void CppCodePrinter::Print(const MemberInfo& member, Str& out)
{
    out << member.AsString() << ": ";
}

void CCodePrinter::Print(const FuncInfo& func, Str& out)
{
    PrintChild(func, out, FuncInfo::kTypeSlot);
    out << " " << func.GetName()->GetText();
    PrintChild(func, out, FuncInfo::kParamsSlot);
    PrintChild(func, out, FuncInfo::kBodySlot);
    out << ";";
}

void CCodePrinter::Print(const ClassInfo& classInfo, Str& out)
{
    // The brace belongs to the comment line, so no closing brace follows the functions.
    out << "//generated from class " << classInfo.GetName()->GetText() << "{\n";
    PrintChilds(classInfo, out);
}

void CCodePrinter::Print(const FuncBodyInfo& body, Str& out)
{
    out << "{\n";
    PrintChilds(body, out, "", false);
    out << "}";
}

void CInterfaceCreator::Print(const FuncBodyInfo& body, Str& out)
{
    // The body's parent is its function, and the parent of that is the owner named in the call. If
    // either is absent, nothing is written, not even the braces.
    const Info* func = body.GetParent();
    const Info* owner = func ? func->GetParent() : nullptr;
    if (!owner)
        return;
    out << "{\n\treturn " << owner->GetName()->GetText() << "::" << func->GetName()->GetText() << "(TODO: params);";
    PrintChilds(body, out, "", false);
    out << "}";
}

void HtmlCodePrinter::Print(const ClassInfo& classInfo, Str& out)
{
    if (classInfo.HasBaseClass()) {
        out << " Base ";
        PrintIsA(classInfo, out, m_Config.GetBaseClassSeparator(), false);
    }
    DoubleLineBreak(out);
    PrintBold("Members: ", out);
    LineBreak(out);
    PrintChilds(classInfo, out);
}

void HtmlCodePrinter::Print(const char* tag, const char* text, Str& out)
{
    out << "<" << tag << ">" << text << "</" << tag << ">";
}

void HtmlCodePrinter::PrintHeading(int level, const char* text, Str& out)
{
    // There is room for one digit: level 2 gives '0' + 2 and so the tag "h2", while a level above
    // 9 would give no digit.
    const char tag[] = {'h', static_cast<char>('0' + level), '\0'};
    Print(tag, text, out);
}
