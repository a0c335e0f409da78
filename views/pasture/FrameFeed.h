#pragma once

#include "controls/ReportTypes.h"
#include "core/app/QuantityKind.h"
#include "shell/frames/FrameProperties.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TEditPanel;
class TFeed;
class TListPanel;
class TNumPanel;
class TStringPanel;

// The page of one feed type: name, units, dry matter, energy, utilisation,
// residual cover, default yield, when a crop of it can be fed, buying and
// costs, and its colour in the charts. Which fields are open follows the
// feed's class: a cash crop is not fed to animals, forage has no capital
// value, bought feed is never grown.
//
// Every accepted entry is written to the feed at once through its setters,
// which decide what is stored; the page shows what was stored at its next
// load.
class TFrameFeed : public TFrameProperties
{
public:
    // Asks for a colour, starting from Initial; nothing when cancelled.
    using TColorDialog = std::function<std::optional<TColor>(QWidget* Parent, TColor Initial)>;

    explicit TFrameFeed(QWidget* Parent = nullptr);
    ~TFrameFeed() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFeed>(); }

    void Refresh() override;
    // Commits the field being typed in.
    void TidyUp() override;

    TFeed* Feed() const { return FFeed; }
    // The platform's colour dialog unless replaced.
    void SetColorDialog(TColorDialog Dialog) { FColorDialog = std::move(Dialog); }
    // The colour panel was clicked.
    void pnlColorClick();

    TStringPanel* edtName() const { return FedtName; }
    QLabel* lblInUse() const { return FlblInUse; }
    TListPanel* edtFeedType() const { return FedtFeedType; }
    QPushButton* pnlColor() const { return FpnlColor; }
    QLabel* lblFeeding() const { return FlblFeeding; }
    QComboBox* edtUnits() const { return FedtUnits; }
    TNumPanel* edtUnitSize() const { return FedtUnitSize; }
    TNumPanel* edtDryMatter() const { return FedtDryMatter; }
    TNumPanel* edtEnergy() const { return FedtEnergy; }
    TNumPanel* edtUtilisation() const { return FedtUtilisation; }
    QLabel* lblResidual() const { return FlblResidual; }
    QCheckBox* cbxResidual() const { return FcbxResidual; }
    TNumPanel* edtResidual() const { return FedtResidual; }
    TNumPanel* edtYield() const { return FedtYield; }
    TNumPanel* edtFeedDelay() const { return FedtFeedDelay; }
    TListPanel* edtPostHarvest() const { return FedtPostHarvest; }
    QCheckBox* edtAutoBuy() const { return FedtAutoBuy; }
    TNumPanel* edtCashPrice() const { return FedtCashPrice; }
    TNumPanel* edtCostPerHa() const { return FedtCostPerHa; }
    TNumPanel* edtCostPerUnit() const { return FedtCostPerUnit; }
    TNumPanel* edtDigestibility() const { return FedtDigestibility; }

private:
    // The fields from the feed, and which of them are open.
    void LoadFields();
    // "bales", "big bales", "tonnes", "tonnes DM" and the farm's other unit
    // names, once each regardless of letter case, sorted.
    void FillUnitList();
    void WriteUnits();
    void WriteName();
    // An entry may be written: a feed is shown, no load is under way, and
    // the change of the farm is not refused (then the fields show the feed
    // as it is).
    bool MayWrite();
    // A number field that writes its value through Write when an entry is
    // accepted.
    TNumPanel* NumberField(const QString& Caption, TQuantityKind Kind, int Decimals, const QString& Suffix,
                           std::function<void(TFeed&, float)> Write);
    // A caption in the caption column with a control in the field column.
    QWidget* Row(const QString& Caption, QWidget* Control, QLabel** CaptionLabel = nullptr);

    TFeed* FFeed = nullptr;
    TColorDialog FColorDialog;
    // Set while the fields are loaded, when no control writes.
    bool FLoading = false;

    TStringPanel* FedtName;
    QLabel* FlblInUse;
    TListPanel* FedtFeedType;
    QPushButton* FpnlColor;
    QLabel* FlblFeeding;
    QComboBox* FedtUnits;
    TNumPanel* FedtUnitSize;
    TNumPanel* FedtDryMatter;
    TNumPanel* FedtEnergy;
    TNumPanel* FedtUtilisation;
    QLabel* FlblResidual = nullptr;
    QCheckBox* FcbxResidual;
    TNumPanel* FedtResidual;
    TNumPanel* FedtYield;
    TNumPanel* FedtFeedDelay;
    TListPanel* FedtPostHarvest;
    QCheckBox* FedtAutoBuy;
    TNumPanel* FedtCashPrice;
    TNumPanel* FedtCostPerHa;
    TNumPanel* FedtCostPerUnit;
    TNumPanel* FedtDigestibility;
    QWidget* FpnlPriceRow = nullptr;
};
