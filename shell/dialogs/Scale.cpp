#include "shell/dialogs/Scale.h"

#include "controls/fields/NumPanel.h"
#include "core/app/NumberText.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/undo/StoreObject.h"
#include "core/undo/UndoLog.h"
#include "finance/Price.h"
#include "livestock/Enterprise.h"
#include "pasture/land/Block.h"
#include "shell/main/Guard.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

const QString FormName = QStringLiteral("Scale");
constexpr QSize DialogSize(333, 147);
// What a title bar takes besides the title: the window's icon, its close
// box and the margins.
constexpr int TitleBarRoom = 120;
// The buttons' distance from the right edge.
constexpr int OKFromRight = 181;
constexpr int CancelFromRight = 93;

} // namespace

TfrmScale::TfrmScale(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmScale"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(DialogSize);

    FedtScale = new TNumPanel(this);
    FedtScale->setObjectName(QStringLiteral("edtScale"));
    FedtScale->SetCaption(QStringLiteral("Scale by:"));
    FedtScale->SetKind(qkScalePercent);
    FedtScale->SetSuffix(QStringLiteral("%"));
    FedtScale->SetDecimals(0);
    FedtScale->SetFieldWidth(90);
    FedtScale->setGeometry(24, 32, 260, 21);
    FedtScale->SetValue(100);
    // A percentage below nothing is a slip of the keys (its minus sign),
    // and the nothing it would be held to empties what is scaled.
    FedtScale->SetRefusesBeyondRange(true);
    FedtScale->SetOnChange([this](QObject*) { RunGuarded([this] { edtScaleChange(); }); });

    FbtnOK = new QPushButton(QStringLiteral("OK"), this);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setGeometry(152, 100, 75, 25);
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setGeometry(240, 100, 75, 25);
    connect(FbtnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses OK, the default button: the number field would take it
    // for a character it refuses, and keep it from the dialog.
    FedtScale->SetOnKeyDown([this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
            return;
        Key = 0;
        if (FbtnOK->isEnabled())
            FbtnOK->click();
    });
}

TfrmScale::~TfrmScale() = default;

bool TfrmScale::Scales(const TStoreObject* Object)
{
    return Object && QStringLiteral("BEZ").contains(Object->Code());
}

void TfrmScale::LoadPlacement()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect virtualScreen = screen ? screen->virtualGeometry() : available;
    const TFormPlacement placement = RuveloPersist().LoadForm(FormName, available.size(), virtualScreen);
    move(placement.Left, placement.Top);
    FitTitle();
}

void TfrmScale::SavePlacement()
{
    TFormPlacement placement;
    placement.Left = x();
    placement.Top = y();
    placement.Width = width();
    placement.Height = height();
    RuveloPersist().SaveForm(FormName, placement);
}

void TfrmScale::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    RunGuarded([this] { FormShow(); });
}

void TfrmScale::FormShow()
{
    if (!FSelObject)
        return;
    setWindowTitle(QStringLiteral("Scale ") + FSelObject->Name());
    FitTitle();
    switch (FSelObject->Code().unicode()) {
    case 'B':
        FedtScale->SetCaption(QStringLiteral("Adjust area by:"));
        break;
    case 'E':
        FedtScale->SetCaption(QStringLiteral("Adjust numbers by:"));
        break;
    case 'Z':
        FedtScale->SetCaption(QStringLiteral("Adjust prices by:"));
        break;
    default:
        break;
    }
    FedtScale->SetFocus();
}

void TfrmScale::FitTitle()
{
    // The caption names the object whole: a long name widens the dialog,
    // the buttons keeping to its right edge.
    QFont title = font();
    title.setBold(true);
    const int width =
        std::max(DialogSize.width(), QFontMetrics(title).horizontalAdvance(windowTitle()) + TitleBarRoom);
    setFixedSize(width, DialogSize.height());
    FbtnOK->move(width - OKFromRight, FbtnOK->y());
    FbtnCancel->move(width - CancelFromRight, FbtnCancel->y());
}

void TfrmScale::edtScaleChange()
{
    // A text that is no percentage the field keeps offers OK too, which
    // says why it is refused.
    const std::optional<double> typed = TextToFloat(FedtScale->Text());
    FbtnOK->setEnabled(!typed || *typed != 100);
}

void TfrmScale::btnOKClick()
{
    // A text the field refuses, no number or one past its limits, is said
    // by the field, which puts its last number back: nothing is scaled.
    FedtScale->Validate();
    if (FedtScale->Refused())
        return;
    const float factor = FedtScale->Value() / 100.0f;
    if (factor == 1 || !Scales(FSelObject))
        return;
    // Refused before anything changes, the dialog left open for another
    // percentage.
    if (auto* enterprise = dynamic_cast<TEnterprise*>(FSelObject);
        enterprise && !enterprise->ScalesWithinRange(factor)) {
        UserInterface().ShowMessage(
            QStringLiteral("%1 cannot be scaled by %2%: its animals, with the young they would bear, would "
                           "pass %3 head in one count, the most a farm's count holds.")
                .arg(FSelObject->Name(), FedtScale->Text(),
                     FormatFloat(QStringLiteral("0"), KindLimits(qkHeadCount).Max)));
        FedtScale->SetFocus();
        return;
    }
    // A block's paddocks, crops and applications lie within its area.
    if (auto* block = dynamic_cast<TBlock*>(FSelObject);
        block && !WithinKind(qkArea, double{block->Area()} * factor)) {
        UserInterface().ShowMessage(
            QStringLiteral("%1 cannot be scaled by %2%: its area would pass %3 ha, the most a farm's area "
                           "holds.")
                .arg(FSelObject->Name(), FedtScale->Text(),
                     FormatFloat(QStringLiteral("0"), KindLimits(qkArea).Max)));
        FedtScale->SetFocus();
        return;
    }
    UndoLog.Add(QStringLiteral("Scale ") + FSelObject->Name() + QStringLiteral(" by ") + FedtScale->Text() +
                QStringLiteral("%"));
    FSelObject->SaveSnapshot();
    if (auto* block = dynamic_cast<TBlock*>(FSelObject))
        block->Scale(factor);
    else if (auto* enterprise = dynamic_cast<TEnterprise*>(FSelObject))
        enterprise->Scale(factor);
    else if (auto* price = dynamic_cast<TPrice*>(FSelObject))
        price->Scale(factor);
    accept();
}
