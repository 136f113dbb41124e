/*
 * Builds small layered products from inline class text, composes them, and checks either the
 * messages and exit code or what a program using the result prints. In these products a class that
 * names mixins receives copies of their text, stacked so that the first one named lies nearest to
 * it and super calls run down the stack. Each test owns its Product objects, and the steps on one
 * of them add up: a later Module with the same layer and name replaces the earlier text, while
 * other files and earlier output stay. The order of steps within a test therefore matters, and
 * failing inputs mostly come before the input that succeeds.
 */
#include "tests/products/Product.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::AllOf;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

// A mixin is text copied into the class, refinements included, while a public base in the same
// head stays ordinary inheritance. Counter uses its own name in a constructor, a static constant,
// a return type and a cast, and in the copy all of these have to work for Stack.
TEST(Mixins, RefinedMixinIsCopiedBesideAnOrdinaryBase)
{
    Product product;
    product.Layer("Base")
        .Module("Named", R"(struct Named { const char* Name() { return "named"; } };)")
        .Module("Counter", R"(class Counter { public:
    Counter() : m_Count(Counter::kStart) {}
    Counter* Push();
    static const int kStart = 10;
    int m_Count;
};
Counter* Counter::Push() { ++m_Count; return static_cast<Counter*>(this); })")
        .Module("Stack", R"(class Stack : mixin Counter, public Named { public:
    Stack* Push() { puts("stack"); return super::Push(); }
};)");
    // This layer lies above Base, so its Push lands between Stack's own Push and the one that
    // counts. That makes the order of the printed lines show the order of the copies.
    product.Layer("Log").Module("Counter", R"(refines class Counter { public:
    Counter* Push() { puts("Counter"); return super::Push(); }
};)");
    // The message names both the source of the text and the class it was applied to, since the
    // same Counter module is composed once for itself and once for Stack.
    EXPECT_THAT(product.Compose().output, HasSubstr("Base/Counter (mixin applied to Stack)"));
    // Both objects start at kStart, 10. Each s.Push() prints stack, then Counter, and adds one, so
    // two calls leave 12 in s while c keeps 10. Chaining must return a Stack*: with a Counter* the
    // second call would skip the stack line. The static_assert fails to compile if Stack inherits
    // from Counter instead of holding a copy.
    EXPECT_EQ(product.Run(R"(Stack s; Counter c; s.Push()->Push(); printf("%d %d %s", s.m_Count, c.m_Count, s.Name());
                             static_assert(!__is_base_of(Counter, Stack));)"),
              "stack\nCounter\nstack\nCounter\n12 10 named");
}

// When both constructors initialise the same field, the class wins, since C++ allows only one
// initialiser per member. Those of the mixin that have no rival must survive, together with the
// directives around them.
TEST(Mixins, InitialisersOfAMixinGiveWayToThoseOfItsClassAndAreToldApartFromThem)
{
    Product product;
    product.Layer("Base")
        .Module("Named", R"(class Named { public:
    Named() : n(1)
#ifdef A
        , m(2)
#endif
    {}
    int n, m = 0;
};)")
        .Module("Item", "class Item : mixin Named { public: Item() : n(10) {} };");
    // Named's n(1) is dropped in favour of n(10). A is undefined here, so m falls back to its
    // default member initialiser, 0.
    EXPECT_EQ(product.Run(R"(Item i; printf("%d %d", i.n, i.m);)"), "10 0");
    // With A defined, m(2) takes effect beside n(10). Removing n(1), which stands right in front
    // of the directive, must therefore leave a valid list both with and without the conditional
    // entry.
    EXPECT_EQ(product.Run(R"(Item i; printf("%d %d", i.n, i.m);)", "", "-DA"), "10 2");

    Product moving;
    moving.Layer("Base")
        .Module("Named", "#include <string>\n#include <utility>\nclass Named { public:\n"
                         "  explicit Named(std::string name) : m_Name(std::move(name)) {}\n  std::string m_Name; };")
        .Module("Item", "#include <string>\nclass Item : mixin Named { public:\n"
                        "  explicit Item(std::string name) : m_Len(name.size()) {}\n  std::size_t m_Len; };");
    EXPECT_THAT(moving.Compose().output,
                HasSubstr("Base/Named.h(4) : warning: the initialiser of m_Name of the mixin Named of layer Base moves "
                          "parameter name away before that of m_Len of layer Base reads it"));
}

// Two defaulted copy constructors have to merge into one that still copies the fields of both
// parts. If a copied part were only default-initialised, b would silently hold none or 0, so the
// test changes both fields away from their defaults before copying.
TEST(Mixins, CopyThatTheClassAndItsMixinDefaultCopiesEveryMember)
{
    Product product;
    product.Layer("Base")
        .Module("Named", R"(#include <string>
class Named { public:
    Named() = default;
    Named(const Named&) = default;
    std::string m_Name = "none";
};)")
        .Module("Item", R"(class Item : mixin Named { public:
    Item() = default;
    Item(const Item&) = default;
    int m_Price = 0;
};)");
    EXPECT_THAT(product.Compose().output, Not(HasSubstr("warning")));
    EXPECT_EQ(product.Run(R"(Item a; a.m_Name = "pen"; a.m_Price = 3; Item b(a);
                             printf("%s %d", b.m_Name.c_str(), b.m_Price);)"),
              "pen 3");
}

// The stack for the class is Kind, Loud, Core: Loud brings in Core by its own head, and the second
// mention of Kind adds nothing. Comments between the parts of a head, and the template header of
// the class, must not disturb this.
TEST(Mixins, FirstNamedIsNearestAndEachIsAppliedOnce)
{
    // The names decide which class is parsed first.
    for (const std::string user : {"A", "Zed"}) {
        // A fresh product per name keeps the class of the first round, and its output, out of the
        // second.
        Product product;
        product.Layer("Base")
            .Module("Core", "class Core { public: void Say() { puts(\"core\"); } };")
            .Module("Loud", "class Loud : /* a */ mixin Core /* b */ { public: void Say() { puts(\"loud\"); "
                            "super::Say(); } } /* c */ ;")
            .Module("Kind", "class Kind { public: void Say() { puts(\"kind\"); super::Say(); } };")
            .Module(user,
                    "template <class T> class " + user + " : mixin Kind, mixin Loud, mixin Kind { public: T value; };");
        // Each word appears once, in stack order. Applying Kind twice would print kind twice, and
        // the super call in Kind reaches Loud only because Loud is named after it.
        EXPECT_EQ(product.Run(user + "<int>().Say();"), "kind\nloud\ncore\n");
        // Kind calls super but has nothing below it on its own, so no header is written for it.
        // Loud takes in Core and can stand alone, which is why its header exists and can be read
        // next.
        EXPECT_FALSE(product.Has("out/Kind.h")) << "makes no sense by itself";
        EXPECT_THAT(product.Read("out/Loud.h"),
                    AllOf(HasSubstr("/* a */"), HasSubstr("/* b */"), HasSubstr("/* c */")));
    }
}

// Being next to a class that defines Push is not enough; the definition must lie below the caller.
// In Stack the order is Counter, then Loud, so Loud has nothing beneath it, and in Queue it is the
// only mixin.
TEST(Mixins, SuperCallOfAMixinThatReachesNothingNamesEachClassThatTakesItIn)
{
    Product product;
    product.Layer("Base")
        .Module("Counter", "class Counter { public: int Push() { return 1; } };")
        .Module("Loud", "class Loud { public:\nint Push() { return super::Push() + 1; } };")
        .Module("Stack", "// the first one named lies nearest\nclass Stack : mixin Counter, mixin Loud {};")
        .Module("Queue", "class Queue : mixin Loud {};");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    // One composition has to report both classes, so the run may not stop at the first. The
    // position is that of the super call in Loud, while the text gives the line of each class: 2
    // for Stack, whose head follows a comment line, and 1 for Queue.
    for (const char* taker : {"Stack (layer Base, line 2)", "Queue (layer Base, line 1)"})
        EXPECT_THAT(outcome.output, HasSubstr(std::string("Base/Loud.h(2) : error: invalid call to super - base class "
                                                          "not found: nothing below the mixin Loud in class ") +
                                              taker +
                                              " defines Push, and the first mixin named lies nearest to the class: "
                                              "name Loud in front of a mixin that defines the method"));
}

// A class whose super calls have no target is useful only inside another class. Unused, it is a
// warning and gets no files; used as a mixin it is fine; used as an ordinary base it is an error.
TEST(Mixins, ClassThatIsOnlyAMixinIsPassedOverWhereNoClassTakesItIn)
{
    Product product;
    product.Layer("Base")
        .Module("Counter", "class Counter { public: int Push() { return ++m_Count; } int Size() { return m_Count; } "
                           "int m_Count = 0; };")
        .Module("Loud", R"(class Loud { public: int Push() { puts("push!"); return super::Push(); } };)");
    product.Layer("Log").Module("Loud", "refines class Loud { public: int Size() { return super::Size() * 10; } };");
    // A super call meant for a base that the head lacks would otherwise go unseen.
    EXPECT_THAT(product.Compose().output,
                HasSubstr("Base/Loud.h(1) : warning: invalid call to super - base class not found, so class Loud is "
                          "only a mixin, which no class of the product takes in: vesk writes no files for it"));
    // The rest of the product still builds and runs in spite of the warning: a new Counter counts
    // from 0 to 1.
    EXPECT_EQ(product.Run("printf(\"%d\", Counter().Push());"), "1");
    EXPECT_FALSE(product.Has("out/Loud.h"));

    // Stack is added in a higher layer and puts Counter below Loud, which gives the super calls of
    // both Loud modules a target.
    product.Layer("Fancy").Module("Stack", "class Stack : mixin Loud, mixin Counter {};");
    EXPECT_THAT(product.Compose().output, Not(HasSubstr("warning")));
    // Push prints its line and raises m_Count to 1, then the Size of the Log refinement multiplies
    // Counter's result: 1 * 10 is 10.
    EXPECT_EQ(product.Run("Stack s; s.Push(); printf(\"%d\", s.Size());"), "push!\n10");

    // A class derived from it would include a header that is never written.
    product.Layer("Fancy").Module("Deck", "class Deck : public Counter,\n  public Loud {};");
    // The line in the message is that of the base entry, 2, not that of the class keyword, so a
    // long list of bases still points at the one to change.
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Fancy/Deck.h(2) : error: class Deck derives from Loud, which is only a "
                                          "mixin (its super calls need a class below it) and has no files: take it in "
                                          "with mixin Loud"));
}

// Copied text carries its access labels with it. Without a fresh label between the parts, a public
// section at the end of a mixin would leak into the members written above it, and the class or
// struct keyword of one part would decide for another.
TEST(Mixins, MembersAboveAMixinStartWithTheAccessOfTheirOwnKeyword)
{
    struct Case {
        const char* counter;
        const char* stack;
        const char* member; // read from outside
        bool isPublic;
    };
    // The first two rows put a private member above text that ends in a public section, once in
    // the class itself and once in a mixin over another mixin. The third is the reverse: members
    // of a struct stay public although the mixin below is a class with private ones.
    const Case cases[] = {
        {"class Counter { public: int m_Count = 0; };", "class Stack : mixin Counter { int m_Secret = 1; };",
         "m_Secret", false},
        {"class Counter { public: int m_Count = 0; };", "class Stack : mixin Loud, mixin Counter {};", "m_Loud", false},
        {"class Counter { int m_Count = 0; };", "struct Stack : mixin Counter { int m_Secret = 1; };", "m_Secret",
         true},
    };
    for (const Case& expected : cases) {
        Product product;
        product.Layer("Base")
            .Module("Loud", "class Loud { int m_Loud = 1; public: int Loudness() { return m_Loud; } };")
            .Module("Counter", expected.counter)
            .Module("Stack", expected.stack);
        // Composition has to succeed first; otherwise the failing compile expected from the
        // private rows could have a cause other than access.
        ASSERT_EQ(product.Compose().exitCode, 0) << expected.stack;
        const Outcome outcome = product.Compile("return Stack()." + std::string(expected.member) + ";");
        EXPECT_EQ(outcome.exitCode == 0, expected.isPublic) << expected.stack << outcome.output;
        // A failing exit code alone could come from a broken class or a missing member, so the
        // diagnostic must also mention access.
        if (!expected.isPublic) {
            EXPECT_THAT(outcome.output, HasSubstr("private")) << expected.stack; // as g++ and clang++ say it
        }
    }
}

// Text around a mixin's class is repeated for every class that takes it in. Declarations, aliases
// and definitions of the mixin's own members or operators may be repeated that way, but a separate
// type or function would be defined again in each copy.
TEST(Mixins, DefinitionAroundAMixinsClassIsReportedOnce)
{
    Product product;
    product.Layer("Base")
        .Module("Counted", R"(#include <cstdio>
int Twice(int n);
using Count = int;
typedef int (*Handler)(int);
namespace detail { int Peek(); }
namespace io = detail;
class Counted { public: int Use(); static int s_All; friend int operator+(const Counted& c, int n); };
int Counted::Use() { return Twice(++s_All); }
int Counted::s_All = 0;
int operator+(const Counted& c, int n) { return n; })")
        .Module("Book", "class Book : mixin Counted {};")
        .Module("Disc", "class Disc : mixin Counted {};");
    // Book and Disc both take in this text. Repeated declarations and equal aliases are legal C++,
    // while the member definitions and the operator belong to a different class in each copy, so
    // nothing here deserves a warning.
    EXPECT_THAT(product.Compose().output, testing::Not(HasSubstr("warning")));

    // These cover an enum, a type that only a typedef names, a type that only an alias names, and
    // a free function. None of them is tied to Counted by name.
    for (const std::string definition : {"enum class Level { Low, High };", "typedef struct { int value; } Reading;",
                                         "using Point = struct { int x; };", "int Twice(int n) { return 2 * n; }"}) {
        product.Layer("Base").Module("Counted", "class Counted { public: int Use() { return 1; } };\n"
                                                "// each class that takes it in would define it again\n" +
                                                    definition);
        const Outcome outcome = product.Compose();
        // The duplicate definition is reported as a warning, so composing still succeeds.
        EXPECT_EQ(outcome.exitCode, 0);
        const std::string message =
            "Base/Counted.h(3) : warning: every class that takes in the mixin Counted gets a copy of the text around "
            "its class, and so of this definition: move it to a file of its own";
        EXPECT_THAT(outcome.output, HasSubstr(message)) << definition;
        // The first and last occurrence coincide only when the text appears once, even though two
        // classes take in the mixin. The check before it rules out the case where both searches
        // find nothing.
        EXPECT_EQ(outcome.output.find(message), outcome.output.rfind(message));
    }

    // The text may end in a directive without a line break behind it.
    product.Layer("Base").Module("Counted", "class Counted { public: int Use() { return 1; } };\n#ifdef NEVER\n#endif");
    EXPECT_EQ(product.Run("printf(\"%d\", Book().Use());"), "1");
}

// Names in front of the class may be used by code that means the mixin itself. An alias rewritten
// for Stack would also clash with the one from Counter, because a repeated alias must name the
// same type.
TEST(Mixins, NamesInFrontOfAMixinsClassStandForTheMixin)
{
    Product product;
    product.Layer("Base")
        .Module("Counter", R"(class Counter;
using CounterFn = int (*)(const Counter&);
#define MAKE_COUNTER() Counter()
class Counter { public: Counter* Push(); int m_Count = 0; };
Counter* Counter::Push() { ++m_Count; return this; })")
        .Module("Stack", "class Stack : mixin Counter {};");
    // CounterFn and MAKE_COUNTER() still refer to Counter here: a temporary pushed once gives 1.
    // The Stack is pushed twice and gives 2, and the chain compiles because the copied Push
    // returns Stack*. The temporary lives until the end of the printf expression, so the returned
    // pointer stays valid.
    EXPECT_EQ(product.Run(R"(CounterFn count = [](const Counter& counter) { return counter.m_Count; };
                             Stack s; printf("%d %d", count(*MAKE_COUNTER().Push()), s.Push()->Push()->m_Count);)"),
              "1 2");
}

// A refinement changes a class but does not provide one. As the only mixin in a head it is
// therefore reported as missing, even if an earlier build knew the definition.
TEST(Mixins, MixinThatALayerOnlyRefinesIsNotFound)
{
    // Once in a clean build, and once where a build had the definition that is then deleted.
    Product product;
    product.Layer("Base").Module("Mix", "class Mix { public: int f() { return 1; } };");
    product.Layer("Base").Module("Z", "class Z : mixin Mix { public: int g() { return 2; } };");
    product.Layer("Top").Module("Mix", "refines class Mix { public: int f() { return super::f() + 1; } };");
    // The copy in Z includes the refinement: 1 from Base plus 1 from Top is 2. This build also
    // leaves the output that the incremental round below starts from.
    EXPECT_EQ(product.Run("printf(\"%d\", Z().f());"), "2");
    std::filesystem::remove(product.Path("Base/Mix.h"));
    for (const char* build : {"incremental", "clean"}) {
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << build;
        const std::string message = "Base/Z.h(1) : error: mixin class 'Mix' of class 'Z' not found";
        EXPECT_THAT(outcome.output, HasSubstr(message)) << build;
        // The missing definition must be reported once and without follow-up messages about the
        // refinement that has lost its base.
        EXPECT_EQ(outcome.output.find(message), outcome.output.rfind(message)) << build;
        EXPECT_THAT(outcome.output, testing::Not(AnyOf(HasSubstr("warning"), HasSubstr("stands below its definition"))))
            << build;
        // Deleting the output here turns the second round into the clean build; the first one ran
        // on top of the output from before the deletion.
        std::filesystem::remove_all(product.Path("out"));
    }

    // A refinement alone serves as a mixin above one that defines the class.
    product.Layer("Base").Module("Core", "class Core { public: int f() { return 5; } };");
    product.Layer("Base").Module("Z", "class Z : mixin Mix, mixin Core {};");
    // The super call of the refinement now lands in Core, which lies below Mix in the new head: 5
    // + 1 is 6.
    EXPECT_EQ(product.Run("printf(\"%d\", Z().f());"), "6");
}

// Source files are appended unchanged, so a definition in one of them exists for the mixin's own
// class and for no class that holds a copy. The check reports this during composition, before it
// can turn into an undefined symbol at link time.
TEST(Mixins, MemberThatOnlyASourceFileDefinesIsAnError)
{
    // A class that takes in the mixin gets its modules, not the source files of its layers.
    Product product;
    product.Layer("Base")
        .Module("Counter", "class Counter { public: int Get() { return m_Count; } int m_Count = 0; };")
        .Module("Stack", "class Stack : mixin Counter {};");
    product.Layer("Log")
        .Module("Counter", "refines class Counter { public:\nint Push(); };")
        .File("counter_push.cpp", "#include \"Counter.h\"\nint Counter::Push() { return ++m_Count; }");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                HasSubstr("Log/Counter.h(2) : error: Push of the mixin Counter must be defined in its module, from "
                          "which alone class Stack takes it in: counter_push.cpp of layer Log names it, but a source "
                          "file is appended as it is and defines it for class Counter alone, so move that definition "
                          "behind the class in this module"));

    // A method that the class declares over the mixin's is no method of another layer.
    Product declared;
    declared.Layer("Base")
        .Module("Counter", "class Counter { public: int Push() { return 1; } };")
        .Module("Stack", "class Stack : mixin Counter { public:\nint Push(); };")
        .File("stack_impl.cpp", "#include \"Stack.h\"\nint Stack::Push() { return 42; }");
    EXPECT_THAT(declared.Compose().output,
                HasSubstr("Base/Stack.h(2) : error: Push refines that of the mixin Counter and must be defined in its "
                          "module: stack_impl.cpp of layer Base names it"));

    // A mixin's constructor bears the mixin's name there.
    Product constructed;
    constructed.Layer("Base")
        .Module("Counter", "class Counter { public: Counter(); int m_Count; };")
        .Module("Stack", "class Stack : mixin Counter {};")
        .File("counter_impl.cpp", "#include \"Counter.h\"\nCounter::Counter() : m_Count(0) {}");
    EXPECT_THAT(constructed.Compose().output,
                HasSubstr("Base/Counter.h(1) : error: constructor Counter of the mixin Counter must be defined in its "
                          "module, from which alone class Stack takes it in: counter_impl.cpp of layer Base names it"));

    // So does a static field, whose definition in the source file leaves that of each class undefined.
    Product counted;
    counted.Layer("Base")
        .Module("Counter", "class Counter { public: Counter() { ++s_Live; }\nstatic int s_Live; };")
        .Module("Stack", "class Stack : mixin Counter {};")
        .File("counter_data.cpp", "#include \"Counter.h\"\nint Counter::s_Live = 0;");
    EXPECT_THAT(counted.Compose().output,
                HasSubstr("Base/Counter.h(2) : error: static field s_Live of the mixin Counter must be defined in its "
                          "module, from which alone class Stack takes it in: counter_data.cpp of layer Base names it"));

    // The definition moves from the source file into the module, so the file has to go first, or
    // Counter::Push would be defined twice.
    std::filesystem::remove(product.Path("Log/counter_push.cpp"));
    product.Layer("Log").Module("Counter", "refines class Counter { public: int Push(); };\n"
                                           "int Counter::Push() { return ++m_Count; }");
    // Each class now has its own Push and its own count: s is pushed twice and gives 2, c once and
    // gives 1. The two arguments work on different objects, so their order of evaluation does not
    // matter.
    EXPECT_EQ(product.Run("Stack s; s.Push(); Counter c; printf(\"%d %d\", s.Push(), c.Push());"), "2 1");
}

// A stays the same throughout and takes in B, while B goes through the ways in which it can fail:
// absent, itself lacking a mixin, holding only a union, forming a cycle, and being plain C++.
TEST(Mixins, UnknownMixinAndCycleAreErrors)
{
    Product product;
    product.Layer("Base").Module("A", "class A : mixin B {};");
    Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("mixin class 'B' of class 'A' not found"));

    product.Layer("Base").Module("B", "class B : mixin C {};");
    outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    // The missing name is C, so the error points at the head of B, and the text in parentheses
    // tells for which class B was being applied.
    EXPECT_THAT(outcome.output, HasSubstr("Base/B.h(1) : error: mixin class 'C' of class 'B (mixin applied to A)'"));

    product.Layer("Base").Module("B", "union B { int i; float f; };");
    outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/A.h(1) : error: mixin class 'B' of class 'A' holds no class that vesk "
                                          "reads"));

    product.Layer("Base").Module("B", "class B : mixin A {};");
    outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    // A cycle has no natural start, so the pattern accepts it told from either class.
    EXPECT_THAT(outcome.output, testing::ContainsRegex("mixin cycle: (A -> B -> A|B -> A -> B)"));

    // A header with a source file beside it is plain C++, appended as it is.
    product.Layer("Base").Module("B", "class B { public: int f(); };").File("B.cpp", "int B::f() { return 1; }");
    // This case comes last because B.cpp stays in the layer once written and would turn every
    // later B into plain C++ as well.
    outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/A.h(1) : error: mixin class 'B' of class 'A' cannot be taken in: "));
    EXPECT_THAT(outcome.output, HasSubstr("/Base/B.h is plain C++, which is appended and not composed, as B.cpp "
                                          "stands beside it"));
}

// An entry consists of the word mixin and one class name. Anything more must be reported, because
// taking out the whole entry would silently drop what follows the name, such as a public base
// after a forgotten comma.
TEST(Mixins, EntryOfAMixinThatIsNotItsNameAloneIsAnError)
{
    Product product;
    product.Layer("Base")
        .Module("Counter", "class Counter { public: int Push() { return ++m_Count; } int m_Count = 0; };")
        .Module("Named", "class Named { public: int Name() const { return 7; } };");
    struct Case {
        const char* head;
        const char* message;
    };
    const Case cases[] = {
        {"class Stack : mixin Counter public Named {};",
         "Base/Stack.h(1) : error: a comma is missing after mixin Counter, which would take the rest of its entry "
         "along"},
        {"class Stack : public Named, mixin Counter virtual {};", "a comma is missing after mixin Counter"},
        {"class Stack : mixin public Counter {};",
         "Base/Stack.h(1) : error: mixin takes a class name and no access word: write mixin Name"},
        {"class Stack : public Named, mixin {};", "Base/Stack.h(1) : error: mixin takes a class name"},
    };
    for (const Case& test : cases) {
        product.Layer("Base").Module("Stack", test.head);
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << test.head;
        EXPECT_THAT(outcome.output, HasSubstr(test.message)) << test.head;
        // No valid Stack has been composed up to here, so a header could only come from one of the
        // faulty heads.
        EXPECT_FALSE(product.Has("out/Stack.h")) << test.head;
    }

    product.Layer("Base").Module("Stack", "class Stack : mixin Counter , public Named {};");
    // With the comma in place, and a space allowed in front of it, Counter is copied and Named
    // stays a base: the first push gives 1 and Name gives 7.
    EXPECT_EQ(product.Run("Stack s; printf(\"%d %d\", s.Push(), s.Name());"), "1 7");
}

// B is named second and lies below A, so its Kind counts as the first definition and the one in A
// as the repeat. The error thus points at A and names B as the place of the earlier type.
TEST(Mixins, MemberTypeDefinedAgainIsNamedWhereItIsDefinedFirst)
{
    Product product;
    product.Layer("Base")
        .Module("A", "class A { public:\n  enum Kind { kA }; };")
        .Module("B", "class B { public:\n  enum Kind { kB }; };")
        .Module("S", "class S : mixin A, mixin B {};");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/A.h(2) : error: type Kind is defined in the mixin B of layer Base "
                                          "already, and a class defines a member type only once"));
}

// The composed class bears the template header of its mixin, and the copied text uses that
// header's parameter names. The class must therefore be a template with the same names in the same
// order, and its header may differ only in ways that do not change the meaning.
TEST(Mixins, TemplateMixinNeedsTheTemplateParametersOfItsClass)
{
    Product product;
    product.Layer("Base")
        .Module("Holder", "template <class T> class Holder { public: T Get() const { return m_V; } T m_V{}; };")
        .Module("Plain", "class Plain { public: int Tick(); int m_T = 0; };\nint Plain::Tick() { return ++m_T; }");

    struct Case {
        const char* module;
        const char* message;
    };
    // The rows go from no template at all, over wrong and surplus names, to a non-template mixin
    // with a member defined outside its class, and end with headers whose names match but whose
    // default or kind of parameter differs.
    const Case cases[] = {
        {"class Box : mixin Holder { public: int Size() { return 1; } };",
         "Base/Box.h(1) : error: class Box takes in the mixin Holder, a class template with the parameters T, but is "
         "no class template itself"},
        {"template <class U>\nclass Box : mixin Holder {};",
         "Base/Box.h(2) : error: the template parameters of class Box must have the names that its mixin Holder gives "
         "them: T, not U"},
        {"template <class T, int N>\nclass Box : mixin Holder { public: T Get() const { return super::Get() * N; } };",
         "Base/Box.h(2) : error: the template parameters of class Box must have the names that its mixin Holder gives "
         "them: T, not T, N"},
        {"template <class T>\nclass Box : mixin Holder, mixin Plain {};",
         "Base/Plain.h(2) : error: the class template Box takes in the mixin Plain, which is no template and defines "
         "a member after its class, where only a template can define a member of a class template: define it in the "
         "class Plain"},
        {"template <class T = char>\nclass Box : mixin Holder {};",
         "Base/Box.h(1) : error: class Box takes in the mixin Holder, whose template header template <class T> the "
         "composed class bears, but its own says template <class T = char>: write the same header for both"},
        {"template <int T>\nclass Box : mixin Holder {};", "but its own says template <int T>"},
    };
    for (const Case& expected : cases) {
        product.Layer("Base").Module("Box", expected.module);
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(expected.message));
        EXPECT_FALSE(product.Has("out/Box.h")) << expected.module;
    }

    product.Layer("Base").Module("Box", "template <typename T> class Box : mixin Holder { public: T Get() const { "
                                        "return super::Get() * 2; } };");
    // The words typename and class mean the same in a template header, so this pair is accepted.
    // The super call returns the 3 from Holder, and Box doubles it to 6.
    EXPECT_EQ(product.Run("Box<int> box; box.m_V = 3; printf(\"%d\", box.Get());"), "6");

    // A class that writes no defaults takes those of its mixin's header, as the composed class bears that; any other
    // difference stays an error.
    Product defaulted;
    defaulted.Layer("Base")
        .Module("Holder", "template <class T = int, int N = 2>\nclass Holder { public: T m_V[N]{}; };")
        .Module("Box", "template <typename T, int N>\nclass Box : mixin Holder {};");
    // Box<> compiles only if the defaults of Holder reach the composed header. They give an array
    // of two int, so the size is 2 * sizeof(int), computed here because the size of int depends on
    // the platform.
    EXPECT_EQ(defaulted.Run("Box<> box; printf(\"%d\", (int)sizeof(box.m_V));"), std::to_string(2 * sizeof(int)));
    defaulted.Layer("Base").Module("Box", "template <class T, long N>\nclass Box : mixin Holder {};");
    EXPECT_THAT(defaulted.Compose().output, HasSubstr("but its own says template <class T, long N>"));

    // A refinement that takes the mixin in leaves the header of the class below, default and all.
    Product refined;
    refined.Layer("Base")
        .Module("Holder", "template <class T> class Holder { public: T m_V{}; };")
        .Module("Box", "template <class T = char>\nclass Box { public: int Size() const { return sizeof(T); } };");
    refined.Layer("Top").Module("Box", "template <class T>\nrefines class Box : mixin Holder {};");
    // The default char comes from Box, the lowest part of the stack this time. Both sizeof(T) and
    // the field copied from Holder are therefore 1.
    EXPECT_EQ(refined.Run("Box<> box; printf(\"%d %d\", box.Size(), (int)sizeof(box.m_V));"), "1 1");

    // A definition that `#if 0` switches off defines no member.
    product.Layer("Base")
        .Module("Plain", "class Plain { public: int Tick() { return ++m_T; } int m_T = 0; };\n"
                         "#if 0\nint Plain::Tick() { return 0; }\n#endif\n")
        .Module("Box", "template <class T>\nclass Box : mixin Holder, mixin Plain {};");
    // Only the Tick inside the class counts, and it returns 1 on the first call. The disabled one
    // behind the class would have returned 0 and would have triggered the error about members
    // defined after the class.
    EXPECT_EQ(product.Run("Box<int> box; printf(\"%d\", box.Tick());"), "1");
}

// Bases from two heads have to be joined into one, which cannot be done reliably when a directive
// decides which part of a head exists. The first half puts the directive in the mixin's head while
// the class adds a base, the second puts it in the head of the class.
TEST(Mixins, DirectiveInAHeadThatTheMixinsHeadReplacesIsAnError)
{
    Product product;
    product.Layer("Base")
        .Module("Tag", "struct Tag {};")
        .Module("Counter", "class Counter\n#if NAMED\n  : public Tag\n#endif\n{};")
        .Module("Stack", "class Stack : mixin Counter, public Tag {};");
    Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Stack.h(1) : error: the class Stack adds bases to a class head that "
                                          "holds a directive, at "));

    product.Layer("Base")
        .Module("Counter", "class Counter {};")
        .Module("Stack", "class Stack : mixin Counter\n#if TAGGED\n  , public Tag\n#endif\n{};");
    outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                HasSubstr("Base/Stack.h(2) : error: a directive stands in the head of the class Stack"));
}

// A layer marked dynamicload is bound in a unit of its own, while a mixin has to be copied when
// the class is composed. Stack in the static Base therefore cannot take in a Counter that Color
// refines.
TEST(Mixins, MixinOfALayerBoundAtRunTimeIsAnError)
{
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Base").Module("Counter", "class Counter { public: int Up() { return 1; } };");
    product.Layer("Base").Module("Stack", "class Stack : mixin Counter {};");
    product.Layer("Color", "dynamicload")
        .Module("Counter", "refines class Counter { public: int Up() { return 2; } };");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Stack.h : error: class Stack cannot take in the mixin Counter of layer "
                                          "Color, which is bound at run time in another unit"));

    // A unit bound at run time may take in a static mixin.
    product.Shell("mv Base/Stack.h Color/Stack.h && rm Color/Counter.h");
    // Counter is now defined in Base alone and Stack lives in Color, so all the text to copy is
    // known when Color's unit is composed.
    EXPECT_EQ(product.Compose().exitCode, 0);
    // Empty output means that the snippet compiles without a diagnostic, with both layers added to
    // the shop and Stack used with the Up copied from Base.
    EXPECT_EQ(product.Compile("Shop shop; shop.Add(new base); shop.Add(new Color); return Stack().Up() - 1;").output,
              "");
}
