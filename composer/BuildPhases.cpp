// The phases of a build. Each visits the LayerStack's classes or layers and leaves the work to them.

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/VudParseProject.h"
#include "composer/transform/LayerDecorator.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/PLFactory.h"
#include "foundation/ShownText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

void LayerStack::PrepareParse()
{
    for (TransformedModule* composedClass : GetClasses())
        composedClass->PrepareParse();
}

long LayerStack::GetLastTransformTime() const
{
    long newest = 0;
    for (const TransformedModule* composedClass : GetClasses())
        newest = std::max(newest, composedClass->GetDestFileTime());
    return newest;
}

bool LayerStack::Parse(bool transform)
{
    const bool isComposed = Compose(transform);
    // A full rebuild leaves what this run wrote, and files that came out as they were keep their times.
    if (VudParseProject::GetInstance()->IsRebuildAll())
        m_OutputFolder.DeleteOldFiles();
    if (isComposed && transform && !ErrorLog::HasFailed())
        m_RebuildPlan.Commit();
    return isComposed;
}

bool LayerStack::Compose(bool transform)
{
    if (!HasRuntimeClasses() || !HasGuardSwitch() || !HasFreeNameSpace())
        return false;
    WarnOfNameSpaceOutsideCpp();
    StringArray generatedClasses;
    PLFactory::GetClassNames(generatedClasses);
    AddGeneratedModules(generatedClasses);
    m_TransformedCount = 0;
    m_DependingCount = 0;

    std::puts("parsing..");
    if (!ParseClasses() || (m_RebuildPlan.ReviseForMixins() && !ParseClasses()) || !ParseBases())
        return false;
    m_RebuildPlan.RestoreUnparsedClasses();
    ReportUnitsNamedAsRuntimeTypes();
    ReportUnitsNamedAsFactoryMethods();
    if (HasDynamicLayers() &&
        (!HasClassesFreeOfRuntimeNames() || !HasUnitsFreeOfTypeNames() || !HasNamesFreeOfGlueClasses()))
        return false;

    if (transform && !Transform())
        return false;
    TransformedModule::CloseRemainingOpenFiles();
    if (HasDynamicLayers())
        GenerateFeatureClasses();
    return true;
}

/// A `.cpp` file says `using namespace T;` and defines `T::f`, where a class T would have to win over the namespace.
bool LayerStack::HasFreeNameSpace() const
{
    const Str nameSpace = Config::GetInstance()->GetNameSpace();
    const int separator = nameSpace.Find("::");
    const Str outermost = separator < 0 ? nameSpace : nameSpace.Left(separator);
    const TransformedModule* named = outermost.IsEmpty() ? nullptr : GetModule(outermost);
    // A Java or C# class lies outside the namespace.
    if (!named || (!named->GetModules().empty() && !named->GetModules().front()->IsCppFamily()))
        return true;
    ErrorLog::Fail("the namespace " + nameSpace + " bears the name of the class " + outermost +
                   ", whose functions could then not be defined: choose another with -namespace=name");
    return false;
}

/// Java and C# modules name their own package or namespace, in which the class stays.
void LayerStack::WarnOfNameSpaceOutsideCpp() const
{
    const Str nameSpace = Config::GetInstance()->GetNameSpace();
    if (nameSpace.IsEmpty())
        return;
    std::vector<Str> names;
    for (const TransformedModule* composedClass : GetClasses())
        if (!composedClass->GetModules().empty() && !composedClass->GetModules().front()->IsCppFamily())
            names.push_back(composedClass->GetName());
    if (names.empty())
        return;
    std::sort(names.begin(), names.end());
    Str classes;
    for (const Str& name : names)
        classes << (classes.IsEmpty() ? "" : ", ") << name;
    ErrorLog::OnWarning("-namespace applies to C++ classes only, so the classes " + classes +
                        ", written in Java or C#, lie outside namespace " + nameSpace);
}

/// The glue of a product bound at run time is built on the classes of the layer veskit.runtime.
bool LayerStack::HasRuntimeClasses() const
{
    if (!HasDynamicLayers() || (GetModule("Feature") && GetModule("Class")))
        return true;
    ErrorLog::Fail("a product bound at run time needs the layer veskit.runtime, found below the folder that VESK_HOME "
                   "names: its classes Feature and Class are missing");
    return false;
}

/// The guards of layers with a condition ask the classes Config and DynamicFeatureConfig, which the product brings.
bool LayerStack::HasGuardSwitch() const
{
    const auto guarded = std::find_if(begin(), end(), [](const Layer* layer) { return layer->DynamicIfConfig(); });
    if (guarded == end())
        return true;
    const auto isSwitch = [](const Layer& layer) { return layer.GetLayerName().EndsWith("DynConditionalConfig"); };
    // Its guards would ask the switch whether the switch is on.
    if (const auto guardedSwitch = std::find_if(
            guarded, end(), [&](const Layer* layer) { return layer->DynamicIfConfig() && isSwitch(*layer); });
        guardedSwitch != end()) {
        ErrorLog::Fail("layer " + (*guardedSwitch)->GetLayerName() +
                       " switches the feature guards, so it cannot be guarded itself: drop its condition " +
                       (*guardedSwitch)->GetConfig().m_DynamicIfConfig);
        return false;
    }
    const TransformedModule* features = GetModule("DynamicFeatureConfig");
    if (GetModule("Config") && features &&
        std::any_of(features->GetModules().begin(), features->GetModules().end(),
                    [&](const VUDModule* module) { return isSwitch(module->GetLayer()); }))
        return true;
    Array<Str> conditions;
    (*guarded)->GetDynamicIfConfigNames(conditions);
    ErrorLog::Fail("a product with feature guards needs a layer whose name ends in DynConditionalConfig, with the "
                   "classes DynamicFeatureConfig and Config: layer " +
                   (*guarded)->GetLayerName() + " has the condition " + conditions[0]);
    return false;
}

bool LayerStack::ParseClasses()
{
    for (TransformedModule* composedClass : GetClasses())
        if (!composedClass->Parse())
            return false;
    return true;
}

bool LayerStack::ParseBases()
{
    while (m_RebuildPlan.ReviseForBases())
        if (!ParseClasses())
            return false;
    return true;
}

bool LayerStack::Transform()
{
    std::puts("transforming..");
    TransformParsedClasses(GetClasses());
    if (!TransformClassesThatBreakCirclesAnew()) // needs the includes of the transformed classes
        return false;
    SecondTransformStep(); // needs every class transformed
    OnTransformEnd();
    BreakIncludeCircles(); // needs the includes of every class
    KeepInterfaceClassesBesideIt();
    SaveFiles();
    TransformNonSourceFiles();
    TouchDependingFiles(); // needs every class saved
    std::printf("%d files (%d + %d dependent)\n", m_TransformedCount + m_DependingCount, m_TransformedCount,
                m_DependingCount);
    return true;
}

void LayerStack::TransformParsedClasses(const std::vector<TransformedModule*>& classes)
{
    for (TransformedModule* composedClass : classes)
        if (composedClass->Transform() && !composedClass->IsInvalid())
            ++m_TransformedCount;
}

/// An edit of one class can make an include in the header of a class that was not parsed close a circle, or a forward
/// declaration there stand where a clean run includes. Such a class is composed anew, with its bases as any parsed
/// class. Its sources are unchanged, and so are its includes before circles are broken: one round settles every header.
bool LayerStack::TransformClassesThatBreakCirclesAnew()
{
    std::vector<TransformedModule*> unparsed = GetClasses();
    unparsed.erase(std::remove_if(unparsed.begin(), unparsed.end(),
                                  [](const TransformedModule* composedClass) { return composedClass->IsParsed(); }),
                   unparsed.end());
    if (unparsed.empty()) // a clean build, say
        return true;
    for (TransformedModule* composedClass : GetClasses())
        composedClass->RecordDependencies();
    if (!m_RebuildPlan.ReviseForIncludeCircles())
        return true;
    if (!ParseClasses() || !ParseBases())
        return false;
    TransformParsedClasses(unparsed);
    return true;
}

void LayerStack::SecondTransformStep()
{
    for (TransformedModule* composedClass : GetClasses())
        composedClass->SecondTransformStep();
}

void LayerStack::OnTransformEnd()
{
    PrintLayerLoc();
    for (TransformedModule* composedClass : GetClasses())
        composedClass->OnTransformEnd();
}

void LayerStack::BreakIncludeCircles()
{
    // Each class decides on the includes that all would have, so that the order of the classes does not matter.
    for (TransformedModule* composedClass : GetClasses())
        composedClass->RecordDependencies();
    for (TransformedModule* composedClass : GetClasses())
        composedClass->BreakIncludeCircles();
}

namespace {

/// Appends the classes of a single unit that a unit of the class includes from a folder other than its own.
void AddClassesIncludedFromOtherFolders(const TransformedModule& composedClass, std::vector<Str>& named)
{
    for (const auto& unit : composedClass.GetUnits()) {
        const ModuleIncludes& includes = unit->GetModuleIncludes();
        for (const StringArray* names : {&includes.GetHeaderIncludes(), &includes.GetImplIncludes()})
            for (const Str& name : *names)
                if (const TransformedModule* included = composedClass.GetStack().GetModule(name);
                    included && included->IsPureVarizaz() && included->GetDestDir() != unit->GetDestDir())
                    named.push_back(name);
    }
}

} // namespace

/// With -linkdir a class that only a unit in a shared library defines goes to the unit's folder. The program includes
/// the interface of each class bound at run time, though, so a class that an interface names, and each that such a
/// class's files include in turn, is the program's too and stays in the output folder. So does a header that holds no
/// class: it is plain C++, which the program's files may include as they are. And so does a class that files written
/// to another folder include, such as those of a derivative unit of two libraries: only the output folder is on the
/// search path of every library, and the program defines its methods for all of them.
void LayerStack::KeepInterfaceClassesBesideIt()
{
    std::vector<Str> named;
    for (TransformedModule* composedClass : GetClasses()) {
        if (!composedClass->IsTransformed())
            continue;
        if (!composedClass->HoldsClass())
            named.push_back(composedClass->GetName());
        else if (composedClass->HasDynamicLayer())
            composedClass->GetInterface().GetIncludedClasses(named);
        AddClassesIncludedFromOtherFolders(*composedClass, named);
    }
    while (!named.empty()) {
        TransformedModule* composedClass = GetModule(named.back());
        named.pop_back();
        if (composedClass && composedClass->IsPureVarizaz() && composedClass->GetDestDir() != GetOutDir() + "/") {
            composedClass->SetDestDir(GetOutDir() + "/");
            composedClass->GetIncludedClasses(named);
        }
    }
}

int LayerStack::PrintLayerLoc() const
{
    int total = 0;
    int methods = 0;
    int inlinedMethods = 0;
    int extensions = 0;
    int inlinedExtensions = 0;
    for (const Layer* layer : *this) {
        const int lines = layer->GetLocWritten();
        std::printf("layer %s: %d LoC\n", ShownText(layer->GetLayerName().View()).c_str(), lines);
        total += lines;
        CalcLayerMethods(*layer, methods, inlinedMethods, extensions, inlinedExtensions);
    }
    std::printf("*** total: %d LoC\n", total);
    return std::printf("*** %d methods (%d inlined), %d extensions (%d inlined)\n", methods, inlinedMethods, extensions,
                       inlinedExtensions);
}

void LayerStack::CalcLayerMethods(const Layer& layer, int& methods, int& inlinedMethods, int& extensions,
                                  int& inlinedExtensions)
{
    for (VUDModule* module : layer.GetVudModules())
        module->GetTransformedFuncs().GetMethodCount(methods, inlinedMethods, extensions, inlinedExtensions);
}

void LayerStack::SaveFiles()
{
    const std::vector<Str>& written = m_OutputFolder.GetWrittenFiles();
    for (TransformedModule* composedClass : GetClasses()) {
        const size_t countBefore = written.size();
        composedClass->SaveFiles();
        m_RebuildPlan.OnClassSaved(*composedClass, {written.begin() + countBefore, written.end()});
    }
}

void LayerStack::TransformNonSourceFiles()
{
    for (Layer* layer : *this)
        layer->ProcessNonSourceFiles();
    WriteCarriedFiles();
}

void LayerStack::TouchDependingFiles()
{
    // Whether or not they were composed in this run, so that a full build and an incremental one report alike.
    for (TransformedModule* composedClass : GetClasses())
        composedClass->GetDependencies().UpdateIndirectDeclDependencies();
    for (TransformedModule* composedClass : GetClasses()) {
        if (composedClass->IsTransformed()) {
            composedClass->SettleOutputTimes();
        } else if (composedClass->DependensOnChangedModule()) {
            composedClass->Touch();
            ++m_DependingCount;
        }
    }
}

void LayerStack::GenerateFeatureClasses()
{
    const LayerInterface layerInterface(*this);
    const PLFactory factory(*this);
    for (Layer* layer : *this)
        layer->GetDecorator()->CreateLayerFile();
}
