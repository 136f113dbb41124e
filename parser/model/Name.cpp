#include "parser/model/Name.h"

#include "scanner/DString.h"
#include "scanner/Token.h"

#include <algorithm>
#include <cstdio>

namespace {

// What the statistics charge beyond the characters of a text.
constexpr size_t kBytesPerMapEntry = 9;
constexpr size_t kBytesPerOccurrence = 8;

} // namespace

template <class Entry>
Entry* NameMap<Entry>::GetName(std::string_view text, const Tavik::Token* token)
{
    ++m_Requests;
    if (2 * (m_Entries.size() + 1) > m_Slots.size())
        Grow();
    const size_t hash = Tavik::hash_text(text);
    Slot& slot = m_Slots[Find(text, hash)];
    if (!slot.entry)
        slot = {hash, m_Entries.emplace_back(std::make_unique<Entry>(text)).get()};
    slot.entry->AddToken(token);
    return slot.entry;
}

template <class Entry>
Entry* NameMap<Entry>::FindName(std::string_view text) const
{
    return m_Slots.empty() ? nullptr : m_Slots[Find(text, Tavik::hash_text(text))].entry;
}

/// The index of the text's slot, or of the empty slot where it would go.
template <class Entry>
size_t NameMap<Entry>::Find(std::string_view text, size_t hash) const
{
    const size_t mask = m_Slots.size() - 1;
    for (size_t index = hash & mask;; index = (index + 1) & mask) {
        const Slot& slot = m_Slots[index];
        if (!slot.entry || (slot.hash == hash && slot.entry->GetText() == text))
            return index;
    }
}

template <class Entry>
void NameMap<Entry>::Grow()
{
    std::vector<Slot> slots(std::max<size_t>(64, 2 * m_Slots.size()));
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : m_Slots) {
        if (!slot.entry)
            continue;
        size_t index = slot.hash & mask;
        while (slots[index].entry)
            index = (index + 1) & mask;
        slots[index] = slot;
    }
    m_Slots = std::move(slots);
}

template <class Entry>
size_t NameMap<Entry>::GetMemSize() const
{
    size_t size = 0;
    for (const auto& entry : m_Entries)
        size += entry->GetText().size() + entry->GetMemSize() + kBytesPerMapEntry;
    return size;
}

template <class Entry>
void NameMap<Entry>::PrintDebugInfo() const
{
    printf("namerequests: %d / allocs: %zu (%zukB)\n", m_Requests, m_Entries.size(), GetMemSize() / 1024);
}

template <class Entry>
Str NameBase<Entry>::GetLowerText() const
{
    return Str(GetText()).MakeLower();
}

template <class Entry>
void NameBase<Entry>::AddToken(const Tavik::Token* token)
{
    if (token)
        m_Occurrences.push_back(token->location());
}

template <class Entry>
size_t NameBase<Entry>::GetMemSize() const
{
    const size_t textAndLowerText = 2 * (m_Text.size() + 1);
    return textAndLowerText + m_Occurrences.size() * kBytesPerOccurrence;
}

template class NameMap<Name>;
template class NameMap<QualName>;
template class NameBase<Name>;
template class NameBase<QualName>;

Name* Name::GetUnnamed()
{
    if (!m_pUnnamed)
        m_pUnnamed = GetName("__unnamed__");
    return m_pUnnamed;
}

void Name::DeleteAllNames()
{
    m_pUnnamed = nullptr;
    QualName::AllNames().RemoveAll();
    AllNames().RemoveAll();
}

void Name::GetQualNames(Array<const char*>& texts) const
{
    for (const QualName* qualName : m_QualNames)
        texts.Add(qualName->c_str());
}

// A qualified name tells its parts only when it is made, so a repeat (a::a) is always the newest in the list.
void Name::AddQualName(QualName& qualName)
{
    if (m_QualNames.empty() || m_QualNames.back() != &qualName)
        m_QualNames.push_back(&qualName);
}

QualName* QualName::GetName(const Array<Name*>& parts)
{
    // Most names were asked for before, and need no key built and looked up.
    if (QualName* known = FindKnown(parts, parts.GetSize())) {
        AllNames().CountRequest();
        return known;
    }
    static std::string key; // keeps its buffer: every identifier of every file comes through here
    key.clear();
    for (const Name* part : parts)
        key.append("::").append(part->GetText());

    QualName* qualName = AllNames().GetName(key);
    if (qualName->m_Parts.GetSize() == 0) {
        qualName->m_Parts.Copy(parts);
        for (Name* part : parts)
            part->AddQualName(*qualName);
    }
    const int count = parts.GetSize();
    if (count == 1)
        parts[0]->m_pAlone = qualName;
    else if (QualName* shorter = count > 1 ? FindKnown(parts, count - 1) : nullptr) {
        if (!shorter->m_pLonger)
            shorter->m_pLonger = std::make_unique<std::unordered_map<const Name*, QualName*>>();
        shorter->m_pLonger->emplace(parts[count - 1], qualName);
    }
    return qualName;
}

QualName* QualName::FindKnown(const Array<Name*>& parts, int count)
{
    QualName* known = count > 0 ? parts[0]->m_pAlone : nullptr;
    for (int i = 1; known && i < count; ++i) {
        if (!known->m_pLonger)
            return nullptr;
        const auto found = known->m_pLonger->find(parts[i]);
        known = found == known->m_pLonger->end() ? nullptr : found->second;
    }
    return known;
}

QualName* QualName::GetName(std::string_view text)
{
    Array<Name*> parts;
    for (size_t start = text.find_first_not_of(':'); start != std::string_view::npos;) {
        const size_t end = text.find(':', start);
        parts.Add(Name::GetName(text.substr(start, end - start)));
        start = text.find_first_not_of(':', end);
    }
    return GetName(parts);
}
