/*
 * Fills and lays out the panel for a mating's first stage, and writes the user's edits back to the
 * mating. Refresh pulls everything from the TMating the base class holds: date limits, the three
 * rows of figures, the breed list and the scan state, then decides what is visible and what is
 * read-only. The small handlers go the other way, each passing one field's value to the mating.
 * Refresh and all the handlers look the mating up afresh and do nothing with it when there is
 * none.
 */
#include "views/stock/FrameMate.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/calendar/Calendar.h"
#include "events/mating/Mating.h"
#include "livestock/BreedList.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"
#include "views/stock/FrmScan.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

TFrameMate::TFrameMate(QWidget* Parent)
    : TFrameMatingEvent(Parent),
      FedtSireBreed(EditorListField(Panel1(), "edtSireBreed", QStringLiteral("Sire Breed"), 200, 137)),
      FedtWeight(EditorNumField(Panel1(), "edtWeight", QStringLiteral("Body Wt."), qkLiveWeight, 1, 120, 60)),
      FedtScanIndex(ValueField("edtScanIndex", QStringLiteral("Scan Index"), qkScanIndex, 2, false)),
      FedtUserScanIndex(ValueField("edtUserScanIndex", QString(), qkScanIndex, 2, true)),
      FedtActualScanIndex(ValueField("edtActualScanIndex", QString(), qkScanIndex, 2, true)),
      FedtPregPct(ValueField("edtPregPct", QStringLiteral("Preg. %"), qkYoungPercent, 0, false)),
      FedtUserPregPct(ValueField("edtUserPregPct", QString(), qkYoungPercent, 0, true)),
      FedtActualPregPct(ValueField("edtActualPregPct", QString(), qkYoungPercent, 0, true)),
      FedtPregNum(ValueField("edtPregNum", QStringLiteral("Lambs"), qkHeadCount, 0, false)),
      FedtUserPregNum(ValueField("edtUserPregNum", QString(), qkHeadCount, 0, true)),
      FedtActualPregNum(ValueField("edtActualPregNum", QString(), qkHeadCount, 0, true)),
      FedtScanned(new QCheckBox(Panel1())), FedtScanDate(new TTavlDateEdit(Panel1())),
      FlblAge(TextLabel("lblAge", QString())),
      FlblScanned(TextLabel("lblScanned", QStringLiteral("Scanned"))),
      FlblPreg(TextLabel("lblPreg", QStringLiteral("Preg."))),
      FlblTested(TextLabel("lblTested", QStringLiteral("Tested"))),
      FlblBar(JoinBar("lblBar", {FedtUserPregPct, FedtUserPregNum})), FLeft2(new QWidget(Panel1()))
{
    SetCaption(QStringLiteral("Mating"));
    // These limits are the same for every mating, so they are set once. The override of the
    // offspring count is limited in Refresh instead, because its limit is the mated count of the
    // mating shown.
    HoldTo({FedtUserScanIndex}, MaxScanIndex);
    HoldTo({FedtUserPregPct, FedtActualPregPct}, MaxYoungPct);
    FedtWeight->SetSuffix(QStringLiteral("kg"));
    FedtPregPct->SetSuffix(QStringLiteral("%"));
    FedtActualPregPct->SetEllipsis(true);
    FedtScanned->setObjectName(QStringLiteral("edtScanned"));
    FedtScanDate->setObjectName(QStringLiteral("edtScanDate"));
    FedtScanDate->SetSelectOnly(true);
    FedtScanDate->SetYearPaging(false);
    FedtScanDate->setFixedWidth(80);

    QGridLayout* grid = Grid();
    auto* top = new QWidget(Panel1());
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->addWidget(lblCaption());
    topRow->addWidget(edtDate());
    topRow->addWidget(FlblAge);
    topRow->addStretch(1);
    grid->addWidget(top, 0, 0);
    grid->addWidget(FedtSireBreed, 0, 1, 1, 3, Qt::AlignRight);
    grid->addWidget(FedtWeight, 1, 0);
    // The scan widgets share the container FLeft2, so that Refresh can take the whole row away
    // with one call.
    auto* scanRow = new QHBoxLayout(FLeft2);
    scanRow->setContentsMargins(0, 0, 0, 0);
    scanRow->addWidget(FedtScanned);
    scanRow->addWidget(FlblScanned);
    // Two labels stacked without spacing read as one caption, "Preg." above "Tested". Refresh
    // shows them in place of "Scanned" when the species is not sheep.
    auto* tested = new QVBoxLayout();
    tested->setSpacing(0);
    tested->addWidget(FlblPreg);
    tested->addWidget(FlblTested);
    scanRow->addLayout(tested);
    scanRow->addWidget(FedtScanDate);
    scanRow->addStretch(1);
    grid->addWidget(FLeft2, 2, 0);
    grid->addWidget(edtMateNum(), 3, 0);

    FedtSireBreed->SetOnValidate(Guarded([this] { edtSireBreedValidate(); }));
    FedtWeight->SetOnValidate(Guarded([this] { edtWeightValidate(); }));
    edtMateNum()->SetOnValidate(Guarded([this] { edtMateNumValidate(); }));
    FedtUserScanIndex->SetOnValidate(Guarded([this] { edtUserScanIndexValidate(); }));
    FedtUserPregPct->SetOnValidate(Guarded([this] { edtUserPregPctValidate(); }));
    FedtActualPregPct->SetOnValidate(Guarded([this] { edtActualPregPctValidate(); }));
    FedtUserPregNum->SetOnValidate(Guarded([this] { edtUserPregNumValidate(); }));
    FedtActualPregPct->SetOnEllipsisClick(Guarded([this] { edtActualPregPctEllipsisClick(); }));
    // The clicked signal comes from the user's click and not from setChecked, so ticking the box
    // in Refresh does not write to the mating.
    connect(FedtScanned, &QCheckBox::clicked, this, [this] { RunGuarded([this] { edtScannedClick(); }); });
    // Refresh sets this field's limits and date from the mating. The Filling test keeps those
    // changes from being written back as if the user had made them.
    FedtScanDate->SetOnChange(Guarded([this] {
        if (!Filling())
            edtScanDateChange();
    }));
}

// Reads the mating and the stage flags (date only, grayed, long term, kept, simple), so the owner
// must set these before calling. Values are filled first, then visibility, then read-only states
// and colours, with the simple mode last.
void TFrameMate::Refresh()
{
    TFrameMatingEvent::Refresh();
    TMating* mating = Mating();
    if (!mating)
        return;
    // Stays in force until the method returns, so change handlers that test Filling ignore the
    // values set below.
    const TFillScope filling(*this);
    const TSpecies species = Species();
    const bool sheep = species == spSheep;
    const bool d = DateOnly();
    const bool g = Grayed();
    const bool l = LongTerm();
    const bool k = Kept();
    TMateMate& mate = mating->Mate();
    TMatingNumbers& numbers = mating->Numbers();

    PlaceRow(1, FedtScanIndex, FedtUserScanIndex, FedtActualScanIndex);
    PlaceRow(2, FedtPregPct, FedtUserPregPct, FedtActualPregPct);
    PlaceRow(3, FedtPregNum, FedtUserPregNum, FedtActualPregNum);

    const float age = mate.AgeMonthsAtMating();
    // Ages above 100 months are left blank. Others are rounded to whole months: 18.6 shows as
    // "19m".
    FlblAge->setText(age > 100 ? QString() : QString::number(std::lround(age)) + QStringLiteral("m"));

    // The mate date's limits: an earlier year of a long-term run is shown
    // within that year's run.
    TMob* mob = OwnerMob();
    const int yearsBack = mating->YearsBack();
    // In the ordinary case a mating may lie up to 36 months before the run starts, but no earlier
    // than the mob's own earliest mate date. Otherwise both ends of the run move back by whole
    // years: with a run from 1 July 2020 to 30 June 2021 and yearsBack at 2, the limits are 1 July
    // 2018 and 30 June 2019.
    if (!l || (mob && mob->MixedAge()) || yearsBack < 1) {
        TDateTime earliest = IncMonth(RunStart(), -36);
        if (mob && mob->EarliestMateDate() > earliest)
            earliest = mob->EarliestMateDate();
        SetDateMin(earliest);
        SetDateMax(RunEnd());
    } else {
        SetDateMin(IncMonth(RunStart(), -12 * yearsBack));
        SetDateMax(IncMonth(RunEnd(), -12 * yearsBack));
    }
    SetDate(mating->MateDate());

    FedtScanDate->SetFormat(DateFormat());
    // A scan can fall only between mating and birth, so the limits come from the mating and are
    // set before the date itself.
    FedtScanDate->SetMin(mating->MateDate());
    FedtScanDate->SetMax(mating->BirthDate());
    FedtScanDate->SetDate(mating->Scan().ScanDate());

    edtMateNum()->SetAsInteger(numbers.Mate().MatedCount());
    HoldCountsTo({FedtUserPregNum}, numbers.Mate().MatedCount());
    FedtWeight->SetValue(numbers.MateWt().Weight());
    // A negative amount means that the user has given no override. There is one amount for all
    // three rows, and UserField tells which row it was entered in.
    const bool noUser = mate.UserAmount() < 0;
    const bool simple = SimpleMode();
    const TPregUserField chosen = mate.UserField();
    // Each row gets its model, override and actual figures, then whether there is no override,
    // then whether the override was entered in this row. If the user typed a percentage, noUser is
    // false and only the percentage row has its last flag true.
    ShowFigure(FedtScanIndex, FedtUserScanIndex, FedtActualScanIndex,
               {mate.BreedEfficModel(), mate.BreedEfficUser(), mate.BreedEfficActual(), noUser,
                chosen == ufBreedEffic});
    ShowFigure(FedtPregPct, FedtUserPregPct, FedtActualPregPct,
               {mate.PregPctModel(), mate.PregPctUser(), mate.PregPctActual(), noUser, chosen == ufPregPct});
    ShowFigure(FedtPregNum, FedtUserPregNum, FedtActualPregNum,
               {static_cast<float>(mate.PregNumModel()), static_cast<float>(mate.PregNumUser()),
                static_cast<float>(mate.PregNumActual()), noUser, chosen == ufPregNum});
    FedtPregNum->SetCaption(mating->OffspringLabel());

    QStringList breeds;
    BreedList.FillList(species, breeds);
    FedtSireBreed->SetItems(breeds);
    // The list holds only breeds of this species. A sire breed whose name is not in it gives an
    // index of -1.
    FedtSireBreed->SetItemIndex(breeds.indexOf(mate.SireBreed().Name()));
    {
        const QSignalBlocker blocker(FedtScanned);
        FedtScanned->setChecked(mating->Scan().Scanned());
    }

    FedtScanned->setVisible(!d && !l);
    // The date is shown only once the mating is marked as scanned, and like the rest of the scan
    // row it is dropped for a long-term run.
    FedtScanDate->setVisible(!d && mating->Scan().Scanned() && !l);
    FlblScanned->setVisible(!d && sheep && !l);
    FlblPreg->setVisible(!d && !sheep && !l);
    FlblTested->setVisible(!d && !sheep && !l);
    // Body weight and scan index are shown for sheep alone. Other species go straight to the
    // pregnancy percentage.
    for (QWidget* field :
         {static_cast<QWidget*>(FedtWeight), static_cast<QWidget*>(FedtScanIndex),
          static_cast<QWidget*>(FedtUserScanIndex), static_cast<QWidget*>(FedtActualScanIndex)})
        field->setVisible(!d && sheep);
    for (QWidget* field : {static_cast<QWidget*>(FedtSireBreed), static_cast<QWidget*>(FedtPregPct),
                           static_cast<QWidget*>(FedtUserPregPct), static_cast<QWidget*>(FedtActualPregPct),
                           static_cast<QWidget*>(edtMateNum())})
        field->setVisible(!d);
    // A grayed stage keeps its percentages but loses the head counts and the bar that joins the
    // overrides.
    for (QWidget* field : {static_cast<QWidget*>(FedtPregNum), static_cast<QWidget*>(FedtUserPregNum),
                           static_cast<QWidget*>(FedtActualPregNum), static_cast<QWidget*>(FlblBar)})
        field->setVisible(!d && !g);
    FLeft2->setVisible(!d && !l);

    FedtScanDate->SetReadOnly(k);
    FedtUserScanIndex->SetReadOnly(k);
    FedtUserPregPct->SetReadOnly(k);
    FedtSireBreed->SetReadOnly(Locked());
    // Weight and mated count can be typed only while the mating's numbers do not already know
    // them.
    FedtWeight->SetReadOnly(k || numbers.MateWt().WeightKnown());
    edtMateNum()->SetReadOnly(k || numbers.Mate().CountKnown());
    FedtUserPregNum->SetReadOnly(k || l);
    // Once the scan has any entries of its own, the percentage can no longer be typed over here.
    FedtActualPregPct->SetReadOnly(Locked() || mating->Scan().Any());
    // The model figures are never typed, and of the actual figures only the percentage can be, so
    // the other two actuals are fixed here as well.
    for (TNumPanel* field : {FedtScanIndex, FedtPregPct, FedtPregNum, FedtActualScanIndex, FedtActualPregNum})
        field->SetReadOnly(true);

    const TColor text = TextCol();
    for (TEditPanel* field : {static_cast<TEditPanel*>(FedtSireBreed), static_cast<TEditPanel*>(FedtWeight),
                              static_cast<TEditPanel*>(FedtScanIndex), static_cast<TEditPanel*>(FedtPregPct),
                              static_cast<TEditPanel*>(FedtPregNum)})
        SetTextColor(field, text);
    for (QLabel* label : {FlblScanned, FlblPreg, FlblTested, FlblAge})
        PaintText(label, text);

    // This has to follow the visibility calls above, which would otherwise show the override
    // fields again.
    if (simple) {
        for (QWidget* field :
             {static_cast<QWidget*>(FedtUserScanIndex), static_cast<QWidget*>(FedtUserPregPct),
              static_cast<QWidget*>(FedtUserPregNum), static_cast<QWidget*>(FlblBar)})
            field->hide();
        // Set again on each refresh, the widths follow the text size here.
        const double scale = RuveloPersist().ScreenText() / 8.0;
        // The base widths belong to a text size of 8. At a size of 16 the scale is 2, giving a
        // width of 340 and a field width of 214.
        FedtSireBreed->setFixedWidth(Nearest(170 * scale));
        FedtSireBreed->SetFieldWidth(Nearest(107 * scale));
    }
}

// The new date is stored first and then checked by the mating stage itself, so the date kept may
// differ from the one picked.
void TFrameMate::DateChange()
{
    if (TMating* mating = Mating()) {
        mating->SetMateDate(Date());
        mating->Mate().EnsureValidMateDate();
    }
}

void TFrameMate::edtSireBreedValidate()
{
    TMating* mating = Mating();
    if (!mating)
        return;
    // Text that matches no breed of this species leaves the sire breed as it was.
    if (const TBreedObject* breed = BreedList.FindByName(FedtSireBreed->Text(), Species()))
        mating->Mate().SireBreed().SetBreed(breed->Breed());
}

void TFrameMate::edtWeightValidate()
{
    if (TMating* mating = Mating())
        mating->Numbers().MateWt().SetUserWeight(FedtWeight->Value());
}

void TFrameMate::edtMateNumValidate()
{
    if (TMating* mating = Mating())
        mating->Numbers().Mate().SetUserCount(edtMateNum()->AsInteger());
}

// ValueOrNone lets an emptied field stand for no override, as it does in the two percentage
// handlers below.
void TFrameMate::edtUserScanIndexValidate()
{
    if (TMating* mating = Mating())
        mating->Mate().SetBreedEfficUser(ValueOrNone(FedtUserScanIndex));
}

void TFrameMate::edtUserPregPctValidate()
{
    if (TMating* mating = Mating())
        mating->Mate().SetPregPctUser(ValueOrNone(FedtUserPregPct));
}

void TFrameMate::edtActualPregPctValidate()
{
    if (TMating* mating = Mating())
        mating->Mate().SetPregPctActual(ValueOrNone(FedtActualPregPct));
}

// An emptied field is passed on as -1, since Refresh reads a negative amount as no override. A
// typed 0 is passed as 0 and so remains a real override.
void TFrameMate::edtUserPregNumValidate()
{
    if (TMating* mating = Mating())
        mating->Mate().SetPregNumUser(
            FedtUserPregNum->IsMissing() ? -1.0f : static_cast<float>(FedtUserPregNum->AsInteger()));
}

// Only the mark is stored here. The scan date field follows it at the next Refresh, which shows
// the date for a scanned mating.
void TFrameMate::edtScannedClick()
{
    if (TMating* mating = Mating())
        mating->Scan().SetScanned(FedtScanned->isChecked());
}

void TFrameMate::edtScanDateChange()
{
    if (TMating* mating = Mating())
        mating->Scan().SetScanDate(FedtScanDate->Date());
}

// Opens the scanning counts for this mating, unless the page is locked. The dialog lives on the
// stack and exec holds this method until it is closed, so the mating must stay alive for that
// time.
void TFrameMate::edtActualPregPctEllipsisClick()
{
    TMating* mating = Mating();
    if (!mating || RefusedAsLocked())
        return;
    TfrmScan dialog(this);
    dialog.SetMating(mating);
    // The point is the top right corner of the override field, turned into screen coordinates.
    dialog.PlaceAt(FedtUserPregPct->mapToGlobal(QPoint(FedtUserPregPct->width(), 0)));
    dialog.exec();
}
