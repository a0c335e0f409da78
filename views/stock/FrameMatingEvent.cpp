/*
 * Builds the part that the stage panels of a mating share: a caption, a date edit and the mated
 * dams' field on a raised panel, with helpers for descendants to create, bound, fill and place
 * their own figures. The host sets the mating and the flags first; Refresh then turns those flags
 * into colours, date format and read-only state. Dates set by code run inside a TFillScope, whose
 * counter keeps the date edit's handler from calling DateChange. Between fields and mating an
 * absent figure travels as a negative number: an empty field is read as -1, and a negative actual
 * is shown as an empty field.
 */
#include "views/stock/FrameMatingEvent.h"

#include "controls/fields/NumPanel.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/General.h"
#include "events/mating/Mating.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "shell/frames/ScenarioLock.h"
#include "views/stock/EditorFields.h"
#include "views/stock/FrmMatedEwes.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The width of the figure fields of the three columns.
constexpr int MatingValueWidth = 49;

} // namespace

// Sheep and deer have their own word; every other species, beef and dairy included, falls to the
// default.
QString MatedCaption(TSpecies Species)
{
    switch (Species) {
    case spSheep:
        return QStringLiteral("Mated Ewes");
    case spDeer:
        return QStringLiteral("Mated Hinds");
    default:
        return QStringLiteral("Mated Cows");
    }
}

// FPanel1 must be initialised before the grid and the fields, which are built on it. The
// constructor puts none of them into the grid; a descendant does that through Grid().
TFrameMatingEvent::TFrameMatingEvent(QWidget* Parent)
    : QFrame(Parent), FDateFormat(QStringLiteral("dd mmm yy")), FPanel1(new QFrame(this)),
      FGrid(new QGridLayout(FPanel1)), FlblCaption(new QLabel(FPanel1)), FedtDate(new TTavlDateEdit(FPanel1)),
      FedtMateNum(
          EditorNumField(FPanel1, "edtMateNum", QStringLiteral("Mated Ewes"), qkHeadCount, 0, 160, 77))
{
    PaintBackground(this, clBtnFace);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(FPanel1);
    FPanel1->setObjectName(QStringLiteral("Panel1"));
    FPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FPanel1->setLineWidth(1);
    FGrid->setContentsMargins(4, 3, 4, 3);
    FGrid->setHorizontalSpacing(4);
    FGrid->setVerticalSpacing(2);
    FlblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = FlblCaption->font();
    bold.setBold(true);
    FlblCaption->setFont(bold);
    FedtDate->setObjectName(QStringLiteral("edtDate"));
    FedtDate->SetFormat(FDateFormat);
    FedtDate->SetSelectOnly(true);
    FedtDate->SetYearPaging(false);
    FedtDate->setFixedWidth(80);
    // SetDate, SetDateMin and SetDateMax also change the edit's date, so without the Filling test
    // a mere refresh could be written back as a user's edit.
    FedtDate->SetOnChange(Guarded([this] {
        if (!Filling())
            DateChange();
    }));
    FedtMateNum->SetEllipsis(true);
    FedtMateNum->SetOnEllipsisClick(Guarded([this] { edtMateNumEllipsisClick(); }));
}

// Tests the lock alone, unlike Kept: a panel that the host merely made read-only still opens its
// dialogs.
bool TFrameMatingEvent::RefusedAsLocked() const
{
    return RefusedWhen(FLocked);
}

void TFrameMatingEvent::edtMateNumEllipsisClick()
{
    if (!FMating || RefusedAsLocked())
        return;
    TfrmMatedEwes dialog(this);
    dialog.SetMating(FMating);
    // The field's geometry is relative to FPanel1, hence the mapping from there. The dialog is
    // placed 20 pixels left of the field's right edge: a field at x 4 and 160 wide gives 4 + 140 =
    // 144.
    dialog.PlaceAt(
        FPanel1->mapToGlobal(FedtMateNum->geometry().topLeft() + QPoint(FedtMateNum->width() - 20, 0)));
    dialog.exec();
}

TFrameMatingEvent::~TFrameMatingEvent()
{
    // Closing takes the focus from a field, which must not write through a
    // panel that is going.
    FedtDate->SetOnChange({});
    // The child fields still exist here, since QWidget deletes its children after this body;
    // fields made by descendants are therefore found and silenced too.
    for (TEditPanel* field : Fields())
        field->SetOnValidate({});
}

// The search goes through all levels below the panel, so a descendant's fields are found without
// being registered anywhere.
std::vector<TEditPanel*> TFrameMatingEvent::Fields() const
{
    std::vector<TEditPanel*> fields;
    for (QWidget* widget : findChildren<QWidget*>())
        if (auto* field = dynamic_cast<TEditPanel*>(widget))
            fields.push_back(field);
    return fields;
}

void TFrameMatingEvent::TidyUp()
{
    if (!FMating)
        return;
    for (TEditPanel* field : Fields())
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}

QString TFrameMatingEvent::Caption() const
{
    return FlblCaption->text();
}

void TFrameMatingEvent::SetCaption(const QString& Value)
{
    FlblCaption->setText(Value);
}

TDateTime TFrameMatingEvent::Date() const
{
    return FedtDate->Date();
}

void TFrameMatingEvent::SetDate(TDateTime Value)
{
    const TFillScope filling(*this);
    FedtDate->SetDate(Value);
}

TDateTime TFrameMatingEvent::DateMin() const
{
    return FedtDate->Min();
}

void TFrameMatingEvent::SetDateMin(TDateTime Value)
{
    // The date is raised before the limit is set, so the edit does not hold a date below its new
    // minimum. Lowering the minimum later does not bring the earlier date back.
    const TFillScope filling(*this);
    if (FedtDate->Date() < Value)
        FedtDate->SetDate(Value);
    FedtDate->SetMin(Value);
}

TDateTime TFrameMatingEvent::DateMax() const
{
    return FedtDate->Max();
}

void TFrameMatingEvent::SetDateMax(TDateTime Value)
{
    // Mirror of SetDateMin: a date past the new maximum is pulled down to it first, without
    // counting as an edit.
    const TFillScope filling(*this);
    if (FedtDate->Date() > Value)
        FedtDate->SetDate(Value);
    FedtDate->SetMax(Value);
}

TMob* TFrameMatingEvent::OwnerMob() const
{
    return FMating ? FMating->Ancestor<TMob>() : nullptr;
}

TSpecies TFrameMatingEvent::Species() const
{
    const TMob* mob = OwnerMob();
    return mob ? mob->Species() : spSheep;
}

bool TFrameMatingEvent::ShortTermRun() const
{
    const TFarm* farm = FMating ? FindFarm(FMating) : nullptr;
    return !farm || !farm->General().LongTerm();
}

// Answers 0 when there is no mating or it has no calendar, as RunEnd does, so a caller comparing
// dates must allow for that.
TDateTime TFrameMatingEvent::RunStart() const
{
    TCalendar* calendar = FMating ? FMating->Cal() : nullptr;
    return calendar ? calendar->Run().StartDate() : 0;
}

TDateTime TFrameMatingEvent::RunEnd() const
{
    TCalendar* calendar = FMating ? FMating->Cal() : nullptr;
    return calendar ? calendar->Run().EndDate() : 0;
}

void TFrameMatingEvent::Refresh()
{
    PaintBackground(this, FHighlight ? clBtnHighlight : clBtnFace);
    PaintBackground(FPanel1, FHighlight ? clBtnHighlight : clBtnFace);
    FTextCol = FHighlight ? clWindowText : clGrayText;
    PaintText(FlblCaption, FTextCol);
    SetTextColor(FedtMateNum, FTextCol);
    // The year is dropped only when both flags are set: "12 Apr" for a mixed-age mob of a
    // long-term farm, with the year added in the other cases.
    FDateFormat = FLongTerm && FMixedAge ? QStringLiteral("dd mmm") : QStringLiteral("dd mmm yy");
    FedtDate->SetFormat(FDateFormat);
    // FIsEvent closes the date alone. Kept leaves that flag out, so the figures of an event's
    // panel can stay editable.
    const bool readOnly = FReadOnly || FLocked || FIsEvent;
    FedtDate->SetReadOnly(readOnly);
    QPalette palette = FedtDate->palette();
    palette.setColor(QPalette::Base, ColorToQColor(readOnly ? clReadOnlyField : clWindow));
    FedtDate->setPalette(palette);
    FedtMateNum->SetCaption(MatedCaption(Species()));
    FedtMateNum->setVisible(!FDateOnly);
}

// A captioned field is 49 + 72 = 121 wide and a bare one 49. Missing must be true for a field that
// ShowValue is to leave empty.
TNumPanel* TFrameMatingEvent::ValueField(const char* Name, const QString& Caption, TQuantityKind Kind,
                                         int Decimals, bool Missing)
{
    const int width = Caption.isEmpty() ? MatingValueWidth : MatingValueWidth + 72;
    TNumPanel* field = EditorNumField(FPanel1, Name, Caption, Kind, Decimals, width, MatingValueWidth);
    if (Missing)
        field->SetAllowMissing(true);
    return field;
}

void TFrameMatingEvent::HoldTo(std::initializer_list<TNumPanel*> Fields, float Max)
{
    for (TNumPanel* field : Fields) {
        field->SetRangeMin(0);
        field->SetRangeMax(Max);
    }
}

// The product is taken in double, so a large mob cannot overflow 32 bits. If MaxYoungPct were 300,
// 200 dams would allow 200 * 300 / 100 = 600 young. The fallback is the largest float below 2^31,
// as 2^31 - 1 itself would round up out of range.
void TFrameMatingEvent::HoldCountsTo(std::initializer_list<TNumPanel*> Fields, std::int32_t Mated)
{
    // Before the run knows the dams, a count is held to 32 bits alone.
    HoldTo(Fields, Mated > 0 ? static_cast<float>(Mated * double(MaxYoungPct) / 100) : 2147483520.0f);
}

QLabel* TFrameMatingEvent::TextLabel(const char* Name, const QString& Text)
{
    return EditorLabel(FPanel1, Name, Text);
}

TJoinBar* TFrameMatingEvent::JoinBar(const char* Name, std::vector<TEditPanel*> Fields)
{
    auto* bar = new TJoinBar(FPanel1, std::move(Fields));
    bar->setObjectName(QLatin1String(Name));
    return bar;
}

// A field that does not allow missing values shows Value even when Missing is set.
void TFrameMatingEvent::ShowValue(TNumPanel* Field, float Value, bool Missing)
{
    if (Missing && Field->AllowMissing())
        Field->SetIsMissing(true);
    else
        Field->SetValue(Value);
}

// -1 keeps an empty field apart from a typed 0, which is a real figure.
float TFrameMatingEvent::ValueOrNone(TNumPanel* Field)
{
    return Field->IsMissing() ? -1.0f : Field->Value();
}

float TFrameMatingEvent::WholeOrNone(TNumPanel* Field)
{
    return Field->IsMissing() ? -1.0f : std::round(Field->Value());
}

// A field keeps a separate font for its read-only state; both are set, or the bold would vanish
// once the field is locked.
void TFrameMatingEvent::SetBold(TEditPanel* Field, bool Bold)
{
    SetFieldBold(Field, Bold);
    TControlFont font = Field->ReadOnlyFont();
    font.Font.setBold(Bold);
    Field->SetReadOnlyFont(font);
}

void TFrameMatingEvent::SetTextColor(TEditPanel* Field, TColor Color)
{
    TControlFont font = Field->Font();
    font.Color = Color;
    Field->SetFont(font);
}

void TFrameMatingEvent::PlaceRow(int Row, TNumPanel* Model, TNumPanel* User, TNumPanel* Actual)
{
    // Taking the fields out first lets a row be placed again after SimpleMode changes, without a
    // field standing in two cells.
    for (QWidget* field :
         {static_cast<QWidget*>(Model), static_cast<QWidget*>(User), static_cast<QWidget*>(Actual)})
        FGrid->removeWidget(field);
    FGrid->addWidget(Model, Row, 1, Qt::AlignRight);
    if (FSimpleMode) {
        FGrid->addWidget(Actual, Row, 2);
    } else {
        FGrid->addWidget(User, Row, 2);
        FGrid->addWidget(Actual, Row, 3);
    }
}

// With Model 95, User 110 and no actual, the full row shows 95, 110 and an empty field; in simple
// mode the model's field shows 110. A User of 0 counts as an override there, since only negative
// values mean none.
void TFrameMatingEvent::ShowFigure(TNumPanel* Model, TNumPanel* User, TNumPanel* Actual,
                                   const TStageFigure& Figure) const
{
    Model->SetValue(FSimpleMode && Figure.User >= 0 ? Figure.User : Figure.Model);
    ShowValue(User, Figure.User, Figure.NoUser);
    ShowValue(Actual, Figure.Actual, Figure.Actual < 0);
    SetBold(User, !Figure.NoUser && Figure.Chosen);
}
