/*
 * Small class models are built through ClassInfoBuilder and FuncInfoBuilder and then read back as
 * names, types, signatures, parameter lists and DbNodes. Most function tests go through one helper
 * that adds a method from plain text, so the texts in the tables are parsed by the same code that
 * is under test. Lookup and IsSame are checked against each other: a function has to be equal to
 * itself alone and has to be found by its own properties. Builders stay in scope for as long as a
 * test uses the functions made from them.
 */
#include "parser/model/InfoBuilder.h"

#include <gmock/gmock.h>

namespace {

constexpr auto kOrdinary = AOPInfo::AopTypes::Ordinary;

// The FuncInfoBuilder ends with this call while callers go on using the returned reference, so the
// function must not depend on the life of that local builder.
FuncInfo& AddMethod(ClassInfoBuilder& builder, const char* returnType, const Str& name, const char* params)
{
    FuncInfoBuilder func(builder, returnType, name);
    func.AddArgs(params);
    return func.GetFuncInfo();
}

} // namespace

TEST(AccessTypes, ConvertToWordsAndTokenKindsAndBack)
{
    const std::pair<AccessTypes, const char*> words[] = {{AccessTypes::Public, "public"},
                                                         {AccessTypes::Private, "private"},
                                                         {AccessTypes::Protected, "protected"},
                                                         {AccessTypes::Mixin, "mixin"}};
    for (const auto& [access, word] : words) {
        EXPECT_STREQ(ConvertAccessTypeToString(access), word);
        EXPECT_EQ(ConvertToAccessType(ConvertAccessTypeToCToken(access)), access);
    }
    // None converts one way only: it is written and tokenized as public, so converting its token
    // back would give Public. That is why it has no row in the table above.
    EXPECT_STREQ(ConvertAccessTypeToString(AccessTypes::None), "public");
    EXPECT_EQ(ConvertAccessTypeToCToken(AccessTypes::None), Tavik::TOK_PUBLIC);
    EXPECT_EQ(ConvertToAccessType(Tavik::TOK_SEMI_COLON), AccessTypes::None);
}

// A qualifier may be missing on one side, but not differ. "a::b::T" matches "b::T" because the
// shorter text is the tail of the longer from a "::" onwards; "ab::T" also ends in "b::T", but the
// cut falls inside a word, so it does not match. The same rule applies within template arguments.
TEST(TypeInfo, KeysAgreeUpToAQualifierThatOnlyOneWrites)
{
    const struct {
        const char* left;
        const char* right;
        bool same;
    } cases[] = {
        {"std::string &", "string &", true},
        {"a::b::T", "b::T", true},
        {"std::map < int , string >", "map < int , std::string >", true},
        {"a::T", "b::T", false},
        {"ab::T", "b::T", false},
        {"std::wstring", "string", false},
        {"long long", "long", false},
        {"char * *", "char *", false},
        {"vector < int >", "vector < long >", false},
    };
    for (const auto& row : cases) {
        TypeInfo left("T");
        TypeInfo right("T");
        left.SetWritten(row.left, row.left);
        right.SetWritten(row.right, row.right);
        EXPECT_EQ(left.SameType(right), row.same) << row.left << " / " << row.right;
        // Which side carries the extra qualifier must not matter, so each row is compared both
        // ways round.
        EXPECT_EQ(right.SameType(left), row.same) << row.right << " / " << row.left;
    }
}

TEST(FuncInfo, ParametersConstDestructorAndAspectKindTellFunctionsApart)
{
    ClassInfoBuilder builder("X");
    // The first four are added with identical text and differ only by the marks set below, so
    // adding must not merge equal functions. The one at index 3 stays unmarked.
    const std::vector<FuncInfo*> funcs = {
        &AddMethod(builder, "void", "f", ""),      &AddMethod(builder, "void", "f", ""),
        &AddMethod(builder, "void", "f", ""),      &AddMethod(builder, "void", "f", ""),
        &AddMethod(builder, "void", "f", "int a"), &AddMethod(builder, "void", "f", "char a"),
        &AddMethod(builder, "void", "g", "int a"), &AddMethod(builder, "void", "f", "int a, int b"),
    };
    funcs[0]->SetIsConst(true);
    funcs[1]->SetIsDestructor();
    funcs[2]->GetAOPInfo().SetType(AOPInfo::AopTypes::Pointcut);

    const ClassInfo& classInfo = builder.GetClassInfo();
    for (FuncInfo* func : funcs) {
        for (const FuncInfo* other : funcs)
            EXPECT_EQ(func->IsSame(*other), func == other) << func->AsString().c_str();
        // The lookup gets all the distinguishing properties, so it must return this very function
        // and not an earlier one of the same name.
        EXPECT_EQ(classInfo.FindFuncInfo(*func->GetName(), func->GetAOPInfo().GetType(), func->GetParams(),
                                         func->IsDestructor(), func->IsConst()),
                  func);
    }
    // With no parameter list and the const argument left out, the lookup gives the first f added,
    // though that one is const and index 3 is not.
    EXPECT_EQ(classInfo.FindFuncInfo(*Name::GetName("f"), kOrdinary, nullptr, false), funcs[0]);
    // Neither the return type nor a parameter's name counts. This comes last because it adds a
    // ninth function, which would be a second match in the loop above.
    EXPECT_TRUE(funcs[4]->IsSame(AddMethod(builder, "long", "f", "int otherName")));
}

TEST(InfoWithMembers, ManyMembersAreFoundWhileTheyAreAddedAndRenamed)
{
    ClassInfoBuilder builder("Big");
    ClassInfo& big = builder.GetClassInfo();
    const auto find = [&](const Str& name) {
        return big.FindFuncInfo(*Name::GetName(name.View()), kOrdinary, nullptr, false);
    };

    for (int i = 0; i < 200; ++i) {
        const Str name = Str("member") << i;
        // Looking before and after each addition makes a lookup that goes stale as the class grows
        // show up at once.
        EXPECT_EQ(find(name), nullptr);
        FuncInfo& func = builder.AddMember("void", name);
        // The function already came from the builder for this class; the final count of 200 shows
        // that it is listed once in spite of both calls.
        big.AddChildUnique(&func);
        EXPECT_EQ(find(name), &func);
    }
    EXPECT_EQ(big.GetChildCount(), 200);

    FuncInfo* early = find("member3");
    // The new name is already taken by a later member. Afterwards the old name must find nothing,
    // and of the two members called member150 the earlier child wins.
    early->SetName(*Name::GetName("member150"));
    EXPECT_EQ(find("member3"), nullptr);
    EXPECT_EQ(find("member150"), early);
}

TEST(FuncInfo, SignatureDropsOnlyTheWordVirtual)
{
    ClassInfoBuilder builder("X");
    // Return type and name both begin with "virtual", so removing that text wherever it occurs
    // would damage them. Only the separate leading word may go.
    FuncInfo& func = AddMethod(builder, "virtual_ptr", "virtualSize", "int n, const char* text");
    func.SetIsVirtual(true);
    func.SetIsConst(true);

    EXPECT_STREQ(func.GetSignature(true), "virtual virtual_ptr virtualSize(int, const char*) const");
    EXPECT_STREQ(func.GetSignature(false), "virtual_ptr virtualSize(int, const char*) const");
    EXPECT_STREQ(func.GetParams()->TypesAsString(), "int, const char*");
    EXPECT_STREQ(func.GetParams()->AsString(), "(int n, const char* text)");
}

TEST(FuncInfoBuilder, SplitsAParameterListAtItsOwnCommas)
{
    // An empty piece between two commas is dropped, and "void" alone means no parameters. Commas
    // inside angle brackets, parentheses or quotes do not split. In the last row the escaped quote
    // keeps the string open, so its comma and parenthesis are text and the split comes after the
    // closing quote.
    const struct {
        const char* text;
        const char* printed;
        int count;
    } cases[] = {
        {"int a,  char* b ,, long c", "(int a, char* b, long c)", 3},
        {"void", "()", 0},
        {"std::map<int,int> m,int n", "(std::map<int,int> m, int n)", 2},
        {"P p = P(1,2),int q", "(P p = P(1,2), int q)", 2},
        {R"(S s = "\",(",char c = ',')", R"((S s = "\",(", char c = ','))", 2},
    };
    ClassInfoBuilder builder("X");
    for (const auto& row : cases) {
        const ParamListInfo& params = *AddMethod(builder, "void", "f", row.text).GetParams();
        EXPECT_STREQ(params.AsString(), row.printed);
        EXPECT_EQ(params.GetChildCount(), row.count) << row.text;
    }
}

TEST(ClassInfoBuilder, NoReturnTypeMakesAConstructorOrDestructor)
{
    ClassInfoBuilder builder("X");
    // A null return type marks a constructor or destructor, and the leading "~" decides which of
    // the two it is.
    const FuncInfo& constructor = builder.AddMember(nullptr, "X");
    const FuncInfo& destructor = builder.AddMember(nullptr, "~X");

    EXPECT_TRUE(constructor.IsConstructor() && !constructor.IsDestructor());
    EXPECT_TRUE(destructor.IsDestructor() && !destructor.IsConstructor());
    EXPECT_STREQ(destructor.GetStrName(), "~X");
}

TEST(DbNode, MirrorsTheFunctionsOfAClass)
{
    ClassInfoBuilder builder("X");
    builder.AddMemberVar("int", "field", true);
    AddMethod(builder, "char*", "f", "int a").SetBody("return 0;");
    // Made without a builder, this function has neither a return type nor a parameter list.
    FuncInfo bare(*Name::GetName("g"));
    builder.GetClassInfo().AddChild(&bare);

    const DbNode* classNode = builder.GetClassInfo().GetDbNode();
    EXPECT_EQ(builder.GetClassInfo().GetDbNode(), classNode);
    EXPECT_EQ(classNode->GetType(), DbNodeTypes::Class);
    EXPECT_STREQ(classNode->GetDbString(), "X");
    // The two children are the functions f and g; the member variable gets no node here.
    ASSERT_EQ(classNode->GetChildCount(), 2);

    const DbNode* funcNode = classNode->GetChild(0);
    EXPECT_STREQ(funcNode->GetDbString(), "f");
    ASSERT_EQ(funcNode->GetChildCount(), 2);
    EXPECT_STREQ(funcNode->GetChild(0)->GetDbString(), "char*");
    EXPECT_EQ(funcNode->GetChild(1)->GetType(), DbNodeTypes::FuncParams);
    // The slots for return type and parameters keep their places, so a function lacking both still
    // has two children, each null.
    EXPECT_THAT(classNode->GetChild(1)->GetChildren(), testing::ElementsAre(nullptr, nullptr));
}
