#pragma once

#include "integration/DatabaseListDialog.h"

class QCheckBox;
class QLineEdit;
class TFarm;

// "Save model to database": saves a farm as a new or a replaced model of
// a corporate farm, with its model XML and its farm stream, and for the
// canonical model also the stock forecast. A farm linked to a corporate
// farm stays with it; an unlinked one is given the farm the user clicks.
//
// A save that fails (the service refused a model ID, or failed) leaves the
// dialog open and the farm's link, file name and saved mark as they were.
// A forecast that fails after its model was saved is reported; the model
// stays saved.
class TfrmSaveToDB : public TDatabaseListDialog
{
public:
    explicit TfrmSaveToDB(QWidget* Owner = nullptr);
    ~TfrmSaveToDB() override;

    // Shows the dialog modally for the farm; true when the model was saved.
    bool Execute(TFarm& Farm);
    // The name the model was saved under; empty when cancelled.
    const QString& SavedName() const { return FSavedName; }

    // The steps of the dialog, which Execute and the controls run.
    // Prepares the dialog for the farm, as it is shown.
    void FormShow(TFarm& Farm);
    void btnSaveModelClick();

    QLineEdit* EditModelName() const { return FEditModelName; }
    QCheckBox* CheckBoxCanonical() const { return FCheckBoxCanonical; }
    QPushButton* btnSaveModel() const { return FbtnSaveModel; }

protected:
    void FarmClicked() override;
    void ModelClicked() override;

private:
    // Sends the model and, when canonical, its forecast.
    void SaveModel(const QString& Name, int FarmId, bool Canonical);
    void SendForecast(int FarmId);

    TFarm* FFarm = nullptr;
    // The farm the link stood for when the dialog was shown.
    int FLinkedFarmID = 0;
    QString FSavedName;
    QLabel* FlblModelName;
    QLineEdit* FEditModelName;
    QCheckBox* FCheckBoxCanonical;
    QPushButton* FbtnSaveModel;
};
