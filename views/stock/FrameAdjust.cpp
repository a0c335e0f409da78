/*
 * Edits an adjustment event through three pairs of fields, an action beside a value, for the head
 * count, the live weight and the fleece weight, with a further list for the part of the mob
 * adjusted. The constructor builds the fields and ties each to a validate handler; Refresh fills
 * them from the event and each handler writes one field back into it. Every handler looks the
 * event up afresh through Adjust() and does nothing when there is none. It also reports its field
 * with SetLastUsedControl before it writes.
 */
#include "views/stock/FrameAdjust.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "events/husbandry/Adjust.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"
#include "views/stock/EditorFields.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Adults come first and offspring second, because the list index decides the part: 0 is saMain, 1
// is saMinor. Without a mob the sheep words serve, and a species other than sheep or deer gets the
// cattle words.
std::pair<QString, QString> PartWords(const TMob* Mob)
{
    switch (Mob ? Mob->Species() : spSheep) {
    case spSheep:
        return {QStringLiteral("Ewes"), QStringLiteral("Lambs")};
    case spDeer:
        return {QStringLiteral("Hinds"), QStringLiteral("Fawns")};
    default:
        return {QStringLiteral("Cows"), QStringLiteral("Calves")};
    }
}

// A weight is either reset or left.
void SelectReset(TListPanel* Action, TNumPanel* Value, TAdjustField& Field)
{
    // This holds only for a list of exactly two entries, None and Reset to. The number's action
    // has four, so Refresh sets that one by itself.
    Action->SetItemIndex(Field.Any() ? 1 : 0);
    Value->SetValue(Field.Amount());
    Value->SetEnabled(Field.Any());
}

} // namespace

TFrameAdjust::TFrameAdjust(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FedtApplyTo(EditorListField(Panel3(), "edtApplyTo", QStringLiteral("Apply to"))),
      FedtNumAction(EditorListField(Panel3(), "edtNumAction", QString(), 110, 100)),
      FedtNumValue(EditorNumField(Panel3(), "edtNumValue", QString(), qkHeadCount, 0, 70, 66)),
      FedtLwtAction(EditorListField(Panel3(), "edtLwtAction", QString(), 110, 100)),
      FedtLwtValue(EditorNumField(Panel3(), "edtLwtValue", QString(), qkLiveWeight, 1, 70, 66)),
      FedtFwtAction(EditorListField(Panel3(), "edtFwtAction", QString(), 110, 100)),
      FedtFwtValue(EditorNumField(Panel3(), "edtFwtValue", QString(), qkProductWeight, 2, 70, 66))
{
    SetPageName(QStringLiteral("Adjustment"));
    SetIncoming(false);
    FedtApplyTo->SetItems({QStringLiteral("Ewes"), QStringLiteral("Lambs")});
    FedtApplyTo->hide();
    // The order has to follow TAdjustAction: Refresh casts the action to an index and
    // edtNumActionValidate casts the index back, so Remove, third in the list, travels as the
    // value 2.
    FedtNumAction->SetItems({QStringLiteral("None"), QStringLiteral("Add"), QStringLiteral("Remove"),
                             QStringLiteral("Reset to")});
    for (TListPanel* action : {FedtLwtAction, FedtFwtAction})
        action->SetItems({QStringLiteral("None"), QStringLiteral("Reset to")});
    // Inserting from position 0 puts these fields above what the layout already holds. The list
    // takes 0, then each group takes a label and a row: 1 and 2, 3 and 4, 5 and 6.
    int at = 0;
    LeftLayout()->insertWidget(at++, FedtApplyTo);
    const struct
    {
        const char* Name;
        const char* Caption;
        TListPanel* Action;
        TNumPanel* Value;
    } groups[] = {{"lblNum", "Adjust Number", FedtNumAction, FedtNumValue},
                  {"lblLwt", "Adjust Live Weight", FedtLwtAction, FedtLwtValue},
                  {"lblFwt", "Adjust Fleece Weight", FedtFwtAction, FedtFwtValue}};
    for (const auto& group : groups) {
        LeftLayout()->insertWidget(at++, EditorLabel(Panel3(), group.Name, QLatin1String(group.Caption)));
        LeftLayout()->insertWidget(at++, EditorRow(Panel3(), "rowAdjust", {group.Action, group.Value}));
    }
    FedtApplyTo->SetOnValidate(Guarded([this] { edtApplyToValidate(); }));
    FedtNumAction->SetOnValidate(Guarded([this] { edtNumActionValidate(); }));
    FedtNumValue->SetOnValidate(Guarded([this] { edtNumValueValidate(); }));
    FedtLwtAction->SetOnValidate(Guarded([this] { edtLwtActionValidate(); }));
    FedtLwtValue->SetOnValidate(Guarded([this] { edtLwtValueValidate(); }));
    FedtFwtAction->SetOnValidate(Guarded([this] { edtFwtActionValidate(); }));
    FedtFwtValue->SetOnValidate(Guarded([this] { edtFwtValueValidate(); }));
}

TFrameAdjust::~TFrameAdjust() = default;

// Null when there is no event or it is of another kind, so callers must test the result.
TAdjust* TFrameAdjust::Adjust() const
{
    return dynamic_cast<TAdjust*>(Event());
}

void TFrameAdjust::Refresh()
{
    TFrameTransactionProperties::Refresh();
    TAdjust* adjust = Adjust();
    TMob* mob = Mob();
    const auto [adults, offspring] = PartWords(mob);
    FedtApplyTo->SetItems({adults, offspring});
    const bool fixed = !adjust || FrameLocked() || !adjust->CanEdit();
    for (TEditPanel* field :
         std::initializer_list<TEditPanel*>{FedtApplyTo, FedtNumAction, FedtNumValue, FedtLwtAction,
                                            FedtLwtValue, FedtFwtAction, FedtFwtValue})
        field->SetReadOnly(fixed);
    // The fields were made read-only above, so a view without an adjustment cannot be typed into
    // even though this return skips the filling.
    if (!adjust)
        return;
    FedtApplyTo->SetItemIndex(adjust->ApplyTo() == saMinor ? 1 : 0);
    FedtNumAction->SetItemIndex(static_cast<int>(adjust->Number().Action()));
    FedtNumValue->SetValue(adjust->Number().Amount());
    FedtNumValue->SetEnabled(adjust->Number().Any());
    // Sheep are weighed to a tenth and other species to the whole unit. Without a mob the field
    // takes no decimals either, although the words then are those for sheep.
    FedtLwtValue->SetDecimals(mob && mob->Species() == spSheep ? 1 : 0);
    SelectReset(FedtLwtAction, FedtLwtValue, adjust->Weight());
    SelectReset(FedtFwtAction, FedtFwtValue, adjust->FleeceWt());
}

void TFrameAdjust::edtApplyToValidate()
{
    if (TAdjust* adjust = Adjust()) {
        SetLastUsedControl(FedtApplyTo);
        adjust->SetApplyTo(FedtApplyTo->ItemIndex() == 1 ? saMinor : saMain);
    }
}

// A list with nothing selected gives a negative index, which must not be cast to an action, so the
// event is left as it was.
void TFrameAdjust::edtNumActionValidate()
{
    TAdjust* adjust = Adjust();
    const int index = FedtNumAction->ItemIndex();
    if (!adjust || index < 0)
        return;
    SetLastUsedControl(FedtNumAction);
    adjust->Number().SetAction(static_cast<TAdjustAction>(index));
}

void TFrameAdjust::edtNumValueValidate()
{
    if (TAdjust* adjust = Adjust()) {
        SetLastUsedControl(FedtNumValue);
        adjust->Number().SetAmount(FedtNumValue->Value());
    }
}

// Unlike the number's action, an index other than 1, no selection included, is stored as aaNone.
// Whether the value can be edited is not changed here but at the next Refresh.
void TFrameAdjust::edtLwtActionValidate()
{
    if (TAdjust* adjust = Adjust()) {
        SetLastUsedControl(FedtLwtAction);
        adjust->Weight().SetAction(FedtLwtAction->ItemIndex() == 1 ? aaReset : aaNone);
    }
}

void TFrameAdjust::edtLwtValueValidate()
{
    if (TAdjust* adjust = Adjust()) {
        SetLastUsedControl(FedtLwtValue);
        adjust->Weight().SetAmount(FedtLwtValue->Value());
    }
}

void TFrameAdjust::edtFwtActionValidate()
{
    if (TAdjust* adjust = Adjust()) {
        SetLastUsedControl(FedtFwtAction);
        adjust->FleeceWt().SetAction(FedtFwtAction->ItemIndex() == 1 ? aaReset : aaNone);
    }
}

void TFrameAdjust::edtFwtValueValidate()
{
    if (TAdjust* adjust = Adjust()) {
        SetLastUsedControl(FedtFwtValue);
        adjust->FleeceWt().SetAmount(FedtFwtValue->Value());
    }
}

// Stores a number still being typed when the view is tidied up. The event is looked up only after
// the base class has run, and a field that is not focused or not editable is passed over.
void TFrameAdjust::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (!Adjust())
        return;
    for (TNumPanel* field : {FedtNumValue, FedtLwtValue, FedtFwtValue})
        if (field->Focused() && field->Editable())
            field->ValidateIfChanged();
}
