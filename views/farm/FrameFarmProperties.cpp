/*
 * Shows a farm's name, scenario, start, current month and class, and writes a change back to the
 * farm when its field is validated or its box clicked. Refresh loads the fields from the farm, or
 * has ShowNoFarm empty and lock them. Except for the compare reports box, a handler asks Refused
 * before it changes the farm, and a refusal loads the page again. The two start fields move the
 * whole run, and save a snapshot before they do. Three small panels move or clear the current
 * month on a double click.
 */
#include "views/farm/FrameFarmProperties.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/NumberText.h"
#include "core/app/TextRoutines.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateText.h"
#include "core/calendar/MonthCode.h"
#include "core/calendar/RunYears.h"
#include "core/farm/Farm.h"
#include "core/undo/UndoLog.h"
#include "finance/TaxYears.h"
#include "shell/main/Guard.h"
#include "shell/main/MainModes.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace {

// The farm class each list item stands for.
constexpr int ItemClasses[] = {0, 2, 3, 4, 1, 5, 6, 7, 8};

// The years a run lies within.
constexpr int FirstYear = FirstRunYear;
constexpr int LastYear = LastRunYear;

// T must be a panel with a caption and a field width that takes its parent in the constructor. As
// is usual in Qt, the parent deletes the field.
template<class T> T* Field(QWidget* Parent, const char* Name, const QString& Caption, int FieldWidth)
{
    auto* field = new T(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetFieldWidth(FieldWidth);
    field->setFixedHeight(22);
    return field;
}

} // namespace

const QStringList& TFrameFarmProperties::FarmClassNames()
{
    // The order is that of ItemClasses, with nine entries in each, so an entry added to one needs
    // its partner in the other.
    static const QStringList names{
        QStringLiteral("<unassigned>"),          QStringLiteral("NI Intensive Finishing"),
        QStringLiteral("NI Hard Hill Country"),  QStringLiteral("NI Hill Country"),
        QStringLiteral("SI Finishing Breeding"), QStringLiteral("SI Intensive Finishing"),
        QStringLiteral("SI High Country"),       QStringLiteral("SI Hill Country"),
        QStringLiteral("SI Mixed Finishing")};
    return names;
}

int TFrameFarmProperties::FarmClassOfItem(int Index)
{
    // Item 1, NI Intensive Finishing, is class 2, while item 4, SI Finishing Breeding, is class 1.
    // An index outside the list, such as -1 for no choice, gives -1.
    return Index >= 0 && Index < static_cast<int>(std::size(ItemClasses)) ? ItemClasses[Index] : -1;
}

int TFrameFarmProperties::ItemOfFarmClass(int Class)
{
    // Searches the same table the other way, so class 1 gives item 4. A class that isn't in the
    // table gives -1, the index that stands for no choice.
    for (int i = 0; i < static_cast<int>(std::size(ItemClasses)); ++i)
        if (ItemClasses[i] == Class)
            return i;
    return -1;
}

TFrameFarmProperties::TFrameFarmProperties(QWidget* Parent)
    : TFrameProperties(Parent), FlblWarning(new QLabel(Toolbar())),
      FedtName(Field<TStringPanel>(PanelFront(), "edtName", QStringLiteral("Farm Name"), 180)),
      FedtScenario(Field<TStringPanel>(PanelFront(), "edtScenario", QStringLiteral("Scenario Name"), 180)),
      FedtStartMonth(Field<TListPanel>(PanelFront(), "edtStartMonth", QStringLiteral("Start Month"), 120)),
      FedtStartYear(Field<TNumPanel>(PanelFront(), "edtStartYear", QStringLiteral("Start Year"), 60)),
      FedtCurrentMonth(
          Field<TStringPanel>(PanelFront(), "edtCurrentMonth", QStringLiteral("Current Month"), 120)),
      FedtFarmClass(Field<TListPanel>(PanelFront(), "edtFarmClass", QStringLiteral("Farm Class"), 180)),
      FcbxIncludeInReports(new QCheckBox(QStringLiteral("Include in Compare Reports"), PanelFront())),
      FedtAusModel(new QCheckBox(QStringLiteral("Aus Model"), PanelFront())),
      FlblSavedBy(new QLabel(PanelFront())), FPanel1(new QWidget(PanelFront())),
      FPanel2(new QWidget(PanelFront())), FPanel3(new QWidget(PanelFront()))
{
    FedtStartYear->SetKind(qkYear);
    SetPageName(QStringLiteral("Farm Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetHelpPage(QStringLiteral("farmproperties"));
    SetEditable(true);
    // The farm class's warning comes and goes with the class chosen.
    SetKeepsToolbarRoom(true);

    // The names go on the actions as well, because Refresh and ShowNoFarm look the actions up by
    // name: a widget on a toolbar is shown and hidden through its action.
    Toolbar()->addSeparator()->setObjectName(QStringLiteral("sepWarning"));
    FlblWarning->setObjectName(QStringLiteral("lblWarning"));
    FlblWarning->setText(QStringLiteral("WARNING: No farm class selected."));
    FlblWarning->setFont(ArialFont(8, true));
    QPalette warning = FlblWarning->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    FlblWarning->setPalette(warning);
    Toolbar()->addWidget(FlblWarning)->setObjectName(QStringLiteral("lblWarning"));

    FedtStartMonth->SetStyle(csDropDownList);
    FedtStartYear->SetDecimals(0);
    FedtCurrentMonth->SetReadOnly(true);
    FedtFarmClass->SetStyle(csDropDownList);
    FedtFarmClass->SetItems(FarmClassNames());
    FedtFarmClass->SetDropDownCount(FarmClassNames().size());
    FcbxIncludeInReports->setObjectName(QStringLiteral("cbxIncludeInReports"));
    FedtAusModel->setObjectName(QStringLiteral("edtAusModel"));
    FlblSavedBy->setObjectName(QStringLiteral("lblSavedBy"));

    // Turns a handler into a field's callback that runs it within RunGuarded. The inner functions
    // hold copies of this and Handler, so they still work after the constructor has returned.
    const auto guarded = [this](void (TFrameFarmProperties::*Handler)()) {
        return [this, Handler](QObject*) { RunGuarded([this, Handler] { (this->*Handler)(); }); };
    };
    FedtName->SetOnValidate(guarded(&TFrameFarmProperties::edtNameValidate));
    FedtScenario->SetOnValidate(guarded(&TFrameFarmProperties::edtScenarioValidate));
    FedtStartMonth->SetOnValidate(guarded(&TFrameFarmProperties::edtStartMonthValidate));
    FedtStartYear->SetOnValidate(guarded(&TFrameFarmProperties::edtStartYearValidate));
    FedtFarmClass->SetOnValidate(guarded(&TFrameFarmProperties::edtFarmClassValidate));
    // The clicked signal comes from the user and not from setChecked, so loading the page doesn't
    // run these two handlers.
    connect(FcbxIncludeInReports, &QCheckBox::clicked, this,
            [this] { RunGuarded([this] { cbxIncludeInReportsClick(); }); });
    connect(FedtAusModel, &QCheckBox::clicked, this, [this] { RunGuarded([this] { edtAusModelClick(); }); });

    auto* layout = new QVBoxLayout(PanelFront());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(3);
    for (QWidget* field :
         std::initializer_list<QWidget*>{FedtName, FedtScenario, FedtStartMonth, FedtStartYear,
                                         FedtCurrentMonth, FedtFarmClass, FcbxIncludeInReports, FedtAusModel})
        layout->addWidget(field);
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    // Counts from 1, so that the object names Panel1 to Panel3 match the numbers that Panel takes.
    int index = 1;
    for (QWidget* panel : {FPanel1, FPanel2, FPanel3}) {
        panel->setObjectName(QStringLiteral("Panel%1").arg(index++));
        panel->setFixedSize(12, 12);
        // A plain widget has no signal for a double click, so eventFilter picks the event up.
        panel->installEventFilter(this);
    }
    bottom->addWidget(FPanel1);
    bottom->addWidget(FlblSavedBy, 1);
    bottom->addWidget(FPanel2);
    bottom->addWidget(FPanel3);
    layout->addLayout(bottom);
}

QWidget* TFrameFarmProperties::Panel(int Index) const
{
    switch (Index) {
    case 1:
        return FPanel1;
    case 2:
        return FPanel2;
    case 3:
        return FPanel3;
    default:
        return nullptr;
    }
}

// Returning true ends the event here. Whatever isn't a double click on one of the three panels
// goes on to the base class.
bool TFrameFarmProperties::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonDblClick) {
        if (Watched == FPanel1) {
            RunGuarded([this] { Panel1DblClick(); });
            return true;
        }
        if (Watched == FPanel2) {
            RunGuarded([this] { Panel2DblClick(); });
            return true;
        }
        if (Watched == FPanel3) {
            RunGuarded([this] { Panel3DblClick(); });
            return true;
        }
    }
    return TFrameProperties::eventFilter(Watched, Event);
}

void TFrameFarmProperties::Refresh()
{
    TFrameProperties::Refresh();
    FFarm = Farm();
    EnablePrintExport(false, false);
    if (!FFarm) {
        ShowNoFarm();
        return;
    }
    // Opens the fields again, since ShowNoFarm may have locked them before this farm was selected.
    for (TEditPanel* field : EntryFields())
        field->SetReadOnly(false);
    FedtStartYear->SetDisplayZero(true);
    FcbxIncludeInReports->setEnabled(true);
    FedtAusModel->setEnabled(true);
    FlblSavedBy->setText(FFarm->SavedBy());
    // Class 0 is the <unassigned> item, and brings up the warning.
    const bool noClass = FFarm->FarmClass() == 0;
    ToolbarAction("sepWarning")->setVisible(noClass);
    ToolbarAction("lblWarning")->setVisible(noClass);
    // The warning is on the toolbar, which a property page otherwise hides.
    Dock()->setVisible(noClass);
    FrameResize();
    SetCaption(FFarm->Name().isEmpty() ? QStringLiteral("Farm Properties")
                                       : QStringLiteral("Farm Properties for ") + FFarm->Name());
    FedtName->SetText(FFarm->Name());
    // Loading the text isn't an edit by the user, so the mark is taken off.
    FedtName->SetChanged(false);
    FedtScenario->SetText(FFarm->ScenarioName());
    FedtScenario->SetChanged(false);
    {
        // Signals are blocked while the box is loaded, so that no listener takes this for a
        // choice.
        const QSignalBlocker blocker(FcbxIncludeInReports);
        FcbxIncludeInReports->setChecked(FFarm->IncludeInReports());
    }
    const TCalendar& calendar = *FFarm->Cal();
    const TMonthRange& display = calendar.Display();
    QStringList months;
    // The list starts at the display's first month, so an item's index is also the number of
    // months to move: with a July start, item 2 is September. edtStartMonthValidate depends on
    // this.
    for (int i = 0; i < 12; ++i)
        months << FormatDateTime(QStringLiteral("mmmm"),
                                 MonthStartDate(AddMonthsToCode(display.Start1Code(), i)));
    FedtStartMonth->SetItems(months);
    FedtStartMonth->SetItemIndex(0);
    // Code 0 means that no month is current.
    const int current = calendar.Current1Code();
    FedtCurrentMonth->SetText(current != 0 ? calendar.CurrentMonthAsString0() : QStringLiteral("<none>"));
    FedtCurrentMonth->SetChanged(false);
    FedtCurrentMonth->SetEnabled(current != 0);
    FedtStartYear->SetAsInteger(display.Start1Year());
    FedtFarmClass->SetItemIndex(ItemOfFarmClass(FFarm->FarmClass()));
    // The start can be edited only while the page is unlocked and the display range starts where
    // the run does, because a new start year is written to both.
    const bool fixedStart = Locked() || display.Start1Code() != calendar.Run().Start1Code();
    FedtStartMonth->SetReadOnly(fixedStart);
    FedtStartYear->SetReadOnly(fixedStart);
    FedtCurrentMonth->SetReadOnly(true);
    {
        const QSignalBlocker blocker(FedtAusModel);
        FedtAusModel->setChecked(FFarm->UseAusModel());
    }
    FedtAusModel->setVisible(DiagnosticsMode);
}

// The fields that are locked without a farm and opened with one. The current month isn't among
// them: it stays read-only and is moved by the panels.
std::array<TEditPanel*, 5> TFrameFarmProperties::EntryFields() const
{
    return {FedtName, FedtScenario, FedtStartMonth, FedtStartYear, FedtFarmClass};
}

// On a refusal the page is loaded again, which puts the farm's own values back over the entry. The
// field handlers call this after they have found a real change, so an entry left as it was isn't
// refused.
bool TFrameFarmProperties::Refused()
{
    if (!FarmChangeRefused())
        return false;
    Refresh();
    return true;
}

void TFrameFarmProperties::ShowNoFarm()
{
    FlblSavedBy->clear();
    ToolbarAction("sepWarning")->setVisible(false);
    ToolbarAction("lblWarning")->setVisible(false);
    Dock()->setVisible(false);
    FrameResize();
    for (TEditPanel* field : EntryFields()) {
        field->SetText(QString());
        field->SetChanged(false);
        field->SetReadOnly(true);
    }
    // With zero not displayed, the value 0 leaves the year blank. Refresh turns the display of
    // zero on again.
    FedtStartYear->SetDisplayZero(false);
    FedtStartYear->SetValue(0);
    FedtStartMonth->ClearItems();
    FedtStartMonth->SetItemIndex(-1);
    FedtFarmClass->SetItemIndex(-1);
    FedtCurrentMonth->SetText(QString());
    FedtCurrentMonth->SetChanged(false);
    for (QCheckBox* box : {FcbxIncludeInReports, FedtAusModel}) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
        box->setEnabled(false);
    }
    FedtAusModel->setVisible(DiagnosticsMode);
}

void TFrameFarmProperties::edtNameValidate()
{
    if (!FFarm)
        return;
    if (const QString name = TypedName(FedtName->Text()); name != FFarm->Name() && !Refused())
        FFarm->SetName(name);
    // The field reads the name as it is kept.
    FedtName->SetText(FFarm->Name());
    FedtName->SetChanged(false);
}

void TFrameFarmProperties::edtScenarioValidate()
{
    // Compared and kept just as typed, without the TypedName step that the farm's name goes
    // through.
    if (FFarm && FedtScenario->Text() != FFarm->ScenarioName() && !Refused())
        FFarm->SetScenarioName(FedtScenario->Text());
}

void TFrameFarmProperties::edtStartMonthValidate()
{
    // Item 0 is the present start and -1 no choice, so neither moves the run.
    const int months = FedtStartMonth->ItemIndex();
    if (!FFarm || months <= 0)
        return;
    // The run moves on by going through the months after its end.
    if (!FFarm->CanExtend(months)) {
        // Put back before the message, so that the field doesn't go on showing a start the farm
        // hasn't taken.
        FedtStartMonth->SetItemIndex(0);
        UserInterface().ShowMessage(TFarm::RunEndsTooLateMessage());
        return;
    }
    if (Refused())
        return;
    // The snapshot comes before the first change, so it holds the farm as it was. The sources for
    // the extension must be set before Extend uses them. Extend and DropFirstYear get the same
    // count, 2 for a move from July to September.
    UndoLog.Add(QStringLiteral("Change Start Month"));
    FFarm->SaveSnapshot();
    FFarm->SetExtensionSourcesFromSelf();
    FFarm->Extend(months);
    FFarm->DropFirstYear(months);
    FFarm->TaxYears().TouchCurrentYear();
}

void TFrameFarmProperties::edtStartYearValidate()
{
    if (!FFarm)
        return;
    TCalendar& calendar = *FFarm->Cal();
    // The year as typed: the field holds a typed year to the years a run
    // can have, and a year it moved is still not the one the user meant;
    // its message quotes the text typed, which a float would round.
    const double typed = FedtStartYear->TypedValue();
    // Read before the run is moved, since the shift passed to MoveYear is counted from it.
    const int was = calendar.Run().Start1Year();
    // Every month of the run must fall within the calendar's years, its
    // last month too.
    const int latest = LastYear - (YearOfCode(calendar.Run().LastCode()) - was);
    // Written as a negated test, so that a value that isn't a number, for which both comparisons
    // are false, is refused too.
    if (!(typed >= FirstYear && typed <= latest)) {
        const QString text = FedtStartYear->TypedText().trimmed();
        const std::optional<double> read = TextToFloat(text);
        // The text is quoted as typed if it reads as the same number at float precision; otherwise
        // the value is written out, to 12 digits at most.
        const QString quoted = read && static_cast<float>(*read) == static_cast<float>(typed)
                                   ? text
                                   : QString::number(typed, 'g', 12);
        // The present start goes back into the field before the message is shown.
        FedtStartYear->SetAsInteger(calendar.Display().Start1Year());
        UserInterface().ShowMessage(
            QStringLiteral("%1 is not a start year: the run lies within the years %2 to %3, so it starts "
                           "between %2 and %4.")
                .arg(quoted)
                .arg(FirstYear)
                .arg(LastYear)
                .arg(latest));
        FedtStartYear->Refuse();
        return;
    }
    const int year = FedtStartYear->AsInteger();
    if (year != was) {
        if (Refused())
            return;
        UndoLog.Add(QStringLiteral("Change Start Year"));
        FFarm->SaveSnapshot();
        // The run and the display range get the same start year. Going from 2021 to 2023 then
        // passes 2 to MoveYear, and an earlier year passes a negative number.
        calendar.Run().SetStart1Year(year);
        calendar.Display().SetStart1Year(year);
        FFarm->MoveYear(year - was);
        FFarm->TaxYears().TouchCurrentYear();
    }
    // Reached for an unchanged year as well, not only after a move.
    FFarm->TouchAll();
}

void TFrameFarmProperties::edtFarmClassValidate()
{
    // An index without a class gives -1, and the farm keeps the class it has.
    const int farmClass = FarmClassOfItem(FedtFarmClass->ItemIndex());
    if (FFarm && farmClass >= 0 && farmClass != FFarm->FarmClass() && !Refused())
        FFarm->SetFarmClass(farmClass);
}

void TFrameFarmProperties::cbxIncludeInReportsClick()
{
    // A choice of the compare reports, which no scenario's figures follow
    // and no file keeps.
    if (FFarm)
        FFarm->SetIncludeInReports(FcbxIncludeInReports->isChecked());
}

void TFrameFarmProperties::edtAusModelClick()
{
    // A refusal loads the page again, which sets the box back to the farm's own setting.
    if (!FFarm || Refused())
        return;
    FFarm->SetUseAusModel(FedtAusModel->isChecked());
    FFarm->TouchAll();
}

// Months is a step, except that 0 clears the current month. With no current month, a step in
// either direction sets the run's first month, so the first double click on Panel1 or Panel2 has
// the same result and later ones move by a month.
void TFrameFarmProperties::MoveCurrentMonth(int Months)
{
    if (!FFarm || Refused())
        return;
    TCalendar& calendar = *FFarm->Cal();
    const int current = calendar.Current1Code();
    if (Months == 0)
        calendar.SetCurrent1Code(0);
    else if (current <= 0)
        calendar.SetCurrent1Code(calendar.Run().Start1Code());
    else
        calendar.SetCurrent1Code(AddMonthsToCode(current, Months));
    FFarm->TouchAll();
}

void TFrameFarmProperties::Panel1DblClick()
{
    MoveCurrentMonth(1);
}

void TFrameFarmProperties::Panel2DblClick()
{
    MoveCurrentMonth(-1);
}

void TFrameFarmProperties::Panel3DblClick()
{
    MoveCurrentMonth(0);
}
