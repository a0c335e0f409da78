#pragma once

#include "integration/DatabaseListDialog.h"

class TStream;

// "Load model from database": the user chooses a corporate farm and one of
// its saved models, whose farm stream the dialog fetches for the caller. A
// model whose bytes cannot be fetched is reported and the dialog stays
// open.
class TfrmLoadFromDB : public TDatabaseListDialog
{
public:
    explicit TfrmLoadFromDB(QWidget* Owner = nullptr);
    ~TfrmLoadFromDB() override;

    // Shows the dialog modally; true when a model was fetched: Stream then
    // holds its farm stream from position 0, and Canonical and ModelID
    // describe it.
    bool Execute(TStream& Stream);
    // The name of the model last clicked.
    const QString& SavedName() const { return FSavedName; }
    bool Canonical() const { return FCanonical; }
    int ModelID() const { return FModelID; }

    // The steps of the dialog, which Execute and the controls run.
    void FormShow(TStream& Stream);
    void btnLoadModelClick();

    QPushButton* btnLoadModel() const { return FbtnLoadModel; }

protected:
    void FarmClicked() override;
    void ModelClicked() override;

private:
    TStream* FStream = nullptr;
    QString FSavedName;
    bool FCanonical = false;
    int FModelID = 0;
    QPushButton* FbtnLoadModel;
};
