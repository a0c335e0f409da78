/*
 * Lets the user pick a farm and one of its models in a modal dialog and copies that model into the
 * caller's stream. Execute opens the dialog, choosing a farm fills the model list, and choosing a
 * model enables the load button. The stream, the model id and the canonical flag are set together
 * just before the dialog is accepted, so they belong to a load only when Execute returns true.
 */
#include "integration/LoadFromDB.h"

#include "core/app/UserInterface.h"
#include "core/stream/Stream.h"
#include "integration/CorpDatabase.h"
#include "shell/main/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfrmLoadFromDB::TfrmLoadFromDB(QWidget* Owner)
    : TDatabaseListDialog(Owner), FbtnLoadModel(new QPushButton(QStringLiteral("Load model"), FpnlButtons))
{
    setWindowTitle(QStringLiteral("Load model from database"));
    FlblFarms->setObjectName(QStringLiteral("lblAvailFarms"));
    FlblFarms->setText(QStringLiteral("Available farms"));
    FlblModels->setObjectName(QStringLiteral("lblAvailModels"));
    FlblModels->setText(QStringLiteral("Available models"));
    FpnlBelowFarms->hide();
    FbtnLoadModel->setObjectName(QStringLiteral("btnLoadModel"));
    FbtnLoadModel->setDefault(true);
    static_cast<QHBoxLayout*>(FpnlButtons->layout())->insertWidget(1, FbtnLoadModel);
    connect(FbtnLoadModel, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnLoadModelClick(); }); });
}

TfrmLoadFromDB::~TfrmLoadFromDB() = default;

bool TfrmLoadFromDB::Execute(TStream& Stream)
{
    FormShow(Stream);
    return exec() == QDialog::Accepted;
}

void TfrmLoadFromDB::FormShow(TStream& Stream)
{
    // Only the address is kept, so the stream must live until exec returns.
    FStream = &Stream;
    FbtnLoadModel->setEnabled(false);
    try {
        FillFarmList();
    } catch (const std::exception&) {
        UserInterface().ShowMessage(QStringLiteral("Unable to connect to corporate database."));
    }
}

void TfrmLoadFromDB::FarmClicked()
{
    // A new farm voids the model chosen before, so loading waits for another choice.
    FbtnLoadModel->setEnabled(false);
    FillModelList();
}

void TfrmLoadFromDB::ModelClicked()
{
    const TDBFarmModel* model = SelectedModel();
    if (!model)
        return;
    FSavedName = model->ModelName;
    FbtnLoadModel->setEnabled(true);
}

void TfrmLoadFromDB::btnLoadModelClick()
{
    const TDBFarmModel* model = SelectedModel();
    if (!FStream || !model)
        return;
    // The model is fetched into a local stream, so a failed load leaves the caller's stream as it
    // was and the dialog open.
    TStream fetched;
    try {
        TBusyCursorScope busy;
        LoadDBModelBinary(model->FarmModelId, fetched);
    } catch (const std::exception& error) {
        // Nothing to open: the user may choose again or cancel.
        UserInterface().ShowMessageBox(ErrorMessage(error), mkError);
        return;
    }
    *FStream = TStream(fetched.Data());
    FCanonical = model->IsCanonical;
    FModelID = model->FarmModelId;
    accept();
}
