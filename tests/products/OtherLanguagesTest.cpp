/*
 * Stacks layers of Java, C# and aspect sources, with a few C++ classes beside them, and checks
 * what composing them yields. A test fills a Product with files, naming its layers from the lowest
 * up, then composes or runs it. A refinement reaches the method below through super, and that
 * method turns up in the composed text under a Base_ name. Java results are mostly compiled with
 * javac and judged by what they print, while C# and aspects are compared as text read from out/.
 * Input that must be refused is expected to end with exit code 1 and a message. Loops over cases
 * make a new Product in each turn, so no layer carries over from one row to the next.
 */
#include "tests/products/Product.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>

using testing::AllOf;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;

// The sources open with a layer statement that javac does not accept, while Dog also has a field
// called layer. The statement has to vanish from the composed source and the field has to stay, or
// the javac step below fails.
TEST(OtherLanguages, JakProductRunsUnderJava)
{
    Product product;
    // Base's main relies on what Loud adds: the cast to Runnable holds only once Loud's implements
    // clause has joined the head, and isAnnotationPresent is true only once Loud's @Deprecated
    // has. Dog passes name + "!" to super here, so an exclamation mark in the output would show
    // that the wrong superclass call was kept.
    product.Layer("Base")
        .File("Animal.jak", R"(layer Base;
package zoo;
public class Animal {
    protected final String name;
    public Animal(String name) { this.name = name; }
    public String say() throws Exception { return name; }
    public <T> T pick(T first, T second) { return first; }
    public String toString() { return super.toString().substring(0, 8); }
})")
        .File("Dog.jak", R"(layer Base; package zoo;
import java.util.BitSet;
public class Dog extends Animal {
    private int layer = 1;
    private int legs;
    public static final int LEGS = 4;
    private final String tag = "x";
    public Dog(String name) { super(name + "!"); layer += 1; legs = LEGS; }
    int count() {
        BitSet a = new BitSet(), b = new BitSet(); b.set(3); a.or(b);
        switch (legs) { case LEGS: return a.cardinality() + layer + legs + tag.length() - 1; default: return 0; }
    }
    @Override
    public String say() throws Exception {
        if (layer < 0) throw new Exception();
        return super.say() + " woof";
    }
    public static void main(String[] args) throws Exception {
        Animal dog = new Dog("rex");
        ((Runnable) dog).run();
        System.out.print(dog.say() + " " + ((Dog) dog).count() + " " + Dog.class.isAnnotationPresent(Deprecated.class));
        System.out.print(" " + dog.<String>pick("x", "y") + " " + dog);
    }
})");
    // The anonymous Animal inside Dog.say is a class of its own, so its super.say() must reach
    // Animal's method and not the one that Base gives Dog. It yields " WOOF" because Animal.say is
    // itself refined to upper case. The refined pick swaps its arguments on the way down, so
    // pick("x", "y") returns "y".
    product.Layer("Loud")
        .File("Animal.jak", R"(layer Loud;
package zoo;
public refines class Animal {
    public String say() throws Exception { return super.say().toUpperCase(); }
    public <T> T pick(T first, T second) { return super.<T>pick(second, first); }
})")
        .File("Dog.jak", R"(layer Loud;
import java.util.*;
@Deprecated refines class Dog implements Runnable, Comparable<Dog> {
    public Dog(String called) { super(called); layer *= 10; }
    public void run() { Map<String, List<Integer>> none = new HashMap<>(); layer += none.size() + 1; }
    public int compareTo(Dog other) { return 0; }
    int count() { return -super.count(); }
    public String say() throws Exception {
        return super.say() + new Animal(" woof") { public String say() throws Exception { return super.say(); } }.say();
    }
})");

    // A class that names no superclass has Object's methods.
    const Outcome composed = product.Compose();
    // A failed composition ends the test here, because the javac step needs the files in out/.
    ASSERT_EQ(composed.exitCode, 0);
    EXPECT_THAT(composed.output, Not(HasSubstr("warning")));
    // Constructor bodies run from the lowest layer up: the field layer starts at 1, Base adds 1,
    // Loud multiplies by 10 to get 20, and run() makes it 21. Base's count() is then 1 + 21 + 4 +
    // 1 - 1 = 26, which Loud negates. Bodies run the other way round would leave 11 instead of 20.
    // The output ends with the first eight characters of Object's toString, which cuts off the
    // hash code that may differ between runs.
    const Outcome outcome = product.Shell("javac -d classes out/*.java && java -cp classes zoo.Dog");
    // Of the two superclass calls, Loud's counts.
    EXPECT_EQ(outcome.output, "REX woof WOOF -26 true y zoo.Dog@");
    // No constructor sets a field that has a value of its own.
    EXPECT_THAT(product.Read("out/Dog.java"), HasSubstr("private final String tag = \"x\";"));
}

// A Java constructor holds at most one superclass call, yet several layers may write one. The
// highest layer that has a call decides the argument, while the bodies of all three layers still
// run from Base up to Top.
TEST(OtherLanguages, TheHighestSuperclassCallOfAJavaConstructorCounts)
{
    // The calls of layers Base, Mid and Top, and the message that the superclass gets.
    const char* const cases[][4] = {{"", "", "super(\"Top:\" + m);", "Top:x"},
                                    {"super(\"Base:\" + m);", "super(\"Mid:\" + m);", "", "Mid:x"},
                                    {"super(\"Base:\" + m);", "", "", "Base:x"}};
    for (const auto& row : cases) {
        const auto& [base, mid, top, message] = row;
        SCOPED_TRACE(message);
        Product product;
        // An empty call leaves a body that only prints, so the row alone decides which layers call
        // the superclass. The chain starts with a std::string because two character pointers
        // cannot be added.
        product.Layer("Base").File("Err.java", std::string("public class Err extends RuntimeException {\n"
                                                           "    public Err(String m) { ") +
                                                   base +
                                                   " System.out.print(\"Base \"); }\n"
                                                   "    public static void main(String[] a) {\n"
                                                   "        System.out.print(new Err(\"x\").getMessage());\n"
                                                   "    }\n"
                                                   "}");
        // Mid has to be added before Top, since layers stack in the order in which they are first
        // named. Each refinement prints the name of its layer, so a wrong order shows in the
        // output.
        for (const auto& [layer, call] : {std::pair{"Mid", mid}, std::pair{"Top", top}})
            product.Layer(layer).File("Err.java",
                                      std::string("public refines class Err {\n    public Err(String m) { ") + call +
                                          " System.out.print(\"" + layer + " \"); }\n}");
        ASSERT_EQ(product.Compose().exitCode, 0);
        // Java evaluates the argument of print first, so the constructor bodies write their names
        // before the message appears. In the second row Top has no call, Mid's replaces Base's,
        // and the whole output is "Base Mid Top Mid:x".
        EXPECT_EQ(product.Shell("javac -d classes out/Err.java && java -cp classes Err").output,
                  std::string("Base Mid Top ") + message);
    }
}

// The refinements write neither final nor synchronized, and for g not static either; the composed
// method takes these words from Base. A final method can be refined at all because the layers end
// up in one class, so no subclass overrides it.
TEST(OtherLanguages, AJavaMethodStaysFinalAndSynchronizedThroughItsRefinements)
{
    Product product;
    // Reflection reads the modifiers back from the compiled class, so a lost word shows in the
    // output. The lookup of g asks for Object.class because T has no bound and is erased to
    // Object.
    product.Layer("Base").File("Box.java", R"(import java.lang.reflect.Modifier;
public class Box {
    public final synchronized int f() { return 1; }
    public static final <T> String g(T t) { return "" + t; }
    public static void main(String[] a) throws Exception {
        System.out.print(new Box().f() + " " + Modifier.toString(Box.class.getMethod("f").getModifiers()) + " " +
                         g("x") + " " + Modifier.toString(Box.class.getMethod("g", Object.class).getModifiers()));
    }
})");
    // Ten lies below Hundred, so f() gives 1 + 10 + 100 = 111. In g() the plus joins strings, so
    // "x" becomes "x10" and then "x10100".
    for (const auto& [layer, added] : {std::pair{"Ten", "10"}, std::pair{"Hundred", "100"}})
        product.Layer(layer).File(
            "Box.java", std::string("public refines class Box {\n") + "    public int f() { return super.f() + " +
                            added + "; }\n" + "    public <T> String g(T t) { return super.g(t) + " + added + "; }\n}");
    ASSERT_EQ(product.Compose().exitCode, 0);
    // The words go in front of the type parameters.
    EXPECT_EQ(product.Shell("javac -d classes out/Box.java && java -cp classes Box").output,
              "111 public final synchronized x10100 public static final");
}

TEST(OtherLanguages, AGenericMethodRefinesOneWhoseTypeParametersBearOtherNames)
{
    // Type parameters count by their places, as a member template's do in C++, and with their bounds: one with
    // another bound makes another overload.
    Product product;
    // Main calls num with a number and with a string. The bounded overload here cannot take the
    // string, so main compiles only when Top's unbounded num stands beside it.
    product.Layer("Base").File("Box.java", R"(public class Box {
    public <T extends Comparable<T>, V> T pick(T a, T b, V v) { return a; }
    public <T extends Number> String num(T a) { return " number " + a; }
    public static void main(String[] args) {
        Box box = new Box();
        System.out.print(box.pick("a", "b", 1) + box.num(3) + box.num("s"));
    }
})");
    // With U read as T and W as V, the bounds of pick agree, so it refines Base's and super.pick
    // resolves. It passes b before a, and Base returns its first argument, which makes pick("a",
    // "b", 1) give "b". The unbounded num calls no super, as it has no method below it; had it
    // replaced Base's, num(3) would print " object 3".
    product.Layer("Top").File("Box.java", R"(public refines class Box {
    public <U extends Comparable<U>, W> U pick(U a, U b, W w) { return super.pick(b, a, w); }
    public <U> String num(U a) { return " object " + a; }
})");
    const Outcome composed = product.Compose();
    ASSERT_EQ(composed.exitCode, 0);
    EXPECT_THAT(composed.output, Not(HasSubstr("warning")));
    EXPECT_EQ(product.Shell("javac -d classes out/Box.java && java -cp classes Box").output, "b number 3 object s");

    // The same rule in C#, where the type parameters follow the method name instead of standing in
    // front of the return type. The result is checked as text and not compiled.
    Product sharp;
    sharp.Layer("Base").File("Box.cs", "public class Box\n{\n    public T Pick<T>(T a, T b) { return a; }\n}");
    sharp.Layer("Top").File("Box.cs", "public refines class Box\n{\n"
                                      "    public U Pick<U>(U a, U b) { return super.Pick<U>(b, a); }\n}");
    const Outcome outcome = sharp.Compose("-noline");
    ASSERT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, Not(HasSubstr("warning")));
    // The renaming has to reach the explicit type argument too: super.Pick<U> becomes
    // Base_Pick<U>, while Base's own method keeps its parameter name T.
    EXPECT_THAT(sharp.Read("out/Box.cs"),
                AllOf(HasSubstr("public T Base_Pick<T>(T a, T b) { return a; }"),
                      HasSubstr("public U Pick<U>(U a, U b) { return Base_Pick<U>(b, a); }")));
}

// Each row composes a Main whose sources a reader with C++ habits would get wrong, and then runs
// it. The printed text proves both that javac accepts the result and that every super call went to
// the intended method.
TEST(OtherLanguages, JavaLayersAreComposedAsJavaReadsThem)
{
    // The optional modules come last and default to null, so most rows can stop after the output.
    // That is why mid stands behind top and output although its layer lies between Base and Top.
    struct Case {
        const char* base;
        const char* top;
        // What the composed program must print, character for character; it also labels the row
        // when a check fails.
        const char* output;
        const char* mid = nullptr;
        const char* other = nullptr; // a second file of layer Base, Other.java
    };
    // In the row with varargs, Base sums 1 + 2 + 3 = 6, Mid adds 10 and Top adds 100, which gives
    // 116. Main passes the three numbers one by one, so the composed method must keep Base's
    // int... even though the higher layers write arrays. In the row with method references,
    // super::toString stands in a method other than toString's refinement, so it reaches Object's,
    // whose text starts with the class name and gives the M.
    const Case cases[] = {
        // Words that C++ keeps for itself are names in Java.
        {"public class Main {\n"
         "    String delete(int id) { return \"d\" + id; }\n"
         "    String unsigned(int id) { return \"u\" + id; }\n"
         "    String asm(int id) { return \"a\" + id; }\n"
         "    String and(int id) { return \"n\" + id; }\n"
         "    public static void main(String[] a) {\n"
         "        Main m = new Main(); System.out.print(m.delete(1) + m.unsigned(2) + m.asm(3) + m.and(4));\n"
         "    }\n}",
         "public refines class Main {\n"
         "    String delete(int id) { return \"D\" + super.delete(id); }\n"
         "    String unsigned(int id) { return \"U\" + super.unsigned(id); }\n"
         "    String asm(int id) { return \"A\" + super.asm(id); }\n"
         "    String and(int id) { return \"N\" + super.and(id); }\n}",
         "Dd1Uu2Aa3Nn4"},
        // A super call qualified by an interface reaches its default method.
        {"public class Main implements Other {\n"
         "    public String move() { return \"walk\"; }\n"
         "    public static void main(String[] a) { System.out.print(new Main().move()); }\n}",
         "public refines class Main {\n"
         "    public String move() { return super.move() + \"+\" + Other.super.move(); }\n}",
         "walk+swim", nullptr, "public interface Other {\n    default String move() { return \"swim\"; }\n}"},
        // `super::f` refers to the method below in a refinement of f, and to the superclass's method elsewhere.
        {"import java.util.function.Supplier;\n"
         "public class Main {\n"
         "    public String name() { return \"kid\"; }\n"
         "    public String both() { Supplier<String> up = super::toString; return name() + up.get().charAt(0); }\n"
         "    public static void main(String[] a) { System.out.print(new Main().both()); }\n}",
         "import java.util.function.Supplier;\n"
         "public refines class Main {\n"
         "    public String name() { Supplier<String> below = super::name; return \"top(\" + below.get() + \")\"; }\n}",
         "top(kid)M"},
        // `int[] xs` and `int xs[]` are the parameter `int... xs`, which callers still pass one by one.
        {"public class Main {\n"
         "    int total(int... xs) { int t = 0; for (int x : xs) t += x; return t; }\n"
         "    public static void main(String[] a) { System.out.print(new Main().total(1, 2, 3)); }\n}",
         "public refines class Main {\n    int total(int[] xs) { return 100 + super.total(xs); }\n}", "116",
         "public refines class Main {\n    int total(int xs[]) { return 10 + super.total(xs); }\n}"},
        // A text block ends at three quotes that no backslash escapes.
        {R"java(public class Main {
    String html() { return """
        three \""" quotes
        """; }
    public static void main(String[] a) { System.out.print(new Main().html()); }
})java",
         "public refines class Main {\n    String html() { return super.html().trim(); }\n}", "three \"\"\" quotes"},
        // Java splices no lines: a comment ends at its line whatever it ends in, and a text block keeps its own
        // backslash for javac, which drops the line break behind it and the next line's indentation.
        {R"java(public class Main {
    String text() { return """
        one \
        line"""; }
    public static void main(String[] a) { System.out.print(new Main().text()); }
})java",
         "public refines class Main {\n    // logs go to C:\\logs\\\n"
         "    String text() { return \"[\" + super.text() + \"]\"; }\n}",
         "[one line]"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.output);
        Product product;
        product.Layer("Base").File("Main.java", test.base);
        // Naming Base again adds a file to the layer that exists already; it does not open a
        // second one.
        if (test.other)
            product.Layer("Base").File("Other.java", test.other);
        // This has to come before Top is named, or Mid would stack above it.
        if (test.mid)
            product.Layer("Mid").File("Main.java", test.mid);
        product.Layer("Top").File("Main.java", test.top);
        const Outcome composed = product.Compose();
        ASSERT_EQ(composed.exitCode, 0);
        // Exit code 0 alone does not rule out diagnostics, so the output is searched for them as
        // well.
        EXPECT_THAT(composed.output, Not(AnyOf(HasSubstr("warning"), HasSubstr("error"))));
        // The wildcard takes in Other.java in the row that has one; Main would not compile without
        // it.
        EXPECT_EQ(product.Shell("javac -d classes out/*.java && java -cp classes Main").output, test.output);
    }
}

// Neither class names a superclass, so super.secret() has nowhere to go but the layer below. In
// the first row the method there is private, and in the second there is none of that name.
TEST(OtherLanguages, AJavaSuperCallThatNothingCanAnswerFailsTheRun)
{
    // The lowest module, and what vesk says of the refinement's call.
    const char* const cases[][2] = {
        {"public class Sec {\n    private String secret() { return \"s\"; }\n}",
         "Top/Sec.java(2) : error: refinement of private method secret. see declaration of refined method: "},
        {"public class Sec {\n    public String other() { return \"s\"; }\n}",
         "Top/Sec.java(2) : error: invalid call to super - base class not found\n"}};
    for (const auto& [lowest, message] : cases) {
        SCOPED_TRACE(message);
        Product product;
        product.Layer("Base").File("Sec.java", lowest);
        // The call stands on the second line of this text, which is the line number that both
        // messages carry.
        product.Layer("Top").File(
            "Sec.java", "public refines class Sec {\n    private String secret() { return super.secret(); }\n}");
        const Outcome outcome = product.Compose();
        EXPECT_EQ(outcome.exitCode, 1);
        // The first message stops in front of the place where the refined method is declared, so
        // that part is not compared. The second ends in a line break and so fixes the end of the
        // message too.
        EXPECT_THAT(outcome.output, HasSubstr(message));
    }
}

// In the composed class the highest constructor stays a constructor and the ones below become
// methods. Java and C# let no ordinary method assign a final or readonly field, so what matters is
// which layer's constructor makes the assignment.
TEST(OtherLanguages, AFieldStaysFinalUnlessAConstructorThatBecomesAMethodSetsIt)
{
    Product product;
    product.Layer("Base").File("Id.java", R"(import java.lang.reflect.Modifier;
public class Id {
    public Id() { System.out.print("Base "); }
    public static void main(String[] a) throws Exception {
        new Id();
        System.out.print(Modifier.toString(Id.class.getDeclaredField("serial").getModifiers()));
    }
})");
    // Top's constructor is the highest one and stays a constructor, so serial may keep its final
    // although the constructor sets it.
    product.Layer("Top").File("Id.java", R"(public refines class Id {
    private final int serial;
    public Id() { serial = 5; System.out.print("Top " + serial + " "); }
})");
    ASSERT_EQ(product.Compose().exitCode, 0);
    // Base's body prints before Top's, and the last two words are the modifiers that reflection
    // finds on serial.
    EXPECT_EQ(product.Shell("javac -d classes out/Id.java && java -cp classes Id").output, "Base Top 5 private final");

    // The file, the lowest module, and what vesk says of its field when a higher layer refines the constructor.
    const char* const cases[][3] = {
        {"Id.java", "public class Id {\n    protected final int id;\n    public Id() { id = 7; }\n}",
         "Base/Id.java(2) : warning: field id of layer Base loses its final, as the constructor of layer Base that "
         "sets it becomes a method when layer Top refines it, and only a constructor may set a final field: give it "
         "its value where it is declared to keep it final"},
        {"Id.cs", "public class Id\n{\n    private readonly int id;\n    public Id() { this.id = 7; }\n}",
         "Base/Id.cs(3) : warning: field id of layer Base loses its readonly, as the constructor of layer Base that "
         "sets it becomes a method"}};
    // Here the lower constructor makes the assignment, once as id = 7 and once as this.id = 7, and
    // both forms have to be noticed. The field then loses its word with a warning.
    for (const auto& [file, lowest, message] : cases) {
        SCOPED_TRACE(file);
        Product refined;
        refined.Layer("Base").File(file, lowest);
        // An empty body is enough to refine the constructor and so turn Base's into a method.
        refined.Layer("Top").File(file, "public refines class Id {\n    public Id() { }\n}");
        const Outcome outcome = refined.Compose();
        // Dropping the word is a warning and not an error, so the run still succeeds.
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_THAT(outcome.output, HasSubstr(message));
        // The whole composed file is searched, which works because the field is the one place in
        // the sources where either word stands.
        EXPECT_THAT(refined.Read("out/" + std::string(file)), Not(AnyOf(HasSubstr("final"), HasSubstr("readonly"))));
    }
}

// Java refuses a second @SuppressWarnings on the same class, so javac itself proves that the three
// spellings were merged into one.
TEST(OtherLanguages, AnAnnotationOfTwoRefinementsIsWrittenOnce)
{
    Product product;
    product.Layer("Base").File("Box.java", R"(public class Box {
    public int get() { return 1; }
    public static void main(String[] args) { System.out.print(new Box().get()); }
})");
    // The two texts differ only in the spaces inside the parentheses. Index 18 is the character
    // right behind the opening parenthesis: a quote in the first text, which goes to layer Ten,
    // and a space in the second, which goes to Hundred.
    for (const char* annotation : {"@SuppressWarnings(\"unchecked\")", "@SuppressWarnings( \"unchecked\" )"})
        product.Layer(annotation[18] == ' ' ? "Hundred" : "Ten")
            .File("Box.java", std::string(annotation) + " public refines class Box {\n"
                                                        "    public int get() { return super.get() * 10; }\n}");
    // A qualified name and the same name unqualified are one annotation type.
    product.Layer("Thousand")
        .File("Box.java", "@java.lang.SuppressWarnings(\"unchecked\") public refines class Box {\n"
                          "    public int get() { return super.get() * 10; }\n}");
    ASSERT_EQ(product.Compose().exitCode, 0);
    // Three refinements each multiply by 10, so the 1 from Base becomes 1000. A layer dropped
    // along with its annotation would show as a smaller number.
    EXPECT_EQ(product.Shell("javac -d classes out/Box.java && java -cp classes Box").output, "1000");

    // An annotation whose text begins another's is an annotation of its own.
    Product named;
    // Foo is a prefix of FooBar, so a comparison by leading text would take the two for one and
    // lose @Foo.
    named.Layer("Base").File("Tag.java", "@FooBar public class Tag {}");
    named.Layer("More").File("Tag.java", "@Foo public refines class Tag {}");
    ASSERT_EQ(named.Compose().exitCode, 0);
    // @Foo is looked for with the space and line break behind it, because @Foo alone would also be
    // found inside @FooBar.
    EXPECT_THAT(named.Read("out/Tag.java"), AllOf(HasSubstr("@Foo \n"), HasSubstr("@FooBar public class Tag")));
}

// Java lets a type and a method bear the same name. The header of the record looks like a method
// Pt(int), so it must not be taken for the method that Top's Pt(int) refines.
TEST(OtherLanguages, ANestedRecordIsATypeNotAMethod)
{
    Product product;
    product.Layer("Base").File("Box.java", R"(public class Box {
    record Pt(int x) { int twice() { return 2 * x; } }
    public static void main(String[] args) { System.out.print(new Pt(2).twice() + new Box().Pt(3)); }
})");
    product.Layer("Top").File("Box.java", "public refines class Box {\n    int Pt(int x) { return x; }\n}");
    ASSERT_EQ(product.Compose().exitCode, 0);
    // The record gives 2 * 2 = 4 and the method returns 3, which makes 7. Had the record been
    // renamed as a refined method, new Pt(2) would not compile.
    EXPECT_EQ(product.Shell("javac -d classes out/Box.java && java -cp classes Box").output, "7");

    // A C# record may end in a semicolon without a body, which makes it look even more like a
    // method declaration. It has to come through unchanged.
    Product bodiless;
    bodiless.Layer("Base").File("Box.cs", "public class Box\n{\n    public record R(int X);\n}");
    bodiless.Layer("Top").File("Box.cs", "public refines class Box\n{\n    public int F() { return new R(2).X; }\n}");
    ASSERT_EQ(bodiless.Compose("-noline").exitCode, 0);
    EXPECT_THAT(bodiless.Read("out/Box.cs"), HasSubstr("\n    public record R(int X);\n"));
}

// The word super in a C# module belongs to the composer and not to the language, so none may be
// left in the result. It becomes either a Base_ call or C#'s own base, depending on whether a
// layer below has the method.
TEST(OtherLanguages, CSharpKeepsItsOwnWords)
{
    Product product;
    // Nothing lies below this layer, so super.Say() means the superclass Animal and is written as
    // base.Say(). The constructor already uses C#'s own base(age), which the composed constructor
    // has to take over.
    product.Layer("Base").File("Dog.cs", R"(using System;
namespace Zoo {
[Serializable] public class Dog : Animal {
    private int legs;
    public Dog(int age) : base(age) { legs = 4; }
    public sealed override string Say() { return super.Say(); }
    public virtual void Feed(ref int food) { throw new Exception(); }
    public int Age { get; set; }
    public int Legs() => legs;
    public void Bark() => Console.Write("woof");
    public static explicit operator int(Dog d) => d.legs;
}
})");
    product.Layer("Base").File("Cat.cs", "public class Cat {\n"
                                         "    public override string ToString() { return super.ToString(); }\n"
                                         "    public override int GetHashCode() => super.GetHashCode();\n}");
    // Loud leaves out words that Base has, such as sealed, or writes others, such as override on
    // Feed where Base has virtual. The constructor names its parameter years instead of age and
    // makes no base call.
    product.Layer("Loud").File("Dog.cs", R"(namespace Zoo
{
[Obsolete("loud")] [Serializable] refines class Dog : IComparable {
    public Dog(int years) { }
    public string Say() { return super.Say() + "!"; }
    public override void Feed(ref int food) { super.Feed(ref food); }
    public int Legs() { return super.Legs() + 1; }
    public void Bark() => super.Bark();
    public static explicit operator int(Dog d) => super.operator int(d) + 1;
}
})");
    const Outcome composed = product.Compose("-noline");
    ASSERT_EQ(composed.exitCode, 0);
    EXPECT_THAT(composed.output, Not(HasSubstr("warning")));
    // tr turns each run of spaces, tabs and line breaks into one space, so the pieces below can be
    // matched without regard to layout.
    const std::string text = product.Shell("tr -s ' \\t\\n' ' ' < out/Dog.cs").output;
    // The base call moves up with its argument renamed, so base(age) becomes base(years).
    // Modifiers follow the lowest layer: Say stays sealed and override, and Feed stays virtual.
    // Loud's namespace line and its closing brace are commented out because Base has opened the
    // namespace already. Expression bodies turn into blocks, with a return for Legs but none for
    // Bark, which is void.
    for (const char* piece :
         {"using System; namespace Zoo {", "/* namespace Zoo { */", "/* } */",
          "[Obsolete(\"loud\")] [Serializable] public class Dog : Animal , IComparable{", "private int legs;",
          "public void Base_Dog(int age) { legs = 4; }", "public string Base_Say() { return base.Say(); }",
          "public int Age { get; set; }", "public void Base_Feed(ref int food) { throw new",
          "public Dog(int years) : base(years) { Base_Dog(years); }",
          "public override sealed string Say() { return Base_Say() + \"!\"; }",
          "public virtual void Feed(ref int food) { Base_Feed(ref food); }", "public int Base_Legs() { return legs; }",
          "public int Legs() { return Base_Legs() + 1; }", "public void Base_Bark() { Console.Write(\"woof\"); }",
          "public void Bark() { Base_Bark(); }", "int Base_operator_int(Dog d) { return d.legs; }",
          "public static explicit operator int(Dog d) { return Base_operator_int(d) + 1; }"})
        EXPECT_THAT(text, HasSubstr(piece));
    // With -noline the text must hold no line that starts with a number sign, nor that sign
    // anywhere else.
    EXPECT_THAT(text, Not(HasSubstr("#")));
    // Every class has `object` below it.
    EXPECT_THAT(product.Read("out/Cat.cs"),
                AllOf(HasSubstr("return base.ToString();"), HasSubstr("=> base.GetHashCode();")));

    // `super` is no word of C#, so a call that no layer below answers fails the run.
    product.Write("Loud/Dog.cs", "refines class Dog {\n    public string Say() { return super.Shout(); }\n}");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Loud/Dog.cs(2) : error: invalid call to super::Shout"));
    // An indexer access through super gets a message of its own, which tells the user what to
    // write instead.
    product.Write("Loud/Dog.cs", "refines class Dog {\n    public string Say() { return super[0]; }\n}");
    EXPECT_THAT(product.Compose().output, HasSubstr("Loud/Dog.cs(2) : error: invalid use of super[...]: an indexer "
                                                    "is not refined, so write this[...]"));

    // So does one whose method below takes other parameters, in a class that names no base.
    product.Write("Base/Cat.cs", "public class Cat {\n    public int Legs(int n) { return n; }\n}");
    // Parameter types must match exactly: Legs(long) does not refine Legs(int), so both would
    // stand side by side and super.Legs finds nothing below. Loud/Dog.cs still holds super[0] at
    // this point, so only the presence of Cat's message is checked.
    product.Write("Loud/Cat.cs", "refines class Cat {\n    public int Legs(long n) { return super.Legs(n); }\n}");
    EXPECT_THAT(product.Compose().output, HasSubstr("Loud/Cat.cs(2) : error: invalid call to super - base class not "
                                                    "found: the method below is Legs(int)"));
}

// C++ joins a line that ends in a backslash with the next one. Done to this source, that would
// pull the method Temp into the comment above it.
TEST(OtherLanguages, CSharpSplicesNoLines)
{
    Product product;
    product.Layer("Base").File("Paths.cs",
                               "public class Paths {\n    public virtual string Temp() { return \"t\"; }\n}");
    // In the composed input the comment line ends in a single backslash, and the verbatim string
    // holds a backslash followed by a real line break. Both have to survive as written.
    product.Layer("Top").File("Paths.cs",
                              "public refines class Paths {\n"
                              "    // logs go to C:\\logs\\\n"
                              "    public virtual string Temp() { return @\"C:\\temp\\\nx\" + super.Temp(); }\n}");
    ASSERT_EQ(product.Compose("-noline").exitCode, 0);
    // Finding Base_Temp() in the return statement shows that the line behind the comment was still
    // read as code.
    EXPECT_THAT(product.Read("out/Paths.cs"),
                AllOf(HasSubstr("// logs go to C:\\logs\\\n"), HasSubstr("return @\"C:\\temp\\\nx\" + Base_Temp();")));
}

// A method below lives on under a Base_ name, and words that fit only the member itself must not
// go with it: override, implicit operator and the interface name in INamed.Name all stay with the
// top method. A Base_ToString marked override, for example, would have nothing to override.
TEST(OtherLanguages, CSharpMembersKeepWhatCSharpAsksOfThem)
{
    // The file, its class in layer Base and its refinement in layer Top, what the composed class holds of either layer,
    // and what it must not hold.
    const char* const cases[][6] = {
        // An expression body of a method that gives nothing becomes a statement, whatever words stand in front.
        {"Job.cs",
         "public class Job\n{\n    public virtual void Log(string s) => Write(s);\n"
         "    internal static void Note(string s) => Write(s);\n    public async Task Run() => await Task.Delay(1);\n}",
         "public refines class Job\n{\n    public virtual void Log(string s) => super.Log(s);\n"
         "    internal static void Note(string s) => super.Note(s);\n    public async Task Run() => await "
         "super.Run();\n}",
         "internal static void Base_Note(string s) { Write(s); }", "public async Task Run() { await Base_Run(); }",
         "return"},
        // A static constructor runs for the class, and refines only the static one below.
        {"Reg.cs", "public class Reg\n{\n    static Reg() { Add(1); }\n    public Reg() { Add(2); }\n}",
         "public refines class Reg\n{\n    public Reg() { Add(3); }\n}",
         "static Reg() { Add(1); } public void Base_Reg() { Add(2); }", "public Reg() { Base_Reg(); Add(3); }",
         "static void"},
        {"Reg.cs", "public class Reg\n{\n    static Reg() { Add(1); }\n    public Reg() { Add(2); }\n}",
         "public refines class Reg\n{\n    static Reg() { Add(3); }\n    public Reg() { Add(4); }\n}",
         "static void Base_Reg_static() { Add(1); } public void Base_Reg() { Add(2); }",
         "static Reg() { Base_Reg_static(); Add(3); }", "public static"},
        // A conversion renamed is a plain static method.
        {"Cash.cs", "public class Cash\n{\n    public static implicit operator long(Cash c) => 1;\n}",
         "public refines class Cash { public static implicit operator long(Cash c) => super.operator long(c); }",
         "public static long Base_operator_long(Cash c)",
         "public static implicit operator long(Cash c) { return Base_operator_long(c); }", "implicit long"},
        // The lowest layer's `override` counts, and C# takes it without `virtual`.
        {"Tag.cs", "public class Tag\n{\n    public override string ToString() => \"tag\";\n}",
         "public refines class Tag\n{\n    public virtual string ToString() => super.ToString();\n}",
         "public string Base_ToString()", "public override string ToString() { return Base_ToString(); }", "virtual"},
        // An explicit interface implementation renamed implements nothing of the interface.
        {"Shape.cs", "public class Shape : INamed\n{\n    string INamed.Name() { return \"shape\"; }\n}",
         "public refines class Shape\n{\n    string INamed.Name() { return super.Name(); }\n}",
         "string Base_Name() { return \"shape\"; }", "string INamed.Name() { return Base_Name(); }", "INamed.Base"},
        // The attributes of a list count each on its own.
        {"Api.cs", "[Serializable]\npublic class Api {}",
         "[Serializable, CLSCompliant(true)]\npublic refines class Api {}", "[CLSCompliant(true)]",
         "[Serializable] public class Api", "Serializable,"}};
    // Reg's two constructors take no parameters, so the renamed static one gets the suffix _static
    // to keep it apart from Base_Reg. When Top refines just the instance constructor, static Reg()
    // stays as it is. Run returns a plain Task, so its awaited body gives no value, and a return
    // in front of it would not compile; hence the word must be absent from Job.cs.
    for (const auto& [file, base, top, lower, upper, absent] : cases) {
        // The expected text labels the row, as the file name would not do: Reg.cs stands in two
        // rows.
        SCOPED_TRACE(upper);
        Product product;
        product.Layer("Base").File(file, base);
        product.Layer("Top").File(file, top);
        const Outcome outcome = product.Compose("-noline");
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_THAT(outcome.output, Not(HasSubstr("error")));
        // The absent text is searched for in the whole file, so no correct part of the row's
        // output may contain it.
        EXPECT_THAT(product.Shell("tr -s ' \\t\\n' ' ' < out/" + std::string(file)).output,
                    AllOf(HasSubstr(lower), HasSubstr(upper), Not(HasSubstr(absent))));
    }
}

// The composed class has one head, which starts from the lowest layer. Whatever a refinement says
// in its own head must either agree with that or be something that can be added, such as a new
// interface or annotation; otherwise the run fails instead of dropping it silently.
TEST(OtherLanguages, ARefinementFitsTheHeadOfItsClass)
{
    // The file, the head module, the refinement, and what vesk says of the refinement: a package, namespace, type
    // parameter or word of its own would not join the head of the class.
    const char* const cases[][4] = {
        {"Box.java", "package one; public class Box {}", "package two; public refines class Box {}",
         "Top/Box.java(1) : error: class Box lies in package two here and in package one in layer Base: the modules of "
         "a class share one package"},
        {"Box.java", "public class Box {}", "package two; public refines class Box {}",
         "class Box lies in package two here and in no package in layer Base"},
        {"Box.cs", "namespace One { public class Box {} }", "namespace Two { public refines class Box {} }",
         "Top/Box.cs(1) : error: class Box lies in namespace Two here and in namespace One in layer Base: the modules "
         "of a class share one namespace"},
        {"Box.cs", "namespace One { namespace Two { public class Box {} } }",
         "namespace One { public refines class Box {} }",
         "class Box lies in namespace One here and in namespace One.Two in layer Base"},
        {"Box.java", "public class Box<T extends Comparable<T>, V> {}", "public refines class Box<U, V> {}",
         "Top/Box.java(1) : error: the type parameters of a refinement must have the names that layer Base gives them: "
         "T, V"},
        {"Box.java", "public class Box {}", "public final refines class Box {}",
         "Top/Box.java(1) : error: the head of the refinement of Box holds final, which does not join the head of the "
         "composed class: write it in the head in layer Base"},
        {"Box.cs", "public class Box {}", "public sealed refines class Box {}",
         "the head of the refinement of Box holds sealed"},
        {"Dog.java", "public class Dog { static class Tag {} }",
         "public refines class Dog {\n    private static final class Tag { int n; }\n}",
         "Top/Dog.java(2) : error: type Tag is defined in class Dog of layer Base already, and a class defines a "
         "member "
         "type only once"},
        {"Dog.cs", "public class Dog { public enum Kind { A } }", "public refines class Dog { public enum Kind { B } }",
         "Top/Dog.cs(1) : error: type Kind is defined in class Dog of layer Base already"},
        {"Dog.java", "public class Dog { record Pt(int x) {} }",
         "public refines class Dog {\n    record Pt(int y) {}\n}",
         "Top/Dog.java(2) : error: type Pt is defined in class Dog of layer Base already"},
        {"Dog.java", "public class Dog { enum Tag { A } }", "public refines class Dog { interface Tag {} }",
         "Top/Dog.java(1) : error: type Tag is defined in class Dog of layer Base already"},
        {"Dog.cs", "public class Dog { public delegate int D(); }",
         "public refines class Dog { public delegate int D(); }",
         "Top/Dog.cs(1) : error: type D is defined in class Dog of layer Base already"},
        {"Box.cs", "public class Box\n{\n    public virtual int Size { get { return 1; } }\n}",
         "public refines class Box\n{\n    public virtual int Size { get { return 1 + super.Size; } }\n}",
         "Top/Box.cs(3) : error: property Size is declared in layer Base already, and a class declares a property only "
         "once: properties are not refined"},
        {"Dog.java", "public class Dog extends Object {}", "public refines class Dog extends Thread {}",
         "Top/Dog.java(1) : error: the refinement of Dog names the superclass Thread, but the class extends Object "
         "already, and a Java class has one superclass: name it in the head in layer Base"},
        {"Box.java", "@Deprecated public class Box {}", "@Deprecated(since = \"2\") public refines class Box {}",
         "Top/Box.java(1) : error: the head of the refinement of Box holds @Deprecated(since = \"2\"), which layer "
         "Base "
         "writes as @Deprecated: the head of the composed class bears an annotation once, so write it alike in both"},
        {"Box.cs", "[Obsolete(\"old\")] public class Box {}", "[Obsolete(\"new\")] public refines class Box {}",
         "holds [Obsolete(\"new\")], which layer Base writes as [Obsolete(\"old\")]: the head of the composed class "
         "bears an attribute once"},
        {"Box.cs", "[Serializable, Obsolete(\"old\")] public class Box {}",
         "[Obsolete(\"new\"), Serializable] public refines class Box {}",
         "holds [Obsolete(\"new\")], which layer Base writes as [Obsolete(\"old\")]"},
        {"Box.cs", "public class Box\n{\n    public int this[int i] { get { return i; } }\n}",
         "public refines class Box\n{\n    public int this[int k] => k;\n    public int First => this[0];\n}",
         "Top/Box.cs(3) : error: indexer this[int] is declared in layer Base already, and a class declares an indexer "
         "only once: indexers are not refined"}};
    // Type parameters of a class must agree by name, unlike those of a generic method, which count
    // by place: Box<U, V> over Box<T, V> is refused. Member types, properties and indexers are not
    // refined either, so even the delegate D, written the same in both layers, is an error. The
    // indexer row shows that the parameter's name does not matter: this[int k] clashes with
    // this[int i].
    for (const auto& [file, head, refinement, message] : cases) {
        SCOPED_TRACE(message);
        Product product;
        product.Layer("Base").File(file, head);
        product.Layer("Top").File(file, refinement);
        const Outcome outcome = product.Compose();
        // Each row must stop the run; a message with exit code 0 would not be enough.
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(message));
    }

    // Nested namespaces that a refinement repeats, or names at once, hold the class once.
    Product product;
    // Base opens two namespaces with two braces, Top repeats them in the same form, and More opens
    // both at once with a single brace. All three put Crate in Shop.Core.
    product.Layer("Base").File("Crate.cs", "namespace Shop { namespace Core {\npublic class Crate {}\n} }");
    product.Layer("Top").File("Crate.cs", "namespace Shop { namespace Core {\npublic refines class Crate {}\n} }");
    product.Layer("More").File("Crate.cs", "namespace Shop.Core {\npublic refines class Crate {}\n}");
    ASSERT_EQ(product.Compose("-noline").exitCode, 0);
    // Only Base's two opening lines stay active. The three live braces at the end close the class,
    // Core and Shop, and the three in comments are the two from Top and the one from More.
    EXPECT_THAT(product.Shell("tr -s ' \\t\\n' ' ' < out/Crate.cs").output,
                AllOf(HasSubstr("//Layer Base namespace Shop { namespace Core { //Layer Top /* namespace Shop { */ "
                                "/* namespace Core { */ //Layer More /* namespace Shop.Core { */ public class Crate {"),
                      HasSubstr("} } } /* } */ /* } */ /* } */")));

    // One package, however it is spaced.
    Product spaced;
    // The spaces around the dot and in front of the semicolon are no part of the package name, so
    // the two modules agree.
    spaced.Layer("Base").File("Box.java", "package a.b;\npublic class Box {}");
    spaced.Layer("Top").File("Box.java", "package a . b ;\npublic refines class Box {}");
    EXPECT_EQ(spaced.Compose().exitCode, 0);

    // A file without a class, as package-info.java, declares its package once too.
    Product info;
    info.Layer("Base")
        .File("package-info.java", "/** The shop. */\npackage shop;")
        .File("Cart.java", "package shop; public class Cart {}");
    // Java allows one package declaration in a file, so the second has to go while both modules
    // are joined.
    info.Layer("Top").File("package-info.java", "/** More of it. */\npackage shop ;");
    ASSERT_EQ(info.Compose().exitCode, 0);
    // The shell runs echo only if javac succeeds, so this exact output stands for a clean
    // compilation of both files.
    EXPECT_EQ(info.Shell("javac -d classes out/*.java && echo compiled").output, "compiled\n");
    info.Layer("Top").File("package-info.java", "package store;");
    const Outcome store = info.Compose();
    EXPECT_EQ(store.exitCode, 1);
    EXPECT_THAT(store.output, HasSubstr("Top/package-info.java(1) : error: package-info lies in package store here and "
                                        "in package shop in layer Base: the modules of a file share one package"));

    // One superclass, with or without its package; another is refused where the layer that wrote the first is named.
    Product thread;
    // Job names no superclass here, so main compiles only once a higher layer has brought in
    // Thread, which has isDaemon().
    thread.Layer("Base").File("Job.java",
                              "public class Job {\n"
                              "    public static void main(String[] a) { System.out.print(new Job().isDaemon()); }\n}");
    thread.Layer("Run").File("Job.java", "public refines class Job extends Thread {}");
    // Thread and java.lang.Thread are the same class, so this layer repeats the superclass and
    // does not name a second one.
    thread.Layer("Qualified").File("Job.java", "public refines class Job extends java.lang.Thread {}");
    ASSERT_EQ(thread.Compose().exitCode, 0);
    EXPECT_EQ(thread.Shell("javac -d classes out/Job.java && java -cp classes Job").output, "false");
    thread.Layer("Fail").File("Job.java", "public refines class Job extends Exception {}");
    const Outcome other = thread.Compose();
    // The message points to layer Run, which wrote the extends clause, and not to Base, whose head
    // has none.
    EXPECT_THAT(other.output,
                HasSubstr("Fail/Job.java(1) : error: the refinement of Job names the superclass Exception, "
                          "but the class extends Thread already, and a Java class has one superclass: "
                          "name it in the head in layer Run"));
    EXPECT_EQ(other.exitCode, 1);
}

// The Java class nests a type that bears the name of the C++ class Greeter. That shared name must
// not make the C++ header depend on the Java file.
TEST(OtherLanguages, CppClassesIncludeNoHeaderForAJavaClass)
{
    Product product;
    product.Layer("Base")
        .Module("Greeter", "class Greeter { public: int Hello() { return 4; } };")
        .File("Hello.java", "public class Hello { static class Greeter {} }");
    // No Compose call comes first, so it is this call that produces the out/Greeter.h read below.
    EXPECT_EQ(product.Run("printf(\"%d\", Greeter().Hello());"), "4");
    EXPECT_THAT(product.Read("out/Greeter.h"), Not(HasSubstr("Hello.java")));
}

// A namespace given on the command line wraps C++ classes. Java and C# files keep the package or
// namespace they declare, and the user is told which classes were left out.
TEST(OtherLanguages, TheNamespaceOptionLeavesJavaAndCSharpClassesInTheirOwn)
{
    Product product;
    product.Layer("Base")
        .Module("Cart", "class Cart {};")
        .File("Jar.java", "package shop; public class Jar {}")
        .File("Box.cs", "public class Box {}");
    const Outcome outcome = product.Compose("-namespace=Store");
    EXPECT_EQ(outcome.exitCode, 0);
    // The warning lists Box before Jar although Jar was added first, and it leaves out Cart, which
    // the option does apply to.
    EXPECT_THAT(outcome.output, HasSubstr("vesk : warning: -namespace applies to C++ classes only, so the classes Box, "
                                          "Jar, written in Java or C#, lie outside namespace Store\n"));
    EXPECT_THAT(product.Read("out/Cart.h"), HasSubstr("namespace Store"));
    // So a namespace may bear the name of one of them.
    EXPECT_EQ(product.Compose("-namespace=Jar").exitCode, 0);
}

// Pointcuts and advice follow different rules in a refinement. A pointcut is refined like a method
// and can reach the one below through super, whereas advice has no name to refine, so the advice
// of both layers is kept.
TEST(OtherLanguages, PointcutsAreRefinedAndAdviceAddsUp)
{
    Product product;
    // The raw string needs the delimiter x because the match expressions contain a parenthesis
    // followed by a quote, which would end a plain raw string. The pointcut failed() is pure, so
    // it has no body that a higher layer could call.
    product.Layer("Base").File("Trace.ah", R"x(aspect Trace {
public:
    pointcut traced() = execution("% Shop::%(...)");
    advice traced() : before() { Enter(); }
    pointcut virtual failed() = 0;
    advice failed() : after() { Log(); }
    void Enter() { puts("in"); }
};)x");
    // The refined traced() widens Base's pointcut by a second alternative. Base's before advice
    // refers to it by name, so after composition it also applies to the send calls.
    product.Layer("Net").File("Trace.ah", R"x(refines aspect Trace {
public:
    pointcut traced() = super::traced() || call("% send(...)");
    advice call("% recv(...)") : before() { puts("recv"); }
    pointcut virtual failed() = call("% abort()");
    advice failed() : after() { Mail(); }
    advice traced() : after() { puts("out"); }
    void Enter() { super::Enter(); }
};)x");
    ASSERT_EQ(product.Compose("-noline").exitCode, 0);
    // Base's traced() is renamed because Net calls it, and the advice must go on naming traced and
    // not Base_traced, or it would miss what Net added. The pure failed() is commented out instead
    // of renamed, as a definition now stands above it.
    EXPECT_THAT(product.Read("out/Trace.ah"),
                AllOf(HasSubstr("aspect Trace {"), HasSubstr("    pointcut Base_traced() = execution("),
                      HasSubstr("pointcut traced() = Base_traced() || call("),
                      HasSubstr("advice traced() : before() {"), HasSubstr("advice call(\"% recv(...)\") : before() {"),
                      HasSubstr("void Enter() { Base_Enter(); }"), HasSubstr("/* pointcut virtual failed() = 0; */"),
                      Not(HasSubstr("Base_failed")), Not(HasSubstr("advice Base_traced")), Not(HasSubstr("#if")),
                      Not(HasSubstr("refines"))));

    // An aspect is C++ too: a faulty super call fails the run.
    product.Write("Net/Trace.ah", "refines aspect Trace {\npublic:\n    void Enter() { super::Leave(); }\n};");
    // The module just written calls super::Leave, which Base does not have, and the error gives
    // the third line of the new text.
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.output, HasSubstr("Net/Trace.ah(3) : error: invalid call to super::Leave"));
}

// The class name decides which modules belong together, not the file ending, so G.java counts as a
// refinement of the C++ class G and is refused.
TEST(OtherLanguages, ModulesOfOneClassShareOneLanguage)
{
    Product product;
    product.Layer("Base").Module("G", "class G { public: void Hi() {} };");
    product.Layer("Two").File("G.java", "public refines class G { public void Hi() { super.Hi(); } }");
    const Outcome outcome = product.Compose();
    EXPECT_EQ(outcome.exitCode, 1);
    // The message names the file without a line number, since the language is a matter of the
    // whole module.
    EXPECT_THAT(outcome.output, HasSubstr("Two/G.java : error: class G is written in C++ in layer Base and in Java "
                                          "here: the modules of a class share one language"));
    // A failed run must leave no header behind for the class, not even one made from the C++
    // module alone.
    EXPECT_FALSE(product.Has("out/G.h"));
}
