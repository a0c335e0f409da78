/*
 * Lets the user store the open farm as a model in the corporate database. FormShow must run first:
 * it sets the farm that the other steps work on and fixes the dialog to the linked farm, or makes
 * the user pick one before saving is possible. btnSaveModelClick confirms a replacement, SaveModel
 * writes the farm, and SendForecast follows for a canonical model. A failed save puts the farm's
 * fields back and leaves the dialog open.
 */
#include "integration/SaveToDB.h"

#include "controls/fields/FieldKind.h"
#include "core/app/ProgramVersion.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/CorpFarm.h"
#include "core/farm/Farm.h"
#include "core/stream/Stream.h"
#include "core/undo/Clock.h"
#include "integration/CorpDatabase.h"
#include "integration/CorpForecast.h"
#include "integration/FarmModelXml.h"
#include "shell/main/Guard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The base class is built first, so its panels already exist when the controls here take them as
// parents.
TfrmSaveToDB::TfrmSaveToDB(QWidget* Owner)
    : TDatabaseListDialog(Owner), FlblModelName(new QLabel(QStringLiteral("Model name"), FpnlBelowFarms)),
      FEditModelName(new QLineEdit(FpnlBelowFarms)), FCheckBoxCanonical(new QCheckBox(FpnlBelowFarms)),
      FbtnSaveModel(new QPushButton(QStringLiteral("Save model"), FpnlButtons))
{
    setWindowTitle(QStringLiteral("Save model to database"));
    FlblFarms->setObjectName(QStringLiteral("lblAvailableFarms"));
    FlblFarms->setText(QStringLiteral("Available farms"));
    FlblModels->setObjectName(QStringLiteral("lblSavedModels"));
    FlblModels->setText(QStringLiteral("Saved models"));
    FlblModelName->setObjectName(QStringLiteral("lblModelName"));
    FEditModelName->setObjectName(QStringLiteral("EditModelName"));
    SetTextField(*FEditModelName);
    FEditModelName->setText(QStringLiteral("New model"));
    FCheckBoxCanonical->setObjectName(QStringLiteral("CheckBoxCanonical"));
    FCheckBoxCanonical->setText(QStringLiteral("This is the model used for TM1 forecasting"));
    FbtnSaveModel->setObjectName(QStringLiteral("btnSaveModel"));
    FbtnSaveModel->setDefault(true);
    // This cast and the one for the buttons are unchecked: the base class must keep a QVBoxLayout
    // here and a QHBoxLayout there.
    auto* below = static_cast<QVBoxLayout*>(FpnlBelowFarms->layout());
    below->addWidget(FlblModelName);
    below->addWidget(FEditModelName);
    below->addWidget(FCheckBoxCanonical);
    static_cast<QHBoxLayout*>(FpnlButtons->layout())->insertWidget(1, FbtnSaveModel);
    connect(FbtnSaveModel, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSaveModelClick(); }); });
}

TfrmSaveToDB::~TfrmSaveToDB() = default;

bool TfrmSaveToDB::Execute(TFarm& Farm)
{
    FormShow(Farm);
    return exec() == QDialog::Accepted;
}

void TfrmSaveToDB::FormShow(TFarm& Farm)
{
    // Only the address is kept, so Farm has to outlive the dialog's use of it.
    FFarm = &Farm;
    FSavedName.clear();
    const TRuveloPersist& persist = RuveloPersist();
    FCheckBoxCanonical->setText(persist.AsString(QStringLiteral("CanonicalPrompt")));
    FCheckBoxCanonical->setVisible(persist.AsBool(QStringLiteral("ShowCanonical")));
    FCheckBoxCanonical->setChecked(Farm.Corp().Canonical());
    // Stays 0, which means no link, when FillFarmList throws, because the assignment comes after
    // it in the same block.
    FLinkedFarmID = 0;
    try {
        FillFarmList();
        FLinkedFarmID = Farm.Corp().FarmID();
    } catch (const std::exception& error) {
        // The dialog still opens, with what could be listed.
        UserInterface().ShowMessageBox(ErrorMessage(error), mkError);
    }
    // The index in Farms() is used as the row in the list, so both must keep the same order. A
    // linked id that is not among the farms leaves -1 and is handled like a farm without a link.
    int linked = -1;
    for (std::size_t i = 0; i < Farms().size(); ++i)
        if (FLinkedFarmID != 0 && Farms()[i].FarmId == FLinkedFarmID)
            linked = static_cast<int>(i);
    if (linked < 0) {
        FlblStatus->setText(QStringLiteral("Please select the farm that this model represents"));
        FlblStatus->show();
        FlstAvailableFarms->setEnabled(true);
        FEditModelName->setText(Farm.Name());
        FbtnSaveModel->setEnabled(false);
        return;
    }
    {
        // Setting the row in code would send the list's selection signals. They are held back, and
        // the models are filled below, where a failure is caught.
        const QSignalBlocker quiet(FlstAvailableFarms);
        FlstAvailableFarms->setCurrentRow(linked);
    }
    // The model stays with its linked farm.
    FlstAvailableFarms->setEnabled(false);
    try {
        FillModelList();
    } catch (const std::exception& error) {
        UserInterface().ShowMessageBox(ErrorMessage(error), mkError);
    }
    FEditModelName->setText(QStringLiteral("New model"));
    FbtnSaveModel->setEnabled(true);
}

void TfrmSaveToDB::FarmClicked()
{
    FbtnSaveModel->setEnabled(SelectedFarm() != nullptr);
    FlblStatus->hide();
    FillModelList();
}

void TfrmSaveToDB::ModelClicked()
{
    const TDBFarmModel* model = SelectedModel();
    if (!model)
        return;
    FEditModelName->setText(model->ModelName);
    // Either the clicked model or the farm is enough to tick the box, so clicking an ordinary
    // model does not clear it for a canonical farm.
    FCheckBoxCanonical->setChecked(model->IsCanonical || (FFarm && FFarm->Corp().Canonical()));
}

void TfrmSaveToDB::btnSaveModelClick()
{
    const TDBFarm* farm = SelectedFarm();
    if (!FFarm || !farm)
        return;
    const QString name = FEditModelName->text();
    // Names are compared exactly, case and spaces included.
    const bool replacing = std::any_of(Models().begin(), Models().end(), [&name](const TDBFarmModel& model) {
        return model.ModelName == name;
    });
    if (replacing && UserInterface().AskYesNo(QStringLiteral("Replace existing \"%1\" model?").arg(name),
                                              mkConfirmation, mbNo) != mbYes) {
        FEditModelName->setFocus();
        return;
    }
    FSavedName.clear();
    // A hidden box counts as not ticked, even when FormShow has ticked it from the farm.
    SaveModel(name, farm->FarmId, FCheckBoxCanonical->isVisible() && FCheckBoxCanonical->isChecked());
}

void TfrmSaveToDB::SaveModel(const QString& Name, int FarmId, bool Canonical)
{
    TFarm& farm = *FFarm;
    TCorpFarm& corp = farm.Corp();
    // Kept to undo the changes below, since the farm has to carry its new name and program version
    // before it is written.
    const int oldModel = corp.ModelID();
    const QString oldFileName = farm.FileName();
    const QString oldSavedBy = farm.SavedBy();
    const bool oldSaved = farm.Saved();
    bool changedModel = false;
    try {
        TBusyCursorScope busy;
        FlblStatus->setText(QStringLiteral("Querying database..."));
        FlblStatus->show();
        int modelId = 0;
        const auto found = std::find_if(Models().begin(), Models().end(), [&Name](const TDBFarmModel& model) {
            return model.ModelName == Name;
        });
        if (found != Models().end()) {
            modelId = found->FarmModelId;
        } else {
            modelId = NewDBModelId(FarmId, Name);
            // This method has changed nothing in the farm yet, so leaving here needs no undoing.
            if (modelId <= 0) {
                FlblStatus->hide();
                UserInterface().ShowMessageBox(
                    QStringLiteral("Unable to save the model to the database at this time"), mkWarning);
                return;
            }
            corp.SetModelID(modelId);
            changedModel = true;
        }
        // The name is set before the XML and the stream, so both are made from the renamed farm.
        // Saved turns true only after the database call has returned.
        farm.SetFileName(Name);
        const QString xml = FarmModelXML(farm);
        // The bytes of the farm file the model is.
        farm.SetSavedBy(ProgramVersionText());
        TStream stream;
        farm.WriteStream(stream);
        SaveDBFarmModel(modelId, Canonical, xml, stream);
        farm.SetSaved(true);
    } catch (const std::exception& error) {
        // A save that failed leaves the farm as it was shown.
        if (changedModel) {
            corp.SetModelID(oldModel);
            corp.SetFarmID(FLinkedFarmID);
        }
        farm.SetFileName(oldFileName);
        farm.SetSavedBy(oldSavedBy);
        farm.SetSaved(oldSaved);
        FlblStatus->hide();
        UserInterface().ShowMessageBox(ErrorMessage(error), mkError);
        return;
    }
    // Reached only after the save succeeded. It stands outside the try block, so trouble with the
    // forecast does not undo the farm's new state, and the dialog still closes as accepted.
    if (Canonical)
        SendForecast(FarmId);
    FlblStatus->hide();
    FSavedName = Name;
    accept();
}

void TfrmSaveToDB::SendForecast(int FarmId)
{
    try {
        TBusyCursorScope busy;
        // The clock is read once and then split into year and month, so the two cannot come from
        // different sides of a month's end.
        const int today = DateToMonthCode(Now());
        TCorpForecast forecast;
        forecast.FindForecastEvents(*FFarm, YearOfCode(today), QStringLiteral("TM1 Budget 2010"),
                                    MonthOfCode(today));
        SaveDBFarmForecast(FarmId, forecast.GetForecastXML());
    } catch (const std::exception& error) {
        UserInterface().ShowMessageBox(
            QStringLiteral("The model was saved, but its forecast was not sent:\n\n") + ErrorMessage(error),
            mkWarning);
    }
}
