/*
 * Composes small classes from stacked layers of modules and checks what the composed program
 * prints, what the generated files under out hold, and which messages and exit code a composition
 * gives. Each test writes modules into the named layers of a Product from the bottom up; in their
 * texts `refines` extends the class of the layers below and `super::` reaches the method beneath.
 * The composed class is then run with a few statements, read back or composed for its messages
 * alone. A Product keeps its layers between calls, and writing a module again under the same layer
 * and name replaces its text, so later checks in a test depend on the writes before them. Notes
 * and warnings leave exit code 0, an error gives 1.
 */
#include "tests/products/Product.h"

#include <gmock/gmock.h>

#include <string>
#include <tuple>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// Handed to Run as compiler flags. With -Werror a warning that the composed code draws stops the
// build, so a test that passes this also checks that the composer leaves no unused parameter or
// misordered initialiser behind.
constexpr const char* kStrict = "-Wall -Wextra -Werror";

} // namespace

// Get(1) starts in the top layer, which ignores its argument and calls the layer below with 7 and
// 8. 2d.Shapes appends "!", my-feature adds one to the number and brackets it, so 7 becomes "[8]!"
// and 8 becomes "[9]!". Size() calls the composed Get, not that of its own layer, and counts the 8
// characters of "[8]![9]!". One() is 1 + 1 = 2.
TEST(StaticComposition, SuperCallsRunDownTheLayersWithAndWithoutLineDirectives)
{
    Product product;
    product.Layer("Base").Module("Text", R"(#include <string>
class Text { public: std::string Get(int n) const { return std::to_string(n); } static int One() { return 1; } };)");
    product.Layer("my-feature").Module("Text", R"(refines class Text { public: // brackets
    std::string Get(int n) const;
    static int One() { return super :: One() + 1; }
};
inline std::string Text::Get(int n) const { return "[" + super::Get(n + 1) + "]"; })");
    // No C++ name may begin with a digit or hold a dot, so the name made from this layer is
    // spelled _2d_Shapes, as the check of the header below shows. The super call stands in a
    // lambda inside the body, which still belongs to the method Get.
    product.Layer("2d.Shapes").Module("Text", R"(refines class Text { public: int Size() { return Get(0).size(); }
    std::string Get(int n) const { return [&] { return super::Get(n); }() + "!"; } };)");
    // This layer's name differs from my-feature only by a character that no C++ name may hold. The
    // refinement also says struct over a class, leaves its parameter unnamed, and calls the method
    // below once directly and once through a member pointer, so each of these forms of super has
    // to reach the same method.
    product.Layer("my_feature").Module("Text", R"(refines struct Text {
    std::string Get(int) const { return super::Get(7) + (this->*&super::Get)(8); } };)");

    // The order of the two options matters: the header read after the loop is the one that the
    // last round wrote, with -noline, and only there may the text be free of #line.
    for (const char* options : {"", "-noline"})
        EXPECT_EQ(
            product.Run(R"(Text t; printf("%s %d %d", t.Get(1).c_str(), t.Size(), Text::One());)", options, kStrict),
            "[8]![9]! 8 2");
    // The renamed method of the lowest layer bears the layer's name as prefix and is inline, and a
    // banner comment names the layer as the user wrote it, with its hyphen.
    EXPECT_THAT(product.Read("out/Text.h"),
                AllOf(HasSubstr("inline std::string Base_Get(int n) const"), HasSubstr(" _2d_Shapes_Get("),
                      HasSubstr("\n//**** Layer my-feature ****\n"), Not(HasSubstr("#line"))));
}

TEST(StaticComposition, CommentsInTheHeadAndBehindTheBodyOfARefinementAreKept)
{
    Product product;
    product.Layer("Base")
        .Module("Cell", "class Cell { public: int Get() { return 1; } };")
        .Module("Tag", "struct Tag {};");
    // Comments stand in each gap of the head and between the closing brace and the semicolon. The
    // two line comments are the delicate ones: the line break after `// b` must come along, or the
    // rest of the head would become part of the comment, and the same holds for `// g` and the
    // semicolon behind it.
    product.Layer("Twice").Module("Cell", "refines /* a */ class // b\nCell /* c */ : /* d */ public Tag /* e */ {\n"
                                          "public: int Get() { return super::Get() * 2; } } /* f */ // g\n;");
    for (const char* options : {"", "-noline"}) {
        EXPECT_EQ(product.Run("printf(\"%d\", Cell().Get());", options), "2") << options;
        // Checked in both rounds, as the header is written anew for each option. The line comments
        // are looked for with their line breaks, the block comments without.
        EXPECT_THAT(product.Read("out/Cell.h"),
                    AllOf(HasSubstr("/* a */"), HasSubstr("// b\n"), HasSubstr("/* c */"), HasSubstr("/* d */"),
                          HasSubstr("/* e */"), HasSubstr("/* f */"), HasSubstr("// g\n")));
    }
}

// Each round adds two comment lines, 27 bytes, so notes holds 400,000 lines or 5.4 MB, and it is
// inserted twice, in front of the method and inside its body. Work that grew with the square of
// 800,000 lines could not finish in reasonable time, while one pass over the text can.
TEST(StaticComposition, LongRunsOfCommentLinesInARefinementTakeLinearTime)
{
    std::string notes;
    for (int i = 0; i < 200000; ++i) // read again from each comment, these would run into the test's time limit
        notes += "    // note\n    /* note */\n";
    Product product;
    product.Layer("Base").Module("Cell", "class Cell { public: int Get() { return 1; } };");
    // The first block of comments stands between the access label and the method, the second
    // between the opening brace and the super call, so both the search for a member's start and
    // the scan of a body for super have to cross it.
    product.Layer("Twice").Module("Cell", "refines class Cell {\npublic:\n" + notes + "    int Get() {\n" + notes +
                                              "        return super::Get() * 2;\n    }\n};");
    EXPECT_EQ(product.Run("printf(\"%d\", Cell().Get());"), "2");
}

// A backslash at the end of a line joins the next line to it. The composed text puts the layers
// one behind the other, so a backslash that ends one module's file inside a line comment would
// draw the first line written after it into that comment.
TEST(StaticComposition, BackslashThatEndsAFileJoinsNothingToIt)
{
    for (const std::string end : {"\\", "\\ \t"}) { // blanks behind it continue the line all the same
        Product product;
        // The definition behind the class ends in a line comment whose last character is the
        // backslash, with no line break after it. Whatever follows it in the source file would be
        // commented out if the two were joined.
        product.Layer("Base").Module("Cell", "class Cell { public: int Get() const; };\n"
                                             "int Cell::Get() const { return 1; } // see below " +
                                                 end);
        // Here the comment follows the class itself, so the text after the class of the upper
        // layer ends in the backslash too, and the end of the whole composed text is covered.
        product.Layer("Twice").Module(
            "Cell", "refines class Cell { public: int Get() const { return 2 * super::Get(); } };// end " + end);
        // Without line directives the lines that follow a module differ, so both ways are run. The
        // value is 2 * 1 = 2 if nothing was swallowed.
        for (const char* options : {"", "-noline"})
            EXPECT_EQ(product.Run("printf(\"%d\", Cell().Get());", options), "2") << options;
    }
}

TEST(StaticComposition, BackslashWithBlanksBehindItContinuesTheLineAsCompilersDo)
{
    Product product;
    // The macro's body stands on the line after the backslash, and a space and a tab stand between
    // the backslash and the line break. Read as two lines, `((x) * 2)` would be a stray member of
    // the class and TWICE would expand to nothing. Read as one, V() is 2 below and 3 in the layer
    // above.
    product.Layer("Base").Module("K", "class K {\npublic:\n#define TWICE(x) \\ \t\n    ((x) * 2)\n"
                                      "    int V() { return TWICE(1); }\n};");
    product.Layer("Ext").Module("K", "refines class K {\npublic:\n    int V() { return super::V() + 1; }\n};");
    for (const char* options : {"", "-noline"})
        EXPECT_EQ(product.Run("printf(\"%d\", K().V());", options), "3") << options;
}

// The three layers use three kinds of line end: CR LF in Base, a mix of LF and lone CR in Twice,
// and lone CR in Plus. The value runs 1, then 2 * 1 = 2, then 2 + 1 = 3.
TEST(StaticComposition, CarriageReturnWithoutLineFeedEndsALine)
{
    Product product;
    product.Layer("Base").Module("Cell", "class Cell {\r\npublic: int Get() const { return 1; }\r\n};\r\n");
    // The lone CR after `// doubles` is what ends that comment. If it did not count as a line end,
    // the whole method on the next line would be comment text and the class would lose its
    // refinement of Get. The block comment holds a CR in its middle, which must not end anything.
    product.Layer("Twice").Module("Cell", "refines class Cell {\npublic: // doubles\r"
                                          "    int Get() const { return 2 * super::Get(); } /* a\rb */\n};\n");
    // line ends of old, a directive in front of the class included
    product.Layer("Plus").Module("Cell", "#include <cstdio>\r\rrefines class Cell {\rpublic:\r"
                                         "    int Get() const { return super::Get() + 1; }\r};\r");
    for (const char* options : {"", "-noline"})
        EXPECT_EQ(product.Run("printf(\"%d\", Cell().Get());", options), "3") << options;
    // The output uses LF alone: the CR that ended the line comment, the one inside the block
    // comment and the one behind the #include each become a line feed, and no CR is left from the
    // CR LF ends of Base.
    EXPECT_THAT(product.Read("out/Cell.h"), AllOf(HasSubstr("// doubles\n"), HasSubstr("/* a\nb */"),
                                                  HasSubstr("#include <cstdio>\n"), Not(HasSubstr("\r"))));
}

// The comment holds a byte that is no UTF-8 and a zero byte followed by a closing brace. A reader
// that stopped at the zero, or left the comment there, would see the brace as the end of the
// class.
TEST(StaticComposition, CommentsAndLiteralsTakeAnyByte)
{
    using namespace std::string_literals;
    Product product;
    // The suffix s makes a std::string that knows its length. Given as a plain character pointer,
    // the text would end at its first zero byte, in the middle of the comment, and the rest of the
    // class would never reach the module.
    product.Layer("Base").Module("Cell", "class Cell { public:\n"
                                         "    int Get() { return 1; } // caf\xFF or \0: } here\n"
                                         "    int Byte() { return (unsigned char)\"\xFF\"[0] + \"\0\"[0]; }\n};"s);
    product.Layer("Twice").Module("Cell", "refines class Cell { public: int Get() { return 2 * super::Get(); } };");
    // The output is checked first for the word error, so that a complaint about the odd bytes
    // shows as such and not only as a failed run.
    const Outcome outcome = product.Compose();
    EXPECT_THAT(outcome.output, Not(HasSubstr("error")));
    // Get() is 2 * 1 = 2. Byte() reads the one byte of the first literal as unsigned, 255, and
    // adds the zero byte of the second, so both literals have to arrive in the composed text
    // unchanged.
    EXPECT_EQ(product.Run("printf(\"%d %d\", Cell().Get(), Cell().Byte());"), "2 255");
    EXPECT_THAT(product.Read("out/Cell.h"), AllOf(HasSubstr("// caf\xFF or \0: } here\n"s), HasSubstr("\"\0\""s)));
}

// A refinement's members join those below in one class body, so members in front of its first
// access label take the access in which the layer below ends, not the private that a class of its
// own would begin with.
TEST(StaticComposition, UnlabeledMembersOfARefinementKeepTheAccessOfTheLayerBelow)
{
    Product product;
    product.Layer("Base").Module("X", "class X { public: int f() { return 1; } };");
    // f has no label and stays public, as Base ends public. The empty `public:` at the end is what
    // the next layer starts from: without it, the f of Top would come to stand behind `private:`.
    product.Layer("Mid").Module(
        "X", "refines class X { int f() { return super::f() + 1; }\nprivate: int g() { return 1; }\npublic: };");
    product.Layer("Top").Module("X", "refines class X { int f() { return super::f() * 10; } };");
    // The call compiles from outside only if f is still public, and (1 + 1) * 10 = 20 shows that
    // all three bodies ran.
    EXPECT_EQ(product.Run("printf(\"%d\", X().f());"), "20");

    // Writing Top again replaces its text, so from here on Top refines g, which Mid declares under
    // `private:`. Reaching a private method of a lower layer through super is an error, where the
    // public f above was not.
    product.Layer("Top").Module("X", "refines class X { int g() { return super::g(); } };");
    EXPECT_THAT(product.Compose().output, HasSubstr("error: refinement of private method g"));
}

// A refinement replaces only the method with the same name, parameters and const. The others of
// that name, a nested class's method and a free function are left as they are, which the printed
// lines show one call at a time.
TEST(StaticComposition, OnlyTheSameOverloadIsRefined)
{
    Product product;
    product.Layer("Base").Module("Log", R"(#include <vector>
class Log { public:
    void Put() { puts("none"); }
    void Put(int) { puts("int"); }
    void Put(unsigned int) { puts("unsigned"); }
    void Put(const std::vector<int>&) { puts("ints"); }
    void Put(const std::vector<long>&) { puts("longs"); }
    void Put(char) const { puts("const char"); }
    struct Inner { void Put(int) { puts("inner"); } };
};
void Put(int) { puts("free"); })");
    // `const int n` refines Put(int), because a const on the parameter itself is no part of a
    // function's type. Put(char) lacks the const of the one below, so it refines nothing and
    // becomes a further overload beside it.
    product.Layer("More").Module("Log", R"(refines class Log { public:
    void Put(const int n) { puts("more"); super::Put(n); }
    void Put(const std::vector<long>& v) { puts("more"); super::Put(v); }
    void Put(char) { puts("char"); }
};)");
    // Only Put(1) and the call with a vector of long print two lines, "more" and then that of the
    // method below. On the non-const object 'a' picks the new overload and prints "char"; through
    // the const reference it reaches the untouched one and prints "const char".
    EXPECT_EQ(product.Run(R"(void Put(int); Log l; l.Put(); l.Put(1); l.Put(1u); l.Put(std::vector<int>());
        l.Put(std::vector<long>()); l.Put('a'); static_cast<const Log&>(l).Put('a'); Log::Inner().Put(1); Put(1);)"),
              "none\nmore\nint\nunsigned\nints\nmore\nlongs\nchar\nconst char\ninner\nfree\n");

    // Inside the class, a member alias is the type it names, an alias template too with its arguments, and a class
    // template's name is the template with its own parameters, in whichever layer the alias stands.
    Product ownNames;
    // Each method here spells a type differently from the refinement above it. F takes Key, which
    // stands for Id and that for int; Size takes List, which stands for std::vector<T>; Eq names
    // the template by its bare name B.
    ownNames.Layer("Base").Module("B", R"(#include <vector>
template <class T> class B { public:
    using Id = int;
    using Key = Id;
    using List = std::vector<T>;
    int F(Key n) { return n; }
    int G(int n) { return n; }
    int Size(const List& l) const { return int(l.size()); }
    int Count(std::vector<long> v) const { return int(v.size()); }
    bool Eq(const B& o) const { return m_V == o.m_V; }
    T m_V{};
};)");
    // The alias template Vec is declared in this upper layer and still has to be resolved to
    // compare Count with the one of Base, so Vec<long> equals std::vector<long>. If one of these
    // pairs were seen as different, the super call in it would find no method below.
    ownNames.Layer("More").Module("B", R"(template <class T> refines class B { public:
    template <class U> using Vec = std::vector<U>;
    int Count(Vec<long> v) const { return super::Count(v) + 100; }
    int F(int n) { return n + 1; }
    int G(B::Id n) { return super::G(n) + 2; }
    int Size(const std::vector<T>& l) const { return super::Size(l) * 10; }
    bool Eq(const B<T>& o) const { return !super::Eq(o); }
};)");
    // F(1) is 1 + 1 = 2, G(1) is 1 + 2 = 3, the list of two elements gives 2 * 10 = 20, comparing
    // b with itself is true below and negated to 0, and the one-element vector gives 1 + 100 =
    // 101.
    EXPECT_EQ(
        ownNames.Run(R"(B<int> b; printf("%d %d %d %d %d", b.F(1), b.G(1), b.Size({1, 2}), b.Eq(b), b.Count({1}));)",
                     "", kStrict),
        "2 3 20 0 101");

    // So it is in a definition after the class, which defines the declaration that spells the type otherwise.
    Product afterClass;
    // In each pair one side says int and the other Id: Put is declared with int and defined with
    // Id, Get the other way round. The definition has to find its declaration across that
    // difference.
    afterClass.Layer("Base").Module("Acc", R"(class Acc { public:
    using Id = int;
    int Put(int n);
    int Get(Id n) const;
};
int Acc::Put(Id n) { return n; }
int Acc::Get(int n) const { return 2 * n; })");
    afterClass.Layer("More").Module("Acc", R"(refines class Acc { public:
    int Put(int n) { return super::Put(n) + 1; }
    int Get(Id n) const { return super::Get(n) + 1; }
    int Twice(int n) const;
};
int Acc::Twice(Id n) const { return Get(n) * 2; })");
    // A definition after the class that matches no declaration by its parameters draws a warning,
    // so the absence of one shows that int and Id were taken for the same type.
    EXPECT_THAT(afterClass.Compose().output, Not(HasSubstr("warning")));
    // Put(1) is 1 + 1 = 2, Get(1) is 2 * 1 + 1 = 3, and Twice calls the composed Get, so it is 3 *
    // 2 = 6.
    EXPECT_EQ(afterClass.Run(R"(Acc a; printf("%d %d %d", a.Put(1), a.Get(1), a.Twice(1));)", "", kStrict), "2 3 6");

    // A name without a qualifier is the class's own member type, else the product's class, so a qualifier that names
    // another scope makes another type, and one that names the class the same type.
    Product qualified;
    // Three names clash here on purpose. Kind is a member type of both Lamp and Room, and string
    // is a class of the product beside std::string, so Put has three overloads whose last name
    // alone would not tell them apart.
    qualified.Layer("Base")
        .Module("Lamp", "struct Lamp { enum class Kind { Led }; };")
        .Module("string", R"(#include <string>
class string { public: string(const char* s) : m_S(s) {} std::string m_S; };)")
        .Module("Room", R"(#include <string>
#include "Lamp.h"
class Room { public:
    enum class Kind { Kitchen, Hall };
    const char* Put(Kind) { return "kind"; }
    const char* Put(Lamp::Kind) { return "lamp"; }
    const char* Put(std::string) { return "std"; }
    const char* Tag(Lamp::Kind) { return "lamp"; }
    operator Kind() const { return Kind::Kitchen; }
};)");
    // Put(Room::Kind) refines Put(Kind), as the qualifier names the class itself. Put(string) is
    // the product's own class and stands beside Put(std::string), and Tag(Kind) stands beside
    // Tag(Lamp::Kind). The conversion operator is matched by its type, with or without the
    // qualifier.
    qualified.Layer("More").Module("Room", R"(#include "string.h"
refines class Room { public:
    const char* Put(Room::Kind k);
    const char* Put(string) { return "own"; }
    const char* Tag(Kind) { return "room"; }
    operator Room::Kind() const { return super::operator Kind() == Kind::Kitchen ? Kind::Hall : Kind::Kitchen; }
};
const char* Room::Put(Room::Kind k) { return k == Kind::Hall ? "more" : super::Put(k); })");
    EXPECT_THAT(qualified.Compose().output, Not(HasSubstr("warning")));
    // Put(Hall) prints "more" and Put(Kitchen) falls through to "kind". The next calls each reach
    // the overload of their own type. The operator below gives Kitchen, which the refinement turns
    // into Hall, and that is 1.
    EXPECT_EQ(qualified.Run(R"(Room r; printf("%s %s %s %s %s %s %s %d", r.Put(Room::Kind::Hall),
        r.Put(Room::Kind::Kitchen), r.Put(Lamp::Kind::Led), r.Put(std::string("a")), r.Put(string("b")),
        r.Tag(Lamp::Kind::Led), r.Tag(Room::Kind::Hall), int(Room::Kind(r)));)",
                            "", kStrict),
              "more kind lamp std own lamp room 1");
}

// When a method is refined, the one below is kept under a name built from its layer, here
// Base_Size. In each case the class, its base or the text around it already uses that name, so
// another has to be chosen, or the code would not compile or would call the wrong thing.
TEST(StaticComposition, MethodBelowStepsAsideUnderANameThatTheClassDoesNotUse)
{
    struct Case {
        const char* taken;
        const char* base;
        // Most of the cases do not need the module Q, but the loop writes it each time, so it gets
        // an empty struct unless a case says otherwise.
        const char* parent = "struct Q {};";
    };
    // The last case is the one that no compiler would report. If the Size of Base were renamed to
    // Base_Size, it would override the virtual Base_Size of Q; it calls Eight(), which calls
    // Base_Size() again, and the program would recurse without end. With another name, Eight() is
    // 6 + 2 = 8.
    const Case cases[] = {
        {"enumerator", "class P { public: enum { Base_Size = 8 }; int Size() { return Base_Size; } };"},
        {"nested type", "class P { public: using Base_Size = int; int Size() { return Base_Size(8); } };"},
        {"field", "class P { public: int Base_Size = 8; int Size() { return Base_Size; } };"},
        {"free function",
         "inline int Base_Size() { return 8; }\nclass P { public: int Size() { return Base_Size(); } };"},
        {"method of a base", "#include \"Q.h\"\nclass P : public Q { public: int Size() { return Q::Base_Size(); } };",
         "struct Q { int Base_Size() { return 8; } };"},
        {"virtual method of a base that the class does not name",
         "#include \"Q.h\"\nclass P : public Q { public: int Size() { return Eight(); } };",
         "struct Q {\n  virtual ~Q() = default;\n  int Eight() { return Base_Size() + 2; }\n"
         "  virtual int Base_Size() { return 6; }\n};"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, as the expected output is the same for each of them.
        SCOPED_TRACE(c.taken);
        Product product;
        product.Layer("Base").Module("P", c.base).Module("Q", c.parent);
        product.Layer("Crc").Module("P", "refines class P { public: int Size() { return super::Size() + 2; } };");
        // Below, Size() gives 8 in each case, read through whatever bears the name Base_Size, and
        // the layer Crc adds 2.
        EXPECT_EQ(product.Run(R"(printf("%d", P().Size());)", "", kStrict), "10");
    }
}

// The layers' constructor bodies run from the lowest to the highest and the destructor bodies the
// other way, as those of a base and a derived class would, although there is only one class.
TEST(StaticComposition, ConstructorsRunBottomUpAndDestructorsTopDown)
{
    Product product;
    product.Layer("Base").Module("File", R"(class File { public:
    explicit File() { puts("open"); }
    virtual ~File();
};
File::~File() { puts("close"); })");
    // The destructor leaves early when m_bClean is set. That return must end this layer's part
    // alone: the "close" of the layer below has to follow in either case. `: super()` only says
    // what happens anyway.
    product.Layer("Cache").Module("File", R"(refines class File { public:
    File() : super() { puts("fill"); }
    ~File() { if (m_bClean) return; puts("flush"); }
    bool m_bClean = false;
};)");
    product.Layer("Plain").Module("File", "refines class File { public: File() = default; ~File() = default; };");
    // The first object is destroyed through a File pointer, so the virtual of Base has to be on
    // the composed destructor for "sub" to appear; "flush" and "close" follow. The second sets
    // m_bClean, so it prints "close" without "flush". The defaulted pair in Plain prints nothing.
    EXPECT_EQ(product.Run(R"(struct Sub : File { ~Sub() { puts("sub"); } };
                             File* f = new Sub; delete f; File g; g.m_bClean = true;)",
                          "", kStrict),
              "open\nfill\nsub\nflush\nclose\nopen\nfill\nclose\n");

    // A defaulted one adds nothing, nor takes away what the one below may throw; nor does one with code.
    Product throwing;
    // The destructor of Base may throw and its constructor may not. A destructor is noexcept
    // unless it says otherwise, so if the noexcept(false) did not reach the composed one, the
    // throw would end the program instead of reaching the handler.
    throwing.Layer("Base").Module("Guard", R"(#include <stdexcept>
class Guard { public:
    Guard() noexcept {}
    ~Guard() noexcept(false) { throw std::runtime_error("flush failed"); }
};)");
    throwing.Layer("Plain").Module("Guard", "refines class Guard { public: Guard() = default; ~Guard() = default; };");
    // This destructor has code and is defined after the class, with no noexcept of its own. It
    // prints "logged" before the one below throws, which fixes the order of the two lines.
    throwing.Layer("Logged").Module("Guard", R"(refines class Guard { public: ~Guard(); };
inline Guard::~Guard() { puts("logged"); })");
    throwing.Layer("Again").Module("Guard", "refines class Guard { public: ~Guard() = default; };");
    // The constructor alone, without the destructor that a trait would ask of too.
    EXPECT_EQ(throwing.Run(R"(static_assert(noexcept(::new (static_cast<void*>(nullptr)) Guard));
        try { Guard g; } catch (const std::exception& e) { puts(e.what()); })",
                           "", std::string(kStrict) + " -include new -Wno-unevaluated-expression"),
              "logged\nflush failed\n");

    // So does a defaulted copy or move constructor over one with code; a defaulted assignment replaces the code below.
    Product copied;
    // The copy constructor adds one and prints, the move constructor empties its source, and the
    // assignment prints but copies nothing, so the numbers printed below tell which of them ran.
    copied.Layer("Base").Module("X", R"(class X { public:
    X() = default;
    X(const X& o) : m_N(o.m_N + 1) { puts("copy"); }
    X(X&& o) noexcept : m_N(o.m_N) { o.m_N = 0; }
    X& operator=(const X&) { puts("assign"); return *this; }
    int m_N = 3;
};)");
    copied.Layer("Plain").Module(
        "X",
        "refines class X { public: X(const X&) = default; X(X&&) = default;\nX& operator=(const X&) = default; };");
    EXPECT_THAT(copied.Compose().output,
                HasSubstr("Plain/X.h(2) : warning: defaulted operator = replaces that of layer Base, so that the class "
                          "goes without the code of that layer, and has what the compiler makes of it"));
    // x starts at 3. Copying runs the code of Base, so it prints "copy" and y is 4; moving gives z
    // 3 and sets x to 0. The defaulted assignment copies the member, so y becomes 3. Had the code
    // of Base run, "assign" would be printed and y would stay 4.
    EXPECT_EQ(copied.Run(R"(static_assert(std::is_nothrow_move_constructible_v<X>);
        X x; X y(x); X z(std::move(x)); y = z; printf("%d %d %d\n", y.m_N, x.m_N, z.m_N);)",
                         "", std::string(kStrict) + " -include type_traits -include utility"),
              "copy\n3 0 3\n");

    // A deleted one leaves the code below to a method that nothing calls, whose parameters draw no warning.
    Product deleted;
    // The copy constructor has an initialiser that reads its parameter. Once the layer above
    // deletes the constructor, that initialiser has no constructor to run in, and the strict flags
    // would complain of an unused o.
    deleted.Layer("Base").Module("X", "class X { public: X() = default; X(const X& o) : m_N(o.m_N) {} int m_N = 3; };");
    deleted.Layer("Sealed").Module("X", "refines class X { public: X(const X&) = delete; };");
    EXPECT_EQ(deleted.Run("static_assert(!std::is_copy_constructible_v<X>); printf(\"%d\", X().m_N);", "",
                          std::string(kStrict) + " -include type_traits"),
              "3");
}

// When no layer gives code for a special member, the composed class has to leave it to the
// compiler, so that it stays trivial, or noexcept, or usable, just as a single `= default` would
// make it.
TEST(StaticComposition, MemberThatEveryLayerDefaultsIsTheCompilersOwn)
{
    // Holds an int and a string, so a copy that left out a member would show in the output. The
    // move constructor is declared without noexcept here, and one of the cases adds it from above.
    constexpr const char* kPair = R"(#include <string>
#include <utility>
struct Pair {
    Pair(int a, std::string b) : m_A(a), m_B(b) {}
    Pair(const Pair&) = default;
    Pair(Pair&&) = default;
    Pair& operator=(const Pair&) = default;
    int m_A;
    std::string m_B;
};)";
    constexpr const char* kPrintPair = R"(printf("%d %s", b.m_A, b.m_B.c_str());)";
    struct Case {
        const char* name;
        const char* base;
        const char* top;
        std::string statements;
        const char* printed;
    };
    // Pt is the strictest case. With an empty body instead of the default, the trait in its
    // static_assert would be false, and `Pt p{}` would no longer set m_X to zero before it is
    // printed. For U, a holds 5, and both the copy and the object moved from it print 5.
    const Case cases[] = {
        {"Pair", kPair, "refines struct Pair { Pair(const Pair&) = default; };",
         std::string("Pair a(1, \"x\"); Pair b(a);") + kPrintPair, "1 x"},
        {"Pair", kPair, "refines struct Pair { Pair(Pair&&) noexcept = default; };",
         std::string("static_assert(std::is_nothrow_move_constructible_v<Pair>); Pair a(1, \"x\"); "
                     "Pair b(std::move(a));") +
             kPrintPair,
         "1 x"},
        {"Pair", kPair, "refines struct Pair { Pair& operator=(const Pair&) = default; };",
         std::string("Pair a(1, \"x\"); Pair b(0, \"\"); b = a;") + kPrintPair, "1 x"},
        // A defaulted member over a deleted one makes the class copyable and movable again, each member copied.
        {"U", "#include <utility>\nstruct U { U() = default; U(const U&) = delete; U(U&&) = delete; int m_V = 1; };",
         "refines struct U { U(const U&) = default; U(U&&) = default; };",
         R"(U a; a.m_V = 5; U b(a); U c(std::move(a)); printf("%d %d", b.m_V, c.m_V);)", "5 5"},
        {"Pt", "struct Pt { Pt() = default; Pt(int x) : m_X(x) {} int m_X; };",
         "refines struct Pt { Pt() = default; };",
         R"(static_assert(std::is_trivially_default_constructible_v<Pt>); Pt p{}; printf("%d", p.m_X);)", "0"},
        // Defaulted after the class, where the type behind the pointer is complete, the destructor stays there.
        {"Engine", R"(#include <memory>
class Engine { public:
    explicit Engine(int power);
    ~Engine();
    int Power() const;
private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};
struct Engine::Impl { int power; };
Engine::Engine(int power) : m_Impl(new Impl{power}) {}
Engine::~Engine() = default;
int Engine::Power() const { return m_Impl->power; })",
         "refines class Engine { public: ~Engine() = default; };", R"(printf("%d", Engine(5).Power());)", "5"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.top);
        Product product;
        product.Layer("Base").Module(expected.name, expected.base);
        product.Layer("More").Module(expected.name, expected.top);
        // A default that a layer with code replaces draws a warning elsewhere. Here a default
        // stands over a default, or over a deleted member, and nothing is lost that would need
        // one.
        EXPECT_THAT(product.Compose().output, Not(HasSubstr("warning")));
        EXPECT_EQ(product.Run(expected.statements, "", std::string(kStrict) + " -include type_traits"),
                  expected.printed);
    }
}

// A constructor's bodies in the various layers work on the same parameter objects. What one body
// changes, the next one up sees, and a type that cannot be copied, such as unique_ptr, can still
// be read in each of them.
TEST(StaticComposition, ConstructorBodiesOfAllLayersSeeTheObjectsThatTheConstructorWasGiven)
{
    Product product;
    // The body of Base changes each of its parameters: it increments both the pointed-to int and
    // n, multiplies the pack by ten, writes into the array and appends to the string. The default
    // n = 2 stands only here and has to be carried up to the constructor of Top.
    product.Layer("Base").Module("Box", R"(#include <memory>
#include <string>
class Box { public:
    Box(std::unique_ptr<int> p, int n = 2);
    template <class... Ts> Box(char, Ts... ts) { ((ts *= 10), ...); }
    Box(const char* const s, int a[2]) { a[0] = 1; printf("base %s\n", s); }
    Box(std::string s) { s += "!"; printf("base %s\n", s.c_str()); }
};
Box::Box(std::unique_ptr<int> p, int n) { ++*p; ++n; printf("base %d %d\n", *p, n); })");
    // Mid names its pack us where Base says ts, and refines two of the four constructors. For the
    // others, the layers Base and Top are direct neighbours.
    product.Layer("Mid").Module("Box", R"(refines class Box { public:
    Box(std::unique_ptr<int> p, int n) { printf("mid %d %d\n", *p, n); }
    template <class... Us> Box(char c, Us... us) { printf("mid %c", c); ((printf(" %d", us)), ...); puts(""); }
};)");
    // A const parameter above one that is not stays a copy below.
    product.Layer("Top").Module("Box", R"(refines class Box { public:
    Box(std::unique_ptr<int> q, int n);
    template <class... Vs> Box(char, Vs... vs) { printf("top %d\n", (vs + ...)); }
    Box(const char* const s, int a[2]) { printf("top %s %d\n", s, a[0]); }
    Box(const std::string s) { printf("top %s\n", s.c_str()); }
};
Box::Box(std::unique_ptr<int> q, int n) { printf("top %d %d\n", *q, n); })");
    // a begins with 5 and the default 2, and after the body of Base each layer prints 6 and 3. The
    // pack 1, 2 becomes 10, 20 for Mid and sums to 30 in Top. The array's first element, 7, is 1
    // by the time Top reads it. For d, Top keeps its const parameter, so it prints "d" although
    // Base printed "d!".
    EXPECT_EQ(product.Run(R"(Box a(std::make_unique<int>(5)); Box b('c', 1, 2); int both[2] = {7, 8}; Box c("s", both);
                             Box d(std::string("d"));)",
                          "", kStrict),
              "base 6 3\nmid 6 3\ntop 6 3\nmid c 10 20\ntop 30\nbase s\ntop s 1\nbase d!\ntop d\n");
}

// A pure function may have a body, but only one that is written outside the class. As the
// refinements here define theirs after the class as well, the composed declarations can keep `=
// 0`, and the class stays abstract.
TEST(StaticComposition, PureFunctionsThatTheLayersDefineAfterTheClassKeepItAbstract)
{
    Product product;
    product.Layer("Base").Module("File", R"(class File { public:
    virtual ~File() = 0;
    virtual int Size() const = 0;
};
File::~File() { puts("close"); }
int File::Size() const { return 1; })");
    // The raw string breaks off inside `puts("`, the layer's name is put in, and the next raw
    // string goes on with the closing quote. So the destructor of Cache prints "Cache" and that of
    // Log prints "Log", from one text.
    for (const char* layer : {"Cache", "Log"})
        product.Layer(layer).Module("File", std::string(R"(refines class File { public:
    ~File();
    int Size() const;
};
File::~File() { puts(")") + layer + R"("); }
int File::Size() const { return super::Size() * 2; })");
    // File::Size() is 1 in Base, 2 in Cache and 4 in Log, and Disk adds one, which makes 5. The
    // temporary lives to the end of the statement, so the 5 is printed before the destructors,
    // which run Log, Cache, Base.
    EXPECT_EQ(product.Run(R"(static_assert(std::is_abstract_v<File>);
        struct Disk : File { int Size() const override { return File::Size() + 1; } };
        printf("%d\n", Disk().Size());)",
                          "", std::string(kStrict) + " -include type_traits"),
              "5\nLog\nCache\nclose\n");
}

// When control reaches the end of a handler of a constructor's function try block, the language
// throws the exception again. Moved into an ordinary method, the same handler would swallow it, so
// the composer has to keep that effect.
TEST(StaticComposition, HandlersOfAConstructorsTryBlockStillThrowAgain)
{
    Product product;
    product.Layer("Base").Module("File", R"(class File { public:
    File() try { throw 1; } catch (int) { puts("caught"); } catch (...) {}
    ~File() try { puts("close"); } catch (...) {}
};)");
    product.Layer("Log").Module("File", R"(refines class File { public:
    File() { puts("logged"); }
    ~File() { puts("unlogged"); }
};)");
    // Base throws 1 and its handler prints "caught"; the exception goes on, so the body of Log
    // does not run and the outer handler prints "failed". The object was never complete, so no
    // destructor runs either, and neither "logged" nor "close" appears.
    EXPECT_EQ(product.Run(R"(try { File f; } catch (int) { puts("failed"); })", "", kStrict), "caught\nfailed\n");
}

// The initialisers of the lower layers move up to the one real constructor, which may name its
// parameters differently. Each has to go on meaning what it meant where it was written, whatever
// names the top constructor brings into scope.
TEST(StaticComposition, InitialisersKeepTheirMeaningAtTheTopConstructor)
{
    Product product;
    // `d(depth)` reads the global constant 9, `h(h)` sets the member from the parameter, and
    // `this->w * h` multiplies the member w by the parameter h. The body then reads name and p, so
    // the parameters must not have been used up on the way.
    product.Layer("Base")
        .Module("Unit", "struct Unit { static int Get() { return 1; } };")
        .Module("Box", R"(#include <memory>
#include <string>
const int depth = 9;
class Box { public:
    Box(int w, int h, std::string name, std::unique_ptr<int>);
    int w, h, d, area, tag; std::string name;
};
Box::Box(int w, int h, std::string name, std::unique_ptr<int> p)
    : w{w * Unit::Get()}, h(h), d(depth), area(this->w * h), tag(1) { printf("%s %d ", name.c_str(), *p); })");
    // The two parameters swap their names here: what this layer calls h is the first argument,
    // which Base calls w. A text copied up without renaming would compute with the wrong one of
    // the two.
    product.Layer("Swap").Module("Box", R"(refines class Box { public:
    Box(int h, int w, std::string, std::unique_ptr<int>) : sum(h - w) {}
    int sum;
};)");
    // The first parameter is called depth here, which would hide the global constant from the
    // moved `d(depth)`. The initialiser tag(2) takes the place of tag(1) from Base, as a
    // constructor may initialise a member only once.
    product.Layer("Top").Module("Box", R"(refines class Box { public:
    Box(int depth, int, std::string text, std::unique_ptr<int>) : tag(2) { name = text; }
};)");
    // With 5 and 3: w is 5 * 1, h is 3, d is the global 9 and not the argument 5, area is 15, tag
    // is 2 from Top, and sum is 5 - 3 = 2. The body of Base prints the name and the 4 first, while
    // the member name is still empty.
    EXPECT_EQ(product.Run(R"(Box b(5, 3, "a rather long name for a box", std::make_unique<int>(4));
        printf("%d %d %d %d %d %d %s", b.w, b.h, b.d, b.area, b.tag, b.sum, b.name.c_str());)",
                          "", kStrict),
              "a rather long name for a box 4 5 3 9 15 2 2 a rather long name for a box");

    // Parameters, packs too, that only the moved initialisers used draw no warning in the constructor left behind.
    Product pack;
    // n and a are read only in the initialiser, which moves away. M(1, 'x', 2.0) has two arguments
    // in its pack, so m_N starts as 1 + 2 = 3, and the body of Top multiplies it by 2 to give 6.
    pack.Layer("Base").Module(
        "M", "struct M { template <class... A> M(int n, A&&... a) : m_N(n + sizeof...(a)) {} unsigned long m_N; };");
    pack.Layer("Top").Module("M",
                             "refines struct M { template <class... A> M(int, A&&... a) { m_N *= sizeof...(a); } };");
    EXPECT_EQ(pack.Run("printf(\"%lu\", M(1, 'x', 2.0).m_N);", "", kStrict), "6");
}

TEST(StaticComposition, BaseInitialisersGiveWayByTheBaseTheyName)
{
    // However a layer names the base, its initialiser is that base's, and the bases come first in the head's order.
    Product product;
    product.Layer("Base")
        .Module("A", "struct A { A(int n) : a(n) {} int a; };")
        .Module("B", "template <class T> struct B { B(T n) : b(n) {} T b; };")
        .Module("Job", R"(#include "A.h"
#include "B.h"
class Job : public A, public B<int> { using Super = B<int>;
public: Job() : A(1), Super(1), n(1) {} int n; };)");
    // This layer lists the field in front of the base, and the next one writes the base with the
    // global scope, while the lowest uses the alias Super. Under the strict flags a list that is
    // out of the class's order would not build.
    product.Layer("Mid").Module("Job", "refines class Job { public: Job() : n(2), A(2) {} };");
    product.Layer("Top").Module("Job", "refines class Job { public: Job() : ::B<int>(3) {} };");
    // A was given 1 and then 2, so 2 counts. B<int> was given 1 through Super and 3 by Top, so 3
    // counts. n was given 1 and then 2.
    EXPECT_EQ(product.Run(R"(Job job; printf("%d %d %d", job.a, job.b, job.n);)", "", kStrict), "2 3 2");

    // The comments around an initialiser that gives way stay.
    Product commented;
    // The comments sit in awkward places: behind the comma of an entry, behind the entry without a
    // comma, and on both sides of the last entry. Taking out an entry's text and its comma must
    // leave them whole, and must not let a line comment swallow what follows.
    commented.Layer("Base").Module("R", R"(class R { public:
    R() : a(1), // the first
          b(2)  // the second
        , c(3) {}
    R(int) : a(1), /* before the last */ c(3) /* behind the last */ {}
    int a, b, c; };)");
    commented.Layer("Top").Module("R", "refines class R { public: R() : b(20) {} R(int) : c(30) {} };");
    // r has b from Top, 20, between the 1 and 3 of Base. s uses the other constructor, where c
    // becomes 30.
    EXPECT_EQ(commented.Run(R"(R r, s(1); printf("%d %d %d %d", r.a, r.b, r.c, s.c);)", "", kStrict), "1 20 3 30");
    for (const char* comment : {"// the first", "// the second", "/* before the last */", "/* behind the last */"})
        EXPECT_THAT(commented.Read("out/R.h"), HasSubstr(comment));
}

// An initialiser that stands in a conditional has to keep that condition when it moves up. Here
// the field c exists only without NO_C, so an unconditional `c(3)` would not compile with -DNO_C.
TEST(StaticComposition, InitialiserUnderAnIfStaysThere)
{
    Product product;
    product.Layer("Base").Module("R", R"(class R { public:
    R() : a(1), b(2)
#ifndef NO_C
        , c(3)
#endif
    {}
    int a, b;
#ifndef NO_C
    int c;
#endif
};)");
    // a gets a new value in front of the conditional and d is a new field behind it. Both lists
    // have to be joined around the #ifndef without losing a comma in either state of the macro.
    product.Layer("Top").Module("R", "refines class R { public: R() : d(4), a(5) {} int d; };");
    for (const std::string flags : {"", "-DNO_C"})
        EXPECT_EQ(product.Run(R"(R r; printf("%d %d %d", r.a, r.b, r.d);)", "", flags + " " + kStrict), "5 2 4")
            << flags;

    // The higher initialiser takes the place of the lower one, in front of its conditional, in the class's order.
    Product inPlace;
    // m is initialised in Base only under WIDE, while the layer above always does it. The two must
    // not both remain, since under WIDE the member would then be initialised twice, which is an
    // error.
    inPlace.Layer("Base").Module("R", R"(class R { public:
    R(int v) : n(v)
#ifdef WIDE
        , m(2)
#endif
        , k(3) {}
    int n, m = -1, k;
};)");
    inPlace.Layer("Top").Module("R", "refines class R { public: R(int w) : m(w * 10) {} };");
    // n is 4, k is 3, and m is 4 * 10 = 40 with or without WIDE. Without WIDE the entry of Base
    // was not compiled at all, and its default of -1 does not show either, as Top initialises m.
    for (const std::string flags : {"", "-DWIDE"})
        EXPECT_EQ(inPlace.Run(R"(R r(4); printf("%d %d %d", r.n, r.m, r.k);)", "", flags + " " + kStrict), "4 40 3")
            << flags;
}

// Where the list of a layer splits into branches, an initialiser of the other layer may have to
// give way in each of them. What is left over in a branch, such as j, stays under its condition.
TEST(StaticComposition, InitialisersGiveWayInEveryBranch)
{
    Product product;
    product.Layer("Base").Module("R", R"(class R { public:
    R(int a) : n(a)
#ifdef WIDE
        , m(a + 1), j(a)
#else
        , m(a + 2), j(-a)
#endif
        , k(a)
    {}
    int n, m, j, k;
};)");
    // Each way through this chain, the #else included, has an entry for k, so the single `k(a)` of
    // Base can be dropped whatever the macros are. Without the #else there would be a build in
    // which k had no initialiser from either layer.
    product.Layer("Top").Module("R", R"(refines class R { public:
    R(int b) : m(b * 10)
#ifdef WIDE
        , k(b + 100)
#elif defined(NARROW)
        , k(b + 200)
#else
        , k(b + 300)
#endif
    {}
};)");
    // With 3 as the argument, n is 3 and m is always 30 from Top. Without macros j is -3 and k is
    // 303; WIDE turns j into 3 and k into 103; NARROW leaves Base in its #else branch, so j is -3
    // again, and k is 203.
    for (const auto& [flags, printed] :
         {std::pair{"", "3 30 -3 303"}, {"-DWIDE", "3 30 3 103"}, {"-DNARROW", "3 30 -3 203"}})
        EXPECT_EQ(product.Run(R"(R r(3); printf("%d %d %d %d", r.n, r.m, r.j, r.k);)", "", flags), printed) << flags;

    // A conditional inside a branch covers that branch where each of its own branches has an entry too.
    Product nested;
    // Base gives m(2) unconditionally. Above, the branch for WIDE holds a further conditional with
    // an entry in both of its halves, so m is covered there too. Were the inner #else left out,
    // this would be an error instead.
    nested.Layer("Base").Module("R", "class R { public: R(int a) : n(a), m(2) {} int n, m; };");
    nested.Layer("Top").Module("R", R"(refines class R { public:
    R(int b) : n(b + 1)
#ifdef WIDE
# ifdef NARROW
        , m(10)
# else
        , m(20)
# endif
#else
        , m(30)
#endif
    {}
};)");
    // n is 3 + 1 = 4 in each build. m is 30 without WIDE, 20 with WIDE alone and 10 with both
    // macros, and never the 2 of Base.
    for (const auto& [flags, printed] : {std::pair{"", "4 30"}, {"-DWIDE", "4 20"}, {"-DWIDE -DNARROW", "4 10"}})
        EXPECT_EQ(nested.Run(R"(R r(3); printf("%d %d", r.n, r.m);)", "", flags), printed) << flags;
}

// The forms of a conditional list that the guide asks for: a comma in front of each entry in its branch, the
// conditional inside the parentheses, and a higher initialiser under the condition of the lower one.
TEST(StaticComposition, InitialisersInTheGuidesFormsGiveWay)
{
    // Three of the four cases print the same two fields, so the statement is shared; the others
    // write their own.
    const char* const nm = R"(printf("%d %d", r.n, r.m);)";
    // Each entry gives the constructor of Base, that of Top, the printing statement, and the
    // output without and with A. In the first, n is 10 from Top, and m is its default -1 until A
    // brings in m(2). In the third, the whole conditional lies between the parentheses of n, so it
    // goes when n gives way. In the last, Top replaces h under the same condition, so H() is 0
    // without A and 20 with it.
    for (const auto& [base, top, shows, printed, printedWithA] : {
             std::tuple{"R() : n(1)\n#ifdef A\n  , m(2)\n#endif\n  {}", "R() : n(10) {}", nm, "10 -1", "10 2"},
             {"R() : n(1)\n#ifdef A\n  , m(2)\n#endif\n  , k(3) {}", "R() : n(10), k(30) {}",
              R"(printf("%d %d %d", r.n, r.m, r.k);)", "10 -1 30", "10 2 30"},
             {"R() : n(\n#ifdef A\n  1\n#else\n  2\n#endif\n  ), m(3) {}", "R() : n(10), m(30) {}", nm, "10 30",
              "10 30"},
             {"R() : n(1)\n#ifdef A\n  , h(2)\n#endif\n  {}", "R() : k(5)\n#ifdef A\n  , h(20)\n#endif\n  {}",
              R"(printf("%d %d %d", r.n, r.H(), r.k);)", "1 0 5", "1 20 5"},
         }) {
        Product product;
        // The field h exists only under A, and H() gives 0 in its place otherwise, so that one
        // printing statement compiles in both builds. m and k have defaults, which show where no
        // initialiser ran.
        product.Layer("Base").Module("R", std::string("class R { public:\n  ") + base +
                                              "\n  int n, m = -1;\n#ifdef A\n  int h;\n  int H() const { return h; }"
                                              "\n#else\n  int H() const { return 0; }\n#endif\n  int k = 0;\n};");
        product.Layer("Top").Module("R", std::string("refines class R { public:\n  ") + top + "\n};");
        EXPECT_EQ(product.Run(std::string("R r; ") + shows), printed) << base;
        // The same product is built a second time with the macro set, as one composed text has to
        // serve both states of A.
        EXPECT_EQ(product.Run(std::string("R r; ") + shows, "", "-DA"), printedWithA) << base;
    }
}

// The initialisers of all layers end up in one constructor and run in the order of the fields. If
// a lower layer's initialiser moves a parameter away, a higher one that reads it later finds an
// emptied object, which the composer warns of.
TEST(StaticComposition, AParameterMovedAwayIsReportedOnlyWhereAnotherLayerReadsItsValue)
{
    // The third element says whether the warning is due. In the first entry a is built from the
    // moved s before b asks for s.substr(1). The second hides the read in a lambda that captures
    // s, and the third moves a vector whose element type holds a star, which does not make the
    // parameter itself a pointer.
    for (const auto& [base, top, warns] : {
             std::tuple{"X(std::string s) : a(std::move(s)) {}", "X(std::string s) : b(s.substr(1)) {}", true},
             {"X(std::string s) : a(std::move(s)) {}", "X(std::string s) : b([&] { return s; }()) {}", true},
             {"X(std::vector<const char*> s) : v(std::move(s)) {}", "X(std::vector<const char*> s) : w(s) {}", true},
             // Operands that are not evaluated, a lambda's own parameter, and a const object, which std::move copies.
             {"X(std::string s) : a(std::move(s)) {}",
              "X(std::string s) : b(std::to_string(sizeof(s) + alignof(decltype(s)) + noexcept(s.size()))) {}", false},
             {"X(std::string s) : a(std::move(s)) {}",
              R"(X(std::string s) : b([](std::string s) { return s; }("c")) {})", false},
             {"X(const std::string& s) : a(std::move(s)) {}", "X(const std::string& s) : b(s) {}", false},
             // A built-in arithmetic or pointer type, which std::move copies too.
             {"X(int s) : n(std::move(s)) {}", "X(int s) : m(s + 1) {}", false},
             {"X(std::string* s) : p(std::move(s)) {}", "X(std::string* s) : b(*s) {}", false},
         }) {
        Product product;
        // The fields serve all of the cases: each pair that a case uses, a and b, v and w, n and
        // m, p and b, is declared with the lower layer's field first, so the move comes before the
        // read.
        product.Layer("Base").Module(
            "X", std::string("#include <string>\n#include <utility>\n#include <vector>\n"
                             "class X { public:\n  ") +
                     base + "\n  std::string* p; std::string a, b; std::vector<const char*> v, w; int n, m;\n};");
        product.Layer("Top").Module("X", std::string("refines class X { public:\n  ") + top + "\n};");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        // The warning is searched for by its wording, and its presence is compared with what the
        // case expects. The exit code stays 0 both ways, as moving a parameter is reported but not
        // refused.
        EXPECT_EQ(outcome.output.find("moves parameter s away") != std::string::npos, warns) << top;
    }
}

// INIT_C(3) stands in the list like an entry, but which member it initialises shows only after
// expansion. The list still has to be joined with that of Base, whose a(1) moves up: a is 1, b is
// 2, c is 3.
TEST(StaticComposition, InitialiserListWithAMacroStaysAsWritten)
{
    Product product;
    product.Layer("Base").Module("R", "class R { public: R() : a(1) {} int a; };");
    product.Layer("Top").Module("R", R"(#define INIT_C(v) c(v)
refines class R { public: R() : b(2), INIT_C(3) {} int b, c; };)");
    EXPECT_EQ(product.Run(R"(R r; printf("%d %d %d", r.a, r.b, r.c);)", "", kStrict), "1 2 3");
}

// An operator's name consists of more than one token and may be written with or without blanks, so
// `operator+=`, `operator +=`, `operator [] ` and `operator ()` have to be recognised as the same
// names across the layers and behind super.
TEST(StaticComposition, OperatorsAreRefinedLikeMethods)
{
    Product product;
    product.Layer("Base").Module("Num", R"(class Num { public:
    Num& operator+=(int n) { v += n; return *this; }
    int operator()(int n) const { return v * n; }
    int operator[](int n) const;
    explicit operator bool() const { return v != 0; }
    int v = 0;
};
int Num::operator [] (int n) const { return v + n; })");
    product.Layer("Twice").Module("Num", R"(refines class Num { public:
    Num& operator +=(int n) { return super::operator+=(2 * n); }
    int operator()(int n) const { return 2 * super::operator ()(n); }
    int operator[](int n) const { return 2 * super::operator[](n); }
    explicit operator bool() const { return !super::operator bool(); }
};)");
    // This layer leaves += and the conversion alone. It reaches the operators below through member
    // pointers, once stored in a variable and once taken in place, so `&super::operator()` has to
    // name one method and not start a call.
    product.Layer("Tenfold").Module("Num", R"(refines class Num { public:
    int operator()(int n) const { auto call = &super::operator(); return 10 * (this->*call)(n); }
    int operator[](int n) const { return 10 * (this->*&super::operator[])(n); }
};)");
    // n += 2 passes 4 to Base, so v is 4. n(3) is 4 * 3 = 12, then 24, then 240. n[3] is 4 + 3 =
    // 7, then 14, then 140. bool(n) is true below and negated to 0.
    EXPECT_EQ(product.Run(R"(Num n; n += 2; printf("%d %d %d", n(3), n[3], bool(n));)", "", kStrict), "240 140 0");
}

// Only the topmost body is seen by callers, yet the lower layers may have declared that the method
// is virtual, static, deprecated, final or has default arguments. All of that has to stand on the
// composed declaration, whether the top layer repeats it or not.
TEST(StaticComposition, TopMethodKeepsWhatLowerLayersDeclared)
{
    Product product;
    // Shape mixes what has to be carried up: a default argument, `override final`, a pure method
    // with a comment inside its parameter list and fields on both sides on the same line, a pure
    // one that no layer refines, and a deprecated one defined after the class.
    product.Layer("Base")
        .Module("Root", "struct Root { virtual ~Root() {} virtual int Id() const { return 1; } };")
        .Module("Shape", R"(class Shape : public Root { public:
    virtual int Sides(int extra = 10) { return extra; }
    int Id() const override final { return super::Id() + 1; }
    int before = 1; virtual int Area( // in pixels
        int scale) const = 0; int after = 2;
    virtual int Color() = 0;
    [[deprecated("use Sides")]] int Old();
    static int Count() { return 7; }
};
[[deprecated("use Sides")]] inline int Shape::Old() { return 1; })");
    // Area gets a body here although Base declares it pure, and it reads the two fields that stand
    // on the same source lines as that declaration, so both have to survive its removal.
    product.Layer("Mid").Module("Shape", R"(refines class Shape { public:
    int Old() { return super::Old() + 1; }
    override int Sides(int extra) { return super::Sides(extra) + 1; }
    int Area(int scale) const { return before + after + scale; }
};)");
    // `super::Sides()` is called without an argument, so the default 10 must hold for the renamed
    // methods as well as for the composed one. Count() leaves out `static`, but the caller below
    // uses it without an object.
    product.Layer("Top").Module("Shape", R"(refines class Shape { public:
    override int Sides(int) { return super::Sides() + 1; }
    int Id() const { return super::Id() + 1; }
    int Old() { return super::Old() + 1; }
    int Count() { return super::Count() * 2; }
};)");
    // Shape::Sides() is 10, then 11, then 12, and Red adds its n, which is the default 10 again:
    // 22. Area(4) is -(1 + 2 + 4) = -7. Id() through Root gives 1 + 1 + 1 = 3, and Count() is 7 *
    // 2 = 14. Color() remains pure, which the static_assert checks.
    EXPECT_EQ(product.Run(R"(
        static_assert(__is_abstract(Shape));
        struct Red : Shape {
            int Color() override { return 5; }
            int Sides(int n) override { return Shape::Sides() + n; }
            int Area(int n) const override { return -Shape::Area(n); }
        } red;
        Shape& s = red; Root& r = red;
        printf("%d %d %d %d %d", s.Sides(), s.Area(4), s.Color(), r.Id(), Shape::Count());)",
                          "", std::string(kStrict) + " -Wsuggest-override"),
              "22 -7 5 3 14");
    EXPECT_THAT(product.Read("out/Shape.h"),
                AllOf(HasSubstr("// in pixels"), HasSubstr("int Id() const override final { return Base_Id() + 1; }"),
                      HasSubstr("[[deprecated(\"use Sides\")]] int Old() { return Mid_Old() + 1; }")));
    // The renamed method must not be deprecated: the layer above calls it, and under the strict
    // flags that call would fail the build with a warning about the class's own code.
    EXPECT_THAT(product.Read("out/Shape.cpp"), AllOf(HasSubstr("Shape::Base_Old()"), Not(HasSubstr("deprecated"))));

    // Without a base, a refinement's `override` means the method of the layer below, which the composed one is.
    Product alone;
    // Codec has no base class, so `override` on the composed method would override nothing, and
    // the compiler would refuse it. The word only says that a layer below has the method.
    // Decode(2) is 2, then 3, then 3 * 2 = 6.
    alone.Layer("Base").Module(
        "Codec", "struct Codec { virtual ~Codec() = default; virtual int Decode(int x) const { return x; } };");
    alone.Layer("Mid").Module(
        "Codec", "refines struct Codec { int Decode(int x) const override { return super::Decode(x) + 1; } };");
    alone.Layer("Top").Module(
        "Codec", "refines struct Codec { int Decode(int x) const override final { return super::Decode(x) * 2; } };");
    EXPECT_EQ(alone.Run("printf(\"%d\", Codec().Decode(2));", "", kStrict), "6");

    // So it does where the bases, and theirs, are classes of the product that declare no such method.
    Product based;
    // Now there is a base, and that base has one too. Tag does declare a method, but no Decode, so
    // the `override` of Mid still cannot be meant for a base class and has to go. The result is 2
    // + 1 = 3.
    based.Layer("Base")
        .Module("Tag", "struct Tag { int Id() const { return 0; } };")
        .Module("Named", "struct Named : Tag {};")
        .Module("Codec",
                "struct Codec : Named { virtual ~Codec() = default; virtual int Decode(int x) const { return x; "
                "} };");
    based.Layer("Mid").Module(
        "Codec", "refines struct Codec { int Decode(int x) const override { return super::Decode(x) + 1; } };");
    EXPECT_EQ(based.Run("printf(\"%d\", Codec().Decode(2));", "", kStrict), "3");

    // Or where they declare the name with other parameters only.
    Product overloaded;
    // Tag has a virtual Decode, but it takes a const char*. The int version in Codec overrides
    // nothing there, so finding the name in a base is not enough; the parameters have to be
    // compared too.
    overloaded.Layer("Base")
        .Module("Tag", "struct Tag { virtual ~Tag() = default; virtual int Decode(const char*) { return 0; } };")
        .Module("Codec", "struct Codec : Tag { using Tag::Decode; virtual int Decode(int x) const { return x; } };");
    overloaded.Layer("Mid").Module(
        "Codec", "refines struct Codec { int Decode(int x) const override { return super::Decode(x) + 1; } };");
    EXPECT_EQ(overloaded.Run("printf(\"%d\", Codec().Decode(2));", "", kStrict), "3");

    // A macro that the class's layers define as `override` leaves the renamed method too.
    Product spelled;
    // V really overrides the method of Iface, so the composed one keeps the word, spelled by the
    // macro. The renamed method of Base has a name that Iface does not know, and would not compile
    // if OVERRIDE stayed on it. V() is 3 + 10 = 13.
    spelled.Layer("Base")
        .Module("Iface", "struct Iface { virtual ~Iface() = default; virtual int V() const = 0; };")
        .Module(
            "Mac",
            "#define OVERRIDE override\nclass Mac : public Iface { public: int V() const OVERRIDE { return 3; } };");
    spelled.Layer("Mid").Module("Mac",
                                "refines class Mac { public: int V() const OVERRIDE { return super::V() + 10; } };");
    EXPECT_EQ(spelled.Run("printf(\"%d\", Mac().V());", "", kStrict), "13");
}

// __LINE__ and __FILE__ in a default argument take the place where the argument is written. The
// default moves to the declaration of the layer above, so a line directive has to point back to
// where Base wrote it.
TEST(StaticComposition, DefaultArgumentCarriedUpKeepsTheLineOfTheLayerThatWroteIt)
{
    Product product;
    product.Layer("Base").Module("Log", R"(#include <cstring>
class Log { public:
    int Where(int line = __LINE__, const char* file = __FILE__) { return 10 * line + !!std::strstr(file, "Base/"); }
};)");
    product.Layer("Ext").Module("Log",
                                "refines class Log { public:\n\n\n"
                                "    int Where(int line, const char* file) { return super::Where(line, file); }\n};");
    EXPECT_EQ(product.Run("printf(\"%d\", Log().Where());"), "31");
}

// The words that the composed method has to keep are hidden in macros here, so the composer must
// look up what each stands for. Read as plain unknown names, SHAPE_VIRTUAL or SHAPE_STATIC would
// be lost from the composed declaration.
TEST(StaticComposition, TopMethodKeepsSpecifiersThatMacrosOfTheClassSpell)
{
    // The macros stand in another layer's module than the refinement that reads them.
    Product product;
    product.Layer("Base").Module("Shape", R"(#include <type_traits>
#define SHAPE_VIRTUAL virtual
#define SHAPE_STATIC static
#define SHAPE_EXPLICIT explicit
#define SHAPE_INLINE inline
#define SHAPE_OLD [[deprecated("use Sides")]]
#define SHAPE_OVERRIDE override
#define SHAPE_CONST const
#define SHAPE_CONSTEXPR constexpr
class Shape { public:
    SHAPE_EXPLICIT Shape(int n) : m_N(n) {}
    SHAPE_VIRTUAL ~Shape() { printf("~shape "); }
    SHAPE_VIRTUAL int Sides() const { return m_N; }
    SHAPE_STATIC int Count() { return 1; }
    SHAPE_INLINE int Area() { return 2; }
    SHAPE_OLD int Old() { return 0; }
    int Get() SHAPE_CONST { return 3; }
    SHAPE_STATIC SHAPE_CONSTEXPR int Max() { return 5; }
    static constexpr int Unit() { return 1; }
    int m_N;
};)");
    // This layer repeats almost none of the specifiers and uses SHAPE_OVERRIDE, which only the
    // module of Base defines. Get() says const where Base uses SHAPE_CONST, and the two have to be
    // seen as the same method.
    product.Layer("Top").Module("Shape", R"(refines class Shape { public:
    Shape(int n) { m_N += n; }
    ~Shape() { printf("~top "); }
    int Sides() const SHAPE_OVERRIDE { return super::Sides() + 1; }
    int Count() { return super::Count() + 1; }
    int Area() { return super::Area() + 1; }
    int Old() { return super::Old() + 1; }
    int Get() const { return super::Get() + 1; }
    int Max() { return super::Max() + 1; }
    static int Unit() { return super::Unit() + 1; }
};)");
    // The constructor sets m_N to 2 and adds 2, so Shape::Sides() is 4 + 1 = 5 and Square makes it
    // 45. The static_assert needs constexpr on Max, and the last number is 0 only if the
    // constructor is still explicit. The delete through a Shape pointer prints all three
    // destructors only if the virtual was kept.
    EXPECT_EQ(product.Run(R"(
        static_assert(Shape::Max() == 6 && Shape::Unit() == 2);
        struct Square : Shape {
            Square() : Shape(2) {}
            ~Square() override { printf("~square "); }
            int Sides() const override { return 40 + Shape::Sides(); }
        };
        Shape* s = new Square;
        printf("%d %d %d %d %d ", s->Sides(), Shape::Count(), s->Area(), s->Get(),
               (int)std::is_convertible<int, Shape>::value);
        delete s;)",
                          "", kStrict),
              "45 2 3 4 0 ~square ~top ~shape ");
    EXPECT_THAT(product.Read("out/Shape.h"), HasSubstr("[[deprecated(\"use Sides\")]] int Old()"));

    // A macro that no module of the class defines is not expanded.
    Product foreign;
    foreign.Layer("Base").Module("Shape", R"(#include "virtual.h"
class Shape { public:
    SHAPE_VIRTUAL int Sides() const { return 1; }
};)");
    foreign.Layer("Base").File("virtual.h", "#define SHAPE_VIRTUAL virtual\n");
    foreign.Layer("Top").Module("Shape",
                                "refines class Shape { public: int Sides() const { return super::Sides(); } };");
    EXPECT_THAT(foreign.Compose().output,
                HasSubstr("Shape.h(3) : warning: the macro SHAPE_VIRTUAL in the head of Sides of layer Base is defined "
                          "outside the class's modules, and vesk does not expand it"));
}

// When a function's name stands inside brackets, as in `int (*Pick())(int)`, it is harder to tell
// where the declaration ends. Read too far, it would pick up the `virtual`, `static` or
// `[[nodiscard]]` of the member behind it.
TEST(StaticComposition, MethodReturningAFunctionPointerOrArrayReferenceKeepsOnlyItsOwnWords)
{
    // The name of each stands inside brackets; the words of the member after it are not its own.
    Product product;
    product.Layer("Base").Module("Grid", R"(inline int One(int) { return 1; }
class Grid { public:
    int (*Pick())(int) { return &One; }
    virtual ~Grid() = default;
    int (&Row())[2];
    static int Count() { return 3; }
    int (*Other())(int) { return &One; }
    [[nodiscard]] int Size() { return 2; }
    int m_Row[2] = {4, 5};
    int m_N = 0;
};
int (&Grid::Row())[2] { return m_Row; })");
    // Only Pick and Row count their calls in m_N. That also shows that Row did not become static
    // from the line after it, since a static method could not touch the field.
    product.Layer("Top").Module("Grid", R"(refines class Grid { public:
    int (*Pick())(int) { ++m_N; return super::Pick(); }
    int (&Row())[2] { ++m_N; return super::Row(); }
    int (*Other())(int) { return super::Other(); }
};)");
    // Hiding declares a Pick that returns a null pointer. As Pick is not virtual, the call through
    // the reference reaches Grid and One(7) gives 1. Other() is called for nothing, which would
    // fail under the strict flags if it had become nodiscard. The count of 2 is read in a second
    // statement, after both calls have ended.
    EXPECT_EQ(product.Run(R"(
        struct Hiding : Grid { int (*Pick())(int) { return nullptr; } } hiding;
        Grid& grid = hiding;
        grid.Other();
        printf("%d %d ", grid.Pick()(7), grid.Row()[1]);
        printf("%d %d", grid.m_N, Grid::Count());)",
                          "", kStrict),
              "1 5 2 3");
}

// Inside a method the object is an lvalue, even where the method is qualified with &&. A plain
// call of a renamed && method would therefore not compile, so the super call has to turn the
// object into an rvalue again, with its const and volatile.
TEST(StaticComposition, MethodsForRvaluesReachTheLayerBelow)
{
    Product product;
    product.Layer("Base").Module("Text", R"(struct Text {
    int Take() && { return 1; } int Take() const&& { return 2; } int Take() & { return 3; }
    int Take() volatile&& { return 4; } int Take() const volatile&& { return 5; }
};)");
    // super is reached in three spellings: behind an explicit std::move(*this), behind `this->`,
    // and bare. Each refinement differs from the others only in const, volatile and the & or &&,
    // so these decide which method below is meant.
    product.Layer("More").Module("Text", R"(refines struct Text {
    int Take() && { return std::move(*this).super::Take() * 10; }
    int Take() const&& { return super::Take() * 10; }
    int Take() & { return this->super::Take() * 10; }
    int Take() volatile&& { return super::Take() * 10; }
    int Take() const volatile&& { return super::Take() * 10; }
};)");
    // Each overload below returns its own digit, and the refinement multiplies it by ten. The
    // order 10 to 50 in the output shows that each call reached its own overload in both layers.
    EXPECT_EQ(product.Run(R"(const Text constant; Text text; volatile Text shared; const volatile Text both;
        printf("%d %d %d ", Text().Take(), static_cast<const Text&&>(constant).Take(), text.Take());
        printf("%d %d", std::move(shared).Take(), std::move(both).Take());)",
                          "", std::string(kStrict) + " -include utility"),
              "10 20 30 40 50");

    // A refinement without `&` refines the one overload below that has it, but cannot stand beside the others.
    Product unqualified;
    // C++ does not let overloads with the same parameters stand together when only some of them
    // have a ref-qualifier. The refinement takes over `const&`, but the untouched && version would
    // remain beside one without a qualifier, so this is refused with exit code 1.
    unqualified.Layer("Base").Module("Text",
                                     "struct Text { int Take() const& { return 1; } int Take() && { return 2; } };");
    unqualified.Layer("More").Module("Text", "refines struct Text {\nint Take() const { return super::Take(); } };");
    const Outcome outcome = unqualified.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                HasSubstr("More/Text.h(2) : error: Take of layer More has no ref-qualifier, but layer Base declares it "
                          "with the same parameters and &&, which it does not refine"));
    // Base is written again with the const& version alone. The same refinement is now accepted, as
    // no other overload is left for it to clash with, and it returns the 1 from below.
    unqualified.Layer("Base").Module("Text", "struct Text { int Take() const& { return 1; } };");
    EXPECT_EQ(unqualified.Run("Text text; printf(\"%d\", text.Take());"), "1");
}

// A constructor or conversion that is explicit in one layer must not start to convert silently
// because a layer above leaves the word out.
TEST(StaticComposition, ExplicitConversionsStayExplicit)
{
    Product product;
    product.Layer("Base").Module(
        "Size",
        "struct Size { explicit Size(int n) : n(n) {} explicit operator bool() const { return n > 0; } int n; };");
    // Neither the constructor nor the conversion repeats explicit. The constructor's body
    // multiplies n, which the initialiser of Base has set before it runs.
    product.Layer("More").Module("Size", R"(refines struct Size {
    Size(int) { n *= 10; }
    operator bool() const { return !super::operator bool(); }
};)");
    // Size(2) makes n 2 * 10 = 20. The conversion is true below, as 20 is above zero, and negated
    // to 0 here. The explicit bool(size) is allowed, while the static_assert checks that the
    // implicit forms are not.
    EXPECT_EQ(product.Run(R"(
        static_assert(!std::is_convertible_v<int, Size> && !std::is_convertible_v<Size, bool>);
        Size size(2);
        printf("%d %d", size.n, bool(size));)",
                          "", std::string(kStrict) + " -include type_traits"),
              "20 0");

    // A condition goes up with the word, and leaves the renamed methods with it.
    product.Layer("Base").Module(
        "Size",
        "struct Size { explicit(false) Size(int n) : n(n) {} explicit(true) operator bool() const { return n > 0; } "
        "int n; };");
    // explicit(false) allows the implicit `Size size = 3`, which gives 3 * 10 = 30, while
    // explicit(true) still forbids a silent conversion to bool. The layer More is the same as
    // before and says nothing of either.
    EXPECT_EQ(product.Run(R"(
        static_assert(std::is_convertible_v<int, Size> && !std::is_convertible_v<Size, bool>);
        Size size = 3;
        printf("%d %d", size.n, bool(size));)",
                          "", std::string(kStrict) + " -std=c++20 -include type_traits"),
              "30 0");

    // A conversion template gives its step below the type, which no argument would let it deduce.
    Product convert;
    // The template below returns 42 in the asked type, and the layer above adds one. As a
    // conversion function has no arguments, the call of the renamed method has to state T itself;
    // the int and the double output show that it passes on the right one.
    convert.Layer("Base").Module("Val",
                                 "struct Val { template <class T> explicit operator T() const { return T(42); } };");
    convert.Layer("More").Module("Val", "refines struct Val { template <class T> explicit operator T() const { return "
                                        "super::operator T() + T(1); } };");
    EXPECT_EQ(convert.Run("printf(\"%d %.1f\", int(Val()), double(Val()));", "", kStrict), "43 43.0");
}

// Each layer may add bases, and they are gathered into the one head of the composed class. A base
// that two layers name must appear there only once, since a class may not list the same direct
// base twice.
TEST(StaticComposition, BasesOfEveryLayerReachTheHeadOnce)
{
    Product product;
    product.Layer("Base").Module("A", "struct A { int a = 1; };").Module("X", "class X {};");
    // The comma in std::map<int, char> separates template arguments, not bases, so this head adds
    // two bases and not three. The comments stand in the head itself and within the entry of A.
    product.Layer("One").Module(
        "X", "#include <map>\nrefines class X /* head */ : public /* why */ A, public std::map<int, char> {};");
    product.Layer("Two").Module("B", "struct B { int b = 2; };").Module("X", "refines struct X : A, virtual B {};");
    // a comes from A, which both refinements name, b from the virtual base of Two, and the element
    // from the map that One added.
    EXPECT_EQ(product.Run(R"(X x; x[1] = 'c'; printf("%d %d %c", x.a, x.b, x.at(1));)"), "1 2 c");
    // A comment of the head stays, once, and so does one in the entry of a base.
    const std::string header = product.Read("out/X.h");
    // The first and the last place where the comment is found are compared, so a doubled comment
    // fails. Both searches would also agree if it were absent, which is why its presence is
    // checked separately afterwards.
    for (const char* comment : {"/* head */", "/* why */"})
        EXPECT_EQ(header.find(comment), header.rfind(comment)) << comment;
    EXPECT_THAT(header, AllOf(HasSubstr("/* head */"), HasSubstr("/* why */")));
}

// With no layer below that has the method, super means the base classes. With several bases the
// composer has to find out which one has it, also when one of them is a class that it does not
// compose, such as std::runtime_error.
TEST(StaticComposition, SuperInTheLowestModuleReachesTheBaseThatHasTheMethod)
{
    Product product;
    product.Layer("Base")
        .Module("Shape", "struct Shape { int Area() const { return 3; } };")
        .Module("Named", "struct Named { const char* Name() const { return \"named\"; } };")
        .Module("Circle", R"(#include <stdexcept>
struct Circle : Shape, std::runtime_error, Named {
    Circle() : std::runtime_error("what") {}
    int Area() const { return 2 * super::Area(); }
    const char* Name() const { return super::Name(); }
    const char* what() const noexcept override { return super::what(); }
};)");
    // Area() is 2 * 3 = 6 through Shape and Name() comes from Named. Neither of these two has
    // what(), so the call goes to the standard exception, which returns the text it was built
    // with.
    EXPECT_EQ(product.Run(R"(Circle c; printf("%d %s %s", c.Area(), c.Name(), c.what());)"), "6 named what");

    // A base of a base has it; a base that a higher layer adds counts too.
    product.Layer("Base").Module("Root", "struct Root { int Zed() { return 7; } };");
    product.Layer("Base").Module("Named", "struct Named : Root {};");
    product.Layer("Base").Module("Circle", "struct Circle : Shape { int Zed() { return super::Zed(); } };");
    // Circle itself has only Shape as its base, which has no Zed. The super call in the lowest
    // module can be resolved only because this layer adds Named, which in turn has Zed from Root.
    product.Layer("Top").Module("Circle", "refines struct Circle : Named {};");
    EXPECT_EQ(product.Run("printf(\"%d\", Circle().Zed());"), "7");

    // Not a call that a refinement means for the layer below, which it misses by its `const` or its name, where the
    // bases are classes of the product that lack the name, or have it with the right `const`.
    const std::pair<const char*, const char*> misses[] = {
        {"refines struct Circle {\nint Area() { return super::Area(); } };",
         "Top/Circle.h(2) : error: invalid call to super - the method below is Area() const, which this one does not "
         "refine: give it the same const, or call Shape::Area to reach the base class\n"},
        {"refines struct Circle {\nint GetArea() const { return super::GetArea(); } };",
         "Top/Circle.h(2) : error: invalid call to super - neither a layer below nor the base class Shape declares "
         "GetArea\n"},
    };
    // The Base layer is set up so that a silent fallback to the base class would compile in the
    // first case and return the 3 of Shape, skipping the 2 of Circle. An error is wanted instead.
    for (const auto& [refinement, message] : misses) {
        Product missed;
        missed.Layer("Base")
            .Module("Shape", "struct Shape { int Area() const { return 3; } };")
            .Module("Circle", "struct Circle : Shape { int Area() const { return 2; } int Getarea() const; };");
        missed.Layer("Top").Module("Circle", refinement);
        const Outcome outcome = missed.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(message));
    }
}

// Two templates may differ only in their requires clause. A refinement without one names both
// alike, so the composer could not tell which of them it is meant to extend.
TEST(StaticComposition, OverloadsThatOnlyConstraintsTellApartAreNotRefinedAsOne)
{
    Product product;
    product.Layer("Base").Module("X", R"(#include <concepts>
struct X {
    template <class T> int B(T) { return 1; }
    template <class T> requires std::integral<T> int B(T) { return 2; }
};)");
    // Without a refinement both overloads stay. For the int the constrained one is preferred and
    // gives 2; 1.5 does not satisfy the constraint, so the other gives 1.
    EXPECT_EQ(product.Run("printf(\"%d %d\", X().B(1), X().B(1.5));", "", "-std=c++20"), "2 1");
    product.Layer("Top").Module("X", "refines struct X { template <class T> int B(T t) { return super::B(t); } };");
    EXPECT_THAT(product.Compose().output, HasSubstr("X.h(3) : error: the overloads of B in layer Base differ only in "
                                                    "their constraints, which a refinement cannot tell apart"));

    // Base is written again, with each of the two templates in a branch of its own, while Top
    // keeps its refinement. A build sees only one of them, so the refinement is no longer
    // ambiguous.
    product.Layer("Base").Module("X", R"(#include <concepts>
struct X {
#ifdef WHOLE
    template <class T> requires std::integral<T> int B(T) { return 2; }
#else
    template <class T> requires std::floating_point<T> int B(T) { return 3; }
#endif
};)");
    EXPECT_EQ(product.Compose().exitCode, 0) << "only one of them is compiled";
}

// Covers class templates, member templates and both together. Parameters are matched by their
// position, so text that moves between layers has to be rewritten with the names that hold at its
// new place.
TEST(StaticComposition, TemplateClassesAndMethodsAreRefined)
{
    Product product;
    product.Layer("Base").Module("Cell", R"(template <class T> class Cell { public:
    Cell(T value) : m_Value(value) {}
    template <class... Args> T Sum(Args&&... args) { return (m_Value + ... + args); }
    T m_Value;
};)");
    product.Layer("Twice").Module("Cell", R"(template <class T> refines class Cell { public:
    Cell(T start) { m_Value += start; }
    template <class... Args> T Sum(Args&&... args) { return 2 * super::Sum(args...); }
};)");
    // The initialiser sets m_Value to 1.5 and the body adds 1.5, which gives 3. Sum(1, 2) is 3 + 1
    // + 2 = 6 below and is doubled to 12.
    EXPECT_EQ(product.Run(R"(printf("%g", Cell<double>(1.5).Sum(1, 2));)", "", kStrict), "12");

    // Member templates are the same by the places of their parameters, whatever their names; the initialisers,
    // default arguments and conditions of `explicit` that move up name them as the layer above does.
    Product renamed;
    // Each layer gives its template parameters other names: T and N here, V and L in Mid, U and M
    // in Top. The condition of explicit, the initialiser with its forward and the default k =
    // sizeof(T) are written with T and have to become U at the top.
    renamed.Layer("Base").Module("X", R"(#include <utility>
class X { public:
    template <class T> explicit(sizeof(T) > 4) X(T&& v) : m_V(int(std::forward<T>(v))) {}
    template <class T, int N> int Put(const T& t, int k = sizeof(T)) { return int(t) * N + k; }
    int m_V;
};)");
    renamed.Layer("Mid").Module("X", R"(refines class X { public:
    template <class V, int L> int Put(const V& v, int k) { return super::template Put<V, L>(v, k); }
};)");
    renamed.Layer("Top").Module("X", R"(refines class X { public:
    template <class U> X(U&& v) { m_V += int(v); }
    template <class U, int M> int Put(const U& u, int k) { return super::template Put<U, M>(u, k) + 1; }
};)");
    // An int of 4 bytes converts implicitly, a double of 8 does not, so the condition went up with
    // the right name. X(2.5) is 2 + 2 = 4. Put<double, 3>(2.0) takes sizeof(double), 8, as its
    // default k, so it is 2 * 3 + 8 = 14, plus 1 is 15.
    EXPECT_EQ(renamed.Run(R"(static_assert(std::is_convertible_v<int, X> && !std::is_convertible_v<double, X>);
        printf("%d %d", X(2.5).m_V, X(0).Put<double, 3>(2.0));)",
                          "", std::string(kStrict) + " -std=c++20 -include type_traits"),
              "4 15");

    // So are those of a class template that a definition after the class names otherwise.
    Product renamedClass;
    // Here the class template's own parameter changes its name: T in the class, U and V in the
    // definitions behind it. They still have to be matched with their declarations, which the
    // absence of a warning shows.
    renamedClass.Layer("Base").Module("Bx",
                                      "template <class T> class Bx { public: T Get(T x) const;\n"
                                      "Bx() = default; bool Same(const Bx&) const { return true; } int m_N = 0; };\n"
                                      "template <class U> U Bx<U>::Get(U x) const { return x + U{1}; }");
    renamedClass.Layer("Top").Module(
        "Bx", "template <class T> refines class Bx { public: T Get(T x) const;\n"
              "Bx(const Bx& o); bool Same(const Bx& o) const; };\n"
              "template <class V> V Bx<V>::Get(V x) const { return super::Get(x) * V{10}; }\n"
              "template <class V> Bx<V>::Bx(const Bx<V>& o) : m_N(o.m_N + 1) {}\n"
              "template <class V> bool Bx<V>::Same(const Bx<V>& o) const { return !super::Same(o); }");
    const Outcome composed = renamedClass.Compose();
    EXPECT_THAT(composed.output, Not(HasSubstr("warning")));
    // Get(2) is 2 + 1 = 3 and then 3 * 10 = 30. The copy has m_N 0 + 1 = 1. Same() is true below
    // and negated to 0.
    EXPECT_EQ(
        renamedClass.Run(R"(Bx<int> b; Bx<int> c(b); printf("%d %d %d", b.Get(2), c.m_N, c.Same(b));)", "", kStrict),
        "30 1 0");

    // The initialisers that move up name the class template's parameters as the constructor above does.
    Product pool;
    // The constructor of Base is defined after the class with A and K, that of Mid with U and M,
    // while Top defines its own inside the class with T and N. Both initialisers that move up must
    // end up speaking of T and N.
    pool.Layer("Base").Module("Pool", "#include <vector>\ntemplate <class T, int N> class Pool { public:\n"
                                      "Pool(); std::vector<T> m_Items; };\n"
                                      "template <class A, int K> Pool<A, K>::Pool() : m_Items(K, A{2}) {}");
    pool.Layer("Mid").Module("Pool", "template <class T, int N> refines class Pool { public: Pool(); int m_Spare; };\n"
                                     "template <class U, int M> Pool<U, M>::Pool() : m_Spare(M * int(sizeof(U))) {}");
    pool.Layer("Top").Module("Pool", "template <class T, int N> refines class Pool { public:\n"
                                     "Pool() : m_Last(N) {} int m_Last; };");
    // With T = short and N = 3 the vector has 3 elements of value 2, m_Spare is 3 * 2 = 6 with a
    // short of two bytes, and m_Last is 3.
    EXPECT_EQ(
        pool.Run(R"(Pool<short, 3> p; printf("%zu %d %d %d", p.m_Items.size(), p.m_Items[0], p.m_Spare, p.m_Last);)",
                 "", kStrict),
        "3 2 6 3");

    // An explicit specialization specializes the template as its own layer sees it, which the layers above refine.
    Product special;
    // Base specializes As for long and Mid for int, though Mid does not declare the template
    // itself. Both have to attach to the method below the refinement, not to the composed one, or
    // the layer Top would be skipped for these two types.
    special.Layer("Base").Module("X", "class X { public: template <class T> T As() const { return T(41); } };\n"
                                      "template <> inline long X::As<long>() const { return 5; }");
    special.Layer("Mid").Module("X", "refines class X {};\ntemplate <> inline int X::As<int>() const { return 7; }");
    special.Layer("Top").Module(
        "X", "refines class X { public: template <class Q> Q As() const { return super::As<Q>() + 1; } };");
    // Top adds one to each: the int specialization of Mid gives 7 + 1 = 8, the long one of Base 5
    // + 1 = 6, and for short the general template gives 41 + 1 = 42.
    EXPECT_EQ(special.Run(R"(printf("%d %ld %d", X().As<int>(), X().As<long>(), X().As<short>());)", "", kStrict),
              "8 6 42");

    // The same for operators, whose template arguments follow the symbol, and for a conversion, which names no template
    // argument but its type.
    Product operators;
    // The specialization of == has its argument deduced, that of += states <int> behind the
    // symbol, and that of the conversion shows its type only in the name. Each has to follow its
    // template when that is renamed.
    operators.Layer("Base").Module("X", R"(class X { public:
    template <class T> bool operator==(const T&) const { return false; }
    template <class T> X& operator+=(const T&) { m_S += "b"; return *this; }
    template <class T> explicit operator T() const { return T(m_S.size()); }
    std::string m_S;
};
template <> bool X::operator==(const std::string& s) const { return s == m_S; }
template <> X& X::operator+=<int>(const int&) { m_S += "i"; return *this; }
template <> X::operator std::string() const { return "s" + m_S; })");
    operators.Layer("Top").Module("X", R"(refines class X { public:
    template <class T> bool operator==(const T& t) const { return !super::operator==(t); }
    template <class T> X& operator+=(const T& t) { m_S += "<"; super::operator+=(t); m_S += ">"; return *this; }
    template <class T> explicit operator T() const { return Mark(super::operator T()); }
    static std::string Mark(const std::string& s) { return "<" + s + ">"; }
    static int Mark(int n) { return n * 10; }
};)");
    // x += 1.5 uses the general template and x += 3 the one for int, so m_S is "<b><i>". The
    // comparison with "x" is false below and negated to 1. The string conversion puts an "s" in
    // front and Mark wraps it. For int, the length 6 is multiplied by 10.
    EXPECT_EQ(operators.Run(R"(X x; x += 1.5; x += 3;
        printf("%s %d %s %d", x.m_S.c_str(), x == std::string("x"), static_cast<std::string>(x).c_str(),
               static_cast<int>(x));)",
                            "", std::string(kStrict) + " -include string"),
              "<b><i> 1 <s<b><i>> 60");
}

// Callers need the body of a template or a constexpr function, so such a definition behind the
// class belongs in the header, while an ordinary method goes to the source file. The modules vary
// what else stands in that text, as this decides whether the move is possible.
TEST(StaticComposition, TemplatesAndConstexprFunctionsDefinedAfterTheClassGoIntoTheHeader)
{
    Product product;
    // Cell mixes both kinds in one text and uses Log, which stands in a module after it. Note,
    // Gauge and Rate are the awkward ones: their definitions use a static function of the file or
    // a macro that an earlier body defines, and would not compile if parted from them.
    product.Layer("Base")
        .Module("Cell", R"(class Cell { public:
    template <class T> T As(T t, const Log& log) const; int Id() const; constexpr int Size() const; static int s_N;
    static int s_In; struct Part { int Get() const; }; };
/// As: scaled by the log.
template <class T>
T Cell::As(T t, const Log& log) const { return t * log.Scale(); } // scaled
int Cell::Id() const { return 7; }
int Cell::Part::Get() const { return 6; }
constexpr int Cell::Size() const { return 3; }
int Cell::s_N = 4;
inline int Cell::s_In = 9;)")
        .Module("Log", "class Log { public: int Scale() const { return 2; } };")
        .Module("Unit", R"(class Unit { public: template <class T> T Get() const; };
template <class T> T Unit::Get() const { return T(1); }
template <> long Unit::Get<long>() const { return 999; })")
        .Module("Pair", R"(template <class T> class Pair { public: Pair(); int Count() const; static int s_Made;
    int Weigh(const T& t) const;
    private: int m_N; };
template <class T> Pair<T>::Pair() : m_N{2} {}
template <class T> int Pair<T>::Count() const { return m_N; }
template <class T> int Pair<T>::s_Made = 0;
template <> int Pair<char>::s_Made = 5;
template <class T> int Pair<T>::Weigh(const T& t) const { return int(t); }
template <> int Pair<char>::Weigh(const char&) const { return 50; })")
        .Module("Sink", R"(class Sink { public: template <class T> int Put(T v) const; };
template <class T> int Sink::Put(T v) const { return int(v); }
template <> int Sink::Put<char>(char) const { return 100; })")
        .Module("Key", R"(#include <functional>
class Key { public: int m_V = 5; };
template <> struct std::hash<Key> { std::size_t operator()(const Key& key) const noexcept { return key.m_V; } };)")
        .Module("Note", R"(class Note { public: template <class T> T Twice(T t) const; static int s_Made; };
static int Factor() { return 2; }
template <class T> T Note::Twice(T t) const { return t * Factor(); }
inline int Note::s_Made = Factor();)")
        .Module("Gauge", R"(class Gauge { public: template <class T> T Read() const { return T(5) / 2; } };
static int Factor() { return 2; }
template <> int Gauge::Read<int>() const { return 40 + Factor(); })")
        .Module("Box", "class Box { public: template <class T> int Get(T a) const { return a + 1; } };")
        .Module("Rate", R"(class Rate { public: template <class T> T Get(T t) const; int Base() const; };
int Rate::Base() const
{
#define RATE 4
    return RATE;
}
template <class T> T Rate::Get(T t) const { return t * RATE; })");
    // The refinements cover the combinations: a template with a function try block over one with a
    // plain body, a refined template with specializations below it, layers that only add a
    // specialization, and a method whose body holds an #ifdef.
    product.Layer("Twice")
        .Module("Cell",
                "refines class Cell { public: template <class T> T As(T t, const Log& log) const; };\n"
                "template <class T> T Cell::As(T t, const Log& log) const try { return super::As(t, log) + 1; }\n"
                "catch (...) { throw; }")
        .Module("Sink",
                "refines class Sink { public: template <class T> int Put(T v) const { return super::Put(v) + 1; } };")
        .Module("Pair", "template <class T> refines class Pair { public:\n"
                        "    int Weigh(const T& t) const { return super::Weigh(t) * 10; } };")
        .Module("Unit", "refines class Unit {};\ntemplate <> short Unit::Get<short>() const { return 8; }")
        .Module("Gauge", "refines class Gauge {};\nstatic int Three() { return 3; }\n"
                         "template <> inline long Gauge::Read<long>() const { return 7 * Three(); }")
        .Module("Box", R"(refines class Box { public: template <class T> int Get(T a) const; int Show() const; };
template <class T> int Box::Get(T a) const { return super::Get(a) * 10; }
int Box::Show() const
{
#ifdef NEVER
    return 0;
#endif
    return 3;
})");
    // As(1.5) is 1.5 * 2 + 1 = 4. Weigh gives 2 * 10 = 20 for int and 50 * 10 = 500 for the
    // specialization; Put gives 3 + 1 and 100 + 1. In the second group 5 / 2 is 2.5 for double, 40
    // + 2 and 7 * 3 are the specializations, and Box gives (1 + 1) * 10 = 20.
    EXPECT_EQ(product.Run(R"(static_assert(Cell().Size() == 3);
        printf("%g %d %d %ld %d %d %d %d %d %zu %d", Cell().As(1.5, Log()), Cell().Id(), Cell::s_N, Unit().Get<long>(),
               Pair<int>().Weigh(2), Pair<char>().Weigh('a'), Pair<char>::s_Made, Sink().Put(3), Sink().Put('c'),
               std::hash<Key>()(Key()), Unit().Get<short>());
        printf(" %g %d %ld %d %d %d", Gauge().Read<double>(), Gauge().Read<int>(), Gauge().Read<long>(),
               Cell::Part().Get(), Box().Get(1), Box().Show());
        printf(" %d %d", Cell::s_In, Note::s_Made);)"),
              "4 7 4 999 20 500 5 4 101 5 8 2.5 42 21 6 20 3 9 2");
    // The Log is used by value in a body that now stands in the header, so the header has to
    // include Log.h. The comments above and behind the template travel with it, and the handler of
    // the try block stays attached to its body.
    EXPECT_THAT(product.Read("out/Cell.h"), AllOf(HasSubstr("#include \"Log.h\""), HasSubstr("catch (...)"),
                                                  HasSubstr("/// As: scaled by the log."), HasSubstr("// scaled")));
    // The template left no copy in the source file, where a second definition would break the
    // build.
    EXPECT_THAT(product.Read("out/Cell.cpp"), Not(HasSubstr("scaled")));
    // A full specialization is an ordinary function to the compiler and not implicitly inline. In
    // a header that several source files include it would be defined more than once, so the word
    // inline is added, here and for the static member of Pair below.
    EXPECT_THAT(product.Read("out/Unit.h"), HasSubstr("template <> inline long Unit::Get<long>()"));
    EXPECT_THAT(product.Read("out/Pair.h"), HasSubstr("template <> inline int Pair<char>::s_Made = 5;"));
    // What the template may use stays beside it, a macro that a body defines too; the header declares the
    // specializations there, which callers must see.
    EXPECT_THAT(product.Read("out/Note.cpp"), HasSubstr("T Note::Twice(T t)"));
    // The macro RATE is defined inside the body of Base(), which goes to the source file. The
    // template reads it, so it has to stay behind that body.
    EXPECT_THAT(product.Read("out/Rate.cpp"), HasSubstr("T Rate::Get(T t)"));
}

// When the text after the class holds a directive or a function of its own, it goes to the source
// file as a whole. A template or inline function in it is then invisible to the other files, which
// shows only when one of them uses it, so the composer says so in advance.
TEST(StaticComposition, WhatCallersMustSeeIsWarnedOfWhereTheTextAfterTheClassTakesItToTheSourceFile)
{
    const struct {
        const char* module;
        const char* warning;
    } cases[] = {
        {"class K { public: template <class T> explicit K(T v); int m_N = 0; };\n#include <algorithm>\n"
         "template <class T>\nK::K(T v) : m_N(std::max<T>(v, 0)) {}",
         "Base/K.h(3) : warning: the member K::K, a template or constexpr function that callers must see, goes to "
         "K.cpp with the text after the class, which holds a directive or code of its own: define it in the class"},
        {"template <class T> class K { public: T Get() const; T m_V{}; };\n#ifdef TRACE\n#include <cstdio>\n#endif\n"
         "template <class T> T K<T>::Get() const { return m_V; }",
         "Base/K.h(5) : warning: the member K::Get, a template"},
        {"class K { public: constexpr int Twice() const; };\nstatic int Factor() { return 2; }\n"
         "constexpr int K::Twice() const { return 2; }",
         "Base/K.h(3) : warning: the member K::Twice, a template"},
        {"#include <functional>\nclass K { public: int m_V = 3; };\n"
         "template <> struct std::hash<K> { std::size_t operator()(const K& k) const { return k.m_V; } };\n"
         "inline bool Same(const K& a, const K& b) { return a.m_V == b.m_V; }",
         "Base/K.h(3) : warning: this definition after class K, a template, specialization or constexpr function "
         "that callers must see, goes to K.cpp with the text after the class, which holds a directive or code of its "
         "own: define it in the class, or in a header of its own that includes K.h"},
        {"class K { public: template <class T> friend T Get(const K& k); friend constexpr int Size(const K&); };\n"
         "static int Free() { return 2; }\nconstexpr int Size(const K&) { return 4; }",
         "Base/K.h(3) : warning: this definition after class K, a template, specialization"},
        {"class K { public: template <class T> friend T Get(const K& k); };\nstatic int Free() { return 2; }\n"
         "template <class T> T Get(const K&) { return T(Free()); }",
         "Base/K.h(3) : warning: this definition after class K, a template, specialization"},
        {"static void Note(int n);\nclass K { public: void Bump() { Note(1); } };\nstatic void Note(int) {}",
         "Base/K.h(3) : warning: the function Note, which class K calls, is static or inline and goes to K.cpp with "
         "the text after the class, where the other files that include K.h do not see it: define it in front of the "
         "class"},
        {"inline int Twice(int n);\nclass K { public: int m_N = Twice(2); };\nint g_Made = 0;\n"
         "inline int Twice(int n) { return 2 * n; }",
         "Base/K.h(4) : warning: the function Twice, which class K calls, is static or inline"},
    };
    for (const auto& c : cases) {
        Product product;
        product.Layer("Base").Module("K", c.module);
        const Outcome outcome = product.Compose();
        // These are warnings only, since the class may well be used in ways that never need the
        // hidden definition. The class is composed but not run.
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_THAT(outcome.output, HasSubstr(c.warning)) << c.module;
    }
}

// A deduction guide and a consteval function are of use only to files that can see them, so both
// have to reach the header even though they stand after the class.
TEST(StaticComposition, DeductionGuidesAndConstevalFunctionsAfterTheClassGoIntoTheHeader)
{
    Product product;
    product.Layer("Base")
        .Module("Tag", R"(#include <string>
template <class T> class Tag { public: Tag(T) {} int Size() const { return sizeof(T); } };
Tag(const char*) -> Tag<std::string>;)")
        .Module("Ten", R"(class Ten { public: static consteval int Get(); };
consteval int Ten::Get() { return 10; }
consteval int Twice(int n) { return 2 * n; })");
    // Without the guide, Tag("hi") would be a Tag of a character pointer, whose size differs from
    // that of std::string; with it the comparison gives 1. Ten::Get() and Twice are evaluated
    // during compilation, 2 * 10 = 20, which needs their bodies in the driver.
    EXPECT_EQ(product.Run(R"(printf("%d %d", Tag("hi").Size() == sizeof(std::string), Twice(Ten::Get()));)", "",
                          "-std=c++20"),
              "1 20");
}

TEST(StaticComposition, PragmaThatEndsOneInFrontOfTheClassStaysBehindItInTheHeader)
{
    // The header packs the class as Base does, but neither the include of the Pad, which vesk writes for the field,
    // nor the text in front of Quiet's refinement.
    Product product;
    // The field pad makes the composer write an include of Pad.h. If that include came behind the
    // pack(push, 1), Pad would be packed in this header and not elsewhere, and two files would
    // disagree about its size.
    product.Layer("Base")
        .Module("Packet", "#pragma pack(push, 1)\nclass Packet { public: char c; int n; Pad pad; int Size(); };\n"
                          "#pragma pack(pop)\nint Packet::Size() { return sizeof(Packet) * 100 + sizeof(Pad); }")
        .Module("Pad", "class Pad { public: char c; int n; };");
    product.Layer("Quiet").Module(
        "Packet", "#include <utility>\n#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wunused\"\n"
                  "refines class Packet { public: int Pair(); };\n#pragma GCC diagnostic pop\n"
                  "int Packet::Pair() { return sizeof(std::pair<char, int>); }");
    // After is 8 bytes, so the packing has ended by the close of the header. Packet is 1 + 4 + 8 =
    // 13 bytes with an unpacked Pad of 8, which gives 13 * 100 + 8 = 1308. The pair is 8 bytes, so
    // it was not packed either.
    EXPECT_EQ(product.Run("struct After { char c; int n; };\n"
                          "printf(\"%d %d %d\", int(sizeof(After)), Packet().Size(), Packet().Pair());"),
              "8 1308 8");

    // A pop under a conditional, as its push is, stays behind the class with it.
    Product conditional;
    // Push and pop each stand in a conditional of their own here. Both have to come along with
    // their #ifdef lines, so the packed class is 1 + 4 = 5 bytes and the struct after the include
    // is 8.
    conditional.Layer("Base").Module(
        "Packet",
        "#ifdef __GNUC__\n#pragma pack(push, 1)\n#endif\nclass Packet { public: char c; int n; int Size(); };\n"
        "#ifdef __GNUC__\n#pragma pack(pop)\n#else\n#endif\nint Packet::Size() { return sizeof(Packet); }");
    EXPECT_EQ(conditional.Run("struct After { char c; int n; };\n"
                              "printf(\"%d %d\", int(sizeof(After)), Packet().Size());"),
              "8 5");

    // Where other text stands between the pragma and the class, the header cannot leave that text out.
    product.Layer("Base").Module(
        "Packet", "#pragma pack(push, 1)\nusing Count = int;\nclass Packet { public: char c; Count n; Pad pad; };\n"
                  "#pragma pack(pop)");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output,
                HasSubstr("Base/Packet.h(1) : warning: layer Base leaves a #pragma pack open in front of class Packet, "
                          "with other text between: the text in front of the class of the layers above and the "
                          "includes that vesk writes are packed too"));
}

TEST(StaticComposition, RegionThatTheSourceFileEndsIsEndedInTheHeaderToo)
{
    // The pop and the #undef behind the member go to the source file, which begins the region again for it.
    Product product;
    // In each module the line that ends a region comes after a method that goes to the source
    // file: the pop behind Size(), the #undef behind Bytes(). Left to the source file alone, both
    // regions would stay open in each file that includes the header.
    product.Layer("Base")
        .Module("Packet", "#pragma pack(push, 1)\nclass Packet { public: char c; int n; int Size(); };\n"
                          "int Packet::Size() { return sizeof(Packet); }\n#pragma pack(pop)")
        .Module("Cache", "#define SLOTS 4\nclass Cache { public: int Slots() { return SLOTS; } int Bytes(); };\n"
                         "int Cache::Bytes() { return SLOTS * 64; }\n#undef SLOTS");
    // After has 8 bytes, so the header ended the packing, and Packet has 5 in its source file, so
    // the packing was begun again there. Slots() and Bytes() still see 4, giving 4 and 4 * 64 =
    // 256, while the driver finds SLOTS undefined and sets it to 100.
    EXPECT_EQ(product.Run("struct After { char c; int n; };\n#ifndef SLOTS\n#define SLOTS 100\n#endif\n"
                          "printf(\"%d %d %d %d %d\", int(sizeof(After)), Packet().Size(), Cache().Slots(), "
                          "Cache().Bytes(), SLOTS);"),
              "8 5 4 256 100");

    Product quiet;
    quiet.Layer("Base").Module("K",
                               "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wunused-parameter\"\n"
                               "class K { public: int F(int unused); };\nint K::F(int unused) { return 1; }\n"
                               "#pragma GCC diagnostic pop");
    ASSERT_EQ(quiet.Compose().exitCode, 0);
    // The build is meant to fail, by the unused u in the driver's own lambda. That error appears
    // only if the header has ended the silenced region, and K.cpp draws none only if the region
    // holds there as well.
    const Outcome outcome = quiet.Compile("return K().F(0) + [](int u) { return 0; }(0);", "-Werror=unused-parameter");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("driver.cpp"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("K.cpp")));
}

// The layers of a class become one text, so a macro that an upper layer changes also changes the
// code below, which is normally warned of. These refinements touch the macros WIDTH and BIT
// without such an effect.
TEST(StaticComposition, MacrosThatLeaveTheLowerLayersAloneDrawNoWarning)
{
    const char* refinements[] = {
        "#define WIDTH 40\nrefines class X {};",                        // the same again
        "#ifndef WIDTH\n#define WIDTH 50\n#endif\nrefines class X {};", // only the compiler knows
        "#define BIT(n) (1 << (n))\nenum { kTop = BIT(2) };\n#undef BIT\nrefines class X {};", // the lower one's is
                                                                                               // gone
    };
    // A fresh Product for each text, so no macro of one case can reach the next. Base already
    // undefines BIT behind its own use, so the third refinement may give the name another meaning.
    for (const char* refinement : refinements) {
        Product product;
        product.Layer("Base").Module("X", "#define WIDTH 40\n#define BIT(n) (n)\nenum { kLow = BIT(1) };\n#undef BIT\n"
                                          "class X { public: int w = WIDTH; };");
        product.Layer("More").Module("X", refinement);
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_THAT(outcome.output, Not(HasSubstr("warning"))) << refinement;
    }
}

// A header includes another class's header only where that class must be complete, as for `new
// Leaf` or a call through a pointer; a pointer alone gets by with a declaration. What only the
// source file uses is not included in the header.
TEST(StaticComposition, HeadersIncludeWhatTheyNeedAndNoMore)
{
    Product product;
    // Tree and Node point at each other, so two includes would form a circle. Log is used only in
    // the definition after the class. In the later modules the need for a complete Node is visible
    // only in the body: behind auto and a cast, a dynamic_cast, a range for, and a dereference.
    product.Layer("Base")
        .Module("Tree", "class Tree { public: Node* root = nullptr; void* Make() { return new Leaf; } int Depth(); };\n"
                        "int Tree::Depth() { return Log::Say(root->Id()); }")
        .Module("Node", "class Node { public: Tree* tree; int Id() { return 4; } };")
        .Module("Leaf", "class Leaf {};")
        .Module("Log", "#include <cstdlib>\nclass Log { public: static int Say(int n) { return std::abs(n); } };")
        // Bodies in the header that reach a Node through a pointer whose type they do not write out in a declaration.
        .Module("Cast", "class Cast { public: int Of(void* p) { auto* n = static_cast<Node*>(p); return n->Id(); } };")
        .Module("Down", "class Down { public: virtual ~Down() = default;\n"
                        "int Of(Down* d) { return dynamic_cast<Node*>(d)->Id(); } };")
        .Module("Loop", "#include <vector>\nclass Loop { public: std::vector<Node*> m_Nodes;\n"
                        "int Sum() { int n = 0; for (auto* node : m_Nodes) n += node->Id(); return n; } };")
        .Module("Star", "class Star { public: Node* m_Node = nullptr; int Of() { return (*m_Node).Id(); } };");
    // The last round uses the namespace, so the header read after the loop is that version, with
    // its `namespace shop{` between the include and the declaration of Node.
    for (const char* options : {"", "-namespace=shop"}) {
        ASSERT_EQ(product.Compose(options).exitCode, 0);
        // Each header and source file is compiled on its own, so one that relies on another having
        // been included before it fails here. `exit` without a number passes on the status of the
        // compiler that failed.
        const Outcome alone = product.Shell("for f in out/*.h out/*.cpp; do c++ -fsyntax-only -xc++ $f || exit; done");
        EXPECT_EQ(alone.exitCode, 0) << alone.output;
    }
    EXPECT_THAT(product.Read("out/Tree.h"),
                AllOf(HasSubstr("#include \"Leaf.h\"\nnamespace shop{\nclass Node;\n"), Not(HasSubstr("Log"))));
    // The driver names both classes through the namespace. Depth() asks the node for its Id, 4,
    // and passes it through Log, whose std::abs leaves it as it is.
    EXPECT_EQ(product.Run(R"(shop::Node n; shop::Tree t; t.root = &n; printf("%d", t.Depth());)", "-namespace=shop"),
              "4");

    // Modules that hold no class, which no `class X;` declares, are included.
    Product plain;
    // None of the three types that Paint uses is a class, although the fields only point at two of
    // them. Declaring them with `class Tag;` would clash with the alias, the union or the enum, so
    // their headers are needed even for a pointer.
    plain.Layer("Base")
        .Module("Paint", "class Paint { public: int Code(const Color& c) const { return int(c); } Tag* m_Tag;\n"
                         "    Cell* m_Cell; };")
        .Module("Color", "enum class Color { Red, Blue };")
        .Module("Tag", "using Tag = long;")
        .Module("Cell", "union Cell { int n; float f; };");
    EXPECT_EQ(plain.Run(R"(printf("%d", Paint().Code(Color::Blue));)"), "1");
    // A run that composes Paint anew, and does not parse the others, still knows that they hold no class.
    plain.Layer("Base").Module("Paint", "class Paint { public: int Code(const Color& c) const { return int(c) + 1; }\n"
                                        "    Tag* m_Tag; Cell* m_Cell; };");
    // The new text of Paint adds one, so the 2 also shows that the module was composed again and
    // the old header was not kept.
    EXPECT_EQ(plain.Run(R"(printf("%d", Paint().Code(Color::Blue));)"), "2");

    // A call of a function that returns a template parameter by value includes no header of that name.
    Product generic;
    // T is a name of the template and not of a module. Get() is called where its result must be
    // complete, so the composer looks for the header of the returned type, and there must be none
    // for T. The value is 2 + 2 = 4.
    generic.Layer("Base").Module("Box",
                                 "template <class T> class Box { public: T Twice() const { return Get() + Get(); }\n"
                                 "    T Get() const; T m_V{2}; };\n"
                                 "template <class T> T Box<T>::Get() const { return m_V; }");
    EXPECT_EQ(generic.Run(R"(printf("%d", Box<int>().Twice());)"), "4");
    // Tree.cpp could not define Tree::Depth in a namespace Tree.
    for (const char* options : {"-namespace=Tree", "-namespace=Tree::v2"}) {
        // The second option names a nested namespace whose first part is Tree, which collides just
        // as the plain one does. The modules are those from the beginning of the test.
        const Outcome outcome = product.Compose(options);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr("bears the name of the class Tree, whose functions could then not be "
                                              "defined: choose another with -namespace=name"));
    }
}

// With the option -namespace the class and the text after it are wrapped in a namespace, but the
// text in front of the class is not. Names that resolve in the global scope may therefore mean
// something else, or nothing, and the composer reports the cases it can see.
TEST(StaticComposition, NamespaceHoldsOnlyWhatTheTextAfterTheClassMayDeclareThere)
{
    // The header writes the text after the class inside the namespace, which cannot declare a name of std.
    Product product;
    product.Layer("Base").Module("Key", "#include <functional>\nclass Key { public: int m_V = 1; };\n"
                                        "template <> struct std::hash<Key> {\n"
                                        "    std::size_t operator()(const Key& k) const { return k.m_V; }\n};");
    // The same module is first built without a namespace, where the specialization of std::hash is
    // allowed, so the error below comes from the option and not from the text.
    EXPECT_EQ(product.Run("printf(\"%d\", int(std::hash<Key>()(Key())));"), "1");
    const Outcome outcome = product.Compose("-namespace=geo");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Key.h(3) : error: this declaration after class Key goes to the header, "
                                          "into namespace geo of -namespace with the class, where it cannot declare a "
                                          "name of std: write it in a header of its own that includes Key.h"));

    // The text in front of the class stays outside the namespace, where a forward declaration of a class of the
    // product or of a friend declares a second, global one, and the included class is not declared.
    Product forward;
    // Each module puts something in front of its class that would stay global: a declaration of
    // the class itself, one of another class of the product, a function that takes one, and a
    // function that the class names as a friend. Plug is no class of the product, so its
    // declaration is left alone.
    forward.Layer("Base")
        .Module("Node", "#include <memory>\nclass Node;\nusing NodePtr = std::unique_ptr<Node>;\n"
                        "class Node { public: NodePtr m_Next; };")
        .Module("Edge", "class Node;\nclass Plug;\nclass Edge { public: Node* m_To = nullptr; Plug* m_Plug; };")
        .Module("Tree", "#include \"Node.h\"\nint Score(const Node& node);\nclass Tree { public: int Sum() const; };")
        .Module("Vault", "int Secret();\nclass Vault { friend int Secret(); };\nint Secret() { return 42; }");
    // Composed without the option first, where all of these declarations mean what they say and
    // draw nothing.
    EXPECT_THAT(forward.Compose().output, Not(HasSubstr("warning")));
    EXPECT_THAT(forward.Compose("-namespace=geo").output,
                AllOf(HasSubstr("Base/Node.h(2) : warning: 'class Node;' in front of class Node stands outside "
                                "namespace geo of -namespace, where it declares a second, global Node beside the "
                                "product's: leave it out, and write what needs it in the class or after it\n"),
                      HasSubstr("Base/Edge.h(1) : warning: 'class Node;' in front of class Edge"),
                      HasSubstr("Base/Tree.h(2) : warning: 'int Score(const Node& node);' in front of class Tree "
                                "stands outside namespace geo of -namespace, where the class Node of the product is "
                                "not declared: move it into the class, a function as a static member\n"),
                      HasSubstr("Base/Vault.h(1) : warning: 'int Secret();' in front of class Vault stands outside "
                                "namespace geo of -namespace, where it declares a second, global Secret beside the "
                                "friend of class Vault, which lies in the namespace: leave it out, and make the friend "
                                "a static member where no argument of the class's type finds it\n"),
                      Not(HasSubstr("'class Plug;'"))));

    // A base or a name in the header written with the global scope names a class that the namespace has taken in;
    // the source file's `using namespace` lets the global scope find it.
    Product global;
    // `::Shape` appears as a base, in a body inside the class, and in a definition after it. The
    // first two go to the header and are errors under a namespace. In Square, Shape is also a
    // method, so the `::` is needed there to reach the class.
    global.Layer("Base")
        .Module("Shape", "class Shape { public: virtual ~Shape() = default; virtual int Sides() const { return 0; } };")
        .Module("Circle", "class Circle : public ::Shape { public:\n"
                          "int Sides() const override { return 1 + super::Sides(); } };")
        .Module("Square",
                "class Square { public: int Shape() const { return ::Shape().Sides(); } int Area() const; };\n"
                "int Square::Area() const { return ::Shape().Sides(); }");
    // Without a namespace the global names are right: Circle gives 1 + 0 = 1 and Square's call of
    // a plain Shape gives 0.
    EXPECT_EQ(global.Run("printf(\"%d\", Circle().Sides() + Square().Shape());"), "1");
    const Outcome globalBase = global.Compose("-namespace=geo");
    EXPECT_EQ(globalBase.exitCode, 1);
    EXPECT_THAT(globalBase.output,
                AllOf(HasSubstr("Base/Circle.h(1) : error: base ::Shape names a global class, but -namespace puts the "
                                "product's class Shape into namespace geo: write Shape without ::"),
                      HasSubstr("Base/Square.h(1) : error: ::Shape names a global class, but -namespace puts the "
                                "product's class Shape into namespace geo, where the header writes class Square: write "
                                "geo::Shape\n"),
                      Not(HasSubstr("Circle.h(1) : error: ::Shape")), Not(HasSubstr("Square.h(2)"))));
}

// A module may hold an enum, aliases, macros or nothing but a comment. Its contents still belong
// in the namespace, so that Paint, which lies there too, finds Color and Name without a qualifier,
// while the include of <string> must stay outside.
TEST(StaticComposition, HeaderWithoutClassGoesIntoTheNamespace)
{
    Product product;
    product.Layer("Base")
        .Module("Color", "enum class Color { Red, Green, Blue };")
        .Module("Types", "#include <string>\nusing Name = std::string;\nclass Fwd;\n#define TWO 2")
        .Module("Note", "// nothing but a comment")
        .Module("Paint", "#include \"Color.h\"\n#include \"Types.h\"\n"
                         "class Paint { public: int Code(Color c) const { return int(c) + Name(\"ab\").size(); } };");
    // geo::Color::Blue is 2, the name "ab" has length 2, and TWO adds 2, which makes 6. The macro
    // is used without a qualifier, as namespaces do not apply to it.
    EXPECT_EQ(product.Run("printf(\"%d\", geo::Paint().Code(geo::Color::Blue) + TWO);", "-namespace=geo"), "6");
}

// The friend and its definition have to lie in the same namespace, or the definition would be
// another function without access to m_N. The unqualified call in the driver finds it through the
// namespace of its argument, and 2 * 21 is 42.
TEST(StaticComposition, FriendDefinedAfterTheClassIsOneOfTheNamespace)
{
    Product product;
    product.Layer("Base").Module("Shape", "class Shape { public: friend int Twice(const Shape& s);\n"
                                          "private: int m_N = 21; };\nint Twice(const Shape& s) { return 2 * s.m_N; }");
    EXPECT_EQ(product.Run("geo::Shape s; printf(\"%d\", Twice(s));", "-namespace=geo"), "42");
}

// Two classes that name each other would normally include each other's headers. A function's
// declaration may use an incomplete type for its parameters and its result, so there a forward
// declaration is enough and the circle can be opened.
TEST(StaticComposition, IncludeCircleIsBrokenWhereADeclarationSuffices)
{
    // An Order holds its Customer; the Customer and the Tag name an Order only in declarations, the Tag without a
    // definition anywhere, and behind a pointer in a body. The Receipt closes no circle and keeps its include.
    Product product;
    // Order holds a Customer and a Tag by value, so these two includes cannot go. The other
    // direction has to give: Customer returns and takes an Order only in declarations, and its
    // definitions after the class go to the source file, where Order is complete.
    product.Layer("Base")
        .Module("Order", "class Order { public: int Total() const { return 10 + buyer.Id() + tag.n; } Customer buyer;"
                         " Tag tag; };")
        .Module("Customer", "class Customer { public: int Id() const { return 7; } Order Last() const;\n"
                            "int Score(const Order order) const; };\n"
                            "Order Customer::Last() const { return Order(); }\n"
                            "int Customer::Score(const Order order) const { return order.Total() * 2; }")
        .Module("Tag", "class Tag { public: int n = 1; Order Owner() const;\n"
                       "bool Is(const void* p) const { return static_cast<const Order*>(p) == nullptr; } };")
        .Module("Receipt", "class Receipt { public: Order Of() const; };\nOrder Receipt::Of() const { return {}; }");
    // Total() is 10 + 7 + 1 = 18, and it is the same for the Order from Last() and for that of the
    // Receipt. Score doubles it to 36.
    EXPECT_EQ(product.Run(R"(printf("%d %d %d", Customer().Last().Total(), Customer().Score(Order()),)"
                          R"( Receipt().Of().Total());)"),
              "18 36 18");
    // Compiling each header alone shows that the forward declaration stands wherever the include
    // was left out.
    const Outcome alone = product.Shell("for f in out/*.h; do c++ -fsyntax-only -xc++ $f || exit; done");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_THAT(product.Read("out/Receipt.h"), HasSubstr("#include \"Order.h\""));

    // A conversion operator names its type as a function names what it returns.
    Product conversions;
    conversions.Layer("Base")
        .Module("Cel", "class Cel { public: explicit Cel(int d = 0) : n(d) {} operator Fah() const; int n; };\n"
                       "Cel::operator Fah() const { return Fah(n * 2); }")
        .Module("Fah", "class Fah { public: explicit Fah(int d = 0) : n(d) {} operator Cel() const; int n; };\n"
                       "Fah::operator Cel() const { return Cel(n / 2); }");
    // Cel(50) converts to Fah(50 * 2), and that back to Cel(100 / 2). Each class names the other
    // only as the type of a conversion declared in the class, so neither header needs the other's
    // definition.
    EXPECT_EQ(conversions.Run(R"(Fah f = Cel(50); Cel c = f; printf("%d %d", f.n, c.n);)"), "100 50");

    // A default argument, a definition in the header or an inline call of a function that returns an Order needs the
    // Order defined, so the circle stays.
    for (const char* customer : {"class Customer { public: int Id() const { return 7; } int Score(Order o = {}); };",
                                 "class Customer { public: int Id() const { return 7; } Order Last() const {} };",
                                 "class Customer { public: int Id() const { return Last().Total(); } Order Last() "
                                 "const; };\nOrder Customer::Last() const { return {}; }",
                                 "class Customer { public: int Id() const { Last(); return 7; } Order Last() const; "
                                 "};\nOrder Customer::Last() const { return {}; }",
                                 "class Customer { public: int Id() const { return 7; } template <class T> Order As();"
                                 " };\ntemplate <class T> Order Customer::As() { return Order(); }"}) {
        // Only Customer is written again; Order still holds a Customer by value from the beginning
        // of the test. Each new text needs the complete Order in the header, so the circle cannot
        // be opened, and the message names its whole path back to Order.
        product.Layer("Base").Module("Customer", customer);
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << customer;
        EXPECT_THAT(outcome.output,
                    HasSubstr("error: the headers of classes include each other in a circle, which "
                              "no compiler takes: Order, which includes Customer, which includes Order"))
            << customer;
    }
}

// Here the name of a class turns up in places where it means something else: as a method, an
// enumerator or a field. If one of these counted as a use of the class Trace, its header would be
// included.
TEST(StaticComposition, NamesThatAMemberDeclaresAreNoUseOfAClass)
{
    // Each class holds the next by value, so an include the other way round would close a circle.
    Product product;
    // Trace holds Logger, Shape, Config and Cache by value, so an include of Trace.h in one of
    // them would be a circle, and the composition would fail. Cache names Trace as a type, but
    // only under `#if 0`, where it does not count either.
    product.Layer("Base")
        .Module("Trace", "class Trace { public: Logger m_Log; Shape m_Shape; Config m_Config; Cache m_Cache; };")
        .Module("Logger", "class Logger { public: void Trace(const char*) {} void Twice() { this->Trace(\"\"); } };")
        .Module("Shape", "class Shape { public: enum Kind { Circle, Trace = 2 };\n"
                         "int Of(Kind kind = Kind::Trace) { return kind; } };")
        .Module("Config", "class Config { public: int Trace = 5; Logger* log; int N() { return 2 * Scale(3).N(); } };")
        .Module("Scale",
                "class Scale { public: Scale(int n) : m_N(n) {} int N() { return m_N; } int m_N; layer Trace[2];"
                " interface* m_Up = nullptr; int Up() { return m_Up->n; } };")
        // Classes that bear our words, which C++ takes as any other names.
        .Module("layer", "class layer { public: int n = 1; };")
        .Module("interface", "struct interface { int n = 2; };")
        .Module("refines", "class refines { public: layer m_Layer; };")
        // Each of these uses a class that a name in front of it or commas around it do not hide.
        .Module("Leaf", "class Leaf { public: int n = 1; };")
        .Module("Maker", "#define API\nclass Maker { public: API Leaf (*m_Make)() = nullptr; };")
        .Module("Taker", "class Taker { public: void Take(const Leaf = {}) {} };")
        .Module("Global", "class Global { public: ::Leaf m_Leaf; };")
        .Module("Sizer",
                "#include <tuple>\nclass Sizer { public: enum { kSize = sizeof(std::tuple<int, Leaf, int>) }; };")
        .Module("Cache", "class Cache { public:\n#if 0\n    Trace m_Old;\n#else\n    int m_N;\n#endif\n};");
    // The word that begins a refinement's head is no use of the class refines.
    product.Layer("More").Module("layer", "refines class layer { public: int m = 2; };");
    // Stops the test here if a circle was seen, as the compile check below would then have no
    // complete set of headers to work on.
    ASSERT_EQ(product.Compose().exitCode, 0);
    const Outcome alone = product.Shell("for f in out/*.h; do c++ -fsyntax-only -xc++ $f || exit; done");
    EXPECT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_THAT(product.Read("out/Config.h"), HasSubstr("class Logger;"));
}

// Line directives lead the compiler's messages back to the modules. Each of the bad names stands
// where a count of lines can slip: in an initialiser that moves up, after a comment and a macro
// over two lines, behind a raw string with a line break, and after the class.
TEST(StaticComposition, CompilerErrorsPointAtTheLayers)
{
    Product product;
    product.Layer("Base").Module("X", "class X {\npublic:\n    X(int a)\n        : n(bad1) {}\n    int n;\n};");
    // The layer's name holds a quotation mark, which has to be escaped in the file name of a #line
    // directive, or the directive itself would be malformed.
    product.Layer("Odd\"One").Module("X", R"(/* two
   lines */ refines class X {
public:
#define LONG \
    1
    X(int b) { bad2; }
    const char* text = R"x(
    })x"; int m = bad3;
    void f();
};
void X::f() { bad4; })");
    ASSERT_EQ(product.Compose().exitCode, 0);
    EXPECT_THAT(product.Shell("c++ -fsyntax-only out/X.cpp").output,
                AllOf(HasSubstr("Base/X.h:4:"), HasSubstr("Odd\"One/X.h:6:"), HasSubstr("Odd\"One/X.h:8:"),
                      HasSubstr("Odd\"One/X.h:11:")));
}

// A table of modules that the composer must refuse or warn of, with a few near misses among them
// that it must accept. An entry is often followed by a variant that shows where the rule ends. A
// fault must be reported on each run, not only on the first one.
TEST(StaticComposition, FaultyModulesAreReportedEveryTime)
{
    // message is a part of the output that must appear, and an empty one always does, so in those
    // entries only the exit code and the count of errors are checked. A message that begins with a
    // layer's name also fixes the file and the line, which counts from the first line of that
    // module's text.
    struct Case {
        const char* base;
        const char* refinement;
        const char* message;
        int exitCode;
        const char* besideBase = nullptr; // a file of layer Base beside X.h
        const char* besideRefinement = nullptr;
    };
    // Three hundred nested brackets around a 1 are legal to write, but a reader that calls itself
    // for each level needs a limit. The test wants a message about it, not a crash.
    const std::string deepBrackets =
        "class X { public:\nint x = " + std::string(300, '(') + "1" + std::string(300, ')') + "; };";
    // Compare neighbouring entries to see what decides. `super{v}` with the unchanged argument
    // passes, while `super(v * 2)` is refused; a static member whose value names F is refused in
    // front of the refined F and accepted behind it; and two fields named m_N are refused unless
    // opposite conditions keep them apart.
    const Case cases[] = {
        {"class X { public: void g() {} };", "refines class X {\nvoid f() { super::g(); } };",
         "More/X.h(2) : error: invalid call to super::g: super reaches only the method that it stands in, f, so "
         "call g without super, which reaches the composed one",
         1},
        {"class X { public: enum Kind { A }; virtual Kind f() { return A; } };",
         "refines class X { public:\nKind f() { super::Kind k = super::f(); return k; } };",
         "More/X.h(2) : error: invalid type super::Kind: super names no type, only the method that it stands in, f, "
         "so write Kind without super",
         1},
        {"class X { public: int f(); };", "refines class X { public:\nint f() { return super::f() + 1; } };",
         "/Base/X.h is plain C++, which is appended and not composed, as X.cpp stands beside it: move what X.cpp "
         "defines behind the class in X.h and remove X.cpp, so that the header is a module",
         1, "X.cpp"},
        {"class X {};", "refines class X {};",
         "/Base/X.h is plain C++, which is appended and not composed, as X.c stands beside it", 1, "X.c"},
        {"class X {};", "refines class X {};",
         "/Base/X.h is plain C++, which is appended and not composed, as X.CPP stands beside it", 1, "X.CPP"},
        {"class X {};", "refines class X { public: void f(); };",
         "/More/X.h : error: this header refines a class, but it is plain C++, which is appended and not composed, as "
         "X.cpp stands beside it",
         1, nullptr, "X.cpp"},
        {"class X {\n\nvoid f() {} };", "refines class X { void f() { super::f(); } };",
         "refinement of private method f. see declaration of refined method: ", 1},
        {"class X {};", "refines class Y {};", "class-name 'Y' does not match module name 'X'", 1},
        {"class X {};", "refines class CX {};", "refinement-name 'CX' does not match base name 'X'", 1},
        {"class X { X() {} };", "refines class X { X(); };", "must be defined in its module", 1},
        {"class X { public: int f() const { return 1; } };", "refines class X { public:\nint f() const; };",
         "More/X.h(2) : error: f refines that of another layer and must be defined in its module", 1},
        {"class X { public: void f() {} };", "refines class X { public:\nvoid f(); };",
         "More/X.h(2) : error: f refines that of another layer and must be defined in its module: more.cpp of layer "
         "More names it, but a source file is appended as it is and cannot refine, so move that definition behind the "
         "class in this module",
         1, nullptr, "more.cpp"},
        {"class X { public: ~X() {} };", "refines class X { public:\nX(int);\n~X(); };",
         "More/X.h(3) : error: ~X refines that of another layer and must be defined in its module\n", 1, nullptr,
         "more.cpp"}, // which defines only the constructor
        {"class X {};", "refines class X { void f() { super::f(); } };",
         "More/X.h(1) : error: invalid call to super - base class not found", 1},
        {"class X { public: int f() const { return 1; } };",
         "refines class X { public:\nint f() { return super::f(); } };",
         "More/X.h(2) : error: invalid call to super - base class not found: the method below is f() const\n", 1},
        {"class X { public: int f(const char*, long) { return 1; } };",
         "refines class X { public:\nint f(const char* s, int n) { return super::f(s, n); } };",
         "More/X.h(2) : error: invalid call to super - base class not found: the method below is f(const char*, "
         "long)\n",
         1},
        {"class X { public: template <class T> operator T() const { return T(5); } };",
         "refines class X { public:\ntemplate <class U> operator U() const { return super::operator U() + 1; } };",
         "More/X.h(2) : error: invalid call to super - base class not found: the method below is operator T() const: a "
         "conversion template is named by its type, so name its template parameter T here too\n",
         1},
        {"class X { public: int f() const { return 1; } };",
         "refines class X { public:\n#ifdef C\nint f() const { return super::f(); }\n#else\nint f() { return "
         "super::f(); }\n#endif\n};",
         "More/X.h(5) : error: invalid call to super - base class not found: the method below is f() const\n", 1},
        {"refines class X {};", "refines class X {};", "warning: first module in hierarchy is refinement", 0},
        {"class X {};\nclass Z {};", "refines class X {};", "classes, but only one class allowed; using class X", 0},
        {"#ifndef X_H\n#define X_H\nclass X {};\n#endif\n", "refines class X {};",
         "Base/X.h : error: class 'X' lies inside a namespace, block or #if of its file", 1},
        {"class X {};", "namespace n {\nrefines class X {};\n}", "More/X.h : error: class 'X' lies inside", 1},
        {"#define NS_BEGIN namespace n {\n#define NS_END }\nNS_BEGIN\nclass X {};\nNS_END\n", "refines class X {};",
         "Base/X.h : error: class 'X' lies inside a namespace, block or #if of its file", 1},
        {"#include \"ns.h\"\nNS_BEGIN\nclass X {};\nNS_END\n", "refines class X {};",
         "Base/X.h(2) : warning: the macro NS_BEGIN in front of class X may open a scope, such as a namespace, that "
         "the macro NS_END after it closes: the text after the class goes to the source file",
         0},
        {"#if 1\nclass X {};\n#endif\n", "refines class X {};", "Base/X.h : error: class 'X' lies inside", 1},
        {"class X {};\n}\n", "refines class X {};", "Base/X.h(2) : error: '}' closes nothing that is open", 1},
        {"class X {};\n)\n", "refines class X {};", "Base/X.h(2) : error: ')' closes nothing that is open", 1},
        {"class X {};", "refines class X { public:\nvoid f() {}\n]\n};",
         "More/X.h(3) : error: ']' closes nothing that is open", 1},
        {"class X { public:\nint f(int a,\n#ifdef X_WIDE\nlong b)\n#else\nint b)\n#endif\n{ return a + b; }\n};",
         "refines class X {};", "", 0}, // each branch closes the list
        {"class X { public: X(int n, ...) {} };", "refines class X { public:\nX(int n, ...) {} };",
         "More/X.h(2) : error: constructor X of layer More takes any arguments, which it cannot hand on to the "
         "constructor below",
         1},
        {"class X {};", "refines class [[deprecated(\"old\")]] alignas(8) X {};",
         "More/X.h(1) : error: the head of the refinement of X holds [[deprecated(\"old\")]], which does not join the "
         "head of the composed class: write it in the head in layer Base",
         1},
        {"template <class T>\nclass X {};", "template <class T>\nrefines class X<T> {};",
         "More/X.h(2) : error: the head of the refinement of X holds <T>, which does not join the head of the composed "
         "class: a refinement names the class template without arguments, refines class X",
         1},
        {"class X {};", "refines class X /* last */ final : public Y {};",
         "More/X.h(1) : error: the head of the refinement of X holds final", 1},
        {"class alignas(8) X final {};", "refines class alignas( 8 ) X final {};", "", 0}, // what the head bears
        {"class [[nodiscard, maybe_unused]] X {};", "refines class [[maybe_unused]] [[ nodiscard ]] X {};", "", 0},
        {"// no class\n", "refines class X {};", "More/X.h : warning: first module in hierarchy is refinement", 0},
        {"class X { public: long f() noexcept { return 1; } };",
         "refines class X { public:\nlong f() noexcept(noexcept(super::f())) { return super::f(); } };",
         "More/X.h(2) : error: super::f stands outside the body of a method that refines it, where super reaches "
         "nothing",
         1},
        {"class X { public: long f() { return 1; } };", "refines class X { public:\nlong m_N = super::f(); };",
         "More/X.h(2) : error: super::f stands outside the body of a method that refines it", 1},
        {"class X { public: operator int() const { return 1; } };",
         "refines class X { public:\nint m_N = super::operator int(); };",
         "More/X.h(2) : error: super::operator int stands outside the body of a method that refines it", 1},
        {"class X { public: int f() { return 1; } };",
         "refines class X { public:\n#if 0\nint f() { return super::f() + 5; }\n#else\nint f() { return super::f(); }\n"
         "#endif\n};",
         "", 0}, // switched off, so nothing to the compiler either
        {"class X { public: int f() const { return 1; } };",
         "#define TWICE(name) int name() const { return 2 * super::name(); }\nrefines class X { public: TWICE(f) };",
         "More/X.h(1) : error: super stands in a macro, whose text vesk writes as it is: write the method itself", 1},
        {"class X { public: X() {} X(const X&) = default; int n = 1; };",
         "refines class X { public:\nX(const X& other) {} };",
         "Base/X.h(1) : warning: defaulted X is replaced by that of another layer, so that the class goes without "
         "what the compiler would have made of it, such as the copy of each member",
         0},
        {"class X { public: X() {} X(const X&); int n = 1; };\nX::X(const X&) = default;",
         "refines class X { public:\nX(const X& other) {} };",
         "Base/X.h(2) : warning: defaulted X is replaced by that of another layer", 0},
        {"class X { public: X& operator=(const X&) = default; };",
         "refines class X { public:\nX& operator=(const X& o) { return super::operator=(o); } };",
         "More/X.h(2) : error: invalid call to super::operator=: layer Base defaults it, and a defaulted member cannot "
         "be reached through super: write it out in layer Base",
         1},
        {"class X { public: X& operator=(const X&); };\nX& X::operator=(const X&) = default;",
         "refines class X { public:\nX& operator=(const X& o) { return super::operator=(o); } };",
         "More/X.h(2) : error: invalid call to super::operator=: layer Base defaults it", 1},
        {"class X { public: X(int) {} };", "refines class X { public:\nX(int v) { super::X(v); } };",
         "More/X.h(2) : error: invalid call to super::X: the lower layers' constructor bodies run by themselves, "
         "first, so leave the call out",
         1},
        {"class X { public: ~X() {} };", "refines class X { public:\n~X() { super:: ~X(); } };",
         "More/X.h(2) : error: invalid call to super::~X: the lower layers' destructor bodies run by themselves, last, "
         "so leave the call out",
         1},
        {"class X { public: X() {} int n = 1, k = 2; long m = 3; };",
         "refines class X { public:\nX(const X& o) : m(o.m) { k = o.k; } };",
         "More/X.h(2) : warning: constructor X of layer More refines nothing, so it copies only the fields that it "
         "names, where the class would copy itself without the layer, and leaves out those of layer Base (n): copy "
         "them in its initialisers, or define it in a layer below",
         0},
        {"class X { public: X() try : n(1) {} catch (...) {} int n; };", "refines class X { public:\nX() {} };",
         "Base/X.h(1) : warning: the initialisers of this constructor of X move to that of the top layer, where the "
         "handlers of its try-block do not catch what they throw",
         0},
        {"union X { int i; float f; };", "refines class X {};",
         "More/X.h : error: layer More refines class X, but layer Base holds no class of that name that vesk reads", 1},
        {"class X { public: int f(); };", "refines class X { public:\nint f() { return super::f(); } };",
         "More/X.h(2) : error: invalid call to super::f: the layers below declare it but do not define it", 1},
        {"template <class T, int N = 2> class X {};", "template <typename U, int>\nrefines class X {};",
         "More/X.h(1) : error: the template parameters of a refinement must have the names that layer Base gives "
         "them: T, N",
         1},
        {"class X { public: int f(int); };", "refines class X {};\nint X::f(long n) { return 1; }",
         "More/X.h(2) : warning: method X::f is defined after the class, but no layer declares it in the class with "
         "these parameters",
         0},
        {"class X { public: int f(); };", "refines class X {};\nint X::f() { return 1; }\nint X::g() { return 2; }",
         "More/X.h(3) : error: method X::g is defined after the class, but no layer declares it in the class", 1},
        {"class X { friend int f(X) { return 1; } friend int g(X); };",
         "refines class X { friend int f(X, int) { return 2; } friend int g(X);\nfriend int f(X) { return 3; } };",
         "More/X.h(2) : error: friend function f is defined in layer Base already, and a program defines a function "
         "only "
         "once",
         1},
        {"class X { friend int f(const X&); };\nint f(const X&) { return 1; }",
         "refines class X {};\nint f(X const& x) { return 2; }\nint f(X, int) { return 3; }",
         "More/X.h(2) : error: friend function f is defined in layer Base already, and a program defines a function "
         "only once",
         1},
        {"class X { public: int f(); };\nstatic int Clamp(int n) { return n; }\nnamespace { int s_N; }\n"
         "int X::f() { return Clamp(s_N); }",
         "refines class X {};\nnamespace {\nconst int s_N = 2;\n}\nstatic int Clamp(int n) { return -n; }",
         "More/X.h(3) : warning: s_N, which layer More defines after the class for its file alone, is defined so in "
         "layer Base already, and the text after the class of every layer goes to one file: give one of them another "
         "name",
         0},
        {"class X {};\nint helper() { return 1; }",
         "refines class X {};\nint helper() { return 2; }\nint helper(int n) { return n; }",
         "More/X.h(2) : error: function helper is defined in layer Base, on line 2, after the class already, and the "
         "text after the class of every layer goes to one file, which defines a function only once: define it in one "
         "layer, or give one of them another name",
         1},
        {"class X { public: int H() { return 1; } };",
         "refines class X { public:\n#ifdef NOWHERE\nint H() { return super::H(); }\n#endif\n};",
         "More/X.h(3) : warning: the refinement of H stands under #if: where the condition is false, the class has no "
         "such method",
         0},
        {"class X { public: int Put(long) { return 1; } int Put(int) { return 2; } };",
         "refines class X { public:\n#ifdef WIDE\nint Put(long v) { return super::Put(v); }\n#else\n"
         "int Put(int v) { return super::Put(v); }\n#endif\n};",
         "More/X.h(3) : warning: the refinement of Put stands under #if: where the condition is false, the class has "
         "no such method",
         0},
        {"class X { public: X() {} ~X() {} };", "refines class X { public:\n#ifdef TRACE\nX() {}\n#endif\n};",
         "More/X.h(3) : error: the refinement of constructor X stands under #if: where the condition is false, the "
         "constructors of the layers below never run: define it whatever the condition, with the conditional inside "
         "its body",
         1},
        {"class X { public: X() {} ~X() {} };", "refines class X { public:\n#ifdef TRACE\n~X() {}\n#endif\n};",
         "More/X.h(3) : error: the refinement of destructor ~X stands under #if: where the condition is false, the "
         "destructors of the layers below never run: define it whatever the condition, with the conditional inside "
         "its body",
         1},
        {"class X { public: X(int) {} X() : X(5) {} };", "refines class X { public:\nX() : b(1) {} int b; };",
         "More/X.h(2) : error: constructor of X delegates to another constructor", 1},
        {"class X { int a, m_N = 1; };", "refines class X {\nstatic const int m_N = 2; };",
         "More/X.h(2) : error: field m_N is declared in layer Base already, and a class declares a field only once", 1},
        {"class X { public: int size = 3; };", "refines class X { public:\nint size() const { return 4; } };",
         "More/X.h(2) : error: method size has the name of a field of layer Base, on line 1, and a class gives a name "
         "to a field or to methods, not to both: rename one of them",
         1},
        {"class X {\npublic:\nint Size() const { return 1; } };", "refines class X { public:\nint Size = 2; };",
         "More/X.h(2) : error: field Size has the name of a method of layer Base, on line 3, and a class gives a name "
         "to a field or to methods, not to both: rename one of them",
         1},
        {"class X { public: int f(); int g(); };\nint X::f() { return 1; }",
         "refines class X {};\nint X::g() { return 2; }\nint X::f() { return 3; }",
         "More/X.h(3) : error: method X::f is defined after the class, and in layer Base already: declare it in the "
         "class of this layer to refine it",
         1},
        {"class X { public: template <class T> T As() const { return T(1); } };",
         "refines class X {};\nstatic int Two() { return 2; }\n#ifdef WIDE\ntemplate <> long X::As<long>() const { "
         "return Two(); }\n#endif",
         "More/X.h(4) : error: this explicit specialization of a member of X stands under a conditional after the "
         "class and goes to the source file, where other files do not see it: write it outside the conditional, and "
         "the header declares it",
         1},
        {"class X { public: template <class T> explicit X(const T&) : n(1) {} int n; };\n"
         "template <> X::X(const int&) : n(2) {}",
         "refines class X { public: template <class T> explicit X(const T&) {} };",
         "Base/X.h(2) : error: this explicit specialization of a constructor template of X cannot be composed: a "
         "higher layer refines the template, whose lower layers' part becomes a plain method; declare a constructor "
         "with these parameters in the class instead",
         1},
        {"class X { public: template <class T> operator T() const { return T(1); } };",
         "refines class X { public:\ntemplate <class U> operator U() const { return U(2); } };",
         "More/X.h(2) : error: conversion template operator U() refines none, but stands beside operator T() of layer "
         "Base in the composed class: a conversion template is named by its type, so name its template parameter T "
         "here too",
         1},
        {"class X {};", "template <class T>\nrefines class X { T t; };",
         "More/X.h(1) : error: the refinement has a template header, but layer Base declares class X without one", 1},
        {"class X { public: X(); int n; };\nstatic int Two() { return 2; }\nX::X() : n(Two()) {}",
         "refines class X { public:\nX() {} };",
         "Base/X.h(3) : warning: the initialisers of this constructor move to that of layer More, defined in its "
         "class, where the text after this class is not seen: define that constructor after its class too",
         0},
        {"class X {};", "class X { int a; };",
         "More/X.h : warning: class X is defined in layer Base already, and this layer adds to it: write refines class "
         "X",
         0},
        {"refines class X { int a; };", "class X {};",
         "Base/X.h : error: this refinement of X stands below its definition in layer More: the equation must list "
         "that "
         "layer first",
         1},
        {"class X {};", "refine class X {};",
         "More/X.h(1) : error: 'refine' stands before class X, which layer Base defines already: write refines class X",
         1},
        {"class X { public: int f() { return 1; } private: int m_N; };",
         "refines class X {\nint f() { return super::f(); } };",
         "More/X.h(2) : warning: method f stands before the refinement's first access label, so it takes the access "
         "private that the layer below ends with, where it is public: begin the refinement with an access label",
         0},
        {"class X { public: int f() { return 1; } protected: int m_N; };",
         "refines class X {\nint f() { return super::f(); } };",
         "More/X.h(2) : warning: method f stands before the refinement's first access label, so it takes the access "
         "protected that the layer below ends with, where it is public",
         0},
        {"class X { public: int f() { return 1; } };",
         "refines class X { public: int g() { return f(); }\nprivate:\nint f() { return 2; } };",
         "More/X.h(3) : warning: method f is private here, where that of layer Base, which it refines, is public: the "
         "callers that reached that one reach this one no longer",
         0},
        {"class X { public: int f() { return 1; } private: int m_N; };",
         "refines class X {\nstruct In { public: int k; };\nint f() { return super::f(); } };",
         "More/X.h(3) : warning: method f stands before the refinement's first access label, so it takes the access "
         "private that the layer below ends with, where it is public",
         0},
        {"class X { public:\nint m_N = 0\n};", "refines class X { int m_M; };",
         "Base/X.h(2) : error: the last member of class X lacks its ';', which the members of the next layer would not "
         "stand behind",
         1},
        {"class X { public:\nint m_N = 0\n#if 0\n;\n#endif\n};", "refines class X { int m_M; };",
         "Base/X.h(2) : error: the last member of class X lacks its ';'", 1},
        {"class X { public:\nX_COUNTED(X)\nX_NAMED(X) };", "refines class X { int m_M; };", "",
         0}, // macros may end alone
        {"class X {};", "refines class X\n#ifdef EXTRA\n  : public E\n#endif\n{};",
         "More/X.h(2) : error: a directive stands in the head of the refinement of X", 1},
        {"class X\n#ifdef EXTRA\n  : public E\n#endif\n{};", "refines class X : public F {};",
         "More/X.h(1) : error: the refinement of X adds bases to a class head that holds a directive, at ", 1},
        {"class X { public: enum Kind { A }; using Id = int; struct Node { int v; }; };",
         "refines class X { public:\n  template <class T> struct Node : T {};\n};",
         "More/X.h(2) : error: type Node is defined in class X of layer Base already, and a class defines a member "
         "type only once",
         1},
        {"class X { public: struct Node; struct Node* Find() { return nullptr; } typedef void (*F)(int); };",
         "refines class X { public:\n  struct Node* Find() { return super::Find(); }\n  typedef void (*F2)(int);\n"
         "  struct Node { int v; };\n  enum class Kind : int;\n};",
         "", 0},
        {"class X { public:\n#if 0\n  enum Color { Red };\n#endif\n#ifdef OLD\n  struct Rec { int a; };\n#endif\n};",
         "refines class X { public:\n  enum Color { Green };\n#ifndef OLD\n  struct Rec { int b; };\n#endif\n};", "",
         0},
        {"class X { public:\n#ifdef WIDE\n  long m_N = 1;\n#endif\n};",
         "refines class X { public:\n#ifndef WIDE\n  int m_N = 2;\n#endif\n};", "", 0},
        {"class X { public:\n#ifdef VIRT\n  virtual\n#endif\n  int f(int n = 1) { return n; } };",
         "refines class X { public: int f(int n) { return super::f(n); } };",
         "Base/X.h(4) : error: the head of f in layer Base holds a directive, which the method that refines it cannot "
         "take over",
         1},
        {"class X { public:\n#ifdef WIDE\n  long f(long n) const\n#else\n  int f(int n) const\n#endif\n"
         "  { return n; } };",
         "refines class X { public: long f(long n) const { return super::f(n); } };",
         "Base/X.h(4) : error: the head of f in layer Base stands in a branch of a conditional whose other branch "
         "holds "
         "another head of it, in front of one body",
         1},
        {"class X { public:\n#ifdef BIG\n  int f(int n = 100) { return n; }\n#else\n  int f(int n = 1) { return n; }\n"
         "#endif\n};",
         "refines class X { public: int f(int n) { return super::f(n) + 1000; } };",
         "Base/X.h(5) : error: the heads of f in layer Base in the branches of a conditional differ in the specifiers "
         "or default values that the method of layer More that refines it takes over",
         1},
        {"class X { public:\n#ifdef POLY\n  virtual int f() const { return 1; }\n#else\n  int f() const { return 1; }\n"
         "#endif\n};",
         "refines class X { public: int f() const { return super::f(); } };",
         "Base/X.h(5) : error: the heads of f in layer Base in the branches of a conditional differ", 1},
        // Only what the refinement takes over must agree.
        {"class X { public:\n#ifdef BIG\n  virtual int f(int n = 1) { return n * 2; }\n#else\n"
         "  virtual int f(int n = 1) { return n; }\n#endif\n};",
         "refines class X { public: int f(int n) { return super::f(n); } };", "", 0},
        {"class X { public:\n#ifdef BIG\n  int f(int n = 100) { return n; }\n#else\n"
         "  virtual int f(int n = 1) { return n; }\n#endif\n};",
         "refines class X { public: virtual int f(int n = 5) { return super::f(n); } };", "", 0},
        {"class X { public:\n#define STEP 3\n  int f(int n = STEP) { return n; }\n#undef STEP\n};",
         "refines class X { public: int f(int n) { return super::f(n) + 1000; } };",
         "Base/X.h(4) : error: the default value of f in layer Base names the macro STEP, which that layer undefines "
         "behind it in its class, in front of the method of layer More that takes the value over: undefine the macro "
         "after the class",
         1},
        {"class X { public:\n#define INIT 42\n  X() : n(INIT) {}\n#undef INIT\n  int n; };",
         "refines class X { public: X() { n += 1; } };",
         "Base/X.h(4) : error: the initialisers of constructor X of layer Base name the macro INIT, which that layer "
         "undefines behind them in its class, in front of the constructor of layer More that they move to",
         1},
        {"#define LIMIT 4\nclass X { public: int f() { return LIMIT; } };",
         "#undef LIMIT\n#define LIMIT 9\n#define OWN 1\nrefines class X {};",
         "More/X.h(1) : warning: the macro LIMIT of layer Base is undefined in layer More, and the code of layer Base "
         "sees that too, as the layers of a class make one text\n",
         0},
        {"class X { public:\n#ifdef BIG\n  X() : n(1000) {}\n#else\n  X() : n(12) {}\n#endif\n  int n; };",
         "refines class X { public: X() { n += 1; } };",
         "Base/X.h(5) : error: constructor X of layer Base is defined in more than one branch of a conditional", 1},
        {"class X { public: X() : n(1) {} int n, m; };",
         "refines class X { public: X()\n#ifdef BIG\n  : m(2)\n#else\n  : m(3)\n#endif\n  {} };",
         "More/X.h(2) : error: the initialisers of constructor X of layer More stand under a conditional", 1},
        {"class X { public: X() : n(1) {} int n, m; };",
         "refines class X { public: X() : m(2)\n#ifdef BIG\n  , k(4)\n#endif\n  {}\n  int k = 0; };", "", 0},
        {"class X { public: template <class T, class = void, class U = T> operator T() const { return T(); } };",
         "refines class X { public:\ntemplate <class T, class = void, class U = T> operator T() const { return "
         "super::operator T(); } };",
         "More/X.h(2) : error: a template parameter without a name stands in front of U, which the call of the layer "
         "below could then not pass on: name it",
         1},
        {"class X { public: X()\n#ifdef BIG\n  : n(1)\n#else\n  : n(2)\n#endif\n  {} int n, m; };",
         "refines class X { public: X() : m(3) {} };",
         "Base/X.h(2) : error: the initialisers of constructor X of layer Base stand under a conditional, which "
         "cannot move to the constructor of layer More that refines it",
         1},
        {"class X { public: X() : n(1) {} int n, m; };",
         "refines class X { public:\n#ifdef BIG\n  X() : m(2) {}\n#else\n  X() : m(3) {}\n#endif\n};",
         "More/X.h(5) : error: constructor X of layer More is defined in more than one branch of a conditional, and "
         "the initialisers of the layers below could move to only one",
         1},
        {"class X { public: X() : n(1),\n#ifdef BIG\n  m(2)\n#else\n  m(3)\n#endif\n  {} int n, m; };",
         "refines class X { public: X() : m(4) {} };",
         "Base/X.h(3) : error: the initialiser of m of layer Base gives way to that of layer More, but a directive "
         "parts it from its comma",
         1},
        // Only one entry can lead the list in front of the branches.
        {"class X { public: X() : k(0), n(1)\n#ifdef BIG\n  , m(2)\n#endif\n  {} int k, n, m; };",
         "refines class X { public: X() : k(5), n(10), m(20) {} };",
         "Base/X.h(1) : error: the initialiser of n of layer Base gives way to that of layer More, but a directive "
         "parts it from its comma",
         1},
        {"class X { public: X() : n(1), m(2) {} int n, m; };",
         "refines class X { public: X() : n(3)\n#ifdef BIG\n  , m(4)\n#endif\n  {} };",
         "More/X.h(3) : error: the initialiser of m of layer More stands under a conditional, and that of layer Base "
         "gives way to it in every branch",
         1},
        {"class X { public: X() : n(1), m(2) {} int n, m; };",
         "refines class X { public: X() : n(3)\n#ifdef BIG\n# ifdef HUGE\n  , m(4)\n# endif\n#else\n  , m(5)\n#endif\n"
         "  {} };",
         "More/X.h(4) : error: the initialiser of m of layer More stands under a conditional, and that of layer Base "
         "gives way to it in every branch",
         1},
        {"#include <string>\n#include <utility>\nclass X { public:\n  X(std::string s) : a(std::move(s)) {} "
         "std::string a; };",
         "refines class X { public: X(std::string t) : b(t) {} std::string b; };",
         "Base/X.h(4) : warning: the initialiser of a of layer Base moves parameter s away before that of b of layer "
         "More reads it, as the class declares a first",
         0},
        {"class X { public: virtual ~X() {}\nvirtual int f() const noexcept { return 1; } };",
         "refines class X { public:\nint f() const { return super::f() + 1; } };",
         "More/X.h(2) : warning: f of layer More drops the noexcept of layer Base, so that the composed method may "
         "throw",
         0},
        {"class X {};", "// typed in haste\nrefines X {};",
         "More/X.h(2) : error: refines must be followed by class, struct or interface and the class's name", 1},
        {"class X {};", "refines class X;",
         "More/X.h(1) : error: the refinement of X lacks its body: write the members in braces after its head", 1},
        {"class X {};", "// cut short\nref",
         "More/X.h : error: layer More holds no class X that vesk reads (a union, say, a declaration alone, or a class "
         "written with digraphs), which layer Base defines: a module above it must refine it, with refines class X",
         1},
        {"class X { public: int f() { return 1; } };",
         "refines class X {};\nrefines class X { public:\nint f() { return super::f(); } };",
         "More/X.h(2) : error: found a second refinement of X, but only one class allowed: write its members into the "
         "first",
         1},
        {"class X { public: virtual ~X() = 0; };\nX::~X() {}", "refines class X { public:\n~X() {} };",
         "More/X.h(2) : error: ~X is pure in layer Base, which keeps class X abstract, but the ~X of layer More that "
         "runs it is defined in its class, where it cannot be pure: declare it in the class and define it after the "
         "class",
         1},
        {"class X { public: int F() const { return 1; }\n"
         "static inline int (*s_P)(const X&) = [](const X& x) { return x.F(); }; };",
         "refines class X { public: int F() const { return super::F() + 1; } };",
         "Base/X.h(2) : error: the value of static member s_P names F, which layer More refines, so that the composed "
         "class declares it behind s_P, and the value of a static member sees only what is declared in front of it: "
         "declare s_P in the class and define it after the class",
         1},
        {"class X { public: int F() const { return 1; } };",
         "refines class X { public:\nstatic inline int (*s_P)(const X&) = [](const X& x) { return x.F(); };\n"
         "int F() const { return super::F() + 1; } };",
         "More/X.h(2) : error: the value of static member s_P names F, which layer More refines, so that the composed "
         "class declares it behind s_P",
         1},
        {"class X { public: int F() const { return 1; } };",
         "refines class X { public: int F() const { return super::F() + 1; }\n"
         "static inline int (*s_P)(const X&) = [](const X& x) { return x.F(); }; };",
         "", 0},
        {"class X { public: int Get() const { return 1; }\nusing Result = decltype(Get()); };",
         "refines class X { public: int Get() const { return super::Get() + 1; } };",
         "Base/X.h(2) : error: alias Result names Get, which layer More refines, so that the composed class declares "
         "it "
         "behind Result, and an alias sees only what is declared in front of it: write the type that Result stands "
         "for itself",
         1},
        {"class X { public: int Get() const { return 1; }\ntypedef decltype(Get()) Result; };",
         "refines class X { public: int Get() const { return super::Get() + 1; } };",
         "Base/X.h(2) : error: alias Result names Get, which layer More refines", 1},
        // So do the head of a method, a call of one whose return type is deduced, and a constant expression.
        {"class X { public: int Get() const { return 1; }\ndecltype(Get()) Twice() const { return Get() * 2; } };",
         "refines class X { public: int Get() const { return super::Get() + 1; } };",
         "Base/X.h(2) : error: the head of method Twice names Get, which layer More refines, so that the composed "
         "class "
         "declares it behind Twice, and a method's head sees only what is declared in front of it: write the type that "
         "it names itself",
         1},
        {"class X { public: static int Zero() { return 0; }\n"
         "template <class T = decltype(Zero())> T Make() const { return T(); } };",
         "refines class X { public: static int Zero() { return super::Zero(); } };",
         "Base/X.h(2) : error: the head of method Make names Zero, which layer More refines", 1},
        {"class X { public: auto Half() const { return 1.5; }\ndouble Use() const { return Half() * 2; } };",
         "refines class X { public: auto Half() const { return super::Half() + 1; } };",
         "Base/X.h(2) : error: method Use names Half, which layer More refines, so that the composed class declares it "
         "behind Use, and a call of a method whose return type is deduced sees only what is declared in front of it: "
         "give the method that it names its return type",
         1},
        {"class X { public: auto Half() const { return 1.5; }\ndouble m_H = Half(); };",
         "refines class X { public: auto Half() const { return super::Half() + 1; } };",
         "Base/X.h(2) : error: the value of field m_H names Half, which layer More refines", 1},
        {"class X { public: static constexpr int Limit() { return 3; }\n"
         "int Check() const { if constexpr (Limit() > 4) return 1; else return 0; } };",
         "refines class X { public: static constexpr int Limit() { return super::Limit() * 2; } };",
         "Base/X.h(2) : error: method Check names Limit, which layer More refines, so that the composed class declares "
         "it behind Check, and a constant expression sees only what is declared in front of it",
         1},
        {"class X {};", "#if 0\nrefines class X {};\n#endif",
         "More/X.h(2) : error: the refinement of X stands where vesk reads no class, such as in a block or under #if 0",
         1},
        {"class X { public: int get(int x) const { return x; } };",
         "refines class X { public:\nrefines int get(int x) const { return super::get(x) + 1; } };",
         "More/X.h(2) : error: refines stands before a class, not a member: leave it out", 1},
        {"class X { public: X(int v) : n(v) {} int n; };", "refines class X { public:\nX(int v) : super(v * 2) {} };",
         "More/X.h(2) : error: invalid initialiser super(v * 2): the lower layers' constructors run by themselves, "
         "first, with the arguments of this one, so leave it out or write super(v)",
         1},
        {"class X { public: X(int v) : n(v) {} int n, m; };",
         "refines class X { public:\nX(int v) : m(v), super{} {} };",
         "More/X.h(2) : error: invalid initialiser super{}", 1},
        {"class X { public: X(int v) : n(v) {} int n, m; };",
         "refines class X { public:\nX(int v) : super{v}, m(v) {} };", "", 0}, // says what happens anyway
        {"class X : public std::string {};", "refines class X : public virtual std::string {};",
         "More/X.h(1) : error: the refinement of X names its base std::string as public virtual std::string, but layer "
         "Base as public std::string, which the composed class keeps: name it as layer Base does, or by its name alone",
         1},
        {"class X : public virtual std::string {};", "refines class X : private virtual std::string {};",
         "More/X.h(1) : error: the refinement of X names its base std::string as private virtual std::string", 1},
        {"class X : public virtual std::string {};", "refines class X : std::string, virtual public std::string {};",
         "", 0},
        {"template <class T = int>\nclass X {};", "template <class T = char>\nrefines class X {};",
         "More/X.h(1) : error: the head of the refinement of X gives its template parameters the defaults of template "
         "<class T = char>, which do not join the head of the composed class, template <class T = int>: write them "
         "in the head in layer Base",
         1},
        {"template <class T = int>\nclass X {};", "template <typename T = int> refines class X {};", "", 0},
        {"template <class T = int>\nclass X {};", "template <class T> refines class X {};", "", 0},
        {"class X {};", "class X : mixin Y, public Z {};",
         "/More/X.h : error: this header takes in a mixin, but it is plain C++, which is appended and not composed, "
         "as X.cpp stands beside it",
         1, nullptr, "X.cpp"},
        {deepBrackets.c_str(), "refines class X {};", "Base/X.h(2): round brackets are nested too deeply", 1},
    };
    // Each case gets its own Product with the layers Base and More, so files left by one case
    // cannot change the next.
    for (const Case& test : cases) {
        Product product;
        product.Layer("Base").Module("X", test.base);
        // A source file beside X.h in the same layer changes what the header is taken for, so in
        // Base it may be empty: its presence is what counts.
        if (test.besideBase)
            product.Layer("Base").File(test.besideBase, "");
        product.Layer("More").Module("X", test.refinement);
        // The same text serves the cases with a file in the upper layer. It defines f and the
        // constructor that takes an int, which is why the composer can say that more.cpp names f,
        // while for the destructor it finds nothing to point to.
        if (test.besideRefinement)
            product.Layer("More").File(test.besideRefinement, "void X::f() { super::f(); }\nX::X(int) {}");
        const Outcome outcome = product.Compose();
        // The message is checked before the exit code, so a failure shows the whole output next to
        // the text that was expected.
        EXPECT_THAT(outcome.output, HasSubstr(test.message));
        EXPECT_EQ(outcome.exitCode, test.exitCode) << test.message;
        // One mistake, one error.
        EXPECT_EQ(outcome.output.find(" : error: "), outcome.output.rfind(" : error: ")) << outcome.output;
        // The second run finds the unchanged modules of the first. A refused class must not be
        // taken for one that is up to date, so the exit code has to be the same again.
        EXPECT_EQ(product.Compose().exitCode, test.exitCode) << test.message;
    }

    // A body reads a refined constexpr method at run time, and a deduced one that stands in front of it, as it likes.
    Product behind;
    // Check() is written in front of the refined Limit() but calls it in an ordinary expression,
    // which is allowed, as a body sees the whole class. Use() needs it in `if constexpr` and needs
    // the deduced type of Half, and stands behind both.
    behind.Layer("Base").Module("X", R"(class X { public:
    static constexpr int Limit() { return 3; }
    auto Half() const { return 1.5; }
    int Check() const { return Limit() > 4; }
};)");
    behind.Layer("More").Module("X", R"(refines class X { public:
    static constexpr int Limit() { return super::Limit() * 2; }
    auto Half() const { return super::Half() + 1; }
    double Use() const { if constexpr (Limit() > 4) return Half() * 2; else return 0; }
};)");
    // Limit() is 3 * 2 = 6, which is above 4, so Check() gives 1. Half() is 1.5 + 1 = 2.5, and
    // Use() doubles it to 5.0.
    EXPECT_EQ(behind.Run(R"(printf("%d %.1f", X().Check(), X().Use());)"), "1 5.0");

    // A struct in front of a refinement is the one mistake: the refinement is no second definition.
    Product helper;
    helper.Layer("Base").Module("X", "class X {};");
    helper.Layer("More").Module("X", "struct Reading { int value; };\nrefines class X {};");
    EXPECT_THAT(helper.Compose().output, AllOf(HasSubstr("More/X.h(2) : error: found a refinement of X after class "
                                                         "Reading"),
                                               Not(HasSubstr("warning"))));

    // Initialisers that use only members, parameters and literals need nothing of the text after their class.
    Product moved;
    // An include between the class and the constructor makes the text after the class more than
    // definitions. The initialisers read only k and n, so they can move to the constructor that
    // More defines inside its class without needing anything from there.
    moved.Layer("Base").Module("X", "class X { public: X(int); int n, m; };\n#include <cstdio>\n"
                                    "X::X(int k) : n(k + 1), m(n * 2) { puts(\"base\"); }");
    moved.Layer("More").Module("X", "refines class X { public: X(int k) {} };");
    EXPECT_THAT(moved.Compose().output, Not(HasSubstr("initialisers")));

    // A specialization of a template behind the class makes no second class.
    Product specialized;
    // The specialization begins with `template <> struct`, which looks like another class in the
    // module. Counted as one, it would bring the note about a module with more than one class.
    specialized.Layer("Base").Module("X", "#include <functional>\nclass X { public: int n = 4; };\ntemplate <> struct "
                                          "std::hash<X> { std::size_t operator()(const X& x) const { return x.n; } };");
    specialized.Layer("More").Module("X", "refines class X {};");
    EXPECT_THAT(specialized.Compose().output, Not(HasSubstr("only one class allowed")));

    // A declaration that gives way to the method of a layer above, as one that makes it virtual may, is an error where
    // a source file of its layer would define that method a second time, and a warning where one only names it.
    struct Source {
        std::string text, message;
        int exitCode;
    };
    // The call x.X::f() only names the method and draws a warning, while a definition of X::f
    // would be a second one and is an error. The last text defines the f of another class, a
    // template named Box, so it must not count as a definition of X::f.
    const Source sources[] = {
        {"", "", 0},
        {"int Call(X& x) { return x.X::f() + 10; }",
         "warning: f of layer Mid only declares what layer Top defines, "
         "which the composed class takes: mid.cpp of layer Mid names it, but a source file is appended as it is and "
         "cannot be composed",
         0},
        {"int X::f() { return 2; }",
         "error: f of layer Mid only declares what layer Top defines, which the composed "
         "class takes: mid.cpp of layer Mid defines it, but a source file is appended as it is and would define it a "
         "second time, so move that definition behind the class in this module",
         1},
        {"template <class T> struct Box { int f(); };\ntemplate <class T> int Box<T>::f() { return 2; }",
         "warning: f of layer Mid only declares", 0},
    };
    for (const Source& source : sources) {
        Product between;
        between.Layer("Base").Module("X", "class X {};");
        between.Layer("Mid").Module("X", "refines class X { public:\nvirtual int f(); };");
        between.Layer("Top").Module("X", "refines class X { public: int f() { return 3; } };");
        // The file is written only where there is a text for it, so the first entry shows that a
        // declaration alone, without a source file in its layer, is no cause for a warning.
        if (!source.text.empty())
            between.Layer("Mid").File("mid.cpp", "#include \"X.h\"\n" + source.text);
        const Outcome composed = between.Compose();
        EXPECT_EQ(composed.exitCode, source.exitCode) << source.text;
        if (source.message.empty())
            EXPECT_THAT(composed.output, Not(HasSubstr("warning"))) << source.text;
        else
            EXPECT_THAT(composed.output, HasSubstr("Mid/X.h(2) : " + source.message)) << source.text;
        // Only a composition that succeeded can be run. The body of Top then counts, whatever the
        // file of Mid calls or defines for other classes.
        if (source.exitCode == 0) {
            EXPECT_EQ(between.Run("printf(\"%d\", X().f());"), "3") << source.text;
        }
    }

    // A definition after the class of a layer that does not declare the method takes the composed method's name.
    Product above;
    // Base only declares f, More defines it after a class that does not declare it, and Top
    // refines it. The definition would take the name that now belongs to the method of Top, while
    // the super call of Top would find none below, so More has to declare f itself.
    above.Layer("Base").Module("X", "class X { public: int f() const; };");
    above.Layer("More").Module("X", "refines class X {};\nint X::f() const { return 5; }");
    above.Layer("Top").Module("X", "refines class X { public: int f() const { return super::f() * 2; } };");
    const Outcome refined = above.Compose();
    EXPECT_EQ(refined.exitCode, 1);
    EXPECT_THAT(refined.output, HasSubstr("More/X.h(2) : error: method X::f is defined after the class, and layer Top "
                                          "above refines it: declare it in the class of this layer"));
    // Two things follow from the one mistake, the clash of definitions and the super call without
    // a body. Only one of them may be reported.
    EXPECT_EQ(refined.output.find(" : error: "), refined.output.rfind(" : error: ")) << refined.output;

    // A refinement whose file differs from its class in case is a class of its own, which no layer defines.
    Product product;
    // The module's name is a small x, while the class that it refines is X. A file system that
    // ignores case could take the two files for one, so the composer has to compare the name
    // itself.
    product.Layer("Base").Module("X", "class X {};");
    product.Layer("More").Module("x", "refines class X {};");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("More/x.h : error: class-name 'X' does not match module name 'x'"));
}

// A refinement under a condition draws a warning when some build would be left without the method.
// These stand in conditionals whose branches cover each build, or whose outcome is fixed, so none
// is due.
TEST(StaticComposition, RefinementsInBranchesThatAreAlwaysCompiledAreNotReported)
{
    Product product;
    product.Layer("Base").Module("X", "class X { public: int A() { return 1; } int B() { return 2; } "
                                      "int C() { return 3; } };");
    // A is defined in the `#elif 1` that follows an `#if 0`, and B in the #else of another, so
    // both are always compiled. C has a definition in each way through its chain. The one under
    // SLOWER stands beside another in the same branch, which makes no difference to whether C is
    // covered.
    product.Layer("More").Module("X", R"(refines class X { public:
#if 0
    int A() { return 0; }
#elif 1
    int A() { return super::A() * 10; }
#endif
#if 0
#else
    int B() { return super::B() * 10; }
#endif
#ifdef FAST
    int C() { return super::C() * 100; }
#elif defined(SLOW)
#ifdef SLOWER
    int C() { return 0; }
#endif
    int C() { return super::C() * 1000; }
#else
    int C() { return super::C() * 10; }
#endif
};)");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, Not(HasSubstr("warning")));
    // Without macros each method multiplies the value below by ten, which for C is the #else
    // branch. With FAST the factor of C is 100, so the composed text kept its conditionals.
    EXPECT_EQ(product.Run("printf(\"%d %d %d\", X().A(), X().B(), X().C());"), "10 20 30");
    EXPECT_EQ(product.Run("printf(\"%d\", X().C());", "", "-DFAST"), "300");
}

// Text under `#if 0` never reaches the compiler, so it may hold anything: invalid super calls,
// half a namespace, a second refinement, a field without its semicolon. It must neither draw a
// message nor change how the rest is read, and it must appear in the output as it was.
TEST(StaticComposition, TextUnderIfZeroIsNeitherCheckedNorChanged)
{
    const std::string base = "class X { public:\n    int Get() { return 1; }\n};";
    // Left open without the closing brace of the class, so that a case can add further members or
    // close the class at once.
    const std::string refined = "refines class X { public:\n    int Get() { return super::Get() + 1; }\n";
    struct Case {
        std::string base;
        std::string refinement;
    };
    // Each block would be an error if it were compiled: a super call to a method that does not
    // exist, a brace that opens or closes too much, a macro that holds super. In the last case the
    // label `private:` is switched off, so the refinement's Get stays public and can be called
    // from outside.
    const Case cases[] = {
        {base, "refines class X { public:\n    int Get() {\n#if 0\n        return super::GetRaw() / 2;\n#endif\n"
               "        return super::Get() + 1;\n    }\n};"},
        {base,
         refined + "    int Half() {\n#if 0\n        return super::Half();\n#endif\n        return 0;\n    }\n};"},
        {base, refined + "};\n#if 0\nrefines class X {\n    int Old() { return 0; }\n};\n#endif\n"},
        {base, "#if 0\nnamespace old {\n#endif\n" + refined + "};"},
        {base, refined + "};\n#if 0\n}\n#endif\n"},
        {base, refined + "};\n#if 0\n#define GET super::Get()\n#endif\n"},
        {base, refined + "#if 0\n    int m_Old = 0\n#endif\n};"},
        // no access label of layer Base that the refinement's first member would take
        {"class X { public:\n    int Get() { return 1; }\n#if 0\nprivate:\n#endif\n};",
         "refines class X {\n    int Get() { return super::Get() + 1; }\n};"},
    };
    for (const Case& test : cases) {
        Product product;
        product.Layer("Base").Module("X", test.base);
        product.Layer("More").Module("X", test.refinement);
        const Outcome outcome = product.Compose("-noline");
        EXPECT_EQ(outcome.exitCode, 0) << test.refinement;
        EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("error")), Not(HasSubstr("warning")))) << test.refinement;
        const std::string text = test.base + test.refinement;
        // Cuts out the block from the first `#if 0` up to and including the line break after its
        // #endif, where 7 is the length of "#endif" with that break. This relies on each case
        // holding such a block with a line behind it.
        const size_t ifZero = text.find("#if 0");
        const std::string block = text.substr(ifZero, text.find("#endif\n", ifZero) + 7 - ifZero);
        // The block may stand in the header or, when it comes after the class, in the source file.
        // That file exists only if there was something to put in it, so it is read only when it is
        // there.
        EXPECT_THAT(product.Read("out/X.h") + (product.Has("out/X.cpp") ? product.Read("out/X.cpp") : ""),
                    HasSubstr(block));
        // Get() is 1 + 1 = 2 in each case, which shows that the live text around the block was
        // composed as usual.
        EXPECT_EQ(product.Run("printf(\"%d\", X().Get());", "-noline"), "2") << test.refinement;
    }
}

// An error in one class must not hold up the others, nor leave behind half of its own output,
// which a later build could take for a finished class.
TEST(StaticComposition, RefusedClassLeavesNoFilesButTheOthersAreWritten)
{
    Product product;
    // X stands inside an extern "C" block, and a class that lies in a block of its file is
    // refused. Y is an ordinary class without a fault.
    product.Layer("Base")
        .Module("X", "extern \"C\" {\nclass X { public: int f(); };\n}\nint X::f() { return 1; }")
        .Module("Y", "class Y {};");
    EXPECT_EQ(product.Compose().exitCode, 1);
    // The second run shows what was remembered of the first: Y is known to be unchanged, while X
    // is worked on and refused again, as it was never finished. So only one file is counted and
    // there is no line of information about X.
    const Outcome again = product.Compose();
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.output, AllOf(HasSubstr("\n1 files (1 + 0 dependent)"), HasSubstr("Y.h : info: no changes found"),
                                    Not(HasSubstr("X.h : info"))));
    EXPECT_FALSE(product.Has("out/X.h"));
    EXPECT_FALSE(product.Has("out/X.cpp"));
    EXPECT_TRUE(product.Has("out/Y.h"));
}

// Letters outside ASCII, dollar signs and universal character names are parts of an identifier. A
// reader that ended a name at such a character would cut Maß after two letters and find no method
// to refine.
TEST(StaticComposition, NamesMayHoldLettersBeyondAsciiAndDollarSigns)
{
    Product product;
    // The doubled backslash makes the module's text hold the six characters of an escape, not the
    // letter itself. In the raw string of the driver the same escape is written with one backslash
    // and arrives in the same form, so the names match.
    product.Layer("Base").Module("Größe", "class Größe { public: int Maß(int ü) const { return ü; } "
                                          "int A\\u00e9() { return 1; } int read$x() { return 1; } };");
    product.Layer("Doppelt").Module("Größe",
                                    "refines class Größe { public: int Maß(int ü) const { return "
                                    "2 * super::Maß(ü); } int Ω() const { return Maß(3); } "
                                    "int B\\u00e9() { return 2; } int read$x() { return super::read$x() + 10; } "
                                    "int write$x() { return 4; } };");
    const Outcome outcome = product.Compose();
    EXPECT_THAT(outcome.output, Not(HasSubstr("error")));
    // Maß(5) is 2 * 5 = 10, and Ω() calls the composed Maß with 3, which is 6. A and B, two names
    // that differ only in front of the escape, give 1 and 2, read$x is 1 + 10 = 11, and write$x is
    // 4.
    EXPECT_EQ(product.Run(R"(Größe g; printf("%d %d %d %d %d %d", g.Maß(5), g.Ω(), g.A\u00e9(), g.B\u00e9(),
                          g.read$x(), g.write$x());)",
                          "", kStrict),
              "10 6 1 2 11 4");

    // A character that no name may hold, and a byte that is no UTF-8, become '_' in the names made of a layer's.
    Product unfit;
    unfit.Layer("Base\xE2\x80\x93v2").Module("K", "class K { public: int V() { return 1; } };");
    // This layer's name ends in a byte that is no valid UTF-8, and it lies in the middle, so its
    // method is renamed and the name made from the layer really appears in the code. The value is
    // 1 + 1 = 2 here and 2 * 10 = 20 above it.
    unfit.Layer("Schicht\xE4").Module("K", "refines class K { public: int V() { return super::V() + 1; } };");
    unfit.Layer("Ext").Module("K", "refines class K { public: int V() { return super::V() * 10; } };");
    EXPECT_EQ(unfit.Run(R"(printf("%d", K().V());)", "", kStrict), "20");
}
