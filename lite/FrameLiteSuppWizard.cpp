/*
 * Lets the user add a supplement to the plan or edit one already there, on a page of feed figures
 * that the edit form precedes with a list to choose from. FNewSupp takes what is chosen or typed,
 * while FOldSupp keeps the starting values so that a change can be told. A field's handler writes
 * into FNewSupp and calls UpdateControls, which shows the set again with FUpdating raised so that
 * the text handlers stay quiet. Farm and plan are written only in SaveSupplement, which puts the
 * figures on the feed and ties the supplement to it.
 */
#include "lite/FrameLiteSuppWizard.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/FieldKind.h"
#include "core/app/NumberText.h"
#include "core/app/TextRoutines.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/LiteWizardFields.h"
#include "pasture/Feed.h"
#include "pasture/FeedList.h"
#include "pasture/Supplement.h"
#include "pasture/SupplementList.h"
#include "shell/main/Guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SuppItemRole = Qt::UserRole;
// The entry carries 0 as its data, so EntryFeed gives nullptr for it and edtFeedClick takes that
// as a new feed.
const QString NewFeedType = QStringLiteral("<New Feed Type>");

} // namespace

TFrameLiteSuppWizard::TFrameLiteSuppWizard(QWidget* Parent)
    : TFrameLiteChoiceWizard(
          Parent, {QStringLiteral("Supplement"), QStringLiteral("Create Supp."), "lblSelectSupp",
                   QStringLiteral("Learn about adding a supplement"), QStringLiteral("newsupp"),
                   QStringLiteral("Learn about editing supplements"), QStringLiteral("editsupps"), true}),
      FOldSupp(std::make_unique<TSuppAttributes>()), FNewSupp(std::make_unique<TSuppAttributes>()),
      FedtFeed(new QComboBox(pnlPage1())), FedtFeedName(new QLineEdit(pnlPage1())),
      FedtUnits(new QLineEdit(pnlPage1())), FedtUnitSize(new QLineEdit(pnlPage1())),
      FedtDM(new QLineEdit(pnlPage1())), FedtMD(new QLineEdit(pnlPage1())),
      FedtFed(new QLineEdit(pnlPage1())), FlblFedUnits(new QLabel(pnlPage1())),
      FlblFed(new QLabel(QStringLiteral("Total Being Fed"), pnlPage1())),
      FlblHelpCrop(NewHelpLabel(pnlPage1(), QStringLiteral("Learn about adding a supplement"),
                                QStringLiteral("newsupp")))
{
    setObjectName(QStringLiteral("FrameLiteSuppWizard"));
    SetCaption(QStringLiteral("Add a Supplement"));
    FedtFeed->setObjectName(QStringLiteral("edtFeed"));
    FedtFeedName->setObjectName(QStringLiteral("edtFeedName"));
    FedtUnits->setObjectName(QStringLiteral("edtUnits"));
    FedtUnitSize->setObjectName(QStringLiteral("edtUnitSize"));
    FedtDM->setObjectName(QStringLiteral("edtDM"));
    FedtMD->setObjectName(QStringLiteral("edtMD"));
    FedtFed->setObjectName(QStringLiteral("edtFed"));
    FlblFedUnits->setObjectName(QStringLiteral("lblFedUnits"));
    FlblFed->setObjectName(QStringLiteral("lblFed"));
    FlblHelpCrop->setObjectName(QStringLiteral("lblHelpCrop"));
    FlblFed->setWordWrap(true);
    FlblFedUnits->setWordWrap(true);
    // The total is worked out in UpdateControls and can't be typed.
    FedtFed->setReadOnly(true);
    FedtFed->setEnabled(false);

    // Page 1: the feed and its figures.
    auto* grid = new QGridLayout(pnlPage1());
    grid->setContentsMargins(20, 16, 10, 10);
    grid->setVerticalSpacing(8);
    // A caption or unit breaks between words where the wizard is narrower
    // than its line, in a large text or a small window: the page never
    // scrolls across, where its edge would cut a word.
    const auto wrapped = [this](const QString& Text) {
        auto* label = new QLabel(Text, pnlPage1());
        label->setWordWrap(true);
        return label;
    };
    // Lays out one line of the page: caption, field and, where there is one, the unit in the third
    // column.
    const auto row = [grid, wrapped](int Row, const QString& Caption, QWidget* Field, const QString& Unit) {
        grid->addWidget(wrapped(Caption), Row, 0);
        grid->addWidget(Field, Row, 1);
        if (!Unit.isEmpty())
            grid->addWidget(wrapped(Unit), Row, 2);
    };
    row(0, QStringLiteral("Feed Type"), FedtFeed, QString());
    row(1, QStringLiteral("New Feed Name"), FedtFeedName, QString());
    row(2, QStringLiteral("Units"), FedtUnits, QStringLiteral("(e.g. bales, tonnes)"));
    row(3, QStringLiteral("kg per Unit"), FedtUnitSize, QString());
    row(4, QStringLiteral("Dry Matter %"), FedtDM, QString());
    row(5, QStringLiteral("Energy Content"), FedtMD, QStringLiteral("MJME/kgDM"));
    // Only an edited supplement has a total: a new one shows no row.
    grid->addWidget(FlblFed, 6, 0);
    grid->addWidget(FedtFed, 6, 1);
    grid->addWidget(FlblFedUnits, 6, 2);
    // The empty row 7 takes the spare height, which keeps the fields together at the top and the
    // help label in row 8 at the bottom.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(FlblHelpCrop, 8, 0, 1, 3, Qt::AlignRight);

    // The activated signal comes only from a user's choice, so FillFeedCombo can set the index
    // without starting edtFeedClick.
    connect(FedtFeed, &QComboBox::activated, this, [this] { RunGuarded([this] { edtFeedClick(); }); });
    // Unlike activated, textChanged is also sent when the code sets the text, hence the test of
    // FUpdating before the handler runs.
    const auto text = [this](QLineEdit* Edit, void (TFrameLiteSuppWizard::*Handler)()) {
        connect(Edit, &QLineEdit::textChanged, this, [this, Handler] {
            if (!FUpdating)
                RunGuarded([this, Handler] { (this->*Handler)(); });
        });
    };
    text(FedtFeedName, &TFrameLiteSuppWizard::edtFeedNameChange);
    text(FedtUnits, &TFrameLiteSuppWizard::edtUnitsChange);
    SetTextField(*FedtFeedName);
    GuardCodePage(*FedtFeedName);
    SetTextField(*FedtUnits);
    GuardCodePage(*FedtUnits);
    SetFieldKind(*FedtFed, qkFeedAmount);
    // Figure names the member to write, so one lambda serves the three number fields; FNewSupp is
    // looked up at each write, not when the field is made.
    const auto number = [this](QLineEdit* Edit, TQuantityKind Kind, const QString& Picture,
                               float TSuppAttributes::*Figure) {
        return std::make_unique<TLiteNumberField>(*Edit, Kind, Picture, [this, Figure](double Value) {
            if (!FUpdating)
                WriteNumber((*FNewSupp).*Figure, Value);
        });
    };
    FUnitSize = number(FedtUnitSize, qkUnitSize, QStringLiteral("0"), &TSuppAttributes::UnitSize);
    FDM = number(FedtDM, qkPercent, QStringLiteral("0"), &TSuppAttributes::DM);
    FMD = number(FedtMD, qkEnergy, QStringLiteral("0.0"), &TSuppAttributes::MD);
    for (TLiteNumberField* field : {FUnitSize.get(), FDM.get(), FMD.get()})
        field->SetKeys(nkDecimal);
    ShowPage(1);
}

TFrameLiteSuppWizard::~TFrameLiteSuppWizard()
{
    // The controls are deleted by the QWidget base, after this class's own members are gone. Cut
    // off here, a late signal can't reach a handler that would use FNewSupp.
    for (QObject* control : {static_cast<QObject*>(FedtFeed), static_cast<QObject*>(FedtFeedName),
                             static_cast<QObject*>(FedtUnits), static_cast<QObject*>(FedtUnitSize),
                             static_cast<QObject*>(FedtDM), static_cast<QObject*>(FedtMD)})
        control->disconnect(this);
}

TFrameEditSupp::TFrameEditSupp(QWidget* Parent) : TFrameLiteSuppWizard(Parent)
{
    MakeEditVariant();
}

TStoreObject* TFrameLiteSuppWizard::SubObject() const
{
    return FSupp;
}

std::vector<const TUndoObject*> TFrameLiteSuppWizard::HeldObjects() const
{
    // An entry can be null, as the new feed is while a new feed type is chosen, and the two feeds
    // are the same one until another is picked.
    return {FSupp, FNewSupp->Feed, FOldSupp->Feed};
}

TSupplement* TFrameLiteSuppWizard::ItemSupp(const QListWidgetItem* Item)
{
    return Item ? reinterpret_cast<TSupplement*>(Item->data(SuppItemRole).value<quintptr>()) : nullptr;
}

TStoreObject* TFrameLiteSuppWizard::ItemObject(const QListWidgetItem* Item) const
{
    return ItemSupp(Item);
}

void TFrameLiteSuppWizard::LoadChosen(TStoreObject& Object)
{
    // The cast is not checked: Object must be a TSupplement, as the objects handed out by
    // ItemObject are.
    LoadSupp(static_cast<TSupplement*>(&Object));
}

// Gives nullptr both for an index outside the list, such as -1 when nothing is chosen, and for the
// new feed entry.
TFeed* TFrameLiteSuppWizard::EntryFeed(int Index) const
{
    if (Index < 0 || Index >= FedtFeed->count())
        return nullptr;
    return reinterpret_cast<TFeed*>(FedtFeed->itemData(Index).value<quintptr>());
}

void TFrameLiteSuppWizard::SetSelObject(TUndoObject* Value)
{
    // The Lite view hands over the farm it shows on every refresh (a change
    // of text size among them): the page shown and what was typed stay,
    // and the list to choose from shows what the farm has now.
    if (Value == SelObject()) {
        if (IsEdit() && Page() == 0)
            FillSuppList();
        return;
    }
    TFrameLiteWizard::SetSelObject(Value);
    // Editing starts at the list of supplements; adding has nothing to choose from and goes
    // straight to the figures.
    ShowPage(IsEdit() ? 0 : 1);
    if (IsEdit())
        FillSuppList();
    else
        FOldSupp->Assign(*FNewSupp);
}

// Takes the supplement's feed and its figures as the starting point of an edit. Old and new sets
// begin alike, so the button reads "Close" until something differs. A supplement with no feed
// leaves the old set at its defaults.
void TFrameLiteSuppWizard::LoadSupp(TSupplement* Supp)
{
    FSupp = Supp;
    TSuppAttributes old;
    old.Feed = Supp->Feed();
    if (old.Feed) {
        old.FeedName = old.Feed->Name();
        old.Units = old.Feed->UnitName();
        old.UnitSize = old.Feed->UnitSize();
        old.DM = old.Feed->DM();
        old.MD = old.Feed->MD();
    }
    *FOldSupp = old;
    FNewSupp->Assign(*FOldSupp);
    // A loaded supplement never starts as a new feed, or FillFeedCombo would select the new feed
    // entry over the supplement's own.
    FNewSupp->NewFeed = false;
}

// Opens a given supplement directly on the page of figures, past the list. Null or an object of
// another type changes nothing.
void TFrameLiteSuppWizard::SetSubObject(TStoreObject* Value)
{
    auto* supp = dynamic_cast<TSupplement*>(Value);
    if (!supp)
        return;
    LoadSupp(supp);
    ShowPage(1);
}

void TFrameLiteSuppWizard::FillSuppList()
{
    ListView1()->clear();
    if (TPlan* plan = Plan())
        for (int i = 0; i < plan->Supps().Count(); ++i) {
            TSupplement* supp = plan->Supps().Supps(i);
            // The feed's name is what the user knows the supplement by; its own name stands in
            // only where it has no feed.
            auto* item = new QListWidgetItem(supp->Feed() ? supp->Feed()->Name() : supp->Name(), ListView1());
            item->setData(SuppItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(supp)));
        }
    ListView1Click();
}

// Decides whether the figures may be saved. A feed the farm already has is enough; a new one needs
// a name, units and three figures above zero. Just after the new feed entry is picked the units
// are empty and the figures 0, so the button stays disabled until they are filled in.
bool TFrameLiteSuppWizard::NextAllowed() const
{
    const TSuppAttributes& supp = *FNewSupp;
    if (supp.Feed)
        return true;
    return !supp.FeedName.isEmpty() && !supp.Units.isEmpty() && supp.UnitSize > 0 && supp.DM > 0 &&
           supp.MD > 0;
}

// Lists the farm's feeds that can still become a supplement, then the new feed entry last. Without
// a farm or plan that entry stands alone. It is refilled on each UpdateControls, so the selection
// has to be restored from FNewSupp.
void TFrameLiteSuppWizard::FillFeedCombo()
{
    FedtFeed->clear();
    TFarm* farm = Farm();
    TPlan* plan = Plan();
    if (farm && plan)
        for (int i = 0; i < farm->Feeds().Count(); ++i) {
            TFeed* feed = farm->Feeds().Feeds(i);
            // A feed already behind one of the plan's supplements is left out, but the feed of the
            // supplement being edited must stay, or its own entry would be missing.
            const bool chosen = IsEdit() && feed == FNewSupp->Feed;
            if (!chosen && plan->Supps().FindByFeed(feed))
                continue;
            FedtFeed->addItem(feed->Name(), QVariant::fromValue(reinterpret_cast<quintptr>(feed)));
            if (feed == FNewSupp->Feed)
                FedtFeed->setCurrentIndex(FedtFeed->count() - 1);
        }
    FedtFeed->addItem(NewFeedType, QVariant::fromValue(quintptr(0)));
    // A combo box selects the first entry added to it when empty. With neither a feed nor a new
    // one chosen, the index is therefore put back to -1 to show a blank.
    if (FNewSupp->NewFeed)
        FedtFeed->setCurrentIndex(FedtFeed->count() - 1);
    else if (!FNewSupp->Feed)
        FedtFeed->setCurrentIndex(-1);
}

// Brings the controls into line with FNewSupp; the handlers call it after each change. FUpdating
// must be up while texts are set, or each setText would start a handler that calls this again.
void TFrameLiteSuppWizard::UpdateControls()
{
    FUpdating = true;
    FillFeedCombo();
    const TSuppAttributes& supp = *FNewSupp;
    ShowName(*FedtFeedName, supp.FeedName);
    // Setting the text moves the cursor to the end, so it is left alone when it already matches,
    // as it does while the user types in it.
    if (FedtUnits->text() != supp.Units)
        FedtUnits->setText(supp.Units);
    FUnitSize->Show(supp.UnitSize);
    FDM->Show(supp.DM);
    FMD->Show(supp.MD);
    FUpdating = false;
    for (QWidget* total : std::initializer_list<QWidget*>{FlblFed, FedtFed, FlblFedUnits})
        total->setVisible(IsEdit());
    if (IsEdit()) {
        FlblFedUnits->setText(supp.Units);
        // The total adds up what is fed in the months of the display range; without a calendar or
        // a supplement it stays 0.
        double total = 0;
        if (const TCalendar* calendar = Cal(); calendar && FSupp) {
            const TMonthList& months = calendar->Display().Months();
            for (int i = 0; i < months.Count(); ++i)
                total += FSupp->FedOut(months.Months(i)->Code(), false);
        }
        // Small totals keep one decimal: 9.4 is shown with it, 12.4 as a whole number.
        FedtFed->setText(FormatFloat(total >= 10 ? QStringLiteral("0") : QStringLiteral("0.0"), total));
    }
    if (Page() == 1) {
        btnNext1()->setEnabled(NextAllowed());
        if (IsEdit())
            btnNext1()->setText(supp.SameAs(*FOldSupp) ? QStringLiteral("Close")
                                                       : QStringLiteral("Save Changes"));
    }
}

// Choosing a feed replaces name, units and figures with the feed's own, dropping what was typed.
// The new feed entry proposes an unused name and clears the rest.
void TFrameLiteSuppWizard::edtFeedClick()
{
    TSuppAttributes& supp = *FNewSupp;
    TFeed* feed = EntryFeed(FedtFeed->currentIndex());
    supp.Feed = feed;
    supp.NewFeed = feed == nullptr;
    if (feed) {
        supp.FeedName = feed->Name();
        supp.Units = feed->UnitName();
        supp.UnitSize = feed->UnitSize();
        supp.DM = feed->DM();
        supp.MD = feed->MD();
    } else {
        TFarm* farm = Farm();
        supp.FeedName = farm ? farm->Feeds().UniqueName(QStringLiteral("Feed")) : QStringLiteral("Feed 1");
        supp.Units.clear();
        supp.UnitSize = 0;
        supp.DM = 0;
        supp.MD = 0;
    }
    UpdateControls();
}

void TFrameLiteSuppWizard::edtFeedNameChange()
{
    // Goes through TypedName, so the name kept in FNewSupp may differ from the raw text.
    FNewSupp->FeedName = TypedName(FedtFeedName->text());
    UpdateControls();
}

void TFrameLiteSuppWizard::edtUnitsChange()
{
    FNewSupp->Units = FedtUnits->text();
    UpdateControls();
}

// Figure refers to a member of FNewSupp, so the value must be stored before UpdateControls reads
// the set to show it and to judge the button.
void TFrameLiteSuppWizard::WriteNumber(float& Figure, double Value)
{
    Figure = static_cast<float>(Value);
    UpdateControls();
}

// Saves in a fixed order: commit the number fields, check, write to the farm, then select the
// supplement and close. Each return before the writing leaves farm and plan as they were and the
// wizard open.
void TFrameLiteSuppWizard::SaveSupplement()
{
    // The figures are read before anything is saved: refused, the page
    // stays.
    for (TLiteNumberField* figure : {FUnitSize.get(), FDM.get(), FMD.get()})
        if (!figure->Commit())
            return;
    // Asked after the commits, so that it judges the figures as they now stand and not as they
    // were when the button was last enabled.
    if (!NextAllowed() || RefusedAsLocked())
        return;
    TFarm* farm = Farm();
    TPlan* plan = Plan();
    const TSuppAttributes& supp = *FNewSupp;
    // An edit that changed nothing skips the writing and goes on to select the supplement and
    // close.
    if (farm && plan && (!IsEdit() || !supp.SameAs(*FOldSupp))) {
        if (!IsEdit())
            FSupp = plan->Supps().AddItem();
        // What the user made or changed stays while nothing is fed from it
        // yet: the purge of empty supplements, at saving too, passes over
        // it.
        if (FSupp)
            FSupp->SetMarked(true);
        // A new feed is added to the farm's list; an existing one is changed in place. The feed
        // belongs to the farm, not to this supplement, so crops that grow it see the new figures
        // too.
        TFeed* feed = supp.NewFeed || !supp.Feed ? farm->Feeds().AddItem() : supp.Feed;
        feed->SetName(supp.FeedName);
        feed->SetUnitName(supp.Units);
        feed->SetUnitSize(supp.UnitSize);
        feed->SetDM(supp.DM);
        feed->SetMD(supp.MD);
        // A feed that crops grow keeps its class: another would change every
        // scenario's crop figures. A bought feed is bought as it is fed:
        // nothing in the Lite view buys it otherwise, and what was fed would
        // stand as stock below nothing, eaten at no cost.
        if (feed->InUseByCrops() == 0) {
            feed->SetFeedClass(fcBuyOnly);
            feed->SetAutoBuy(true);
        }
        if (FSupp)
            FSupp->SetFeed(feed);
        // The feed named and classed takes its place in the list, where a
        // farm read from a file has it.
        farm->Feeds().SortByFeedClass();
    }
    // Reached after an unchanged edit as well, so the host is told of the supplement either way.
    if (FSupp && OnSelectObject())
        OnSelectObject()(FSupp);
    btnCloseClick();
}
