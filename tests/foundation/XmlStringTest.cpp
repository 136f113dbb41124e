/*
 * Checks which builder calls escape their text, how bytes that XML cannot hold are written out,
 * and what an element search returns. Inputs and expected results stand side by side in tables,
 * and each test makes its own strings.
 */
#include "foundation/XmlString.h"

#include <gtest/gtest.h>

TEST(XmlString, EncodesOnlyWhatIsAddedAsText)
{
    XmlString xml;
    // Add copies its content raw, so a<b and & stay as they are, while AddText escapes even an
    // existing entity: &lt; becomes &amp;lt;.
    xml.Open("log").Add("MSG", "type='info'", "a<b").AddSimple("x").Add("y", "&").AddText("&lt;<\"'>").Close("log");
    EXPECT_EQ(xml, "<log><MSG type='info'>a<b</MSG><x /><y>&</y>&amp;lt;&lt;&quot;'&gt;</log>");
}

TEST(XmlString, WritesTheBytesThatXmlCannotHoldAsHex)
{
    // The first literal is split after \x01 because the b after it would be read as another hex
    // digit.
    const std::pair<const char*, const char*> cases[] = {
        {"a\x01"
         "b\tc\nd\re\x7F",
         "a\\x01b\tc\nd\\x0De\\x7F"},
        {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD"},
        {"<\xFF>", "&lt;\\xFF&gt;"},
        {"\xC0\xAF", "\\xC0\\xAF"},                   // too long an encoding of '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // beyond U+10FFFF
        {"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"},          // U+FFFE
        {"\xE2\x82z", "\\xE2\\x82z"},                 // cut short
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(XmlString::EncodeText(text), encoded) << text;
}

TEST(XmlString, FindsElements)
{
    // A complete element wins over an earlier <x />, and content stays "old" unless one is found.
    const struct {
        const char* xml;
        int start, elementIndex, contentIndex;
        const char* content;
    } cases[] = {
        {"<x>hi</x>", 0, 0, 3, "hi"},     {"<x /><x></x>", 0, 5, 8, ""}, {"<x>a</x><x>b</x>", 1, 8, 11, "b"},
        {"a<x />", 0, 1, 1, "old"},       {"<x>hi", 0, 0, -1, "old"},    {"<x a='1'>hi</x>", 0, -1, -1, "old"},
        {"<x>hi</x>", 50, -1, -1, "old"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.xml);
        const XmlString xml(row.xml);
        Str content = "old";
        EXPECT_EQ(xml.FindXml("x", row.start), row.elementIndex);
        EXPECT_EQ(xml.FindXml("x", content, row.start), row.contentIndex);
        EXPECT_EQ(content, row.content);
    }
}
