/*
 * Collects a base farm and a name for a new scenario, and creates nothing itself: the caller asks
 * OK() and then takes GetBase and GetName. The list is filled once, in the order of the open
 * farms, so a position in the list is also a farm's index. The open farms must therefore not
 * change while the dialog is in use.
 */
#include "shell/dialogs/NewScenario.h"

#include "controls/fields/ListPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "shell/main/ProgramGlobals.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The farm to start from: the first whose scenario is "Base" in any case,
// else the first without a scenario name, else the first.
int Preselection(TFarmData& Data)
{
    // Each rule searches the whole list before the next is tried. Scenario names "Dry", "" and
    // "BASE" give 2, although the unnamed farm comes earlier; "Dry" and "" give 1.
    for (int i = 0; i < Data.Farms().Count(); ++i)
        if (Data.Farms().Farms(i)->ScenarioName().toLower() == QLatin1String("base"))
            return i;
    for (int i = 0; i < Data.Farms().Count(); ++i)
        if (Data.Farms().Farms(i)->ScenarioName().isEmpty())
            return i;
    return 0;
}

} // namespace

TfrmNewScenario::TfrmNewScenario(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmNewScenario"));
    setWindowTitle(QStringLiteral("New Scenario"));
    setFont(ArialFont(8));

    FedtBase = new TListPanel(this);
    FedtBase->setObjectName(QStringLiteral("edtBase"));
    FedtBase->SetCaption(QStringLiteral("Base Scenario"));
    FedtBase->SetStyle(csDropDownList);
    FedtBase->SetFieldWidth(200);
    FedtBase->setFixedSize(300, 21);
    FedtName = new TStringPanel(this);
    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtName->SetCaption(QStringLiteral("New Scenario Name"));
    FedtName->SetFieldWidth(200);
    FedtName->setFixedSize(300, 21);
    // This handler and the next use FbtnOK, which is made further down, so the name's text must
    // not be set before then.
    FedtName->SetOnChange([this](QObject*) { edtNameChange(); });
    // The field keeps Enter for itself: it answers OK once a name is typed.
    FedtName->SetOnKeyUp([this](QObject*, int& Key, Qt::KeyboardModifiers) {
        // Qt tells the main Enter key from the one on the number pad, so both are asked for. The
        // click takes the same path as the mouse and so sets FOK.
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && FbtnOK->isEnabled())
            FbtnOK->click();
    });

    FbtnOK = new QPushButton(QStringLiteral("OK"), this);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnOK->setEnabled(false);
    FbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(FbtnOK, &QPushButton::clicked, this, [this] {
        // Set nowhere else: Cancel, Escape and the close box all leave it false.
        FOK = true;
        accept();
    });
    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FedtBase);
    layout->addWidget(FedtName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FbtnOK);
    buttons->addWidget(FbtnCancel);
    layout->addLayout(buttons);
    // The window takes exactly the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    TFarmData& data = FarmData();
    QStringList farms;
    for (int i = 0; i < data.Farms().Count(); ++i)
        farms << data.Farms().Farms(i)->NamePlusScenario();
    FedtBase->SetItems(farms);
    // Preselection answers 0 even when there are no farms, so it is asked only when the list has
    // an entry.
    if (!farms.isEmpty())
        FedtBase->SetItemIndex(Preselection(data));
}

void TfrmNewScenario::edtNameChange()
{
    FbtnOK->setEnabled(!FedtName->Text().isEmpty());
}

TFarm* TfrmNewScenario::GetBase() const
{
    TFarmData& data = FarmData();
    const int index = FedtBase->ItemIndex();
    // The index is checked against the farms open now, so no choice, or one past the end, gives
    // nullptr.
    return index >= 0 && index < data.Farms().Count() ? data.Farms().Farms(index) : nullptr;
}

QString TfrmNewScenario::GetName() const
{
    QString name = FedtName->Text();
    // The empty text is ruled out first because front() needs a character. "dry year" becomes "Dry
    // year"; a first letter outside a to z stays as typed.
    if (!name.isEmpty() && name.front() >= QLatin1Char('a') && name.front() <= QLatin1Char('z'))
        name.front() = name.front().toUpper();
    return name;
}
