/*
 * The same small class is printed by each printer in turn, and the texts are compared whole. Which
 * printer AsString uses is a setting shared by the process, held by SourceCodePrinterFactory, so
 * the fixture saves it before a test and restores it afterwards. Configurations create the
 * printers; a test either hands one over or lends its own.
 */
#include "parser/model/CodePrinters.h"
#include "parser/model/InfoBuilder.h"
#include "parser/model/PrintConfig.h"

#include <gtest/gtest.h>

namespace {

using Factory = SourceCodePrinterFactory;

/// A small class to print. The printer in use before the test is in use again after it.
class Printers : public testing::Test {
protected:
    Printers()
    {
        Factory::SavePrinter();
        m_Builder.AddBase("A");
        m_Builder.AddBase("B");
        m_Builder.AddMemberVar("int", "n", false);
        m_Func.AddArg("char*", "s");
        m_Func.SetBody("go();");
        m_Func.SetAccessType(AccessTypes::Public);
        m_Func.SetVirtual();
    }
    ~Printers() override { Factory::RestorePrinter(); }

    // The function builder is constructed from this one, so the order of these two members
    // matters.
    ClassInfoBuilder m_Builder{Str("X")};
    FuncInfoBuilder m_Func{m_Builder, "int", "f"};
};

template <class Printer>
struct ConfigOf : PrintConfig {
    std::unique_ptr<SourceCodePrinter> CreatePrinter() override { return std::make_unique<Printer>(*this); }
};

template <class Printer>
void Install()
{
    // The factory takes over the configuration, which must outlast this call because the printer
    // is created from it.
    Factory::SetConfig(std::make_unique<ConfigOf<Printer>>());
}

} // namespace

TEST_F(Printers, EachHasItsFormOfAClass)
{
    const std::pair<void (*)(), const char*> cases[] = {
        {SourceCodePrinter::Reset,
         "class X : public A, public B{\npublic: virtual int f(char* s){\ngo();}\nprivate: int n;\n};\n"},
        {Install<SourceCodePrinter>, "class X{\nvirtual int f(char*){\ngo();};\n<private> int n;\n};\n"},
        {Factory::InitCPrinter, "//generated from class X{\nvirtual int f(char* s){\n};\n<private> int n;\n"},
        {Install<CInterfaceCreator>,
         "//generated from class X{\nvirtual int f(char* s){\n\treturn X::f(TODO: params);};\n<private> int n;\n"},
        {Factory::InitHtmlPrinter,
         " Base AB<br /><br /><b>Members: </b><br />virtual int f(char*){\ngo();};<br /><private> int n;<br />"},
        {Factory::InitHtmlDokuPrinter,
         " Base AB<br /><br /><b>Members: </b><br />virtual int f(char*);<br /><private> int n;<br />"},
    };
    for (const auto& [install, text] : cases) {
        // Each row replaces the printer of the row before, so no row relies on a fresh start.
        install();
        EXPECT_STREQ(m_Builder.GetClassInfo().AsString(), text);
    }
}

TEST_F(Printers, TypesPrintTheirFlagsAndMissingSlotsAreMarked)
{
    TypeInfo type("char");
    type.SetConst(true);
    type.SetStatic(true);
    // The inline flag leaves no trace in the printed type.
    type.SetInline(true);
    type.SetPointerType(PointerTypes::Reference);
    EXPECT_STREQ(type.AsString(), "static const char&");
    EXPECT_STREQ(TypeInfo().AsString(), "");

    Factory::InitCPrinter();
    // Built without a return type or parameters, the function shows a mark in both places instead
    // of failing.
    EXPECT_STREQ(FuncInfo(*Name::GetName("g")).AsString(), "<NULL> g<NULL>{\n};");
}

TEST_F(Printers, ASavedConfigurationComesBack)
{
    const FuncInfo& func = m_Func.GetFuncInfo();
    CppCodePrintConfig declarations;
    declarations.SetPrintBody(false);
    Factory::SetConfig(declarations);
    // A second save on top of the fixture's. Saves have to nest, as the restore below must bring
    // back this configuration and leave the outer one for the fixture.
    Factory::SavePrinter();
    EXPECT_STREQ(func.AsString(), "public: virtual int f(char* s);");

    Factory::InitHtmlDokuPrinter();
    EXPECT_STREQ(func.AsString(), "virtual int f(char*);");

    Factory::RestorePrinter();
    // Comparing addresses shows that the very same printer is back, not an equal one made anew.
    EXPECT_EQ(&SourceCodePrinter::GetInstance(), declarations.GetPrinter());
    EXPECT_STREQ(func.AsString(), "public: virtual int f(char* s);");
}
