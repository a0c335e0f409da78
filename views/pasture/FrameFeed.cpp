/*
 * Builds a form of the selected feed's properties and writes each edit back to the feed as it is
 * made. Refresh takes the feed from the selection, and LoadFields copies its values into the
 * controls and decides by feed class which of them can be used. Edits return through the controls'
 * callbacks and must pass MayWrite, which stops them when there is no feed, while a load is
 * running or when the farm refuses the change. FLoading is what keeps values set by a load from
 * being taken for the user's edits. TidyUp writes out whatever is still pending in the fields.
 */
#include "views/pasture/FrameFeed.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "core/app/TextRoutines.h"
#include "core/farm/Farm.h"
#include "pasture/FeedList.h"
#include "shell/main/Guard.h"
#include "shell/main/MainModes.h"
#include "views/pasture/ViewTools.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int FeedRowWidth = 310;
constexpr int FeedRowHeight = 21;
constexpr int CaptionWidth = 150;
// 310 less 150 leaves 160 pixels for the field, so captions and fields line up in every row made
// by Row or NumberField.
constexpr int FieldWidth = FeedRowWidth - CaptionWidth;
constexpr int DelayFieldWidth = 55;

// Compared exactly with the feed's name in LoadFields; a milk feed of any other name keeps the
// usual price field and buying text.
const QString MilkFeedName = QStringLiteral("Colostrum/Milk");

// The classes whose crops are grown on the farm.
bool Producible(TFeedClass FeedClass)
{
    // LoadFields turns off the residual, yield and crop cost fields for the classes not listed
    // here, fcCalfFeed among them.
    return FeedClass == fcConserved || FeedClass == fcCashCrop || FeedClass == fcFeed ||
           FeedClass == fcForage;
}

// Changes one role in a copy of the label's own palette, so its other colours stay. The grey makes
// a caption look disabled while the label itself stays enabled.
void SetCaptionColor(QLabel* Label, bool Black)
{
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, Black ? QColor(Qt::black) : ColorToQColor(clGrayText));
    Label->setPalette(palette);
}

std::optional<TColor> PlatformColorDialog(QWidget* Parent, TColor Initial)
{
    const QColor chosen =
        QColorDialog::getColor(ColorToQColor(Initial), Parent, QStringLiteral("Display Colour"));
    if (!chosen.isValid())
        return std::nullopt;
    // A TColor holds red in its lowest byte, then green, then blue: red 255, green 128 and blue 0
    // give 255 + 32768 = 33023.
    return static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

} // namespace

// The number fields start as null because NumberField makes them in the body, in the order of the
// form. Nothing may use one of them before its own call, which is why the object names are given
// last.
TFrameFeed::TFrameFeed(QWidget* Parent)
    : TFrameProperties(Parent), FColorDialog(PlatformColorDialog), FedtName(new TStringPanel(PanelFront())),
      FlblInUse(new QLabel(QStringLiteral("(in use)"), FedtName)), FedtFeedType(new TListPanel(PanelFront())),
      FpnlColor(new QPushButton(QStringLiteral("Click here to edit..."))),
      FlblFeeding(new QLabel(PanelFront())), FedtUnits(new QComboBox), FedtUnitSize(nullptr),
      FedtDryMatter(nullptr), FedtEnergy(nullptr), FedtUtilisation(nullptr),
      FcbxResidual(new QCheckBox(QStringLiteral("Use average farm cover"))), FedtResidual(nullptr),
      FedtYield(nullptr), FedtFeedDelay(nullptr), FedtPostHarvest(nullptr),
      FedtAutoBuy(new QCheckBox(QStringLiteral("Automatically buy when needed"), PanelFront())),
      FedtCashPrice(nullptr), FedtCostPerHa(nullptr), FedtCostPerUnit(nullptr), FedtDigestibility(nullptr)
{
    SetPageName(QStringLiteral("Feed Properties"));
    SetPageTitle(QStringLiteral("Properties"));
    SetEditable(true);

    auto* layout = new QVBoxLayout(PanelFront());
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(2);

    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtName->SetCaption(QStringLiteral("Name"));
    FedtName->setFixedSize(FeedRowWidth, FeedRowHeight);
    FedtName->SetFieldWidth(FieldWidth);
    FedtName->SetOnValidate([this](QObject*) { RunGuarded([this] { WriteName(); }); });
    FlblInUse->setObjectName(QStringLiteral("lblInUse"));
    // Placed by hand inside the name row, 45 pixels into its caption column, since the label is a
    // child of the name field and not of the layout.
    FlblInUse->move(45, 3);
    layout->addWidget(FedtName);

    FedtFeedType->setObjectName(QStringLiteral("edtFeedType"));
    FedtFeedType->SetCaption(QStringLiteral("Category"));
    FedtFeedType->setFixedSize(FeedRowWidth, FeedRowHeight);
    FedtFeedType->SetFieldWidth(FieldWidth);
    // The order must match the values of TFeedClass, because LoadFields casts the class straight
    // to an item index.
    FedtFeedType->SetItems({QStringLiteral("Conservation"), QStringLiteral("Cash Crop"),
                            QStringLiteral("Feed Crop"), QStringLiteral("Buy-only Feed"),
                            QStringLiteral("Forage Crop"), QStringLiteral("Calf Feed")});
    FedtFeedType->SetReadOnly(true);
    layout->addWidget(FedtFeedType);

    FpnlColor->setObjectName(QStringLiteral("pnlColor"));
    connect(FpnlColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { pnlColorClick(); }); });
    layout->addWidget(Row(QStringLiteral("Display Colour"), FpnlColor));

    FlblFeeding->setObjectName(QStringLiteral("lblFeeding"));
    FlblFeeding->setAlignment(Qt::AlignCenter);
    FlblFeeding->setFixedWidth(FeedRowWidth);
    layout->addWidget(FlblFeeding);

    FedtUnits->setObjectName(QStringLiteral("edtUnits"));
    FedtUnits->setEditable(true);
    // Typed units are not added to the list by the box itself; FillUnitList is what builds it.
    FedtUnits->setInsertPolicy(QComboBox::NoInsert);
    // Picking an item and finishing typed text are separate signals, and one edit may raise both.
    // WriteUnits compares with the feed's unit first, so the second does nothing.
    connect(FedtUnits, &QComboBox::activated, this, [this] { RunGuarded([this] { WriteUnits(); }); });
    connect(FedtUnits->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { RunGuarded([this] { WriteUnits(); }); });
    layout->addWidget(Row(QStringLiteral("Units"), FedtUnits));

    // The unit size, yield, price and unit cost get their suffixes in LoadFields, as these contain
    // the name of the feed's unit.
    FedtUnitSize = NumberField(QStringLiteral("Unit Size"), qkUnitSize, 0, QString(),
                               [](TFeed& Feed, float Value) { Feed.SetUnitSize(Value); });
    FedtDryMatter = NumberField(QStringLiteral("Dry Matter"), qkPercent, 0, QStringLiteral("%"),
                                [](TFeed& Feed, float Value) { Feed.SetDM(Value); });
    FedtEnergy = NumberField(QStringLiteral("Energy"), qkEnergy, 1, QStringLiteral("MJ/kgDM"),
                             [](TFeed& Feed, float Value) { Feed.SetMD(Value); });
    FedtUtilisation = NumberField(QStringLiteral("Utilisation"), qkPercent, 1, QStringLiteral("%"),
                                  [](TFeed& Feed, float Value) { Feed.SetUtilisation(Value); });
    for (TNumPanel* field : {FedtUnitSize, FedtDryMatter, FedtEnergy, FedtUtilisation})
        layout->addWidget(field);

    FcbxResidual->setObjectName(QStringLiteral("cbxResidual"));
    // A click, not a load, writes.
    connect(FcbxResidual, &QCheckBox::clicked, this, [this](bool Checked) {
        RunGuarded([this, Checked] {
            // The box means the reverse of the feed's flag: ticking it calls
            // SetHasResidual(false).
            if (MayWrite())
                FFeed->SetHasResidual(!Checked);
        });
    });
    // The caption label is kept so that LoadFields can grey it along with the box.
    layout->addWidget(Row(QStringLiteral("Residual Cover"), FcbxResidual, &FlblResidual));
    FedtResidual = NumberField(QString(), qkCover, 0, QStringLiteral("kgDM/ha"),
                               [](TFeed& Feed, float Value) { Feed.SetResidual(Value); });
    FedtYield = NumberField(QStringLiteral("Default Yield"), qkYield, 1, QString(),
                            [](TFeed& Feed, float Value) { Feed.SetDefYield(Value); });
    layout->addWidget(FedtResidual);
    layout->addWidget(FedtYield);

    auto* delayRow = new QWidget(PanelFront());
    delayRow->setFixedSize(FeedRowWidth, FeedRowHeight);
    // Made by hand and not by NumberField, because it shares its row with the list beside it and
    // writes a whole number.
    FedtFeedDelay = new TNumPanel(delayRow);
    FedtFeedDelay->SetCaption(QStringLiteral("Feed available"));
    FedtFeedDelay->SetKind(qkDays);
    FedtFeedDelay->SetSuffix(QStringLiteral("days"));
    // Placed, not held to a fixed size, so that a change of text size grows
    // it with its row.
    FedtFeedDelay->setGeometry(0, 0, CaptionWidth + DelayFieldWidth, FeedRowHeight);
    FedtFeedDelay->SetFieldWidth(DelayFieldWidth);
    FedtFeedDelay->SetOnValidate([this](QObject*) {
        RunGuarded([this] {
            if (MayWrite())
                FFeed->SetFeedDelay(FedtFeedDelay->AsInteger());
        });
    });
    FedtPostHarvest = new TListPanel(delayRow);
    FedtPostHarvest->setObjectName(QStringLiteral("edtPostHarvest"));
    // The list starts at 150 + 55 + 2 = 207 and takes the remaining 103 pixels, so the row ends at
    // 310 like the others.
    FedtPostHarvest->setGeometry(CaptionWidth + DelayFieldWidth + 2, 0,
                                 FeedRowWidth - CaptionWidth - DelayFieldWidth - 2, FeedRowHeight);
    FedtPostHarvest->SetFieldWidth(FedtPostHarvest->width());
    FedtPostHarvest->SetItems({QStringLiteral("from crop start"), QStringLiteral("from crop finish")});
    FedtPostHarvest->SetOnValidate([this](QObject*) {
        RunGuarded([this] {
            // An index below zero means that nothing is chosen. It is tested before the cast,
            // which would turn -1 into 255.
            if (FedtPostHarvest->ItemIndex() >= 0 && MayWrite())
                FFeed->SetPostHarvest(static_cast<std::uint8_t>(FedtPostHarvest->ItemIndex()));
        });
    });
    layout->addWidget(delayRow);

    FedtAutoBuy->setObjectName(QStringLiteral("edtAutoBuy"));
    connect(FedtAutoBuy, &QCheckBox::clicked, this, [this](bool Checked) {
        RunGuarded([this, Checked] {
            if (MayWrite())
                FFeed->SetAutoBuy(Checked);
        });
    });
    // The check box's own caption is too long for the field column.
    auto* autoBuyRow = new QWidget(PanelFront());
    autoBuyRow->setFixedSize(FeedRowWidth, FeedRowHeight);
    FedtAutoBuy->setParent(autoBuyRow);
    FedtAutoBuy->setGeometry(0, 0, FeedRowWidth, FeedRowHeight);
    layout->addWidget(autoBuyRow);

    FedtCashPrice = NumberField(QStringLiteral("Buy/Sell Price"), qkPrice, 2, QString(),
                                [](TFeed& Feed, float Value) { Feed.SetCashPrice(Value); });
    FedtCostPerHa = NumberField(QStringLiteral("Per Area Cost"), qkPrice, 2, QStringLiteral("$/ha"),
                                [](TFeed& Feed, float Value) { Feed.SetCostHa(Value); });
    FedtCostPerUnit = NumberField(QStringLiteral("Per Unit Cost"), qkPrice, 2, QString(),
                                  [](TFeed& Feed, float Value) { Feed.SetCostUnit(Value); });
    FedtDigestibility = NumberField(QStringLiteral("Digestibility"), qkPercent, 1, QStringLiteral("%"),
                                    [](TFeed& Feed, float Value) { Feed.SetDigestibility(Value); });
    FedtDigestibility->hide();
    for (TNumPanel* field : {FedtCashPrice, FedtCostPerHa, FedtCostPerUnit})
        layout->addWidget(field);
    // Takes up any spare height, so the rows stay together at the top.
    layout->addStretch(1);

    // The table copies the pointers as they are now, so it has to follow the last NumberField
    // call; an entry set up earlier would hold null.
    const struct
    {
        TNumPanel* Field;
        const char* Name;
    } names[] = {{FedtUnitSize, "edtUnitSize"},
                 {FedtDryMatter, "edtDryMatter"},
                 {FedtEnergy, "edtEnergy"},
                 {FedtUtilisation, "edtUtilisation"},
                 {FedtResidual, "edtResidual"},
                 {FedtYield, "edtYield"},
                 {FedtFeedDelay, "edtFeedDelay"},
                 {FedtCashPrice, "edtCashPrice"},
                 {FedtCostPerHa, "edtCostPerHa"},
                 {FedtCostPerUnit, "edtCostPerUnit"},
                 {FedtDigestibility, "edtDigestibility"}};
    for (const auto& entry : names)
        entry.Field->setObjectName(QLatin1String(entry.Name));

    // The two side margins of 10 and 2 pixels more make up the 22; the height follows from the
    // rows in the layout.
    PanelBack()->resize(FeedRowWidth + 22, layout->sizeHint().height() + 2);
}

TFrameFeed::~TFrameFeed()
{
    DetachControls(*this);
}

// The field is made on the front panel but not placed: the caller adds it to the layout. Write is
// kept inside the field's handler and is given the feed selected at the time of the edit, so one
// field serves every feed shown.
TNumPanel* TFrameFeed::NumberField(const QString& Caption, TQuantityKind Kind, int Decimals,
                                   const QString& Suffix, std::function<void(TFeed&, float)> Write)
{
    auto* field = new TNumPanel(PanelFront());
    field->SetCaption(Caption);
    field->SetKind(Kind);
    field->SetDecimals(Decimals);
    field->SetSuffix(Suffix);
    field->setFixedSize(FeedRowWidth, FeedRowHeight);
    field->SetFieldWidth(FieldWidth);
    field->SetOnValidate([this, field, Write = std::move(Write)](QObject*) {
        RunGuarded([this, field, &Write] {
            // Asked before the value is read, because a refusal reloads the fields and the typed
            // number is then gone.
            if (MayWrite())
                Write(*FFeed, field->Value());
        });
    });
    return field;
}

QWidget* TFrameFeed::Row(const QString& Caption, QWidget* Control, QLabel** CaptionLabel)
{
    auto* row = new QWidget(PanelFront());
    row->setFixedSize(FeedRowWidth, FeedRowHeight);
    auto* label = new QLabel(Caption, row);
    label->setFont(ArialFont(8));
    label->setGeometry(0, 0, CaptionWidth, FeedRowHeight);
    // The parent is set first, since the geometry is measured within the row.
    Control->setParent(row);
    Control->setGeometry(CaptionWidth, 0, FieldWidth, FeedRowHeight);
    if (CaptionLabel)
        *CaptionLabel = label;
    return row;
}

void TFrameFeed::Refresh()
{
    TFrameProperties::Refresh();
    FFeed = dynamic_cast<TFeed*>(SelObject());
    EnablePrintExport(false, false);
    if (FFeed)
        SetCaption(QStringLiteral("Properties for ") + FFeed->Name());
    // The list must be filled before LoadFields, which looks up the feed's unit in it.
    FillUnitList();
    LoadFields();
}

void TFrameFeed::TidyUp()
{
    TFrameProperties::TidyUp();
    // An edit may still be in a field when the user leaves the view without finishing it; each
    // field is asked to write only if it was changed.
    FedtName->ValidateIfChanged();
    for (TNumPanel* field :
         {FedtUnitSize, FedtDryMatter, FedtEnergy, FedtUtilisation, FedtResidual, FedtYield, FedtFeedDelay,
          FedtCashPrice, FedtCostPerHa, FedtCostPerUnit, FedtDigestibility})
        field->ValidateIfChanged();
    // The units box is not an edit panel, so the line edit's modified flag does the same duty.
    // LoadFields and WriteUnits clear it.
    if (FedtUnits->lineEdit()->isModified())
        WriteUnits();
}

void TFrameFeed::FillUnitList()
{
    QStringList units{QStringLiteral("bales"), QStringLiteral("big bales"), QStringLiteral("tonnes"),
                      QStringLiteral("tonnes DM")};
    // Units are compared without regard to case, so a feed using "Bales" adds no second entry
    // beside "bales".
    const auto known = [&units](const QString& Unit) {
        return std::any_of(units.cbegin(), units.cend(), [&Unit](const QString& Each) {
            return Each.compare(Unit, Qt::CaseInsensitive) == 0;
        });
    };
    if (TFarm* farm = FFeed ? FFeed->Farm() : nullptr) {
        const TFeedList& feeds = farm->Feeds();
        for (int i = 0; i < feeds.Count(); ++i) {
            const QString unit = feeds.Feeds(i)->UnitName();
            if (!unit.isEmpty() && !known(unit))
                units << unit;
        }
    }
    std::sort(units.begin(), units.end(),
              [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
    // Clearing and filling the box changes its current text, which must not be written to the
    // feed. The old value is put back, not plain false, so that a load already under way stays
    // marked as one.
    const bool loading = std::exchange(FLoading, true);
    FedtUnits->clear();
    FedtUnits->addItems(units);
    FLoading = loading;
}

void TFrameFeed::LoadFields()
{
    const bool loading = std::exchange(FLoading, true);
    // Restores the flag on every way out, the early return without a feed included.
    const auto done = qScopeGuard([this, loading] { FLoading = loading; });
    if (!FFeed)
        return;
    TFeed& feed = *FFeed;
    const TFeedClass feedClass = feed.FeedClass();
    const bool locked = Locked();

    FedtFeedType->SetItemIndex(static_cast<int>(feedClass));
    FedtName->SetText(feed.Name());
    // Text set by a load is no edit; left marked as changed, the name would be validated again by
    // TidyUp.
    FedtName->SetChanged(false);
    // A unit of the list is its item, so that the box and the list agree.
    FedtUnits->setCurrentIndex(
        FedtUnits->findText(feed.UnitName(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // With no exact match the index is -1, as for "Bales" in a list that has "bales"; the feed's
    // own spelling is then shown as typed text.
    FedtUnits->setEditText(feed.UnitName());
    FedtUnits->lineEdit()->setModified(false);
    FedtUnitSize->SetValue(feed.UnitSize());
    FedtDryMatter->SetValue(feed.DM());
    FedtEnergy->SetValue(feed.MD());
    FedtDigestibility->SetValue(feed.Digestibility());
    FedtUtilisation->SetValue(feed.Utilisation());
    FedtCashPrice->SetValue(feed.CashPrice());
    FedtYield->SetValue(feed.DefYield());
    FedtFeedDelay->SetAsInteger(feed.FeedDelay());
    FedtCostPerHa->SetValue(feed.CostHa());
    FedtCostPerUnit->SetValue(feed.CostUnit());
    // Any value other than 1 is shown as "from crop start".
    FedtPostHarvest->SetItemIndex(feed.PostHarvest() == 1 ? 1 : 0);
    // A feed without a residual of its own grazes to the farm's average
    // cover: its field stays empty rather than show a residual not used.
    FedtResidual->SetAllowMissing(!feed.HasResidual());
    // Missing is allowed just above, before the field is set to it.
    if (feed.HasResidual())
        FedtResidual->SetValue(feed.Residual());
    else
        FedtResidual->SetIsMissing(true);

    // For a unit "bales" with the singular "bale", the yield reads bales/ha while the unit size
    // reads kg/bale and the prices $/bale.
    const QString singular = feed.UnitNameSingular();
    FedtYield->SetSuffix(feed.UnitName() + QStringLiteral("/ha"));
    FedtUnitSize->SetSuffix(QStringLiteral("kg/") + singular);
    FedtCashPrice->SetSuffix(QStringLiteral("$/") + singular);
    FedtCostPerUnit->SetSuffix(QStringLiteral("$/") + singular);

    FcbxResidual->setChecked(!feed.HasResidual());
    FedtAutoBuy->setChecked(feed.AutoBuy());

    const bool producible = Producible(feedClass);
    const bool cashCrop = feedClass == fcCashCrop;
    const bool forage = feedClass == fcForage;
    const bool milk = feed.IsMilk();
    // The residual can be edited only for a feed that has one of its own, is grown on the farm and
    // is not locked.
    FedtResidual->SetEnabled(feed.HasResidual() && producible && !locked);
    FcbxResidual->setVisible(producible);
    FcbxResidual->setEnabled(producible && !locked);
    SetCaptionColor(FlblResidual, producible);
    // A cash crop is not fed to animals, so its feeding values are turned off. Milk loses dry
    // matter and digestibility but keeps its energy.
    FedtDryMatter->SetEnabled(!cashCrop && !milk);
    FedtEnergy->SetEnabled(!cashCrop);
    FedtUtilisation->SetEnabled(!cashCrop);
    FedtDigestibility->SetEnabled(!cashCrop && !milk);
    for (TNumPanel* field : {FedtYield, FedtCostPerHa, FedtCostPerUnit})
        field->SetEnabled(producible);
    // The producible classes without the cash crop: only these are fed from a crop, so only they
    // have a delay before feeding.
    const bool fedFromCrop = feedClass == fcConserved || feedClass == fcFeed || forage;
    FedtFeedDelay->SetEnabled(fedFromCrop);
    FedtPostHarvest->SetEnabled(fedFromCrop);
    FedtCashPrice->SetEnabled(!forage);
    FedtAutoBuy->setEnabled(!forage);
    if (cashCrop)
        FlblFeeding->setText(QStringLiteral("Not available for feeding to animals."));
    else if (forage)
        FlblFeeding->setText(QStringLiteral("No capital value (perishable)."));
    // Other classes hide the label, so the text left from an earlier feed is not seen.
    FlblFeeding->setVisible(cashCrop || forage);

    const QColor color = ColorToQColor(feed.Color());
    // The caption is white on dark colours and black on light ones: a navy of #000080 has a
    // lightness of 64 and gets white, a yellow of #ffff00 has 127 and gets black.
    FpnlColor->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid "
                       "#808080; }")
            .arg(color.name(), color.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black")));
    // In diagnostics mode the button shows the raw value as eight hex digits, so 255 reads
    // $000000FF.
    FpnlColor->setText(DiagnosticsMode
                           ? QStringLiteral("$%1")
                                 .arg(static_cast<std::uint32_t>(feed.Color()), 8, 16, QLatin1Char('0'))
                                 .toUpper()
                           : QStringLiteral("Click here to edit..."));

    for (TEditPanel* field : std::initializer_list<TEditPanel*>{
             FedtName, FedtUnitSize, FedtDryMatter, FedtEnergy, FedtCashPrice, FedtYield, FedtFeedDelay,
             FedtCostPerHa, FedtCostPerUnit, FedtUtilisation, FedtDigestibility, FedtResidual})
        field->SetReadOnly(locked);
    FedtUnits->setEnabled(!locked);
    FedtFeedType->SetReadOnly(true);

    FlblInUse->setVisible(feed.IsInUse());
    // These are put back for each feed before the milk cases below change them; otherwise the feed
    // shown after a milk feed would keep its wording, suffix and hidden price.
    FedtAutoBuy->setText(QStringLiteral("Automatically buy when needed"));
    FedtCashPrice->setVisible(true);
    FedtEnergy->SetSuffix(QStringLiteral("MJ/kgDM"));
    // Must come after the loop that sets read-only from the lock, which would open the name again
    // on an unlocked farm.
    if (feedClass == fcCalfFeed)
        FedtName->SetReadOnly(true);
    if (milk) {
        FedtEnergy->SetSuffix(QStringLiteral("MJ/litre"));
        if (feed.Name() == MilkFeedName) {
            FedtAutoBuy->setText(QStringLiteral("Use whole milk when needed"));
            FedtCashPrice->setVisible(false);
        }
    }
}

// The gate in front of each write to the feed. Loads are turned away before FarmChangeRefused is
// asked, and a refusal reloads the fields so that they show what the feed holds. Call it last,
// directly before the write, since anything typed may be replaced.
bool TFrameFeed::MayWrite()
{
    if (!FFeed || FLoading)
        return false;
    if (!FarmChangeRefused())
        return true;
    LoadFields();
    return false;
}

void TFrameFeed::WriteName()
{
    if (!FFeed || FLoading)
        return;
    QString name = TypedName(FedtName->Text());
    if (name.isEmpty())
        return;
    // Only a plain a to z is raised, so "lucerne" becomes "Lucerne" while a name starting with a
    // digit or an accented letter stays as typed.
    if (name.at(0) >= QLatin1Char('a') && name.at(0) <= QLatin1Char('z'))
        name[0] = name.at(0).toUpper();
    // An unchanged name skips MayWrite, so merely leaving the field neither asks about a change
    // nor makes one.
    if (name != FFeed->Name() && MayWrite())
        FFeed->SetName(name);
    // The field reads the name as it is kept.
    FedtName->SetText(FFeed->Name());
    FedtName->SetChanged(false);
}

void TFrameFeed::WriteUnits()
{
    if (!FFeed || FLoading)
        return;
    // Cleared before the write, so that TidyUp does not take the same text for a pending edit.
    FedtUnits->lineEdit()->setModified(false);
    if (FedtUnits->currentText() != FFeed->UnitName() && MayWrite())
        FFeed->SetUnitName(FedtUnits->currentText());
}

void TFrameFeed::pnlColorClick()
{
    // The lock is tested before the dialog opens, and MayWrite again once a colour has been
    // chosen. The button itself is recoloured by LoadFields, not here.
    if (!FFeed || Locked() || !FColorDialog)
        return;
    // A cancelled dialog leaves the colour as it was.
    if (const std::optional<TColor> chosen = FColorDialog(this, FFeed->Color()); chosen && MayWrite())
        FFeed->SetColor(*chosen);
}
