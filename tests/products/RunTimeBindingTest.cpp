/*
 * Checks the binding of layers at run time from end to end: each test writes small classes as
 * layers, lets vesk compose them, and looks at messages and exit status or at what the compiled
 * program prints. Layers bound at run time become units that a `Shop` object receives through Add;
 * the other layers together form the unit base. The fixture gathers the Add calls while a test
 * declares its layers, so layers come first and runs after them. Arithmetic in the refinements
 * makes many results depend on which layers took part and in what order. The tests of
 * RunTimeBindingSetUp build their own products, as their names or settings vary.
 */
#include "tests/products/Product.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

namespace {

// The flags turn a warning into an error of the compile step, and a finding of the sanitizers into
// a failing exit of the program. Product::Run checks the exit codes of both steps, so a test also
// fails on a bad memory access where the printed text is the expected one.
constexpr const char* kChecked = "-Wall -Wextra -Werror -fsanitize=address,undefined -fno-sanitize-recover=all";

/// A product whose layers can be bound at run time.
class RunTimeBinding : public testing::Test {
protected:
    // The runtime layer becomes the first line of the equation, as the constructor runs before the
    // test body names a layer. A product with a bound layer does not compose without it, which
    // ProductWithoutTheRuntimeLayerFails shows.
    RunTimeBinding() { m_Product.AddEquationLine("veskit.runtime"); }

    Product::LayerFolder Static(const std::string& name) { return m_Product.Layer(name); }
    // The text added here uses the layer name as the name of a C++ class, so it has to be an
    // identifier. Tests with names such as `io.Net` call m_Product.Layer themselves and make the
    // unit through PlCreate::Create. Naming a layer a second time adds a second Add call to
    // m_AddUnits, which matters once a test runs that text.
    Product::LayerFolder Dynamic(const std::string& name)
    {
        m_AddUnits += "shop.Add(new " + name + "); ";
        return m_Product.Layer(name, "dynamicload");
    }

    // Passes the strict flags but adds no units: the statements have to set up their `Shop`
    // themselves or begin with m_AddUnits.
    std::string Run(const std::string& statements, const std::string& options = "") const
    {
        return m_Product.Run(statements, options, kChecked);
    }

    /// Runs the statements with all units added, and once more with the same layers composed statically, which must
    /// print the same. `SHOP` is the product as an only argument and `SHOP_` as a first one, or nothing.
    std::string RunBothWays(const std::string& statements) const
    {
        // The macros let one text serve both programs: `Text::Id(SHOP_ 1)` becomes `Text::Id(shop,
        // 1)` here and `Text::Id(1)` in the static run, and `Text text{SHOP}` becomes `Text
        // text{shop}` or `Text text{}`. SHOP_ carries the comma itself, so that none is left over
        // when it is empty. The line breaks are needed because a directive takes a line of its
        // own.
        std::string bound = Run("\n#define SHOP shop\n#define SHOP_ shop,\n" + m_AddUnits + statements);
        // The command edits the file, while the equation text kept in Product still says
        // dynamicload. A layer added after this call would be written together with that old text,
        // so call this function after the last layer of a test. Layers bound by another word, such
        // as bindingunit, are not changed by it.
        m_Product.Shell("sed -i s/dynamicload// Shop.equation");
        // The static program has no `Shop` variable, so m_AddUnits is left out. This comparison
        // finds a difference between the two programs; the caller compares the returned text with
        // the expected one, which also finds an error that both share.
        EXPECT_EQ(m_Product.Run("\n#define SHOP\n#define SHOP_\n" + statements), bound);
        return bound;
    }

    Product m_Product;
    // The unit base goes in first, and Dynamic then appends one Add call per layer, in the order
    // in which the test names them.
    std::string m_AddUnits = "Shop shop; shop.Add(new base); ";
};

} // namespace

// The bits of the index choose the units: object 0 has base alone, 1 has Color too, 2 has Net and
// 3 has both. The four objects live at the same time, so what a unit changes must hold for its
// product and not for the whole program.
TEST_F(RunTimeBinding, EverySubsetOfUnitsLivesInOneProgram)
{
    Static("Base").Module("Shape", R"(class Shape { public:
    Shape() : m_Side(3) { printf("<"); }
    ~Shape() { puts(">"); }
    int Area(int scale) { return this->m_Side * scale; }
    void Print() { printf("%d", Area(1)); }
private:
    int m_Side;
};)");
    // Hue exists in Color alone. The interface offers it for each product, so the call compiles
    // everywhere, and where Color was not added it throws the std::logic_error that the statements
    // catch.
    Dynamic("Color").Module("Shape", R"(refines class Shape { public:
    Shape() { printf("c"); }
    ~Shape() { printf("C"); }
    int Area(int scale) { return super::Area(scale) + 10; }
    int Hue() { return 7; }
};)");
    // The destructor of Net calls Print, which must still find the highest Area while the object
    // is being taken down. Area is declared in the class and defined after it, where `super` has
    // to work as well.
    Dynamic("Net").Module("Shape", R"(refines class Shape { public:
    ~Shape() { Print(); }
    int Area(int scale);
};
int Shape::Area(int scale) { return super::Area(scale) * 2; })");

    // One unit is made with `new` and the other by name through the factory, so both ways of
    // getting a unit are used. The objects are made in a first loop and used in a second, which is
    // why the output of the constructors stands together at the front.
    const std::string statements = R"(
        Shop shops[4];
        Shape* shapes[4];
        for (int i = 0; i < 4; ++i) {
            shops[i].Add(new base);
            if (i & 1) shops[i].Add(new Color);
            if (i & 2) shops[i].Add(PlCreate::Create("Net"));
            shapes[i] = shops[i].New_Shape();
        }
        for (Shape* shape : shapes) {
            shape->Print();
            try { printf(" %d ", shape->Hue()); } catch (const std::logic_error&) { printf(" - "); }
            delete shape;
        }
        printf("%s%d%d", PlCreate::FeatureNames(), !PlCreate::Create("Sound"), !Shop().New_Shape());)";
    // The constructors print `<`, `<c`, `<` and `<c`. Object 0 gives 3, object 1 gives 3 + 10 =
    // 13, object 2 gives 3 * 2 = 6 and once more 6 when deleted, and object 3 gives (3 + 10) * 2 =
    // 26 twice. The final `11` comes from the two negations: an unknown unit name gives no unit,
    // and a product without units makes no shape.
    const char* expected = "<<c<<c3 - >\n13 7 C>\n6 - 6>\n26 7 26C>\nbase\nColor\nNet\n11";
    EXPECT_EQ(Run(statements), expected);
    // The statements stay the same and merely open the namespace in which the classes now lie, so
    // the output must not change.
    EXPECT_EQ(Run("using namespace app;" + statements, "-noline -namespace=app"), expected);
}

TEST_F(RunTimeBinding, UnitJoinsOneProductOnce)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    Dynamic("Color").Module("Shape", "refines class Shape { public: int Area() { return super::Area() + 1; } };");
    // Add tells whether the unit was taken. In the loop base and color give 1 and the repeated
    // color gives 0. Then the other product refuses color, which shop already holds, and shop
    // refuses itself, which makes `11000`. Area is 1 + 1 = 2, so the repeated Add did not apply
    // the refinement twice.
    EXPECT_EQ(Run(R"(Shop shop, other; Feature* color = new Color; Feature* units[] = {new base, color, color};
        for (Feature* unit : units) printf("%d", shop.Add(unit));
        printf("%d%d %d", other.Add(color), shop.Add(&shop), Shape(shop).Area());)"),
              "11000 2");
}

// The interface holds the methods of the units whether or not a product has them. Overload
// resolution happens at compile time, when it is not known which units will be added, so a call
// can be tied to a method whose unit is absent. The test pins down both the warning about this and
// the exception.
TEST_F(RunTimeBinding, OverloadThatAUnitAddsTakesItsCallsAlsoWithoutIt)
{
    Static("Base").Module("Pay", "class Pay { public: int Put(int) { return 1; } void Get() {} };");
    Dynamic("Short").Module("Pay", "refines class Pay { public:\n    int Put(short) { return 2; }\n"
                                   "    void Get() { super::Get(); }\n    void Take() {}\n};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output,
                HasSubstr("Short/Pay.h(2) : warning: method int Pay::Put(short) of unit Short overloads int "
                          "Pay::Put(int) of unit base, and the interface holds both: a product without unit Short "
                          "still picks it for the calls that it fits best, and they throw"));
    // Get refines a method with the same parameters, and Take is a new name beside which no other
    // version exists. Neither changes which method an existing call picks, so a warning about them
    // would be noise.
    EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("Pay::Get")), Not(HasSubstr("Pay::Take"))));
    // A `short` argument fits Put(short) exactly and Put(int) only by promotion, so the call goes
    // to the method of Short, although this product holds base alone. The variable is needed for
    // that: a literal 3 is an int and would reach Put(int).
    EXPECT_EQ(Run(R"(Shop shop; shop.Add(new base); Pay pay(shop); short s = 3;
        try { pay.Put(s); } catch (const std::logic_error& error) { printf("%s", error.what()); })"),
              "no unit of this product implements Pay::Put");
}

// Two, Four and Six belong to the unit base together with Base, yet bound layers stand between
// them in the equation. Each refinement has to run at the place of its own layer, not next to the
// other layers of its unit.
TEST_F(RunTimeBinding, InterleavedUnitsKeepTheOrderOfTheirLayers)
{
    // Say lets the layer below speak first and then prints its own digit. Id multiplies the result
    // from below by ten and adds the digit, so the number spells the layers from the bottom up.
    // Without Color it grows as 1, 12, 124, 1245, 12456.
    const auto say = [](const std::string& word) {
        return "refines class Text { public: void Say() const { super::Say(); printf(\"" + word +
               " \"); }\n"
               "static int Id(int n) { return super::Id(n) * 10 + " +
               word + "; } };";
    };
    Static("Base").Module(
        "Text", "class Text { public: void Say() const { printf(\"1 \"); } static int Id(int n) { return n; } };");
    Static("Two").Module("Text", say("2"));
    Dynamic("Color").Module("Text", say("3"));
    Static("Four").Module("Text", say("4"));
    Dynamic("Net").Module("Text", say("5"));
    Static("Six").Module("Text", say("6"));

    // Say is an ordinary method that finds its product through the object, while Id is static and
    // is handed the product as first argument. Both ways must give the same order of layers.
    const std::string statements = R"(Text text{SHOP}; text.Say(); printf("%d", Text::Id(SHOP_ 1));)";
    // Color is not added here, so 3 is absent, while Four, which stands directly above it, must
    // reach down to Two instead.
    EXPECT_EQ(
        Run("\n#define SHOP shop\n#define SHOP_ shop,\nShop shop; shop.Add(new base); shop.Add(new Net);" + statements),
        "1 2 4 5 6 12456");
    EXPECT_EQ(RunBothWays(statements), "1 2 3 4 5 6 123456");
}

// These heads are hard to copy into an interface: default arguments, a move-only parameter,
// pointers to functions, a reference to an array, a trailing return type and conditional noexcept.
// A type called `override` is allowed, as C++ reserves that word only in certain places, and names
// such as staticCount merely begin with a keyword.
TEST_F(RunTimeBinding, SignaturesSurviveTheInterface)
{
    Static("Base")
        .Module("Point", "struct Point { int x; };")
        .Module("override", "struct override { int depth = 3; };")
        .Module("List", R"(#include <memory>
#include <string>
#include <vector>
class List { public:
    inline std::vector<int> Get(const std::string& staticCount, int inlineCount = 2) const { return {int(staticCount.size()), inlineCount}; }
    void Take(std::unique_ptr<int> p, std::string&& s, void (*done)(int), Point at = Point{1}) { done(*p + s.size() + at.x); }
    const char* Kind() { return "plain"; }
    const char* Kind() const noexcept { return "const"; }
    std::string Name() const { return "list"; }
    auto KindOfConst() const -> const char* { return Kind(); }
    int operator[](unsigned) { return 1; }
    operator int() const { return 5; }
    List& Self() { return *this; }
    override Make() const { return {}; }
    static override Build() { return {}; }
    virtual int Todo(int) = 0;
    int Size() noexcept(sizeof(int) > 1) { return 4; }
    int Grow() noexcept { return 1; }
    int (*Pick() const)(int) { return [](int n) { return n + 1; }; }
    const int (&Row() const)[2] { return m_Row; }
    List(const List&) = delete;
    List() = default;
    int m_Row[2] = {6, 7};
    int Mix(int, int unnamed_1) const { return 1 + unnamed_1; }
};)");
    Dynamic("More").Module("List", R"(using namespace std;
refines class List { public:
    string Name() const { return super::Name() + "+"; }
    std::vector<int> Get(const std::string& name, int n) const { auto all = super::Get(name, n); all.push_back(9); return all; }
    void Take(std::unique_ptr<int> p, std::string&& s, void (*done)(int), Point at) { super::Take(std::move(p), s + "x", done, at); }
    const char* Kind() const { return super::Kind(); }
    int operator[](unsigned i) { return super::operator[](i) + 1; }
    operator int() const { return super::operator int() + 1; }
    override Make() const { override made = super::Make(); made.depth += 1; return made; }
    static override Build() { return super::Build(); }
    int Todo(int n) { return (*this)[0] + this->operator[](0) + n; }
    int Size() noexcept(sizeof(int) > 1) { return super::Size() + 1; }
    int Grow() noexcept(sizeof(int) > 1) { return super::Grow() + 1; }
    int (*Pick() const)(int) { return super::Pick(); }
    int Mix(int k, int n) const { return super::Mix(k, n) * 10; }
};)");
    EXPECT_EQ(RunBothWays(R"(
        List list{SHOP};
        static_assert(noexcept(list.Size()) && noexcept(list.Grow()));
        for (int n : list.Get("abc")) printf("%d ", n);
        list.Take(std::make_unique<int>(10), "ab", [](int n) { printf("%d ", n); });
        printf("%s %s %d %d %d %d ", list.Kind(), list.KindOfConst(), list[0u], int(list), &list.Self() == &list, list.Todo(1));
        printf("%d %d %d %d %s %d", list.Make().depth, List::Build(SHOP).depth, list.Pick()(1), list.Row()[1],
            list.Name().c_str(), list.Mix(2, 5));)"),
              "3 2 9 14 plain const 2 6 1 5 4 3 2 7 list+ 60");
}

// A deleted overload has no body to forward to, yet it takes part in choosing the overload. It has
// to be in the interface, or a call that the class forbids would quietly go to another version.
TEST_F(RunTimeBinding, DeletedOverloadsRefuseTheirCallsThroughTheInterface)
{
    Static("Base").Module("Knob", R"(#include <type_traits>
class Knob { public:
    void Set(double) = delete;
    void Set(int n) { m_N = n; }
    template <class T> void Put(T) = delete;
    void Put(int n) { m_N += n; }
    int Get() const { return m_N; }
private:
    int m_N = 0;
};)");
    Dynamic("Color").Module("Knob", "refines class Knob { public: void Set(int n) { super::Set(n * 2); } };");
    // Each lambda names the tested call in its return type, so is_invocable_v answers 0 for a
    // forbidden call instead of breaking the compile. Without the deleted Set(double), 2.5 would
    // convert to int and the answer would be 1; `'c'` and the deleted template work alike. Set(2)
    // then stores 4 through Color, and Put(3) makes it 7.
    EXPECT_EQ(RunBothWays(R"(Knob knob{SHOP};
        const auto set = [](auto& k) -> decltype(k.Set(2.5)) {};
        const auto put = [](auto& k) -> decltype(k.Put('c')) {};
        knob.Set(2); knob.Put(3);
        printf("%d %d %d", std::is_invocable_v<decltype(set), Knob&>, std::is_invocable_v<decltype(put), Knob&>, knob.Get());)"),
              "0 0 7");
}

// `__LINE__` and `__FILE__` expand where their text stands, and the interface is a generated file,
// so they come out right only if the copied heads keep the positions of the layer's file. The type
// Unknown is declared nowhere: a head from a branch that is switched off would break the compile
// if it were copied without its conditional.
TEST_F(RunTimeBinding, InterfaceKeepsTheConditionalsAndLinesOfTheHeads)
{
    Static("Base").Module("Box", R"(#include <cstring>
class Box { public:
    int Get() { return 1; }
#ifdef NEVER_DEFINED
    int Odd(Unknown y) { return 2; }
#endif
#if 0
    int Twice(Unknown n) { return 0; }
#else
    int Twice(int n = 2) { return n * 2; }
#endif
    int Line(int line =
                 __LINE__) { return line; }
    bool File(const char* file = __FILE__) { return std::strstr(file, "Base/Box.h") != nullptr; }
    int Above(int line) { return line; }
#ifdef NEVER_DEFINED
    int Pick() { return 5; }
#else
    int Pick() { return 6; }
#endif
};)");
    // Ext adds a default to the parameter of Above, which Base declares without one, so the
    // interface has to take this head's line from another file than the rest.
    Dynamic("Ext").Module("Box", R"(refines class Box { public:
    int Get() { return super::Get() + 1; }
    int Above(int line = __LINE__) { return super::Above(line); }
    int Pick() { return super::Pick() * 10; }
};)");
    // Line gives 13, the line on which `__LINE__` stands in the module of Base, not 12, where the
    // head begins. Above gives 3, the line in the module of Ext. File finds its own module's name,
    // and Pick is 6 * 10 = 60 from the `#else` branch. Get is 1 + 1 and Twice is 2 * 2.
    EXPECT_EQ(
        RunBothWays("Box box{SHOP}; printf(\"%d %d %d %d %d %d\", box.Get(), box.Twice(), box.Line(), box.File(), "
                    "box.Above(), box.Pick());"),
        "2 4 13 1 3 60");
}

TEST_F(RunTimeBinding, InterfaceKeepsTheAccessOfEachMethod)
{
    Static("Base")
        .Module("Shape", R"(#include <type_traits>
class Shape { public:
    int Open() const { return Secret() + Hidden(); }
protected:
    int Secret() const { return 40; }
    static int Count() { return 100; }
private:
    int Hidden() const { return 1; }
};)")
        .Module("Square",
                "class Square : public Shape { public: int Twice() const { return 2 * Secret() + Count(); } };");
    // More calls Hidden, a private method that another unit's layer declares, and Secret is
    // refined under `protected`. The split into units must neither take away access that the
    // composed class has nor open the members to callers.
    Dynamic("Color").Module("Shape", R"(refines class Shape { public:
    int More() const { return Hidden() * 2; }
protected:
    int Secret() const { return super::Secret() + 2; }
};)");
    // The lambdas test access from outside: a protected or private member fails in the return type
    // and gives 0. From inside the same members work: Open is (40 + 2) + 1 = 43, More is 1 * 2 =
    // 2, and Twice in the derived Square is 2 * 42 + 100 = 184. Those results show that the zeros
    // come from access and not from methods that do not exist.
    EXPECT_EQ(RunBothWays(R"(Square square{SHOP};
        const auto secret = [](auto& s) -> decltype(s.Secret()) { return 0; };
        const auto hidden = [](auto& s) -> decltype(s.Hidden()) { return 0; };
        const auto count = [](auto& s) -> decltype(s.Count(SHOP)) { return 0; };
        printf("%d %d %d ", std::is_invocable_v<decltype(secret), Shape&>, std::is_invocable_v<decltype(hidden), Shape&>,
               std::is_invocable_v<decltype(count), Shape&>);
        printf("%d %d %d", square.Open(), square.More(), square.Twice());)"),
              "0 0 0 43 2 184");
}

// A class body begins private in C++, yet neither member of the refinement has a label and the
// driver calls both. They continue the body of Base, whose label is `public:`, so the calls
// compile and give 6 + 1 = 7 and 5.
TEST_F(RunTimeBinding, RefinementMembersBeforeTheFirstLabelKeepTheAccessOfTheLayerBelow)
{
    Static("Base").Module("Lamp", "class Lamp { public: int Get() { return 6; } };");
    Dynamic("Color").Module("Lamp",
                            "refines class Lamp { int Get() { return super::Get() + 1; } int Extra() { return 5; } };");
    EXPECT_EQ(RunBothWays("Lamp lamp{SHOP}; printf(\"%d %d\", lamp.Get(), lamp.Extra());"), "7 5");
}

TEST_F(RunTimeBinding, NamesThatAUnitDeclaresItselfAreNoMembersOfAnotherUnit)
{
    Static("Base").Module("Lamp", "class Lamp { public:\n  enum Mode { kOn, kOff };\n  using Count = int;\n"
                                  "  int Get() { return 1; }\n};");
    // The refinement uses kOn, kOff and Count for a local variable, a loop variable and
    // parameters, while Base declares these names inside the class. Reaching for the class's own
    // would be an error from another unit, as the cases with kMin and Id in
    // WhatCannotBeBoundIsAnError show, so scope has to decide. The sum is 1 + 5 + 4 + 20 = 30.
    Dynamic("Color").Module("Lamp", R"(refines class Lamp { public:
    int Get() {
        int kOn = 5;
        for (int kOff = 0; kOff < 1; ++kOff) {}
        auto f = [](int Count) { return Count; };
        return super::Get() + kOn + f(4) + Twice(10);
    }
    int Twice(int Count) { return Count * 2; }
};)");
    EXPECT_EQ(RunBothWays("Lamp lamp{SHOP}; printf(\"%d\", lamp.Get());"), "30");
}

TEST_F(RunTimeBinding, ExplicitConversionStaysExplicitAndItsRenamedStepsAreMethods)
{
    Static("Base").Module("Meter",
                          "#include <type_traits>\nclass Meter { public:\n    explicit operator int() const;\n};\n"
                          "Meter::operator int() const { return 40; }");
    Dynamic("Top").Module("Meter", "refines class Meter { public:\n"
                                   "    explicit operator int() const { return super::operator int() + 2; }\n};");
    // Mid is static and so shares the unit base with the lowest layer, but the bound Top stands
    // between them. The conversion goes from base to Top and back again: 40, then 42, then 43.
    Static("Mid").Module("Meter", "refines class Meter { public:\n"
                                  "    explicit operator int() const { return super::operator int() + 1; }\n};");
    // The static_assert fails to compile if the operator that callers see has lost its `explicit`,
    // since Meter would then convert to int by itself. The cast in the printf call is a direct
    // conversion and stays allowed.
    EXPECT_EQ(RunBothWays("Meter meter{SHOP}; static_assert(!std::is_convertible<Meter, int>::value);"
                          "printf(\"%d\", int(meter));"),
              "43");
}

// Kind returns int in Dog and const char* in Animal, which a virtual override could not do, so
// Dog's methods hide those of its base. A call on a Dog must still pass through the units of Dog.
TEST_F(RunTimeBinding, MethodThatABaseHasWithAnotherReturnTypeIsDispatched)
{
    Static("Base")
        .Module("Animal", "class Animal { public:\n    Animal& operator+=(int n) { m_N += n; return *this; }\n"
                          "    const char* Kind() const { return \"animal\"; }\n    int m_N = 0;\n};")
        .Module("Dog", "class Dog : public Animal { public:\n"
                       "    Dog& operator+=(int n) { m_N += 2 * n; return *this; }\n"
                       "    int Kind() const { return 1; }\n};");
    Dynamic("Top").Module("Dog", "refines class Dog { public:\n"
                                 "    Dog& operator+=(int n) { printf(\"top \"); return super::operator+=(n); }\n"
                                 "    int Kind() const { return super::Kind() + 1; }\n};");
    // The unit prints `top` and hands over to Dog's own operator, which adds 2 * 3 = 6; Animal's
    // operator would have left 3. Kind is 1 + 1 = 2.
    EXPECT_EQ(RunBothWays("Dog dog{SHOP}; dog += 3; printf(\"%d %d\", dog.m_N, dog.Kind());"), "top 6 2");
}

// Once Shape is bound, its static methods take the product as first argument, so `super::Count(n)`
// in a derived class has to pass on the product of its caller. Sq does this from an ordinary
// method, which has an object, and Big from a static one, which is handed the product itself.
TEST_F(RunTimeBinding, SuperOfADerivedClassHandsTheProductToAStaticMethodOfTheBoundBase)
{
    Static("Base")
        .Module("Shape", "class Shape { public: static int Count(int n) { return n + 1; } };")
        .Module("Sq", "class Sq : public Shape { public:\n    int Count(int n) { return super::Count(n) + 1000; }\n};")
        .Module("Big", "class Big : public Shape { public:\n"
                       "    static int Count(int n) { return super::Count(n) * 10; }\n};");
    Dynamic("Color")
        .Module("Shape",
                "refines class Shape { public:\n    static int Count(int n) { return super::Count(n) * 10; }\n};")
        .Module("Big", "refines class Big { public: int Other() { return 1; } };");
    // Count(1) of Shape is (1 + 1) * 10 = 20 with Color. Sq adds 1000 to that, and Big multiplies
    // it by 10, which gives 1020 and 200. If the product got lost, Color's factor would be absent
    // from the numbers.
    EXPECT_EQ(RunBothWays("Sq sq{SHOP}; printf(\"%d %d\", sq.Count(1), Big::Count(SHOP_ 1));"), "1020 200");
}

TEST_F(RunTimeBinding, QualifiedFieldOfABaseIsThatOfTheWholeObject)
{
    Static("Base")
        .Module("Shape", "class Shape { public: int Size() const { return m_Size; } protected: int m_Size = 1; };")
        .Module("Square", "class Square : public Shape { public:\n"
                          "    void Grow() { Shape::m_Size += 10; this->Shape::m_Size += 100; }\n};");
    Dynamic("Color").Module("Square", "refines class Square { public: int Extra() { return 0; } };");
    // Size belongs to Shape, which is not bound, and reads the field of the whole object. It gives
    // 1 + 10 + 100 = 111 only if both spellings in Grow wrote that field; a write to a copy of the
    // base inside one part would not show here.
    EXPECT_EQ(RunBothWays("Square square{SHOP}; square.Grow(); printf(\"%d\", square.Size());"), "111");
}

/// The parts reach such a field by reference, which C++ does not take of a bit-field; their own copies of the base
/// would not be the object's.
TEST_F(RunTimeBinding, BitFieldOfABaseThatIsNotBoundIsAnError)
{
    Static("Base")
        .Module("Pet", "class Pet { public: unsigned m_Tame : 1; int m_Age = 3; Pet() : m_Tame(1) {} };")
        .Module("Cat", "class Cat : public Pet { public: int Info() const { return m_Age; } };");
    // The refinement uses both fields from another unit than the one that holds the base, and this
    // is what makes the parts need references to them.
    Dynamic("Color").Module(
        "Cat", "refines class Cat { public: int Info() const { return super::Info() + m_Tame + m_Age; } };");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Pet.h(1) : error: class Cat cannot be bound at run time: the parts of "
                                          "its units reach the field m_Tame of its base Pet by reference, which a "
                                          "bit-field cannot be"));
    // m_Age is read in the same expression, but it is an ordinary field to which a reference can
    // be bound, so it must not be reported along with m_Tame.
    EXPECT_THAT(outcome.output, Not(HasSubstr("m_Age of its base")));
}

TEST_F(RunTimeBinding, AttributesOfTheHeadReachTheClassThatCallersHold)
{
    Static("Base").Module("Shape", "class [[nodiscard]] alignas(32) Shape { public: int Area() { return 3; } };");
    Dynamic("Color").Module("Shape", "refines class Shape { public: int Area() { return super::Area() + 1; } };");
    // The driver sees the interface and not the parts, so alignof gives 32 only if the attributes
    // between `class` and the name were carried over to it. The area is 3 + 1 = 4.
    EXPECT_EQ(RunBothWays(R"(Shape shape{SHOP}; printf("%zu %d", alignof(Shape), shape.Area());)"), "32 4");
}

TEST_F(RunTimeBinding, PackPragmasOfALayerStayWithItsPart)
{
    // Base's text in front of the class goes to the interface, which a caller may include alone.
    Static("Base").Module("Shape",
                          "#pragma pack(push, 1)\nclass Shape { public: char c = 1; int Area() { return 3; } };\n"
                          "#pragma pack(pop)");
    Dynamic("Color").Module("Shape", "#pragma pack(push, 1)\nrefines class Shape { public: int n = 2;\n"
                                     "int Area() { return super::Area() + 10; } };\n#pragma pack(pop)");
    // This source includes the interface alone and then declares a struct of its own. If the
    // packing were still 1 after the include, Pair would measure 1 + 4 = 5 bytes; 8 is its size
    // where a four-byte int is aligned to 4.
    Static("Caller").File("caller.cpp", "#include \"Shape.h\"\nstruct Pair { char c; int n; };\n"
                                        "int PairSize() { return sizeof(Pair); }");
    EXPECT_EQ(
        Run(m_AddUnits + "extern int PairSize(); Shape shape{shop}; printf(\"%d %d\", shape.Area(), PairSize());"),
        "13 8");
}

TEST_F(RunTimeBinding, ClassMayBearAOneLetterName)
{
    Static("Base").Module("T", "class T { public: int Area() { return 3; } };");
    Dynamic("Color").Module("T", "refines class T { public: int Area() { return super::Area() + 10; } };");
    EXPECT_EQ(RunBothWays("T t{SHOP}; printf(\"%d\", t.Area());"), "13");
}

// A call in the lowest layer must reach the highest version of the method, in whatever form it is
// written: plain, through `this`, qualified with the class name, inside a lambda, or as an
// operator. Names that merely look alike, such as the local lambda Size and the method Size of the
// struct Local, have to be left alone.
TEST_F(RunTimeBinding, CallsOfOwnMethodsReachTheHigherUnits)
{
    Static("Base").Module("Job", R"(class Job { public:
    Job() : m_Start(1) { Note("made"); }
    int Size() { return 1; }
    void Run();
    int operator[](int i) { return i; }
    int operator()(int n) { return n; }
    bool operator==(const Job&) const { return true; }
    virtual ~Job() {}
private:
    enum Step { kFirst = 100 };
    Step Private() { return kFirst; }
    virtual int Hook() { return 0; }
    void Note(const char* text) { printf("%s ", text); }
    int m_Start;
    static int s_Runs;
};
int Job::s_Runs = 0;
void Job::Run()
{
    { auto Size = [] { return 50; }; printf("%d ", Size()); }
#ifndef NEVER
    Size();
#endif
    auto later = [this] { return Size() + this -> Size() + Job::Size() + operator[](0); };
    struct Local { int Size() { return 7; } int Get() { return Size(); } };
    printf("%d %d %d %d %d ", later(), Private(), Hook(), Local().Get(), ++Job::s_Runs + m_Start);
    printf("%d %d %d ", operator[](1), operator()(2), operator==(*this));
})");
    // Use is a static layer without any bound code, and its Twice calls Size, so code of the unit
    // base above the lowest layer must also reach up to Big.
    Static("Use").Module("Job", "refines class Job { public: int Twice() { return 2 * Size(); } };");
    // Size answers 1 until m_Ready is set, and Start sets it before calling Run. From then on Size
    // is 1 + 1 = 2 for Run and Twice. The constructor of Big runs after that of Base, which gives
    // `made` before `big`.
    Dynamic("Big").Module("Job", R"(refines class Job { public:
    Job() { Note("big"); }
    int Size() { return m_Ready ? super::Size() + 1 : 1; }
    void Start() { m_Ready = true; Run(); }
    int operator[](int i) { return super::operator[](i) + 10; }
    int operator()(int n) { return super::operator()(n) * 3; }
    bool operator==(const Job& other) const { return !super::operator==(other); }
private:
    int Hook() { return 8; }
    bool m_Ready = false;
};)");
    // The local lambda gives 50, and `later` gives 2 + 2 + 2 + 10 = 16, the last term being index
    // 0 raised by the unit. Private gives 100, Hook 8, the local struct 7, and the counter plus
    // m_Start 1 + 1 = 2. The operators give 1 + 10 = 11, 2 * 3 = 6 and 0 for the negated
    // comparison. Twice is 2 * 2 = 4.
    EXPECT_EQ(RunBothWays(R"(Job job{SHOP}; job.Start(); printf("%d", job.Twice());)"),
              "made big 50 16 100 8 7 2 11 6 0 4");
}

TEST_F(RunTimeBinding, UnitReachesItsOwnMembersAndTheLayerBelowThroughThisInBracketsOrACast)
{
    Static("Base").Module("Box", "class Box { public: int Get() { return 1; } int Size() const { return 2; } };");
    Dynamic("Ext").Module("Box", R"(refines class Box { public:
    int Get() { return this->super::Get() + (*this).Helper() + static_cast<Box&>(*this).m_N; }
    int Twice() const { return const_cast<Box*>(this)->Helper() * 2 + (*this).Size(); }
private:
    int Helper() { return 10; }
    int m_N = 100;
};)");
    // The three spellings of the call to the layer below are weighted by 1000, 10 and 1, so each
    // shows in its own place: 2 * 1000 + 2 * 10 + 2 = 2022.
    Dynamic("Top").Module("Box", R"(#include <utility>
refines class Box { public:
    int Size() const { return super::Size() * 1000 + (*this).super::Size() * 10 + std::move(*this).super::Size(); }
};)");
    // Get is 1 + 10 + 100 = 111, from the layer below, the unit's own private method and its own
    // field. Twice is 10 * 2 plus the 2022 of Size, which the unit above Ext refines.
    EXPECT_EQ(RunBothWays("Box box{SHOP}; printf(\"%d %d\", box.Get(), box.Twice());"), "111 2042");
}

TEST_F(RunTimeBinding, BoundClassesDeriveFromOneAnother)
{
    Static("Base")
        .Module(
            "Thing",
            R"(class Thing { public: virtual ~Thing() {} virtual const char* Name() = 0; int Uses() { return m_Uses; }
                            protected: int Secret() { return 4; } int m_Uses = 0; };)")
        .Module("Shape", R"(class Shape : public Thing { public:
    Shape() : Thing() { printf("shape "); }
    ~Shape() { printf("~shape "); }
    virtual int Area() { ++m_Uses; return Secret(); }
    virtual int Sides() { return 0; }
    void Print() { printf("%s:%d:%d ", Name(), Area(), Sides()); }
};)")
        .Module("Circle", R"(class Circle : public Shape { public:
    Circle() { printf("circle "); }
    ~Circle() { printf("~circle "); }
    const char* Name() override { return "circle"; }
    int Area() override { return super::Area() * 3; }
    void Show() { Print(); printf("%d ", Shape::Area()); }
};)")
        .Module("Square", R"(class Square : public Shape { public:
    const char* Name() override { return "square"; }
    int Sides() override { return super::Sides() + 4; }
};)");
    // Color refines Shape and also Circle, which derives from it, and leaves Square alone. In the
    // lowest layer of Circle, `super` means the base class Shape with the units of its product,
    // whereas in this refinement it means Circle in the layer below.
    Dynamic("Color")
        .Module("Shape", "refines class Shape { public: int Area() { ++m_Uses; return super::Area() + 1; } };")
        .Module("Circle", R"(refines class Circle { public:
    int Area() { return super::Area() + 100; }
    int Sides() { return 1; }
};)");

    // With base alone the area is 4 * 3 = 12 and Sides is 0. Construction goes from Shape to
    // Circle and destruction the other way, as for plain C++ classes.
    EXPECT_EQ(Run("Shop shop; shop.Add(new base); Circle(shop).Print();"), "shape circle circle:12:0 ~circle ~shape ");
    // With Color, Shape's area is 4 + 1 = 5, so Circle gives 5 * 3 + 100 = 115, and
    // `Shape::Area()` in Show gives 5. Each of these two calls raises m_Uses once in Base and once
    // in Color, which makes 4 and shows that the parts share one field. Deleting through Thing
    // must still run both destructors. Square has area 5 and 0 + 4 sides.
    EXPECT_EQ(RunBothWays(R"(
        Circle* circle = new Circle(SHOP);
        circle->Show();
        Thing* thing = circle;
        printf("%d ", thing->Uses());
        delete thing;
        Square(SHOP).Print();)"),
              "shape circle circle:115:1 5 4 ~circle ~shape shape square:5:4 ~shape ");
}

TEST_F(RunTimeBinding, ClassDerivedFromABoundOneKeepsItsOwnLayerNames)
{
    Static("Base")
        .Module("Animal", "class Animal { public: virtual ~Animal() {} virtual int Legs() { return 4; } };")
        .Module("Dog", "class Dog : public Animal { public: int Legs() override { return super::Legs() + 1; } };");
    Dynamic("Color").Module("Animal", "refines class Animal { public: int Legs() { return super::Legs() * 10; } };");
    // `super` has two meanings in Dog: in the lowest layer it is the base class Animal, and here
    // it is Dog of the layer below. Both have to survive although Animal is bound and Dog is not
    // refined by a unit.
    Static("Top")
        .Module("Animal", "refines class Animal { public: int Legs() { return super::Legs() + 100; } };")
        .Module("Dog", "refines class Dog { public: int Legs() { return super::Legs() + 1000; } };");
    EXPECT_THAT(m_Product.Compose().output, Not(HasSubstr("holds its base Animal"))) << "a bound base is made once";
    // Animal gives 4 * 10 + 100 = 140 through its three layers, then Dog adds 1 and 1000, which
    // makes 1141.
    EXPECT_EQ(Run(m_AddUnits + "Dog dog(shop); printf(\"%d\", dog.Legs());"), "1141");
}

TEST_F(RunTimeBinding, StaticMethodsAreRefinedPerProduct)
{
    // Static methods of a bound class have no object to get the product from, so callers pass it
    // first, as in `Shape::Twice(shop, 2)`. The module holds several places where it must be
    // handed on: static and ordinary methods, a call through `this`, another class, and a
    // definition after the class. Describe also stores Plain in an `int (*)()`, which has no room
    // for a product and must compile all the same.
    Static("Base")
        .Module("Shape", R"(#include <string>
class Shape { public:
    static int Count(int Counter) { return Counter; }
    static std::string Describe(const std::string& prefix = "n=");
    static Shape* make(void) { return Make(); }
    static int Twice(int n) { return n * 2; }
    int Mine() { return Count(1) + this->Count(1) + Twice(1); }
private:
    static Shape* Make() { return new Shape; }
    static int Plain() { return 0; }
    Shape() {}
};
std::string Shape::Describe(const std::string& prefix) { int (*f)() = Plain; return prefix + std::to_string(Count(f())); })")
        .Module(
            "User",
            "class User { public: int Use() { Shape* s = Shape::make( ); int n = s->Mine(); delete s; return n; } };");
    // A refined method keeps the `static` of the layer below, also where the refinement leaves it out.
    Dynamic("Color").Module("Shape", "refines class Shape { public: static int Count(int n) { return super::Count(n) "
                                     "+ 5; }\n    int Twice(int n) { return super::Twice(n) + 1; } };");

    // With base alone, Count returns the 0 of f() unchanged. The refined methods are in the
    // program but not in this product.
    EXPECT_EQ(Run(R"(Shop shop; shop.Add(new base); printf("%s", Shape::Describe(shop).c_str());)"), "n=0");
    // Color adds 5 to Count, so Describe gives 5. Mine is 6 + 6 + 3 = 15, where Twice(1) is 2 + 1,
    // and Twice(2) is 4 + 1 = 5. The driver calls Twice without an object, which works because the
    // method stays static.
    EXPECT_EQ(
        RunBothWays(R"(printf("%s %d %d", Shape::Describe(SHOP).c_str(), User(SHOP).Use(), Shape::Twice(SHOP_ 2));)"),
        "n=5 15 5");
}

TEST_F(RunTimeBinding, NamesThatTheGlueUsesTooKeepTheirMeaningInTheModules)
{
    // A static method named like a unit, whose forwarder in the product bears the name of that unit's part; fields
    // and a parameter named like the parameters of a part's constructor, or like the class; static and other
    // overloads of one name, in either order.
    Static("Base").Module("Clock", R"(class Clock { public:
    Clock() { spl = 1; }
    static int Color(int spl) { return spl * 2; }
    static int Count() { return 1; }
    int Count(int k) const { return k + spl; }
    int Tick(int k) const { return k; }
    static int Tick() { return 100; }
    int Put(int Clock) const { return Clock + 1; }
    int Total() const { return Count() + Count(10) + Tick() + Tick(1000) + Color(3); }
private:
    int spl;
};)");
    // The constructor of Color sets a field that Color declares, and Put has a parameter with the
    // name of the class, which hides the class inside the body, so the text of the unit must be
    // kept free of a use of that name there.
    Dynamic("Color").Module("Clock", R"(refines class Clock { public:
    static int Color(int n) { return super::Color(n) + 1; }
    int Count(int k) const { return super::Count(k) * 2; }
    int Put(int Clock) const { return super::Put(Clock) * 10; }
    Clock() { pFinal = 5; }
    int Five() const { return pFinal; }
private:
    int pFinal;
};)");
    // Total is 1 + 22 + 100 + 1000 + 7 = 1130: the static Count, Count(10) as (10 + 1) * 2, the
    // static Tick, Tick(1000), and Color(3) as 3 * 2 + 1. Color(4) is 8 + 1 = 9, and Put(2) is (2
    // + 1) * 10 = 30.
    EXPECT_EQ(
        RunBothWays(R"(Clock clock{SHOP}; printf("%d %d %d %d", clock.Total(), Clock::Color(SHOP_ 4), clock.Five(),
                               clock.Put(2));)"),
        "1130 9 5 30");
}

TEST_F(RunTimeBinding, MethodDefinedAfterTheClassHandsTheProductToAStaticMethod)
{
    Static("Base").Module("Shape", "class Shape { public:\n    static int Sides(int n) { return n; }\n"
                                   "    int Twice(int n);\n    int Half(int n);\n};\n"
                                   "int Shape::Twice(int n) { return 2 * Shape::Sides(n); }\n");
    // Mid has an empty refinement and defines a method that Base declares. This is allowed because
    // both layers lie in the unit base; a bound layer that did the same would be refused, as a
    // case of WhatCannotBeBoundIsAnError shows.
    Static("Mid").Module("Shape", "refines class Shape {};\nint Shape::Half(int n) { return Shape::Sides(n) / 2; }\n");
    Dynamic("Color").Module("Shape",
                            "refines class Shape { public:\n"
                            "    static int Sides(int n) { return super::Sides(n) + 1; }\n    int Twice(int n);\n};\n"
                            "int Shape::Twice(int n) { return super::Twice(n) + Shape::Sides(0); }\n");
    // With Color, Sides(3) is 4, so Twice is 2 * 4 = 8 plus Sides(0) = 1, which makes 9. Half is
    // Sides(8) / 2, that is 9 / 2, which integer division cuts to 4.
    EXPECT_EQ(RunBothWays("Shape shape{SHOP}; printf(\"%d %d\", shape.Twice(3), shape.Half(8));"), "9 4");
}

TEST_F(RunTimeBinding, TextAfterTheClassOfAUnitBelowReachesTheCodeAfterTheClassesAbove)
{
    // Scale and operator* are declared in front of the class, which the code after the classes above has in front of
    // it too.
    Static("Base").Module("Shape", R"(int Scale(int x); enum class Dot { kOne }; int operator*(Dot, int n);
class Shape { public: int Area(); int Side(); };
#define LIMIT 10
namespace { int Floor(int x) { return x < 0 ? 0 : x; } }
static int Half(int x) { return x / 2; }
static int Clamp(int x) { return x > LIMIT ? LIMIT : Floor(x); }
using Unit = int;
constexpr Unit kStep = 100;
template <class T> T Twice(T x) { return 2 * x; }
int Shape::Area() { return Clamp(Half(6 + kStep - kStep)); }
inline int Shape::Side() { return 2; } int Scale(int x) { return x; } int operator*(Dot, int n) { return n; }
int Offset() { return 1; }
)");
    // Color uses a static function, a constant, an alias and a template that stand behind the
    // class of Base, so their text has to be visible in the source of another unit. Shift in turn
    // stands behind the class here and is used by Top.
    Dynamic("Color").Module(
        "Shape",
        "refines class Shape { public: int Area(); };\n"
        "inline int Shift(int x) { return x + 1000; }\n"
        "int Shape::Area() { return Clamp(super::Area() + kStep) + Twice<Unit>(1) + Scale(0) + Dot::kOne * 0; }\n");
    Static("Top").Module("Shape", "refines class Shape { public: int Area(); };\n"
                                  "int Shape::Area() { return Shift(super::Area()) + Offset(); }\n");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Shape.h(12) : warning: this definition after class Shape must exist "
                                          "once, and so stays in the source file of binding unit base of layer Base, "
                                          "where the code after the class in binding unit Color does not see it"));
    EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("Shape.h(10)")), Not(HasSubstr("Shape.h(11)"))));
    // Base gives Clamp(3) = 3. Color gives Clamp(3 + 100) = 10, plus Twice<Unit>(1) = 2 and two
    // zeros, which is 12. Top makes 12 + 1000 + 1 = 1013.
    EXPECT_EQ(RunBothWays("Shape shape{SHOP}; printf(\"%d\", shape.Area());"), "1013");
}

TEST_F(RunTimeBinding, LambdasCaptureTheProductThatTheirCallsTakeOn)
{
    Static("Base").Module("Eng",
                          "class Eng { public: int Run(int v) const { return v + 1; } static int Twice(int v) { return "
                          "v * 2; } };");
    // A lambda with an empty capture list, or one that lists only `v`, does not see the product of
    // the method around it, yet the static calls in it need that product. In Run one such lambda
    // stands inside another, so the product has to pass through both.
    Dynamic("Color").Module("Eng", R"(refines class Eng { public:
    static int Twice(int v) { auto f = [](int x) { return super::Twice(x); }; return f(v) + 1; }
    int Run(int v) const { auto f = [v](int x) { return [] { return Eng::Twice(1); }() + x + v; }; return super::Run(v) + f(v); }
};)");
    // Twice(4) is 4 * 2 + 1 = 9. In Run(5) the inner lambda gives Twice(1) = 3, so f(5) is 3 + 5 +
    // 5 = 13, and the 6 from the layer below makes it 19.
    EXPECT_EQ(RunBothWays(R"(Eng eng{SHOP}; printf("%d %d", eng.Run(5), Eng::Twice(SHOP_ 4));)"), "19 9");
}

// Shape is the bound class here. Brush, Canvas and Window are not bound, but they make shapes
// themselves or through members, so they must take the product and pass it on to what they create.
// Plain makes none and keeps its constructor, so `Plain(1)` compiles in the driver without a
// product.
TEST_F(RunTimeBinding, SingleUnitClassesHandTheProductOn)
{
    Static("Base")
        .Module("Shape", "class Shape { public: int Area() { return 1; } int Pen() { Brush b(2); return b.Use(); } };")
        .Module("Brush", R"(class Brush { public:
    explicit Brush(int n = 1) : m_Size(n) {}
    Brush(const Brush& other) : m_Size(other.m_Size + 1) {}
    int Use();
    int m_Size;
};
int Brush::Use() { Shape shape; return shape.Area() * m_Size; })")
        .Module("Plain", "struct Plain { Plain(int n) : n(n) {} int n; };")
        .Module("Canvas", R"(#include <memory>
class Canvas { public:
    Canvas() : Canvas(3) {}
    Canvas(int n) : m_pFirst(new Shape), m_Brush(n) { m_pSecond.reset(new Shape()); }
    int Sum()
    {
        std::unique_ptr<Brush> a(new Brush), b(new Brush(5)), c(new Brush{*b}), d = std::make_unique<Brush>(7);
        std::unique_ptr<Plain> plain(new Plain(1));
        return m_pFirst->Area() + m_pSecond->Area() + m_pThird->Area() + m_Held.Pen() + m_Brush.Use() + m_Spare.Use() +
               a->Use() + b->Use() + c->Use() + plain->n + m_Listed.Area() + d->Use() + std::make_shared<Plain>(2)->n;
    }
private:
    std::unique_ptr<Shape> m_pFirst, m_pSecond, m_pThird{new Shape{}};
    Shape m_Held, m_Listed = {};
    Brush m_Brush, m_Spare = Brush(4);
};)")
        .Module("Window", R"(class Window { public:
    Canvas canvas;
    int Shapes() { Shape a, *p = &a, b{}; return Shape().Area() + Shape{}.Area() + p->Area() + b.Area(); }
};)");
    // Canvas() delegates to Canvas(3), and the text of this constructor runs along with it,
    // printing 10 + 3 = 13. The driver makes two windows, each with its own canvas, so 13 comes
    // twice before the final printf writes its line.
    Static("Frame").Module("Canvas", R"(refines class Canvas { public:
    Canvas(int size) { Shape* s = new Shape; printf("%d ", s->Area() + size); delete s; }
};)");
    Dynamic("Color").Module("Shape", "refines class Shape { public: int Area() { return super::Area() * 10; } };");
    // In Sum the three pointers give 30, Pen 20, m_Brush 30 and m_Spare 40. Then a, b and c give
    // 10, 50 and 60, as a copied brush is one larger, followed by plain 1, m_Listed 10, d 70 and
    // the shared Plain 2: in all 323. Shapes adds four shapes of 10 each.
    EXPECT_EQ(RunBothWays(R"(printf("%d %d %d", Window(SHOP).canvas.Sum(), Plain(1).n, Window(SHOP).Shapes());)"),
              "13 13 323 1 40");
}

TEST_F(RunTimeBinding, ModuleCanAssembleAProductItself)
{
    // Main includes `Shop.h` and builds the product itself, so the driver passes none. The unit is
    // called `int`, which is a keyword and no possible class name in C++, so the module asks the
    // factory for it by text instead of writing `new`.
    Static("Base")
        .Module("Counter", "class Counter { public: int Next() { return ++m_Count; } private: int m_Count = 0; };")
        .Module("Error", R"(#include <stdexcept>
class Error : public std::runtime_error, mixin Counter { public:
    Error(int code = 3) : std::runtime_error("text"), m_Code(code) {}
    int Code() { printf("%s ", what()); return m_Code + Next(); }
    void Retire() { <SplType>& product = GetSPL(); delete product.New_Error(); delete this; }
    int m_Code;
};)")
        .Module("Main", R"(#include "Shop.h"
class Main { public: void Run(); static void Finish(Shop& shop); };
void Main::Run()
{
    Shop shop;
    for (const char* unit : {"base", "int"})
        shop.Add(PlCreate::Create(unit));
    Error error(shop);
    printf("%d", error.Code());
    Finish(shop);
}
void Main::Finish(Shop& shop) { (new Error(shop))->Retire(); })");
    // Log and Trace name the same binding unit and are one unit in the program, so Trace may read
    // the field m_Factor that Log declares.
    m_Product.Layer("Log", "bindingunit int").Module("Error", R"(refines class Error { public:
    int Code() { return super::Code() + 10; }
    int m_Factor = 2;
};)");
    m_Product.Layer("Trace", "bindingunit int")
        .Module("Error", "refines class Error { public: int Code() { return super::Code() * m_Factor; } };");
    // Code is 3 by default plus 1 from Next, then + 10 in Log and * 2 in Trace, which makes 28;
    // `text` is what the standard base class was built with. Retire makes a second Error from the
    // product and deletes both objects, which the address sanitizer watches.
    EXPECT_EQ(Run("Main().Run();"), "text 28");
}

TEST_F(RunTimeBinding, ClassThatAsksForItsProductTakesOne)
{
    // Maker is not refined and contains no `new Shape`, so it is the call of GetSPL that gives its
    // constructor the product, as `Maker(shop)` in the driver requires. The shape it makes comes
    // from that product, hence 2 + 1 = 3.
    Static("Base")
        .Module("Shape", "class Shape { public: int Area() const { return 2; } };")
        .Module("Maker", R"(#include <memory>
class Maker { public:
    int Make() const { std::unique_ptr<Shape> shape(GetSPL().New_Shape()); return shape->Area(); }
};)");
    Dynamic("Color").Module("Shape", "refines class Shape { public: int Area() const { return super::Area() + 1; } };");
    EXPECT_EQ(Run(m_AddUnits + "printf(\"%d\", Maker(shop).Make());"), "3");
}

TEST_F(RunTimeBinding, ProductTypeNamesTheProductInDeclarationsToo)
{
    // `<SplType>` names the product type in return types, in a parameter and in a definition after
    // the class. It is used in Shape, which is bound, and in Canvas, which is not, and has to mean
    // the same type in both.
    Static("Base")
        .Module("Shape", R"(class Shape { public:
    int Area() { return 3; }
    <SplType>& Product() { return GetSPL(); }
    bool Made(const <SplType>* product) const;
};
bool Shape::Made(const <SplType>* product) const { return product == &GetSPL(); })")
        .Module("Canvas", R"(class Canvas { public:
    <SplType>& Product() { return GetSPL(); }
    int Area() { return m_Shape.Made(&Product()) ? m_Shape.Area() : 0; }
    Shape m_Shape;
};)");
    Dynamic("Color").Module("Shape", "refines class Shape { public: int Area() { return super::Area() + 10; } };");
    // Canvas hands the address of its product to its shape, which compares it with its own. The
    // area is 3 + 10 = 13 only if the two agree; otherwise Area would give 0. The second number
    // checks that this product is the one made in the driver.
    EXPECT_EQ(Run(m_AddUnits + "Canvas canvas(shop); printf(\"%d %d\", canvas.Area(), &canvas.Product() == &shop);"),
              "13 1");
}

TEST_F(RunTimeBinding, UnitReachesTheClassesThatOnlyTheLayersBelowName)
{
    Static("Base")
        .Module("Dept", "class Dept { public: int Budget() const { return 7; } };")
        .Module("Worker", "class Worker { public:\n    Dept* Home() const { return m_Home; }\n"
                          "    void Join(Dept* home) { m_Home = home; }\n    int Pay() const { return 100; }\n"
                          "private:\n    Dept* m_Home = nullptr;\n};");
    // The refinements call Budget through Home() without ever writing the name Dept, so its
    // definition must be brought into the sources of their units because Base uses the name. Ext
    // makes the call in a definition after the class, and Inline makes it inside the class.
    Dynamic("Ext").Module("Worker", "refines class Worker { public:\n    int Pay() const;\n};\n"
                                    "int Worker::Pay() const { return super::Pay() + Home()->Budget(); }");
    Dynamic("Inline").Module(
        "Worker", "refines class Worker { public: int Pay() const { return super::Pay() * Home()->Budget(); } };");
    // Ext gives 100 + 7 = 107 and Inline multiplies by 7, which makes 749. Dept is neither bound
    // nor a user of the product, so it is made without one.
    EXPECT_EQ(RunBothWays(R"(Dept dept; Worker worker{SHOP}; worker.Join(&dept); printf("%d", worker.Pay());)"), "749");
}

// Each names the other in its signatures, so a unit's header that included the other's would close a circle.
TEST_F(RunTimeBinding, ClassesThatNameEachOtherReachEachOtherFromTheirUnits)
{
    Static("Base")
        .Module("Dept", "class Worker;\nclass Dept { public:\n    void Lead(Worker* head) { m_Head = head; }\n"
                        "    Worker* Head() const { return m_Head; }\n    int Budget() const { return 7; }\n"
                        "private:\n    Worker* m_Head = nullptr;\n};")
        .Module("Worker", "class Worker { public:\n    Dept* Home() const { return m_Home; }\n"
                          "    void Join(Dept* home) { m_Home = home; }\n    int Pay() const { return 100; }\n"
                          "private:\n    Dept* m_Home = nullptr;\n};");
    // Dept's code calls Pay and so needs the whole class Worker, while the head of Worker needs at
    // least the name Dept. The definitions stand after the classes, where both can be complete.
    // Head() is tested first, since it is null until Lead has been called.
    Dynamic("Ext")
        .Module("Dept", "refines class Dept { public:\n    int Budget() const;\n};\n"
                        "int Dept::Budget() const { return super::Budget() + (Head() ? Head()->Pay() : 0); }")
        .Module("Worker", "refines class Worker { public:\n    int Pay() const;\n};\n"
                          "int Worker::Pay() const { return super::Pay() + 1; }");
    // Pay is 100 + 1 = 101. Budget reaches the worker through the interface and so adds the
    // refined value: 7 + 101 = 108.
    EXPECT_EQ(RunBothWays(R"(Dept dept{SHOP}; Worker worker{SHOP}; worker.Join(&dept); dept.Lead(&worker);
        printf("%d %d", worker.Home()->Budget(), worker.Pay());)"),
              "108 101");
}

TEST_F(RunTimeBinding, UnitIsLoadedFromASharedLibrary)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } static int Id() { return 1; } };");
    // The interface that the program includes names Tag, a base, and Plug, a return type, which hold a Mark. They
    // include plain headers of the unit: ports.h, which has a source beside it, and seven.h, which holds no class.
    m_Product.Layer("io.Net", "dynamiclink")
        .File("ports.h", "#pragma once\nconstexpr int kPort = 80;")
        .File("ports.cpp", "#include \"ports.h\"\nint DefaultPort() { return kPort; }")
        .Module("seven", "inline int Seven() { return 7; }")
        .Module("Socket",
                "#include \"ports.h\"\nclass Socket { public: int Port(); };\nint Socket::Port() { return kPort; }")
        .Module("Mark", "#include \"seven.h\"\nclass Mark { public: int m_N = Seven(); };")
        .Module("Tag", "#include \"ports.h\"\nclass Tag { public: int Number(); Mark m_Mark; };\n"
                       "int Tag::Number() { return m_Mark.m_N + kPort - 80; }")
        .Module("Plug", "class Plug { public: Mark m_Mark; };")
        .Module("Shape", R"(#include <set>
refines class Shape : public Tag { public:
    int Area() { return super::Area() + m_Socket.Port(); }
    static int Id() { return super::Id() + 1; }
    Plug Link() { return Plug(); }
private:
    Socket m_Socket;
};)");
    // Link is a method of the unit and cannot be served without it, so it is called only if Add
    // took the unit. The result of Add is stored first, because the same program runs once without
    // and once with the library.
    const std::string statements = R"(
        Shop shop;
        shop.Add(new base);
        const bool added = shop.Add(PlCreate::Create("Net"));
        printf("%d %d %d %d", added, Shape(shop).Area(), Shape::Id(shop), Shape(shop).Number());
        if (added) printf(" %d", Shape(shop).Link().m_Mark.m_N);)";
    const std::string flags = std::string(kChecked) + " -rdynamic";
    // No library exists yet, so the unit is not added: 0, then area 1 and id 1 from base. Number
    // gives 7 + 80 - 80 = 7 even so, because Tag is a base of the interface and is compiled into
    // the program.
    EXPECT_EQ(m_Product.Run(statements, "-linkdir", flags), "0 1 1 7");
    // Socket and the header <set> are needed inside the unit alone, so they must not show up in
    // the files from which the program is built. They belong in the unit's own folder, which the
    // next check lists.
    EXPECT_THAT(m_Product.Shell("cat out/*.h out/*.cpp").output, Not(testing::ContainsRegex("Socket|<set>")));
    EXPECT_EQ(m_Product.Shell("ls out/io.Net").output,
              "Shape__io_Net.h\nSocket.cpp\nSocket.h\nio_Net.cpp\nio_Net.h\nports.cpp\n");

    // The library is built from the unit's folder and named after the unit, with the dot turned
    // into an underscore. `-rdynamic` makes the program export its symbols when it is linked, so
    // that a library loaded later can use them.
    const Outcome library =
        m_Product.Shell("'" VESK_COMPILER "' -shared -fPIC -Iout out/*/*.cpp -o libio_Net.so " + flags);
    ASSERT_EQ(library.exitCode, 0) << library.output;
    // The same program, not built again, now finds the library in its folder. The unit is added,
    // so the area is 1 + 80 = 81 and the id 1 + 1 = 2, and Link may be called.
    EXPECT_EQ(m_Product.Shell("LD_LIBRARY_PATH=. ./product").output, "1 81 2 7 7");
}

// The derivative unit's library is built from its own folder, where Socket, a class of the unit Net, is not.
TEST_F(RunTimeBinding, ClassOfALibraryThatADerivativeUnitUsesStaysInTheOutputFolder)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    // `Log.link` leads from the folder of Net to NetLog, whose module refines Shape for the pair
    // of Net and Log and forms a unit of its own. Its code uses Socket, which the layer Net
    // declares.
    m_Product.Layer("Net", "dynamiclink")
        .Module("Socket", "class Socket { public: int Port(); };\nint Socket::Port() { return 80; }")
        .Module("Shape", "refines class Shape { public: int Area() { return super::Area() + Socket().Port(); } };")
        .File("Log.link", "../NetLog");
    m_Product.Layer("Log", "dynamiclink")
        .Module("Shape", "refines class Shape { public: int Area() { return super::Area() * 2; } };");
    m_Product.Write("NetLog/Shape.h",
                    "refines class Shape { public: int Area() { return super::Area() + Socket().Port(); } };");
    const std::string statements = R"(
        Shop shop;
        shop.Add(new base);
        for (const char* name : {"Net", "Log", "Net_Log"})
            shop.Add(PlCreate::Create(name));
        printf("%d", Shape(shop).Area());)";
    const std::string flags = std::string(kChecked) + " -rdynamic";
    EXPECT_EQ(m_Product.Run(statements, "-linkdir", flags), "1");
    // The folder of the pair is called Net.Log while the program asks for Net_Log, so `tr` turns
    // the dot into an underscore for the library's name. Each library is built from its own folder
    // and the headers in `out`.
    for (const char* unit : {"Net", "Log", "Net.Log"}) {
        const Outcome library = m_Product.Shell(std::string("'" VESK_COMPILER "' -shared -fPIC -Iout out/") + unit +
                                                "/*.cpp -o lib$(echo " + unit + " | tr . _).so " + flags);
        ASSERT_EQ(library.exitCode, 0) << library.output;
    }
    // Net makes 1 + 80 = 81, Log doubles it to 162, and the unit of the pair, which comes on top
    // of both, adds 80 again: 242.
    EXPECT_EQ(m_Product.Shell("LD_LIBRARY_PATH=. ./product").output, "242");
}

TEST_F(RunTimeBinding, UnitFlaggedStaticIsStillBound)
{
    // This line stands before both layers, yet Color remains a unit because of its own keyword. If
    // it were composed statically, `new Color` in m_AddUnits would not compile.
    m_Product.AddEquationLine("compose static");
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } static int Id() { return 2; } };");
    Dynamic("Color").Module("Shape", "refines class Shape {};");
    EXPECT_EQ(Run(m_AddUnits + R"(printf("%d %d", Shape(shop).Area(), Shape::Id(shop));)"), "1 2");
}

TEST_F(RunTimeBinding, WhatCannotBeBoundIsAnError)
{
    struct Case {
        // Both layers hold a module of this name. The message is a part of the expected output and
        // in many cases names the file and line of the layer at fault, so the layer that is blamed
        // is checked too.
        const char* name;
        const char* base;
        const char* refinement;
        const char* message;
        /// A source file of layer Color, x.cpp.
        const char* source = nullptr;
    };
    // The first cases are about names that the generated code needs for itself; later ones are
    // about heads, constructors, fields and names inside the class that cannot be divided among
    // the parts of several units. Some cases differ in spelling alone, such as `kMin` and
    // `this->kMin`, because each spelling has to be recognised.
    const Case cases[] = {
        {"Color", "class Color {};", "refines class Color {};", "binding unit Color would replace class Color"},
        {"Shop", "class Shop {};", "refines class Shop {};", "equation Shop would replace class Shop"},
        {"PlCreate", "class PlCreate {};", "refines class PlCreate {};",
         "the factory of the units would replace class PlCreate"},
        {"X", "enum class Color { Red };\nclass X {};", "refines class X {};",
         "Base/X.h(1) : error: the class generated for binding unit Color would bear the name of the type Color that "
         "layer Base declares beside class X: give its unit another name"},
        {"X", "class X {};\nusing Color = int;", "refines class X {};",
         "Base/X.h(2) : error: the class generated for binding unit Color would bear the name"},
        {"X", "typedef int Color;\nclass X {};", "refines class X {};", "unit Color would bear the name of the type"},
        {"X", "class X {};\ntemplate <class T> struct Color { T t; };", "refines class X {};",
         "unit Color would bear the name of the type"},
        {"X", "enum Shop { Open };\nclass X {};", "refines class X {};",
         "Base/X.h(1) : error: the class generated for equation Shop would bear the name of the type Shop that layer "
         "Base declares beside class X: give the equation another name"},
        {"X", "class X { public: int f(int k = 3) { return k; } };",
         "refines class X { public: int f(int k = 5) { return super::f(k); } };",
         "Color/X.h(1) : error: class X cannot be bound at run time: layers Base and Color give a parameter of f "
         "different defaults, and its callers take one of them whichever units are on: give it in the lower layer "
         "only"},
        {"X", "template <class T> class X {};", "template <class T> refines class X {};", "class X cannot be bound"},
        {"X", "struct X {\n    ~X() noexcept(false) {}\n};", "refines struct X { int f() { return 1; } };",
         "Base/X.h(2) : error: class X cannot be bound at run time: its destructor may throw (noexcept(false)), and "
         "those of its parts override that of class Class of veskit.runtime, which may not"},
        {"X", "class X {};", "refines class X final {};",
         "Color/X.h(1) : error: the head of the refinement of X holds final, which does not join the head of the "
         "composed class: write it in the head in layer Base"},
        {"X", "struct X { template <class T> void f(T) {} };", "refines struct X { template <class T> void f(T) {} };",
         "method X::f cannot be bound at run time, as it is a template"},
        {"X", "struct X { int f(const auto& n) { return n; } };",
         "refines struct X { int f(const auto& n) { return super::f(n) + 1; } };",
         "Color/X.h(1) : error: method X::f cannot be bound at run time, as it is a template"},
        {"X", "struct X { int f(); };", "refines struct X {};\nint X::f() { return 1; }",
         "Color/X.h(2) : error: method X::f is defined after the class in layer Color, but only the layers of another "
         "binding unit declare it in the class: declare it in the class of this layer"},
        {"X", "struct X { int f() { return 1; } };", "refines struct X {\n  int f();\n};",
         "Color/X.h(2) : error: f refines that of another layer and must be defined in its module"},
        {"X", "struct X { int f() { return 1; } };", "refines struct X {\n  int g();\n};",
         "Color/X.h(2) : error: g is declared in a class bound at run time and must be defined in its module: x.cpp of "
         "layer Color names it, but a source file is appended as it is and cannot define a part's method, so move "
         "that definition behind the class in this module",
         "#include \"X.h\"\nint X::g() { return 2; }"},
        {"X", "struct X { int f() volatile { return 1; } };",
         "refines struct X { int f() volatile { return super::f(); } };",
         "Color/X.h(1) : error: method X::f cannot be bound at run time, as it is volatile"},
        {"X",
         "#include <string>\nclass X { public: const std::string& Name() const { return m_Name; } std::string m_Name; "
         "};",
         "refines class X { public:\n  std::string Name() const { return super::Name() + \"+\"; } };",
         "Color/X.h(2) : error: method X::Name cannot be bound at run time: layer Color gives it the return type "
         "std::string, where layer Base gives const std::string&, and the interface declares one type that each "
         "unit's version must return: give every layer's version the same return type"},
        {"X", "class X { public: auto F() -> long { return 1; } };",
         "refines class X { public:\n  int F() { return super::F(); } };",
         "Color/X.h(2) : error: method X::F cannot be bound at run time: layer Color gives it the return type int, "
         "where layer Base gives long"},
        {"X", "class X { public: int Shop() const { return 1; } };",
         "refines class X { public: int Shop() const { return super::Shop(); } };",
         "X.h(1) : error: class X cannot be bound at run time: its member Shop bears the name of the product class, "
         "which the code that vesk writes for the class names: give the member or the equation another name"},
        {"X", "class X { public:\n  int GetSPL() const { return 1; }\n};",
         "refines class X { public: int F() { return 2; } };",
         "Base/X.h(2) : error: class X cannot be bound at run time: its member GetSPL bears the name of the method "
         "that "
         "hands the product to the parts of the class, which vesk writes for them: give the member another name"},
        {"X", "class X { public: X(int) {} X(const X&) = default; };", "refines class X { public: X(int, int) {} };",
         "Base/X.h : error: class X cannot be bound at run time: its product makes it without arguments"},
        {"X", "class X { public:\n  X(int v) : m_V(v) {}\n  int m_V;\n};",
         "refines class X { public:\n  X(int v = 9) { (void)v; }\n};",
         "Color/X.h(2) : error: class X cannot be bound at run time: layer Color gives a parameter of a constructor a "
         "default that no layer below of another binding unit gives, and the product makes each part without "
         "arguments, so the constructor of the part below does not run: give the default in the lowest layer"},
        {"X", "class X { public: X() : X(1) {} X(int) {} };", "refines class X { public: X(int) {} };",
         "Base/X.h : error: class X cannot be bound at run time: a constructor of layer Base delegates to another, "
         "which the constructors of other binding units do not follow"},
        {"X", "class X : public Tag { public:\n  using Super = Tag;\n  X() : Super(1) {}\n};", "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: a constructor initialises its base class Super"},
        {"X", "class X : public Tag { public:\nX() : ::Tag{1} {} };", "refines class X {};",
         "Base/X.h(2) : error: class X cannot be bound at run time: a constructor initialises its base class ::Tag, "
         "and "
         "each part of a class bound at run time makes the bases without arguments"},
        {"X", "class X { protected: int m_N = 1; };",
         "refines class X {\n  void Reset() { m_N = 0; }\n  int m_N = 5;\n};",
         "Color/X.h(3) : error: field m_N is declared in layer Base already, and a class declares a field only once"},
        {"X",
         "class X { public:\n  X& operator=(const X& other) { m_V = other.m_V; return *this; }\n  int m_V = 1;\n};",
         "refines class X {};",
         "Base/X.h(2) : error: class X cannot be bound at run time: its operator= reads the field m_V of another "
         "object, which a part holds where the interface does not reach it"},
        {"X", "class X { public:\n  bool operator==(const X& o) const { return m_V == o.m_V; }\n  int m_V = 1;\n};",
         "refines class X {};",
         "Base/X.h(2) : error: class X cannot be bound at run time: its operator== reads the field m_V of another "
         "object, which a part holds where the interface does not reach it: read it through a method of the class"},
        {"X", "class X { public:\n  int m_V = 1;\n};",
         "refines class X { public:\n  void Take(int n, X* from) { m_V = n + from->m_V; }\n};",
         "Color/X.h(2) : error: class X cannot be bound at run time: its Take reads the field m_V of another object"},
        {"X", "class X { public:\n  int m_V = 1;\n};",
         "refines class X { public:\n  bool Same(const X& o) const { const X* p = &o; return m_V == p->m_V; }\n};",
         "Color/X.h(2) : error: class X cannot be bound at run time: its Same reads the field m_V of another object"},
        {"X", "class X { public:\n  int m_V = 1;\n};",
         "refines class X { public:\n  bool Same(const X& o) const { return m_V == (&o)->m_V; }\n};",
         "Color/X.h(2) : error: class X cannot be bound at run time: its Same reads the field m_V of another object"},
        {"X", "class X { public:\n  int m_V = 1;\n};",
         "refines class X { public:\n  bool Same(const X& o) const { return m_V == static_cast<const X&>(o).m_V; }\n};",
         "Color/X.h(2) : error: class X cannot be bound at run time: its Same reads the field m_V of another object"},
        {"X", "class X { public:\n  int m_V = 1;\n};",
         "refines class X { public:\n  bool Same(const X& o) const { return [](const X& each) { return each.m_V; }(o) "
         "== m_V; }\n};",
         "Color/X.h(2) : error: class X cannot be bound at run time: its Same reads the field m_V of another object"},
        {"X", "class X { public:\n  int m_V = 1;\n};",
         "#include <vector>\nrefines class X { public:\n  bool Same(const std::vector<X*>& all) const { for (const X* "
         "each : all) if (each->m_V != m_V) return false; return true; }\n};",
         "Color/X.h(3) : error: class X cannot be bound at run time: its Same reads the field m_V of another object"},
        {"X", "class X { public:\n  enum Mode { A };\n  Mode Get() { return A; }\n};",
         "refines class X { public: Mode Get() { return super::Get(); } };",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Get names the type Mode, which the class "
         "defines inside"},
        {"X", "class X { public:\n  using Id = int;\n};",
         "refines class X { public:\n  int Get() { X::Id id = 1; return id; } };",
         "Color/X.h(2) : error: class X cannot be bound at run time: layer Color names the type Id, which layer Base "
         "declares inside the class, where the part of another binding unit does not see it: declare it before the "
         "class"},
        {"X", "class X { public:\n  enum { kMax = 4, kMin };\n};",
         "refines class X { public:\n  int Get() { return kMin; } };",
         "Color/X.h(2) : error: class X cannot be bound at run time: layer Color names the enumerator kMin"},
        {"X", "class X { public:\n  enum { kMax = 4, kMin };\n};",
         "refines class X { public:\n  int Get() { return this->kMin; } };",
         "Color/X.h(2) : error: class X cannot be bound at run time: layer Color names the enumerator kMin"},
        {"X", "class X { public:\n  static constexpr int kMax = 4;\n};",
         "refines class X { public:\n  int Get() { return kMax * 10; } };",
         "Color/X.h(2) : error: class X cannot be bound at run time: layer Color names the static member kMax, which "
         "layer Base declares inside the class"},
        {"X", "class X { public:\n  static int Zero() { return 0; }\n  int Get(int n = X::Zero()) { return n; }\n};",
         "refines class X { public: int Get(int n) { return super::Get(n); } };",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Get calls the static method Zero in its "
         "head, which takes the product as its first argument, where callers have none to pass: give the parameter a "
         "default that needs no product"},
        {"X", "class X { public:\n  static constexpr int kMax = 3;\n  int Get(int n = kMax) { return n; }\n};",
         "refines class X { public: int Get(int n) { return super::Get(n); } };",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Get names the constant kMax, which the "
         "class "
         "defines inside, where its interface in front of it does not see it: define the constant before the class"},
        {"X", "class X { public:\n  enum Mode { A };\n  int Get(X::Mode m) { return m; }\n};", "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Get names the type Mode"},
        {"X", "class X { public:\n  static int s_Count;\n  int Get(int n = X::s_Count) { return n; }\n};",
         "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Get names the "
         "constant s_Count"},
        {"X",
         "class X { public:\n  static constexpr int kMax = 3;\n  int Sum(const int (&all)[kMax]) { return all[0]; "
         "}\n};",
         "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Sum names the "
         "constant kMax"},
        {"X", "class X { public:\n  enum { kMax = 3 };\n  int Get(int n = kMax) { return n; }\n};",
         "refines class X { public: int Get(int n) { return super::Get(n); } };",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Get names the constant kMax"},
        {"X", "class X { public:\n  static constexpr bool kSafe = true;\n  int F() noexcept { return 1; }\n};",
         "refines class X { public: int F() noexcept(kSafe) { return super::F(); } };",
         "Color/X.h(1) : error: class X cannot be bound at run time: method F names the constant kSafe, which the "
         "class defines inside, where its interface in front of it does not see it: define the constant before the "
         "class"},
        {"X", "class X { public:\n  int f(int n =\n#ifdef BIG\n    100\n#else\n    1\n#endif\n  ) { return n; }\n};",
         "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: the head of f in layer Base holds a directive, "
         "which the interface that copies the head cannot keep: write the head without it"},
        {"X", "class X { public: int f() { return 1; } };",
         "refines class X { public: int f()\n#ifdef SAFE\n  noexcept\n#endif\n  { return super::f(); } };",
         "Color/X.h(2) : error: class X cannot be bound at run time: the head of f in layer Color holds a directive"},
        {"X", "class X { public:\n#ifdef WIDE\n  long f() { return 2; }\n#else\n  int f() { return 1; }\n#endif\n};",
         "refines class X {};",
         "Base/X.h(5) : error: class X cannot be bound at run time: the head of f in layer Base stands in a branch of "
         "a conditional whose other branch declares it otherwise, where the interface would declare only the first: "
         "declare the method once, outside the conditional"},
        {"X", "class X { public:\n#ifdef FAST\n  static int f() { return 1; }\n#endif\n};", "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: the head of f in layer Base stands under a "
         "conditional, which the product class that forwards the static method does not keep"},
        {"X", "class X { public:\n#define X_TEXT const char*\n  X_TEXT Name() { return \"x\"; }\n};",
         "refines class X {};",
         "Base/X.h(3) : error: class X cannot be bound at run time: method Name names the macro X_TEXT, which the "
         "class defines inside, where its interface in front of it does not see it: define the macro before the "
         "class"},
        {"X", "class X { public:\n#define X_STEP 2\n};", "refines class X { public:\n  int Get() { return X_STEP; } };",
         "Color/X.h(2) : error: class X cannot be bound at run time: layer Color names the macro X_STEP, which layer "
         "Base declares inside the class"},
        {"X", "class X\n#if STRING\n  : public std::string\n#endif\n{};", "refines class X {};",
         "Base/X.h(2) : error: class X cannot be bound at run time: its head holds a directive"},
        {"X", "struct Pair {};\nclass X {};", "refines class X {};",
         "Base/X.h : error: class X cannot be bound at run time: the first class of its module is Pair, which needs a "
         "module of its own"},
        {"X", "class X {};", "// cut short\nref", "Color/X.h : error: layer Color holds no class X that vesk reads"},
        {"X", "struct X { int F() const { return 1; } };",
         "refines struct X { int F() const { return (this->*&super::F)() + 1; } };",
         "Color/X.h(1) : error: the address of super::F cannot be taken in a class bound at run time: call it in a "
         "lambda instead"},
        {"X", "struct X { int F() { return 1; } };",
         "refines struct X { int F() { return static_cast<X&>(*this).super::F() + 1; } };",
         "Color/X.h(1) : error: super::F is called on an object other than this, (*this) or std::move(*this), whose "
         "layer below a class bound at run time cannot reach: call it on this object"},
    };
    for (const Case& test : cases) {
        // The folders are emptied first, or a class of an earlier case, or its x.cpp, would be
        // composed along with the next one. The equation needs no change, as naming Base and Color
        // again adds no line.
        m_Product.Shell("rm -f Base/* Color/*");
        // Tag is written for each case because some of the classes derive from it. Its one
        // constructor of its own takes an argument, which matters where a constructor initialises
        // its base.
        Static("Base").Module(test.name, test.base).Module("Tag", "struct Tag { Tag(int) {} };");
        Dynamic("Color").Module(test.name, test.refinement);
        if (test.source)
            Dynamic("Color").File("x.cpp", test.source);
        const Outcome outcome = m_Product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << test.message;
        // Other errors end with 1 too, so the message itself decides. The two excluded texts must
        // not appear beside it, as one cause is to be reported without further errors in its wake.
        EXPECT_THAT(outcome.output, AllOf(HasSubstr(test.message), Not(HasSubstr("base class not found")),
                                          Not(HasSubstr("stands outside the body"))));
    }

    // A static method of a class composed statically, a function outside a class, or a default argument, has no
    // product to hand a static method of a bound class, but may take one to hand on itself.
    m_Product.Shell("rm -f Base/* Color/*");
    // The same call of Sides stands in places with and without a product. Square reaches it as
    // `super::`, User from static methods, a default argument and free functions, and Meter from
    // the default argument of a class that is itself bound.
    Static("Base")
        .Module("Shape", "class Shape { public: static int Sides(int n) { return n; } };")
        .Module("Square", "class Square : public Shape { public:\n"
                          "    static int Sides(int n) { return super::Sides(n) + 4; }\n};")
        .Module("User", "class User { public:\n    static int Use() { return Shape::Sides(1); }\n"
                        "    static int Given(<SplType>& p) { return Shape::Sides(p, 1); }\n"
                        "    int Get(int n = Shape::Sides(2)) { return n; }\n};\n"
                        "int Free() { return Shape::Sides(1); }\n"
                        "int FreeGiven(<SplType>& p) { return Shape::Sides(p, 1); }\n"
                        "#if 0\nint Old() { return Shape::Sides(1); }\n#endif\n")
        .Module("Meter", "class Meter { public:\n    int Get(int n = Shape::Sides(2)) { return n; }\n};");
    Dynamic("Color")
        .Module("Shape", "refines class Shape { public:\n"
                         "    static int Sides(int n) { return super::Sides(n) * 10; }\n};")
        .Module("Meter", "refines class Meter { public: int Get(int n) { return super::Get(n) + 1; } };");
    Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Square.h(2) : error: super::Sides reaches a static method of Shape, "
                                          "which is bound at run time and takes the product as its first argument, "
                                          "which this static method has none of"));
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("Base/User.h(2) : error: Shape::Sides reaches a static method of Shape, which is bound "
                                "at run time"),
                      HasSubstr("Base/User.h(6) : error: Shape::Sides reaches a static method of Shape, which is bound "
                                "at run time and takes the product as its first argument, which a function outside the "
                                "class has none of"),
                      HasSubstr("Base/User.h(4) : error: method User::Get calls Shape::Sides in its head, a static "
                                "method of Shape, which is bound at run time and takes the product as its first "
                                "argument, where callers have none to pass: give the parameter a default that needs no "
                                "product"),
                      HasSubstr("Base/Meter.h(2) : error: method Meter::Get calls Shape::Sides in its head"),
                      Not(HasSubstr("User.h(3)")), Not(HasSubstr("User.h(7)")), Not(HasSubstr("User.h(9)"))));

    // A type of another scope that bears the name of one inside the class is no type of the class, nor is a
    // parameter that bears the name of a field that field.
    m_Product.Shell("rm -f Base/* Color/*");
    // `::Mode` is the enumeration in front of the class and not the private one inside it, and `m`
    // in `noexcept` and `sizeof` is the parameter, not the field. If they were taken for members
    // of the class, the heads would be refused like those with Mode and kMax in the cases above.
    Static("Base").Module("X", "enum Mode { kOn };\nclass X { enum Mode { kOff }; public:\n"
                               "    int Get(::Mode m) noexcept(noexcept(m + 1)) { return m; }\n"
                               "    int Size(int m, int n = sizeof(m)) { return n; }\n    int m = 0;\n};");
    Dynamic("Color").Module("X", "refines class X {};");
    outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;

    // The interface derives from the base, so an override that it cannot forward leaves every call to the base.
    m_Product.Shell("rm -f Base/* Color/*");
    Static("Base")
        .Module("Shape",
                "struct Shape {\n    virtual ~Shape() = default;\n    virtual int Tag() const & { return 1; }\n"
                "    virtual int Sum(int n, ...) const { return n; }\n};")
        .Module("Circle", "struct Circle : Shape {\n    int Tag() const & override { return 2; }\n"
                          "    int Sum(int n, ...) const override { return -n; }\n    int Area() { return 3; }\n};");
    // Color refines Area alone, which is enough to bind the whole class. Tag and Sum are therefore
    // reported although no unit touches them: one has a `&` qualifier, the other takes a variable
    // number of arguments that cannot be passed on.
    Dynamic("Color").Module("Circle", "refines struct Circle { int Area() { return super::Area() * 2; } };");
    outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("Base/Circle.h(2) : error: method Circle::Tag cannot be bound at run time, as it is "
                                "for lvalues or rvalues only, and calls of it would reach the method of Shape that it "
                                "overrides instead"),
                      HasSubstr("Base/Circle.h(3) : error: method Circle::Sum cannot be bound at run time, as it takes "
                                "any arguments")));
}

TEST_F(RunTimeBinding, WhatAPartHoldsApartIsWarnedOf)
{
    Static("Base")
        .Module("Animal", "struct Animal { Animal() { puts(\"animal\"); } int Legs() { return 4; } };")
        .Module("Dog", R"(#include <stdexcept>
class Dog; int Peek(Dog& dog);
class Dog : public Animal, public std::runtime_error { public:
    Dog() : ::Animal(), std::runtime_error("dog") {}
    int Bark() { return Legs(); } virtual int Size() { return 1; } int Age() { return 2; } int Age() const { return 1; }
    const char* what() const noexcept override { return super::what(); }
    friend int Twice(const Dog&) { return 2; }
    friend int Peek(Dog& dog);
};
int Peek(Dog& dog) { return dog.Bark(); })")
        .Module("Puppy",
                "class Puppy : public Dog { public:\n    int Bark() { return 0; }\n    int Bark(int) { return 1; }\n"
                "    int Size() { return 2; }\n    int Age() { return 3; }\n};");
    // Refining Bark binds Dog, while Puppy stays an ordinary class derived from it. The friends
    // and bases of Dog are written in Base and become a matter for warnings only through this
    // layer.
    Dynamic("Color").Module("Dog", "refines class Dog { public: int Bark() { return super::Bark() + 1; } };");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    // Bark() in Puppy has the same parameters as Dog::Bark, which is not virtual as written. Since
    // the interface makes it virtual, a call through a Dog would now reach Puppy's version, and
    // the warning tells of this change.
    EXPECT_THAT(outcome.output, HasSubstr("Base/Puppy.h(2) : warning: method Puppy::Bark hides Dog::Bark, which is not "
                                          "virtual; but Dog is bound at run time, whose interface makes it virtual"));
    EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("Puppy.h(3)")), Not(HasSubstr("Puppy::Size")),
                                      HasSubstr("Puppy.h(5) : warning: method Puppy::Age hides Dog::Age")));
    EXPECT_THAT(outcome.output, HasSubstr("Base/Dog.h : warning: class Dog is bound at run time, and each of its "
                                          "objects holds its base Animal once for the whole and again for each part"));
    EXPECT_THAT(outcome.output, HasSubstr("Base/Dog.h(7) : warning: friend function Twice of class Dog, which is bound "
                                          "at run time, is a friend of one part of it"));
    // Peek is a friend as well but is not reported. It is declared before the class, and its body,
    // after the class, calls the public method Bark.
    EXPECT_THAT(outcome.output, Not(HasSubstr("friend function Peek")));
    // Only the end of the output is compared, because the constructor of Animal prints a line for
    // each copy of that base, and the warning above says that there are several. Bark is 4 + 1 =
    // 5, and what() goes through to the standard base.
    EXPECT_THAT(Run(m_AddUnits + "Dog dog(shop); printf(\"%d %s\", Peek(dog), dog.what());"),
                testing::EndsWith("5 dog"));
}

TEST_F(RunTimeBinding, CallsThatStayInOnePartAreWarnedOf)
{
    // Two kinds of call stay in the unit base here: one comes out of a macro, whose text is not
    // rewritten, and one comes from Widget, a base class outside the product. Both compile and
    // run, so a warning is all that tells of them.
    Static("Base")
        .Module("Gauge", R"(#define SHOW() printf("%d %d ", Value(), Scale())
#define SHOW_OTHER(g) printf("%d ", g.Value())
class Gauge { public:
    int Value() const { return 1; } int Scale() const { return 2; }
    void Show() const { SHOW(); SHOW_OTHER((*this)); }
};)")
        .File("Widget.hpp", "struct Widget { virtual ~Widget() {} void Draw() const { printf(\"%s \", Label()); }\n"
                            "    virtual const char* Label() const = 0; virtual int Size() const { return 0; } };")
        .Module("Button", "#include \"Widget.hpp\"\nclass Button : public Widget { public:\n"
                          "    void Render() const { Draw(); }\n"
                          "    const char* Label() const override { return \"ok\"; }\n"
                          "    int Size() const override { return 1; }\n};");
    Dynamic("Ext")
        .Module("Gauge", "refines class Gauge { public: int Value() const { return super::Value() + 41; } };")
        .Module("Button", "refines class Button { public:\n    const char* Label() const { return \"OK\"; }\n};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Gauge.h(1) : warning: the macro SHOW calls the method Value, which "
                                          "layer Ext refines in another binding unit; vesk writes a macro's text as it "
                                          "is, so where layer Base uses the macro, the call skips the units above"));
    // No other unit refines Scale, so it does not matter that the macro calls it directly.
    // SHOW_OTHER calls Value on an object that is given to it, and this call reaches the
    // refinement.
    EXPECT_THAT(outcome.output, AllOf(Not(HasSubstr("method Scale")), Not(HasSubstr("SHOW_OTHER"))));
    EXPECT_THAT(outcome.output, HasSubstr("Ext/Button.h(2) : warning: method Button::Label of unit Ext refines one "
                                          "that overrides a virtual method of Widget, a base outside the product, "
                                          "which only the part of unit base holds"));
    // Size overrides a method of Widget just as Label does, but no other unit refines it, so no
    // call can miss a refinement.
    EXPECT_THAT(outcome.output, Not(HasSubstr("Button::Size")));
    // SHOW prints 1 and 2, as its call of Value stays in base, while SHOW_OTHER prints 1 + 41 =
    // 42. Render prints `ok` and not `OK`: Draw runs in Widget, and its virtual call ends at the
    // part of base, which is the one that derives from Widget.
    EXPECT_EQ(Run(m_AddUnits + "Gauge(shop).Show(); Button(shop).Render();"), "1 2 42 ok ");
}

TEST(RunTimeBindingSetUp, UnitNamesThatVeskGivesItsOwnClassesAreAnError)
{
    // The names fail for different reasons: some would equal the class of a part, which is built
    // as `X__Unit`, some are read as a type of the runtime layer, and others would hide a function
    // that the generated code calls.
    const struct {
        const char* unit;
        const char* message;
    } cases[] = {
        {"base", "error: layer Fees is bound at run time in the unit base, which holds the layers that are not: give "
                 "its unit another name"},
        {"Bottom", "error: layer Fees is bound at run time in the unit Bottom, whose part of a class X would be the "
                   "class X__Bottom, which vesk writes beside the parts itself: give its unit another name"},
        {"Decorator", "error: layer Fees is bound at run time in the unit Decorator, whose part of a class X would be "
                      "the class X__Decorator"},
        {"Shape__Decorator", "error: the class of binding unit Shape__Decorator would bear the name of the class "
                             "Shape__Decorator, which vesk writes beside the parts of class Shape: give its unit "
                             "another name"},
        {"Shape__Bottom",
         "error: the class of binding unit Shape__Bottom would bear the name of the class Shape__Bottom"},
        {"FinalObject", "error: layer Fees is bound at run time in the unit FinalObject, which the classes that vesk "
                        "writes for the unit read as the type Feature::FinalObject of layer veskit.runtime: give its "
                        "unit another name"},
        {"ObjectPart", "error: layer Fees is bound at run time in the unit ObjectPart, which the classes that vesk "
                       "writes for the unit read as the type Class::ObjectPart"},
        {"GetFinal", "error: layer Fees is bound at run time in the unit GetFinal, whose class GetFinal would hide the "
                     "name GetFinal in the code that vesk writes for the units: give its unit another name"},
        {"Create", "in the unit Create, whose class Create would hide the name Create"},
        {"New_Shape_Role", "in the unit New_Shape_Role, whose class New_Shape_Role would hide"},
        {"strcmp", "in the unit strcmp, whose class strcmp would hide"},
    };
    // Each case needs a product of its own, as the unit name stands in the equation and Product
    // can add lines but not change them.
    for (const auto& test : cases) {
        Product product;
        product.AddEquationLine("veskit.runtime");
        product.Layer("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
        product.Layer("Fees", std::string("bindingunit ") + test.unit).Module("Shape", "refines class Shape {};");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << test.unit;
        EXPECT_THAT(outcome.output, HasSubstr(test.message));
    }

    // Nor may a class of the product bear the name of one of the classes that vesk writes for a bound class. Which of
    // two writers of one file comes first is the order of the classes.
    const struct {
        const char* name;
        const char* message;
        // Null where one message is expected whatever the order of the classes. The check at the
        // end then uses `message` for both choices, since a null pointer cannot be turned into the
        // text to look for.
        const char* otherOrder;
    } classes[] = {
        {"Shape__Decorator",
         "Base/Shape__Decorator.h(1) : error: class Shape__Decorator would bear the name of the class "
         "Shape__Decorator, which vesk writes beside the parts of class Shape: give the class another name",
         nullptr},
        {"Shape__Fees",
         "out/Shape__Fees.h : error: class Shape__Fees would overwrite the file of class Shape in binding unit Fees",
         "out/Shape__Fees.h : error: class Shape in binding unit Fees would overwrite the file of class Shape__Fees"},
    };
    for (const auto& test : classes) {
        const std::string name = test.name;
        Product product;
        product.AddEquationLine("veskit.runtime");
        product.Layer("Base")
            .Module("Shape", "class Shape { public: int Area() { return 1; } };")
            .Module(name, "class " + name + " {};");
        // The unit is called Fees and refines Shape, so its part is the class Shape__Fees, which
        // is what the second case collides with.
        product.Layer("Fees", "dynamicload").Module("Shape", "refines class Shape {};");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_THAT(outcome.output,
                    AnyOf(HasSubstr(test.message), HasSubstr(test.otherOrder ? test.otherOrder : test.message)));
    }
}

TEST(RunTimeBindingSetUp, ClassNamesThatTheRunTimeClassesTakeAreAnError)
{
    // Feature and Class are classes of veskit.runtime themselves, while the other names belong to
    // members or functions that would hide the user's class in the generated code. The name is
    // that of the class in these cases; the unit is called Fees throughout.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"Feature",
         "Base/Feature.h(1) : error: class Feature of layer Base bears the name of a class of veskit.runtime, "
         "which a product bound at run time takes: give the class another name"},
        {"Class", "error: class Class of layer Base bears the name of a class of veskit.runtime"},
        {"Add",
         "Base/Add.h(1) : error: class Add would be hidden by the name Feature::Add in the code that vesk writes "
         "for a product bound at run time: give the class another name"},
        {"FinalObject", "error: class FinalObject would be hidden by the name Feature::FinalObject"},
        {"RoleOnly", "error: class RoleOnly would be hidden by the name Class::RoleOnly"},
        {"GetFinal", "error: class GetFinal would be hidden by the name GetFinal"},
    };
    for (const auto& test : cases) {
        const std::string name = test.name;
        Product product;
        product.AddEquationLine("veskit.runtime");
        product.Layer("Base").Module(name, "class " + name + " { public: int Area() { return 1; } };");
        product.Layer("Fees", "dynamicload").Module(name, "refines class " + name + " {};");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1) << name;
        EXPECT_THAT(outcome.output, HasSubstr(test.message));
        // No source file may be left in `out`. When nothing matches the pattern, the shell hands
        // it to `ls` unchanged, and `ls` ends with 2 for a file that it cannot find.
        EXPECT_EQ(product.Shell("ls out/*.cpp").exitCode, 2) << name;
    }
}

TEST(RunTimeBindingSetUp, EquationNamesThatTheGlueUsesAreAnError)
{
    const struct {
        const char* equation;
        const char* message;
    } cases[] = {
        {"GetFinal",
         "GetFinal.equation : error: equation GetFinal names the product class GetFinal, which would hide the "
         "name GetFinal in the code that vesk writes for the units: give the equation another name"},
        {"strcmp", "error: equation strcmp names the product class strcmp, which would hide the name strcmp"},
        {"New_Shape", "error: equation New_Shape names the product class New_Shape, which would hide"},
        {"Shape__Bottom", "Shape__Bottom.equation : error: the product class of equation Shape__Bottom would bear the "
                          "name of the class Shape__Bottom, which vesk writes beside the parts of class Shape: give "
                          "the equation another name"},
        {"FinalObject", "error: equation FinalObject names the product class FinalObject, which the classes that vesk "
                        "writes for the units read as the type Feature::FinalObject of layer veskit.runtime: give the "
                        "equation another name"},
    };
    // One product serves all cases, because the name of the product class comes from the file name
    // of the equation and the layers can stay as they are.
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    product.Layer("Fees", "dynamicload").Module("Shape", "refines class Shape {};");
    for (const auto& test : cases) {
        const std::string equation = test.equation + std::string(".equation");
        // Copying the equation under the name of the case changes nothing but the name. The
        // command calls vesk directly, since Compose always takes `Shop.equation`.
        std::string command = "cp Shop.equation " + equation;
        command += " && vesk -o=out " + equation;
        const Outcome outcome = product.Shell(command);
        EXPECT_EQ(outcome.exitCode, 1) << test.equation;
        EXPECT_THAT(outcome.output, HasSubstr(test.message));
    }
}

TEST_F(RunTimeBinding, UnitsThatShareAShortNameAreReported)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    // Each unit replaces Area with a number of its own and does not call `super`, so the printed
    // digit tells which unit the factory made.
    const auto add = [&](const char* unit, const char* area) {
        m_Product.Layer(unit, "dynamicload")
            .Module("Shape", "refines class Shape { public: int Area() { return " + std::string(area) + "; } };");
    };
    add("a.Color", "2");
    add("b.Color", "3");
    add("x.Net", "4");
    add("Net", "5");
    // A name that FeatureNames lists makes its own unit before a short name does.
    EXPECT_EQ(Run(R"(printf("%s", PlCreate::FeatureNames());
        for (const char* name : {"Color", "a_Color", "b_Color", "Net", "x_Net"}) {
            Shop shop; shop.Add(new base); shop.Add(PlCreate::Create(name));
            printf("%d", Shape(shop).Area());
        })"),
              "base\na_Color\nb_Color\nx_Net\nNet\n22354");
    const Outcome outcome = m_Product.Compose();
    // For Color the lower of the two units is made, which printed 2 above. For Net the unit whose
    // whole name is Net is made, which printed 5, although x.Net stands before it in the equation.
    EXPECT_THAT(outcome.output,
                HasSubstr("warning: the units a.Color and b.Color share the short name Color, for which "
                          "PlCreate::Create makes a.Color"));
    EXPECT_THAT(outcome.output, HasSubstr("warning: the units Net and x.Net share the short name Net, for which "
                                          "PlCreate::Create makes Net"));

    // An imported layer's unit bears the name that its file gives it, but where one file imported under two aliases
    // would give two layers one unit: then each takes its whole name, as two lines give.
    m_Product.Write("color.equation", "Color dynamicload");
    // In both cases the folder a/Color gives 2 and b/Color gives 3. Two aliases lead to the names
    // a_Color and b_Color, and Color picks the first. With one alias the imported unit is called
    // Color, so `a_Color` names no unit, the product keeps base alone and prints 1.
    const struct {
        const char* lines;
        const char* names;
    } imports[] = {{"import color as a\nimport color as b", "base\na_Color\nb_Color\n223"},
                   {"import color as a\n./b/Color dynamicload", "base\nColor\nb_Color\n213"}};
    for (const auto& [lines, names] : imports) {
        // The file is written directly, past the text that Product keeps, so the equation holds
        // just these lines and none of the units added at the start of the test.
        m_Product.Write("Shop.equation", std::string("veskit.runtime\nBase\n") + lines);
        EXPECT_EQ(Run(R"(printf("%s", PlCreate::FeatureNames());
            for (const char* name : {"Color", "a_Color", "b_Color"}) {
                Shop shop; shop.Add(new base); shop.Add(PlCreate::Create(name));
                printf("%d", Shape(shop).Area());
            })"),
                  names)
            << lines;
    }
}

TEST_F(RunTimeBinding, UnitNameThatNoIdentifierHoldsNamesAClassThatOneCan)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    // The name contains bytes that cannot stand in a C++ identifier. The layer is therefore added
    // directly and not through Dynamic, whose `new` with this name would not compile; m_AddUnits
    // adds base alone.
    m_Product.Layer("Farbe\xE2\x80\x93neu", "dynamicload")
        .Module("Shape", "refines class Shape { public: int Area() { return super::Area() + 10; } };");
    // The raw string keeps the escapes as written, so it is the driver's compiler that turns them
    // into the bytes of the layer name. The factory must find the unit under that name, and the
    // area is 1 + 10 = 11.
    EXPECT_EQ(
        Run(m_AddUnits + R"(shop.Add(PlCreate::Create("Farbe\xE2\x80\x93neu")); printf("%d", Shape(shop).Area());)"),
        "11");
}

TEST_F(RunTimeBinding, DerivativeOfAStaticAndABoundLayerIsAnError)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
    Dynamic("Net").Module("Shape", "refines class Shape {};");
    // Net stands before this line and is bound by its own keyword, while Log comes after it and is
    // static. The derivative of the two would belong half to a unit and half to the fixed part of
    // the program.
    m_Product.AddEquationLine("compose static");
    Static("Log").File("Net.link", "../LogNet");
    m_Product.Write("LogNet/Shape.h", "refines class Shape {};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("error: cannot compose derivatives of static and non-static modules: Log"));
}

TEST_F(RunTimeBinding, StandardMakersOfABoundClassAreAnError)
{
    Static("Base")
        .Module("Shape", "class Shape { public: int Area() { return 1; } };")
        .Module("Maker", R"(#include <memory>
class Maker { public:
    std::shared_ptr<Shape> Make() { return std::make_shared<Shape>(); }
    std::unique_ptr<Shape> MakeOwned() { return std::make_unique<::Shape>(); }
    std::shared_ptr<const Shape> MakeConst() { return std::make_shared<const Shape>(); } };)");
    Dynamic("Color").Module("Shape", "refines class Shape {};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Maker.h(3) : error: make_shared cannot make Shape, which is bound at "
                                          "run time and made by its product: write new Shape(...), to which vesk "
                                          "passes the product"));
    EXPECT_THAT(outcome.output, AllOf(HasSubstr("Base/Maker.h(4) : error: make_unique cannot make Shape"),
                                      HasSubstr("Base/Maker.h(5) : error: make_shared cannot make Shape")));
}

TEST_F(RunTimeBinding, BoundObjectMadeWhereNoProductIsPassedIsAnError)
{
    // Each class makes a Shape in one kind of place, so the file name in a message tells which was
    // refused: the value of a field, initialisers in parentheses or braces, a static method, and
    // functions outside a class.
    Static("Base")
        .Module("Shape", "class Shape { public: int Area() { return 1; } };")
        .Module("Field", "class Field { public:\n    int m_N = Shape().Area();\n};")
        .Module("Init", "class Init { public:\n    Init() : m_N(Shape{}.Area()) {}\n    int m_N;\n};")
        .Module("Braced", "class Braced { public:\n    Braced() : m_N{Shape().Area()} {}\n    int m_N;\n};")
        .Module("Local", "class Local { public:\n    static int Make() { Shape s; return s.Area(); }\n};")
        .Module("Made", "class Made { public:\n    static Shape* Make() { return new Shape; }\n"
                        "    static Shape* Make(<SplType>& p) { return new Shape(p); }\n};")
        .Module("Free",
                "class Free {};\nint Local() { Shape s; return s.Area(); }\nint Made() { return Shape().Area(); }\n"
                "Shape* New() { return new Shape; }\nint Given(<SplType>& p) { return Shape(p).Area(); }");
    Dynamic("Color").Module("Shape", "refines class Shape {};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output,
                AllOf(HasSubstr("Base/Field.h(2) : error: Shape is bound at run time and made with the product, which "
                                "vesk does not pass in the value of a field: make the object in the body of a "
                                "constructor or method"),
                      HasSubstr("Base/Init.h(2) : error: Shape is bound at run time and made with the product, which "
                                "vesk does not pass in a constructor's initialisers"),
                      HasSubstr("Base/Local.h(2) : error: Shape is bound at run time and made with the product, which "
                                "this static method has none of: make the object in a method that is not static, or "
                                "give this one a parameter for the product and pass that on (Shape(product))"),
                      HasSubstr("Base/Made.h(2) : error: Shape is bound at run time"), Not(HasSubstr("Made.h(3)")),
                      HasSubstr("Base/Free.h(2) : error: Shape is bound at run time and made with the product, which a "
                                "function outside the class has none of: give it a parameter for the product and pass "
                                "that on (Shape(product))"),
                      HasSubstr("Base/Free.h(3) : error: Shape is bound"),
                      HasSubstr("Base/Free.h(4) : error: Shape is bound"), Not(HasSubstr("Free.h(5)"))));
    EXPECT_THAT(outcome.output, Not(HasSubstr("Braced.h"))) << "an argument in braces takes the product";
}

TEST_F(RunTimeBinding, FileNamedLikeAClassOfTheRuntimeIsAnError)
{
    // A header with a .cpp beside it is no module, and so is appended, but the glue needs the run time's Class.
    Static("Base")
        .Module("Shape", "class Shape { public: int Area() { return 1; } };")
        .File("Class.h", "int ClassCount();")
        .File("Class.cpp", "int ClassCount() { return 3; }");
    Dynamic("Color").Module("Shape", "refines class Shape {};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Class.h : error: the class Class of veskit.runtime is written under "
                                          "this name, which the code that vesk writes for the binding units needs, so "
                                          "this file would be lost: give it another name"));
}

TEST_F(RunTimeBinding, MissingOrDamagedTemplateFailsTheRun)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 3; } };");
    Dynamic("Color").Module("Shape", "refines class Shape { public: int Area() { return super::Area() + 1; } };");
    Static("App").File("main.cpp", "#include \"PlCreate.h\"\nFeature* color = PlCreate::Create(\"Color\");\n");
    // What is done to the copy of the program's templates, and the error of the run.
    const std::pair<const char*, const char*> cases[] = {
        {"rm -r general", "error: template file 'layerImpl' not found in folder "},
        {": > general/layer_create.templ", "general/layer_create.templ : error: the template layer_create cannot be "
                                           "used, as it is empty: reinstall vesk"},
        {"printf 'class PlCreate\\0' > general/PlCreate.templ", "PlCreate cannot be used, as it holds a zero byte"},
        {"printf '\\377' >> general/PlCreate.templ",
         "PlCreate cannot be used, as it holds bytes of no UTF-8 character"},
        {"head -c 300 general/layerImpl.templ > cut && mv cut general/layerImpl.templ",
         "layerImpl cannot be used, as its braces do not pair, as in a file cut short"},
        {"sed -i 's/<LAYER_SHORT_NAME>//' general/layer_create.templ",
         "layer_create cannot be used, as it lacks the tag <LAYER_SHORT_NAME>"},
    };
    for (const auto& [damage, error] : cases) {
        // The program and its templates are copied into the product's folder, so the damage does
        // not touch the installed ones. Removing `bin` and `out` first keeps the damage of one
        // case from the next. It is done in a subshell, whose change of folder ends with it, so
        // that `bin/vesk` is then found from the product's folder.
        const Outcome outcome = m_Product.Shell("rm -rf bin out && mkdir bin && cp -r \"$(command -v vesk)\" "
                                                "\"$(dirname \"$(command -v vesk)\")/codetemplates\" bin && (cd "
                                                "bin/codetemplates && " +
                                                std::string(damage) + ") && bin/vesk -o=out Shop.equation");
        EXPECT_EQ(outcome.exitCode, 1) << damage;
        EXPECT_THAT(outcome.output, HasSubstr(error)) << damage;
    }
}

TEST(RunTimeBindingSetUp, ProductWithoutTheRuntimeLayerFails)
{
    // The layer can be out of reach in two ways: the equation does not list it, or it is listed
    // but VESK_HOME, which Shell sets to the library folder, is taken away again for the one
    // command.
    const struct {
        bool listsRuntime;
        const char* command;
    } cases[] = {{false, "vesk -o=out Shop.equation"}, {true, "env -u VESK_HOME vesk -o=out Shop.equation"}};
    for (const auto& test : cases) {
        Product product;
        if (test.listsRuntime)
            product.AddEquationLine("veskit.runtime");
        product.Layer("Base").Module("Shape", "class Shape { public: int Area() { return 1; } };");
        product.Layer("Color", "dynamicload").Module("Shape", "refines class Shape {};");
        // `ls` runs only if vesk ended with 0, so the exit code 1 is that of vesk and not of a
        // listing that failed.
        const Outcome outcome = product.Shell(test.command + std::string(" && ls out"));
        EXPECT_EQ(outcome.exitCode, 1) << test.command;
        EXPECT_THAT(outcome.output, HasSubstr("error: a product bound at run time needs the layer veskit.runtime"));
        // The log is the one file that may be left behind; no composed class may be written when
        // the run fails for this reason.
        EXPECT_EQ(product.Shell("ls out").output, "vesk.log.xml\n") << test.command;
    }
}

TEST_F(RunTimeBinding, DerivativeOfTwoUnitsIsMadeByTheNameItIsListedUnder)
{
    Static("Base").Module("Trace", "class Trace { public: int Id() { return 1; } };");
    Dynamic("Log").Module("Trace", "refines class Trace { public: int Id() { return super::Id() * 10; } };");
    // The link lies in the folder of Net, yet the unit is called Log_Net: Log comes first in the
    // equation. In the test with NetLog the layers stand the other way round, and there the unit
    // is Net_Log.
    Dynamic("Net")
        .Module("Trace", "refines class Trace { public: int Id() { return super::Id() + 2; } };")
        .File("Log.link", "../LogNet");
    m_Product.Write("LogNet/Trace.h", "refines class Trace { public: int Id() { return super::Id() + 300; } };");
    // Log makes 1 * 10 = 10, Net 10 + 2 = 12, and the derivative, on top of both, 12 + 300 = 312.
    // The loop uses the same spelling that FeatureNames prints.
    EXPECT_EQ(Run(R"(printf("%s", PlCreate::FeatureNames());
        Shop shop; shop.Add(new base);
        for (const char* name : {"Log", "Net", "Log_Net"})
            shop.Add(PlCreate::Create(name));
        printf("%d", Trace(shop).Id());)"),
              "base\nLog\nNet\nLog_Net\n312");
}

TEST_F(RunTimeBinding, ConstructorsThatTakeArgumentsAreReportedUnlessAnotherDelegatesToThem)
{
    // The line breaks inside the classes give some constructors a line of their own, so the line
    // number in a warning tells which constructor is meant.
    Static("Base")
        .Module("Shape", "class Shape { public: Shape() {}\nexplicit Shape(int) {} Shape(const Shape&) = delete; };")
        .Module("Dot", "class Dot { public: Dot() : Dot(1) {}\nDot(int) {}\nDot(int, int) {} };")
        .Module("Pin", "class Pin { public: Pin() {} Pin(int) {}\nPin(double d) : Pin(int(d)) {} };")
        .Module("Cup", "class Cup { public: explicit Cup(int v = 5) { (void)v; } };");
    Dynamic("Color")
        .Module("Shape", "refines class Shape {};")
        .Module("Dot", "refines class Dot {};")
        .Module("Pin", "refines class Pin {};")
        .Module("Cup", "refines class Cup { public: Cup(int v) { (void)v; } };"); // the default below is carried up
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("Base/Shape.h(2) : warning: this constructor of Shape is never called: a "
                                          "class bound at run time is made without arguments"));
    EXPECT_THAT(outcome.output, HasSubstr("Base/Dot.h(3) : warning: this constructor of Dot is never called"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("Base/Dot.h(2)")));
    // A delegation of its own does not reach the constructor that delegates.
    EXPECT_THAT(outcome.output, HasSubstr("Base/Pin.h(2) : warning: this constructor of Pin is never called"));
    // Cup(int) can be called without an argument because Base gives its parameter the default 5.
    // The refinement leaves the default out and is served by the one below, so neither constructor
    // is out of use.
    EXPECT_THAT(outcome.output, Not(HasSubstr("constructor of Cup")));
}

TEST_F(RunTimeBinding, BindingWordsThatContradictEachOtherAreReported)
{
    struct Case {
        const char* words;
        const char* message;
    };
    // In the pairs with different words, one kind of word wins whatever its place: bindingunit
    // over dynamicload, and dynamiclink over dynamicload, although the latter is written last.
    // Between two bindingunit words the later one wins.
    const Case cases[] = {
        {"dynamicload bindingunit Fancy",
         "layer Color is marked dynamicload and bindingunit Fancy, which bind it in different ways: bindingunit Fancy "
         "decides; keep one of them"},
        {"dynamiclink dynamicload",
         "layer Color is marked dynamicload and dynamiclink, which bind it in different ways: dynamiclink decides; "
         "keep one of them"},
        {"bindingunit Fancy bindingunit Plain",
         "layer Color is marked bindingunit Fancy and bindingunit Plain, which bind it in different ways: bindingunit "
         "Plain decides; keep one of them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        Product product;
        product.AddEquationLine("veskit.runtime");
        product.Layer("Base").Module("Shape", "class Shape { public: int Area() { return 3; } };");
        product.Layer("Color", c.words).Module("Shape", "refines class Shape {};");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_THAT(outcome.output, HasSubstr(std::string(".equation(3) : warning: ") + c.message));
    }
    // dynamiclink may stand beside bindingunit, which names the unit, and writing dynamiclink
    // twice contradicts nothing, so this combination must pass without the warning.
    Product product;
    product.AddEquationLine("veskit.runtime");
    product.Layer("Color", "dynamiclink bindingunit Fancy dynamiclink").Module("Shape", "class Shape {};");
    EXPECT_THAT(product.Compose().output, Not(HasSubstr("bind it in different ways")));
}

TEST_F(RunTimeBinding, LayersOfAUnitThatDisagreeOnLinkingAreReported)
{
    Static("Base").Module("Shape", "class Shape { public: int Area() { return 3; } };");
    // Big comes first and does not ask for linking, while Bold does. A unit is either linked as a
    // library or not, so one layer has to decide, and it is the first, whatever the later one
    // says.
    m_Product.Layer("Big", "bindingunit Fancy").Module("Shape", "refines class Shape {};");
    m_Product.Layer("Bold", "bindingunit Fancy dynamiclink").Module("Shape", "refines class Shape {};");
    const Outcome outcome = m_Product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("vesk : warning: layer Bold is marked dynamiclink, unlike Big, the first "
                                          "layer of its unit Fancy, which decides"));
}

TEST(RunTimeBindingSetUp, UnitOfItsOwnThatBearsTheNameOfABindingUnitIsWarnedOf)
{
    // The two orders expect the same text, so the warning must not depend on which of the layers
    // comes first in the equation.
    const char* const orders[][2] = {{"Big", "Color"}, {"Color", "Big"}};
    for (const auto& [lower, upper] : orders) {
        SCOPED_TRACE(lower);
        Product product;
        product.AddEquationLine("veskit.runtime");
        product.Layer("Base").Module("Shape", "class Shape {};");
        // Big names its unit Color, and the layer Color becomes a unit under its own name. The
        // comparison with a std::string compares the text of the names and not the pointers.
        for (const char* layer : {lower, upper})
            product.Layer(layer, layer == std::string("Big") ? "bindingunit Color" : "dynamicload")
                .Module("Shape", "refines class Shape {};");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_THAT(outcome.output,
                    HasSubstr("vesk : warning: layer Color is a unit of its own, whose name Color layer "
                              "Big gives its binding unit too, so the two form one unit"));
    }
}

TEST_F(RunTimeBinding, EveryLayerOfALinkedUnitWritesToTheFolderOfItsLibrary)
{
    Static("Base")
        .Module("Shape", "class Shape { public: int Area() { return 1; } };")
        .Module("Pen", "class Pen { public: int Width() { return 1; } };");
    m_Product.Layer("Big", "bindingunit Fancy dynamiclink").Module("Shape", "refines class Shape {};");
    // Bold carries no dynamiclink itself and refines another class than Big does. Pen__Fancy thus
    // comes from Bold alone, and the folder where it lands shows whether the layer follows the
    // decision of its unit.
    m_Product.Layer("Bold", "bindingunit Fancy")
        .Module("Pen", "refines class Pen { public: int Width(); };\nint Pen::Width() { return super::Width() + 5; }");
    const Outcome outcome = m_Product.Compose("-linkdir");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // The first `Fancy` is the folder, the one entry of `out` with that word in its name; the
    // other lines are its contents. Pen__Fancy has a source file, as Width is defined after the
    // class, while Shape__Fancy consists of a header alone.
    EXPECT_EQ(m_Product.Shell("ls out | grep Fancy; ls out/Fancy").output,
              "Fancy\nFancy.cpp\nFancy.h\nPen__Fancy.cpp\nPen__Fancy.h\nShape__Fancy.h\n");
}
