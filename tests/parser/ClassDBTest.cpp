/*
 * Parses small classes and checks what the class database of one file answers about them: which
 * classes it lists, which declaration a function from another file belongs to, and what a lookup
 * by name gives before and after a rename. The fixture puts each text into a new file of one
 * project, so a database parsed earlier can be asked about functions parsed later. Other tests
 * check how parsed functions print, and how inline functions are written back into the token list.
 */
#include "parser/model/ClassDB.h"

#include "parser/model/InfoBuilder.h"
#include "parser/project/ParseProject.h"
#include "parser/project/SimpleTU.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/TokenIterator.h"
#include "parser/tree/Tokens.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <numeric>

using testing::ElementsAre;

namespace {

/// Parses files of one project, as the layers of a product are.
class ClassDBTest : public testing::Test {
protected:
    // The number of modules so far names the folder, so the first text goes to 0/X.h and the
    // second to 1/X.h and neither overwrites the other. Tests keep using the returned reference
    // after later calls, but m_pTU then points to the newest file.
    const ClassDB& Parse(const std::string& text)
    {
        const std::string path = m_Folder.Write(std::to_string(m_Project.GetModules().size()) + "/X.h", text);
        Module* module = m_Project.AddFile(path.c_str());
        if (!module->Parse(false))
            throw std::runtime_error("cannot parse " + text);
        m_pTU = module->GetTU();
        return m_pTU->db();
    }

    // The text becomes a member of a class X, so a constructor or destructor passed in must be
    // named after X. The result describes the first function declared there.
    const FuncInfo& ParseMethod(const std::string& member)
    {
        return *Parse("class X { public: " + member + " };").GetFuncDecls().at(0)->GetInfo();
    }

    static Array<NodeClassDef*> ClassesOf(const ClassDB& db)
    {
        Array<NodeClassDef*> classes;
        db.GetClasses().GetAllValues(classes);
        return classes;
    }

    // Declared before the project, and so destroyed after it.
    TempFolder m_Folder;
    ParseProject m_Project;
    SimpleTU* m_pTU = nullptr;
};

} // namespace

TEST_F(ClassDBTest, KeepsTheFirstClassOfEachQualifiedName)
{
    const ClassDB& db =
        Parse("class A { class Nested {}; }; class B {}; namespace N { class A {}; } class A { void Second(); };");

    // Classes come grouped by their simple name, which puts ::N::A before ::B although B is
    // declared first. Nested is not listed, and neither is the second A, though its method Second
    // can still be looked up.
    std::vector<std::string> qualNames;
    for (const NodeClassDef* classDef : ClassesOf(db))
        qualNames.emplace_back(classDef->GetNameNode()->GetQualName()->c_str());
    EXPECT_THAT(qualNames, ElementsAre("::A", "::N::A", "::B"));
    EXPECT_NE(db.GetFuncDecl("Second")->GetClass(), ClassesOf(db)[0]);
    EXPECT_EQ(db.GetClasses().GetSize(), 3);

    // The null entry placed here beforehand must survive, because GetAllNames appends to the array
    // and does not clear it.
    Array<Name*> names{nullptr};
    db.GetClasses().GetAllNames(names);
    EXPECT_THAT(names, ElementsAre(nullptr, Name::GetName("A"), Name::GetName("B")));
}

TEST_F(ClassDBTest, FindsTheDeclarationThatAnotherFileRefines)
{
    // The left text is declared in the base class and the right one in another file. They differ
    // in parameter names, default values, top-level const, virtual or std::, none of which may
    // prevent a match.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"X();", "X() {}"},
        {"~X();", "virtual ~X() {}"},
        {"void f();", "void f(void) {}"},
        {"void f() const;", "void f() const {}"},
        {"void f(int);", "void f(const int n = 1) {}"},
        {"void f(const std::string& s);", "void f(const string&) {}"},
        {"void f(std::map<int, char> m);", "void f(map<int,char> other) {}"},
    };
    std::string members;
    for (const auto& pair : pairs)
        members += pair.first;
    const ClassDB& base = Parse("class X { public: " + members + " };");

    for (size_t i = 0; i < pairs.size(); ++i) {
        const FuncInfo& refining = ParseMethod(pairs[i].second);
        EXPECT_EQ(base.GetFuncDecl(refining), base.GetFuncDecls().at(i)) << pairs[i].second;
        // A match by signature is not enough here: the info object comes from another file, so
        // this database does not hold it.
        EXPECT_FALSE(base.HasFuncObject(refining));
    }
    EXPECT_EQ(base.GetFuncDecl(ParseMethod("void f(char);")), nullptr);
    // An info made from a bare name finds nothing, even though the class has several functions
    // named f.
    EXPECT_EQ(base.GetFuncDecl(FuncInfo(*Name::GetName("f"))), nullptr);
}

TEST_F(ClassDBTest, NoOverloadIsTakenForAnother)
{
    std::vector<std::string> overloads = {"void f() const;"};
    // In the last entry the comma inside g(1, 2) belongs to a default value, so that overload has
    // two parameters, not three.
    for (const char* params : {"", "int", "char", "unsigned int", "long", "long long", "char*", "const char*", "char**",
                               "T&", "T&&", "vector<int>", "vector<long>", "map<int, int>", "int, int = g(1, 2)"})
        overloads.push_back("void f(" + std::string(params) + ");");
    const ClassDB& base = Parse(std::accumulate(overloads.begin(), overloads.end(), std::string("class X {")) + "};");

    for (size_t i = 0; i < overloads.size(); ++i)
        EXPECT_EQ(base.GetFuncDecl(ParseMethod(overloads[i])), base.GetFuncDecls().at(i)) << overloads[i];
}

TEST_F(ClassDBTest, LookupsGiveTheFirstMatchAndFollowRenamesInSmallAndLargeClasses)
{
    for (const int count : {2, 500}) {
        const std::string name = "method" + std::to_string(count);
        const std::string newName = "Base_" + name;
        Str members;
        // Each round adds two functions, so the plain method of round i has index 2i - 2 and its
        // int overload 2i - 1. With a count of 2, method2() is at 2 and method2(int) at 3, the
        // last.
        for (int i = 1; i <= count; ++i)
            members << "int field" << i << "; void method" << i << "(); void method" << i << "(int) {}";
        const ClassDB& db = Parse(std::string("class X {") + members.c_str() + "}; class Y { char field2; };");

        NodeFuncDecl* first = db.GetFuncDecls().at(2 * count - 2);
        EXPECT_EQ(db.GetFuncDecl(name.c_str()), first);
        EXPECT_EQ(db.GetField("field2"), db.GetFields().at(1));
        EXPECT_EQ(db.GetField("Field2"), nullptr);

        first->Rename(newName.c_str());
        EXPECT_EQ(db.GetFuncDecl(newName.c_str()), first);
        // Once the first method has its new name, the old one must lead to the int overload, which
        // still bears it.
        EXPECT_EQ(db.GetFuncDecl(name.c_str()), db.GetFuncDecls().back());
        EXPECT_TRUE(db.HasFuncObject(*first->GetInfo()));
    }
}

TEST_F(ClassDBTest, ParsedFunctionsPrintTheirTypesAsWritten)
{
    const FuncInfo& func = ParseMethod("virtual std::map<int, char>* f(unsigned long, const T& t) const { return 0; }");
    EXPECT_STREQ(func.GetSignature(false), "std::map<int, char>* f(unsigned long, const T&) const");
    EXPECT_STREQ(func.AsString(),
                 "public: virtual std::map<int, char>* f(unsigned long, const T& t) const{\n return 0; }");

    const FuncInfo& counter = ParseMethod("const static unsigned long* g();");
    EXPECT_TRUE(counter.IsStatic());
    // The return type includes static, and puts it in front of const whatever the order in the
    // source.
    EXPECT_STREQ(counter.GetReturnType(), "static const unsigned long*");

    const FuncInfo& destructor = ParseMethod("virtual ~X() = 0;");
    EXPECT_TRUE(destructor.IsAbstract());
    EXPECT_STREQ(destructor.GetStrName(), "~X");
    EXPECT_STREQ(destructor.GetSignature(false), "X()");
}

TEST_F(ClassDBTest, InlineGoesInFrontOfTheWholeReturnType)
{
    const FuncInfo& func = ParseMethod("std::map<std::string, int> virtual f() {}");
    EXPECT_TRUE(func.IsVirtual());
    func.GetDecl()->SetIsInline();
    EXPECT_TRUE(func.IsInline());
    // The null end stands for the end of the token list. In the expected text inline precedes
    // std::map, and the virtual that stood behind the type is gone.
    EXPECT_STREQ(CodeOf({m_pTU->GetFirstToken(), nullptr}).Trim(),
                 "class X { public: inline std::map<std::string, int> f() {} };");
}

TEST_F(ClassDBTest, ABuilderWritesOnlyInlineFunctionsIntoAParsedClass)
{
    ClassInfoBuilder builder(*ClassesOf(Parse("class X { void f() {} };"))[0]->GetClassInfo());
    FuncInfoBuilder constructor(builder, nullptr, "X");
    constructor.AddArg("Shop&", "spl");
    constructor.SetAccessType(AccessTypes::Public);
    // The refused call must leave no trace, as the text expected below holds the constructor only
    // once.
    EXPECT_FALSE(constructor.Write());
    constructor.SetInline();
    EXPECT_TRUE(constructor.Write());
    EXPECT_STREQ(TokenIterator::TokenListToString(m_pTU->GetFirstToken(), nullptr),
                 "\nclass X { void f() {} public:  X(Shop& spl){\n}};");

    // This builder has just a name and no parsed class to write into, so even an inline function
    // is refused.
    EXPECT_FALSE(ClassInfoBuilder("Unparsed").WriteChild(constructor.GetFuncInfo()));
}

TEST_F(ClassDBTest, PrintsAListing)
{
    const ClassDB& db = Parse("class X { int f(int a); void g() {} };");
    testing::internal::CaptureStdout();
    db.Print();
    // A function with a body is listed twice, as g is here: once as a declaration and once as a
    // definition.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "**** CLASSES ****\n\n\tX\n\n**** FUNCS ****\n\n"
                                                      "\tdecl\tint f(int a)\n\tdecl\tvoid g()\n\tdef\t::X::g()\n"
                                                      "***************\n\n");
}
