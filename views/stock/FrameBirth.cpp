/*
 * Shows and edits the birth and tailing figures of a mating in three rows, for losses, percentage
 * and number, each with a model, a user and an actual field. The constructor lays out the fields
 * and connects the handlers; Refresh fills everything from the mating and its TMateBirth, then
 * settles what is visible and what can be edited. The handlers pass a single entry back to the
 * mating and do no arithmetic on the figures themselves. Dates set while Refresh is filling must
 * not be taken for the user's, which the Filling() test prevents.
 */
#include "views/stock/FrameBirth.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "events/mating/Mating.h"
#include "shell/events/EditorLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Members are initialised in the order the class declares them, and the two join bars take
// pointers to the user fields, so those fields must stay declared ahead of the bars.
TFrameBirth::TFrameBirth(QWidget* Parent)
    : TFrameMatingEvent(Parent), FedtTailDate(new TTavlDateEdit(Panel1())),
      FedtTailLoss(ValueField("edtTailLoss", QString(), qkPercent, 1, false)),
      FedtUserTailLoss(ValueField("edtUserTailLoss", QString(), qkPercent, 1, true)),
      FedtActualTailLoss(ValueField("edtActualTailLoss", QString(), qkPercent, 1, true)),
      FedtTailPct(ValueField("edtTailPct", QStringLiteral("Lambing %"), qkYoungPercent, 0, false)),
      FedtUserTailPct(ValueField("edtUserTailPct", QString(), qkYoungPercent, 0, true)),
      FedtActualTailPct(ValueField("edtActualTailPct", QString(), qkYoungPercent, 0, true)),
      FedtTailNum(ValueField("edtTailNum", QStringLiteral("Lambs"), qkHeadCount, 0, false)),
      FedtUserTailNum(ValueField("edtUserTailNum", QString(), qkHeadCount, 0, true)),
      FedtActualTailNum(ValueField("edtActualTailNum", QString(), qkHeadCount, 0, true)),
      FlblMid(TextLabel("lblMid", QStringLiteral("(mid)"))),
      FlblLossesTo(TextLabel("lblLossesTo", QStringLiteral("Losses to"))),
      FlblLossTailing(TextLabel("lblLossTailing", QStringLiteral("Tailing"))),
      FlblTailing(TextLabel("lblTailing", QStringLiteral("Tailing"))),
      FlblBar1(JoinBar("lblBar1", {FedtUserTailLoss, FedtUserTailPct})),
      FlblBar2(JoinBar("lblBar2", {FedtUserTailPct, FedtUserTailNum})), FLosses(new QWidget(Panel1()))
{
    FedtTailLoss->SetSuffix(QStringLiteral("%"));
    FedtTailDate->setObjectName(QStringLiteral("edtTailDate"));
    FedtTailDate->SetSelectOnly(true);
    FedtTailDate->SetYearPaging(false);
    FedtTailDate->setFixedWidth(80);

    QGridLayout* grid = Grid();
    auto* top = new QWidget(Panel1());
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(lblCaption());
    topRow->addWidget(edtDate());
    topRow->addWidget(FlblMid);
    topRow->addStretch(1);
    grid->addWidget(top, 0, 0);
    auto* losses = new QVBoxLayout(FLosses);
    losses->setContentsMargins(0, 0, 0, 0);
    losses->setSpacing(0);
    losses->addWidget(FlblLossesTo);
    losses->addWidget(FlblLossTailing);
    grid->addWidget(FLosses, 0, 1, Qt::AlignLeft);
    auto* tail = new QWidget(Panel1());
    auto* tailRow = new QHBoxLayout(tail);
    tailRow->setContentsMargins(0, 0, 0, 0);
    tailRow->addWidget(FlblTailing);
    tailRow->addWidget(FedtTailDate);
    tailRow->addStretch(1);
    grid->addWidget(tail, 1, 0);
    grid->addWidget(edtMateNum(), 2, 0);
    grid->setColumnMinimumWidth(1, 121);

    // Refresh sets this date too; without the test, showing a mating could write its tail date
    // back.
    FedtTailDate->SetOnChange(Guarded([this] {
        if (!Filling())
            edtTailDateChange();
    }));
    // A loss cannot pass 100 %, but the young can outnumber the dams: 120 lambs from 100 ewes is
    // 120 %, so the percentages have a limit of their own.
    HoldTo({FedtUserTailLoss, FedtActualTailLoss}, 100);
    HoldTo({FedtUserTailPct, FedtActualTailPct}, MaxYoungPct);
    FedtUserTailLoss->SetOnValidate(Guarded([this] { edtUserTailLossValidate(); }));
    FedtUserTailPct->SetOnValidate(Guarded([this] { edtUserTailPctValidate(); }));
    FedtUserTailNum->SetOnValidate(Guarded([this] { edtUserTailNumValidate(); }));
    FedtActualTailNum->SetOnValidate(Guarded([this] { edtActualTailNumValidate(); }));
}

void TFrameBirth::Refresh()
{
    TFrameMatingEvent::Refresh();
    TMating* mating = Mating();
    if (!mating)
        return;
    // Has to be in place before the first date is set below, and it lasts until Refresh returns.
    const TFillScope filling(*this);
    const bool sheep = Species() == spSheep;
    const bool d = DateOnly();
    const bool g = Grayed();
    const bool k = Kept();
    TMateBirth& birth = mating->Birth();
    SetCaption(sheep ? QStringLiteral("Lambing") : QStringLiteral("Calving"));
    const QString tailing = sheep ? QStringLiteral("Tailing") : QStringLiteral("Marking");
    FlblTailing->setText(tailing);
    FlblLossTailing->setText(mating->TailingLabel());
    FedtTailPct->SetCaption(mating->BirthLabel() + QStringLiteral(" %"));
    FedtTailNum->SetCaption(mating->OffspringLabel());

    PlaceRow(0, FedtTailLoss, FedtUserTailLoss, FedtActualTailLoss);
    PlaceRow(1, FedtTailPct, FedtUserTailPct, FedtActualTailPct);
    PlaceRow(2, FedtTailNum, FedtUserTailNum, FedtActualTailNum);

    // The birth date moves only a mating dated before the run; the mate
    // date follows it.
    const TDateTime born = mating->BirthDate();
    // The window is 100 days either side of the present birth date. It is worked out again at each
    // Refresh, so it moves along with the date.
    SetDateMin(born - 100);
    SetDateMax(born + 100);
    SetDate(born);
    // All three conditions must hold. The same flag then picks the background colour, so the look
    // of the field cannot disagree with whether it can be edited.
    const bool movable = mating->Mate().Timing() == etPast && !k && !IsEvent();
    edtDate()->SetReadOnly(!movable);
    QPalette palette = edtDate()->palette();
    palette.setColor(QPalette::Base, ColorToQColor(movable ? clWindow : clReadOnlyField));
    edtDate()->setPalette(palette);
    FedtTailDate->SetFormat(DateFormat());
    // Tailing falls between the birth date and four calendar months later: a birth on 10 August
    // allows dates up to 10 December. The limits are set before the date they apply to.
    FedtTailDate->SetMin(born);
    FedtTailDate->SetMax(IncMonth(born, 4));
    FedtTailDate->SetDate(birth.TailDate());
    FedtTailDate->SetReadOnly(k);

    edtMateNum()->SetAsInteger(mating->Numbers().Tail().MatedCount());
    HoldCountsTo({FedtUserTailNum, FedtActualTailNum}, mating->Numbers().Tail().MatedCount());
    edtMateNum()->SetReadOnly(true);
    // A negative amount means that no override is entered; 0 is a real override.
    const bool noUser = birth.UserAmount() < 0;
    const bool simple = SimpleMode();
    // The override is entered in one of three terms, as a loss, a percentage or a number. At most
    // one of the three comparisons below is true, which tells ShowFigure which row holds the
    // entry.
    const TBirthUserField chosen = birth.UserField();
    ShowFigure(
        FedtTailLoss, FedtUserTailLoss, FedtActualTailLoss,
        {birth.TailLossModel(), birth.TailLossUser(), birth.TailLossActual(), noUser, chosen == ufTailLoss});
    ShowFigure(
        FedtTailPct, FedtUserTailPct, FedtActualTailPct,
        {birth.TailPctModel(), birth.TailPctUser(), birth.TailPctActual(), noUser, chosen == ufTailPct});
    // The counts are cast because the figures are passed in braces, where a narrowing conversion
    // from a whole number to float would not compile.
    ShowFigure(FedtTailNum, FedtUserTailNum, FedtActualTailNum,
               {static_cast<float>(birth.TailNumModel()), static_cast<float>(birth.TailNumUser()),
                static_cast<float>(birth.TailNumActual()), noUser, chosen == ufTailNum});

    // Tailing after a short run's end has no figures of its own.
    const bool f = birth.TailTiming() == etFuture && ShortTermRun();
    // Three flags work together from here. DateOnly() hides all the widgets in both loops and the
    // tail date as well. Grayed() alone hides the counts, the tail date and its label but keeps
    // losses and percentages. A tailing past the end of a short run does the reverse: the figures
    // go and the tail date stays, so that it can still be moved back.
    for (QWidget* widget : {static_cast<QWidget*>(edtMateNum()), static_cast<QWidget*>(FedtTailNum),
                            static_cast<QWidget*>(FedtUserTailNum), static_cast<QWidget*>(FedtActualTailNum),
                            static_cast<QWidget*>(FlblBar2)})
        widget->setVisible(!d && !g && !f);
    FlblTailing->setVisible(!d && !g);
    FedtTailDate->setVisible(!d && !g);
    for (QWidget* widget : {static_cast<QWidget*>(FedtTailLoss), static_cast<QWidget*>(FLosses),
                            static_cast<QWidget*>(FedtTailPct), static_cast<QWidget*>(FedtUserTailLoss),
                            static_cast<QWidget*>(FedtUserTailPct), static_cast<QWidget*>(FedtActualTailLoss),
                            static_cast<QWidget*>(FedtActualTailPct), static_cast<QWidget*>(FlblBar1)})
        widget->setVisible(!d && !f);

    // Model figures, and the actual loss and percentage, are for display only. Of the actual
    // fields just the number has a handler.
    for (TNumPanel* field : {FedtTailLoss, FedtTailPct, FedtTailNum, FedtActualTailLoss, FedtActualTailPct})
        field->SetReadOnly(true);
    FedtUserTailLoss->SetReadOnly(k);
    FedtUserTailPct->SetReadOnly(k);
    // In a long-term run the number cannot be overridden, though the loss and the percentage still
    // can.
    FedtUserTailNum->SetReadOnly(k || LongTerm());
    // What was counted at tailing is recorded on any scenario, a locked
    // one too.
    FedtActualTailNum->SetReadOnly(false);

    const TColor text = TextCol();
    for (TEditPanel* field : {FedtTailLoss, FedtTailPct, FedtTailNum})
        SetTextColor(field, text);
    for (QLabel* label : {FlblMid, FlblLossesTo, FlblLossTailing, FlblTailing})
        PaintText(label, text);

    // Must come after the visibility loops above, which would otherwise show the user fields and
    // bars again.
    if (simple) {
        for (QWidget* widget :
             {static_cast<QWidget*>(FedtUserTailLoss), static_cast<QWidget*>(FedtUserTailPct),
              static_cast<QWidget*>(FedtUserTailNum), static_cast<QWidget*>(FlblBar1),
              static_cast<QWidget*>(FlblBar2)})
            widget->hide();
    }
}

// Counts back from the birth date to the mate date by the gestation and spread days together. With
// 150 and 20 days, a birth on day 400 puts the mating on day 230.
void TFrameBirth::DateChange()
{
    if (TMating* mating = Mating())
        mating->SetMateDate(Date() - mating->GestationDays() - mating->BirthSpreadDays());
}

void TFrameBirth::edtTailDateChange()
{
    if (TMating* mating = Mating())
        mating->Birth().SetTailDate(FedtTailDate->Date());
}

// The loss, percentage and number handlers each hand over the figure in its own terms. Turning one
// into the others is left to TMateBirth, whose results the next Refresh shows.
void TFrameBirth::edtUserTailLossValidate()
{
    if (TMating* mating = Mating())
        mating->Birth().SetTailLossUser(ValueOrNone(FedtUserTailLoss));
}

void TFrameBirth::edtUserTailPctValidate()
{
    if (TMating* mating = Mating())
        mating->Birth().SetTailPctUser(ValueOrNone(FedtUserTailPct));
}

void TFrameBirth::edtUserTailNumValidate()
{
    if (TMating* mating = Mating())
        mating->Birth().SetTailNumUser(WholeOrNone(FedtUserTailNum));
}

// Refresh leaves this field open even when the mating is kept, so this can write to a mating whose
// other fields are all read-only. Do not add a test for Kept() here.
void TFrameBirth::edtActualTailNumValidate()
{
    if (TMating* mating = Mating())
        mating->Birth().SetTailNumActual(static_cast<std::int32_t>(WholeOrNone(FedtActualTailNum)));
}
