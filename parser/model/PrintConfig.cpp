#include "parser/model/PrintConfig.h"

#include "parser/model/CodePrinters.h"

#include <utility>

SourceCodePrinter& PrintConfig::SetupPrinter()
{
    m_pPrinter = CreatePrinter();
    return *m_pPrinter;
}

std::unique_ptr<SourceCodePrinter> CCodePrintConfig::CreatePrinter()
{
    return std::make_unique<CCodePrinter>(*this);
}

std::unique_ptr<SourceCodePrinter> CppCodePrintConfig::CreatePrinter()
{
    return std::make_unique<CppCodePrinter>(*this);
}

HtmlCodePrintConfig::HtmlCodePrintConfig()
{
    m_pLineSeparator = "<br />";
    m_pBaseClassSeparator = "";
}

std::unique_ptr<SourceCodePrinter> HtmlCodePrintConfig::CreatePrinter()
{
    return std::make_unique<HtmlCodePrinter>(*this);
}

std::unique_ptr<SourceCodePrinter> HtmlDokuPrintConfig::CreatePrinter()
{
    return std::make_unique<HtmlDokuPrinter>(*this);
}

void SourceCodePrinterFactory::SetConfig(std::unique_ptr<PrintConfig> config)
{
    SetConfig(*config);
    m_UsedConfig.owned = std::move(config);
}

void SourceCodePrinterFactory::SetConfig(PrintConfig& config)
{
    SourceCodePrinter::SetActivePrinter(config.SetupPrinter());
    if (m_UsedConfig.config != &config)
        m_UsedConfig = {&config, nullptr};
}

SourceCodePrinter& SourceCodePrinterFactory::CreateDefaultPrinter()
{
    if (!m_UsedConfig.config)
        InitCppPrinter();
    return *m_UsedConfig.config->GetPrinter();
}

void SourceCodePrinterFactory::SavePrinter()
{
    m_SavedPrinters.push_back(std::exchange(m_UsedConfig, {}));
}

void SourceCodePrinterFactory::RestorePrinter()
{
    if (m_SavedPrinters.empty())
        return;
    SourceCodePrinter::Reset();
    m_UsedConfig = std::move(m_SavedPrinters.back());
    m_SavedPrinters.pop_back();
}
