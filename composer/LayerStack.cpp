#include "composer/LayerStack.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/Paths.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/VudParseProject.h"
#include "composer/transform/CombinedTransform.h"
#include "composer/transform/DecoratorTransform.h"
#include "composer/transform/LayerDecorator.h"
#include "composer/transform/LayerInterface.h"
#include "foundation/Directory.h"
#include "foundation/File.h"
#include "foundation/FileName.h"
#include "parser/model/FuncInfo.h"
#include "parser/model/VarInfo.h"
#include "parser/tree/NodeClassDef.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

/// Enters the name of each member of the module's class, types and enumerators too, with the name that it stands for.
void AddMemberNames(const VUDModule& module, const Str& className, std::unordered_map<Str, Str>& names)
{
    const auto add = [&](const Str& member) { names.emplace(member, className + "::" + member); };
    std::vector<const Tavik::Token*> enumerators;
    for (const Tavik::Token* type : module.FindMemberTypes(&enumerators))
        add(Str(type->view()));
    for (const Tavik::Token* enumerator : enumerators)
        add(Str(enumerator->view()));
    for (const ModuleMethod& method : module.GetMethods())
        add(method.info->GetStrName());
    for (const MemberVarInfo* field : module.GetFields())
        add(field->GetStrName());
}

/// Dots separate folders. A layer that an import brought in keeps the import's path in front of its name, slashes
/// and all, and there `..` and `.` between slashes keep their meaning, also behind an alias: `In.../x.Tax` lies in
/// `x/Tax`, as the alias `In` names a folder whether or not there is one.
Str LayerPath(const Str& layerName)
{
    if (layerName.Find('/') < 0)
        return Str(layerName).Replace('.', '/');
    std::vector<std::string_view> steps;
    const auto add = [&steps](std::string_view step) {
        if (step == ".." && !steps.empty() && steps.back() != "..")
            steps.pop_back();
        else if (step != "." && !step.empty())
            steps.push_back(step);
    };
    for (std::string_view rest = layerName.View(); !rest.empty();) {
        const std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        const bool isFolder = slash != std::string_view::npos;
        const bool endsUp = isFolder && part.size() >= 2 && part.substr(part.size() - 2) == ".." &&
                            (part.size() == 2 || part[part.size() - 3] == '.');
        if (endsUp)
            part.remove_suffix(std::min<std::size_t>(part.size(), 3));
        for (std::size_t dot; (dot = part.find('.')) != std::string_view::npos; part.remove_prefix(dot + 1))
            add(part.substr(0, dot));
        add(part);
        if (endsUp)
            add("..");
        if (!isFolder)
            break;
        rest.remove_prefix(slash + 1);
    }
    Str path;
    for (const std::string_view step : steps)
        path << (path.IsEmpty() ? "" : "/") << Str(step);
    return path;
}

/// Splits "a/b/c" into "a" and "b/c".
std::pair<Str, Str> SplitFirstPart(const Str& path)
{
    const int slash = path.Find('/');
    return slash < 0 ? std::pair(path, Str()) : std::pair(path.Left(slash), path.From(slash + 1));
}

/// The folder of a library layer below VESK_HOME; empty when there is none.
Str FindInstalledLayer(const Str& layerPath)
{
    const auto [first, rest] = SplitFirstPart(layerPath);
    const auto isLibrary = [](const Str& part) { return part == "env" || part == "MetaLevelProgram"; };
    if (first != "veskit" && !isLibrary(first))
        return {};
    const char* home = std::getenv("VESK_HOME");
    if (!home || !*home) {
        ErrorLog::OnWarning("layer " + Str(layerPath).Replace('/', '.') +
                            " is looked for below VESK_HOME, which is not set");
        return {};
    }

    if (const Str second = SplitFirstPart(rest).first; second != rest && isLibrary(second)) {
        ErrorLog::OnError("'" + second + "' should not follow 'veskit' in " + layerPath);
        return {};
    }

    Str folder = Str(home).Replace('\\', '/').TrimRight('/');
    folder << '/' << (first == "veskit" ? Str("src") : first) << '/' << rest;
    if (!Directory::exists(folder)) {
        ErrorLog::OnWarning("layer " + Str(layerPath).Replace('/', '.') + " is looked for below VESK_HOME, in '" +
                            folder + "', which does not exist");
        return {};
    }
    ErrorLog::OnUserInfo("using folder '" + folder + "' for feature '" + layerPath + "'");
    return Directory::MakeAbsPath(folder);
}

/// Whether a derivative must stand behind another layer: one of its bases, or a derivative of these.
bool BuildsOn(const Layer& derivative, const Layer& other)
{
    const Set<Layer*>& bases = other.GetDerivedFrom();
    return std::all_of(bases.begin(), bases.end(),
                       [&](Layer* base) { return derivative.GetDerivedFrom().Contains(base); });
}

} // namespace

LayerStack::LayerStack() = default;

LayerStack::~LayerStack() = default;

bool LayerStack::LoadEquation(const char* path)
{
    ErrorLog::HoldEntries();
    if (m_Equation.LoadFile(Str(path).Replace('\\', '/')))
        return OnEquationChanged();
    // The log of an earlier run into the folder would be taken for this run's.
    m_EquationName = m_Equation.GetName();
    m_SourceDir = FindSourceDir();
    if (!m_SourceDir.IsEmpty() || !Config::GetInstance()->GetOutDir().IsEmpty()) {
        ChooseOutputFolder();
        m_OutputFolder.RenewEarlierLog();
    }
    return false;
}

bool LayerStack::OnEquationChanged()
{
    m_EquationName = m_Equation.GetName();
    // The log lies in the output folder, which is left alone until all layers are known to lie outside it.
    ErrorLog::HoldEntries();
    return InitDirectories() && InitLayers() && m_OutputFolder.Open();
}

bool LayerStack::InitDirectories()
{
    if (!InitSourceDir())
        return false;
    ChooseOutputFolder();

    m_OutputFolder.CheckInput("the source folder", m_SourceDir);
    m_OutputFolder.CheckInput("the program", VudParseProject::GetInstance()->GetProgramPath());
    m_OutputFolder.CheckInput("the program", VudParseProject::GetInstance()->GetCalledPath());
    for (const Str& path : m_Equation.GetFilesRead())
        if (!m_OutputFolder.WasWritten(path))
            m_OutputFolder.CheckInput("the equation file", path);
    return !m_OutputFolder.IsRefused();
}

bool LayerStack::InitSourceDir()
{
    m_SourceDir = FindSourceDir();
    if (m_SourceDir.IsEmpty())
        ErrorLog::Fail("cannot enter the source folder '" + Config::GetInstance()->GetSourceDir() + "'");
    return !m_SourceDir.IsEmpty();
}

Str LayerStack::FindSourceDir() const
{
    const Str named = Config::GetInstance()->GetSourceDir();
    return named.IsEmpty() ? m_Equation.GetDir() : Directory::MakeAbsPath(named);
}

void LayerStack::ChooseOutputFolder()
{
    if (Str named = Config::GetInstance()->GetOutDir(); !named.IsEmpty())
        m_OutputFolder.Choose(named.Replace('\\', '/'));
    else
        m_OutputFolder.Choose(m_SourceDir + "/.output." + m_EquationName);
}

bool LayerStack::InitLayers()
{
    CreateEquationLayers();
    if (GetSize() == 0)
        ErrorLog::OnWarning("the equation names no layer, so the product is empty", m_Equation.GetPath());
    // The derivatives that a layer's links make land behind it, so this loop reaches them too.
    for (int i = 0; i < GetSize() && !m_OutputFolder.IsRefused(); ++i)
        GetAt(i)->LoadModules();
    // Only after the links: a folder that a link leads to holds files, and the link is the better reason.
    m_OutputFolder.CheckContent();
    ReportMixedLinking();
    ReportReservedUnitNames();
    ReportConditionsLikeKeywords();
    return !m_OutputFolder.IsRefused();
}

/// A word that the equation does not know makes a feature guard, or is ignored behind one, so a keyword spelt
/// otherwise switches a layer off, or binds it statically; and a line that begins with such a keyword names a layer.
void LayerStack::ReportConditionsLikeKeywords() const
{
    const auto keywordSpeltOtherwise = [](const Str& word) -> const char* {
        for (const char* keyword : {"dynamicload", "dynamiclink", "bindingunit"})
            if (word.CompareNoCase(keyword) == 0 && word != keyword)
                return keyword;
        return nullptr;
    };
    // The lines are "import path" and "compose static", whose second word a layer's line reads as its condition.
    const auto lineSpeltOtherwise = [](const LayerConfig& config) -> const char* {
        const Str& name = config.m_WrittenName;
        const Str& condition = config.m_DynamicIfConfig;
        if (name.CompareNoCase("import") == 0 && name != "import" && !condition.IsEmpty())
            return "import";
        if (name.CompareNoCase("compose") == 0 && condition.CompareNoCase("static") == 0 &&
            (name != "compose" || condition != "static"))
            return "compose static";
        return nullptr;
    };
    for (const Layer* layer : *this) {
        const LayerConfig& config = layer->GetConfig();
        const Str& condition = config.m_DynamicIfConfig;
        if (const char* line = lineSpeltOtherwise(config))
            ErrorLog::OnWarning("layer " + layer->GetLayerName() + " has the condition " + condition +
                                ": the line is no " + line +
                                ", as the keywords of an equation are written in small letters");
        if (condition == "bindingunit")
            ErrorLog::OnWarning("layer " + layer->GetLayerName() +
                                " has the condition bindingunit: the keyword wants the name of a unit after it");
        else if (const char* keyword = keywordSpeltOtherwise(condition))
            ErrorLog::OnWarning("layer " + layer->GetLayerName() + " has the condition " + condition +
                                ", not the keyword " + keyword + ", which is written in small letters");
        for (const Str& word : config.m_IgnoredWords)
            if (const char* keyword = keywordSpeltOtherwise(word))
                ErrorLog::OnWarning("layer " + layer->GetLayerName() + " ignores the word " + word +
                                    " behind its condition " + condition + ", not the keyword " + keyword +
                                    ", which is written in small letters");
    }
}

/// The layers that are not bound at run time make the unit base, so a layer bound in a unit of that name could not
/// be switched off; and a unit's part of a class may not bear the name of a class that vesk writes beside the parts.
void LayerStack::ReportReservedUnitNames() const
{
    constexpr const char* kClass = "X";
    for (const Layer* layer : *this) {
        if (!layer->ComposeDynamic())
            continue;
        const Str& unit = layer->GetBindingName();
        if (unit == "base")
            ErrorLog::Fail("layer " + layer->GetLayerName() +
                           " is bound at run time in the unit base, which holds the layers that are not: give its unit "
                           "another name");
        else if (const Str part = CombinedTransform::GetTransformedClassName(kClass, unit);
                 DecoratorTransform::IsGlueClassName(kClass, part))
            ErrorLog::Fail("layer " + layer->GetLayerName() + " is bound at run time in the unit " + unit +
                           ", whose part of a class X would be the class " + part +
                           ", which vesk writes beside the parts itself: give its unit another name");
        else if (IsGlueName(LayerDecorator::GetLayerClassName(unit)))
            ReportUnitHidingGlue(*layer);
    }
    if (HasDynamicLayers() && IsGlueName(LayerInterface::LayerInterfaceName()))
        ReportProductHidingGlue();
}

/// Inside the class of a unit and in PlCreate::Create, which makes one, the unit's class name would hide these.
bool LayerStack::IsGlueName(const Str& name)
{
    for (const char* glue : {"Create", "FeatureNames", "shortName", "strcmp", "GetUnitName", "NewByName", "GetFinal",
                             "GetSuperDecorator", "super_layer"})
        if (name == glue)
            return true;
    return false;
}

void LayerStack::ReportUnitHidingGlue(const Layer& layer)
{
    const Str& unit = layer.GetBindingName();
    const Str name = LayerDecorator::GetLayerClassName(unit);
    ErrorLog::Fail("layer " + layer.GetLayerName() + " is bound at run time in the unit " + unit + ", whose class " +
                   name + " would hide the name " + name +
                   " in the code that vesk writes for the units: give its unit another name");
}

/// The product class is the base of the class of every unit, so its name meets the glue's names as a unit's does.
void LayerStack::ReportProductHidingGlue() const
{
    const Str name = LayerInterface::LayerInterfaceName();
    ErrorLog::Fail("equation " + m_EquationName + " names the product class " + name + ", which would hide the name " +
                       name + " in the code that vesk writes for the units: give the equation another name",
                   m_Equation.GetPath());
}

/// Each class has the factory methods New_C and New_C_Role in the product class and in the class of every unit.
void LayerStack::ReportUnitsNamedAsFactoryMethods() const
{
    const auto isFactoryName = [this](const Str& name) {
        if (!name.StartsWith("New_"))
            return false;
        Str className = name.From(4);
        if (!HasModule(className) && className.EndsWith("_Role"))
            className = className.Left(className.GetLength() - 5);
        return HasModule(className);
    };
    for (const Layer* layer : *this)
        if (layer->ComposeDynamic() && isFactoryName(LayerDecorator::GetLayerClassName(layer->GetBindingName())))
            ReportUnitHidingGlue(*layer);
    if (HasDynamicLayers() && isFactoryName(LayerInterface::LayerInterfaceName()))
        ReportProductHidingGlue();
}

/// The classes that vesk writes for a unit and for its parts derive from the classes of veskit.runtime, inside which a
/// unit's name that one of their member types bears means that type.
void LayerStack::ReportUnitsNamedAsRuntimeTypes() const
{
    std::unordered_map<std::string_view, Str> runtimeTypes;
    for (const char* runtimeClass : {"Feature", "Class"})
        if (const TransformedModule* composed = GetModule(runtimeClass))
            for (const VUDModule* module : composed->GetModules())
                for (const Tavik::Token* type : module->GetParsedMemberTypes())
                    runtimeTypes.emplace(type->view(), Str(runtimeClass) + "::" + type->view() + " of layer " +
                                                           module->GetLayer().GetLayerName());
    for (const Layer* layer : *this) {
        const Str unit = layer->GetBindingName();
        const auto found = runtimeTypes.find(unit.View());
        if (layer->ComposeDynamic() && found != runtimeTypes.end())
            ErrorLog::Fail("layer " + layer->GetLayerName() + " is bound at run time in the unit " + unit +
                           ", which the classes that vesk writes for the unit read as the type " + found->second +
                           ": give its unit another name");
    }
    const Str product = LayerInterface::LayerInterfaceName();
    if (const auto found = runtimeTypes.find(product.View()); HasDynamicLayers() && found != runtimeTypes.end())
        ErrorLog::Fail("equation " + m_EquationName + " names the product class " + product +
                           ", which the classes that vesk writes for the units read as the type " + found->second +
                           ": give the equation another name",
                       m_Equation.GetPath());
}

std::vector<Str> LayerStack::GetBindingUnits() const
{
    std::vector<Str> units;
    for (const Layer* layer : *this)
        if (const Str& unit = layer->GetBindingName();
            layer->ComposeDynamic() && std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    return units;
}

/// The classes that vesk writes for the units and the product stand in the namespace of the text around the classes,
/// whose types may not bear their names.
bool LayerStack::HasUnitsFreeOfTypeNames() const
{
    std::unordered_map<std::string_view, std::pair<const Tavik::Token*, const VUDModule*>> types;
    for (const TransformedModule* composed : GetClasses())
        for (const VUDModule* module : composed->GetModules())
            for (const Tavik::Token* name : module->FindTypesAroundClass())
                types.emplace(name->view(), std::pair(name, module));
    bool isFree = true;
    const auto check = [&](const Str& name, const Str& origin, const char* advice) {
        const auto found = types.find(name.View());
        if (found == types.end())
            return;
        const auto [type, module] = found->second;
        ErrorLog::Fail("the class generated for " + origin + " would bear the name of the type " + name +
                           " that layer " + module->GetLayer().GetLayerName() + " declares beside class " +
                           module->GetClassName() + ": " + advice,
                       *type);
        isFree = false;
    };
    for (const Str& unit : GetBindingUnits())
        check(LayerDecorator::GetLayerClassName(unit), "binding unit " + unit, "give its unit another name");
    check(LayerInterface::LayerInterfaceName(), "equation " + m_EquationName, "give the equation another name");
    return isFree;
}

/// The header of a class bound at run time holds the base of its parts and the bottom below them, beside the classes
/// of the product and the classes that vesk writes for the units and the product.
bool LayerStack::HasNamesFreeOfGlueClasses() const
{
    const std::vector<TransformedModule*> classes = GetClasses();
    bool isFree = true;
    const auto check = [&](const Str& name, const Str& what, const auto& fail) {
        for (const TransformedModule* bound : classes)
            if (bound->HasDynamicLayer() && DecoratorTransform::IsGlueClassName(bound->GetName().c_str(), name)) {
                fail(what + " would bear the name of the class " + name + ", which vesk writes beside the parts of " +
                     "class " + bound->GetName() + ": ");
                isFree = false;
            }
    };
    for (const TransformedModule* composed : classes) {
        const VUDModule* first = composed->GetModules().empty() ? nullptr : composed->GetModules().front();
        if (const NodeClassDef* head = first ? first->GetMainClass() : nullptr)
            check(composed->GetName(), "class " + composed->GetName(), [head](const Str& message) {
                ErrorLog::Fail(message + "give the class another name", *head->Decl()->GetFirstToken());
            });
    }
    for (const Str& unit : GetBindingUnits())
        check(LayerDecorator::GetLayerClassName(unit), "the class of binding unit " + unit,
              [](const Str& message) { ErrorLog::Fail(message + "give its unit another name"); });
    check(LayerInterface::LayerInterfaceName(), "the product class of equation " + m_EquationName,
          [this](const Str& message) {
              ErrorLog::Fail(message + "give the equation another name", m_Equation.GetPath());
          });
    return isFree;
}

/// The classes that vesk writes for the product and its units derive from those of veskit.runtime, so a class of the
/// product may neither join one of them nor bear the name of one of their members, which would hide the class there.
bool LayerStack::HasClassesFreeOfRuntimeNames() const
{
    const auto fail = [](const VUDModule& module, const Str& message) {
        const NodeClassDef* head = module.GetMainClass();
        if (head)
            ErrorLog::Fail(message, *head->Decl()->GetFirstToken());
        else
            ErrorLog::Fail(message, module.GetFilePath());
        return false;
    };
    std::unordered_map<Str, Str> runtimeNames;
    for (const char* runtimeClass : {"Feature", "Class", "DynamicLinkFeature"}) {
        const TransformedModule* composed = GetModule(runtimeClass);
        if (!composed)
            continue;
        for (const VUDModule* module : composed->GetModules()) {
            if (module->GetLayer().GetLayerName() != "veskit.runtime")
                return fail(*module, "class " + Str(runtimeClass) + " of layer " + module->GetLayer().GetLayerName() +
                                         " bears the name of a class of veskit.runtime, which a product bound at run "
                                         "time takes: give the class another name");
            AddMemberNames(*module, runtimeClass, runtimeNames);
        }
    }
    for (const auto& [name, composed] : m_TransformedModules) {
        const auto found = runtimeNames.find(name);
        const Str hidden = found != runtimeNames.end() ? found->second : IsGlueName(name) ? name : Str();
        const VUDModule* first = composed->GetModules().empty() ? nullptr : composed->GetModules().front();
        if (!hidden.IsEmpty() && first && first->GetLayer().GetLayerName() != "veskit.runtime")
            return fail(*first, "class " + name + " would be hidden by the name " + hidden +
                                    " in the code that vesk writes for a product bound at run time: give the class "
                                    "another name");
    }
    return true;
}

/// A unit is loaded from a shared library or not as its first layer says.
void LayerStack::ReportMixedLinking() const
{
    std::unordered_map<Str, const Layer*> firstOfUnit;
    for (const Layer* layer : *this) {
        if (!layer->ComposeDynamic())
            continue;
        const Layer* first = firstOfUnit.emplace(layer->GetBindingName(), layer).first->second;
        if (layer->LinkDynamic() != first->LinkDynamic())
            ErrorLog::OnWarning("layer " + layer->GetLayerName() + (layer->LinkDynamic() ? " is" : " is not") +
                                " marked dynamiclink, unlike " + first->GetLayerName() +
                                ", the first layer of its unit " + layer->GetBindingName() + ", which decides");
        // A derivative takes the unit of a layer it derives from without a word of its own.
        const bool isOwnUnit = layer->GetConfig().m_BindingUnit.IsEmpty();
        if (isOwnUnit != first->GetConfig().m_BindingUnit.IsEmpty() && !layer->GetConfig().m_bDerivative &&
            !first->GetConfig().m_bDerivative)
            ErrorLog::OnWarning("layer " + (isOwnUnit ? layer : first)->GetLayerName() +
                                " is a unit of its own, whose name " + layer->GetBindingName() + " layer " +
                                (isOwnUnit ? first : layer)->GetLayerName() +
                                " gives its binding unit too, so the two form one unit: give the unit another name");
    }
}

void LayerStack::CreateEquationLayers()
{
    RemoveAll();
    m_OwnedLayers.clear();
    m_LayerDirs.clear();

    std::unordered_set<const LayerConfig*> repeated;
    for (const auto& entry : m_Equation.GetLayers()) {
        const Str dir = GetAbsLayerDir(entry->m_LayerName);
        if (ClaimLayerDir(*entry, dir))
            NewLayer(*entry, dir, nullptr);
        else
            repeated.insert(entry.get());
    }
    m_Equation.DeleteLayers([&](const LayerConfig& entry) { return repeated.count(&entry) != 0; });
}

/// False, with a warning, when the folder is a layer already, under whatever name.
bool LayerStack::ClaimLayerDir(const LayerConfig& config, const Str& dir)
{
    m_OutputFolder.CheckInput("the layer folder", dir);
    const Str folder = ResolvePath(dir);
    const Str name = config.GetWrittenName();
    const auto [first, isFirst] = m_LayerDirs.emplace(folder, name);
    if (isFirst)
        return true;
    if (first->second == name)
        ErrorLog::OnWarning("layer " + name + " is listed twice; its folder " + folder + " is composed once");
    else
        ErrorLog::OnWarning("layers " + first->second + " and " + name + " name one folder, " + folder +
                            ": it is composed once, as layer " + first->second);
    return false;
}

Layer* LayerStack::NewLayer(LayerConfig& config, const Str& dir, const Set<Layer*>* bases)
{
    Layer& layer = *m_OwnedLayers.emplace_back(std::make_unique<Layer>(*this, dir, config, bases));
    Add(layer);
    return &layer;
}

void LayerStack::Add(Layer& layer)
{
    int position = GetSize();
    if (layer.GetDerivedFrom().GetCount() > 1)
        for (int i = 0; i < GetSize(); ++i)
            if (BuildsOn(layer, *GetAt(i)))
                position = i + 1;

    layer.LinkBetween(position > 0 ? GetAt(position - 1) : nullptr, position < GetSize() ? GetAt(position) : nullptr);
    InsertAt(position, &layer);
}

Layer* LayerStack::FindLayer(const Str& name, bool wholeNameOnly) const
{
    // The whole name first, wherever the layer stands: the name that an imported equation gives one layer may be the
    // whole name of another.
    for (Layer* layer : *this)
        if (layer->GetLayerName() == name)
            return layer;
    if (!wholeNameOnly)
        for (Layer* layer : *this)
            if (layer->GetFeatureName() == name)
                return layer;
    return nullptr;
}

Str LayerStack::GetAbsLayerDir(const Str& layerName) const
{
    const Str layerPath = LayerPath(layerName);
    Str candidate = m_SourceDir + "/" + layerPath;
    if (Directory::exists(candidate))
        return candidate;

    const auto [first, rest] = SplitFirstPart(layerPath);
    const Str link = m_SourceDir + "/" + first + ".lnk";
    if (FileStat().stat(link)) {
        const Str target = ReadSymbolicLink(link);
        return target.IsEmpty() ? candidate : ResolveLinkTarget(m_SourceDir, target + "/" + rest);
    }
    if (FileStat().lstat(link)) // the layer is missing for this reason
        ErrorLog::OnWarning("cannot resolve link", link);
    const Str installed = FindInstalledLayer(layerPath);
    return installed.IsEmpty() ? candidate : installed;
}

bool LayerStack::TransformEquationFiles()
{
    int fileCount = 0;
    for (Layer* layer : *this)
        fileCount += layer->ProcessEquationFiles();
    if (!Config::GetInstance()->m_bEqOnly && !LeaveOutputFolderToProduct())
        return false;
    const std::vector<Str> composedFiles = WriteCarriedFiles();
    if (ErrorLog::HasFailed())
        return false;
    if (Config::GetInstance()->m_bEqOnly || fileCount == 0)
        return true;

    m_Equation.DeleteDerivatives();
    for (const Str& path : composedFiles)
        if (!ImportComposedEquation(path))
            return false;
    return OnEquationChanged();
}

/// A file named after a folder lists the layers below that folder.
bool LayerStack::ImportComposedEquation(const Str& path)
{
    return m_Equation.Import(path, ImportAlias(path), true);
}

Str LayerStack::ImportAlias(const Str& composedPath) const
{
    const Str stem = FileName(composedPath).GetName();
    return Directory::exists(GetAbsLayerDir(stem)) ? stem : Str(".");
}

/// The layers of the joined equations are checked against the output folder before the files are written into it, so
/// that a folder that their import would refuse is left as it was.
bool LayerStack::LeaveOutputFolderToProduct()
{
    for (const auto& [path, file] : m_AppendFiles) {
        const Str alias = ImportAlias(path);
        for (const Str& name : EquationFile::LayerNamesOf(file.content))
            m_OutputFolder.CheckInput("the layer folder", GetAbsLayerDir(alias == "." ? name : alias + "." + name));
    }
    return !m_OutputFolder.IsRefused();
}

std::vector<Str> LayerStack::WriteCarriedFiles()
{
    for (const auto& [path, file] : std::exchange(m_CopyFiles, {}))
        m_OutputFolder.Write(path, file.content.View(), "the copy of " + file.source);

    std::vector<Str> appendedFiles;
    for (const auto& [path, file] : m_AppendFiles) {
        appendedFiles.push_back(path);
        const WriteResult result = m_OutputFolder.Write(path, file.content.View(), "the appended file " + file.source);
        m_bChangedAppendedHeader |= result == WriteResult::Changed && OutputFolder::IsHeader(path);
    }
    m_AppendFiles.RemoveAll();
    return appendedFiles;
}

LayerDecorator* LayerStack::GetDecorator(Layer& layer)
{
    const Str unit = layer.GetBindingName();
    for (const auto& decorator : m_Decorators)
        if (decorator->GetBindingName() == unit)
            return decorator.get();

    LayerDecorator* decorator = m_Decorators.emplace_back(std::make_unique<LayerDecorator>()).get();
    decorator->Init(layer);
    return decorator;
}

Layer* LayerStack::GetTopmostLayerOfBindingUnit(const LayerDecorator* decorator) const
{
    for (Layer* layer : *this)
        if (layer->GetBindingName() == decorator->GetBindingName())
            return layer;
    return nullptr;
}
