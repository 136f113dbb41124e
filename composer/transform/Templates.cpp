/*
 * Loads the template files of one folder, checks each and serves their texts by name. Init hands
 * every file to AddFile, which stores either the text with its marker lines worked in or the
 * reason why it is unusable. GetTemplate reads both stores and fails the build when no usable text
 * is there, so Init or AddFile has to run before it.
 */
#include "composer/transform/Templates.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/VudParseProject.h"
#include "composer/transform/CodeText.h"
#include "foundation/PathIterator.h"
#include "foundation/TextFile.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <string_view>

namespace {

/// The tags that the generators fill in with what the glue code needs, by template; one that a template lacks would
/// leave that code out of the product without a word.
struct RequiredTags {
    std::string_view templateName;
    // Unused places stay empty and WhyDamaged skips them; a template with a fourth tag needs a
    // larger array.
    std::string_view tags[3];
};

// Tags are searched for as exact text, so `<LAYER_NAME>` is not met by `<LAYER_NAME />`.
constexpr RequiredTags kRequiredTags[] = {
    {"BaseClassGetter", {"<CLASS />", "<BASE />"}},
    {"DelegationInterface", {"<CLASS_NAME>", "<INTERFACE_METHODS>", "<DECORATOR_METHODS>"}},
    {"PlCreateImpl", {"<CREATE_LAYER_BODY>", "<ALL_FEATURE_NAMES>"}},
    {"layerImpl", {"<LAYER_NAME />", "<FACTORY_METHOD_DECLS />", "<GENERAL_FACTORY_METHODS />"}},
    {"layerImplCpp", {"<LAYER_NAME />"}},
    {"layer_create", {"<LAYER_SHORT_NAME>", "<LAYER_NAME>"}},
    {"layer_create_dll", {"<LAYER_SHORT_NAME>", "<LAYER_NAME>"}},
    {"layer_factorymethod", {"<CLASS_NAME />", "<METHOD_NAME />"}},
    {"layer_factorymethod_decl", {"<METHOD_NAME />"}},
    {"layer_factorymethod_delegation", {"<METHOD_DECL />", "<METHOD_NAME />"}},
};

bool IsUtf8(std::string_view text)
{
    for (std::string_view rest = text; !rest.empty();) {
        // A length of 0 marks bytes that cannot be decoded; returning on it also keeps the loop
        // from standing still.
        const size_t length = static_cast<unsigned char>(rest[0]) < 0x80 ? 1 : DecodeUtf8(rest).second;
        if (length == 0)
            return false;
        rest.remove_prefix(length);
    }
    return true;
}

/// Why the text of the named template cannot be the code that vesk needs; empty when it can. A template cut short
/// mostly lacks a closing brace.
Str WhyDamaged(std::string_view name, std::string_view text)
{
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return "it is empty";
    // Needs a test of its own, since a zero byte is below 0x80 and IsUtf8 would let it pass.
    if (text.find('\0') != std::string_view::npos)
        return "it holds a zero byte";
    if (!IsUtf8(text))
        return "it holds bytes of no UTF-8 character";
    // Only the totals are compared, over the raw text: three opening and two closing braces are
    // refused. Braces in remarks and strings count too, so they must pair as well.
    if (std::count(text.begin(), text.end(), '{') != std::count(text.begin(), text.end(), '}'))
        return "its braces do not pair, as in a file cut short";
    for (const RequiredTags& entry : kRequiredTags)
        for (std::string_view tag : entry.tags)
            if (entry.templateName == name && !tag.empty() && text.find(tag) == std::string_view::npos)
                return "it lacks the tag " + Str(tag);
    return {};
}

} // namespace

Templates* Templates::GetInstance()
{
    return &VudParseProject::GetInstance()->GetTemplates();
}

void Templates::Init(const char* folder)
{
    m_TemplateDir = folder;
    for (PathIterator entries(m_TemplateDir + "/general"); entries;) {
        const Str name = entries.Next();
        if (!entries.IsDir())
            AddFile(name, entries.GetFullPath());
    }
}

void Templates::AddFile(const Str& fileName, const Str& path)
{
    // The name is what stands in front of the extension: `layer_create.templ` gives 12 and so
    // `layer_create`. A negative result means that the file is no template.
    const int nameLength = fileName.Find(".templ");
    TextFile file(path);
    if (nameLength < 0 || !file.Load())
        return;
    const Str name = fileName.Left(nameLength);
    const Str damage = WhyDamaged(name.View(), file.GetContent().View());
    if (!damage.IsEmpty()) {
        // Kept rather than reported, so that a build which never asks for this template still
        // succeeds.
        m_Damages[name] = {path, damage};
        return;
    }
    Array<Str> lines;
    file.GetLines(lines);
    Str text;
    CreateLineDirectives(lines, path, text);
    m_Texts.SetAt(name, text);
}

void Templates::CreateLineDirectives(const Array<Str>& lines, Str path, Str& text)
{
    // In the string of a line directive a backslash could start an escape sequence.
    path.Replace('\\', '/');
    int lineNumber = 0;
    for (const Str& line : lines) {
        // Counts the marker and remark lines too, so that the numbers stay those of the template
        // file.
        ++lineNumber;
        if (line.StartsWith("//<LINE>")) {
            if (!Config::GetInstance()->m_bNoLine)
                text << LineDirective(lineNumber + 1, path) << '\n';
        } else if (!line.StartsWith("//<META />")) {
            text << line << '\n';
        }
    }
}

Str Templates::GetTemplate(const char* name) const
{
    Str text;
    if (m_Texts.Lookup(name, text))
        return text;
    if (const auto damage = m_Damages.find(name); damage != m_Damages.end()) {
        const auto& [path, reason] = damage->second;
        ErrorLog::Fail("the template " + Str(name) + " cannot be used, as " + reason + ": reinstall vesk", path);
    } else {
        FileNotFound(name);
    }
    return text;
}

void Templates::FileNotFound(const char* name) const
{
    ErrorLog::Fail(Str().Format("template file '%s' not found in folder %s", name, m_TemplateDir.c_str()));
}
