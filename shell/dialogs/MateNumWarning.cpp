/*
 * Asks a question with three answers, above a help text that folds in and out. The answer travels
 * through the warning object passed in: each button writes its choice there and then closes the
 * dialog. The warning is held by reference, so it must outlive the dialog. The window cannot be
 * resized by the user; ShowHelp alone sets its size, each time the help is shown or hidden.
 */
#include "shell/dialogs/MateNumWarning.h"

#include "livestock/MateNumWarning.h"
#include "shell/main/Guard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MateNumWarningWidth = 520;

} // namespace

TfrmMateNumWarning::TfrmMateNumWarning(TMateNumWarning& Warning, QWidget* Parent)
    : QDialog(Parent), FWarning(Warning)
{
    setObjectName(QStringLiteral("frmMateNumWarning"));
    setWindowTitle(TMateNumWarning::Caption());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    FLabel1 = new QLabel(Warning.Question(), this);
    FLabel1->setObjectName(QStringLiteral("Label1"));
    FLabel1->setWordWrap(true);
    layout->addWidget(FLabel1);

    auto* buttons = new QHBoxLayout;
    FbtnKeep = new QPushButton(TMateNumWarning::KeepCaption(), this);
    FbtnKeep->setObjectName(QStringLiteral("btnKeep"));
    FbtnReset = new QPushButton(TMateNumWarning::ResetCaption(), this);
    FbtnReset->setObjectName(QStringLiteral("btnReset"));
    FbtnCancel = new QPushButton(TMateNumWarning::CancelCaption(), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* button : {FbtnKeep, FbtnReset, FbtnCancel}) {
        // Each caption whole, whatever the font.
        button->setMinimumWidth(button->sizeHint().width());
        buttons->addWidget(button);
        // The stretch after the second button sets Cancel apart at the right edge.
        if (button == FbtnReset)
            buttons->addStretch(1);
    }
    layout->addLayout(buttons);

    FlblLearnMore = new QLabel(TMateNumWarning::LearnMoreCaption(), this);
    FlblLearnMore->setObjectName(QStringLiteral("lblLearnMore"));
    FlblLearnMore->setStyleSheet(QStringLiteral("QLabel { color: blue; text-decoration: underline; }"));
    FlblLearnMore->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches the label's events and makes the click
    // itself in eventFilter.
    FlblLearnMore->installEventFilter(this);
    layout->addWidget(FlblLearnMore, 0, Qt::AlignLeft);

    FmemoHelp = new QPlainTextEdit(this);
    FmemoHelp->setObjectName(QStringLiteral("memoHelp"));
    FmemoHelp->setReadOnly(true);
    FmemoHelp->setPlainText(Warning.HelpLines().join(QLatin1Char('\n')));
    layout->addWidget(FmemoHelp, 1);
    layout->addStretch(0);

    connect(FbtnKeep, &QPushButton::clicked, this, [this] {
        // The choice is stored before the dialog ends, so that whoever is told of the end already
        // finds it in the warning.
        FWarning.ChooseKeep();
        accept();
    });
    connect(FbtnReset, &QPushButton::clicked, this, [this] {
        FWarning.ChooseReset();
        accept();
    });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] {
        FWarning.ChooseCancel();
        reject();
    });
    // Comes last because it measures the finished layout. It also gives the window its first size.
    ShowHelp(false);
}

// The label is a child and is deleted by the base class, after this class's part is gone. Removing
// the filter first keeps its last events from coming here.
TfrmMateNumWarning::~TfrmMateNumWarning()
{
    FlblLearnMore->removeEventFilter(this);
}

bool TfrmMateNumWarning::HelpShown() const
{
    // Asking isVisible instead would answer no for as long as the dialog itself is not on screen.
    return !FmemoHelp->isHidden();
}

void TfrmMateNumWarning::lblLearnMoreClick()
{
    ShowHelp(!HelpShown());
}

void TfrmMateNumWarning::ShowHelp(bool Shown)
{
    FmemoHelp->setVisible(Shown);
    // The width is 520 unless the layout needs more: with wide button captions that need 600, the
    // window becomes 600.
    const int width = std::max(MateNumWarningWidth, layout()->minimumSize().width());
    setFixedSize(width, Shown ? TallHeight : ShortHeight);
}

bool TfrmMateNumWarning::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == FlblLearnMore && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        // Only a left release on the label is used up here; all other events go on to QDialog.
        RunGuarded([this] { lblLearnMoreClick(); });
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
