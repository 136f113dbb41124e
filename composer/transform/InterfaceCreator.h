#pragma once

#include "composer/transform/ClassFile.h"
#include "parser/model/InfoBuilder.h"

/// A generated class whose text is printed from the code model, with free lines at the end of its body.
class InterfaceCreator : public ClassFile, public ClassInfoBuilder {
public:
    InterfaceCreator(const Str& name, const Str& origin) : ClassFile(name, origin), ClassInfoBuilder(name) {}

    void AddMethod(const Str& returnType, const Str& name, const Str& arguments, const Str& body, bool isVirtual,
                   AccessTypes access);
    void AddClassLines(const char* text) { m_ClassLines << '\t' << text << '\n'; }

    /// The members of the code model, without the free lines.
    Str GetClassBody() const;
    void WriteFile(const char* folder) const;

private:
    Str m_ClassLines;
};
