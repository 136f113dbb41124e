#pragma once

#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"
#include "scanner/Location.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tavik {
class Token;
}
class QualName;

/// The table that owns the one entry of each text.
template <class Entry>
class NameMap {
public:
    /// Makes the entry when it is absent; never null. A token is recorded as an occurrence.
    Entry* GetName(std::string_view text, const Tavik::Token* token = nullptr);
    /// Makes no entry and counts as no request.
    Entry* FindName(std::string_view text) const;
    /// Counts a request that its caller answered without the table, as the statistics count every request.
    void CountRequest() { ++m_Requests; }

    size_t GetMemSize() const;
    void PrintDebugInfo() const;
    void RemoveAll() { *this = NameMap(); }

private:
    /// Open addressing over a power of two of slots, at most half of them taken: every identifier of every file is
    /// looked up here, and a probe mostly reads one slot and the entry it finds.
    struct Slot {
        size_t hash = 0;
        Entry* entry = nullptr;
    };

    size_t Find(std::string_view text, size_t hash) const;
    void Grow();

    std::vector<Slot> m_Slots;
    std::vector<std::unique_ptr<Entry>> m_Entries; // in the order made
    int m_Requests = 0;
};

/// An interned text. Entries live until the process ends, and equal texts are one entry: compare the pointers.
template <class Entry>
class NameBase : public CNoCopyObject {
public:
    static Entry* GetName(std::string_view text, const Tavik::Token* token = nullptr)
    {
        return AllNames().GetName(text, token);
    }
    static Entry* FindName(std::string_view text) { return AllNames().FindName(text); }

    const char* c_str() const { return m_Text.c_str(); }
    operator const char*() const { return c_str(); }
    std::string_view GetText() const { return m_Text; }
    Str GetLowerText() const;

    bool operator==(const char* text) const { return text && m_Text == text; }
    bool operator==(const Entry& other) const { return this == &other; }

    void AddToken(const Tavik::Token* token);
    const std::vector<Tavik::Location>& GetOccurrences() const { return m_Occurrences; }
    size_t GetMemSize() const;

    /// Never destroyed: freeing every name as the process ends would only cost time. DeleteAllNames empties it.
    static NameMap<Entry>& AllNames()
    {
        static auto* names = new NameMap<Entry>;
        return *names;
    }

protected:
    explicit NameBase(std::string_view text) : m_Text(text) {}

private:
    std::string m_Text;
    std::vector<Tavik::Location> m_Occurrences;
};

/// A simple name, which knows the qualified names it is a part of.
class Name : public NameBase<Name> {
public:
    explicit Name(std::string_view text) : NameBase(text) {}

    /// The name of what has none.
    static Name* GetUnnamed();
    /// Empties both tables. Nothing may hold a name any more.
    static void DeleteAllNames();

    /// Appends the texts of those qualified names, oldest first.
    void GetQualNames(Array<const char*>& texts) const;

    /// Whether some entry was renamed to this name, so that an index by name may not list it.
    bool IsRenameTarget() const { return m_bRenameTarget; }
    void SetIsRenameTarget() { m_bRenameTarget = true; }

private:
    friend class QualName;
    void AddQualName(QualName& qualName);

    static inline Name* m_pUnnamed = nullptr;

    std::vector<QualName*> m_QualNames;
    QualName* m_pAlone = nullptr; // the qualified name of this name alone, once it is made
    bool m_bRenameTarget = false;
};

/// A qualified name. Its text is the key form, with "::" before each part: "::a::b".
class QualName : public NameBase<QualName> {
public:
    explicit QualName(std::string_view key) : NameBase(key) {}

    static QualName* GetName(const Array<Name*>& parts);
    /// Any run of colons separates two parts.
    static QualName* GetName(std::string_view text);

    const Array<Name*>& GetParts() const { return m_Parts; }

private:
    /// The entry of the first `count` parts, reached from the first part's own one part at a time; null where a step
    /// has not been made yet.
    static QualName* FindKnown(const Array<Name*>& parts, int count);

    Array<Name*> m_Parts;
    /// The qualified names made of this one and one part more: a class's members all begin with its name. Made with
    /// the first of them, as most qualified names are those of members, which none is longer than.
    std::unique_ptr<std::unordered_map<const Name*, QualName*>> m_pLonger;
};
