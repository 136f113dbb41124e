#include "parser/project/ParseUnit.h"

#include "foundation/FileStat.h"
#include "parser/grammar/SimpleCPPParser.h"
#include "parser/project/ParseProject.h"
#include "parser/project/SimpleTU.h"
#include "scanner/CScanner.h"
#include "scanner/FileUnit.h"
#include "scanner/Source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

ParseUnit::ParseUnit(ParseProject& project) : m_Project(project) {}

ParseUnit::~ParseUnit() = default;

bool ParseUnit::Parse(bool verbose)
{
    m_pTU = nullptr;
    m_pScanned = nullptr;
    m_bEmpty = false;
    m_ReadFailure.Empty();
    if (!HasFile())
        return false;
    if (verbose)
        printf("%s\n", m_File.NameWithExt().c_str());

    std::unique_ptr<Tavik::FileUnit> tokens = Scan();
    if (!tokens)
        return false;
    m_pScanned = tokens->first();
    m_bEmpty = !m_pScanned;

    SimpleCPPParser& parser = m_Project.GetParser();
    parser.SetTokenListener(m_pListener);
    std::unique_ptr<SimpleTU> result = parser.parse(*tokens, m_Project);
    m_pTU = result.get();
    m_Parses.push_front({std::move(tokens), std::move(result)});
    return m_pTU != nullptr;
}

std::unique_ptr<Tavik::FileUnit> ParseUnit::Scan()
{
    // The caller reports a file that cannot be opened, at the file and with the reason.
    Tavik::FileSource source(m_File.GetPath());
    if (source.fd() < 0) {
        m_ReadFailure = std::strerror(errno);
        return nullptr;
    }
    if (m_ExpectedSize >= 0)
        source.expect_size(m_ExpectedSize);
    else if (m_OnOpened)
        if (const Tavik::FileInfo* status = source.status())
            std::exchange(m_OnOpened, {})(*status);

    auto tokens = std::make_unique<Tavik::FileUnit>();
    tokens->name(m_File.GetPath());
    if (!m_Project.GetScannerFor(m_File.GetPath()).fill_unit(source, *tokens))
        return nullptr;
    return tokens;
}

bool ParseUnit::HasChanged(long time) const
{
    FileStat status;
    return !status.stat(m_File.GetPath()) || status.st_mtime > time;
}

void ParseUnit::PrintDebugInfo() const
{
    printf("\n**** %s ****\n%s", m_File.GetName().c_str(), m_pTU ? "" : "not parsed\n");
}
