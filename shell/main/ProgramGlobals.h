#pragma once

#include "core/app/ProductInfo.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TCustomReportTemplate;
class TFarmData;
class TFormRegistry;
class TPanelRegistry;
class TPrintQueue;
class TTrace;

// Told of each single object as the program makes it (Made true) and as it
// frees it (Made false).
using TGlobalsTrace = std::function<void(const QString& Name, bool Made)>;

// The program's single objects, made in one fixed order before any window
// exists and freed in the reverse order after the last window is gone:
//
//   the random generator seeded from the clock, the edition (ProductInfo),
//   the settings store (RuveloPersist), the print trace (TraceLog), the print
//   queue (PrintInfo), the floating views (FormRegistry), the docked views
//   (PanelRegistry), the farm data root (FarmData), the custom report
//   template (CustomReportTemplate) and the short date format with
//   four-digit years.
//
// Later objects use earlier ones as they are made (the settings store reads
// the edition's folders, the farm data root the last data folder), so none
// is made on first use. The undo log, the user messages, the stock-class
// schemes and the sex, breed and stock-class catalogues are plain objects of
// the model that depend on nothing and exist before main. The conceptus
// table and the integration service's registration come with their parts
// of the program (RegisterLaterGlobals).
//
// One set lives at a time. The edition and settings store installed before
// are put back when it goes.
class TProgramGlobals
{
public:
    explicit TProgramGlobals(const TSystemFolders& Folders, TGlobalsTrace Trace = {});
    ~TProgramGlobals();
    TProgramGlobals(const TProgramGlobals&) = delete;
    TProgramGlobals& operator=(const TProgramGlobals&) = delete;

private:
    friend TFarmData& FarmData();
    friend TCustomReportTemplate& CustomReportTemplate();
    friend TPrintQueue* FindPrintInfo();
    friend TTrace& TraceLog();
    friend TFormRegistry& FormRegistry();
    friend TPanelRegistry& PanelRegistry();

    // Records how a step is undone, so that a failure half-way frees what
    // was made, in reverse.
    void Made(const QString& Name, std::function<void()> Free);
    void FreeAll();

    TGlobalsTrace FTrace;
    std::vector<std::pair<QString, std::function<void()>>> FFreeSteps;
    std::unique_ptr<TTrace> FTraceLog;
    std::unique_ptr<TPrintQueue> FPrintInfo;
    std::unique_ptr<TFormRegistry> FFormRegistry;
    std::unique_ptr<TPanelRegistry> FPanelRegistry;
    std::unique_ptr<TFarmData> FFarmData;
    std::unique_ptr<TCustomReportTemplate> FCustomReportTemplate;
};

// The single objects of the running program; std::logic_error while one is
// not made (before start-up, or after it was freed at the end).
TFarmData& FarmData();
TCustomReportTemplate& CustomReportTemplate();
TPrintQueue& PrintInfo();
// The print queue, or nullptr while it is not made: for the views that leave
// it ready as they go, which may happen as the program ends.
TPrintQueue* FindPrintInfo();
TTrace& TraceLog();
TFormRegistry& FormRegistry();
TPanelRegistry& PanelRegistry();

// The seed the main window sets, so that every run draws the same numbers
// from then on.
inline constexpr std::uint32_t MainWindowRandSeed = 0x52564C31u;
