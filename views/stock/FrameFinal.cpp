/*
 * Builds on the acquisition editor: the constructor adds six hidden count labels to the lower-left
 * panel, and Refresh lets the base class fill the fields first, then locks them and decides
 * whether the labels show. The locking is repeated on every Refresh, after the base call, so that
 * it has the last word on the state of the fields. The counts come from Final, which casts the
 * month event to its closing type.
 */
#include "views/stock/FrameFinal.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "events/acquire/MonthInitial.h"
#include "shell/events/EditorLook.h"
#include "shell/main/MainModes.h"
#include "views/stock/EditorFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrameFinal::TFrameFinal(QWidget* Parent) : TFrameAcquire(Parent)
{
    SetEditable(false);
    SetIncoming(false);
    static const char* const names[6] = {"lblF", "lblM", "lbl0", "lbl1", "lbl2", "lbl3"};
    auto* counts = new QWidget(pnlBottomLeft());
    counts->setObjectName(QStringLiteral("pnlCounts"));
    auto* grid = new QGridLayout(counts);
    grid->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < FCounts.size(); ++i) {
        FCounts[i] = EditorLabel(counts, names[i], QString());
        // Two labels to a row: index 3 (lbl1) goes to row 1, column 1.
        grid->addWidget(FCounts[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
        FCounts[i]->hide();
    }
    BottomLeftLayout()->addWidget(counts);
}

TFrameFinal::~TFrameFinal() = default;

TMonthFinal* TFrameFinal::Final() const
{
    // Null when there is no month event or it is of another type, so callers must test it.
    return dynamic_cast<TMonthFinal*>(MonthEvent());
}

void TFrameFinal::Refresh()
{
    TFrameAcquire::Refresh();
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{edtNumber(), edtLiveWt(), edtWoolWt(),
                                                                edtLiveCV(), edtPregPct(), edtLactPct()})
        field->SetReadOnly(true);
    for (QCheckBox* box : {cbxPreg(), cbxLact()})
        box->setEnabled(false);
    edtDate()->SetReadOnly(true);
    QPalette palette = edtDate()->palette();
    palette.setColor(QPalette::Base, ColorToQColor(clReadOnlyField));
    edtDate()->setPalette(palette);
    edtSold()->hide();

    TMonthFinal* final = Final();
    const bool shown = DiagnosticsMode && final;
    const char* const words[6] = {"F: ", "M: ", "0: ", "1: ", "2: ", "3: "};
    for (std::size_t i = 0; i < FCounts.size(); ++i) {
        FCounts[i]->setVisible(shown);
        // The event may be null here, so the counts below are read only when shown has proved it
        // set.
        if (!shown)
            continue;
        const std::int32_t counts[6] = {final->Female(), final->Male(), final->F0(),
                                        final->F1(),     final->F2(),   final->F3()};
        FCounts[i]->setText(QLatin1String(words[i]) + QString::number(counts[i]));
    }
}
