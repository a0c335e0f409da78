#pragma once

#include "lite/FrameLiteWizard.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class TBlock;
class TFairReport;
class TLiteNumberField;
class TPastureLibrary;
class TPlotPanel;
class TReportCell;
class TReportCellEdit;

// What the block wizard's pages show and edit until the block is saved.
struct TNewBlockAttributes
{
    // Base growth rate, kg DM per ha a day, of display months 0 to 11.
    std::array<float, 12> PGR{};
    QString Name;
    // ha.
    float Area = 0;

    bool operator==(const TNewBlockAttributes&) const = default;
};

// The block wizard: page 1 takes a block's name and area, page 2 its base
// growth rate in each of the twelve display months, typed into a small
// grid or copied from a region of the pasture region library, with a line
// plot of the rates. The rates are shown against the region whose rates
// they equal. Nothing is written before the last page's button.
class TFrameLiteBlockWizard : public TFrameLiteWizard
{
public:
    // One point of the plot: the middle of a display month, in days from
    // the start of the display range, and its rate.
    struct TGrowthPoint
    {
        float Day = 0;
        float Rate = 0;
    };

    explicit TFrameLiteBlockWizard(QWidget* Parent = nullptr);
    ~TFrameLiteBlockWizard() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameLiteBlockWizard>(); }

    // Proposes the plan's next free "Block n".
    void SetSelObject(TUndoObject* Value) override;
    // The block to edit.
    void SetSubObject(TStoreObject* Value) override;
    TStoreObject* SubObject() const override;
    void Refresh() override;
    void TidyUp() override;
    // The rates' rows grow with the text, and the grid holds all twelve.
    void RefreshScale() override;
    void NextPage1() override;
    void PrevPage1() override;
    bool HoldsChange() const override;

    // Page() is 1 or 2.

    const TNewBlockAttributes& NewBlock() const { return *FNewBlock; }
    TPastureLibrary& Library() const { return *FLibrary; }
    // What the plot draws.
    std::vector<TGrowthPoint> PlotSeries() const;
    // "(" + the year's growth per ha + " kgDM/yr)": the bottom axis caption.
    QString AnnualCaption() const;

    void edtNameChange();
    void edtLibraryClick();

    QWidget* pnlPage1() const { return FpnlPage1; }
    QWidget* pnlPage2() const { return FpnlPage2; }
    QLineEdit* edtName() const { return FedtName; }
    QLineEdit* edtArea() const { return FedtArea; }
    QLabel* lblHelpBlock() const { return FlblHelpBlock; }
    QComboBox* edtLibrary() const { return FedtLibrary; }
    TFairReport* FairReport1() const { return FFairReport1; }
    TPlotPanel* pltPastureGrowth() const { return FpltPastureGrowth; }

protected:
    void MakeEditVariant();

private:
    // The rates' grid as high as its twelve rows in the text size.
    void SizeGrowthGrid();
    void ShowPage(int Page);
    void UpdateControls();
    void SaveBlock();
    void GetGrowthCell(TReportCell& ACell);
    void GrowthCellEdited(TReportCellEdit& ACell);
    void DrawPlot(QPainter& Canvas);
    void SetAxes();
    // The display months' codes and calendar months, at most twelve.
    int DisplayCount() const;

    std::unique_ptr<TNewBlockAttributes> FNewBlock;
    // What the pages showed as the wizard opened.
    TNewBlockAttributes FOpenedBlock;
    TBlock* FBlock = nullptr;
    std::unique_ptr<TPastureLibrary> FLibrary;
    bool FUpdating = false;

    QWidget* FpnlPage1;
    QLineEdit* FedtName;
    QLineEdit* FedtArea;
    QLabel* FlblHelpBlock;
    QWidget* FpnlPage2;
    TFairReport* FFairReport1;
    QLabel* FLabel7;
    QComboBox* FedtLibrary;
    TPlotPanel* FpltPastureGrowth;
    std::unique_ptr<TLiteNumberField> FArea;
};

// "Add a Block", "Add another Block".
class TFrameNewBlock : public TFrameLiteBlockWizard
{
public:
    explicit TFrameNewBlock(QWidget* Parent = nullptr) : TFrameLiteBlockWizard(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameNewBlock>(); }
};

// "Edit Block": the block given as the SubObject.
class TFrameEditBlock : public TFrameLiteBlockWizard
{
public:
    explicit TFrameEditBlock(QWidget* Parent = nullptr);
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameEditBlock>(); }
};
