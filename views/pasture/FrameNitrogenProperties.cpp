/*
 * Lets the user edit the selected nitrogen application through a panel of fields. A number or date
 * entry runs its validate method, which writes to the application unless the plan is locked, and
 * LoadFields then reads all those fields back, so that derived figures follow and a refused entry
 * gives way to the kept one. The comment goes its own way: typing only sets FCommentChanged, and
 * the text is stored when the box loses focus or in TidyUp. FFilling is set while code fills the
 * controls, so that the callbacks this sets off write nothing back.
 */
#include "views/pasture/FrameNitrogenProperties.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/fields/UnreadTyping.h"
#include "core/app/TextRoutines.h"
#include "core/calendar/Calendar.h"
#include "pasture/land/Block.h"
#include "pasture/land/Nitrogen.h"
#include "shell/main/Guard.h"
#include "views/pasture/ViewTools.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

constexpr int NitrogenRowHeight = 21;
// Rows are 24 pixels apart and 21 high, which leaves 3 between them. Row 4, for example, starts at
// 5 + 4 * 24 = 101.
constexpr int NitrogenRowStep = 24;
constexpr TColor ReadOnlyDateColor = 14745599;

// Dates count days from 30 December 1899, and a time of day is dropped. Date 2 is 1 January 1900,
// and one month on gives 33, 1 February. QDate shortens to the month's last day where needed: six
// months before 31 August is the end of February.
TDateTime AddMonths(TDateTime Date, int Months)
{
    const QDate base = QDate(1899, 12, 30).addDays(static_cast<qint64>(Date));
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(base.addMonths(Months)));
}

// Zero is to show as a figure, because a rate or an area of zero is something the user has to see.
void ShowNumber(TNumPanel* Field, float Value)
{
    Field->SetDisplayZero(true);
    Field->SetValue(Value);
}

// Changes only the colour in a copy of the field's font, so that its other settings survive.
void SetTextRed(TNumPanel* Field, bool Red)
{
    TControlFont font = Field->FieldFont();
    font.Color = Red ? clRed : clWindowText;
    Field->SetFieldFont(font);
}

} // namespace

// The number fields start as null and are made in the body by NumberField. Those given nullptr as
// their last argument have no callback and only show a figure.
TFrameNitrogenProperties::TFrameNitrogenProperties(QWidget* Parent)
    : TFrameProperties(Parent), FedtName(new TStringPanel(PanelFront())), FedtArea(nullptr),
      FedtDate(new TTavlDateEdit(PanelFront())), FedtMaxArea(nullptr), FedtRate(nullptr), FedtAmount(nullptr),
      FedtResponse(nullptr), FedtCostApplies(new QCheckBox(QStringLiteral("Cost Applies"), PanelFront())),
      FedtDuration(nullptr), FedtModelCost(nullptr), FedtActualCost(nullptr),
      FedtComment(new QPlainTextEdit(PanelFront()))
{
    SetPageName(QStringLiteral("Nitrogen Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetEditable(true);
    SetMiniature(true);
    SetShowPopout(false);
    PanelBack()->resize(440, 270);

    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtName->SetCaption(QStringLiteral("Name"));
    FedtName->setGeometry(4, 5, 200, NitrogenRowHeight);
    FedtName->SetFieldWidth(100);
    FedtName->SetOnValidate([this](QObject*) { RunGuarded([this] { edtNameValidate(); }); });
    FedtArea = NumberField("edtArea", QStringLiteral("Area"), qkArea, QStringLiteral("ha"), 1, 4,
                           5 + NitrogenRowStep, &TFrameNitrogenProperties::edtAreaValidate);
    (new QLabel(QStringLiteral("Date"), PanelFront()))
        ->setGeometry(4, 5 + 2 * NitrogenRowStep, 60, NitrogenRowHeight);
    FedtDate->setObjectName(QStringLiteral("edtDate"));
    FedtDate->setGeometry(94, 5 + 2 * NitrogenRowStep, 110, NitrogenRowHeight);
    FedtDate->SetFormat(QStringLiteral("dd mmm yy"));
    FedtDate->SetSelectOnly(true);
    FedtDate->SetOnChange([this](QObject*) { RunGuarded([this] { edtDateValidate(); }); });
    FedtMaxArea = NumberField("edtMaxArea", QStringLiteral("Block Area"), qkArea, QStringLiteral("ha"), 1, 4,
                              5 + 3 * NitrogenRowStep, nullptr);
    FedtRate = NumberField("edtRate", QStringLiteral("Rate"), qkNitrogenRate, QStringLiteral("kgN/ha"), 0, 4,
                           5 + 4 * NitrogenRowStep, &TFrameNitrogenProperties::edtRateValidate);
    FedtAmount = NumberField("edtAmount", QStringLiteral("Total Amount"), qkWeightTotal,
                             QStringLiteral("kgN"), 0, 4, 5 + 5 * NitrogenRowStep, nullptr);
    FedtResponse =
        NumberField("edtResponse", QStringLiteral("Response"), qkNitrogenResponse, QStringLiteral("kgDM/kgN"),
                    0, 220, 5, &TFrameNitrogenProperties::edtResponseValidate);
    FedtCostApplies->setObjectName(QStringLiteral("edtCostApplies"));
    FedtCostApplies->setGeometry(220, 5 + NitrogenRowStep, 200, NitrogenRowHeight);
    // The box only shows the application's flag, which LoadFields fills in.
    FedtCostApplies->setEnabled(false);
    FedtDuration = NumberField("edtDuration", QStringLiteral("Duration"), qkDays, QStringLiteral("days"), 0,
                               220, 5 + 2 * NitrogenRowStep, &TFrameNitrogenProperties::edtDurationValidate);
    (new QLabel(QStringLiteral("Model"), PanelFront()))
        ->setGeometry(320, 5 + 3 * NitrogenRowStep, 50, NitrogenRowHeight);
    (new QLabel(QStringLiteral("Actual"), PanelFront()))
        ->setGeometry(380, 5 + 3 * NitrogenRowStep, 50, NitrogenRowHeight);
    FedtModelCost = NumberField("edtModelCost", QStringLiteral("Total Cost $"), qkMoney, QString(), 0, 220,
                                5 + 4 * NitrogenRowStep, nullptr);
    FedtActualCost = NumberField("edtActualCost", QString(), qkMoney, QString(), 0, 370,
                                 5 + 4 * NitrogenRowStep, &TFrameNitrogenProperties::edtActualCostValidate);
    // Narrower than NumberField makes its fields, and without a caption: it shares a row with the
    // model cost, under the Model and Actual headings.
    FedtActualCost->resize(64, NitrogenRowHeight);
    FedtActualCost->SetFieldWidth(60);
    // A cost that was never entered is kept apart from a cost of zero.
    FedtActualCost->SetAllowMissing(true);
    // These three are worked out elsewhere. LoadFields never opens them, so read-only set here
    // lasts.
    for (TNumPanel* shown : {FedtMaxArea, FedtAmount, FedtModelCost})
        shown->SetReadOnly(true);
    // An application lasts from one day to the most its block map draws.
    FedtDuration->SetRangeMin(1);
    FedtDuration->SetRangeMax(static_cast<float>(TNitrogen::MaxDays));
    // An application keeps its rate, response and duration when a figure
    // past its limits is typed: the limit is no figure the user meant.
    for (TNumPanel* field : {FedtRate, FedtResponse, FedtDuration})
        field->SetRefusesBeyondRange(true);

    (new QLabel(QStringLiteral("Comment:"), PanelFront()))->setGeometry(4, 5 + 6 * NitrogenRowStep, 80, 16);
    FedtComment->setObjectName(QStringLiteral("edtComment"));
    FedtComment->setGeometry(4, 5 + 6 * NitrogenRowStep + 18, 430, 70);
    FedtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Filling the box emits textChanged as typing does; FFilling tells the two apart.
    connect(FedtComment, &QPlainTextEdit::textChanged, this, [this] {
        if (!FFilling)
            FCommentChanged = true;
    });
    // The box has no signal for losing focus, so eventFilter watches for it and stores the
    // comment.
    FedtComment->installEventFilter(this);
    GuardCodePage(*FedtComment);
}

// The callbacks capture this frame, while the child controls are deleted only after this
// destructor's body, by the base classes. A focus change or a late validation in between would
// reach a half-destroyed object, so each callback is taken off first. A new field with a callback
// has to be added here.
TFrameNitrogenProperties::~TFrameNitrogenProperties()
{
    FedtComment->removeEventFilter(this);
    FedtComment->disconnect(this);
    FedtDate->SetOnChange(nullptr);
    for (TEditPanel* field : std::initializer_list<TEditPanel*>{FedtName, FedtArea, FedtRate, FedtResponse,
                                                                FedtDuration, FedtActualCost})
        field->SetOnValidate(nullptr);
    DetachControls(*this);
}

// Makes one captioned number field, owned by the front panel. The method pointer is captured by
// value, so the callback can run it long after this call; a null pointer leaves the field without
// one. Size and entry width are defaults that the caller may change afterwards.
TNumPanel* TFrameNitrogenProperties::NumberField(const char* Name, const QString& Caption, TQuantityKind Kind,
                                                 const QString& Suffix, int Decimals, int X, int Y,
                                                 void (TFrameNitrogenProperties::*Validate)())
{
    auto* field = new TNumPanel(PanelFront());
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetSuffix(Suffix);
    field->SetDecimals(Decimals);
    field->setGeometry(X, Y, 200, NitrogenRowHeight);
    field->SetFieldWidth(110);
    if (Validate)
        field->SetOnValidate(
            [this, Validate](QObject*) { RunGuarded([this, Validate] { (this->*Validate)(); }); });
    return field;
}

// Gives nullptr when nothing, or something other than a nitrogen application, is selected, so
// callers test the result.
TNitrogen* TFrameNitrogenProperties::Nitrogen() const
{
    return dynamic_cast<TNitrogen*>(SelObject());
}

bool TFrameNitrogenProperties::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FedtComment && Event->type() == QEvent::FocusOut)
        RunGuarded([this] { edtCommentExit(); });
    // The event is passed on after the comment is stored, so that the box still handles its own
    // loss of focus.
    return TFrameProperties::eventFilter(Watched, Event);
}

void TFrameNitrogenProperties::Refresh()
{
    TFrameProperties::Refresh();
    setVisible(true);
    EnablePrintExport(false, false);
    TNitrogen* nitrogen = Nitrogen();
    if (!nitrogen)
        return;
    if (const TCalendar* calendar = Cal()) {
        // Dates may start six months before the run: for a run from 1 July, from 1 January. The
        // limits are set before LoadFields puts the date in.
        FedtDate->SetMin(AddMonths(calendar->Run().StartDate(), -6));
        FedtDate->SetMax(calendar->Run().EndDate());
    }
    // The earlier value is kept and put back below, so that a refresh inside another fill does not
    // end that fill's guard.
    const bool filling = std::exchange(FFilling, true);
    // A comment being typed stays until it is left: the refresh that an
    // earlier change brings does not take it away.
    const bool typing = FCommentChanged && HasTypingFocus(*FedtComment);
    // The comment shown again where the box holds it already (after a
    // save) leaves the box as it is, its cursor where the user left it.
    if (!typing) {
        if (FedtComment->toPlainText() != nitrogen->Comment())
            FedtComment->setPlainText(nitrogen->Comment());
        FedtComment->document()->setModified(false);
    }
    // Read-only rather than disabled, so that a long comment can still be scrolled and copied.
    const bool closed = Locked() || !Editable();
    FedtComment->setReadOnly(closed);
    FedtComment->setStyleSheet(closed ? QStringLiteral("QPlainTextEdit { background: palette(button); }")
                                      : QStringLiteral("QPlainTextEdit { background: white; }"));
    FFilling = filling;
    // A comment stays pending only where the typed text was left in the box. Elsewhere the box now
    // shows the stored comment and there is nothing to save.
    FCommentChanged = typing;
    LoadFields();
}

// Fills each field except the comment, which Refresh handles because it may hold unsaved typing.
// Run after each number or date entry, it also brings amount, model cost and the red zeros up to
// date.
void TFrameNitrogenProperties::LoadFields()
{
    TNitrogen* nitrogen = Nitrogen();
    if (!nitrogen)
        return;
    const bool filling = std::exchange(FFilling, true);
    const bool locked = Locked();
    ShowNumber(FedtDuration, static_cast<float>(nitrogen->Days()));
    FedtDate->SetDate(nitrogen->Date1());
    ShowNumber(FedtRate, nitrogen->Rate());
    SetTextRed(FedtRate, nitrogen->Rate() == 0);
    ShowNumber(FedtResponse, nitrogen->Response());
    const TBlock* block = nitrogen->Block();
    // An application without a block shows a block area of 0.
    ShowNumber(FedtMaxArea, block ? block->Area() : 0);
    FedtName->SetText(nitrogen->Name());
    ShowNumber(FedtArea, nitrogen->Area());
    SetTextRed(FedtArea, nitrogen->Area() == 0);
    ShowNumber(FedtAmount, nitrogen->Amount());
    ShowNumber(FedtModelCost, nitrogen->ModelCost());
    TMissingSingle& actual = nitrogen->ActualCost();
    // A missing cost is shown as missing and not as 0, and its value is read only when there is
    // one.
    FedtActualCost->SetIsMissing(actual.Missing());
    if (!actual.Missing())
        ShowNumber(FedtActualCost, actual.Value());
    FedtCostApplies->setChecked(nitrogen->CostApplies());
    // The actual cost is the application's cost, and a locked scenario
    // keeps its names as the tree keeps them.
    FedtName->SetReadOnly(locked);
    // The derived figures are left out of this list on purpose, as they stay read-only in an open
    // plan too.
    for (TNumPanel* field : {FedtRate, FedtResponse, FedtDuration, FedtArea, FedtActualCost})
        field->SetReadOnly(locked);
    FedtDate->SetReadOnly(locked);
    QPalette palette = FedtDate->palette();
    palette.setColor(QPalette::Base,
                     locked ? ColorToQColor(ReadOnlyDateColor) : palette.color(QPalette::Window));
    if (!locked)
        palette.setColor(QPalette::Base, Qt::white);
    FedtDate->setPalette(palette);
    FFilling = filling;
}

void TFrameNitrogenProperties::TidyUp()
{
    TFrameProperties::TidyUp();
    // Asked before the application: an undone one is gone by now.
    if (FCommentChanged)
        edtCommentExit();
}

// Reached both from the box losing focus and from TidyUp. FCommentChanged makes the second of two
// calls do nothing.
void TFrameNitrogenProperties::edtCommentExit()
{
    TNitrogen* nitrogen = Nitrogen();
    if (!nitrogen || !FCommentChanged)
        return;
    // Cleared before the setter runs, so that a refresh it sets off does not take the comment for
    // one still being typed.
    FCommentChanged = false;
    nitrogen->SetComment(FedtComment->toPlainText());
    // What the box holds is the application's now: nothing typed is left to save.
    FedtComment->document()->setModified(false);
}

// Reads back only its own field and not all of them, unlike the number and date entries.
void TFrameNitrogenProperties::edtNameValidate()
{
    TNitrogen* nitrogen = Nitrogen();
    if (!nitrogen || FFilling || Locked())
        return;
    nitrogen->SetName(TypedName(FedtName->Text()));
    // The field reads the name as it is kept.
    FedtName->SetText(nitrogen->Name());
}

// The reload runs even when the write was skipped, so that the field returns to the date the
// application has.
void TFrameNitrogenProperties::edtDateValidate()
{
    if (TNitrogen* nitrogen = Nitrogen(); nitrogen && !FFilling && !Locked())
        nitrogen->SetDate1(FedtDate->Date());
    LoadFields();
}

void TFrameNitrogenProperties::edtRateValidate()
{
    if (TNitrogen* nitrogen = Nitrogen(); nitrogen && !FFilling && !Locked())
        nitrogen->SetRate(FedtRate->Value());
    LoadFields();
}

void TFrameNitrogenProperties::edtResponseValidate()
{
    if (TNitrogen* nitrogen = Nitrogen(); nitrogen && !FFilling && !Locked())
        nitrogen->SetResponse(FedtResponse->Value());
    LoadFields();
}

// Days are whole numbers, hence AsInteger; the field's range of 1 to MaxDays has been set in the
// constructor.
void TFrameNitrogenProperties::edtDurationValidate()
{
    if (TNitrogen* nitrogen = Nitrogen(); nitrogen && !FFilling && !Locked())
        nitrogen->SetDays(FedtDuration->AsInteger());
    LoadFields();
}

// A new area also changes what the reload shows beside it, such as the red of a zero area.
void TFrameNitrogenProperties::edtAreaValidate()
{
    if (TNitrogen* nitrogen = Nitrogen(); nitrogen && !FFilling && !Locked())
        nitrogen->SetArea(FedtArea->Value());
    LoadFields();
}

void TFrameNitrogenProperties::edtActualCostValidate()
{
    if (TNitrogen* nitrogen = Nitrogen(); nitrogen && !FFilling && !Locked()) {
        // A reference into the application, so that the changes below go straight to its cost. An
        // emptied field marks the cost missing, while a typed 0 is kept as a real cost.
        TMissingSingle& actual = nitrogen->ActualCost();
        if (FedtActualCost->IsMissing())
            actual.SetMissing(true);
        else
            actual.SetValue(FedtActualCost->Value());
    }
    LoadFields();
}
