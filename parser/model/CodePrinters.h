#pragma once

#include "parser/model/SourceCodePrinter.h"

/// Prints C++; the default printer. Every member carries its access label.
class CppCodePrinter : public SourceCodePrinter {
public:
    using SourceCodePrinter::Print;
    using SourceCodePrinter::SourceCodePrinter;

    void Print(const FuncInfo& func, Str& out) override;
    void Print(const ClassInfo& classInfo, Str& out) override;
    void Print(const BaseClassInfo& base, Str& out) override;
    void Print(const MemberInfo& member, Str& out) override;
};

/// Prints the methods of a class as C functions with empty bodies.
class CCodePrinter : public SourceCodePrinter {
public:
    using SourceCodePrinter::Print;
    using SourceCodePrinter::SourceCodePrinter;

    void Print(const FuncInfo& func, Str& out) override;
    void Print(const ClassInfo& classInfo, Str& out) override;
    void Print(const FuncBodyInfo& body, Str& out) override;
};

/// Prints C functions whose bodies sketch the call of the method they stand for.
class CInterfaceCreator : public CCodePrinter {
public:
    using CCodePrinter::CCodePrinter;
    using CCodePrinter::Print;

    void Print(const FuncBodyInfo& body, Str& out) override;
};

/// Prints the bases and members of a class as a piece of HTML.
class HtmlCodePrinter : public SourceCodePrinter {
public:
    using SourceCodePrinter::Print;
    using SourceCodePrinter::SourceCodePrinter;

    void Print(const ClassInfo& classInfo, Str& out) override;

    static void Print(const char* tag, const char* text, Str& out);
    static void PrintBold(const char* text, Str& out) { Print("b", text, out); }
    static void PrintHeading(int level, const char* text, Str& out);
    static void LineBreak(Str& out) { out << "<br />"; }
    static void DoubleLineBreak(Str& out) { out << "<br /><br />"; }
};

/// The printer of HTML documentation; its configuration leaves the bodies out.
class HtmlDokuPrinter : public HtmlCodePrinter {
public:
    using HtmlCodePrinter::HtmlCodePrinter;
};
