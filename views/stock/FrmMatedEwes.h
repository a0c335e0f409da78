#pragma once

#include "views/stock/FrmMatingDialog.h"

class QPushButton;
class TFairReport;
class TMatingCount;
class TReportCell;
class TReportCellEdit;

// How a mating's mated dams are carried from mating through birth to
// weaning: the dams at each of the three stages and the wet dams sold and
// bought between them, in a grid. A count the user types overrides the
// model's (it shows red) and the counts carried are worked out again; "Set
// to Default" drops every override. Every edit stays when it closes.
class TfrmMatedEwes : public TfrmMatingDialog
{
public:
    explicit TfrmMatedEwes(QWidget* Owner = nullptr);

    void SetMating(TMating* Value) override;

    void FairReport1GetCell(TReportCell& ACell);
    void FairReport1AfterEdit(TReportCellEdit& ACell);
    void btnDefaultClick();
    void UpdateButtons();

    bool EditPreg() const { return FEditPreg; }
    bool EditLact() const { return FEditLact; }
    TFairReport* FairReport1() const { return FFairReport1; }
    QPushButton* btnDefault() const { return FbtnDefault; }
    QPushButton* btnClose() const { return FbtnClose; }
    // The count of a data row that can be edited; nullptr for the others.
    TMatingCount* CountOfRow(int Row) const;

private:
    TFairReport* FFairReport1;
    QPushButton* FbtnDefault;
    QPushButton* FbtnClose;
    bool FEditPreg = false;
    bool FEditLact = false;
};
