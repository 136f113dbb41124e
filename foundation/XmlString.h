#pragma once

#include "foundation/Str.h"

/// A string that appends XML markup. The caller decides the structure, and only AddText encodes what it is given.
class XmlString : public Str {
public:
    using Str::Str;

    XmlString& Open(const char* tag);
    XmlString& Open(const char* tag, const char* attributes);
    XmlString& Close(const char* tag);
    /// An empty element.
    XmlString& AddSimple(const char* tag);
    XmlString& Add(const char* tag, const char* text);
    XmlString& Add(const char* tag, const char* attributes, const char* text);
    XmlString& AddText(const char* text);

    /// Replaces '&', '"', '<' and '>' by their entities, and writes the bytes that XML cannot hold as `ShownText` does.
    static Str EncodeText(Str text);

    /// The index of the first "<tag>" from `start` on, else that of the first "<tag />", else -1.
    int FindXml(const char* tag, int start) const;
    /// For "<tag>": hands out the text up to the next "</tag>" and returns its index, or -1 when it is not closed.
    /// Otherwise as above.
    int FindXml(const char* tag, Str& content, int start) const;

private:
    XmlString& Append(const Str& markup);
};
