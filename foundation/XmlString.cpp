/*
 * Builds markup by appending whole tags to the string itself, and finds elements by plain text
 * search. Each appending method ends in Append, which returns the XmlString, so that calls can be
 * chained. The search knows no nesting, and an opening tag with attributes does not match.
 */
#include "foundation/XmlString.h"

#include "foundation/ShownText.h"

namespace {

Str OpeningTag(const Str& tag)
{
    return "<" + tag + ">";
}

Str ClosingTag(const Str& tag)
{
    return "</" + tag + ">";
}

Str EmptyElement(const Str& tag)
{
    return "<" + tag + " />";
}

} // namespace

XmlString& XmlString::Append(const Str& markup)
{
    *this << markup;
    return *this;
}

XmlString& XmlString::Open(const char* tag)
{
    return Append(OpeningTag(tag));
}

XmlString& XmlString::Open(const char* tag, const char* attributes)
{
    return Append(OpeningTag(Str(tag) << ' ' << attributes));
}

XmlString& XmlString::Close(const char* tag)
{
    return Append(ClosingTag(tag));
}

XmlString& XmlString::AddSimple(const char* tag)
{
    return Append(EmptyElement(tag));
}

XmlString& XmlString::Add(const char* tag, const char* text)
{
    return Append(OpeningTag(tag) << text << ClosingTag(tag));
}

XmlString& XmlString::Add(const char* tag, const char* attributes, const char* text)
{
    return Append(XmlString().Open(tag, attributes) << text << ClosingTag(tag));
}

XmlString& XmlString::AddText(const char* text)
{
    return Append(EncodeText(text));
}

Str XmlString::EncodeText(Str text)
{
    // The ampersand goes first: once "<" had become "&lt;", replacing it would turn that into
    // "&amp;lt;".
    text.Replace("&", "&amp;").Replace("\"", "&quot;").Replace("<", "&lt;").Replace(">", "&gt;");
    return ShownText(text.View());
}

int XmlString::FindXml(const char* tag, int start) const
{
    const int opening = Find(OpeningTag(tag), start);
    return opening >= 0 ? opening : Find(EmptyElement(tag), start);
}

int XmlString::FindXml(const char* tag, Str& content, int start) const
{
    const Str openingTag = OpeningTag(tag);
    const int opening = Find(openingTag, start);
    // An empty element has no text to hand out: content keeps its value, and the index is that of
    // the tag itself.
    if (opening < 0)
        return Find(EmptyElement(tag), start);

    const int contentStart = opening + static_cast<int>(openingTag.length());
    const int closing = Find(ClosingTag(tag), contentStart);
    if (closing < 0)
        return -1;
    // In "<a>x</a>" the content "x" runs from 3 to 4, and 3 is returned.
    content = Mid(contentStart, closing - contentStart);
    return contentStart;
}
