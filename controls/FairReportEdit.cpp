#include "controls/FairReportEdit.h"

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/widgets/WidgetTypes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

bool IsModifierKey(int Key)
{
    switch (Key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// TTabEdit

TTabEdit::TTabEdit(TFairReportEdit* Editor, QWidget* Parent) : QLineEdit(Parent), FEditor(Editor)
{
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    setFont(ArialFont(8));
    hide();
}

bool TTabEdit::event(QEvent* Event)
{
    // A modifier pressed alone is no shortcut, and the box keeps it: passed
    // on, a bare Alt reaches the window's menu bar, which takes the focus
    // when the Alt is released, and the edit would end with the text half
    // typed. The box keeps the focus and the text as the user left them;
    // Alt with a letter still opens its menu.
    if (Event->type() == QEvent::ShortcutOverride && IsModifierKey(static_cast<QKeyEvent*>(Event)->key())) {
        Event->accept();
        return true;
    }
    if (Event->type() == QEvent::KeyPress && FAcceptTabs) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(Event);
}

void TTabEdit::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    FEditor->EditKeyDown(key, Event->modifiers());
    if (key == 0)
        Event->accept();
    else
        QLineEdit::keyPressEvent(Event);
}

void TTabEdit::mousePressEvent(QMouseEvent* Event)
{
    // A press soon after the click that opened the box completes a double
    // click on the cell.
    if (Event->button() == Qt::LeftButton && FEditor->Timing()) {
        FEditor->EditDblClick();
        return;
    }
    QLineEdit::mousePressEvent(Event);
}

void TTabEdit::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton) {
        FEditor->EditDblClick();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(Event);
}

void TTabEdit::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    const Qt::FocusReason reason = Event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        FEditor->EditExit();
}

// ---------------------------------------------------------------------------
// TFairReportEdit

TFairReportEdit::TFairReportEdit(TFairReport* AReport)
    : FReport(AReport), FCell(AReport), FEdit(std::make_unique<TTabEdit>(this, AReport->PaintPanel())),
      FTimer(std::make_unique<QTimer>())
{
    FTimer->setSingleShot(true);
    FTimer->setInterval(QApplication::doubleClickInterval());
}

TFairReportEdit::~TFairReportEdit()
{
    // Going with the grid stores nothing.
    FActive = false;
}

void TFairReportEdit::SetAddress(int AGroup, int ARow, int ACol)
{
    FGroup = AGroup;
    FRow = ARow;
    FCol = ACol;
}

QString TFairReportEdit::Asstring() const
{
    if (TypesIntoBox())
        return FEdit->text();
    return FText;
}

bool TFairReportEdit::TypesIntoBox() const
{
    return FCell.Style() == csText || FCell.Style() == csCombo;
}

bool TFairReportEdit::Timing() const
{
    return FTimer->isActive();
}

void TFairReportEdit::Activate(bool ByMouse)
{
    if (!FBand || FCol < 0 || FRow < 0 || FCol >= FBand->ColCount() || FRow >= FBand->RowCount())
        return;
    FCell.SetCanvas(nullptr);
    FCell.Reset();
    FCell.SetCol(FCol);
    FCell.SetRow(FRow);
    FCell.SetBandType(FBand->BandType());
    FCell.SetGroup(FGroup);
    FCell.SetNeedsList(true);
    FReport->Guarded([&] { FBand->Notify(&TCellEvents::OnEditCell, FCell); });
    FReport->Guarded([&] { FBand->GetCell(FCell); });
    FText = FCell.Text();
    FCell.SetNeedsList(false);
    const QRect r = FReport->CellRect(*FBand, FCol, FRow, true);
    FCell.SetRect(r.left(), r.top(), r.right(), r.bottom());
    FActive = true;
    if (TypesIntoBox()) {
        QPalette colours = FEdit->palette();
        colours.setColor(QPalette::Base, ColorToQColor(FCell.Color()));
        colours.setColor(QPalette::Text, ColorToQColor(FCell.TextColor()));
        FEdit->setPalette(colours);
        FEdit->setFont(ArialFont(FReport->DefaultFontSize()));
        FEdit->SetAcceptTabs(FAcceptTabs);
        // The cell's button stays uncovered, so that a press on it reaches
        // the grid.
        const int button = FHasButton ? 15 : 0;
        FEdit->setGeometry(r.left() + 1, r.top() + 1,
                           std::max(FCell.Width() - FCell.SuffixWidth() - 1 - button, 1),
                           std::max(FCell.Height() - 1, 1));
        FEdit->setText(FText);
        FEdit->selectAll();
        FEdit->show();
        FEdit->raise();
        FEdit->setFocus(Qt::OtherFocusReason);
        FCell.SetEditorVisible(true);
    }
    if (ByMouse)
        FTimer->start();
}

void TFairReportEdit::DeActivate(bool DoSave, bool Refocus)
{
    if (FDeactivating)
        return;
    FDeactivating = true;
    const bool focusInside = FReport->FocusInside();
    // The focus leaves the box for the grid before the box hides, so that
    // it does not wander to another control.
    if (FEdit->hasFocus())
        FReport->setFocus(Qt::OtherFocusReason);
    FCell.SetEditorVisible(false);
    FEdit->hide();
    FTimer->stop();
    const bool wasActive = FActive;
    // Inactive before the view hears of it: a message box its handler shows
    // takes the focus, which must not store a second time.
    FActive = false;
    FDeactivating = false;
    // A box left with the text it opened with was not edited: storing it
    // would add an undo step and mark the farm changed for nothing (an
    // editor stays open on the selected cell, so printing or an undo
    // finishing it would do just that).
    const bool edited = !TypesIntoBox() || FEdit->text() != FText;
    if (wasActive && DoSave && edited && FBand && FBand->HasAfterEdit()) {
        if (TypesIntoBox())
            FCell.SetText(FEdit->text());
        else if (FCell.Style() == csList)
            FCell.SetItemIndex(static_cast<int>(FCell.Items().indexOf(FCell.Text())));
        FReport->RaiseAfterEdit(*FBand, FCell);
    }
    if (Refocus || focusInside)
        FReport->SetFocus();
}

void TFairReportEdit::Reset()
{
    FActive = false;
    FCell.SetEditorVisible(false);
    FEdit->hide();
    FTimer->stop();
}

void TFairReportEdit::SetFocus()
{
    if (FActive && TypesIntoBox() && FEdit->isVisible() && FEdit->isEnabled())
        FEdit->setFocus(Qt::OtherFocusReason);
}

void TFairReportEdit::TypeChar(QChar Key)
{
    if (!FActive || !FEdit->isVisible() || Key.isNull())
        return;
    if (Key == QLatin1Char('\b'))
        FEdit->backspace();
    else
        FEdit->insert(QString(Key));
}

void TFairReportEdit::EditKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case Qt::Key_Escape:
        Key = 0;
        DeActivate(false, true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter keeps what was typed, as every other way out but Escape
        // does.
        Key = 0;
        DeActivate(true, true);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        int key = Key;
        Key = 0;
        FReport->Guarded([&] { FReport->HandleKeyDown(key, Shift); });
        break;
    }
    default:
        break;
    }
}

void TFairReportEdit::EditDblClick()
{
    DeActivate(true, true);
    FReport->Guarded([&] { FReport->PanelClick(true); });
}

void TFairReportEdit::EditExit()
{
    if (!FReport->FocusInside())
        FReport->Guarded([&] { FReport->GridExit(); });
}
