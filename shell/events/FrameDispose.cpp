/*
 * Shows a dispose event as a From list, a sell rule, an optional keep rule and a drafting order,
 * and writes the user's edits back to it. Refresh takes the event from the base class into
 * FDispose and fills the lists from it; the validate handlers go the other way and do nothing
 * while FDispose is null. Lists and handlers share meaning by position: FSourceIndices maps the
 * From entries to source indices, and the rule lists keep a fixed order of verbs. Since the
 * wording of the rule lists depends on the drafting order and on whether the keep rule is active,
 * a change to either fills them again.
 */
#include "shell/events/FrameDispose.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "core/app/UserInterface.h"
#include "events/dispose/DisposeEvent.h"
#include "events/mating/MatingList.h"
#include "livestock/Mob.h"
#include "shell/events/EditorLook.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int FieldHeight = 21;

// The entries of From after "Whole Mob", by source index 1 to 7, for
// sheep, beef and deer.
const std::array<std::array<const char*, 7>, 3> SourceNames = {{
    {"Dry ewes", "Ewes w/lambs", "Lambs", "Ewe lambs", "Ram lambs", "Ewes in lamb", "Empty ewes"},
    {"Dry cows", "Cows w/calves", "Calves", "Heifer calves", "Bull calves", "Cows in calf", "Empty cows"},
    {"Dry hinds", "Hinds w/fawns", "Fawns", "Hind fawns", "Stag fawns", "Hinds in fawn", "Empty hinds"},
}};

// The row of SourceNames for the mob's species. Any species other than sheep or deer takes the
// beef wording.
std::size_t SpeciesRow(const TMob& Mob)
{
    switch (Mob.Species()) {
    case spSheep:
        return 0;
    case spDeer:
        return 2;
    default:
        return 1;
    }
}

TListPanel* ListField(QWidget* Parent, const char* Name, const QString& Caption, int Width, int FieldWidth)
{
    auto* field = new TListPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetCaption(Caption);
    field->SetReadOnlyColor(clReadOnlyField);
    field->setFixedSize(Width, FieldHeight);
    field->SetFieldWidth(FieldWidth);
    return field;
}

TNumPanel* AmountField(QWidget* Parent, const char* Name)
{
    auto* field = new TNumPanel(Parent);
    field->setObjectName(QLatin1String(Name));
    field->SetKind(qkHeadCount);
    field->SetDecimals(0);
    field->SetReadOnlyColor(clReadOnlyField);
    field->setFixedSize(58, FieldHeight);
    field->SetFieldWidth(58);
    return field;
}

// Puts a rule's list and its amount side by side in one widget, so that the pair can be hidden or
// moved as one. Both fields are taken over from their earlier parent.
QWidget* Row(QWidget* Parent, const char* Name, QWidget* List, QWidget* Amount)
{
    auto* row = new QWidget(Parent);
    row->setObjectName(QLatin1String(Name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    List->setParent(row);
    Amount->setParent(row);
    layout->addWidget(List);
    layout->addWidget(Amount);
    layout->addStretch(1);
    return row;
}

void ShowReadOnly(TEditPanel* Field, bool ReadOnly)
{
    Field->SetReadOnly(ReadOnly);
}

} // namespace

// The fields are made on Panel3 in the initialiser list; the two rows can only be built in the
// body, once the fields they take over exist.
TFrameDispose::TFrameDispose(QWidget* Parent)
    : TFrameTransactionProperties(Parent),
      FedtSource(ListField(Panel3(), "edtSource", QStringLiteral("From"), 200, 140)), FrowKeep(nullptr),
      FedtKeep(ListField(Panel3(), "edtKeep", QStringLiteral("Keep"), 140, 100)),
      FedtKeepAmt(AmountField(Panel3(), "edtKeepAmt")), FrowSell(nullptr),
      FedtSell(ListField(Panel3(), "edtSell", QStringLiteral("Sell"), 140, 100)),
      FedtSellAmt(AmountField(Panel3(), "edtSellAmt")),
      FedtDraft(ListField(Panel3(), "edtDraft", QString(), 200, 140)), FBevel(new QFrame(Panel3())),
      FedtEmptyDry(new QCheckBox(QStringLiteral("Treat as Empty/Dry"), Panel3()))
{
    SetIncoming(false);
    FrowKeep = Row(Panel3(), "rowKeep", FedtKeep, FedtKeepAmt);
    FrowSell = Row(Panel3(), "rowSell", FedtSell, FedtSellAmt);
    QVBoxLayout* left = LeftLayout();
    // Inserted from position 0, so these four stand above whatever the base class has already put
    // in the left layout. The line and the check box are appended at its end.
    int at = 0;
    for (QWidget* field :
         {static_cast<QWidget*>(FedtSource), FrowKeep, FrowSell, static_cast<QWidget*>(FedtDraft)})
        left->insertWidget(at++, field);
    FBevel->setObjectName(QStringLiteral("Bevel1"));
    FBevel->setFrameShape(QFrame::HLine);
    FBevel->setFrameShadow(QFrame::Sunken);
    left->addWidget(FBevel);
    FedtEmptyDry->setObjectName(QStringLiteral("edtEmptyDry"));
    left->addWidget(FedtEmptyDry);
    // Both start hidden; FillRuleLists shows them when the event calls for them.
    FrowKeep->hide();
    FedtEmptyDry->hide();

    FedtSource->SetOnValidate(Guarded([this] { edtSourceValidate(); }));
    FedtDraft->SetOnValidate(Guarded([this] { edtDraftValidate(); }));
    FedtSell->SetOnValidate(Guarded([this] { edtRuleValidate(FedtSell); }));
    FedtKeep->SetOnValidate(Guarded([this] { edtRuleValidate(FedtKeep); }));
    FedtSellAmt->SetOnValidate(Guarded([this] { edtAmountValidate(FedtSellAmt); }));
    FedtKeepAmt->SetOnValidate(Guarded([this] { edtKeepAmtValidate(); }));
    // The "+" on the sell amount and the "-" on the keep amount share one handler, which toggles
    // the keep rule.
    for (TNumPanel* amount : {FedtSellAmt, FedtKeepAmt})
        amount->SetOnEllipsisClick(Guarded([this] { edtEllipsisClick(); }));
    // clicked comes from the user's action only, whereas toggled would also answer the setChecked
    // in FillRuleLists.
    connect(FedtEmptyDry, &QCheckBox::clicked, this, [this] { RunGuarded([this] { edtEmptyDryClick(); }); });
    edtSold()->show();
}

TFrameDispose::~TFrameDispose() = default;

void TFrameDispose::AddField(QWidget* Field)
{
    // Below the sell rule, in the order the fields come.
    QVBoxLayout* left = LeftLayout();
    // With the sell row at position 2, the first added field goes to 3 and the second to 4, each
    // pushing the drafting list down. The count keeps later fields below earlier ones.
    left->insertWidget(left->indexOf(FrowSell) + 1 + FFieldsAdded++, Field);
}

// A temporary event locks the frame as well, whatever the base class says.
bool TFrameDispose::FrameLocked() const
{
    const TMobEvent* event = Event();
    return TFrameTransactionProperties::FrameLocked() || (event && event->Temporary());
}

void TFrameDispose::ForgetEvent()
{
    // From here on the handlers find no event and return without touching it.
    FDispose = nullptr;
    TFrameTransactionProperties::ForgetEvent();
}

// The base class goes first, then FDispose is set, because each Fill method reads it. The From
// list must be filled before its read-only state is decided, as that depends on the number of
// entries.
void TFrameDispose::Refresh()
{
    TFrameTransactionProperties::Refresh();
    // Null when there is no event or when it is of another kind; the fields are then emptied or
    // made read-only.
    FDispose = dynamic_cast<TDisposeEvent*>(Event());
    FillSourceList();
    FillDraftList();
    FillRuleLists();
    const bool locked = FrameLocked();
    const bool imported = FDispose && FDispose->CRS().Any();
    // A From list with nothing but "Whole Mob" offers no choice, so it is read-only too.
    ShowReadOnly(FedtSource, locked || FedtSource->ItemCount() < 2 || imported || !FDispose);
    ShowReadOnly(FedtDraft, locked || !FDispose);
    if (!FDispose)
        return;
    // The view follows the animals the event takes: offspring or dry adults. For other sources the
    // view is left as it was.
    if (FDispose->IsOffspring())
        SetViewOption(tvLambs);
    else if (FDispose->Source() == dpsDry)
        SetViewOption(tvEwes);
}

// Builds the From entries and, in step with them, FSourceIndices, which tells edtSourceValidate
// what each entry stands for. A mob that is pregnant but not lactating gets "Whole Mob" and the
// last two names, so the indices are 0, 6, 7 and entry 1 means source 6.
void TFrameDispose::FillSourceList()
{
    FSourceIndices.clear();
    QStringList items{QStringLiteral("Whole Mob")};
    FSourceIndices.push_back(0);
    TMob* mob = Mob();
    if (FDispose && mob) {
        const TDateTime date = FDispose->EventDate();
        const int present = FDispose->SourceIndex();
        // An event that already has a narrower source gets the longer list even if the mob cannot
        // be mated on that date; otherwise its source could not be shown.
        if (mob->CanBeMated(date) || FDispose->Source() != dpsAll) {
            TMatingList& matings = mob->Matings();
            const bool pregnant = matings.IsPregnant(date);
            // A mob that could have been lactating the day before the event counts as lactating
            // here.
            const bool lactating = matings.IsLactating(date) || matings.CouldBeLactating(date - 1);
            const auto& names = SourceNames[SpeciesRow(*mob)];
            for (int index = 1; index <= 7; ++index) {
                // Sources 1 to 5 need a lactating mob, 6 and 7 a pregnant one. The event's present
                // source is listed regardless, so that it does not silently turn into "Whole Mob".
                const bool shown = index <= 5 ? lactating : pregnant;
                if (shown || index == present) {
                    items << QLatin1String(names[static_cast<std::size_t>(index - 1)]);
                    FSourceIndices.push_back(index);
                }
            }
        }
    }
    FedtSource->SetItems(items);
    int selected = 0;
    if (FDispose) {
        for (std::size_t i = 0; i < FSourceIndices.size(); ++i)
            if (FSourceIndices[i] == FDispose->SourceIndex())
                selected = static_cast<int>(i);
    }
    FedtSource->SetItemIndex(selected);
}

void TFrameDispose::FillDraftList()
{
    FedtDraft->SetItems({QStringLiteral("Random"), QStringLiteral("Heaviest"), QStringLiteral("Lightest")});
    // The calving rules, rtEarly and rtLate, have no entry here and leave the list without a
    // selection.
    int index = -1;
    if (FDispose) {
        switch (FDispose->RuleType()) {
        case rtAboveWt:
            index = 1;
            break;
        case rtBelowWt:
            index = 2;
            break;
        case rtRandom:
            index = 0;
            break;
        default:
            break;
        }
    }
    FedtDraft->SetItemIndex(index);
}

// Fills both rules' fields and the check box from the event. It runs after a refresh and also
// straight after an edit of the drafting order or of a rule's verb, since the wording and the
// amount fields depend on those.
void TFrameDispose::FillRuleLists()
{
    if (!FDispose) {
        for (TListPanel* list : {FedtSell, FedtKeep}) {
            list->ClearItems();
            list->SetReadOnly(true);
        }
        for (TNumPanel* amount : {FedtSellAmt, FedtKeepAmt}) {
            amount->SetValue(0);
            amount->SetReadOnly(true);
        }
        FedtEmptyDry->hide();
        return;
    }
    const bool keep = FDispose->Keep().Active();
    FrowKeep->setVisible(keep);
    // Just one of the two buttons shows at a time: "+" on the sell amount while there is no keep
    // rule, "-" on the keep amount while there is one.
    FedtKeepAmt->SetEllipsis(keep);
    FedtKeepAmt->SetEllipsisText(QStringLiteral("-"));
    FedtSellAmt->SetEllipsis(!keep);
    FedtSellAmt->SetEllipsisText(QStringLiteral("+"));
    FillRuleList(FDispose->Sell(), true, FedtSell, FedtSellAmt);
    if (keep)
        FillRuleList(FDispose->Keep(), false, FedtKeep, FedtKeepAmt);

    // An event that is already marked must show its check box, or the user could not take the mark
    // off.
    if (FDispose->SellDry1())
        FDispose->SetShowSellDry(true);
    FedtEmptyDry->setVisible(FDispose->ShowSellDry());
    FedtEmptyDry->setEnabled(!FrameLocked());
    const QSignalBlocker quiet(FedtEmptyDry);
    FedtEmptyDry->setChecked(FDispose->SellDry1());
}

// Words one rule's list and sets up its amount field. The order of the entries is fixed, because
// edtRuleValidate reads the verb from the position: 0 is all or none, 1 a number, 2 a percentage,
// 3 a cut-off.
void TFrameDispose::FillRuleList(TSaleRule& Rule, bool Sell, TListPanel* List, TNumPanel* Amount)
{
    const bool keepActive = FDispose->Keep().Active();
    QStringList items;
    if (Sell)
        items << (keepActive ? QStringLiteral("All the Rest") : QStringLiteral("All"));
    else
        items << QStringLiteral("None");
    QString first;
    QString second;
    switch (FDispose->RuleType()) {
    case rtAboveWt:
        first = QStringLiteral("Top");
        second = QStringLiteral("Above");
        break;
    case rtBelowWt:
        first = QStringLiteral("Bottom");
        second = QStringLiteral("Below");
        break;
    case rtEarly:
        first = QStringLiteral("Earliest");
        second = QStringLiteral("Calving before");
        break;
    case rtLate:
        first = QStringLiteral("Latest");
        second = QStringLiteral("Calving after");
        break;
    default:
        break;
    }
    // The keep rule takes its animals first, so the sell rule continues after it. Drafting the
    // heaviest, the keep list reads None, Top, Top %, Above, and the sell list All the Rest, Next,
    // Next %, Above.
    if (Sell && keepActive && !first.isEmpty())
        first = QStringLiteral("Next");
    // Without an order among the animals there is no cut-off, so the list ends after three
    // entries.
    if (FDispose->RuleType() == rtRandom || first.isEmpty())
        items << QStringLiteral("Number") << QStringLiteral("Percent");
    else
        items << first << first + QStringLiteral(" %") << second;
    List->SetItems(items);
    int index = -1;
    switch (Rule.Verb()) {
    case svNumber:
        index = 1;
        break;
    case svPercent:
        index = 2;
        break;
    case svCutOff:
        // A cut-off left from another drafting order has no entry in the short list; nothing is
        // selected then, rather than a wrong verb.
        index = items.size() > 3 ? 3 : -1;
        break;
    case svNone:
    case svAll:
        index = 0;
        break;
    default:
        break;
    }
    List->SetItemIndex(index);

    const bool locked = FrameLocked();
    const bool imported = FDispose->CRS().Any();
    List->SetReadOnly(locked || imported);
    // A cut-off of the calving rules is a date, which this field cannot
    // show.
    const bool dateCutOff =
        Rule.Verb() == svCutOff && (FDispose->RuleType() == rtEarly || FDispose->RuleType() == rtLate);
    // All, none and a date cut-off have no figure to type: the field becomes read-only, its value
    // is set to 0 and SetDisplayZero(false) asks for that 0 not to be shown.
    const bool noAmount = Rule.Verb() == svNone || Rule.Verb() == svAll || dateCutOff;
    const bool readOnly = locked || imported || noAmount;
    Amount->SetSuffix(Rule.Suffix());
    // A number of head, a share of them, or the live weight they are cut
    // off at.
    Amount->SetKind(Rule.Verb() == svPercent  ? qkPercent
                    : Rule.Verb() == svCutOff ? qkLiveWeight
                                              : qkHeadCount);
    Amount->SetDisplayZero(!readOnly);
    // Percentages are shown to one decimal, head counts and weights as whole numbers.
    Amount->SetDecimals(Rule.Verb() == svPercent ? 1 : 0);
    Amount->SetReadOnly(readOnly);
    Amount->SetValue(noAmount ? 0 : Rule.Amount());
}

void TFrameDispose::RefreshMeans()
{
    TFrameTransactionProperties::RefreshMeans();
    // The event is asked for again instead of using FDispose, which Refresh sets only after the
    // base class has done its part.
    const auto* dispose = dynamic_cast<TDisposeEvent*>(Event());
    if (dispose && Mob())
        edtSold()->SetValue(static_cast<float>(dispose->Sold(ViewAge()).ModelNum()));
}

void TFrameDispose::edtSourceValidate()
{
    // An entry is only an index into FSourceIndices, not a source itself. The check covers no
    // selection (-1) and an entry beyond the table.
    const int item = FedtSource->ItemIndex();
    if (!FDispose || item < 0 || item >= static_cast<int>(FSourceIndices.size()))
        return;
    SetLastUsedControl(FedtSource);
    FDispose->SetSourceIndex(FSourceIndices[static_cast<std::size_t>(item)]);
}

void TFrameDispose::edtDraftValidate()
{
    if (!FDispose)
        return;
    SetLastUsedControl(FedtDraft);
    switch (FedtDraft->ItemIndex()) {
    case 0:
        FDispose->SetRuleType(rtRandom);
        break;
    case 1:
        FDispose->SetRuleType(rtAboveWt);
        // Drafting by weight switches to the adults' view; Random leaves the view alone.
        SetViewOption(tvEwes);
        break;
    case 2:
        FDispose->SetRuleType(rtBelowWt);
        SetViewOption(tvEwes);
        break;
    default:
        // No selection: the event keeps its rule, which may be a calving rule this list cannot
        // name.
        return;
    }
    // The rule lists are worded by the drafting order.
    FillRuleLists();
}

// Turns the chosen position back into a verb, in the order FillRuleList laid out. Entry 0 means
// opposite things: sell all, but keep none.
void TFrameDispose::edtRuleValidate(TListPanel* Sender)
{
    if (!FDispose)
        return;
    SetLastUsedControl(Sender);
    const bool sell = Sender == FedtSell;
    TSaleRule& rule = sell ? FDispose->Sell() : FDispose->Keep();
    switch (Sender->ItemIndex()) {
    case 0:
        rule.SetVerb(sell ? svAll : svNone);
        break;
    case 1:
        rule.SetVerb(svNumber);
        break;
    case 2:
        rule.SetVerb(svPercent);
        break;
    case 3:
        rule.SetVerb(svCutOff);
        break;
    default:
        return;
    }
    // The amount field follows the verb now, not after the next refresh.
    FillRuleLists();
}

void TFrameDispose::edtAmountValidate(TNumPanel* Sender)
{
    if (!FDispose)
        return;
    SetLastUsedControl(Sender);
    TSaleRule& rule = Sender == FedtKeepAmt ? FDispose->Keep() : FDispose->Sell();
    rule.SetAmount(Sender->Value());
}

void TFrameDispose::edtKeepAmtValidate()
{
    if (!FDispose)
        return;
    SetLastUsedControl(FedtKeepAmt);
    // A negative entry counts as 0: -5 typed here keeps no head.
    FDispose->Keep().SetAmount(std::max(0.0f, FedtKeepAmt->Value()));
}

void TFrameDispose::edtEllipsisClick()
{
    if (!FDispose || FrameLocked())
        return;
    // One handler serves both buttons: it turns the keep rule on when it is off and off when it is
    // on. The full refresh then shows or hides the keep row, swaps the buttons and rewords the
    // sell list.
    FDispose->Keep().SetActive(!FDispose->Keep().Active());
    Refresh();
}

void TFrameDispose::edtEmptyDryClick()
{
    if (!FDispose)
        return;
    SetLastUsedControl(FedtEmptyDry);
    // The mark is stored before CommentAsKept is asked, because what can be kept of the comment
    // depends on it.
    FDispose->SetSellDry1(FedtEmptyDry->isChecked());
    // Without the mark a farm file cannot keep the comment's leading "~"s:
    // the comment loses them now, with a word, rather than at a reopen.
    const QString comment = FDispose->Comment();
    const QString kept = FDispose->CommentAsKept(comment);
    // The comment survives unchanged, so there is nothing to store and no message.
    if (kept == comment)
        return;
    // The shortened comment is stored before the message is shown, so the event is already
    // consistent while the user reads it.
    FDispose->SetComment(kept);
    UserInterface().ShowMessage(CommentNotKeptMessage(comment, kept));
}

void TFrameDispose::TidyUp()
{
    TFrameTransactionProperties::TidyUp();
    if (!FDispose)
        return;
    for (TNumPanel* amount : {FedtSellAmt, FedtKeepAmt}) {
        // Only the field being typed in can hold an edit not yet passed on, and a read-only one
        // has none. Each field has its own try, so a failure in the first does not skip the
        // second.
        if (amount->Focused() && amount->Editable()) {
            try {
                amount->ValidateIfChanged();
            } catch (...) {
                // The edit is lost with the field; nothing else is.
            }
        }
    }
}
