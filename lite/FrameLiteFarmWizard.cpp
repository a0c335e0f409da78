/*
 * Runs the one-page form that starts a new farm or edits an existing one. The values live in
 * members: field handlers write them as the user types, and UpdateControls copies them back to the
 * fields with FUpdating raised, so that filling a field isn't taken for typing. The edit variant
 * loads the members from the selected farm and keeps a second copy of what it showed. NextPage1
 * commits the number fields first and only then touches the farm, comparing the two copies to
 * decide what an edited farm receives.
 */
#include "lite/FrameLiteFarmWizard.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/FieldKind.h"
#include "core/app/NumberText.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/stream/Errors.h"
#include "lite/LiteWizardFields.h"
#include "pasture/BlockList.h"
#include "pasture/Utilisation.h"
#include "pasture/land/Paddock.h"
#include "pasture/model/PastureModel.h"
#include "pasture/periods/ModelPeriodList.h"
#include "pasture/periods/ModelPeriodSet.h"
#include "shell/files/TavinellFiler.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

// Month numbers run from 1 to 12, so a name is looked up at the number less one. The start month
// list is filled in this order too, which makes its index the month less one.
const std::array<const char*, 12> FarmWizardMonths{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};

// The cover the farm's run starts from: a long-term run's is the one its
// repeated year settles at (the blocks' initial covers wait for a
// short-term run), a short-term run's the blocks' own.
float FarmStartCover(TFarm& Farm, TPlan& Plan)
{
    if (Farm.General().LongTerm())
        return Plan.Model().Periods().All()->Data().Pasture().StartCover();
    return Plan.Blocks().InitialCover();
}

} // namespace

// A new farm starts in July of the current year with a cover of 1000. The shown copies begin equal
// to these values, so HoldsChange stays false until the user alters something.
TFrameLiteFarmWizard::TFrameLiteFarmWizard(QWidget* Parent)
    : TFrameLiteWizard(Parent), FStartMonth(7), FStartYear(QDate::currentDate().year()),
      FShownMonth(FStartMonth), FShownYear(FStartYear), FpnlPage1(new QWidget(pnlPages())),
      FedtName(new QLineEdit(FpnlPage1)), FedtStartMonth(new QComboBox(FpnlPage1)),
      FedtStartYear(new QLineEdit(FpnlPage1)), FedtEndMonth(new QLineEdit(FpnlPage1)),
      FedtEndYear(new QLineEdit(FpnlPage1)), FedtStartCover(new QLineEdit(FpnlPage1)),
      FlblHelpFarm(NewHelpLabel(FpnlPage1, QStringLiteral("Learn about starting a new farm"),
                                QStringLiteral("newfarm")))
{
    setObjectName(QStringLiteral("FrameLiteFarmWizard"));
    SetCaption(QStringLiteral("Start a New Farm"));
    FpnlPage1->setObjectName(QStringLiteral("pnlPage1"));
    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtStartMonth->setObjectName(QStringLiteral("edtStartMonth"));
    FedtStartYear->setObjectName(QStringLiteral("edtStartYear"));
    FedtEndMonth->setObjectName(QStringLiteral("edtEndMonth"));
    FedtEndYear->setObjectName(QStringLiteral("edtEndYear"));
    FedtStartCover->setObjectName(QStringLiteral("edtStartCover"));
    FlblHelpFarm->setObjectName(QStringLiteral("lblHelpFarm"));
    // Filled before the change signal is connected: the first item added makes index 0 current,
    // which would otherwise reach edtStartMonthChange and set the start month to January.
    for (const char* month : FarmWizardMonths)
        FedtStartMonth->addItem(QLatin1String(month));
    for (QLineEdit* shown : {FedtEndMonth, FedtEndYear}) {
        shown->setEnabled(false);
        ShowOnButtonFace(*shown);
    }

    auto* grid = new QGridLayout(FpnlPage1);
    grid->setContentsMargins(20, 20, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    const auto label = [this](const QString& Text) { return new QLabel(Text, FpnlPage1); };
    grid->addWidget(label(QStringLiteral("Farm Name")), 0, 0);
    grid->addWidget(FedtName, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Start Date")), 1, 0);
    grid->addWidget(FedtStartMonth, 1, 1, 1, 2);
    grid->addWidget(FedtStartYear, 1, 3);
    grid->addWidget(label(QStringLiteral("End Date")), 2, 0);
    grid->addWidget(FedtEndMonth, 2, 1, 1, 2);
    grid->addWidget(FedtEndYear, 2, 3);
    grid->addWidget(label(QStringLiteral("Start Cover")), 3, 0);
    grid->addWidget(FedtStartCover, 3, 1);
    grid->addWidget(label(QStringLiteral("(kgDM/ha)")), 3, 2, 1, 2);
    grid->setRowStretch(4, 1);
    grid->addWidget(FlblHelpFarm, 5, 0, 1, 4, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    PageLayout()->addWidget(FpnlPage1);

    btnPrev1()->hide();
    btnNext1()->setText(QStringLiteral("OK"));

    connect(FedtStartMonth, &QComboBox::currentIndexChanged, this,
            [this] { Handle([this] { edtStartMonthChange(); }); });
    connect(FedtName, &QLineEdit::textChanged, this, [this] { Handle([this] { edtNameChange(); }); });
    SetTextField(*FedtName);
    GuardCodePage(*FedtName);
    SetFieldKind(*FedtEndYear, qkYear);
    // The limits are worked out from FStartMonth on each call, so they follow the month chosen: a
    // January start may be one year later than any other.
    FStartYearField = std::make_unique<TLiteNumberField>(
        *FedtStartYear, qkYear, QStringLiteral("0"),
        [this](double Value) {
            if (FUpdating)
                return;
            FStartYear = static_cast<int>(Value);
            // Only the end year is rewritten here. UpdateControls would also call Show on the
            // start year, the very field being typed in.
            FUpdating = true;
            FedtEndYear->setText(QString::number(EndYear()));
            FUpdating = false;
        },
        [this] { return FieldLimits(FirstStartYear, LastStartYear(FStartMonth)); });
    FStartYearField->SetWhole(wrTruncate);
    FStartYearField->SetLimitsReason(QStringLiteral("a farm's run lies within ") + RunYearsText());
    // While it is typed only a year of four figures counts: "201" on the
    // way to "2015" is no year anyone means.
    FStartYearField->SetReadWhileTyping([](const QString& Text) { return Text.size() == 4; });
    FStartCoverField = std::make_unique<TLiteNumberField>(
        *FedtStartCover, qkCover, QStringLiteral("0"),
        [this](double Value) {
            if (FUpdating)
                return;
            FStartCover = static_cast<float>(Value);
            btnNext1()->setEnabled(!FName.isEmpty());
        },
        // The paddocks keep an initial cover below 10000.
        [] { return FieldLimits(0, TPaddock::LargestInitialCover); });
    FStartCoverField->SetKeys(nkDigits);
    // Needs both number fields to exist, since it calls Show on each.
    UpdateControls();
}

// Setting a field in code emits the same signal as the user's typing. Without the check,
// UpdateControls setting the month would run edtStartMonthChange, which calls UpdateControls
// again.
template<class F> void TFrameLiteFarmWizard::Handle(F Work)
{
    if (!FUpdating)
        RunGuarded(Work);
}

// With month and year disabled, the name and the start cover are the fields left to edit.
void TFrameLiteFarmWizard::MakeEditVariant()
{
    SetEditVariant();
    SetCaption(QStringLiteral("Edit Farm"));
    SetHelpLabel(FlblHelpFarm, QStringLiteral("Learn about editing farms"), QStringLiteral("editfarm"));
    for (QWidget* kept : {static_cast<QWidget*>(FedtStartMonth), static_cast<QWidget*>(FedtStartYear)}) {
        kept->setEnabled(false);
        ShowOnButtonFace(*kept);
    }
}

int TFrameLiteFarmWizard::EndMonth() const
{
    return FStartMonth == 1 ? 12 : FStartMonth - 1;
}

// A January start ends in the same year, any other in the next: July 2024 runs to June 2025,
// January 2024 to December 2024.
int TFrameLiteFarmWizard::EndYear() const
{
    return FStartMonth == 1 ? FStartYear : FStartYear + 1;
}

// Only a blank starts a new word, so "hill-top farm" becomes "Hill-top Farm". Accented letters and
// existing capitals stay as they are.
QString TFrameLiteFarmWizard::CapitaliseName(const QString& Name)
{
    QString result = Name;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if ((i == 0 || result.at(i - 1) == QLatin1Char(' ')) && c >= QLatin1Char('a') &&
            c <= QLatin1Char('z'))
            result[i] = c.toUpper();
    }
    return result;
}

void TFrameLiteFarmWizard::Refresh()
{
    TFrameLiteWizard::Refresh();
    UpdateControls();
}

// Expects FStartMonth within 1 to 12, as the list index and the month name lookup both depend on
// it.
void TFrameLiteFarmWizard::UpdateControls()
{
    FUpdating = true;
    FedtStartMonth->setCurrentIndex(FStartMonth - 1);
    FStartYearField->Show(FStartYear);
    FedtEndMonth->setText(QLatin1String(FarmWizardMonths[static_cast<std::size_t>(EndMonth() - 1)]));
    FedtEndYear->setText(QString::number(EndYear()));
    ShowName(*FedtName, FName);
    FStartCoverField->Show(FStartCover);
    FUpdating = false;
    btnNext1()->setEnabled(!FName.isEmpty());
}

// Defined here because the header only declares TLiteNumberField, and the unique_ptr members need
// the complete type to delete it.
TFrameLiteFarmWizard::~TFrameLiteFarmWizard() = default;

void TFrameLiteFarmWizard::edtStartMonthChange()
{
    if (FedtStartMonth->currentIndex() < 0)
        return;
    const int month = FedtStartMonth->currentIndex() + 1;
    // A run from January of the last year ends in its December; from any
    // later month it would end past the last year a run reaches.
    if (FStartYear > LastStartYear(month)) {
        UserInterface().ShowMessage(
            QStringLiteral("A run of twelve months from %1 %2 would end after December %3: a farm's run "
                           "lies within %4.")
                .arg(FedtStartMonth->currentText())
                .arg(FStartYear)
                .arg(LastStartYear(1))
                .arg(RunYearsText()));
    } else {
        FStartMonth = month;
    }
    // Needed on both paths: after a refusal it puts the list back to the month still held in
    // FStartMonth, and after a change it brings the end month and year into step.
    UpdateControls();
}

void TFrameLiteFarmWizard::edtNameChange()
{
    FName = TypedName(FedtName->text());
    btnNext1()->setEnabled(!FName.isEmpty());
}

void TFrameLiteFarmWizard::NextPage1()
{
    // The year and the cover are read before anything is made: refused, the
    // wizard stays.
    if (!FStartYearField->Commit() || !FStartCoverField->Commit() || RefusedAsLocked())
        return;
    // A new farm reuses the selected farm object if there is one. Only without one is the handler
    // asked and every open farm closed; with no handler set, that goes ahead unasked.
    TFarm* farm = Farm();
    if (!IsEdit()) {
        if (!farm) {
            if (FOnReplacingFarms && !FOnReplacingFarms())
                return;
            TFarmData& data = FarmData();
            data.CloseAll();
            farm = data.AddFarm();
            // TFrameNewFarm refreshes its fields on this call but keeps the members, so what the
            // user entered is still there for the steps below.
            SetSelObject(farm);
        }
        PurgeUndoHistory();
        farm->Clear();
    }
    // An edited farm takes only what the user changed: switched to a
    // short-term run, a long-term farm would have its covers, matings and
    // crops made over for that run. A start cover typed is where the
    // short-term run starts.
    const bool newCover = !IsEdit() || FStartCover != FShownCover;
    if (newCover)
        farm->General().SetLongTerm(false);
    // The start code is the year times 100 plus the month: 2024 and 7 give 202407. An edited
    // farm's month and year were read from its display range, so its run moves to where the
    // display starts.
    for (TMonthRange* range : {&farm->Cal()->Run(), &farm->Cal()->Display()})
        range->SetStart1Code(FStartYear * 100 + FStartMonth);
    farm->Cal()->Run().SetCount(12);
    farm->TouchAll();
    TPlan* plan = Plan();
    // The farm was cleared on today's calendar: its plan values its capital
    // at the end of the run it has now, as a plan made on it would.
    if (plan && !IsEdit())
        plan->SetCapValMonthCode(farm->Cal()->Run().LastCode());
    if (plan && newCover)
        plan->Blocks().SetInitialCover(FStartCover);
    // An edited farm's unchanged name is not passed through CapitaliseName, so its own capitals
    // survive a change of cover alone.
    if (!IsEdit() || FName != FShownName)
        farm->SetName(CapitaliseName(FName));
    farm->General().SetLastUsedFileName(QString());
    farm->SetFileName(QString());
    if (!IsEdit())
        LoadFarmDefaults(*farm);
    btnCloseClick();
}

bool TFrameLiteFarmWizard::HoldsChange() const
{
    return FStartMonth != FShownMonth || FStartYear != FShownYear || FStartCover != FShownCover ||
           FName != FShownName;
}

TFrameNewFarm::TFrameNewFarm(QWidget* Parent) : TFrameLiteFarmWizard(Parent)
{
    setObjectName(QStringLiteral("FrameNewFarm"));
}

// Loads nothing from the object selected: the fields go on showing the wizard's own values.
void TFrameNewFarm::SetSelObject(TUndoObject* Value)
{
    TFrameLiteFarmWizard::SetSelObject(Value);
    Refresh();
}

TFrameEditFarm::TFrameEditFarm(QWidget* Parent) : TFrameLiteFarmWizard(Parent)
{
    setObjectName(QStringLiteral("FrameEditFarm"));
    MakeEditVariant();
}

void TFrameEditFarm::SetSelObject(TUndoObject* Value)
{
    // The Lite view hands over the farm it shows on every refresh (a change
    // of text size among them): the page shown and what was typed stay.
    if (Value == SelObject())
        return;
    // Selected first, so that Farm() and Plan() below answer for the new object. Without a farm
    // the members keep their earlier values, and without a plan the cover does.
    TFrameLiteFarmWizard::SetSelObject(Value);
    if (TFarm* farm = Farm()) {
        const TMonthRange& display = farm->Cal()->Display();
        FStartMonth = display.Start1Month();
        FStartYear = display.Start1Year();
        if (TPlan* plan = Plan())
            FStartCover = FarmStartCover(*farm, *plan);
        FName = farm->Name();
    }
    // Copied after loading, so HoldsChange is false as the page opens and NextPage1 can tell a
    // typed name or cover from the farm's own.
    FShownMonth = FStartMonth;
    FShownYear = FStartYear;
    FShownCover = FStartCover;
    FShownName = FName;
    Refresh();
}
