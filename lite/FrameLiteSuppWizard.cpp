#include "lite/FrameLiteSuppWizard.h"

#include "core/app/NumberText.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SuppItemRole = Qt::UserRole;
const QString NewFeedType = QStringLiteral("<New Feed Type>");

} // namespace

TFrameLiteSuppWizard::TFrameLiteSuppWizard(QWidget* Parent)
    : TFrameLiteWizard(Parent), FOldSupp(std::make_unique<TSuppAttributes>()),
      FNewSupp(std::make_unique<TSuppAttributes>()), FpnlPage0(new QWidget(pnlPages())),
      FlblSelectSupp(new QLabel(FpnlPage0)), FListView1(new QListWidget(FpnlPage0)),
      FlblHelpPage0(NewHelpLabel(FpnlPage0, QStringLiteral("Learn about adding a supplement"),
                                 QStringLiteral("newsupp"))),
      FpnlPage1(new QWidget(pnlPages())), FedtFeed(new QComboBox(FpnlPage1)),
      FedtFeedName(new QLineEdit(FpnlPage1)), FedtUnits(new QLineEdit(FpnlPage1)),
      FedtUnitSize(new QLineEdit(FpnlPage1)), FedtDM(new QLineEdit(FpnlPage1)),
      FedtMD(new QLineEdit(FpnlPage1)), FedtFed(new QLineEdit(FpnlPage1)),
      FlblFedUnits(new QLabel(FpnlPage1)),
      FlblHelpCrop(NewHelpLabel(FpnlPage1, QStringLiteral("Learn about adding a supplement"),
                                QStringLiteral("newsupp")))
{
    setObjectName(QStringLiteral("FrameLiteSuppWizard"));
    SetCaption(QStringLiteral("Add a Supplement"));
    FpnlPage0->setObjectName(QStringLiteral("pnlPage0"));
    FlblSelectSupp->setObjectName(QStringLiteral("lblSelectSupp"));
    FListView1->setObjectName(QStringLiteral("ListView1"));
    FlblHelpPage0->setObjectName(QStringLiteral("lblHelpPage0"));
    FpnlPage1->setObjectName(QStringLiteral("pnlPage1"));
    FedtFeed->setObjectName(QStringLiteral("edtFeed"));
    FedtFeedName->setObjectName(QStringLiteral("edtFeedName"));
    FedtUnits->setObjectName(QStringLiteral("edtUnits"));
    FedtUnitSize->setObjectName(QStringLiteral("edtUnitSize"));
    FedtDM->setObjectName(QStringLiteral("edtDM"));
    FedtMD->setObjectName(QStringLiteral("edtMD"));
    FedtFed->setObjectName(QStringLiteral("edtFed"));
    FlblFedUnits->setObjectName(QStringLiteral("lblFedUnits"));
    FlblHelpCrop->setObjectName(QStringLiteral("lblHelpCrop"));
    FedtFed->setReadOnly(true);
    FedtFed->setEnabled(false);

    // Page 0: the header strip over the list at the right.
    auto* page0 = new QVBoxLayout(FpnlPage0);
    page0->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(10, 4, 10, 4);
    strip->addWidget(FlblSelectSupp);
    strip->addStretch(1);
    strip->addWidget(FlblHelpPage0);
    page0->addLayout(strip);
    auto* list = new QHBoxLayout;
    list->addStretch(1);
    list->addWidget(FListView1, 3);
    page0->addLayout(list, 1);
    FListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageLayout()->addWidget(FpnlPage0);

    // Page 1: the feed and its figures.
    auto* grid = new QGridLayout(FpnlPage1);
    grid->setContentsMargins(20, 16, 10, 10);
    grid->setVerticalSpacing(8);
    const auto row = [this, grid](int Row, const QString& Caption, QWidget* Field, const QString& Unit) {
        grid->addWidget(new QLabel(Caption, FpnlPage1), Row, 0);
        grid->addWidget(Field, Row, 1);
        if (!Unit.isEmpty())
            grid->addWidget(new QLabel(Unit, FpnlPage1), Row, 2);
    };
    row(0, QStringLiteral("Feed Type"), FedtFeed, QString());
    row(1, QStringLiteral("New Feed Name"), FedtFeedName, QString());
    row(2, QStringLiteral("Units"), FedtUnits, QStringLiteral("(e.g. bales, tonnes)"));
    row(3, QStringLiteral("kg per Unit"), FedtUnitSize, QString());
    row(4, QStringLiteral("Dry Matter %"), FedtDM, QString());
    row(5, QStringLiteral("Energy Content"), FedtMD, QStringLiteral("MJME/kgDM"));
    row(6, QStringLiteral("Total Being Fed"), FedtFed, QString());
    grid->addWidget(FlblFedUnits, 6, 2);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(FlblHelpCrop, 8, 0, 1, 3, Qt::AlignRight);
    PageLayout()->addWidget(FpnlPage1);

    connect(FedtFeed, &QComboBox::activated, this, [this] { RunGuarded([this] { edtFeedClick(); }); });
    const auto text = [this](QLineEdit* Edit, void (TFrameLiteSuppWizard::*Handler)()) {
        connect(Edit, &QLineEdit::textChanged, this, [this, Handler] {
            if (!FUpdating)
                RunGuarded([this, Handler] { (this->*Handler)(); });
        });
    };
    text(FedtFeedName, &TFrameLiteSuppWizard::edtFeedNameChange);
    text(FedtUnits, &TFrameLiteSuppWizard::edtUnitsChange);
    text(FedtUnitSize, &TFrameLiteSuppWizard::edtUnitSizeChange);
    text(FedtDM, &TFrameLiteSuppWizard::edtDMChange);
    text(FedtMD, &TFrameLiteSuppWizard::edtMDChange);
    for (QLineEdit* number : {FedtUnitSize, FedtDM, FedtMD})
        number->installEventFilter(this);
    connect(FListView1, &QListWidget::itemClicked, this,
            [this] { RunGuarded([this] { ListView1Click(); }); });
    connect(FListView1, &QListWidget::itemDoubleClicked, this,
            [this] { RunGuarded([this] { ListView1DblClick(); }); });
    ShowPage(1);
}

TFrameLiteSuppWizard::~TFrameLiteSuppWizard()
{
    for (QObject* control :
         {static_cast<QObject*>(FedtFeed), static_cast<QObject*>(FedtFeedName),
          static_cast<QObject*>(FedtUnits), static_cast<QObject*>(FedtUnitSize),
          static_cast<QObject*>(FedtDM), static_cast<QObject*>(FedtMD), static_cast<QObject*>(FListView1)})
        control->disconnect(this);
}

TFrameEditSupp::TFrameEditSupp(QWidget* Parent) : TFrameLiteSuppWizard(Parent)
{
    MakeEditVariant();
}

void TFrameLiteSuppWizard::MakeEditVariant()
{
    SetEditVariant();
    FlblSelectSupp->setText(QStringLiteral("Select a Supplement to Edit:"));
    SetHelpLabel(FlblHelpPage0, QStringLiteral("Learn about editing supplements"),
                 QStringLiteral("editsupps"));
    ShowPage(0);
}

TStoreObject* TFrameLiteSuppWizard::SubObject() const
{
    return FSupp;
}

TSupplement* TFrameLiteSuppWizard::ItemSupp(const QListWidgetItem* Item)
{
    return Item ? reinterpret_cast<TSupplement*>(Item->data(SuppItemRole).value<quintptr>()) : nullptr;
}

TFeed* TFrameLiteSuppWizard::EntryFeed(int Index) const
{
    if (Index < 0 || Index >= FedtFeed->count())
        return nullptr;
    return reinterpret_cast<TFeed*>(FedtFeed->itemData(Index).value<quintptr>());
}

void TFrameLiteSuppWizard::SetSelObject(TUndoObject* Value)
{
    TFrameLiteWizard::SetSelObject(Value);
    ShowPage(IsEdit() ? 0 : 1);
    if (IsEdit())
        FillSuppList();
}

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
    FNewSupp->NewFeed = false;
}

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
    FListView1->clear();
    if (TPlan* plan = Plan())
        for (int i = 0; i < plan->Supps().Count(); ++i) {
            TSupplement* supp = plan->Supps().Supps(i);
            auto* item = new QListWidgetItem(supp->Feed() ? supp->Feed()->Name() : supp->Name(), FListView1);
            item->setData(SuppItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(supp)));
        }
    ListView1Click();
}

void TFrameLiteSuppWizard::ListView1Click()
{
    TSupplement* supp = ItemSupp(FListView1->currentItem());
    if (Page() == 0)
        btnNext1()->setEnabled(supp != nullptr);
    if (supp)
        LoadSupp(supp);
}

void TFrameLiteSuppWizard::ListView1DblClick()
{
    ListView1Click();
    if (ItemSupp(FListView1->currentItem()))
        NextPage1();
}

void TFrameLiteSuppWizard::ShowPage(int Page)
{
    SetPage(Page);
    FpnlPage0->setVisible(Page == 0);
    FpnlPage1->setVisible(Page == 1);
    btnPrev1()->setEnabled(Page == 1 && IsEdit());
    if (Page == 0) {
        SetCaption(QStringLiteral("Edit Supplement (1 of 2)"));
        btnNext1()->setText(QStringLiteral("Next >>"));
        btnNext1()->setDefault(true);
        btnNext1()->setEnabled(ItemSupp(FListView1->currentItem()) != nullptr);
        return;
    }
    SetCaption(IsEdit() ? QStringLiteral("Edit Supplement") : QStringLiteral("Add Supplement"));
    btnNext1()->setDefault(!IsEdit());
    if (!IsEdit())
        btnNext1()->setText(QStringLiteral("Create Supp."));
    UpdateControls();
}

void TFrameLiteSuppWizard::NextPage1()
{
    if (Page() == 0) {
        if (FSupp)
            ShowPage(1);
    } else {
        SaveSupplement();
    }
}

void TFrameLiteSuppWizard::PrevPage1()
{
    if (Page() == 1 && IsEdit())
        ShowPage(0);
}

void TFrameLiteSuppWizard::Refresh()
{
    TFrameLiteWizard::Refresh();
    UpdateControls();
}

bool TFrameLiteSuppWizard::NextAllowed() const
{
    const TSuppAttributes& supp = *FNewSupp;
    if (supp.Feed)
        return true;
    return !supp.FeedName.isEmpty() && !supp.Units.isEmpty() && supp.UnitSize > 0 && supp.DM > 0 &&
           supp.MD > 0;
}

void TFrameLiteSuppWizard::FillFeedCombo()
{
    FedtFeed->clear();
    TFarm* farm = Farm();
    TPlan* plan = Plan();
    if (farm && plan)
        for (int i = 0; i < farm->Feeds().Count(); ++i) {
            TFeed* feed = farm->Feeds().Feeds(i);
            const bool chosen = IsEdit() && feed == FNewSupp->Feed;
            if (!chosen && plan->Supps().FindByFeed(feed))
                continue;
            FedtFeed->addItem(feed->Name(), QVariant::fromValue(reinterpret_cast<quintptr>(feed)));
            if (feed == FNewSupp->Feed)
                FedtFeed->setCurrentIndex(FedtFeed->count() - 1);
        }
    FedtFeed->addItem(NewFeedType, QVariant::fromValue(quintptr(0)));
    if (FNewSupp->NewFeed)
        FedtFeed->setCurrentIndex(FedtFeed->count() - 1);
    else if (!FNewSupp->Feed)
        FedtFeed->setCurrentIndex(-1);
}

void TFrameLiteSuppWizard::UpdateControls()
{
    FUpdating = true;
    FillFeedCombo();
    const TSuppAttributes& supp = *FNewSupp;
    if (FedtFeedName->text() != supp.FeedName)
        FedtFeedName->setText(supp.FeedName);
    if (FedtUnits->text() != supp.Units)
        FedtUnits->setText(supp.Units);
    ShowLiteNumber(*FedtUnitSize, supp.UnitSize, QStringLiteral("0"));
    ShowLiteNumber(*FedtDM, supp.DM, QStringLiteral("0"));
    ShowLiteNumber(*FedtMD, supp.MD, QStringLiteral("0.0"));
    FUpdating = false;
    FedtFed->setVisible(IsEdit());
    FlblFedUnits->setVisible(IsEdit());
    if (IsEdit()) {
        FlblFedUnits->setText(supp.Units);
        double total = 0;
        if (const TCalendar* calendar = Cal(); calendar && FSupp) {
            const TMonthList& months = calendar->Display().Months();
            for (int i = 0; i < months.Count(); ++i)
                total += FSupp->FedOut(months.Months(i)->Code(), false);
        }
        FedtFed->setText(FormatFloat(total >= 10 ? QStringLiteral("0") : QStringLiteral("0.0"), total));
    }
    if (Page() == 1) {
        btnNext1()->setEnabled(NextAllowed());
        if (IsEdit())
            btnNext1()->setText(supp.SameAs(*FOldSupp) ? QStringLiteral("Close")
                                                       : QStringLiteral("Save Changes"));
    }
}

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
    FNewSupp->FeedName = FedtFeedName->text();
    UpdateControls();
}

void TFrameLiteSuppWizard::edtUnitsChange()
{
    FNewSupp->Units = FedtUnits->text();
    UpdateControls();
}

void TFrameLiteSuppWizard::ReadNumber(QLineEdit& Edit, float& Value)
{
    // A text that is no number is refused: the field goes back to the
    // value kept.
    ReadLiteNumber(Edit.text(), Value);
    UpdateControls();
}

void TFrameLiteSuppWizard::edtUnitSizeChange()
{
    ReadNumber(*FedtUnitSize, FNewSupp->UnitSize);
}

void TFrameLiteSuppWizard::edtDMChange()
{
    ReadNumber(*FedtDM, FNewSupp->DM);
}

void TFrameLiteSuppWizard::edtMDChange()
{
    ReadNumber(*FedtMD, FNewSupp->MD);
}

bool TFrameLiteSuppWizard::eventFilter(QObject* Watched, QEvent* Event)
{
    if ((Watched == FedtUnitSize || Watched == FedtDM || Watched == FedtMD) &&
        Event->type() == QEvent::KeyPress &&
        LiteNumberKeyRefused(*static_cast<QLineEdit*>(Watched), *static_cast<QKeyEvent*>(Event)))
        return true;
    return TFrameLiteWizard::eventFilter(Watched, Event);
}

void TFrameLiteSuppWizard::SaveSupplement()
{
    TFarm* farm = Farm();
    TPlan* plan = Plan();
    const TSuppAttributes& supp = *FNewSupp;
    if (farm && plan && (!IsEdit() || !supp.SameAs(*FOldSupp))) {
        if (!IsEdit())
            FSupp = plan->Supps().AddItem();
        TFeed* feed = supp.NewFeed || !supp.Feed ? farm->Feeds().AddItem() : supp.Feed;
        feed->SetName(supp.FeedName);
        feed->SetUnitName(supp.Units);
        feed->SetUnitSize(supp.UnitSize);
        feed->SetDM(supp.DM);
        feed->SetMD(supp.MD);
        // A feed that crops grow keeps its class: another would change every
        // scenario's crop figures.
        if (feed->InUseByCrops() == 0)
            feed->SetFeedClass(fcBuyOnly);
        if (FSupp)
            FSupp->SetFeed(feed);
    }
    if (FSupp && OnSelectObject())
        OnSelectObject()(FSupp);
    btnCloseClick();
}
