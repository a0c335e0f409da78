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
    FFrameEvents->setObjectName(QStringLiteral("TabSheetEvents"));
    FFrameNumbers->setObjectName(QStringLiteral("TabSheetGraph"));
    FPageControl1->addTab(FFrameEvents, QStringLiteral("Transaction Details"));
    FPageControl1->addTab(FFrameNumbers, QStringLiteral("Graph"));
    FPageControl1->setCurrentIndex(0);
    FFrameNumbers->SetMiniature(true);
    FFrameEvents->SetMiniature(true);
    // Help asked for in either part goes on unchanged through this view's.
    for (TFrameDisplay* part :
         {static_cast<TFrameDisplay*>(FFrameNumbers), static_cast<TFrameDisplay*>(FFrameEvents)})
        part->SetOnHelp([this](QObject* Sender, const QString& Page) {
            if (OnHelp())
                OnHelp()(Sender, Page);
        });
    FrameLayout()->addWidget(FPageControl1, 1);
}

TFrameNumbers2::~TFrameNumbers2()
{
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
