/*
 * Edits one crop through a working copy: each field handler writes its value into FNewCrop and
 * calls UpdateControls, which shows the copy in the fields again and sets the warnings and the
 * button. FOldCrop keeps the values to compare with, which decides between Close and Save Changes
 * and whether the wizard holds a change. The edit variant fills a list of crops under their
 * blocks, and a click there loads both copies from the crop. SaveCrop is where the farm is
 * written: it commits the typed values, adds or finds the crop, sets its fields and then brings
 * the feeds and supplements up to date.
 */
#include "lite/FrameLiteCropWizard.h"

#include "controls/fields/CodePageGuard.h"
#include "controls/fields/FieldKind.h"
#include "controls/fields/TavlDateEdit.h"
#include "core/app/TextRoutines.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/LiteWizardFields.h"
#include "pasture/BlockList.h"
#include "pasture/FeedList.h"
#include "pasture/SupplementList.h"
#include "pasture/land/Block.h"
#include "pasture/land/Crop.h"
#include "shell/main/Guard.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Holds the crop's address as a quintptr. A heading has no such data, which reads back as 0 and so
// as nullptr.
constexpr int CropItemRole = Qt::UserRole;
const QString NoBlocksAvailable = QStringLiteral("<No Blocks Available>");

QLabel* CropWarning(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QLatin1String(Name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// A heading of the crop list: its block's name widened with blanks on
// both sides until it is wider than 99 pixels, white and bold on grey.
QListWidgetItem* CropListHeading(QListWidget& List, const QString& Name)
{
    auto* item = new QListWidgetItem(&List);
    QFont font = List.font();
    font.setBold(true);
    // Measured in the bold font the heading is drawn with, since the list's own font would give
    // another width.
    const QFontMetrics metrics(font);
    QString caption = Name;
    while (metrics.horizontalAdvance(caption) <= 99)
        caption = QLatin1Char(' ') + caption + QLatin1Char(' ');
    item->setText(caption);
    item->setFont(font);
    item->setBackground(Qt::gray);
    item->setForeground(Qt::white);
    return item;
}

} // namespace

TFrameLiteCropWizard::TFrameLiteCropWizard(QWidget* Parent)
    : TFrameLiteChoiceWizard(Parent, {QStringLiteral("Crop"), QStringLiteral("Create Crop"), "lblSelectCrop",
                                      QStringLiteral("Learn about adding a crop"), QStringLiteral("newcrop"),
                                      QStringLiteral("Learn about editing crops"),
                                      QStringLiteral("editcrops"), false}),
      FOldCrop(std::make_unique<TCropAttributes>()), FNewCrop(std::make_unique<TCropAttributes>()),
      FedtName(new QLineEdit(pnlPage1())), FedtBlock(new QComboBox(pnlPage1())),
      FedtArea(new QLineEdit(pnlPage1())), FedtDate1(new TTavlDateEdit(pnlPage1())),
      FedtDate2(new TTavlDateEdit(pnlPage1())), FlblDays(new QLabel(pnlPage1())),
      FedtDateWarning(CropWarning(pnlPage1(), "edtDateWarning",
                                  QStringLiteral("\"From\" date must be earlier than \"To\" date."))),
      FedtAreaWarning(
          CropWarning(pnlPage1(), "edtAreaWarning", QStringLiteral("Crop area must not exceed block area."))),
      FedtBlockWarning(CropWarning(pnlPage1(), "edtBlockWarning",
                                   QStringLiteral("You need to create a block before you can add crops."))),
      FlblHelpCrop(
          NewHelpLabel(pnlPage1(), QStringLiteral("Learn about adding a crop"), QStringLiteral("newcrop")))
{
    setObjectName(QStringLiteral("FrameLiteCropWizard"));
    SetCaption(QStringLiteral("Add a Crop"));
    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtBlock->setObjectName(QStringLiteral("edtBlock"));
    FedtArea->setObjectName(QStringLiteral("edtArea"));
    FedtArea->setText(QStringLiteral("0"));
    FedtDate1->setObjectName(QStringLiteral("edtDate1"));
    FedtDate2->setObjectName(QStringLiteral("edtDate2"));
    FlblDays->setObjectName(QStringLiteral("lblDays"));
    FlblHelpCrop->setObjectName(QStringLiteral("lblHelpCrop"));
    for (TTavlDateEdit* date : {FedtDate1, FedtDate2})
        date->SetFormat(QStringLiteral("dd mmm yyyy"));

    // Page 1: the crop's details.
    auto* grid = new QGridLayout(pnlPage1());
    grid->setContentsMargins(20, 16, 10, 10);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Crop Name"), pnlPage1()), 0, 0);
    grid->addWidget(FedtName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Block"), pnlPage1()), 1, 0);
    grid->addWidget(FedtBlock, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Crop Area"), pnlPage1()), 2, 0);
    grid->addWidget(FedtArea, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("(ha)"), pnlPage1()), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Out of Pasture"), pnlPage1()), 3, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From"), pnlPage1()), 4, 0);
    grid->addWidget(FedtDate1, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), pnlPage1()), 5, 0);
    grid->addWidget(FedtDate2, 5, 1);
    grid->addWidget(FlblDays, 5, 2);
    grid->addWidget(FedtDateWarning, 6, 0, 1, 3);
    grid->addWidget(FedtAreaWarning, 7, 0, 1, 3);
    grid->addWidget(FedtBlockWarning, 8, 0, 1, 3);
    // The empty row 9 takes the spare height, which keeps the fields together at the top and the
    // help label at the bottom.
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(FlblHelpCrop, 10, 0, 1, 3, Qt::AlignRight);
    // The page holds still as the day count and the warnings come and go:
    // each keeps its room while hidden, and the count has room for the
    // longest it can read (the pickers span three years).
    for (QWidget* shown :
         std::initializer_list<QWidget*>{FlblDays, FedtDateWarning, FedtAreaWarning, FedtBlockWarning}) {
        QSizePolicy policy = shown->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        shown->setSizePolicy(policy);
    }
    FlblDays->setMinimumWidth(FlblDays->fontMetrics().horizontalAdvance(QStringLiteral("(0000 days)")));

    connect(FedtName, &QLineEdit::textChanged, this, [this] {
        // UpdateControls sets this text too; without the test its own change would come back as
        // typing and call it again.
        if (!FUpdating)
            RunGuarded([this] { edtNameChange(); });
    });
    // Qt sends activated only for a user's choice, not when FillBlockCombo rebuilds the combo, so
    // FUpdating need not be tested here.
    connect(FedtBlock, &QComboBox::activated, this, [this] { RunGuarded([this] { edtBlockClick(); }); });
    FedtDate1->SetOnChange([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtDate1Change(); });
    });
    FedtDate2->SetOnChange([this](QObject*) {
        if (!FUpdating)
            RunGuarded([this] { edtDate2Change(); });
    });
    SetTextField(*FedtName);
    GuardCodePage(*FedtName);
    FArea =
        std::make_unique<TLiteNumberField>(*FedtArea, qkArea, QStringLiteral("0.0"), [this](double Value) {
            if (FUpdating)
                return;
            FNewCrop->Area = static_cast<float>(Value);
            UpdateControls();
        });
    FArea->SetKeys(nkDecimal);
    // Comes last because it runs UpdateControls, which shows the area through FArea and needs
    // every control to exist.
    ShowPage(1);
}

TFrameLiteCropWizard::~TFrameLiteCropWizard()
{
    // The controls are child widgets and are deleted after this class's members, so a change
    // reported in between would reach an FNewCrop that is already gone.
    FedtDate1->SetOnChange(nullptr);
    FedtDate2->SetOnChange(nullptr);
    for (QObject* control :
         {static_cast<QObject*>(FedtName), static_cast<QObject*>(FedtArea), static_cast<QObject*>(FedtBlock)})
        control->disconnect(this);
}

TFrameEditCrop::TFrameEditCrop(QWidget* Parent) : TFrameLiteCropWizard(Parent)
{
    // The base constructor has already laid out page 1 as the add variant; this turns it to the
    // list of crops.
    MakeEditVariant();
}

TStoreObject* TFrameLiteCropWizard::SubObject() const
{
    // Null until a crop is loaded or created, which is what keeps Next on the list while nothing
    // is chosen.
    return FCrop;
}

std::vector<const TUndoObject*> TFrameLiteCropWizard::HeldObjects() const
{
    // Entries can be nullptr, as when no crop is loaded or the plan has no block.
    return {FCrop, FNewCrop->Block, FOldCrop->Block};
}

TCrop* TFrameLiteCropWizard::ItemCrop(const QListWidgetItem* Item)
{
    // The item carries a bare address, so it is only as good as the last FillCropList.
    return Item ? reinterpret_cast<TCrop*>(Item->data(CropItemRole).value<quintptr>()) : nullptr;
}

TStoreObject* TFrameLiteCropWizard::ItemObject(const QListWidgetItem* Item) const
{
    return ItemCrop(Item);
}

void TFrameLiteCropWizard::LoadChosen(TStoreObject& Object)
{
    // The cast holds because the object comes from ItemObject, which returns crops or nullptr, and
    // ListView1Click passes on no nullptr.
    LoadCrop(static_cast<TCrop*>(&Object));
}

void TFrameLiteCropWizard::SetSelObject(TUndoObject* Value)
{
    // The Lite view hands over the farm it shows on every refresh (a change
    // of text size among them): the page shown and what was typed stay,
    // and the list to choose from shows what the farm has now.
    if (Value == SelObject()) {
        if (IsEdit() && Page() == 0)
            FillCropList();
        return;
    }
    TFrameLiteWizard::SetSelObject(Value);
    FNewCrop->Name.clear();
    if (const TCalendar* calendar = Cal()) {
        const TMonthRange& display = calendar->Display();
        for (TTavlDateEdit* date : {FedtDate1, FedtDate2}) {
            // The bounds reach a year beyond the display range on both sides, so a display of 12
            // months gives 36 to pick from. They must be set before ShowPage, whose UpdateControls
            // clamps the dates to them.
            date->SetMin(IncMonth(display.StartDate(), -12));
            date->SetMax(IncMonth(display.EndDate(), 12));
        }
    }
    ShowPage(IsEdit() ? 0 : 1);
    // The list is filled after ShowPage(0), as ListView1Click sets Next only on that page. In the
    // add variant FOldCrop is taken after ShowPage(1) has proposed a block and dates, so the
    // proposals themselves do not count as a change.
    if (IsEdit())
        FillCropList();
    else
        FOldCrop->Assign(*FNewCrop);
}

void TFrameLiteCropWizard::LoadCrop(TCrop* Crop)
{
    FCrop = Crop;
    FOldCrop->Block = Crop->Ancestor<TBlock>();
    FOldCrop->Name = Crop->Name();
    FOldCrop->Area = Crop->Area();
    FOldCrop->Date1 = Crop->Date1();
    FOldCrop->Date2 = Crop->Date2();
    FNewCrop->Assign(*FOldCrop);
}

void TFrameLiteCropWizard::SetSubObject(TStoreObject* Value)
{
    // Anything but a crop, nullptr included, leaves the page and the working copies as they are. A
    // crop given this way skips the list.
    auto* crop = dynamic_cast<TCrop*>(Value);
    if (!crop)
        return;
    LoadCrop(crop);
    ShowPage(1);
}

void TFrameLiteCropWizard::FillCropList()
{
    ListView1()->clear();
    if (TPlan* plan = Plan()) {
        TBlockList& blocks = plan->Blocks();
        for (int b = 0; b < blocks.Count(); ++b) {
            TBlock* block = blocks.Blocks(b);
            TCropList& crops = block->Crops();
            if (crops.Count() == 0)
                continue;
            CropListHeading(*ListView1(), block->Name());
            for (int c = 0; c < crops.Count(); ++c) {
                auto* item = new QListWidgetItem(crops.Crops(c)->Name(), ListView1());
                item->setData(CropItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(crops.Crops(c))));
            }
        }
    }
    // Clearing the list dropped the old choice, so Next has to be set again to match.
    ListView1Click();
}

bool TFrameLiteCropWizard::NextAllowed() const
{
    const TCropAttributes& crop = *FNewCrop;
    // An area equal to the block's is allowed, but equal dates are not: 5 ha fits a 5 ha block,
    // while a crop from and to the same day is refused. The block is tested before its area is
    // read.
    return crop.Area > 0 && !crop.Name.isEmpty() && crop.Block && crop.Date2 > crop.Date1 &&
           crop.Block->Area() >= crop.Area;
}

void TFrameLiteCropWizard::FillBlockCombo()
{
    TPlan* plan = Plan();
    // This writes the working copy, not just the combo: a crop without a block gets the plan's
    // first one.
    if (!FNewCrop->Block && plan && plan->Blocks().Count() > 0)
        FNewCrop->Block = plan->Blocks().Blocks(0);
    FedtBlock->clear();
    if (plan)
        for (int b = 0; b < plan->Blocks().Count(); ++b) {
            TBlock* block = plan->Blocks().Blocks(b);
            FedtBlock->addItem(block->Name(), QVariant::fromValue(reinterpret_cast<quintptr>(block)));
            if (block == FNewCrop->Block)
                FedtBlock->setCurrentIndex(FedtBlock->count() - 1);
        }
    if (FedtBlock->count() == 0) {
        // The placeholder carries 0, which edtBlockClick would read as no block. The combo is
        // disabled here and enabled again below once the plan has blocks.
        FedtBlock->addItem(NoBlocksAvailable, QVariant::fromValue(quintptr(0)));
        FedtBlock->setCurrentIndex(0);
        FedtBlock->setEnabled(false);
        return;
    }
    // A crop is edited where it lies: the block is not the edit's to change.
    FedtBlock->setEnabled(!IsEdit());
}

void TFrameLiteCropWizard::UpdateControls()
{
    // Stays set while the fields are filled, so their change handlers do nothing. It must be
    // cleared on every way out, or later typing would be ignored.
    FUpdating = true;
    FillBlockCombo();
    TCropAttributes& crop = *FNewCrop;
    ShowName(*FedtName, crop.Name);
    FArea->Show(crop.Area);
    // The dates wait for the farm's calendar, which the pickers' bounds
    // come from.
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Display().Months();
        // A date of 0 means unset and gets a proposal; a date already chosen is kept.
        if (crop.Date1 == 0)
            crop.Date1 = calendar->Display().StartDate();
        // Proposes the end of the second display month, or of the first when there is only one: 12
        // months give index min(1, 11) = 1, a single month gives min(1, 0) = 0.
        if (crop.Date2 == 0 && months.Count() > 0)
            crop.Date2 = months.Months(std::min(1, months.Count() - 1))->EndDate();
        // The inner max keeps the upper bound from falling below the lower one, for which
        // std::clamp has no defined result.
        crop.Date1 = std::clamp(crop.Date1, FedtDate1->Min(), std::max(FedtDate1->Min(), FedtDate1->Max()));
        crop.Date2 = std::clamp(crop.Date2, FedtDate2->Min(), std::max(FedtDate2->Min(), FedtDate2->Max()));
        // A picker already on its date keeps the text being typed into it:
        // each keystroke comes here before the typed date is read.
        for (const auto& [picker, date] :
             {std::pair{FedtDate1, crop.Date1}, std::pair{FedtDate2, crop.Date2}}) {
            if (picker->Date() != date)
                picker->SetDate(date);
        }
    }
    FUpdating = false;

    const bool badDates = crop.Date1 >= crop.Date2;
    FedtDateWarning->setVisible(badDates);
    FedtAreaWarning->setVisible(crop.Block && crop.Block->Area() < crop.Area);
    FedtBlockWarning->setVisible(!crop.Block);
    FlblDays->setVisible(!badDates);
    // Both the first and the last day count: from the 1st to the 10th is 10 - 1 + 1 = 10 days.
    FlblDays->setText(QStringLiteral("(") +
                      QString::number(static_cast<int>(std::trunc(crop.Date2 - crop.Date1 + 1))) +
                      QStringLiteral(" days)"));
    // Refresh comes here on page 0 as well, where the button belongs to the list and must not be
    // touched.
    if (Page() == 1) {
        btnNext1()->setEnabled(NextAllowed());
        if (IsEdit())
            btnNext1()->setText(crop.SameAs(*FOldCrop) ? QStringLiteral("Close")
                                                       : QStringLiteral("Save Changes"));
    }
}

void TFrameLiteCropWizard::edtNameChange()
{
    FNewCrop->Name = TypedName(FedtName->text());
    UpdateControls();
}

void TFrameLiteCropWizard::edtBlockClick()
{
    FNewCrop->Block = reinterpret_cast<TBlock*>(FedtBlock->currentData().value<quintptr>());
    UpdateControls();
}

void TFrameLiteCropWizard::edtDate1Change()
{
    // Drops any time of day, so that the range test, the day count and SameAs work on whole days.
    FNewCrop->Date1 = std::trunc(FedtDate1->Date());
    UpdateControls();
}

void TFrameLiteCropWizard::edtDate2Change()
{
    FNewCrop->Date2 = std::trunc(FedtDate2->Date());
    UpdateControls();
}

// The checks stop at the first refusal: values are committed before NextAllowed tests them, and
// the lock is asked about only when the crop could otherwise be saved.
void TFrameLiteCropWizard::SaveCrop()
{
    // The area and the dates are read before anything is saved: refused,
    // the page stays.
    if (!FArea->Commit() || !FedtDate1->Commit() || !FedtDate2->Commit() || !NextAllowed() ||
        RefusedAsLocked())
        return;
    TFarm* farm = Farm();
    const TCropAttributes& crop = *FNewCrop;
    // An edit that changed nothing writes nothing and goes straight on to closing.
    if (farm && (!IsEdit() || !crop.SameAs(*FOldCrop))) {
        TCrop* target = FCrop;
        if (!IsEdit() && crop.Block) {
            // A new crop is made only now, in the block chosen, so leaving the wizard earlier adds
            // nothing to the plan. FCrop takes it so that it can be reported below.
            target = crop.Block->Crops().AddItem();
            FCrop = target;
        }
        if (target) {
            target->SetName(crop.Name);
            target->SetArea(crop.Area);
            target->SetDate1(crop.Date1);
            target->SetDate2(crop.Date2);
            target->SetFeed(farm->Feeds().GenericFeed());
            // A feed just made takes its class's place in the list, where a
            // farm read from a file has it.
            farm->Feeds().SortByFeedClass();
            // The supplement its harvest goes to comes in this step too,
            // rather than at the next view that refreshes the supplements.
            if (TPlan* plan = GetPlanOf(target))
                plan->Supps().IncludeCrops();
        }
    }
    // The crop is handed over before the wizard closes, also after an edit without changes.
    if (FCrop && OnSelectObject())
        OnSelectObject()(FCrop);
    btnCloseClick();
}
