/*
 * Checks the token lists, the units built on them and the two readers that walk units. Apart from
 * the name test, each test fills units with one token per letter, so a whole list can be written
 * as a short string. Fill builds such a unit, and Letters turns a list back into text while it
 * checks the links, so an edit that leaves a bad link fails even if its text is right.
 */
#include "scanner/FileUnit.h"
#include "scanner/TokenProvider.h"
#include "tests/scanner/ScanSupport.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Tavik;

namespace {

void Fill(Unit& unit, std::string_view letters)
{
    for (const char letter : letters)
        unit.append(Token::TokString(std::string(1, letter).c_str()));
}

/// The list's text; checks the backward links and the owner on the way.
std::string Letters(const List& list)
{
    std::string text;
    const ListElement* before = nullptr;
    // The exchange steps to the next element and hands back the one just visited, so before trails
    // by one. For an empty list it stays null, and last() must then be null too.
    for (const ListElement* element = list.first(); element; before = std::exchange(element, List::next(element))) {
        EXPECT_EQ(List::prev(element), before);
        EXPECT_EQ(element->belonging_to(), &list);
        text += static_cast<const Token*>(element)->view();
    }
    EXPECT_EQ(list.last(), before);
    return text;
}

TEST(List, EditsRanges)
{
    // Each expected text is a's letters, a space, then x's letters after the edit, starting from
    // "abcd" and "xy"; an emptied list leaves its side blank. With one element given, cut takes
    // just that one, while copy runs on to the end. A null start makes copy begin at the first
    // element.
    const std::pair<const char*, std::function<void(Unit&, Unit&)>> cases[] = {
        {"bcd xya", [](Unit& a, Unit& x) { a.cut(x, a.first()); }},
        {"a xybcd", [](Unit& a, Unit& x) { a.cut(x, a.first()->next(), a.last()); }},
        {"ad xy", [](Unit& a, Unit&) { a.kill(a.first()->next(), a.last()->prev()); }},
        {" xy", [](Unit& a, Unit&) { a.kill(a.first(), a.last()); }},
        {"abcdxy ", [](Unit& a, Unit& x) { a.move(a.last(), x); }},
        {"xyabcd ", [](Unit& a, Unit& x) { a.move_before(a.first(), x); }},
        {"axybcd xy", [](Unit& a, Unit& x) { a.paste(a.first(), x); }},
        {"abcxyd xy", [](Unit& a, Unit& x) { a.paste_before(a.last(), x); }},
        {"abcd xyxy", [](Unit&, Unit& x) { x += x; }},
        {"abcd ab", [](Unit& a, List& x) { x = *a.copy(nullptr, a.first()->next()); }},
        {"abcd cd", [](Unit& a, List& x) { x = *a.copy(a.last()->prev()); }},
        {"abcd xyabcd", [](Unit& a, List& x) { x = x + a; }},
        {"abcd :xy", [](Unit&, Unit& x) { x.prepend(Token::TokColon()); }},
    };
    for (const auto& [expected, edit] : cases) {
        Unit a;
        Unit x;
        Fill(a, "abcd");
        Fill(x, "xy");
        edit(a, x);
        EXPECT_EQ(Letters(a) + " " + Letters(x), expected);
    }
}

TEST(FileUnit, ADuplicateIsIndependent)
{
    auto unit = std::make_unique<FileUnit>();
    unit->name("/a.h");
    unit->setLocation("here");
    Fill(*unit, "ab");
    const std::unique_ptr<FileUnit> copy(unit->duplicate());
    // The original goes before the checks, so a copy that still leaned on its tokens or strings
    // would be caught.
    unit.reset();
    EXPECT_EQ(Letters(*copy), "ab");
    EXPECT_STREQ(copy->absolutePath(), "/a.h");
    EXPECT_STREQ(copy->location(), "here");
}

TEST(FileUnit, ResolvesItsNameFromTheFolderItWasNamedIn)
{
    TempFolder folder;
    folder.Write("real/a.h", "");
    folder.Link("links/first", "second");
    folder.Link("links/second", "../alias/a.h");
    folder.Link("alias", folder.Path("real"));
    folder.Link("loop", "loop");
    // The first link leads through links/second and alias to real/a.h, each relative target
    // counting from its link's own folder. A file yet to be made still gets a full path, a link to
    // itself stays unresolved, and a name in a missing folder stays as given.
    const std::pair<const char*, std::string> cases[] = {{"links/first", folder.Path("real/a.h")},
                                                         {"new.h", folder.Path("new.h")},
                                                         {"loop", folder.Path("loop")},
                                                         {"missing/a.h", "missing/a.h"}};
    for (const auto& [name, resolved] : cases) {
        FileUnit unit;
        {
            const WorkingFolder inside(folder.Path());
            unit.name(name);
        }
        // The old working folder is back by now, so the path must not depend on the current one.
        EXPECT_STREQ(unit.name(), name);
        EXPECT_EQ(unit.absolutePath(), resolved);
    }
}

TEST(TokenStream, AUnitPushedLaterComesFirstAndEditsAheadAreSeen)
{
    Unit lower;
    Unit upper;
    Unit empty;
    Fill(lower, "ab");
    Fill(upper, "xy");
    TokenStream stream;
    stream.push(&lower);
    // The stream has already handed out "a" when the tilde goes in behind it, so "~b" is left to
    // read once the units above run out.
    stream.next()->AddTokenAfter(Token::TokTilde());
    for (Unit* unit : {&upper, &empty, static_cast<Unit*>(nullptr)})
        stream.push(unit);
    // Pushing null leaves the top as it was.
    EXPECT_EQ(stream.top(), &empty);

    std::string text;
    while (const Token* token = stream.next())
        text += token->view();
    EXPECT_EQ(text, "xy~b");
    EXPECT_EQ(stream.top(), nullptr);
}

TEST(TokenProvider, HandsOutEveryTokenAndThenNull)
{
    Unit unit;
    Fill(unit, std::string(20000, 'a'));
    UnitTokenSrc source(&unit);
    TokenProvider provider(source);
    for (const Token& token : unit) {
        ASSERT_EQ(provider.current(), &token);
        // At the last token both sides are null, and the call after the loop checks that the end
        // is stable.
        ASSERT_EQ(provider.next(), token.next());
    }
    EXPECT_EQ(provider.next(), nullptr);
}

} // namespace
