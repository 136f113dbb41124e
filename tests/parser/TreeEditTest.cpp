/*
 * Checks edits of a parsed tree by the text that comes out of it. A tree test parses a snippet
 * into a ParsedText, fetches a declaration, definition or class from it, edits that node in place
 * and compares Code() with the expected source to the last blank. Edits that apply to a class
 * member go through ExpectEdits, which runs one edit over a table of snippets, while tests of
 * several nodes or files hold their ParsedText themselves. The closing tests turn to the token
 * iterator and the child slots that such edits rely on.
 */
#include "parser/tree/TokenIterator.h"
#include "tests/parser/ParsedText.h"

#include <gtest/gtest.h>

namespace {

// Both strings hold only the members: ExpectEdits puts "class A { " and " };" around them, so an
// edit that touched the surrounding class would show as a mismatch too.
struct Row {
    std::string before;
    std::string after;
};

/// Edits the first function of a class with the members of each row.
template <class Edit>
void ExpectEdits(Edit edit, std::initializer_list<Row> rows)
{
    // Every row is parsed afresh, so no edit sees what an earlier one left behind.
    for (const Row& row : rows) {
        const ParsedText parsed("class A { " + row.before + " };");
        edit(parsed.Decl());
        EXPECT_EQ(parsed.Code(), "class A { " + row.after + " };");
    }
}

} // namespace

// The name of an operator spans several tokens, and all of them give way to the identifier. A
// conversion operator has its type inside the name, so that type must move in front of the new
// one. A member operator new is static even where this is not written, so "static" has to appear
// once the name no longer implies it.
TEST(TreeEdit, RenamesAnyFunctionToAnIdentifier)
{
    ExpectEdits([](NodeFuncDecl& decl) { decl.Rename("g"); },
                {
                    {"int f(int f);", "int g(int f);"},
                    {"int operator()(int);", "int g(int);"},
                    {"int&operator [ ](int);", "int&g(int);"},
                    {"bool operator<(A) const;", "bool g(A) const;"},
                    {"operator const V<int>*() const;", "const V<int>* g() const;"},
                    {"void* operator new[](size_t);", "static void* g(size_t);"},
                });
}

TEST(TreeEdit, RenameOverwritesTheQualifiersThatAreWritten)
{
    const ParsedText parsed("struct A { ~A(); int operator+(int); }; A::~A() {} int A<T>::operator+(int) {}");
    // Declarations are counted in the order of the text: 0 and 1 stand in the class, 2 and 3 are
    // the definitions behind it. Number 0 has no written qualifier, so only "~B" shows up in its
    // text.
    parsed.Decl(0).Rename("B::~B");
    parsed.Decl(2).Rename("B::~B");
    // Only the identifier of the qualifier changes: "A<T>::" becomes "B<T>::" and keeps its
    // arguments.
    parsed.Decl(3).Rename("B::plus");
    EXPECT_EQ(parsed.Code(), "struct A { ~B(); int operator+(int); }; B::~B() {} int B<T>::plus(int) {}");
    // The qualifier that the text of declaration 0 leaves out still counts in its qualified name.
    EXPECT_TRUE(parsed.Decl(0).MatchesQualName("::B::B"));
    // Declaration 1 was not renamed and still reads "operator+", but its info already has the name
    // given to its definition, number 3.
    EXPECT_EQ(parsed.Decl(1).GetInfo()->GetName()->GetText(), "plus");
}

// The keyword goes before the first word of the type, yet behind a template header and attributes.
// "virtual" is dropped wherever it stands among the type's words, an "inline" already there is not
// doubled, and a constructor, having no type, stays as it is.
TEST(TreeEdit, InlineGoesInFrontOfTheWholeType)
{
    ExpectEdits([](NodeFuncDecl& decl) { decl.SetIsInline(); },
                {
                    {"virtual std::map<std::string, int> f();", "inline std::map<std::string, int> f();"},
                    {"const unsigned virtual long* f();", "inline const unsigned long* f();"},
                    {"static inline int f();", "static inline int f();"},
                    {"template <class T> [[nodiscard]] ::T f();", "template <class T> [[nodiscard]] inline ::T f();"},
                    {"A();", "A();"},
                });

    const ParsedText java("class A { void f() {} }", "A.java");
    java.Decl().SetIsInline();
    EXPECT_EQ(java.Code(), "class A { void f() {} }");
}

// Specifiers such as "static" count as part of the type and go with it. In "int*f()" no blank
// parts type and name, so one must be added or the result would read "charf".
TEST(TreeEdit, ReplacesTheWholeReturnType)
{
    ExpectEdits([](NodeFuncDecl& decl) { decl.SetReturnType("char"); },
                {{"static const V<int, int>& f();", "char f();"}, {"int*f();", "char f();"}});
}

TEST(TreeEdit, TakesAModifierOutOfAType)
{
    ExpectEdits([](NodeFuncDecl& decl) { decl.GetReturnType()->DeleteModifier(Tavik::TOK_OVERRIDE); },
                {{"override void f();", "void f();"}, {"static override ns::T f();", "static ns::T f();"}});
}

TEST(TreeEdit, MakesMethodsOfConstructorsAndDestructors)
{
    const ParsedText parsed("struct A { A(); virtual ~A(); }; A::A() {} A::~A() {}");
    // Constructors are renamed before they lose their kind and destructors after it, so both
    // orders of the two calls are covered.
    for (const int constructor : {0, 2}) {
        parsed.Decl(constructor).Rename("Init");
        parsed.Decl(constructor).SetIsConstructor(false, "void");
    }
    for (const int destructor : {1, 3}) {
        parsed.Decl(destructor).SetIsDestructor(false, "void");
        parsed.Decl(destructor).Rename("Exit");
    }
    // This has to follow the change of kind, since SetIsInline leaves a constructor without a type
    // untouched.
    parsed.Decl(0).SetIsInline();
    EXPECT_EQ(parsed.Code(),
              "struct A { inline void Init(); virtual void Exit(); }; void A::Init() {} void A::Exit() {}");
    // The declaration's own token range must have grown to take in the words put before its old
    // first token.
    EXPECT_EQ(CodeOf(parsed.Decl(0).GetTokens()), "inline void Init();");
    EXPECT_FALSE(parsed.Decl(0).GetInfo()->IsConstructor());
    EXPECT_FALSE(parsed.Decl(1).GetInfo()->IsDestructor());
    EXPECT_FALSE(parsed.Decl(1).GetInfo()->IsConstructor());
}

TEST(TreeEdit, NamesParameters)
{
    const auto nameFirst = [](NodeFuncDecl& decl) {
        decl.Params()->SetParamName(0, "p");
        EXPECT_EQ(decl.Params()->GetParamNames(", "), "p, last");
    };
    // The place of the name depends on the declarator: before a default value, behind the star
    // inside the brackets of a function pointer, before the bounds of an array. An old name is
    // replaced.
    ExpectEdits(nameFirst, {
                               {"A(const ns::T& = {}, int last);", "A(const ns::T& p = {}, int last);"},
                               {"A(unsigned long, int last);", "A(unsigned long p, int last);"},
                               {"A(V<int, int>, int last);", "A(V<int, int> p, int last);"},
                               {"A(void (*)(int), int last);", "A(void (* p)(int), int last);"},
                               {"A(int[3], int last);", "A(int p[3], int last);"},
                               {"A(T old, int last);", "A(T p, int last);"},
                           });
}

TEST(TreeEdit, RemovesOneInitializer)
{
    // One comma goes with the initializer: the one behind it, or the one before it if it is the
    // last. The colon goes with the only one. A "super" inside another initializer's arguments is
    // no match.
    ExpectEdits([](NodeFuncDecl& decl) { decl.GetDef()->Init()->RemoveInitializers("super"); },
                {
                    {"A() : super(1, 2), b(2) {}", "A() : b(2) {}"},
                    {"A() : a{1}, super{1, 2}, c() {}", "A() : a{1}, c() {}"},
                    {"A() : a(1), super() {}", "A() : a(1) {}"},
                    {"A() : super(1) {}", "A() {}"},
                    {"A() : a(super::f()) {}", "A() : a(super::f()) {}"},
                });
}

TEST(TreeEdit, MovesInitializersBetweenFiles)
{
    const ParsedText bottom("A::A() : a(1) // first\n {}");
    const ParsedText middle("A::A():b{2},c(3){}");
    const ParsedText top("A::A() {}");
    // The order matters: middle first receives a(1) in front of its own list, then hands all three
    // on to top. The line comment is not carried along, as it would hide whatever follows it.
    bottom.Def().MoveInitializer(&middle.Def());
    middle.Def().MoveInitializer(&top.Def());
    EXPECT_EQ(bottom.Code(), "A::A() {}");
    EXPECT_EQ(middle.Code(), "A::A(){}");
    EXPECT_EQ(top.Code(), "A::A() : a(1) ,b{2},c(3){}");
    // A list that has become empty is removed from the tree, so Init() is null again.
    EXPECT_EQ(middle.Def().Init(), nullptr);

    // This order removes the last, then the first, then the only initializer.
    for (const char* name : {"c", "a", "b"})
        top.Def().Init()->RemoveInitializers(name);
    EXPECT_EQ(top.Code(), "A::A() {}");
    EXPECT_EQ(top.Def().Init(), nullptr);
}

TEST(TreeEdit, DeletesBasesWithTheirSeparators)
{
    const ParsedText parsed("class A : public B<int, C<int>>, virtual ns::D, E {};");
    NodeBaseClassDecl& bases = *parsed.Class("A").GetBaseClassDecl();
    // DeleteBase returns the number of bases left. The comma inside B<int, C<int>> separates no
    // bases.
    EXPECT_EQ(bases.DeleteBase(*bases.GetBase(0)), 2);
    EXPECT_EQ(parsed.Code(), "class A : virtual ns::D, E {};");
    // Indices move up after a deletion, so 1 is now E.
    EXPECT_EQ(bases.DeleteBase(*bases.GetBase(1)), 1);
    EXPECT_EQ(parsed.Code(), "class A : virtual ns::D{};");
    EXPECT_EQ(bases.DeleteBase(*bases.GetBase(0)), 0);
    EXPECT_EQ(parsed.Code(), "class A {};");

    parsed.Class("A").AddBaseClass(AccessTypes::Protected, "F");
    EXPECT_EQ(parsed.Code(), "class A : protected F{};");
}

TEST(TreeEdit, CopiesBasesAndTheTemplateHeader)
{
    const ParsedText source("template <class T = V<int>> struct M : virtual public ns::B<T, int>, C {};");
    const ParsedText target("refines class A {};");
    NodeClassDef& mixin = source.Class("M");
    NodeClassDef& classDef = target.Class("A");
    // Removes "refines". Were the template header copied first, "template" would be the first
    // token instead.
    classDef.Decl()->DelFirstToken();
    classDef.Decl()->CopyTemplDef(*mixin.Decl()->GetTemplDef());
    classDef.CopyBaseClass(*mixin.GetBaseClassDecl()->GetBase(0));
    // C is a public base by default in the struct but would be private in a class, so "public" is
    // written out.
    classDef.CopyBaseClass(*mixin.GetBaseClassDecl()->GetBase(1));
    EXPECT_EQ(target.Code(), "template <class T = V<int>> class A : virtual public ns::B<T, int>, public C{};");
    EXPECT_EQ(CodeOf(classDef.Decl()->GetTemplDef()->GetTokens()), "template <class T = V<int>>");
    EXPECT_EQ(classDef.GetBaseClassDecl()->GetBase(0)->AsString(), "ns::B<T, int>");
}

TEST(TreeEdit, RemovedTokensLeaveDirectivesBehind)
{
    const ParsedText parsed("A::A()\n#if X\n: a(1)\n#endif\n{}");
    parsed.Def().DeleteInitializer();
    // The null end makes the range run to the end of the text.
    EXPECT_EQ(TextOf({parsed.Def().GetFirstToken(), nullptr}), "A::A()\n#if X\n\n#endif\n{}");
}

TEST(TokenIterator, WalksOnWhileTokensAreDeleted)
{
    const ParsedText parsed("void f() { a b } int x;");
    const NodeBlock& body = *parsed.Def().Body();
    for (TokenIterator tokens(body.GetFirstToken(), body.GetLastToken()); tokens;) {
        // Next() has already stepped past the token it returns, so deleting that one does not lose
        // the place.
        if (IsWord(tokens.Next()))
            tokens.DeleteLast();
    }
    EXPECT_EQ(parsed.Code(), "void f() { } int x;");

    const ParsedText other("void g() {}");
    // The end lies in another text and cannot be reached from the start, so there is nothing to
    // walk.
    EXPECT_FALSE(TokenIterator(body.GetFirstToken(), other.Def().GetLastToken()));
}

TEST(Node, KeepsItsSlotsAsTheyGrow)
{
    NodeBlock a;
    NodeRoundBrace b;
    Node parent(NodeTypes::Block);
    parent.SetChildSeparator(',');
    parent.AddChild(&a, 1);
    parent.AddChild(&b, 4);
    // The node is already a child, so the count stays at 5: slots 0 to 4, of which 1 and 4 are
    // filled.
    parent.AddChildUnique(&a);
    EXPECT_EQ(parent.GetChildCount(), 5);
    // Empty slots print nothing, and one separator stands before each of the two children.
    EXPECT_EQ(parent.AsString(), ",{},()");
    EXPECT_EQ(b.GetParent(), &parent);
}
