/*
 * The constructor makes the objects one by one and records after each how to undo it; the
 * destructor and a failed construction both run those records backwards. A file-wide pointer to
 * the one live set lets the free functions reach its members. It is set before the first object is
 * made, so objects made later can already use the earlier ones through these functions.
 */
#include "shell/main/ProgramGlobals.h"

#include "core/app/RuveloPersist.h"
#include "core/app/ShortDate.h"
#include "core/farm/FarmData.h"
#include "core/undo/Random.h"
#include "finance/reports/CustomReportTemplate.h"
#include "shell/frames/ViewForms.h"
#include "shell/frames/ViewPanels.h"
#include "shell/printing/PrintQueue.h"
#include "shell/printing/Trace.h"

#include <QDateTime>
#include <QLocale>

#include <stdexcept>

namespace {

TProgramGlobals* Instance = nullptr;

template<class T> T& Existing(T* Object)
{
    if (!Object)
        throw std::logic_error("A single object of the program is used while it is not made.");
    return *Object;
}

} // namespace

TProgramGlobals::TProgramGlobals(const TSystemFolders& Folders, TGlobalsTrace Trace)
    : FTrace(std::move(Trace))
{
    // Checked outside the try block: a refused second set must not clear the pointer to the one in
    // use.
    if (Instance)
        throw std::logic_error("The program's single objects are made twice.");
    Instance = this;
    try {
        const std::uint32_t seed = RandSeed;
        // The cast keeps the low 32 bits of the milliseconds, a value that comes round again after
        // about 49.7 days.
        RandSeed = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
        Made(QStringLiteral("RandSeed"), [seed] { RandSeed = seed; });

        auto info = std::make_unique<TProductInfo>(BuiltProduct, Folders);
        info->CreateFolders();
        // std::function needs a copyable callable and a unique_ptr is not one, so the previous
        // object travels in a shared_ptr until it is put back.
        auto previousInfo = std::make_shared<std::unique_ptr<TProductInfo>>(SetProductInfo(std::move(info)));
        Made(QStringLiteral("ProductInfo"), [previousInfo] { SetProductInfo(std::move(*previousInfo)); });

        auto previousPersist = std::make_shared<std::unique_ptr<TRuveloPersist>>(
            SetRuveloPersist(std::make_unique<TRuveloPersist>(ProductInfo())));
        Made(QStringLiteral("RuveloPersist"),
             [previousPersist] { SetRuveloPersist(std::move(*previousPersist)); });

        FTraceLog = std::make_unique<TTrace>();
        Made(QStringLiteral("TraceLog"), [this] { FTraceLog.reset(); });
        // The queue is handed a bare pointer to the trace, so the trace must be made first and
        // freed after it.
        FPrintInfo = std::make_unique<TPrintQueue>(ProductInfo().PrintDir(), FTraceLog.get());
        Made(QStringLiteral("PrintInfo"), [this] { FPrintInfo.reset(); });
        FFormRegistry = std::make_unique<TFormRegistry>();
        Made(QStringLiteral("FormRegistry"), [this] { FFormRegistry.reset(); });
        FPanelRegistry = std::make_unique<TPanelRegistry>();
        Made(QStringLiteral("PanelRegistry"), [this] { FPanelRegistry.reset(); });
        FFarmData = std::make_unique<TFarmData>();
        Made(QStringLiteral("FarmData"), [this] { FFarmData.reset(); });
        FCustomReportTemplate = std::make_unique<TCustomReportTemplate>();
        Made(QStringLiteral("CustomReportTemplate"), [this] { FCustomReportTemplate.reset(); });

        const QString previousFormat =
            SetShortDateFormat(WidenShortDateYear(QLocale().dateFormat(QLocale::ShortFormat)));
        Made(QStringLiteral("ShortDateFormat"), [previousFormat] { SetShortDateFormat(previousFormat); });
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the undoing has to happen
        // here.
        FreeAll();
        Instance = nullptr;
        throw;
    }
}

TProgramGlobals::~TProgramGlobals()
{
    // The objects still made stay reachable while the later ones go.
    FreeAll();
    Instance = nullptr;
}

void TProgramGlobals::Made(const QString& Name, std::function<void()> Free)
{
    // Recorded before the trace is told, so that a trace that throws still leaves the new object
    // to be freed.
    FFreeSteps.emplace_back(Name, std::move(Free));
    if (FTrace)
        FTrace(Name, true);
}

void TProgramGlobals::FreeAll()
{
    while (!FFreeSteps.empty()) {
        auto [name, free] = std::move(FFreeSteps.back());
        // Taken off the list before it runs, so no step can run twice.
        FFreeSteps.pop_back();
        free();
        if (FTrace)
            FTrace(name, false);
    }
}

TFarmData& FarmData()
{
    return Existing(Instance ? Instance->FFarmData.get() : nullptr);
}

TCustomReportTemplate& CustomReportTemplate()
{
    return Existing(Instance ? Instance->FCustomReportTemplate.get() : nullptr);
}

TPrintQueue& PrintInfo()
{
    // Goes through FindPrintInfo, which is the friend that may read the member.
    return Existing(FindPrintInfo());
}

TPrintQueue* FindPrintInfo()
{
    // Null without a set, and also while a set is being made or freed and has no queue.
    return Instance ? Instance->FPrintInfo.get() : nullptr;
}

TTrace& TraceLog()
{
    return Existing(Instance ? Instance->FTraceLog.get() : nullptr);
}

TFormRegistry& FormRegistry()
{
    return Existing(Instance ? Instance->FFormRegistry.get() : nullptr);
}

TPanelRegistry& PanelRegistry()
{
    return Existing(Instance ? Instance->FPanelRegistry.get() : nullptr);
}
