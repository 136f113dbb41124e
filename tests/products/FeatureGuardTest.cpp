/*
 * Builds small layered products, has vesk compose them, and checks the guards that let a layer
 * with a condition step aside while its switch is off. A test stacks its layers from the bottom
 * up, since a refinement reaches the layer below through super, and AddConfiguration supplies the
 * classes that hold the switches. Where behaviour counts, Run executes a program that sets
 * Config::GetInstance().on, and the printed text is compared as a whole. Where the diagnostics
 * count, Compose gives the exit code and output of vesk. The switches start as false, so a program
 * that leaves them alone shows the way past the guard.
 */
#include "tests/products/Product.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

// Adds the layer that vesk needs before it can write guards: the layer name has to end in
// DynConditionalConfig, and both classes have to be there. IsFeatureActive is what the guards
// call, and it reads the public array that the test programs write. An index follows the order of
// the conditions, so on[0] is the switch of the first condition in the equation.
void AddConfiguration(Product& product)
{
    // The marks are spelled in several ways on purpose: in a heading before the class, inside a
    // comment of two lines, and without the space before the slash. The heading must not count as
    // a place to write, as a second mark in the class body is an error. Enumerators go in front of
    // kCount, so kCount is their number and also the size of both arrays.
    product.Layer("DynConditionalConfig")
        .Module("DynamicFeatureConfig", R"(// vesk fills in <ADD_FEATURES /> and <ADD_FEATURE_MAPPING /> below.
class DynamicFeatureConfig { public:
    enum Id { /* <ADD_FEATURES /> and
                 no others */ kCount };
    DynamicFeatureConfig() { // <ADD_FEATURE_MAPPING/>
    }
    const char* m_FeatureNames[kCount];
};)")
        .Module("Config", R"(class Config : public DynamicFeatureConfig { public:
    static Config& GetInstance() { static Config config; return config; }
    bool IsFeatureActive(Id id) const { return on[id]; }
    bool on[kCount] = {};
};)");
}

} // namespace

TEST(FeatureGuards, FeatureIsSwitchedAtRunTime)
{
    Product product;
    AddConfiguration(product);
    // Spent can be called on an rvalue only, so a guard that steps aside has to keep the object an
    // rvalue when it calls down.
    product.Layer("Base")
        .Module("Job", R"(class Job { public:
    Job(int n) { printf("job%d ", n); }
    ~Job() { printf("end\n"); }
    int Cost(int a, int b) { return a + b; }
    int Spent() && { return 5; }
};)")
        .Module("Tally", "class Tally { public: int n = 0; };");
    // Cost leaves its second parameter unnamed, both in the class and in the definition behind it,
    // yet the guard must hand that argument on: while off, Cost(1, 2) gives 3, and while on,
    // super::Cost(a, 100) gives 101. Extra has no method below, so while off it throws its message
    // as a const char*. The constructor of Tally has no counterpart in Base and simply does
    // nothing while off.
    product.Layer("Log", "log-all")
        .Module("Job", R"(refines class Job { public:
    Job(int) { printf("log "); }
    ~Job() { printf("unlog "); }
    int Cost(int a, int);
    int Spent() && { return super::Spent() + 1; }
    void Extra() { printf("extra "); }
};
int Job::Cost(int a, int) { return super::Cost(a, 100); })")
        .Module("Tally", R"(refines class Tally { public: Tally() { printf("tally "); } };)");
    // Note is introduced by a conditional layer and refines nothing. Its destructor must not throw
    // as Extra does while off, so it just skips its body. The condition is the same as that of
    // Log, so both layers hang on one switch and kCount is 1.
    product.Layer("Note", "log-all").Module("Note", R"(class Note { public: ~Note() { printf("note "); } };)");

    // In the second round the objects die in reverse order of declaration, so note comes before
    // unlog, and unlog of the refinement before end of Base. The program loops over a braced list,
    // which needs <initializer_list>, hence the -include option. With -Werror, a warning in the
    // composed code fails the test too.
    EXPECT_EQ(
        product.Run(R"(
        Config& config = Config::GetInstance();
        printf("%d %s\n", Config::kCount, config.m_FeatureNames[Config::feature_log_all]);
        for (bool on : {false, true}) {
            config.on[0] = on;
            Tally tally; Job job(1); Note note;
            printf("%d %d ", job.Cost(1, 2), static_cast<Job&&>(job).Spent());
            try { job.Extra(); } catch (const char* text) { printf("%s ", text); }
        })",
                    "", "-include initializer_list -Wall -Werror"),
        "1 log-all\njob1 3 5 missing method implementation: Extra end\ntally job1 log 101 6 extra note unlog end\n");
}

// A constructor in a guarded layer must still pass its arguments to the layer below while its own
// body is skipped, and this has to work for objects that cannot be copied.
TEST(FeatureGuards, ConstructorHandsItsObjectsDownWhileItsFeatureIsOff)
{
    Product product;
    AddConfiguration(product);
    // A unique_ptr can be moved but not copied, so a guard that copied its argument would not
    // compile. The template takes the same pointer as a deduced T, which checks that the type is
    // carried through templates as well.
    product.Layer("Base").Module("Box", R"(#include <memory>
class Box { public:
    Box(std::unique_ptr<int> p) { printf("base %d\n", *p); }
    template <class T> Box(T t, int n) { printf("base %d\n", *t + n); }
};)");
    product.Layer("Log", "log").Module("Box", R"(refines class Box { public:
    Box(std::unique_ptr<int> p) { printf("log %d\n", *p); }
    template <class T> Box(T t, int n) { printf("log %d\n", *t + n); }
};)");
    // Top has no condition and stands above the guarded layer, so its constructors must run in
    // both rounds, and the argument has to get through Log whether or not the body of Log runs.
    product.Layer("Top").Module("Box", R"(refines class Box { public:
    Box(std::unique_ptr<int> p) { printf("top %d\n", *p); }
    template <class T> Box(T t, int n) { printf("top %d\n", *t + n); }
};)");
    // The layers print from the bottom up. Box a shows 5 at each step, and Box b shows 1 + 2 = 3.
    // While off, the log lines alone are missing; while on, the body of Log still finds the value
    // in the pointer after Base has printed it.
    EXPECT_EQ(product.Run(R"(
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            Box a(std::make_unique<int>(5)); Box b(std::make_unique<int>(1), 2);
        })",
                          "", "-include initializer_list"),
              "base 5\ntop 5\nbase 3\ntop 3\nbase 5\nlog 5\ntop 5\nbase 3\nlog 3\ntop 3\n");
}

TEST(FeatureGuards, MethodTemplateStepsAsideWithItsOwnArguments)
{
    Product product;
    AddConfiguration(product);
    // One and Sum have template parameters that no function argument reveals: T of One, and T and
    // N of Sum. A guard that called down without naming them would pick the default T or fail to
    // compile. The unnamed parameters of Twice and Half are there for enable_if, and the pack of
    // Sum must be expanded when it is passed on.
    product.Layer("Base").Module("Num", R"(#include <type_traits>
class Num { public:
    template <class T = int> T One() const { return T(1); }
    template <class T, int N, class... Rest> T Sum(Rest... rest) const { return N + (T(rest) + ... + T(0)); }
    template <class T, class = std::enable_if_t<std::is_integral_v<T>>> T Twice(T t) const { return 2 * t; }
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0> T Half(T t) const { return t / 2; }
    template <class T> T Triple(T t) const { return 3 * t; }
};)");
    // Each method adds its own power of ten to the result from below, so a wrong digit in the
    // output points to the method whose guard went wrong.
    product.Layer("Log", "log").Module("Num", R"(refines class Num { public:
    template <class T = int> T One() const { return super::One<T>() + 10; }
    template <class T, int N, class... Rest> T Sum(Rest... rest) const {
        return super::template Sum<T, N>(rest...) + 100;
    }
    template <class U, class = std::enable_if_t<std::is_integral_v<U>>> U Twice(U t) const {
        return super::Twice(t) + 1000;
    }
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0> T Half(T t) const {
        return super::Half(t) + 10000;
    }
    template <class T> T Triple(T t) const;
};
template <class V> V Num::Triple(V t) const { return super::Triple(t) + 100000; })");
    // Template parameters match by place, so U of Log's Twice returns what T of Base's does, and the definition of
    // Triple after the class names its parameter V.
    EXPECT_THAT(product.Compose().output, Not(HasSubstr("warning")));
    // While off the results are those of Base: One is 1, Sum<int, 3>(1, 2) is 3 + 1 + 2 = 6,
    // Twice(4) is 8, Half(6) is 3 and Triple(2) is 6. While on they grow by 10, 100, 1000, 10000
    // and 100000, which gives 11, 106, 1008, 10003 and 100006.
    EXPECT_EQ(product.Run(R"(
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            Num n;
            printf("%d %d %d %d %d\n", n.One(), n.Sum<int, 3>(1, 2), n.Twice(4), n.Half(6), n.Triple(2));
        })",
                          "", "-include initializer_list"),
              "1 6 8 3 6\n11 106 1008 10003 100006\n");
}

// A guard placed inside the try block would let the handlers of the switched-off layer catch what
// the layers below throw. It has to run before the block is entered.
TEST(FeatureGuards, FunctionTryBlockStepsAsideInFrontOfItsHandlers)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base").Module("Job", R"(class Job { public:
    int Cost(int h) { if (h < 0) throw "negative"; return 10 * h; }
};)");
    // Both handlers swallow everything and return a negative number. A guard on the wrong side of
    // try would therefore show as -1 from Cost or -5 from Extra while the feature is off, instead
    // of an exception that reaches the caller.
    product.Layer("Log", "log").Module("Job", R"(refines class Job { public:
    int Cost(int h) try { return super::Cost(h) + 1; } catch (...) { return -1; }
    template <class T> T Extra();
};
template <class T> T Job::Extra() try { return 5; } catch (...) { return -5; })");
    // While off, Cost(2) is 20, Cost(-1) lets "negative" of Base out, and Extra throws because
    // nothing lies below it. While on, Cost(2) is 20 + 1 = 21, the handler turns the same
    // exception into -1, and Extra returns 5.
    EXPECT_EQ(product.Run(R"(
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            Job job;
            for (int h : {2, -1})
                try { printf("%d ", job.Cost(h)); } catch (const char* text) { printf("%s ", text); }
            try { printf("%d\n", job.Extra<int>()); } catch (const char* text) { printf("%s\n", text); }
        })",
                          "", "-include initializer_list"),
              "20 negative missing method implementation: Extra\n21 -1 5\n");
}

// A switch name is feature_ plus the condition, with characters that an identifier cannot hold
// turned into underscores. Different conditions can therefore fall on one name, and vesk warns of
// that but still composes.
TEST(FeatureGuards, ConditionsThatMakeOneSwitchAreReported)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base").Module("Job", "class Job { public: int Cost() { return 1; } };");
    // log-all and log_all both become feature_log_all, and net/http and net.http both become
    // feature_net_http, so four conditions leave two switches.
    product.Layer("A", "log-all").Module("Job", "refines class Job { public: int Cost() { return 2; } };");
    product.Layer("B", "log_all");
    product.Layer("C", "net/http");
    product.Layer("D", "net.http");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output,
                HasSubstr("warning: the conditions log-all and log_all share the switch feature_log_all"));
    EXPECT_THAT(outcome.output,
                HasSubstr("warning: the conditions net/http and net.http share the switch feature_net_http"));
    // A shared switch has one entry in m_FeatureNames, under the spelling that comes first in the
    // equation, so log_all and net.http do not appear.
    EXPECT_EQ(product.Run(R"(
        for (const char* name : Config::GetInstance().m_FeatureNames)
            printf("%s ", name);)"),
              "log-all net/http ");
}

TEST(FeatureGuards, MethodsThatTheGuardWouldBreakAreRefused)
{
    const struct {
        const char* refinement;
        const char* message;
        const char* source = nullptr; // a source file of layer More
    } cases[] = {
        {"refines class Job { public:\nint Report(); };",
         "More/Job.h(2) : error: Report of layer More, which has a condition, must be defined in its module, where its "
         "guard goes: job_report.cpp of layer More names it, but a source file is appended as it is and cannot be "
         "guarded, so move that definition behind the class in this module",
         "#include \"Job.h\"\nint Job::Report() { return 7; }"},
        {"refines class Job { public:\nint Count() const noexcept { return 3; } };",
         "More/Job.h(2) : error: method Count of layer More never throws, but it refines nothing, so it would throw "
         "while its condition is off"},
        {"refines class Job { public:\nconstexpr int Cost() const { return 2; } };",
         "More/Job.h(2) : error: method Cost of layer More is constexpr, but the condition of its layer is asked at "
         "run time"},
        // The macros stand in the module of layer Base.
        {"refines class Job { public:\nint Count() const JOB_NOEXCEPT { return 3; } };",
         "More/Job.h(2) : error: method Count of layer More never throws, but it refines nothing, so it would throw "
         "while its condition is off"},
        {"refines class Job { public:\nJOB_CONSTEXPR int Cost() const { return 2; } };",
         "More/Job.h(2) : error: method Cost of layer More is constexpr, but the condition of its layer is asked at "
         "run time"},
        {"refines class Job { public:\nint Sum(int n, ...) { return n; } };",
         "More/Job.h(2) : error: method Sum of layer More takes any arguments, which it cannot hand on to the method "
         "below while its condition is off"},
        {"refines class Job { public:\nint Width(int scale = 5) { return super::Width(scale); } };",
         "More/Job.h(2) : error: layers Base and More give a parameter of Width different defaults, and its callers "
         "take that of More whether its condition is on or off: give it in the lower layer only"},
        {"refines class Job { public: Job()\ntry {} catch (...) {} };",
         "More/Job.h(2) : error: constructor Job of layer More has a function-try-block, whose handlers also see its "
         "initialisers, so they would catch what the layers below throw while its condition is off: write the "
         "try-block inside its body"},
        {"refines class Job { public:\nconst int& Id() { static int id; return id = super::Id() + 1; } };",
         "More/Job.h(2) : error: method Id of layer More returns const int&, but the method below returns int, so "
         "while its condition is off it would return a reference to a temporary: return a value"},
        {"refines class Job { public:\nint Reset() { super::Reset(); return 0; } };",
         "More/Job.h(2) : error: method Reset of layer More returns int, but the method below returns void, so it has "
         "nothing to return while its condition is off"},
        {"refines class Job { public:\nstatic void operator delete(void* p) { ::operator delete(p); } };",
         "More/Job.h(2) : error: method operator delete of layer More frees memory, which never throws, but it refines "
         "nothing, so it would throw while its condition is off: define it in a layer below"},
        {"refines class Job { public:\nJob& Self() { super::Self(); return *this; } };",
         "More/Job.h(2) : error: method Self of layer More returns Job&, but the method below returns Work&, which "
         "while its condition is off it cannot return as the class derived from it"},
    };
    // Each case gets a product of its own, since one error would hide whether another was
    // reported.
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.refinement);
        Product product;
        AddConfiguration(product);
        // Base offers a counterpart for the cases that need one, such as Width with the default 2
        // against 5, Id that returns a value against a reference, and Reset that returns nothing
        // against int. It has no Report or Count, so these refine nothing. Self comes from the
        // base class Work, so a search for the method below has to look past Job.
        product.Layer("Base")
            .Module("Work", "class Work { public: Work& Self() { return *this; } };")
            .Module("Job", R"(#define JOB_NOEXCEPT noexcept
#define JOB_CONSTEXPR constexpr
class Job : public Work { public:
    constexpr int Cost() const { return 1; }
    int Sum(int n, ...) { return n; }
    auto Half() { return 1; }
    int Width(int scale = 2) { return scale; }
    int Id() { return 1; }
    void Reset() {}
};)");
        product.Layer("More", "log").Module("Job", expected.refinement);
        // Naming More again without a condition goes on with the layer made above, which keeps its
        // condition, as the expected message says.
        if (expected.source)
            product.Layer("More").File("job_report.cpp", expected.source);
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(expected.message));
    }
    // The check reads the bases of the returned class, so a rebuild after an edit of that class alone checks again.
    Product rebuilt;
    AddConfiguration(rebuilt);
    // Dog is unrelated to Animal at first, so the pointer types are not a derived class and its
    // base, and the first compose accepts Pick.
    rebuilt.Layer("Base")
        .Module("Animal", "class Animal { public: virtual ~Animal() {} };")
        .Module("Dog", "class Dog { public: virtual ~Dog() {} };")
        .Module("Shelter", "class Shelter { public: Animal* Pick() { static Animal a; return &a; } };");
    rebuilt.Layer("Pick", "pick")
        .Module("Shelter", "refines class Shelter { public:\nDog* Pick() { static Dog d; return &d; } };");
    EXPECT_EQ(rebuilt.Compose().exitCode, 0);
    // Now Dog derives from Animal, so Pick would have to return an Animal* as a Dog* while off.
    // The text of Shelter is the same as before, and yet the error must name Shelter.h, which
    // shows that a changed class has the methods that return it checked again.
    rebuilt.Layer("Base").Module("Dog", "class Dog : public Animal {};");
    const Outcome recheck = rebuilt.Compose();
    EXPECT_EQ(recheck.exitCode, 1);
    EXPECT_THAT(recheck.output, HasSubstr("Pick/Shelter.h(2) : error: method Pick of layer Pick returns Dog*, but the "
                                          "method below returns Animal*, which while its condition is off it cannot "
                                          "return as the class derived from it"));

    // Pure, deleted and defaulted members have no body to guard.
    Product declared;
    AddConfiguration(declared);
    declared.Layer("Base").Module("Job", "class Job { public: virtual ~Job() = default; int Cost() { return 1; } };");
    declared.Layer("More", "log")
        .Module("Job", "refines class Job { public: Job() = default; Job(const Job&) = delete; virtual int Rate() = 0; "
                       "};");
    // The switch stays off here. If a guard were written for the pure Rate or the defaulted
    // constructor, the product would not compile or would throw, but Task overrides Rate and
    // prints 4.
    EXPECT_EQ(declared.Run("struct Task : Job { int Rate() override { return 4; } }; printf(\"%d\", Task().Rate());"),
              "4");

    // A move that both layers default is the compiler's own, which moves every member whatever the condition.
    Product moved;
    AddConfiguration(moved);
    moved.Layer("Base").Module("Job", R"(#include <string>
class Job { public: Job(int n, std::string s) : m_N(n), m_S(s) {} Job(Job&&) = default; int m_N; std::string m_S; };)");
    moved.Layer("More", "log").Module("Job", "refines class Job { public: Job(Job&&) = default; };");
    EXPECT_THAT(moved.Compose().output, Not(HasSubstr("warning")));
    // Both rounds must give 1 and x. Were the defaulted move replaced by a guarded one, m_N or m_S
    // could be left behind while the condition is off.
    EXPECT_EQ(moved.Run(R"(for (bool on : {false, true}) {
        Config::GetInstance().on[0] = on; Job a(1, "x"); Job b(std::move(a)); printf("%d %s ", b.m_N, b.m_S.c_str()); })",
                        "", "-include utility"),
              "1 x 1 x ");

    // One default, spaced otherwise, is no other default.
    Product spaced;
    AddConfiguration(spaced);
    spaced.Layer("Base").Module("Job", "class Job { public: int Width(int scale = (1+1)) { return scale; } };");
    // The defaults have to be compared by their tokens and not by their text, or this pair would
    // be refused like the defaults 2 and 5 of Width above.
    spaced.Layer("More", "log")
        .Module("Job",
                "refines class Job { public:\nint Width(int scale = ( 1 + 1 )) { return super::Width(scale); } };");
    EXPECT_EQ(spaced.Compose().exitCode, 0);

    // A deduced return type compiles where the types of the two ways agree.
    Product deduced;
    AddConfiguration(deduced);
    deduced.Layer("Base").Module("Job", "class Job { public: auto Half() { return 4; } };");
    deduced.Layer("More", "log")
        .Module("Job", "refines class Job { public:\nauto Half() { return super::Half() / 2; } };");
    EXPECT_THAT(deduced.Compose().output,
                HasSubstr("More/Job.h(2) : warning: method Half of layer More deduces its return type, and while its "
                          "condition is off it returns what the method below returns, which the compiler takes only "
                          "where the types agree: write the return type"));
    // The switch is off, so the 4 of Base comes through. While on, Half would return 4 / 2 = 2,
    // also an int, so both ways deduce the same type and the method compiles.
    EXPECT_EQ(deduced.Run("printf(\"%d\", Job().Half());"), "4");

    // Whether an expression lets it throw shows only when it is compiled.
    Product guessed;
    AddConfiguration(guessed);
    guessed.Layer("Base").Module("Job", "class Job { public: int Cost() { return 1; } };");
    // Count refines nothing, so its guard would have to throw. Plain noexcept makes that an error,
    // but a condition in noexcept is left to the compiler, so here vesk warns and still succeeds.
    guessed.Layer("More", "log")
        .Module("Job", "refines class Job { public:\nint Count() noexcept(sizeof(int) > 1) { return 3; } };");
    const Outcome outcome = guessed.Compose();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("More/Job.h(2) : warning: method Count of layer More may never throw, but it "
                                          "refines nothing, so it would throw while its condition is off"));

    // One below that refines nothing throws while its own condition is off.
    Product throwing;
    AddConfiguration(throwing);
    throwing.Layer("Base").Module("Job", "class Job { public: int Cost() { return 1; } };");
    // Report begins in Log, so it throws while log is off. Report of More is noexcept and calls
    // down whether fast is on or off, so an exception from Log would leave a noexcept method and
    // end the program. Having a method below is thus not enough: that one must have a way to fall
    // back too.
    throwing.Layer("Log", "log").Module("Job", "refines class Job { public: int Report() { return 7; } };");
    throwing.Layer("More", "fast")
        .Module("Job", "refines class Job { public:\nint Report() noexcept { return super::Report(); } };");
    const Outcome thrown = throwing.Compose();
    EXPECT_EQ(thrown.exitCode, 1);
    EXPECT_THAT(
        thrown.output,
        HasSubstr("More/Job.h(2) : error: method Report of layer More never throws, but the method below it, of "
                  "layer Log, refines nothing, so that one would throw while its condition is off: define that "
                  "one in a layer without a condition, or drop its noexcept"));

    // A method that refines one below falls back on it, which may be noexcept.
    Product product;
    AddConfiguration(product);
    product.Layer("Base").Module("Job", "class Job { public: int Cost() noexcept { return 1; } };");
    product.Layer("More", "log").Module("Job", "refines class Job { public: int Cost() noexcept { return 2; } };");
    // The switch is off, so Cost returns the 1 of Base. The strict flags also check that the guard
    // brings in no throw, as compilers may warn of a throw inside a noexcept method.
    EXPECT_EQ(product.Run("printf(\"%d\", Job().Cost());", "", "-Wall -Wextra -Werror"), "1");
}

// The method below may lie in the same class or in its base class, and may return another type
// than the refinement. The guard has to drop a result, convert it or throw, depending on what
// fits.
TEST(FeatureGuards, StepAsideFitsTheMethodBelow)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base")
        .Module("Animal", R"(#include <string>
class Animal { public:
    int Walk(int n) { printf("walk%d ", n); return n; }
    void Feed(const std::string& food) { printf("eats %s ", food.c_str()); }
    const char* Kind() const { return "animal"; }
};)")
        .Module("Dog", R"(class Dog : public Animal { public: int Run(int n) { printf("run%d ", n); return n; }
    using Id = int; Id Tag() const { return 4; } explicit operator int() const { return 3; } };)");
    // A conversion, and a type that one layer spells by the class's name, return the same type.
    product.Layer("Log", "log").Module("Dog", R"(refines class Dog { public:
    Dog::Id Tag() const { return super::Tag() * 10; } explicit operator int() const { return super::operator int() + 10; }
    void Walk(int n) { super::Walk(n + 1); }
    void Run(int n) { super::Run(n + 1); }
    void Feed(int n) { super::Feed(std::to_string(n) + " bones"); }
    std::string Kind() const { return "dog/" + std::string(super::Kind()); }
};)");
    const Outcome outcome = product.Compose();
    EXPECT_THAT(outcome.output, Not(HasSubstr("method Tag")));
    EXPECT_THAT(outcome.output, HasSubstr("Log/Dog.h(6) : warning: method Kind of layer Log returns std::string, and "
                                          "while its condition is off it returns what the method below returns, "
                                          "const char*, which the compiler takes only where it converts"));
    // While off, Walk and Run get 1 unchanged, Feed throws, and Tag and the conversion give 4 and
    // 3. While on, the arguments become 2, Feed prints the text it has built, Tag is 4 * 10 = 40
    // and the conversion is 3 + 10 = 13.
    EXPECT_EQ(product.Run(R"(
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            Dog dog;
            dog.Walk(1);
            dog.Run(1);
            try { dog.Feed(2); } catch (const char* text) { printf("%s ", text); }
            printf("%s %d %d\n", dog.Kind().c_str(), dog.Tag(), int(dog));
        })",
                          "", "-include initializer_list -Wall -Werror"),
              "walk1 run1 missing method implementation: Feed animal 4 3\nwalk2 run2 eats 2 bones dog/animal 40 13\n");
}

// Without the layer the compiler would supply the copy, so no class in Base shows one to fall back
// on. A guarded copy that skips its work would quietly lose the data that the implicit copy
// carries over.
TEST(FeatureGuards, CopyOverTheImplicitOneIsReported)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base")
        .Module("Item", "class Item { public: Item() {} int n = 0; };")
        .Module("Pair", "class Pair { public: Pair() {} int n = 0; };");
    // Item copies in the body, which the guard skips, while Pair copies in its initialisers, which
    // run before the body and so before the guard. That is why Item is warned about and Pair is
    // not.
    product.Layer("Log", "log")
        .Module("Item", R"(refines class Item { public:
    Item(const Item& o) { n = o.n; }
    Item& operator=(const Item& o) { n = o.n; return *this; }
};)")
        .Module("Pair", "refines class Pair { public: Pair(const Pair& o) : n(o.n) {} };");
    const Outcome outcome = product.Compose();
    EXPECT_THAT(outcome.output,
                HasSubstr("Log/Item.h(2) : warning: constructor Item of layer Log refines nothing and has no "
                          "initialisers, so it copies nothing while its condition is off, where the class would copy "
                          "itself without the layer: copy in its initialisers, or define it in a layer below"));
    EXPECT_THAT(outcome.output,
                HasSubstr("Log/Item.h(3) : warning: method operator = of layer Log refines nothing, so it throws while "
                          "its condition is off, where the class would assign itself without the layer"));
    EXPECT_THAT(outcome.output, Not(HasSubstr("Pair of layer Log")));
    // The switch is off, and n is still 5 in the copy, because n(o.n) runs whatever the condition.
    EXPECT_EQ(product.Run("Pair a; a.n = 5; Pair b(a); printf(\"%d\", b.n);"), "5");
}

// The guard must find the name of a parameter inside its declarator, as in int (&y) or
// std::function<int (int)> (f), to hand it on. Unnamed parameters need a name that clashes with no
// other.
TEST(FeatureGuards, ParametersArePassedOnHoweverTheyAreNamed)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base").Module("Job", R"(#include <functional>
class Job { public:
    int Cost(int (x), int (&y), const char (s)[4], std::function<int (int)> (f)) { return x + y + s[0] + f(1); }
    int Pick(int k, int n) { return k + n; }
};)");
    // The unnamed parameter needs a name to be passed on, and the one vesk would give it is taken.
    product.Layer("Log", "log").Module("Job", R"(refines class Job { public:
    int Cost(int (x), int (&y), const char (s)[4], std::function<int (int)> (f)) {
        return super::Cost(x, y, s, f) + 100;
    }
    int Pick(int, int unnamed_1) { return 100 + unnamed_1; }
};)");
    // The string literal has four chars with its closing null, as the array parameter asks, and
    // its first char is 3. While off, Cost is 1 + 2 + 3 + f(1) = 6 + 4 = 10 and Pick is 2 + 5 = 7.
    // While on, Cost is 110 and Pick is 100 + 5 = 105.
    EXPECT_EQ(product.Run(R"(
        int y = 2;
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            printf("%d %d ", Job().Cost(1, y, "\003ab", [](int n) { return n + 3; }), Job().Pick(2, 5));
        })",
                          "", "-include initializer_list -Wall -Werror"),
              "10 7 110 105 ");
}

TEST(FeatureGuards, ProductWithoutTheSwitchFails)
{
    // Having the two classes is not enough: in the second round they exist in the layer Settings,
    // whose name does not end in DynConditionalConfig, and the error is the same as without them.
    for (const bool hasConfiguration : {false, true}) {
        Product product;
        if (hasConfiguration) // under a layer name that is not the configuration's
            product.Layer("Settings")
                .Module("Config", "class Config {};")
                .Module("DynamicFeatureConfig", "class DynamicFeatureConfig {};");
        product.Layer("Base").Module("Job", "class Job { public: int Cost() { return 1; } };");
        // Keywords are matched in small letters only, so dynamicLoad is taken as a condition. That
        // makes Log a guarded layer, and this is the layer the error names.
        product.Layer("Log", "dynamicLoad").Module("Job", "refines class Job { public: int Cost() { return 2; } };");
        product.Layer("Note", "trace DynamicLink");
        // With a capital letter the first word is read as a layer name and the second as its
        // condition. Such a line is valid, so vesk can only warn about it.
        product.AddEquationLine("Import extras/gifts");
        product.AddEquationLine("Compose Static");
        // Shell is used because the test also looks into the output folder: after the failure it
        // holds the log and no composed source.
        const Outcome outcome = product.Shell("vesk -o=out Shop.equation; echo \"exit $?\"; ls out");
        EXPECT_THAT(outcome.output,
                    HasSubstr("error: a product with feature guards needs a layer whose name ends in "
                              "DynConditionalConfig, with the classes DynamicFeatureConfig and Config: layer Log has "
                              "the condition dynamicLoad"));
        EXPECT_THAT(outcome.output, HasSubstr("exit 1\nvesk.log.xml\n"));
        EXPECT_THAT(outcome.output, HasSubstr("warning: layer Log has the condition dynamicLoad, not the keyword "
                                              "dynamicload, which is written in small letters"));
        EXPECT_THAT(outcome.output, HasSubstr("warning: layer Note ignores the word DynamicLink behind its condition "
                                              "trace, not the keyword dynamiclink, which is written in small letters"));
        EXPECT_THAT(outcome.output, HasSubstr("warning: layer Import has the condition extras/gifts: the line is no "
                                              "import, as the keywords of an equation are written in small letters"));
        EXPECT_THAT(outcome.output, HasSubstr("warning: layer Compose has the condition Static: the line is no compose "
                                              "static, as the keywords of an equation are written in small letters"));
    }
}

TEST(FeatureGuards, SwitchClassesWithoutTheirPlacesFail)
{
    // These texts are the valid starting point. Each case changes one spot in a copy, so the error
    // can come from that spot alone. The number given to replace is the length of the text
    // searched for, such as 16 for <ADD_FEATURES />, and must be changed along with it.
    const char* const features = R"(class DynamicFeatureConfig { public:
    enum Id { /* <ADD_FEATURES /> */ kCount };
    DynamicFeatureConfig() { /* <ADD_FEATURE_MAPPING /> */ }
    const char* m_FeatureNames[kCount];
};)";
    const char* const config = R"(class Config : public DynamicFeatureConfig { public:
    static Config& GetInstance() { static Config config; return config; }
    bool IsFeatureActive(Id) const { return true; }
};)";
    // A mark without its space counts as the same mark, so adding <ADD_FEATURES/> makes a second
    // one, whether it stands in a comment of its own or in the comment that already holds the
    // first. Either would leave vesk two places for the enumerators.
    const struct {
        std::string features;
        std::string config;
        const char* message;
    } cases[] = {
        {std::string(features).replace(std::string(features).find("<ADD_FEATURES />"), 16, "features"), config,
         "error: class DynamicFeatureConfig of layer DynConditionalConfig holds no comment <ADD_FEATURES /> in its "
         "body, behind which vesk writes an enumerator for each condition: add it"},
        {std::string(features).replace(std::string(features).find("<ADD_FEATURE_MAPPING />"), 23, "names"), config,
         "error: class DynamicFeatureConfig of layer DynConditionalConfig holds no comment <ADD_FEATURE_MAPPING /> in "
         "its body, behind which vesk writes their names: add it"},
        {std::string(features).replace(std::string(features).find("kCount };"), 9, "kCount }; // <ADD_FEATURES/>"),
         config,
         "DynamicFeatureConfig.h(2) : error: class DynamicFeatureConfig of layer DynConditionalConfig holds the "
         "comment <ADD_FEATURES /> a second time: keep the one where vesk is to write"},
        {std::string(features).replace(std::string(features).find("*/"), 2, "<ADD_FEATURES/> */"), config,
         "DynamicFeatureConfig.h(2) : error: class DynamicFeatureConfig of layer DynConditionalConfig holds the "
         "comment <ADD_FEATURES /> a second time"},
        {features, std::string(config).replace(std::string(config).find("IsFeatureActive"), 15, "IsOn"),
         "DynConditionalConfig/Config.h(1) : error: class Config of the product has no method IsFeatureActive, which "
         "the feature guards call"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.message);
        Product product;
        product.Layer("DynConditionalConfig")
            .Module("DynamicFeatureConfig", expected.features)
            .Module("Config", expected.config);
        product.Layer("Base").Module("Job", "class Job { public: int Cost() { return 1; } };");
        // The switch classes are needed once a layer has a condition, so Log is there to call for
        // guards.
        product.Layer("Log", "log").Module("Job", "refines class Job { public: int Cost() { return 2; } };");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(expected.message));
    }
}

TEST(FeatureGuards, GuardedSwitchFails)
{
    // Their guards would ask the switch whether it is on, or make it while it is being made.
    const struct {
        const char* layer;
        const char* module;
        const char* refinement;
        const char* message;
    } cases[] = {
        {"DynConditionalConfig", nullptr, nullptr,
         "error: layer DynConditionalConfig switches the feature guards, so it cannot be guarded itself: drop its "
         "condition cfg"},
        {"Trace", "Config",
         "refines class Config { public:\nbool IsFeatureActive(Id id) const { return super::IsFeatureActive(id); } };",
         "Trace/Config.h(2) : error: method IsFeatureActive of layer Trace switches the feature guards, so it cannot "
         "be guarded itself: define it in a layer without a condition"},
        {"Trace", "Config", "refines class Config { public:\nConfig() { on[0] = true; } };",
         "Trace/Config.h(2) : error: constructor Config of layer Trace switches the feature guards"},
        {"Trace", "DynamicFeatureConfig", "refines class DynamicFeatureConfig { public:\nDynamicFeatureConfig() {} };",
         "Trace/DynamicFeatureConfig.h(2) : error: constructor DynamicFeatureConfig of layer Trace switches the "
         "feature "
         "guards"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.message);
        Product product;
        // The layer is created with its condition before AddConfiguration names it without one.
        // The expected message shows that cfg stays in force.
        if (!expected.module)
            product.Layer(expected.layer, "cfg");
        AddConfiguration(product);
        product.Layer("Base").Module("Job", "class Job { public: int Cost() { return 1; } };");
        product.Layer("Log", "log").Module("Job", "refines class Job { public: int Cost() { return 2; } };");
        if (expected.module)
            product.Layer(expected.layer, "trace").Module(expected.module, expected.refinement);
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(expected.message));
    }

    // A method of its own, which no guard calls, asks the switch as any other.
    Product product;
    AddConfiguration(product);
    product.Layer("Trace", "trace")
        .Module("Config", "refines class Config { public: int Count() const { return on[0] + 1; } };");
    // Count has nothing below it, so while off it throws like a new method in another class. While
    // on, it returns 1 + 1 = 2. Reading on inside the method is harmless, as the guard goes
    // through IsFeatureActive and not through Count.
    EXPECT_EQ(product.Run(R"(
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            try { printf("%d ", Config::GetInstance().Count()); } catch (const char* text) { printf("%s ", text); }
        })",
                          "", "-include initializer_list"),
              "missing method implementation: Count 2 ");
}

// A mixin takes the composed code of another class into its own, so the guard of a layer has to go
// along with the part that the layer contributed.
TEST(FeatureGuards, MixinCodeKeepsTheGuardOfItsLayer)
{
    Product product;
    AddConfiguration(product);
    product.Layer("Base")
        .Module("Counter", "class Counter { public: int Up() { return 1; } };")
        .Module("Stack", "class Stack : mixin Counter { public: int Up() { return super::Up() + 10; } };");
    product.Layer("Log", "log")
        .Module("Counter", "refines class Counter { public: int Up() { return super::Up() + 100; } };");
    // While off, Stack gives 1 + 10 = 11 and Counter gives 1. While on, the 100 of Log reaches
    // both classes: 1 + 100 + 10 = 111 and 1 + 100 = 101.
    EXPECT_EQ(product.Run(R"(
        for (bool on : {false, true}) {
            Config::GetInstance().on[0] = on;
            printf("%d %d ", Stack().Up(), Counter().Up());
        })",
                          "", "-include initializer_list"),
              "11 1 111 101 ");
    // The layer heading in Stack.h shows that the code of Log was copied into Stack, so the
    // results above do come from a guard in the copy.
    EXPECT_THAT(product.Read("out/Stack.h"), HasSubstr("//**** Layer Log ****"));
}

TEST(FeatureGuards, DerivativeNeedsAllItsFeaturesAndRolesFallBackToo)
{
    // The same product is built with plain layers and with Red bound at run time, and the output
    // must not differ.
    for (const std::string binding : {"", " dynamicload"}) {
        Product product;
        product.AddEquationLine("veskit.runtime");
        AddConfiguration(product);
        product.Layer("Base").Module("Job", "class Job { public: int Cost() const { return 1; } };");
        product.Layer("Red", "A" + binding)
            .Module("Job", "refines class Job { public: int Cost() const { return super::Cost() + 10; } };");
        // The link gives Big a part that refines Red, kept in the folder RedBig. That part belongs
        // to both features, so it may run only while A and B are on together.
        product.Layer("Big", "B").File("Red.link", "../RedBig");
        product.Write("RedBig/Job.h",
                      "refines class Job { public: int Cost() const { return super::Cost() + 100; } };");

        // With dynamicload the object is built from a Shop to which the layers were added. Red is
        // added here from the start, so being added and being switched on are separate things, and
        // the guard alone decides the result.
        const std::string make =
            binding.empty() ? "Job job;" : "Shop shop; shop.Add(new base); shop.Add(new Red); Job job(shop);";
        // Bit 0 of i switches A and bit 1 switches B. For i = 0 to 3 the cost is 1, then 1 + 10 =
        // 11 with A, then 1 with B alone since its part needs A as well, then 1 + 10 + 100 = 111
        // with both.
        EXPECT_EQ(product.Run(make + R"(
            for (int i = 0; i < 4; ++i) {
                Config::GetInstance().on[Config::feature_A] = i & 1;
                Config::GetInstance().on[Config::feature_B] = i & 2;
                printf("%d ", job.Cost());
            })"),
                  "1 11 1 111 ");
    }
}

// Dog of Base has none of these methods, so the layer below has nothing to offer under the same
// class. The guard must fall back on the inherited method rather than throw, for overloads and
// operators too.
TEST(FeatureGuards, RefinementOfABaseClassMethodFallsBackOnIt)
{
    for (const std::string binding : {"", " dynamicload"}) {
        SCOPED_TRACE(binding);
        Product product;
        product.AddEquationLine("veskit.runtime");
        AddConfiguration(product);
        product.Layer("Base")
            .Module("Animal", R"(#include <string>
class Animal { public:
    virtual ~Animal() {}
    virtual std::string Name() const { return "animal"; }
    virtual std::string Name(int n) const { return "animal" + std::to_string(n); }
    std::string Describe() const { return "a " + Name(); }
    virtual bool operator<(const Animal&) const { return true; }
};)")
            .Module("Dog", "class Dog : public Animal { public: int Tail() const { return 1; } };");
        product.Layer("G", "g" + binding).Module("Dog", R"(refines class Dog { public:
    std::string Name() const override { return "dog/" + super::Name(); }
    std::string Name(int n) const override { return "dog/" + super::Name(n); }
    bool operator<(const Animal& o) const override { return !super::operator<(o); }
};)");
        const std::string make = binding.empty() ? "Dog dog;" : "Shop shop; shop.Add(new G); Dog dog(shop);";
        // Describe and the comparison go through an Animal reference, so virtual dispatch still
        // lands in the guarded override, which then has to step aside itself. Comparing gives true
        // from Animal while off, printed as 1, and the negated 0 while on.
        EXPECT_EQ(product.Run(make + R"(
            const Animal& animal = dog;
            for (bool on : {false, true}) {
                Config::GetInstance().on[0] = on;
                printf("%s %s %s %d\n", dog.Name().c_str(), dog.Name(2).c_str(), animal.Describe().c_str(),
                       animal < animal);
            })",
                              "", "-include initializer_list"),
                  "animal animal2 a animal 1\ndog/animal dog/animal2 a dog/animal 0\n");
    }
}

// A guard is written inside the class it guards, where a member called Config would hide the
// switch class. The guard has to name the outer class, with or without a namespace around the
// product.
TEST(FeatureGuards, SwitchIsFoundPastTheMembersOfTheGuardedClass)
{
    for (const std::string nameSpace : {"", "shop"}) {
        SCOPED_TRACE(nameSpace);
        Product product;
        AddConfiguration(product);
        // The nested names are chosen to collide: Config and DynamicFeatureConfig are the switch
        // classes, and feature_g is the enumerator that the condition g receives.
        product.Layer("Base").Module("Server", R"(class Server { public:
    struct Config { int port = 80; };
    enum DynamicFeatureConfig { feature_g };
    int Port() const { return m_Config.port; }
    Config m_Config;
};)");
        product.Layer("G", "g").Module(
            "Server", "refines class Server { public: int Port() const { return super::Port() + 8000; } };");
        // The program text stands outside the namespace, so it needs the using directive to reach
        // Config and Server by their plain names.
        const std::string use = nameSpace.empty() ? "" : "using namespace " + nameSpace + ";";
        // While off, Port returns the 80 of the nested Config, and while on, 80 + 8000 = 8080. The
        // nested struct must keep working as a member while the guard looks past it.
        EXPECT_EQ(product.Run(use + R"(
            for (bool on : {false, true}) {
                Config::GetInstance().on[0] = on;
                printf("%d ", Server().Port());
            })",
                              nameSpace.empty() ? "" : "-namespace=" + nameSpace, "-include initializer_list"),
                  "80 8080 ");
    }
}
