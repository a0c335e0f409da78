/*
 * Edits the four scan counts of a mating and shows the total and percentage the model works out
 * from them. A validated count goes straight into the mating's scan, then ShowResults reads both
 * results back. The counts belong to the stage that Cancel restores. The percentage is passed on
 * to the mate stage only in accept(), after pending input has been written.
 */
#include "views/stock/FrmScan.h"

#include "controls/fields/NumPanel.h"
#include "events/mating/Mating.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

const char* const CountNames[4] = {"edtNumber0", "edtNumber1", "edtNumber2", "edtNumber3"};
const char* const CountCaptions[4] = {"Number Dry", "Number Single", "Number Twin", "Number Triplet"};

} // namespace

TfrmScan::TfrmScan(QWidget* Owner)
    : TfrmMatingDialog(Owner), FGroupBox1(new QGroupBox(this)),
      FedtTotal(EditorNumField(this, "edtTotal", QStringLiteral("Total Scanned"), qkHeadCount, 0, 170, 60)),
      FedtPct(EditorNumField(this, "edtPct", QStringLiteral("Pregnancy %"), qkYoungPercent, 0, 170, 60))
{
    setObjectName(QStringLiteral("frmScan"));
    setWindowTitle(QStringLiteral("Scanning Results"));
    FGroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* group = new QVBoxLayout(FGroupBox1);
    for (int i = 0; i < 4; ++i) {
        FedtNumber[i] = EditorNumField(FGroupBox1, CountNames[i], QLatin1String(CountCaptions[i]),
                                       qkHeadCount, 0, 170, 60);
        FedtNumber[i]->SetRangeMin(0);
        // The index is captured by value, so one handler serves the four fields and still knows
        // which count to write.
        FedtNumber[i]->SetOnValidate(Guarded([this, i] { edtNumberValidate(i); }));
        group->addWidget(FedtNumber[i]);
    }
    Body()->addWidget(FGroupBox1);
    FedtTotal->SetReadOnly(true);
    FedtPct->SetReadOnly(true);
    FedtPct->SetSuffix(QStringLiteral("%"));
    Body()->addWidget(FedtTotal);
    Body()->addWidget(FedtPct);
    Buttons()->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Covers the scan counts alone, not the mate stage that accept() writes to.
TUndoObject* TfrmScan::Stage() const
{
    return Mating() ? &Mating()->Scan() : nullptr;
}

void TfrmScan::SetMating(TMating* Value)
{
    TfrmMatingDialog::SetMating(Value);
    if (!Value)
        return;
    // The species decides the wording only. A mating with no mob above it is worded as sheep.
    const TMob* mob = Value->Ancestor<TMob>();
    const TSpecies species = mob ? mob->Species() : spSheep;
    const bool sheep = species == spSheep;
    setWindowTitle(sheep ? QStringLiteral("Scanning Results") : QStringLiteral("Pregnancy Testing Results"));
    FGroupBox1->setTitle(sheep               ? QStringLiteral("Ewes Scanned")
                         : species == spDeer ? QStringLiteral("Hinds Tested")
                                             : QStringLiteral("Cows Tested"));
    FedtTotal->SetCaption(sheep ? QStringLiteral("Total Scanned") : QStringLiteral("Total Tested"));
    TMateScan& scan = Value->Scan();
    // Loads the counts before ShowResults, which fills just the two read-only fields.
    FedtNumber[0]->SetAsInteger(scan.Number0());
    FedtNumber[1]->SetAsInteger(scan.Number1());
    FedtNumber[2]->SetAsInteger(scan.Number2());
    FedtNumber[3]->SetAsInteger(scan.Number3());
    ShowResults();
}

// Foetuses is both the field's index and the count it stands for; 3 falls to the default branch.
void TfrmScan::edtNumberValidate(int Foetuses)
{
    TMating* mating = Mating();
    if (!mating)
        return;
    TMateScan& scan = mating->Scan();
    const std::int32_t number = FedtNumber[Foetuses]->AsInteger();
    switch (Foetuses) {
    case 0:
        scan.SetNumber0(number);
        break;
    case 1:
        scan.SetNumber1(number);
        break;
    case 2:
        scan.SetNumber2(number);
        break;
    default:
        scan.SetNumber3(number);
        break;
    }
    ShowResults();
}

void TfrmScan::ShowResults()
{
    // The results are read from the scan, not added up from the fields, so a count must be stored
    // before this is called.
    if (TMating* mating = Mating()) {
        FedtTotal->SetAsInteger(mating->Scan().NumberScanned());
        FedtPct->SetValue(mating->Scan().CalculatedScanPct());
    }
}

void TfrmScan::accept()
{
    // A count still being typed counts.
    for (TNumPanel* field : FedtNumber)
        if (field->Changed())
            field->Validate();
    // With nothing scanned there is no result to record, so the mate stage keeps the percentage it
    // had. Waiting until OK matters: Cancel undoes the scan stage only and would not take this
    // write back.
    if (TMating* mating = Mating(); mating && mating->Scan().NumberScanned() > 0)
        mating->Mate().SetPregPctActual(mating->Scan().CalculatedScanPct());
    TfrmMatingDialog::accept();
}
