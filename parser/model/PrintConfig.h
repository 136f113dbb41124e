#pragma once

#include "parser/model/SourceCodePrinter.h"

#include <memory>
#include <vector>

/// The separators and switches of one output language, and the owner of the printer that reads them.
class PrintConfig {
public:
    virtual ~PrintConfig() = default;

    virtual const char* GetLanguage() const { return "undefined"; }

    /// Makes the printer anew.
    SourceCodePrinter& SetupPrinter();
    /// Null before `SetupPrinter`.
    SourceCodePrinter* GetPrinter() const { return m_pPrinter.get(); }

    const char* GetLineSeparator() const { return m_pLineSeparator; }
    const char* GetParamSeparator() const { return m_pParamSeparator; }
    const char* GetBaseClassSeparator() const { return m_pBaseClassSeparator; }
    bool GetPrintBody() const { return m_bPrintBody; }
    void SetPrintBody(bool printBody) { m_bPrintBody = printBody; }
    /// While this is set, parameters print without their names.
    bool GetTypesOnly() const { return m_bTypesOnly; }
    void SetTypesOnly(bool typesOnly) { m_bTypesOnly = typesOnly; }

protected:
    virtual std::unique_ptr<SourceCodePrinter> CreatePrinter() = 0;

    const char* m_pLineSeparator = "\n";
    const char* m_pParamSeparator = ", ";
    const char* m_pBaseClassSeparator = ", ";

private:
    bool m_bTypesOnly = false;
    bool m_bPrintBody = true;
    std::unique_ptr<SourceCodePrinter> m_pPrinter;
};

class CCodePrintConfig : public PrintConfig {
public:
    const char* GetLanguage() const override { return "C"; }

protected:
    std::unique_ptr<SourceCodePrinter> CreatePrinter() override;
};

class CppCodePrintConfig : public PrintConfig {
public:
    const char* GetLanguage() const override { return "C++"; }

protected:
    std::unique_ptr<SourceCodePrinter> CreatePrinter() override;
};

class HtmlCodePrintConfig : public PrintConfig {
public:
    HtmlCodePrintConfig();
    const char* GetLanguage() const override { return "HTML"; }

protected:
    std::unique_ptr<SourceCodePrinter> CreatePrinter() override;
};

class HtmlDokuPrintConfig : public HtmlCodePrintConfig {
public:
    HtmlDokuPrintConfig() { SetPrintBody(false); }

protected:
    std::unique_ptr<SourceCodePrinter> CreatePrinter() override;
};

/// Keeps the configuration in use and makes its printer the active one.
class SourceCodePrinterFactory {
public:
    /// The factory deletes this configuration when it is replaced.
    static void SetConfig(std::unique_ptr<PrintConfig> config);
    /// This one stays the caller's and must outlive its use.
    static void SetConfig(PrintConfig& config);
    /// The printer of the configuration in use, which becomes C++ when there is none.
    static SourceCodePrinter& CreateDefaultPrinter();

    static void InitCPrinter() { SetConfig(std::make_unique<CCodePrintConfig>()); }
    static void InitCInterfaceCreator() { SetConfig(std::make_unique<CCodePrintConfig>()); }
    static void InitCppPrinter() { SetConfig(std::make_unique<CppCodePrintConfig>()); }
    static void InitHtmlPrinter() { SetConfig(std::make_unique<HtmlCodePrintConfig>()); }
    static void InitHtmlDokuPrinter() { SetConfig(std::make_unique<HtmlDokuPrintConfig>()); }

    /// Puts the configuration in use on a stack. Its printer stays active until another one is set.
    static void SavePrinter();
    /// Takes the top of that stack into use again; does nothing when it is empty.
    static void RestorePrinter();

private:
    struct UsedConfig {
        PrintConfig* config;
        std::unique_ptr<PrintConfig> owned; // the same one, or null
    };

    static inline UsedConfig m_UsedConfig{};
    static inline std::vector<UsedConfig> m_SavedPrinters;
};
