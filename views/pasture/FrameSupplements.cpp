/*
 * Hosts three report pages under tabs and passes the view's commands on to them. Refresh finds the
 * scenario once, refreshes its supplements and then shows it to each page, while help, CSV export
 * and printing go to the page of the current tab. The tab in use when a view closes is held in a
 * file variable, from which the next view opens.
 */
#include "views/pasture/FrameSupplements.h"

#include "controls/FairReport.h"
#include "core/farm/Plan.h"
#include "pasture/SupplementList.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameSuppFinancial.h"
#include "views/pasture/FrameSuppInventory.h"
#include "views/pasture/FrameSuppPercent.h"
#include "views/pasture/ReportTools.h"
#include "views/pasture/SuppPageTools.h"
#include "views/pasture/ViewTools.h"

#include <QLayout>
#include <QTabWidget>

namespace {

// Shared by all views of this kind: the last one closed decides.
int SuppLastPage = TFrameSupplements::spInventory;

} // namespace

TFrameSupplements::TFrameSupplements(QWidget* Parent)
    : TFrameReport(Parent), FPageControl1(new QTabWidget(this)), FFrameInventory(new TFrameSuppInventory),
      FFramePercent(new TFrameSuppPercent), FFrameFinancial(new TFrameSuppFinancial)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Supplements"));
    SetPageTitle(QStringLiteral("Supplements"));
    SetHelpPage(QStringLiteral("supplements"));
    // The pages show themselves: the view's own grid and tools stay hidden.
    FairReport()->hide();
    SetShowDock(false);
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FPageControl1->addTab(FFrameInventory, QStringLiteral("Inventory"));
    FPageControl1->addTab(FFramePercent, QStringLiteral("Percent of Demand"));
    FPageControl1->addTab(FFrameFinancial, QStringLiteral("Financial"));
    PanelFrame()->layout()->addWidget(FPageControl1);
    FPageControl1->setCurrentIndex(SuppLastPage);
    // Connected after the remembered tab is set, so restoring it does not run the handler.
    connect(FPageControl1, &QTabWidget::currentChanged, this, [this] {
        RunGuarded([this] {
            if (TPrintQueue* queue = FindPrintInfo())
                queue->SetReady(true);
            if (OnHelpPageChange())
                OnHelpPageChange()(this);
        });
    });
}

TFrameSupplements::~TFrameSupplements()
{
    DetachControls(*this);
    // Read before the pages are deleted, as their removal from the tabs changes the current index.
    SuppLastPage = FPageControl1->currentIndex();
    // Deleting a page can change the current tab, and the handler would then run on a view whose
    // pages are partly gone.
    FPageControl1->disconnect(this);
    delete FFrameInventory;
    delete FFramePercent;
    delete FFrameFinancial;
    if (PlanStillOpen(FPlan))
        FPlan->Supps().UnmarkAll();
}

void TFrameSupplements::Refresh()
{
    TFrameReport::Refresh();
    show();
    EnablePrintExport(true, true);
    FPlan = ShownScenario(SelObject());
    // Done before the loop, so that all three pages read the same refreshed list.
    if (FPlan)
        FPlan->Supps().Refresh();
    for (TFrameDisplay* page :
         std::initializer_list<TFrameDisplay*>{FFrameInventory, FFramePercent, FFrameFinancial}) {
        page->SetLocked(Locked());
        ShowSuppPage(*page, FPlan);
        // A page's refresh shows it; the pages behind the current tab stay
        // hidden, or they lie over it at a size the tabs never gave them.
        page->setVisible(page == FPageControl1->currentWidget());
    }
}

void TFrameSupplements::TidyUp()
{
    TFrameReport::TidyUp();
    FFrameInventory->TidyUp();
    FFramePercent->TidyUp();
}

QString TFrameSupplements::HelpPage() const
{
    return ActivePage()->HelpPage();
}

// The default also takes in the index -1 that Qt gives when no tab is current, so callers need no
// null check.
TFrameReport* TFrameSupplements::ActivePage() const
{
    switch (FPageControl1->currentIndex()) {
    case spPercent:
        return FFramePercent;
    case spFinancial:
        return FFrameFinancial;
    default:
        return FFrameInventory;
    }
}

void TFrameSupplements::GetCSV1(QStringList& ACSV)
{
    ActivePage()->GetCSV1(ACSV);
}

void TFrameSupplements::AddToPrintQueue(bool ANewItem)
{
    ActivePage()->AddToPrintQueue(ANewItem);
}
