/*
 * Builds a window of two lists and fills them from the corporate database. FillFarmList fills the
 * left one; a derived dialog is told of the user's choice through FarmClicked and ModelClicked,
 * and FillModelList reads the models of the farm chosen at that time. A row number is also the
 * index into FFarms or FModels, so a list and its vector must change together. FFilling holds back
 * both handlers while a list is being filled.
 */
#include "integration/DatabaseListDialog.h"

#include "core/app/UserInterface.h"
#include "integration/CorpDatabase.h"
#include "shell/main/Guard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

class TDatabaseListDialog::TQueryScope
{
public:
    explicit TQueryScope(QLabel& Status) : FStatus(Status)
    {
        FStatus.setText(QStringLiteral("Querying database..."));
        FStatus.show();
        // Paints the label at once, since the query starts before control returns to the event
        // loop.
        FStatus.repaint();
    }
    ~TQueryScope() { FStatus.hide(); }
    TQueryScope(const TQueryScope&) = delete;
    TQueryScope& operator=(const TQueryScope&) = delete;

private:
    QLabel& FStatus;
    TBusyCursorScope FBusy;
};

TDatabaseListDialog::TDatabaseListDialog(QWidget* Owner)
    : QDialog(Owner), FlblStatus(new QLabel(this)), FlblFarms(new QLabel(this)),
      FlstAvailableFarms(new QListWidget(this)), FlblModels(new QLabel(this)),
      FlstSavedModels(new QListWidget(this)), FpnlBelowFarms(new QWidget(this)),
      FpnlButtons(new QWidget(this)), FbtnCancel(new QPushButton(QStringLiteral("Cancel"), FpnlButtons))
{
    setModal(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(560, 360);
    FlblStatus->setObjectName(QStringLiteral("lblStatus"));
    FlblStatus->hide();
    FlstAvailableFarms->setObjectName(QStringLiteral("lstAvailableFarms"));
    FlstSavedModels->setObjectName(QStringLiteral("lstSavedModels"));
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps the Enter key from pressing Cancel by default.
    FbtnCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FlblStatus, 0, 0, 1, 2);
    grid->addWidget(FlblFarms, 1, 0);
    grid->addWidget(FlblModels, 1, 1);
    grid->addWidget(FlstAvailableFarms, 2, 0);
    grid->addWidget(FlstSavedModels, 2, 1, 2, 1);
    grid->addWidget(FpnlBelowFarms, 3, 0);
    grid->addWidget(FpnlButtons, 4, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout(FpnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(FbtnCancel);
    auto* below = new QVBoxLayout(FpnlBelowFarms);
    below->setContentsMargins(0, 0, 0, 0);

    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signal comes for changes made by code as well as by the user, hence the test of
    // FFilling.
    connect(FlstAvailableFarms, &QListWidget::currentRowChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { FarmClicked(); });
    });
    connect(FlstSavedModels, &QListWidget::currentRowChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { ModelClicked(); });
    });
}

TDatabaseListDialog::~TDatabaseListDialog() = default;

const TDBFarm* TDatabaseListDialog::SelectedFarm() const
{
    const int row = FlstAvailableFarms->currentRow();
    // The pointer leads into FFarms and holds only until the next FillFarmList.
    return row >= 0 && row < static_cast<int>(FFarms.size()) ? &FFarms[static_cast<std::size_t>(row)]
                                                             : nullptr;
}

const TDBFarmModel* TDatabaseListDialog::SelectedModel() const
{
    const int row = FlstSavedModels->currentRow();
    return row >= 0 && row < static_cast<int>(FModels.size()) ? &FModels[static_cast<std::size_t>(row)]
                                                              : nullptr;
}

void TDatabaseListDialog::FillFarmList()
{
    FFilling = true;
    // The guard also runs when the load throws, so the farms read by then are listed and FFilling
    // is reset. Being declared before query it runs after it: the status is hidden first, then the
    // rows are added.
    const auto filled = qScopeGuard([this] {
        for (const TDBFarm& farm : FFarms)
            FlstAvailableFarms->addItem(farm.ListBoxText());
        // Leaves no farm chosen, so SelectedFarm gives nullptr until the user picks one. It must
        // precede the reset of FFilling, or the change could reach FarmClicked.
        FlstAvailableFarms->setCurrentRow(-1);
        FFilling = false;
    });
    FlstAvailableFarms->clear();
    FFarms.clear();
    const TQueryScope query(*FlblStatus);
    LoadDBFarmsForUser(FFarms);
}

void TDatabaseListDialog::FillModelList()
{
    FFilling = true;
    const auto filled = qScopeGuard([this] {
        for (const TDBFarmModel& model : FModels)
            FlstSavedModels->addItem(model.ListBoxText());
        FlstSavedModels->setCurrentRow(-1);
        FFilling = false;
    });
    FlstSavedModels->clear();
    FModels.clear();
    const TDBFarm* farm = SelectedFarm();
    // Without a chosen farm the list stays empty and the service is not asked; the guard still
    // resets FFilling.
    if (!farm)
        return;
    const TQueryScope query(*FlblStatus);
    LoadDBFarmModels(farm->FarmId, FModels);
}
