/*
 * Feeds short pieces of C++, Java, C# and aspect code to the parser and compares what it reports:
 * an outline of functions and fields, its messages, or the text it keeps for a type, class head or
 * body. Cases are largely rows of source and expected text, with a helper that wraps members in a
 * class. Whether two declarations mean one function is asked both inside one class and between
 * separately parsed files, because the answers can differ. The last two tests use very long and
 * random input, where the parser must still end in a result or a message.
 */
#include "tests/parser/ParsedText.h"

#include <gmock/gmock.h>
#include <random>

using testing::HasSubstr;

namespace {

// What expected holds depends on the test: an outline, a type as printed, a message, or, for
// ExpectSameFunction, the second of two declarations.
struct Row {
    const char* text;
    const char* expected;
};

std::string InClass(const std::string& members)
{
    // The line breaks matter to rows with preprocessor directives: the first lets a text begin
    // with #ifdef, and the last ends an #endif or #define, which would otherwise swallow the
    // closing brace.
    return "class A {\n" + members + "\n};";
}

std::string Repeat(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// Joins name:access pairs in the order of declaration; the trim drops the space after the last
// pair.
std::string Accesses(const ParsedText& parsed)
{
    Str text;
    for (const NodeFuncDecl* decl : parsed.Found().GetFuncDecls())
        text << decl->GetName()->c_str() << ':' << ConvertAccessTypeToString(decl->GetInfo()->GetAccessType()) << ' ';
    return text.Trim().c_str();
}

/// Within one class, and between the files of two layers.
void ExpectSameFunction(const Row& pair, bool isSame, bool isSameInClass)
{
    SCOPED_TRACE(std::string(pair.text) + " and " + pair.expected);
    const std::string first = std::string("void ") + pair.text + ";";
    const std::string second = std::string("void ") + pair.expected + ";";
    const ParsedText both(InClass(first + second));
    // Compares the info objects themselves: inside one class, two declarations of the same
    // function share one info.
    EXPECT_EQ(both.Decl(0).GetInfo() == both.Decl(1).GetInfo(), isSameInClass);

    // The two texts are parsed apart and so have infos of their own; here the lookup has to match
    // them by signature.
    const ParsedText base(InClass(first));
    const ParsedText refinement("refines " + InClass(second));
    EXPECT_EQ(base.Found().GetFuncDecl(*refinement.Decl().GetInfo()) != nullptr, isSame);
}

} // namespace

TEST(Grammar, FindsTheMembersOfAClass)
{
    // The outline gives functions first and fields after them, so struct In with f() and x,
    // followed by g(), yields In::f, g, In::x. A member of an unnamed union counts as a field of
    // the class. Both branches of an #ifdef are read, unless each opens a body: then one f is
    // kept, so that the single closing brace fits. A branch under a constant zero or false is
    // skipped, which lets it hold unbalanced code.
    const Row rows[] = {
        {"int a, *b, c[3], d : 2, e{1}, f = g(1, 2);", "A::a A::b A::c A::d A::e A::f"},
        {"static const int a = 1 < 2, b = max<1, 2>(); std::map<int, int> c{{1, 2}};", "A::a A::b A::c"},
        {"void (*done)(int); int (A::*get)() const; std::function<int(int)> f = [](int x) { return x; };",
         "A::done A::get A::f"},
        {"void (*Handler())(int); int (max)();", "A::Handler() A::max()"},
        {"using B::B; using F = void(int); typedef int G(int); static_assert(f(1), \"\"); friend class C;", ""},
        {"enum class E : int { X = f(1) } e; union { int u; }; union U { void g(); };", "A::e A::u"},
        {"struct In { void f(); int x; } in; void g();", "A::In::f() A::g() A::In::x A::in"},
        {"[[nodiscard]] int f() const noexcept(noexcept(g())) override; int h() throw() __attribute__((pure));",
         "A::f() A::h()"},
        {"template <class T, std::enable_if_t<(N > 1), int> = 0> void f(T&&... all);", "A::f()"},
        {"std::array<int, size_t{3}> a; If<Trait<T>{} && B, int, char> b;", "A::a A::b"},
        {"void f(int a = g(1, 2), P p = {1, 2}, F f = [] { return 1; });", "A::f()"},
        {"A() = default; A(int) try : a(1) {} catch (...) {} ~A();", "A::A() A::A() A::A()"},
        {"int operator()(int); int operator [ ] (int); bool operator<(A); operator const char*();",
         "A::operator ()() A::operator []() A::operator <() A::operator const char*()"},
        {"OBJECT\nDECLARE(A)\npublic slots:\nAPI void f();\nint n GUARDED_BY(lock);", "A::f() A::n"},
        {"int layer; A* aspect; void import(int mixin);", "A::import() A::layer A::aspect"},
        {"#ifdef X\nvoid f();\n#else\nvoid g();\n#endif", "A::f() A::g()"},
        {"#ifdef X\nvoid f(int) {\n#else\nvoid f(long) {\n#endif\n}\nint x;", "A::f() A::x"},
        {"#if 0\nvoid f( {\n#else\nvoid g();\n#endif\n#define END }", "A::g()"},
        {"#if (0)\nvoid f( {\n#endif\n#if false\nvoid g( {\n#endif\n#if 0UL\nvoid k( {\n#endif\nvoid h();", "A::h()"},
    };
    for (const Row& row : rows) {
        const ParsedText parsed(InClass(row.text));
        EXPECT_EQ(parsed.Outline(), row.expected) << row.text;
        // An empty message text shows that the parser understood the row, and did not merely skip
        // over it with a warning.
        EXPECT_EQ(parsed.Messages(), "") << row.text;
    }
}

TEST(Grammar, FindsTheFunctionsOfAFile)
{
    // Variables at file level are left out, while fields of a class are listed. Foo a(1, 2) and
    // A::n(k) look much like functions but define variables, and the struct inside the body of f
    // is passed over.
    const Row rows[] = {
        {"int x; Foo a(1, 2), b(\"b\"); Foo* p = new Foo(); int A::n(k); int f();", "f()"},
        {"namespace a::b { void f(); } namespace { void g(); } void h() {}", "a::b::f() g() h()"},
        {"extern \"C\" { void f(); } extern \"C\" void g(); namespace fs = std::filesystem;", "f() g()"},
        {"TEST(A, B) { g(); } template class V<int>; struct stat* f(struct stat s);", "f()"},
        {"struct F { int x; } inline constexpr f{}; typedef struct T { int y; } *P;", "F::x T::y"},
        {"layer base; import a.b.*; void f() { struct Local { void g() {} }; }", "f()"},
    };
    for (const Row& row : rows) {
        const ParsedText parsed(row.text);
        EXPECT_EQ(parsed.Outline(), row.expected) << row.text;
        EXPECT_EQ(parsed.Messages(), "") << row.text;
    }
}

TEST(Grammar, ReadsJavaAndCSharp)
{
    // The ending of the file name picks the language, in capitals too. The members of the
    // anonymous Runnable and of the enum constant stay out of the outline, and delete is an
    // ordinary method name here.
    const ParsedText java(R"(
        @Note({"a"}) public final class A<T extends B<T> & C> extends B<List<T>> implements I {
            static final Map<String, List<T>> all = new HashMap<String, List<T>>(), none = null;
            static { init(); }
            Runnable task = new Runnable() { public void run() {} };
            @Override public <U> List<? extends U> map(final int[] a, U... rest) throws E, x.F { return null; }
            enum Kind { One { void hidden() {} } }
            synchronized void delete() {}
        })",
                          "A.JAVA");
    EXPECT_EQ(java.Outline(), "A::map() A::delete() A::all A::none A::task");
    EXPECT_EQ(java.Messages(), "");

    // A property such as Size counts as a field, even with accessors and an initial value, whereas
    // the delegate Done is not listed.
    const ParsedText sharp(R"(
        [Serializable] public partial class A<T> : B<T>, I where T : class, new() {
            public int Size { get; private set; } = 3;
            public delegate void Done(int code);
            [Obsolete("x")] public override string ToString() => Name(1);
            public A(int x) : base(x) {}
            async Task<int> Get<U>(ref int a) where U : struct {}
        })",
                           "A.cs");
    EXPECT_EQ(sharp.Outline(), "A::ToString() A::A() A::Get() A::Size");
    // The where clause has a colon and commas of its own, yet it must not add to the base classes.
    EXPECT_EQ(sharp.Class("A").GetBaseClassDecl()->AsString(), "B<T> I");
    EXPECT_EQ(sharp.Messages(), "");
}

TEST(Grammar, KeepsATypeNamedSignedWhereThatIsNoKeyword)
{
    // The key of `List<signed>` was read past its words, which the checked build of the tests stops at.
    const ParsedText java(
        "class A { void f(signed a) {} void f(signed.Inner b) {} void f(int c) {} void f(List<signed> d) {} }",
        "A.java");
    EXPECT_EQ(java.Outline(), "A::f() A::f() A::f() A::f()");
    EXPECT_EQ(java.Decl(0).Params()->GetInfo()->TypesAsString(), "signed");
    // In C++ signed alone means int, and f(signed) and f(int) would be one function. In Java it is
    // a name like any other, so these are two overloads.
    EXPECT_NE(java.Decl(0).GetInfo(), java.Decl(2).GetInfo());
    EXPECT_EQ(java.Messages(), "");
}

TEST(Grammar, TellsPointcutsAdviceAndMethodsApart)
{
    // The raw string needs the delimiter code because the pointcut text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    const ParsedText parsed(R"code(aspect Trace {
        pointcut calls() = call("% A::%(...)") && !within("B");
        pointcut virtual open() = 0;
        advice calls() : before() { log(); }
        void calls();
    };)code",
                            "Trace.ah");
    EXPECT_TRUE(parsed.Class("Trace").IsAspect());
    // Pointcut, advice and method all appear as calls(), so the outline cannot tell them apart;
    // the type checked for each index below does.
    EXPECT_EQ(parsed.Outline(), "Trace::calls() Trace::open() Trace::calls() Trace::calls()");
    EXPECT_EQ(parsed.Decl(0).GetInfo()->GetAOPInfo().GetType(), AOPInfo::AopTypes::Pointcut);
    EXPECT_TRUE(parsed.Decl(1).GetInfo()->IsAbstract());
    EXPECT_EQ(parsed.Decl(2).GetInfo()->GetAOPInfo().GetType(), AOPInfo::AopTypes::Advice);
    EXPECT_EQ(parsed.Decl(3).GetInfo()->GetAOPInfo().GetType(), AOPInfo::AopTypes::Ordinary);
}

TEST(Grammar, TwoSpellingsDeclareOneFunction)
{
    // These follow the rules of C++ for redeclarations: const on the parameter itself does not
    // count, an array parameter is a pointer, unsigned means unsigned int, and noexcept and
    // override are not part of the signature. A function without a reference qualifier cannot be
    // overloaded with one that has it, so f() and f() & are taken as one.
    const Row pairs[] = {
        {"f()", "f(void)"},
        {"f(int)", "f(int count = g(1, 2))"},
        {"f(const int a, char* const b)", "f(int, char*)"},
        {"f(unsigned, long int)", "f(int unsigned n, long)"},
        {"f(signed, short)", "f(int, short int)"},
        {"f(int a[3], void (*done)(int code))", "f(int*, void (*)(int))"},
        {"f(struct S* s) const noexcept", "f(S*) const override"},
        {"f()", "f() &"},
    };
    for (const Row& pair : pairs)
        ExpectSameFunction(pair, true, true);
    // One class body declares no member twice, so there a type with another qualifier is another overload.
    const Row qualified[] = {
        {"f(const std::string& s)", "f(string const&)"},
        {"f(std::map<int, std::vector<int>> m)", "f(map<int, vector<int> >)"},
    };
    for (const Row& pair : qualified)
        ExpectSameFunction(pair, true, false);
}

TEST(Grammar, OverloadsAreDifferentFunctions)
{
    // The counterpart of the table above. Const behind a pointer does count, so char* and const
    // char* differ. A reference to an array does not decay to a pointer, so the bounds 2 and 3
    // make two functions, while the bound in int a[3] is ignored.
    const Row pairs[] = {
        {"f()", "f(int)"},
        {"f(int)", "f(char)"},
        {"f(int)", "f(int, ...)"},
        {"f(unsigned int)", "f(int)"},
        {"f(long long)", "f(long)"},
        {"f(signed char)", "f(char)"},
        {"f(char*)", "f(const char*)"},
        {"f(char*)", "f(char**)"},
        {"f(char* const*)", "f(char**)"},
        {"f(T&)", "f(T&&)"},
        {"f(vector<int>)", "f(vector<long>)"},
        {"f(a::T)", "f(b::T)"},
        {"f(void (*)(int))", "f(void (*)(char))"},
        {"f(int (&a)[2])", "f(int (&a)[3])"},
        {"f()", "f() const"},
        {"f()", "f() volatile"},
        {"f() &", "f() &&"},
    };
    for (const Row& pair : pairs)
        ExpectSameFunction(pair, false, false);
}

TEST(Grammar, KeepsTypesAsWritten)
{
    // Types keep the spacing and qualifiers of the source, and parameter names stay. Default
    // values, attributes, virtual, override, the template header and requires clauses are dropped.
    // The comma inside {1, 2} must not start another parameter.
    const Row rows[] = {
        {"static const unsigned long* f(int a, char b) const;", "static const unsigned long* f(int a,char b)const"},
        {"virtual std::map<std::string, int> f(std::pair<int, int> p = {1, 2}, int = 0);",
         "virtual std::map<std::string, int> f(std::pair<int, int> p,int)"},
        {"template <class T> requires A<T> && (N > 1) typename T::Size f(T a[]) requires B<T>;",
         "typename T::Size f(T a[])"},
        {"[[nodiscard]] auto f() const -> std::size_t override;", "auto f()const -> std::size_t"},
        {"virtual ~A();", "~A()"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ParsedText(InClass(row.text)).Decl().AsString(), row.expected);
}

TEST(Grammar, FindsSpecifiersWhereverTheyStand)
{
    const ParsedText parsed(InClass("const V<int> virtual * f() const = 0; unsigned static g(); void h(int = 0);"
                                    "virtual ~A() = 0;"));
    EXPECT_TRUE(parsed.Decl(0).GetInfo()->IsVirtual());
    EXPECT_TRUE(parsed.Decl(0).GetInfo()->IsAbstract());
    EXPECT_TRUE(parsed.Decl(1).GetInfo()->IsStatic());
    // The = 0 of h is the default value of its parameter; only one behind the parameter list makes
    // a function abstract.
    EXPECT_FALSE(parsed.Decl(2).GetInfo()->IsAbstract());
    EXPECT_TRUE(parsed.Decl(3).GetInfo()->IsAbstract());
    EXPECT_TRUE(parsed.Decl(3).FindSpecifier(Tavik::TOK_VIRTUAL));
}

TEST(Grammar, AccessBelongsToItsClass)
{
    // The nested struct starts out public and its private: ends with it, so d is protected again,
    // as set before In. Class B begins as private, whatever its base class last used.
    EXPECT_EQ(Accesses(ParsedText("class A { void a(); protected: struct In { void b(); private: void c(); };"
                                  "void d(); public: void e(); }; class B : public A { void f(); };")),
              "a:private b:public c:private d:protected e:public f:private");
    // In a .jak file an access word applies to one member alone: b is public although a, just
    // before it, is private.
    EXPECT_EQ(Accesses(ParsedText("class A { private void a() {} void b() {} private int x; void c() {}"
                                  "private class In { void d() {} } void e() {} }",
                                  "A.jak")),
              "a:private b:public c:public d:public e:public");
}

TEST(Grammar, ReadsClassHeads)
{
    const ParsedText parsed("template <class T, class U = V<T>> refines class API A final"
                            " : public ns::B, virtual protected C<int, D<T>>, E { class In {}; };"
                            "struct S : B {}; class Forward; mixin refines class M {};");
    NodeClassDef& refinement = parsed.Class("A");
    EXPECT_TRUE(refinement.IsRefinement());
    EXPECT_EQ(CodeOf(refinement.Decl()->GetTemplDef()->GetTokens()), "template <class T, class U = V<T>>");

    const NodeBaseClassDecl& bases = *refinement.GetBaseClassDecl();
    ASSERT_EQ(bases.GetChildCount(), 3);
    EXPECT_EQ(CodeOf(bases.GetBase(0)->GetTokens()), "public ns::B");
    EXPECT_EQ(CodeOf(bases.GetBase(1)->GetTokens()), "virtual protected C<int, D<T>>");
    EXPECT_EQ(bases.GetBase(1)->GetAccessType(), AccessTypes::Protected);
    EXPECT_EQ(bases.GetBase(1)->GetTemplDef()->AsString(), "<int,D,T>");
    // A base without an access word takes the default of its class: private for a class, as here,
    // and public for a struct, as with S below.
    EXPECT_EQ(bases.GetBase(2)->GetAccessType(), AccessTypes::Private);

    EXPECT_EQ(parsed.Class("S").GetBaseClassDecl()->GetBase(0)->GetAccessType(), AccessTypes::Public);
    EXPECT_EQ(parsed.Class("M").Decl()->GetFirstToken()->view(), "mixin");
    // The three are A, S and M; the forward declaration and the nested class In do not count.
    EXPECT_EQ(parsed.Found().GetClasses().GetSize(), 3);
}

TEST(Grammar, TemplateParametersWithoutANameHaveNone)
{
    // A question mark stands for a parameter without a name. A lone Foo is its type, whereas in T
    // U the last word is the name. The names inside template <class> class TT belong to that inner
    // header.
    const std::pair<const char*, const char*> headers[] = {
        {"class T, int N = 2", "T, N"},
        {"class T, std::enable_if_t<std::is_integral_v<T>, int> = 0", "T, ?"},
        {"class, typename = void, Foo, ns::Foo, Foo<int>, T U", "?, ?, ?, ?, ?, U"},
        {"template <class> class TT, class... Ts, class U = std::vector<int>", "TT, Ts, U"},
    };
    for (const auto& [params, names] : headers) {
        const ParsedText parsed("template <" + std::string(params) + "> class A {};");
        EXPECT_EQ(parsed.Class("A").Decl()->GetTemplDef()->GetParamNames(), names) << params;
    }
}

TEST(Grammar, BracesOfAnInitializerAreNotTheBody)
{
    // Each list has a brace that could pass for the start of the body: behind a member, behind
    // template arguments, or in a lambda with a body of its own.
    for (const char* list : {": a{1}, b(2) ", ": b(2), B<int, int>{1}", ": a{[] { return 1; }()}, Bs{x}... "}) {
        const ParsedText parsed(InClass("A() " + std::string(list) + "{ go(); } int last;"));
        EXPECT_EQ(TextOf(parsed.Def().Init()->GetTokens()), list);
        EXPECT_EQ(parsed.Def().GetBodyText(), " go(); ");
        // Finding last shows that the body ended at its own brace and that the parser went on from
        // there.
        EXPECT_EQ(parsed.Outline(), "A::A() A::last");
    }
}

TEST(Grammar, LinksDefinitionsToTheirDeclarations)
{
    // Declarations are numbered A(), ~A(), f(int), f(char), In::f(int), and definitions In::f,
    // A::f(char), ~A, n::f(int). A definition is linked by its full scope as well as its
    // parameters, so A::f(int) stays without one although In and the namespace both define an
    // f(int).
    const ParsedText parsed("namespace n {} namespace n { template <class T> class A {"
                            "A(); ~A(); void f(int); void f(char); struct In { void f(int); }; }; }"
                            "template <class T> void n::A<T>::In::f(int) {}"
                            "template <class T> void n::A<T>::f(char c) {}"
                            "namespace n { template <class T> A<T>::~A() {} void f(int) {} }");
    EXPECT_EQ(parsed.Decl(0).GetDef(), nullptr);
    EXPECT_EQ(parsed.Decl(1).GetInfo()->GetDef(), &parsed.Def(2));
    EXPECT_EQ(parsed.Decl(2).GetInfo()->GetDef(), nullptr);
    EXPECT_EQ(parsed.Decl(3).GetDef(), &parsed.Def(1));
    EXPECT_EQ(parsed.Decl(4).GetDef(), &parsed.Def(0));
    EXPECT_EQ(parsed.Def(3).GetDecl()->GetClass(), nullptr);
    EXPECT_EQ(parsed.Messages(), "");
}

TEST(Grammar, ReadsBodiesOnRequest)
{
    // With these two options set to false the parser also goes into bodies, so the local struct L
    // adds its field x to the outline, which the default passes over.
    const ParsedText parsed(
        "namespace n { struct A { A() : a(1), b{2} { asm { a ^ b } if (a) { struct L { int x; }; } }"
        "void f(); }; } void g();",
        "A.h", {false, false});
    EXPECT_EQ(parsed.Outline(), "n::A::A() n::A::f() g() n::A::L::x");
    // The operator inside the asm block comes back spelled as a word.
    EXPECT_THAT(parsed.Def().GetBodyText().c_str(), HasSubstr("a xor b"));
    EXPECT_EQ(parsed.Def().Init()->GetChildCount(), 1);
    EXPECT_EQ(parsed.Messages(), "");
}

TEST(Grammar, WarnsAndGoesOn)
{
    // A warning names the line of the word it stumbled on, so auto behind one line break gives 2.
    // The stray brackets in the second row add no further message.
    const Row rows[] = {
        {"\nauto x = 1; void f();", "\nA.h(2) : warning: unhandled keyword: auto"},
        {"a .* b; } ) ] void f();", "\nA.h(1) : warning: unhandled token: .*"},
        {"class A {}; void A::f() {}", ""}, // another layer may declare it, as the composer tells
        {"refines class A {}; void A::f() {}", ""},
    };
    for (const Row& row : rows) {
        const ParsedText parsed(row.text);
        EXPECT_EQ(parsed.Messages(), row.expected);
        // Reaching f shows that reading resumed behind the part that was not understood.
        EXPECT_EQ(parsed.Decl().GetName()->GetText(), "f");
    }
}

TEST(Grammar, RefusesABrokenFile)
{
    const Row rows[] = {
        {"class A {}\nint x;", "\nA.h(2): missing semicolon\n"},
        {"class A {} inline B f();", "\nA.h(1): missing semicolon\n"},
        {"class A {}", "\nA.h(1): missing semicolon\n"},
        {"refines class A : public B", "\nA.h(1): file ends inside a class head\n"},
        {"class A {\nvoid f();", "\nA.h(1): file ends inside a class body\n"},
        {"namespace n {\nclass A {\nnamespace m {", "\nA.h(2): file ends inside a class body\n"},
        {"class A {\nvoid f() { if (x) { }", "\nA.h(2): file ends inside a function body\n"},
        {"A::A() : a(1", "\nA.h(1): file ends inside an initializer list\n"},
        {"", ""},
    };
    for (const Row& row : rows) {
        const ParsedText parsed(row.text);
        EXPECT_TRUE(parsed.IsRefused()) << row.text;
        EXPECT_EQ(parsed.Messages(), row.expected);
    }
}

TEST(Grammar, AListenerRenamesTokensBeforeTheyAreRead)
{
    struct Renamer : CTokenListener {
        void OnFile(const char* name) override { file = name; }
        void OnToken(Tavik::Token& token) override
        {
            // The new text is in place before the grammar sees the token. Class and constructor
            // are renamed alike, so Old() is still recognized as the constructor of its class.
            if (token.view() == "Old")
                token.text("New");
        }
        std::string file;
    } renamer;
    const ParsedText parsed("class Old : B<Old> { Old() { Old other; } };", "Old.h", {}, &renamer);
    EXPECT_EQ(renamer.file, "Old.h");
    EXPECT_EQ(parsed.Outline(), "New::New()");
    EXPECT_EQ(parsed.Code(), "class New : B<New> { New() { New other; } };");
}

// A search to the end of the text for each repeat would take these beyond the time limit of a test.
TEST(Grammar, SurvivesDeepAndEndlessInput)
{
    constexpr int kRepeats = 100000;
    // Nesting of classes, namespaces and conditionals has a limit, and beyond it the parser
    // answers with a message.
    for (const char* open : {"class A {", "namespace n {", "#if A\n#else\n"})
        EXPECT_THAT(ParsedText(Repeat(open, kRepeats)).Messages(), HasSubstr("nested too deeply")) << open;
    // These repeats never close or never form a declaration, but they do not nest, so the file
    // must be accepted.
    for (const char* piece : {"a<", "f()->", "f(),", "enum E {}", "MACRO(x) "})
        EXPECT_FALSE(ParsedText(Repeat(piece, kRepeats) + ";").IsRefused()) << piece;
    for (const char* open : {"a(", "["})
        EXPECT_THAT(ParsedText(Repeat(open, kRepeats) + ";").Messages(), HasSubstr("file ends inside")) << open;
    // Braces inside a function body do not fall under the nesting limit, so even this depth gives
    // an ordinary function.
    EXPECT_EQ(ParsedText("void f()" + Repeat("{", kRepeats) + Repeat("}", kRepeats)).Outline(), "f()");
}

TEST(Grammar, AnyJumbleOfWordsGivesWholeFunctionsOrAMessage)
{
    const char* const words[] = {"A",  "f", "API", "int", "const", "class", "enum", "operator", "template", "(",
                                 "()", ")", "{",   "{}",  "}",     "<",     ">",    "[",        "]",        "::",
                                 ":",  ";", ",",   "=",   "*",     "~",     "->",   "f();",     "\n#else\n"};
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Picks 1 to 12 words; the text is never empty, which matters because an empty file is
        // refused without a message.
        for (unsigned count = 1 + random() % 12; count > 0; --count)
            text.append(words[random() % std::size(words)]).append(" ");
        SCOPED_TRACE(text);
        // Odd rounds place the words inside a class and even rounds at file level.
        const ParsedText parsed(round % 2 ? InClass(text) : text);
        if (parsed.IsRefused()) {
            EXPECT_NE(parsed.Messages(), "");
            continue;
        }
        // Whatever was accepted must be whole: a declaration has its tokens, and a return type, if
        // there is one, has them too.
        for (const NodeFuncDecl* decl : parsed.Found().GetFuncDecls())
            EXPECT_TRUE(decl->GetTokens() && (!decl->GetReturnType() || decl->GetReturnType()->GetTokens()));
    }
}
