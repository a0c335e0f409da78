/*
 * Wraps a single mating stage panel as the editor of an event. The shared base takes over the
 * panel, puts it in simple mode under two column labels, and on each refresh hands it the event's
 * mating and sizes the card to fit. The four small classes differ only in the panel they create,
 * which Panel returns under its own type.
 */
#include "views/stock/FrameMateEvent.h"

#include "controls/fields/EditPanel.h"
#include "events/mating/MatingEvent.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"
#include "views/stock/FrameBirth.h"
#include "views/stock/FrameMate.h"
#include "views/stock/FrameWeanOut.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// The panel arrives without a parent and is given one here, so Qt deletes it along with the
// editor.
TFrameMatingStageEditor::TFrameMatingStageEditor(QWidget* Parent, TFrameMatingEvent* Frame)
    : TFrameEventProperties(Parent), FFrame(Frame),
      FLabelForecast(new QLabel(QStringLiteral("Predicted"), PanelFront())),
      FLabelActual(new QLabel(QStringLiteral("Actual"), PanelFront()))
{
    SetMatingEvent(true);
    FFrame->setParent(PanelFront());
    FFrame->SetSimpleMode(true);
    FFrame->SetIsEvent(true);
    FLabelForecast->setObjectName(QStringLiteral("LabelForecast"));
    FLabelActual->setObjectName(QStringLiteral("LabelActual"));
    for (QLabel* label : {FLabelForecast, FLabelActual}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    auto* labels = new QWidget(PanelFront());
    auto* row = new QHBoxLayout(labels);
    row->setContentsMargins(4, 0, 4, 0);
    row->addStretch(1);
    row->addWidget(FLabelForecast);
    row->addSpacing(12);
    row->addWidget(FLabelActual);
    row->addSpacing(24);
    BodyLayout()->addWidget(labels);
    BodyLayout()->addWidget(FFrame);
    BodyLayout()->addStretch(1);
}

TFrameMatingStageEditor::~TFrameMatingStageEditor() = default;

TMatingEvent* TFrameMatingStageEditor::MatingEvent() const
{
    // Gives null when there is no event or it is of another kind, and the callers test for that.
    return dynamic_cast<TMatingEvent*>(Event());
}

void TFrameMatingStageEditor::Refresh()
{
    TFrameEventProperties::Refresh();
    show();
    EnablePrintExport(false, false);
    TMatingEvent* event = MatingEvent();
    // The mating and the lock go in before the panel's Refresh, which reads them. Without a mating
    // the panel is hidden and is handed null, so it does not keep the previous one.
    FFrame->SetMating(event ? event->Mating() : nullptr);
    FFrame->SetLocked(Locked());
    FFrame->setVisible(event && event->Mating());
    FFrame->Refresh();
    if (event)
        SetCaption(event->DatedCaption());
    // The stage's fields have just been placed, shown or hidden, and grown
    // with the text: its panels' size hints are told at once, not when the
    // layout request posted arrives, or the card would keep an older one.
    for (QWidget* panel : FFrame->findChildren<QWidget*>())
        if (panel->layout())
            panel->updateGeometry();
    const QSize size = FFrame->sizeHint();
    // The card is never narrower than 344. A panel of 300 by 200 with labels 15 high gives 344 by
    // 263, while a panel 350 wide gives a width of 362.
    SetCardSize(std::max(344, size.width() + 12),
                32 + FLabelForecast->sizeHint().height() + size.height() + 16);
}

void TFrameMatingStageEditor::TidyUp()
{
    TFrameEventProperties::TidyUp();
    if (MatingEvent())
        FFrame->TidyUp();
}

TFrameMateEvent::TFrameMateEvent(QWidget* Parent) : TFrameMatingStageEditor(Parent, new TFrameMate) {}

TFrameMate* TFrameMateEvent::Panel() const
{
    // The cast is sound because the constructor above always creates a TFrameMate; the other Panel
    // methods rely on their constructors in the same way.
    return static_cast<TFrameMate*>(Frame());
}

TFrameScanEvent::TFrameScanEvent(QWidget* Parent) : TFrameMatingStageEditor(Parent, new TFrameMate) {}

TFrameMate* TFrameScanEvent::Panel() const
{
    return static_cast<TFrameMate*>(Frame());
}

TFrameBirthEvent::TFrameBirthEvent(QWidget* Parent) : TFrameMatingStageEditor(Parent, new TFrameBirth) {}

TFrameBirth* TFrameBirthEvent::Panel() const
{
    return static_cast<TFrameBirth*>(Frame());
}

TFrameWeanOutEvent::TFrameWeanOutEvent(QWidget* Parent) : TFrameMatingStageEditor(Parent, new TFrameWeanOut)
{}

TFrameWeanOut* TFrameWeanOutEvent::Panel() const
{
    return static_cast<TFrameWeanOut*>(Frame());
}
