/*
 * Puts an event list and a numbers plot on two tabs of one view and keeps them on the view's own
 * selected object. Refresh hands the lock state and the selection down to the two child frames,
 * while help requests travel the other way, from a child to this view's handler. The children's
 * help handlers hold a pointer to this view, so the constructor sets them and the destructor takes
 * them away.
 */
#include "views/stock/FrameNumbers2.h"

#include "core/undo/StoreObject.h"
#include "shell/numbers/FrameNumbers1.h"
#include "views/stock/FrameLiteEvents.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TFrameNumbers2::TFrameNumbers2(QWidget* Parent)
    : TFrameDisplay(Parent), FPageControl1(new QTabWidget(this)), FFrameNumbers(new TFrameNumbers1),
      FFrameEvents(new TFrameLiteEvents)
{
    SetEditable(true);
    SetPageName(QStringLiteral("Mob Numbers"));
    SetPageTitle(QStringLiteral("Mob Numbers"));
    SetHelpPage(QStringLiteral("plotnum"));
    SetCaption(QStringLiteral("Mob Numbers"));
    Toolbar()->hide();
    FPageControl1->setObjectName(QStringLiteral("PageControl1"));
    FFrameEvents->setObjectName(QStringLiteral("FrameEvents"));
    FFrameNumbers->setObjectName(QStringLiteral("FrameNumbers"));
    // Each frame in a sheet of its own, which the tabs show and hide: a frame
    // shows itself as it refreshes, and put on the tabs bare it would show
    // through the other tab's page.
    const auto addSheet = [this](const QString& Name, QWidget* Frame, const QString& Caption) {
        auto* sheet = new QWidget;
        sheet->setObjectName(Name);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Frame);
        FPageControl1->addTab(sheet, Caption);
    };
    addSheet(QStringLiteral("TabSheetEvents"), FFrameEvents, QStringLiteral("Transaction Details"));
    addSheet(QStringLiteral("TabSheetGraph"), FFrameNumbers, QStringLiteral("Graph"));
    FPageControl1->setCurrentIndex(0);
    FFrameNumbers->SetMiniature(true);
    FFrameEvents->SetMiniature(true);
    // Help asked for in either part goes on unchanged through this view's.
    for (TFrameDisplay* part :
         {static_cast<TFrameDisplay*>(FFrameNumbers), static_cast<TFrameDisplay*>(FFrameEvents)})
        part->SetOnHelp([this](QObject* Sender, const QString& Page) {
            // Looked up at each request, so a handler given to this view after construction still
            // works; without one the request is dropped.
            if (OnHelp())
                OnHelp()(Sender, Page);
        });
    FrameLayout()->addWidget(FPageControl1, 1);
}

TFrameNumbers2::~TFrameNumbers2()
{
    // The child widgets outlive this destructor body, as Qt deletes them later in the base class.
    // Emptying the handlers first keeps a late help request from calling into a view already
    // partly destroyed.
    FFrameNumbers->SetOnHelp({});
    FFrameEvents->SetOnHelp({});
}

void TFrameNumbers2::Refresh()
{
    TFrameDisplay::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    TUndoObject* object = SelObject();
    if (const TStoreObject* store = StoreObject())
        SetCaption(QStringLiteral("Numbers for ") + store->Name());
    for (TFrameDisplay* part :
         {static_cast<TFrameDisplay*>(FFrameNumbers), static_cast<TFrameDisplay*>(FFrameEvents)}) {
        part->SetLocked(Locked());
        // Each child gets one call or the other: going from mob A to mob B sends SetSelObject(B),
        // and a further refresh with B still selected sends Refresh. The lock goes in beforehand
        // so that either call works under the current state.
        if (part->SelObject() != object)
            part->SetSelObject(object);
        else
            part->Refresh();
    }
}

void TFrameNumbers2::TidyUp()
{
    TFrameDisplay::TidyUp();
    FFrameEvents->TidyUp();
}
