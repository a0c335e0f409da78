#pragma once

#include "shell/frames/FrameReport.h"

class QTabWidget;
class TFrameSuppFinancial;
class TFrameSuppInventory;
class TFrameSuppPercent;
class TPlan;

// The "Supplements" view of a scenario: three pages, each a view of its
// own on the scenario (the inventory of each supplement, the shares of the
// stock's demand fed, and the money), opening on the page last used. A farm
// shows its Actual scenario, else its Plan.
class TFrameSupplements : public TFrameReport
{
public:
    enum TPage
    {
        spInventory,
        spPercent,
        spFinancial
    };

    explicit TFrameSupplements(QWidget* Parent = nullptr);
    ~TFrameSupplements() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameSupplements>(); }

    void Refresh() override;
    void TidyUp() override;
    // The page shown has its own help.
    QString HelpPage() const override;
    // The page shown exports and prints.
    void GetCSV1(QStringList& ACSV) override;
    void AddToPrintQueue(bool ANewItem) override;

    QTabWidget* PageControl1() const { return FPageControl1; }
    TFrameSuppInventory* FrameInventory() const { return FFrameInventory; }
    TFrameSuppPercent* FramePercent() const { return FFramePercent; }
    TFrameSuppFinancial* FrameFinancial() const { return FFrameFinancial; }

private:
    TFrameReport* ActivePage() const;

    TPlan* FPlan = nullptr;
    QTabWidget* FPageControl1;
    TFrameSuppInventory* FFrameInventory;
    TFrameSuppPercent* FFramePercent;
    TFrameSuppFinancial* FFrameFinancial;
};
