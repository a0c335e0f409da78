#pragma once

#include "integration/DBRecords.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// What the load and save dialogs of the corporate database share: the
// corporate farms of the user on the left, the saved models of the chosen
// farm on the right, a status line shown while the service is asked, and
// Cancel. Both are modal, 8-point Tahoma, centred on their owner.
class TDatabaseListDialog : public QDialog
{
public:
    explicit TDatabaseListDialog(QWidget* Owner);
    ~TDatabaseListDialog() override;

    QLabel* lblStatus() const { return FlblStatus; }
    QListWidget* lstAvailableFarms() const { return FlstAvailableFarms; }
    QListWidget* lstSavedModels() const { return FlstSavedModels; }
    QPushButton* btnCancel() const { return FbtnCancel; }

    const std::vector<TDBFarm>& Farms() const { return FFarms; }
    const std::vector<TDBFarmModel>& Models() const { return FModels; }
    // The farm and the model chosen in the lists; nullptr when none.
    const TDBFarm* SelectedFarm() const;
    const TDBFarmModel* SelectedModel() const;

protected:
    // Lists the user's farms; the service's failure passes on, with the
    // farms read before it listed.
    void FillFarmList();
    // Lists the models of the chosen farm, as FillFarmList.
    void FillModelList();
    // The user chose a farm or a model in the lists.
    virtual void FarmClicked() = 0;
    virtual void ModelClicked() = 0;

    QLabel* FlblStatus;
    QLabel* FlblFarms;
    QListWidget* FlstAvailableFarms;
    QLabel* FlblModels;
    QListWidget* FlstSavedModels;
    QWidget* FpnlBelowFarms;
    QWidget* FpnlButtons;
    QPushButton* FbtnCancel;

private:
    // Shows the status and the busy cursor while a list is asked for.
    class TQueryScope;

    std::vector<TDBFarm> FFarms;
    std::vector<TDBFarmModel> FModels;
    // Filling a list selects nothing the user clicked.
    bool FFilling = false;
};
