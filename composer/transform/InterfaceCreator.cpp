/*
 * Builds a generated class in the code model method by method, then prints the model as text and
 * adds the free lines before the closing brace.
 */
#include "composer/transform/InterfaceCreator.h"

#include "parser/model/ClassInfo.h"

void InterfaceCreator::AddMethod(const Str& returnType, const Str& name, const Str& arguments, const Str& body,
                                 bool isVirtual, AccessTypes access)
{
    FuncInfoBuilder method(*this, returnType, name);
    method.SetBody(body);
    method.SetAccessType(access);
    if (isVirtual)
        method.SetVirtual();
    if (!arguments.IsEmpty())
        method.AddArgs(arguments);
}

Str InterfaceCreator::GetClassBody() const
{
    return GetClassInfo().ChildsAsString();
}

void InterfaceCreator::WriteFile(const char* folder) const
{
    // The printed model already ends the class, so its end is cut off and written again behind the
    // free lines, which keeps them inside.
    constexpr std::string_view kClassEnd = "};";
    Str text = GetClassInfo().AsString().Trim();
    if (text.EndsWith(kClassEnd))
        text.SetLength(text.GetLength() - kClassEnd.size());
    WriteClass(folder, text << m_ClassLines << kClassEnd);
}
