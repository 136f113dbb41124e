#include "composer/BuildRecord.h"

// The text has one "key value" pair a line. The lines behind a "class" line describe that class, and the last line
// holds a checksum of all the others.

namespace {

constexpr std::string_view kEndKey = "end ";

void AddLine(Str& text, const char* key, Str value)
{
    text << key << ' ' << value.Replace("%", "%25").Replace("\n", "%0A") << '\n';
}

Str Unescape(Str value)
{
    return value.Replace("%0A", "\n").Replace("%25", "%");
}

Str GetEndLine(std::string_view body)
{
    return Str(kEndKey) << FileStamp::Hash(body) << '\n';
}

bool AddStamp(std::vector<FileStamp>& stamps, const Str& text)
{
    std::optional<FileStamp> stamp = FileStamp::Parse(text.View());
    if (stamp)
        stamps.push_back(std::move(*stamp));
    return stamp.has_value();
}

bool ReadClassLine(ClassRecord& record, std::string_view key, const Str& value)
{
    if (key == "source")
        return AddStamp(record.sources, value);
    if (key == "output")
        return AddStamp(record.outputs, value);
    if (key == "mixin")
        record.mixins.push_back(value);
    else if (key == "base")
        record.bases.push_back(value);
    else if (key == "read")
        record.classesRead.push_back(value);
    else if (key == "invalid")
        record.invalid = true;
    else if (key == "plain")
        record.plain = true;
    else
        return false;
    return true;
}

} // namespace

Str BuildRecord::AsString() const
{
    Str text;
    for (const Str& line : tool)
        AddLine(text, "tool", line);
    for (const Str& line : setup)
        AddLine(text, "setup", line);
    for (const Str& path : otherOutputs)
        AddLine(text, "other", path);

    for (const auto& [name, record] : classes) {
        AddLine(text, "class", name);
        for (const FileStamp& source : record.sources)
            AddLine(text, "source", source.AsString());
        for (const Str& mixin : record.mixins)
            AddLine(text, "mixin", mixin);
        for (const Str& base : record.bases)
            AddLine(text, "base", base);
        for (const Str& other : record.classesRead)
            AddLine(text, "read", other);
        if (record.invalid)
            AddLine(text, "invalid", "");
        if (record.plain)
            AddLine(text, "plain", "");
        for (const FileStamp& output : record.outputs)
            AddLine(text, "output", output.AsString());
    }
    text << GetEndLine(text.View());
    return text;
}

std::optional<BuildRecord> BuildRecord::Parse(std::string_view text)
{
    const size_t endLine = text.rfind(kEndKey);
    std::string_view body = text.substr(0, endLine);
    if (endLine == std::string_view::npos || GetEndLine(body) != text.substr(endLine))
        return std::nullopt;

    BuildRecord record;
    ClassRecord* currentClass = nullptr;
    while (!body.empty()) {
        const size_t blank = body.find(' ');
        const size_t lineEnd = body.find('\n');
        if (lineEnd == std::string_view::npos || blank > lineEnd)
            return std::nullopt;
        const std::string_view key = body.substr(0, blank);
        const Str value = Unescape(body.substr(blank + 1, lineEnd - blank - 1));
        body.remove_prefix(lineEnd + 1);

        if (key == "tool")
            record.tool.push_back(value);
        else if (key == "setup")
            record.setup.push_back(value);
        else if (key == "other")
            record.otherOutputs.push_back(value);
        else if (key == "class")
            currentClass = &record.classes[value];
        else if (!currentClass || !ReadClassLine(*currentClass, key, value))
            return std::nullopt;
    }
    return record;
}
