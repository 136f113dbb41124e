/*
 * Equal texts must share one Name, and equal qualified names one QualName, so that callers can
 * compare them by pointer. The tests check this identity, the counts that a table reports and the
 * links from a part back to the qualified names holding it. Name and QualName use tables shared by
 * the whole process, so tests on those pick texts of their own or compare differences, while a
 * local NameMap starts from zero.
 */
#include "parser/model/Name.h"

#include "scanner/Token.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::StrEq;

TEST(Name, EqualTextsAreOneEntry)
{
    EXPECT_EQ(Name::FindName("NeverSeen"), nullptr);
    EXPECT_EQ(Name::FindName("NeverSeen"), nullptr) << "looking made an entry";

    Name* name = Name::GetName(std::string("Interned"));
    // The view covers 8 characters of a longer literal with no terminator after them, so the
    // lookup must go by length.
    EXPECT_EQ(Name::GetName(std::string_view("InternedLonger", 8)), name);
    EXPECT_EQ(Name::FindName("Interned"), name);
    EXPECT_NE(Name::GetName("interned"), name);
    EXPECT_TRUE(*name == "Interned");
    EXPECT_FALSE(*name == "interned");
    EXPECT_EQ(name->GetLowerText(), "interned");
}

TEST(Name, TableCountsRequestsEntriesAndOccurrences)
{
    NameMap<Name> table;
    const std::unique_ptr<Tavik::Token> token(Tavik::Token::TokComma());
    table.GetName("abc");
    table.GetName("abc", token.get());
    table.GetName(std::string(700, 'x'));
    table.FindName("abc");
    // This is 28 + 2111 = 2139, reported below as 2kB. FindName counts as no request, which leaves
    // three requests for two entries.
    EXPECT_EQ(table.GetMemSize(), (3 * 3 + 11 + 8) + (3 * 700 + 11));

    testing::internal::CaptureStdout();
    table.PrintDebugInfo();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "namerequests: 3 / allocs: 2 (2kB)\n");
}

TEST(Name, TableKeepsEveryEntryAsItGrows)
{
    NameMap<Name> table;
    std::vector<Name*> made;
    made.reserve(5000);
    for (int i = 0; i < 5000; ++i)
        made.push_back(table.GetName("name" + std::to_string(i)));
    // Pointers handed out early must survive the table's growth, and asking again must not make a
    // second entry.
    for (int i = 0; i < 5000; ++i) {
        const std::string text = "name" + std::to_string(i);
        ASSERT_EQ(table.FindName(text), made[i]) << text;
        ASSERT_EQ(table.GetName(text), made[i]) << text;
        ASSERT_EQ(made[i]->GetText(), text);
    }
    EXPECT_EQ(table.FindName("name5000"), nullptr);
}

TEST(QualName, TextIsSplitAtRunsOfColons)
{
    // A run of colons of any length separates, and runs at either end make no empty part. Thus
    // "a:b:::" gives a and b, and the key puts "::" before each.
    const struct {
        const char* text;
        const char* key;
        int parts;
    } cases[] = {
        {"a::b", "::a::b", 2}, {"::a::b", "::a::b", 2}, {"a:b:::", "::a::b", 2}, {"a b::c", "::a b::c", 2},
        {"", "", 0},           {":::", "", 0},
    };
    for (const auto& row : cases) {
        const QualName* name = QualName::GetName(row.text);
        EXPECT_STREQ(name->c_str(), row.key) << row.text;
        EXPECT_EQ(name->GetParts().GetSize(), row.parts) << row.text;
    }
    EXPECT_EQ(QualName::GetName({Name::GetName("a"), Name::GetName("b")}), QualName::GetName("a::b"));
}

TEST(QualName, ANameAloneIsOneEntryAndEachRequestCounts)
{
    const auto requests = [] {
        testing::internal::CaptureStdout();
        QualName::AllNames().PrintDebugInfo();
        // The number is read from the printed report; stoi stops at the blank after it.
        return std::stoi(testing::internal::GetCapturedStdout().substr(std::string("namerequests: ").size()));
    };
    const int before = requests();
    const QualName* alone = QualName::GetName({Name::GetName("Alone")});
    EXPECT_EQ(QualName::GetName({Name::GetName("Alone")}), alone);
    EXPECT_EQ(QualName::GetName("Alone"), alone);
    EXPECT_STREQ(alone->c_str(), "::Alone");
    ASSERT_EQ(alone->GetParts().GetSize(), 1);
    EXPECT_EQ(alone->GetParts()[0], Name::GetName("Alone"));
    EXPECT_EQ(requests(), before + 3);
}

TEST(QualName, EachPartListsItOnce)
{
    // The third text names the same entry as the first, so only two are listed.
    for (const char* text : {"Twice::Twice", "outer::Twice", "::Twice::Twice"})
        QualName::GetName(text);

    Array<const char*> texts{"kept"};
    // Names are appended, so what the array already held stays.
    Name::GetName("Twice")->GetQualNames(texts);
    EXPECT_THAT(texts, ElementsAre(StrEq("kept"), StrEq("::Twice::Twice"), StrEq("::outer::Twice")));
}
