// The report grid's interactive side: hit testing, the selection, the keys,
// column resizing, the wheel and the pickers. The protocol a view follows is
// told in FairReportEdit.h.

#include "controls/FairDateForm.h"
#include "controls/FairDateForm1.h"
#include "controls/FairListForm.h"
#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "core/app/UserInterface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// A press this close to a column header's edge drags the edge.
constexpr int ResizeZone = 4;
// A press this close to a cell's centre, each way, toggles a check box.
constexpr int CentreZone = 10;
// The cell's button lies within this many pixels of its right edge.
constexpr int ButtonZone = 16;

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; the grid treats both
// alike.
bool IsEnter(int Key)
{
    return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

// Keys that start typing into a cell: backspace, space, delete, digits,
// letters, the keypad's digits and operators, minus and full stop.
bool IsTypingKey(int Key, Qt::KeyboardModifiers Shift)
{
    // Qt's codes for digits and letters are their ASCII values in unbroken runs, so two range
    // tests do. The keypad's digits carry the same codes and pass here too.
    if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z))
        return true;
    switch (Key) {
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_Delete:
    case Qt::Key_Minus:
    case Qt::Key_Period:
        return true;
    // These four start typing from the keypad alone. From the main keyboard they count as ordinary
    // keys, so HandleKeyDown offers them to FOnKeyDown and leaves them unconsumed.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
    case Qt::Key_Slash:
    case Qt::Key_Comma:
        return Shift.testFlag(Qt::KeypadModifier);
    default:
        return false;
    }
}

// The character a typing key gives the edit box; a backspace for Delete,
// which empties the freshly selected text.
QChar TypedChar(int Key, Qt::KeyboardModifiers Shift)
{
    // A letter's key code is its capital whatever was held: Key_A is 65, which becomes "a" without
    // Shift and stays "A" with it.
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) {
        const QChar letter(static_cast<char16_t>(Key));
        return Shift.testFlag(Qt::ShiftModifier) ? letter : letter.toLower();
    }
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9)
        return QChar(static_cast<char16_t>(Key));
    switch (Key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return QLatin1Char('\b');
    case Qt::Key_Space:
        return QLatin1Char(' ');
    case Qt::Key_Minus:
        return QLatin1Char('-');
    case Qt::Key_Period:
        return QLatin1Char('.');
    case Qt::Key_Plus:
        return QLatin1Char('+');
    case Qt::Key_Asterisk:
        return QLatin1Char('*');
    case Qt::Key_Slash:
        return QLatin1Char('/');
    case Qt::Key_Comma:
        return QLatin1Char(',');
    default:
        // The null character marks a key that types nothing. HandleKeyDown tests for it to let
        // moving keys past an open list.
        return QChar();
    }
}

bool TypesIntoBox(TCellStyle Style)
{
    return Style == csText || Style == csCombo;
}

} // namespace

// ---------------------------------------------------------------------------
// Hit testing

TFairReportBand* TFairReport::BandAtPos(int Y)
{
    // With paging, the panel is a stack of strips: group header, column headers, body, foot note.
    // Each strip owns its top pixel but not the one below its last: with heights 20, 30 and 200, a
    // Y of 49 is still in the column headers, 50 is in the body and 250 in the foot note.
    if (FGroups.empty())
        return nullptr;
    if (FPaging != rpScroll) {
        if (Y < FLayout.Height1)
            return BandOf(FSelGroup, btGroupHeader);
        if (Y < FLayout.Height1 + FLayout.Height2)
            return BandOf(FSelGroup, btColHeader);
        if (Y < FLayout.Height1 + FLayout.Height2 + FLayout.Height3) {
            // The totals share the body strip with the data. Their top on screen moves with the
            // scroll position, so it is worked out here from ScreenTop and ScrollTop; a total band
            // without rows takes no hits.
            TFairReportBand* total = BandOf(FSelGroup, btTotal);
            if (total && total->RowCount() > 0 && Y >= total->ScreenTop() - total->ScrollTop())
                return total;
            return BandOf(FSelGroup, btData);
        }
        return &FootNote();
    }
    // When all groups scroll as one, the bands are walked in group order and the last one starting
    // at or above Y wins. This relies on the bands lying from top to bottom in that order. Bands
    // without rows are passed over, and group headers are not candidates.
    TFairReportBand* found = nullptr;
    int foundGroup = FSelGroup;
    for (int g = 0; g < GroupCount(); ++g) {
        TFairReportGroup& group = Groups(g);
        for (TFairReportBand* band : {&group.ColHeader(), &group.Data(), &group.Total()}) {
            if (band->RowCount() > 0 && band->ScreenTop() - band->ScrollTop() <= Y) {
                found = band;
                foundGroup = g;
            }
        }
    }
    // Y lies above each band that has rows, so the data band stands in and callers still get a
    // band.
    if (!found)
        return &Data();
    // The hit test moves the selection to the group that was hit. A caller must therefore read
    // FSelGroup after this call, as PanelMouseDown does, and code that must not disturb the
    // selection, such as hovering, cannot call it while rpScroll is set.
    if (foundGroup != FSelGroup)
        SetSelGroup(foundGroup);
    return found;
}

TCellHit TFairReport::CellAtPos(TFairReportBand& ABand, int X, int Y)
{
    TCellHit hit;
    const std::vector<int>& left = ABand.ColLeft();
    const std::vector<int>& right = ABand.ColRight();
    const int rows = ABand.RowCount();
    const int pixels = ABand.PixelsPerRow(FScreenDest);
    // A band not yet laid out, or one without rows or width, gives back the untouched hit. The
    // test on pixels also guards the division below.
    if (left.empty() || right.size() != left.size() || rows <= 0 || pixels <= 0 || ABand.TotalColWidth() <= 0)
        return hit;
    // An X within no column falls to the last one. Columns own their left edge but not their
    // right: with columns 0 to 50 and 50 to 90, an X of 50 is in the second.
    int col = static_cast<int>(left.size()) - 1;
    for (std::size_t c = 0; c < left.size(); ++c) {
        if (left[c] <= X && right[c] > X) {
            col = static_cast<int>(c);
            break;
        }
    }
    // The offset counts from the top of the band's first row, scrolled away or not. With ScreenTop
    // 50, ScrollTop 40 and 20 pixels a row, a Y of 95 gives offset 85 and row 4. Places above or
    // below the rows land on the first or last row.
    const int offset = Y - ABand.ScreenTop() + ABand.ScrollTop();
    int row = std::clamp(offset < 0 ? 0 : offset / pixels, 0, rows - 1);
    int coverCol = 0;
    int coverRow = 0;
    // A press on a covered cell belongs to the cell whose span covers it, so callers get an
    // address that can be selected.
    if (ABand.CoveredBy(col, row, coverCol, coverRow)) {
        col = coverCol;
        row = coverRow;
    }
    hit.Col = col;
    hit.Row = row;
    // Both zones are measured on the whole spanned rectangle. With a right edge at 200, an X of
    // 185 is in the button (15 pixels away) and 184 is not; with the centre at 150, an X from 141
    // to 159 is near it sideways, and Y must be near as well.
    const QRect r = CellRect(ABand, col, row, true);
    const int centreX = (r.left() + r.right()) / 2;
    const int centreY = (r.top() + r.bottom()) / 2;
    hit.NearCenter = std::abs(X - centreX) < CentreZone && std::abs(Y - centreY) < CentreZone;
    hit.InButton = r.right() - X < ButtonZone;
    return hit;
}

QRect TFairReport::CellRect(TFairReportBand& ABand, int Col, int Row, bool Spans)
{
    const std::vector<int>& left = ABand.ColLeft();
    const std::vector<int>& right = ABand.ColRight();
    // The column edges are empty until the band has been laid out, so an unpainted band gives a
    // null rectangle here rather than an index out of range.
    if (Col < 0 || Col >= static_cast<int>(left.size()) || right.size() != left.size())
        return QRect();
    const int pixels = ABand.ScreenRowPixels(FScreenDest);
    const int top = ABand.ScreenTop() - ABand.ScrollTop() + Row * pixels;
    int lastCol = Col;
    int rows = 1;
    if (Spans) {
        // A span of 0 counts as one cell, and a span running past the table is cut at the last
        // column: column 2 with a span of 3 ends at column 4, or at column 3 in a table of four
        // columns.
        lastCol = std::min(Col + std::max(ABand.ColSpan(Col, Row), 1) - 1, static_cast<int>(left.size()) - 1);
        rows = std::max(ABand.RowSpan(Col, Row), 1);
    }
    // Built from two corner points, the rectangle's right() and bottom() are exactly the edges
    // given, while Qt's width() would be one more than their difference. Code that needs a size
    // therefore subtracts the edges.
    return QRect(QPoint(left[static_cast<std::size_t>(Col)], top),
                 QPoint(right[static_cast<std::size_t>(lastCol)], top + rows * pixels));
}

QRect TFairReport::CellRectAtPos(int X, int Y)
{
    // An open edit is stored first, because BandAtPos may move the selection to another group.
    FEditor->DeActivate(true, false);
    TFairReportBand* band = BandAtPos(Y);
    if (!band)
        return QRect();
    const TCellHit hit = CellAtPos(*band, X, Y);
    return CellRect(*band, hit.Col, hit.Row, true);
}

// ---------------------------------------------------------------------------
// The selection

bool TFairReport::ValidCell(const TFairReportBand* ABand, int Row, int Col)
{
    // The null test comes first, so the result of BandOf can be passed in unchecked. A row or
    // column of -1 fails here, which is how an empty selection is told; a band with no row height
    // counts as hidden.
    return ABand && ABand->RowHeight() > 0 && Row >= 0 && Col >= 0 && Row < ABand->RowCount() &&
           Col < ABand->ColCount();
}

void TFairReport::AimAtSelection()
{
    // This sets the address alone. State, style and value stay as the view last answered them, so
    // a caller that reads those must know the shared cell was last asked about the selected cell,
    // or call AskForSelection.
    FCell.SetGroup(FSelGroup);
    FCell.SetBandType(FSelBandType);
    FCell.SetRow(FSelRow);
    FCell.SetCol(FSelCol);
}

void TFairReport::AskForSelection(TFairReportBand& ABand)
{
    // The canvas is cleared because the question is not part of a painting. The state is preset to
    // csDisplay, so a cell the view gives no answer for is treated as one that cannot be selected.
    FCell.SetCanvas(nullptr);
    FCell.Reset();
    AimAtSelection();
    FCell.SetState(csDisplay);
    FCell.SetEllipsis(false);
    FCell.SetDropDown(false);
    FCell.SetSelected(true);
    Guarded([&] { ABand.GetCell(FCell); });
}

void TFairReport::RepaintCell(TFairReportBand& ABand, int Row, int Col)
{
    if (ABand.ColLeft().empty())
        return; // never drawn: its first painting is a whole one
    QRect r = CellRect(ABand, Col, Row, true);
    // With row selection the highlight spans the whole row, so the repainted area is widened to
    // the band's outer edges.
    if (FRowSelect) {
        r.setLeft(ABand.ColLeft().front());
        r.setRight(ABand.ColRight().back());
    }
    // The edges do not change with the selection and are shared with the
    // neighbours, which are then left alone.
    PaintPanel()->update(r.adjusted(1, 1, -1, -1));
}

void TFairReport::RepaintSelection()
{
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (ValidCell(band, FSelRow, FSelCol))
        RepaintCell(*band, FSelRow, FSelCol);
}

void TFairReport::ScrollIntoView(TFairReportBand& ABand, int Row, int Col)
{
    if (ABand.ColLeft().empty())
        return;
    const QRect r = CellRect(ABand, Col, Row, true);
    if (FLayout.SideScrollBar && ABand.IsTableBand()) {
        // The cell's right edge comes into view, then its left edge, which
        // matters more for a cell wider than the view.
        int move = 0;
        // With a view 300 wide, a cell from 280 to 340 needs a move of 41. A cell from 100 to 500
        // would need 201, which pushes its left edge out of view, so the move becomes 100 and the
        // cell starts at the left edge.
        if (r.right() > FLayout.Width2 - 1)
            move = r.right() - (FLayout.Width2 - 1);
        if (r.left() - move < 0)
            move = r.left();
        if (move != 0)
            FSideBar->setValue(FSideBar->value() + move);
    }
    if (!FLayout.ScrollBar)
        return;
    // The body's last pixel row. With strips of 20, 30 and 200 it is 249, so a cell ending at 260
    // scrolls by 11. The bottom edge is tested first: a cell that sticks out at both ends is
    // aligned by its bottom.
    const int bodyBottom = FLayout.Height1 + FLayout.Height2 + FLayout.Height3 - 1;
    int e = 0;
    if (r.bottom() > bodyBottom)
        e = r.bottom() - bodyBottom;
    else if (r.top() < ABand.ScreenTop())
        e = r.top() - ABand.ScreenTop();
    if (e != 0)
        FScrollBar->setValue(FScrollBar->value() + e);
}

void TFairReport::SelectCell(int Group, TBandType BandType, bool NearCenter, bool InButton, bool AltButton,
                             bool ByMouse, int Row, int Col)
{
    // Read before HidePickers closes them. A press on the button of a cell whose picker is open
    // thus closes the picker instead of opening it again below.
    const bool dateShowing = (FDateForm && FDateForm->isVisible()) || (FDateForm1 && FDateForm1->isVisible());
    const bool listShowing = FListForm && FListForm->isVisible();
    HidePickers();
    // FQuietSelect marks a selection made by the view: it takes no focus and, further down, drops
    // no list.
    const bool focus = !FQuietSelect;
    if (focus && isVisible() && isEnabled() && !FReadOnly)
        setFocus(Qt::OtherFocusReason);
    // The open edit is stored before the selection fields change, so its OnAfterEdit reaches the
    // view ahead of the OnExitCell for the same cell.
    FEditor->DeActivate(true, focus);

    Group = std::clamp(Group, 0, GroupCount() - 1);
    const bool same = Group == FSelGroup && BandType == FSelBandType && Row == FSelRow && Col == FSelCol;
    TFairReportBand* oldBand = BandOf(FSelGroup, FSelBandType);
    const bool oldValid = ValidCell(oldBand, FSelRow, FSelCol);
    const int oldGroup = FSelGroup;
    const int oldRow = FSelRow;
    const int oldCol = FSelCol;

    // The new address is in place before OnExitCell is raised. A handler that reads the grid's
    // selection there finds the new cell already; the cell being left is told by the shared cell.
    FSelGroup = Group;
    FSelBandType = BandType;
    FSelRow = Row;
    FSelCol = Col;
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    const bool valid = ValidCell(band, FSelRow, FSelCol);
    // A button that shows on the selected cell only takes its room there:
    // the columns are laid out again as it comes and goes.
    const bool oldButtonOnly = std::exchange(FSelButtonOnly, false);
    if (!same && oldButtonOnly)
        Invalidate();

    if (oldGroup != FSelGroup && FPaging != rpScroll)
        Invalidate(); // another page shows
    // There is no test for the same cell, so selecting the selected cell again raises OnExitCell
    // and then OnEnterCell for it.
    if (oldValid) {
        // The view hears which cell is left, whatever the shared cell was
        // last asked about.
        FCell.SetGroup(oldGroup);
        FCell.SetBandType(oldBand->BandType());
        FCell.SetRow(oldRow);
        FCell.SetCol(oldCol);
        Guarded([&] { oldBand->Notify(&TCellEvents::OnExitCell, FCell); });
        // With paging, a cell of another group is no longer on the panel, so there is nothing of
        // it to repaint.
        if (oldGroup == FSelGroup || FPaging == rpScroll)
            RepaintCell(*oldBand, oldRow, oldCol);
    }
    // An address outside the band clears the selection: the old cell has been left, and no cell is
    // entered.
    if (!valid)
        return;

    // The shared cell still carries the address of the cell just left, so the view is asked afresh
    // before the state and style are read.
    AskForSelection(*band);
    FSelButtonOnly = FCell.HideControl() && FCell.HasButton();
    if (!same && FSelButtonOnly)
        Invalidate();
    // A csDisplay cell can still be made the selection by address, but it raises no OnEnterCell
    // and is not scrolled to.
    if (FCell.State() != csDisplay) {
        if (FSelBandType == btData)
            ScrollIntoView(*band, FSelRow, FSelCol);
        Guarded([&] { band->Notify(&TCellEvents::OnEnterCell, FCell); });
        RepaintCell(*band, FSelRow, FSelCol);
    }

    // The first matching branch below decides what the press does. A list cell opens its list
    // wherever it is pressed, a combo cell only on its button; a press on a combo's text falls
    // through to the last branch and is treated as typed text.
    const bool editable = FCell.State() == csEditable;
    const TCellStyle style = FCell.Style();
    if (editable && (style == csList || (InButton && style == csCombo))) {
        DebugOutput(FCell.Text());
        // Not for a selection a view writes: no list drops in a refresh.
        if (!listShowing && !FQuietSelect)
            OpenListPicker();
    } else if (InButton && (FCell.Ellipsis() || FCell.DropDown()) && (same || !FCell.HideControl())) {
        // A button that shows on the selected cell only cannot be meant by the press that selects
        // it, so such a cell has to be selected already. The rectangle passed on is that of the
        // single cell, without its span.
        window()->raise();
        const QRect r = CellRect(*band, FSelCol, FSelRow, false);
        FCell.SetRect(r.left(), r.top(), r.right(), r.bottom());
        Guarded([&] { band->Notify(&TCellEvents::OnEllipsis, FCell); });
    } else if (editable && InButton && style == csDate) {
        if (!dateShowing)
            OpenDatePicker();
    } else if (editable && InButton && style == csDate1) {
        if (!dateShowing)
            OpenDate1Picker();
    } else if (editable && NearCenter && style == csCheckBox) {
        ToggleCheckBox(*band);
    } else if (editable) {
        // The first press selects and a second one on the same cell opens the edit box. A button
        // other than the left one selects without opening it.
        PlaceEditor(*band, FSelRow, FSelCol);
        if (same && !AltButton)
            FEditor->Activate(ByMouse);
        else
            FEditor->DeActivate(true, focus);
    }
}

void TFairReport::PlaceEditor(TFairReportBand& ABand, int Row, int Col)
{
    // The editor takes its address from the arguments and its button flag from the shared cell, so
    // the shared cell must hold the answer for this cell. Activate then works on what is set here,
    // which is why callers place the editor first.
    FEditor->SetBand(&ABand);
    FEditor->SetAddress(FSelGroup, Row, Col);
    FEditor->SetAcceptTabs(FTabAction != taBlur);
    FEditor->SetHasButton(FCell.HasButton());
}

void TFairReport::ToggleCheckBox(TFairReportBand& ABand)
{
    // OnEditCell comes while the cell still has its old value, OnAfterEdit once it is turned
    // round. The value turned is the one in the shared cell, so the caller must have asked the
    // view for it first.
    AimAtSelection();
    Guarded([&] { ABand.Notify(&TCellEvents::OnEditCell, FCell); });
    FCell.SetAsBoolean(!FCell.AsBoolean());
    RaiseAfterEdit(ABand, FCell);
    Invalidate();
}

void TFairReport::SetFocus()
{
    if (!isVisible() || !isEnabled() || !window()->isVisible())
        return;
    if (!FReadOnly && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    // The edit box comes last, so that an active edit ends up with the focus rather than the grid
    // around it.
    if (FEditor->Active())
        FEditor->SetFocus();
}

bool TFairReport::FocusInside() const
{
    // Child widgets count as inside, so the focus moving to one of them does not look like leaving
    // the grid.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void TFairReport::GridExit()
{
    // The text is stored without asking for the focus back, since it has just gone elsewhere.
    HidePickers();
    FEditor->DeActivate(true, false);
}

// ---------------------------------------------------------------------------
// Keys

bool TFairReport::TakesSelection(TFairReportBand& ABand, int Row, int Col)
{
    // The probe overwrites the shared cell. Whoever calls this must afterwards select a cell or
    // ask for the selected one again, or later code reads the answer of a cell that was merely
    // looked at.
    FCell.SetCanvas(nullptr);
    FCell.Reset();
    FCell.SetGroup(FSelGroup);
    FCell.SetBandType(FSelBandType);
    FCell.SetCol(Col);
    FCell.SetRow(Row);
    FCell.SetState(csDisplay);
    Guarded([&] { ABand.GetCell(FCell); });
    return FCell.State() != csDisplay && FCell.ColWidth() > 0 && !ABand.IsCovered(Col, Row);
}

bool TFairReport::StepSelection(int DCol, int DRow)
{
    // The walk goes on in one direction until a cell takes the selection or the band ends. If
    // column 2 is csDisplay, a step right from column 1 lands on column 3. One of the two steps
    // must be non-zero, or the loop would not advance.
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!band)
        return false;
    const int cols = band->ColCount();
    const int rows = band->RowCount();
    int col = FSelCol;
    int row = FSelRow;
    for (;;) {
        col += DCol;
        row += DRow;
        if (col < 0 || col >= cols || row < 0 || row >= rows) {
            // At the edge the selection stays where it was, but an open edit is still stored, and
            // false tells the caller that nothing moved.
            FEditor->DeActivate(true, true);
            // The shared cell goes back to the selected cell, which typing
            // reads.
            if (ValidCell(band, FSelRow, FSelCol))
                AskForSelection(*band);
            return false;
        }
        if (!TakesSelection(*band, row, col))
            continue;
        SelectCell(FSelGroup, FSelBandType, false, false, false, false, row, col);
        return true;
    }
}

bool TFairReport::SelectEndCell(bool First)
{
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    // The first or last cell is sought in the order Tab would visit the cells, within the selected
    // band.
    if (!band || band->RowHeight() <= 0)
        return false;
    const int cols = band->ColCount();
    const int rows = band->RowCount();
    const int count = cols * rows;
    // Tab goes down a column with taDown, else along a row.
    const bool downwards = FTabAction == taDown;
    for (int i = 0; i < count; ++i) {
        // The cells are numbered in Tab order and the number is split into row and column. In a
        // band of 3 columns and 4 rows, number 5 is row 1, column 2 along the rows, but row 1,
        // column 1 down the columns. An empty band has a count of 0, so the divisions are not
        // reached.
        const int at = First ? i : count - 1 - i;
        const int row = downwards ? at % rows : at / cols;
        const int col = downwards ? at / rows : at % cols;
        if (!TakesSelection(*band, row, col))
            continue;
        // Selected already, it stays selected: selecting it again would
        // open its edit box.
        if (row == FSelRow && col == FSelCol) {
            // The probe asked without the selected flag, so the view is asked once more with it.
            AskForSelection(*band);
            RepaintCell(*band, row, col);
        } else {
            SelectCell(FSelGroup, FSelBandType, false, false, false, false, row, col);
        }
        return true;
    }
    AimAtSelection();
    return false;
}

void TFairReport::HandleKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // Key doubles as the answer: set to 0 it has been used up, and keyPressEvent accepts the
    // event; left as it is, the event goes on to the parent widget.
    if (IsModifierKey(Key))
        return;
    // While the list shows, its keys and the characters typed go to it; the
    // keys that move across the grid close it and move on.
    if (FListForm && FListForm->isVisible()) {
        if (IsEnter(Key) || Key == Qt::Key_Escape || Key == Qt::Key_Up || Key == Qt::Key_Down) {
            FListForm->KeyDown(Key);
            Key = 0;
            return;
        }
        // A key that types nothing, such as Left or Tab, falls through to the grid's own handling,
        // and so do Backspace and Delete, which both give "\b".
        const QChar typed = TypedChar(Key, Shift);
        if (!typed.isNull() && typed != QLatin1Char('\b')) {
            FListForm->TypeChar(QString(typed));
            Key = 0;
            return;
        }
    }
    // Noted before FinishEditing ends the edit, because Enter further down must tell an edit it
    // has just closed from a cell it should open.
    const bool wasEditing = FEditor->Active();
    FinishEditing();
    AimAtSelection();

    // Qt reports Shift+Tab as a key of its own; folding it into Tab with Shift leaves one case to
    // handle.
    if (Key == Qt::Key_Backtab) {
        Key = Qt::Key_Tab;
        Shift |= Qt::ShiftModifier;
    }
    const bool tab = Key == Qt::Key_Tab;
    const bool back = Shift.testFlag(Qt::ShiftModifier);
    if (tab) {
        // Tab becomes the arrow key it stands for and then shares the arrows' code. With taNone it
        // is swallowed; with taBlur it stays unconsumed, so that it can move the focus.
        switch (FTabAction) {
        case taRight:
            Key = back ? Qt::Key_Left : Qt::Key_Right;
            break;
        case taDown:
            Key = back ? Qt::Key_Up : Qt::Key_Down;
            break;
        case taNone:
            Key = 0;
            return;
        case taBlur:
            return;
        }
        // Shift has done its work in choosing the direction, so FOnKeyDown sees a plain arrow. The
        // direction is kept in "back" for leaving the grid below.
        Shift &= ~Qt::ShiftModifier;
    }
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
        // Paging scrolls the view and leaves the selection where it is.
        const int step = FScrollBar->pageStep();
        FScrollBar->setValue(FScrollBar->value() + (Key == Qt::Key_PageUp ? -step : step));
        Key = 0;
        return;
    }

    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    const bool selected = ValidCell(band, FSelRow, FSelCol);
    // The state is that of the view's last answer for the selected cell. This is why StepSelection
    // asks for that cell again when a walk fails.
    const bool editable = selected && FCell.State() == csEditable;
    if (editable && FCell.Style() == csCheckBox && (IsEnter(Key) || Key == Qt::Key_Space)) {
        Key = 0;
        // Toggled from the view's value now, whatever it made of the last
        // toggle.
        AskForSelection(*band);
        ToggleCheckBox(*band);
        return;
    }
    if (editable && IsEnter(Key)) {
        Key = 0;
        // Enter ends an edit (stored above) or starts one.
        if (!wasEditing) {
            PlaceEditor(*band, FSelRow, FSelCol);
            FEditor->Activate(false);
        }
        return;
    }

    // With Ctrl or Alt held a letter is a shortcut, not text. Shift is let through, as capitals
    // need it.
    const bool typing = IsTypingKey(Key, Shift) && !(Shift & (Qt::AltModifier | Qt::ControlModifier));
    if (!typing) {
        if (FOnKeyDown)
            FOnKeyDown(this, Key, Shift);
        bool moved = false;
        switch (Key) {
        case Qt::Key_Left:
            moved = StepSelection(-1, 0);
            break;
        case Qt::Key_Right:
            moved = StepSelection(1, 0);
            break;
        case Qt::Key_Up:
            moved = StepSelection(0, -1);
            break;
        case Qt::Key_Down:
            moved = StepSelection(0, 1);
            break;
        default:
            // Not the grid's: the window may want it (Escape, shortcuts).
            return;
        }
        // An arrow is used up even when the selection could not move, so at the grid's edge it
        // does not reach the parent.
        Key = 0;
        if (tab && !moved && FTabLeavesAtEnds)
            focusNextPrevChild(!back);
        return;
    }
    // A typing key on a cell that is not editable stays unconsumed and is left for the parent.
    if (!editable || FEditor->Active())
        return;
    // Activate opens the box with its text selected, so the character passed on afterwards
    // replaces it: "7" typed on a cell showing "125" leaves "7", and Delete, sent as a backspace,
    // leaves it empty.
    PlaceEditor(*band, FSelRow, FSelCol);
    FEditor->Activate(false);
    // Space opens a list cell's picker when it is released; it types
    // nothing, so that a list closed again leaves the cell as it was.
    const bool listKey = Key == Qt::Key_Space && (FCell.Style() == csList || FCell.Style() == csCombo);
    // Activate has asked the view again, so the style is taken from the editor's own cell. Styles
    // without an edit box use up the key but get no character.
    if (TypesIntoBox(FEditor->Cell().Style()) && !listKey)
        FEditor->TypeChar(TypedChar(Key, Shift));
    Key = 0;
}

void TFairReport::HandleKeyUp(int& Key, Qt::KeyboardModifiers)
{
    // Space works on release: the press has gone through HandleKeyDown, and the release opens the
    // list of a list or combo cell, or closes one that is showing.
    if (Key != Qt::Key_Space)
        return;
    AimAtSelection();
    const bool selected = ValidCell(BandOf(FSelGroup, FSelBandType), FSelRow, FSelCol);
    if (!selected || FCell.State() != csEditable || (FCell.Style() != csList && FCell.Style() != csCombo))
        return;
    Key = 0;
    if (FListForm && FListForm->isVisible())
        FListForm->Hide();
    else
        OpenListPicker();
}

bool TFairReport::event(QEvent* Event)
{
    // Tab moves the selection unless the grid lets it move the focus.
    if (Event->type() == QEvent::KeyPress && FTabAction != taBlur) {
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it, so the key
        // is handed over here first.
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(Event);
}

void TFairReport::keyPressEvent(QKeyEvent* Event)
{
    int key = Event->key();
    Guarded([&] { HandleKeyDown(key, Event->modifiers()); });
    if (key == 0)
        Event->accept();
    else
        Event->ignore();
}

void TFairReport::keyReleaseEvent(QKeyEvent* Event)
{
    // A key held down sends repeated releases. Acting on them would open and close the list over
    // and over while Space is held.
    if (Event->isAutoRepeat()) {
        Event->ignore();
        return;
    }
    int key = Event->key();
    Guarded([&] { HandleKeyUp(key, Event->modifiers()); });
    if (key == 0)
        Event->accept();
    else
        Event->ignore();
}

// The focus moving between the grid and its own edit box, or away while a
// pop-up opens or the window is deactivated, is no exit.
void TFairReport::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    const Qt::FocusReason reason = Event->reason();
    // Come in by Tab, the focus shows on a cell that takes what is typed,
    // where it would show nowhere with no cell selected.
    if (FTabLeavesAtEnds && !FReadOnly &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         (reason == Qt::OtherFocusReason && !ValidCell(BandOf(FSelGroup, FSelBandType), FSelRow, FSelCol))))
        Guarded([&] { SelectEndCell(reason != Qt::BacktabFocusReason); });
    // The selection is repainted here and in focusOutEvent, so that its look can follow the focus.
    if (!FReadOnly)
        RepaintSelection();
}

void TFairReport::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    // Qt has already named the new focus widget when this event arrives, so FocusInside tells
    // where the focus went, not where it was.
    const Qt::FocusReason reason = Event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !FocusInside())
        Guarded([&] { GridExit(); });
    if (!FReadOnly)
        RepaintSelection();
}

// ---------------------------------------------------------------------------
// Mouse

void TFairReport::PanelMouseDown(QMouseEvent* Event)
{
    const QPoint at = Event->position().toPoint();
    // The edit is stored before BandAtPos, which may switch the selected group.
    FEditor->DeActivate(true, false);
    TFairReportBand* band = BandAtPos(at.y());
    if (!band)
        return;
    const TCellHit hit = CellAtPos(*band, at.x(), at.y());
    // The pressed cell is kept for PanelClick, which reports it even if handling the press moves
    // the selection elsewhere. The group is read after BandAtPos, which may just have set it.
    FClickBandType = band->BandType();
    FClickCol = hit.Col;
    FClickRow = hit.Row;
    FClickGroup = FSelGroup;

    if (FResizeColumns && band->BandType() == btColHeader && !band->ColLeft().empty() &&
        Event->button() == Qt::LeftButton) {
        // A press near a left edge drags the column before it. For a header cell from 100 to 160
        // in column 2, an X of 103 resizes column 1 and 157 resizes column 2; the first column's
        // left edge cannot be dragged.
        FResizeColumn = -1;
        const QRect r = CellRect(*band, hit.Col, hit.Row, true);
        if (at.x() <= r.left() + ResizeZone && hit.Col > 0) {
            FResizeColumn = hit.Col - 1;
            FResizeColumnX = r.left();
        } else if (at.x() >= r.right() - ResizeZone) {
            // The last column of a spanning cell owns its right edge.
            FResizeColumn = hit.Col + std::max(band->ColSpan(hit.Col, hit.Row), 1) - 1;
            FResizeColumnX = r.right();
        }
        if (FResizeColumn >= 0 && FResizeColumn < static_cast<int>(band->ColLeft().size())) {
            // The column's left edge is the limit for the drag, so the new width cannot fall below
            // zero.
            FResizeColumnMinX = band->ColLeft()[static_cast<std::size_t>(FResizeColumn)];
            FResizeColumnBand = band;
            UpdateResizeLine(FResizeColumnX);
        } else {
            // A press between the edges is a click on the header; one that starts a drag does not
            // raise that event.
            FResizeColumn = -1;
            if (FOnColumnHeaderClick)
                FOnColumnHeaderClick(this, *band, hit.Col, Event->modifiers());
        }
    }

    FEditor->SetBand(band);
    // The band's own cell answers, so that the shared cell keeps the
    // selected cell's answer while the press lands on a cell shown only.
    TReportCellDraw& cell = band->Cell();
    cell.SetCanvas(nullptr);
    cell.Reset();
    cell.SetBandType(band->BandType());
    cell.SetGroup(FSelGroup);
    cell.SetRow(hit.Row);
    cell.SetCol(hit.Col);
    Guarded([&] { band->GetCell(cell); });
    // A press on a csDisplay cell leaves the selection alone, though any open edit has been stored
    // by now.
    if (cell.State() != csDisplay)
        SelectCell(FSelGroup, band->BandType(), hit.NearCenter, hit.InButton,
                   Event->button() != Qt::LeftButton, true, hit.Row, hit.Col);
}

void TFairReport::PanelMouseMove(QMouseEvent* Event)
{
    if (!FResizeColumns)
        return;
    const QPoint at = Event->position().toPoint();
    // During a drag the line alone follows the mouse; the widths change when the button is
    // released.
    if (FResizeColumn >= 0) {
        UpdateResizeLine(std::max(at.x(), FResizeColumnMinX));
        return;
    }
    if (Event->buttons() != Qt::NoButton || FGroups.empty())
        return;
    bool edge = false;
    // No group change here: hovering never moves the selection.
    if (FPaging != rpScroll && at.y() >= FLayout.Height1 && at.y() < FLayout.Height1 + FLayout.Height2) {
        if (TFairReportBand* band = BandOf(FSelGroup, btColHeader); band && !band->ColLeft().empty()) {
            const TCellHit hit = CellAtPos(*band, at.x(), at.y());
            const QRect r = CellRect(*band, hit.Col, hit.Row, true);
            // This is the same edge test as in PanelMouseDown and must stay so, or the cursor
            // would promise a drag that a press does not start.
            edge = (at.x() <= r.left() + ResizeZone && hit.Col > 0) || at.x() >= r.right() - ResizeZone;
        }
    }
    if (edge)
        PaintPanel()->setCursor(Qt::SplitHCursor);
    else
        PaintPanel()->unsetCursor();
}

void TFairReport::PanelMouseUp(QMouseEvent* Event)
{
    if (FResizeColumn < 0 || !FResizeColumnBand)
        return;
    TFairReportBand& band = *FResizeColumnBand;
    const int column = FResizeColumn;
    // The line is wiped before the band is cleared, because UpdateResizeLine takes the top of the
    // strip from that band.
    UpdateResizeLine(-1);
    FResizeColumn = -1;
    FResizeColumnBand = nullptr;
    const double total = band.TotalColWidth();
    if (total <= 0)
        return;
    // The scale is pixels per unit of column weight: 600 pixels over a total weight of 12 give 50.
    // FMaxColWidth caps it when set, so a cap of 40 makes it 40.
    double scale = FLayout.Width2 / total;
    if (FMaxColWidth > 0 && scale > FMaxColWidth)
        scale = FMaxColWidth;
    const int x = std::max(Event->position().toPoint().x(), FResizeColumnMinX);
    // The dragged distance is turned back into a weight: from a left edge at 100 to a release at
    // 200, at 50 pixels a unit, it is 2.
    double width = (x - FResizeColumnMinX) / scale;
    const double current = band.ColWidth(column);
    // The other columns keep their pixels: their weights stay, so the new
    // weight makes up for the total it changes.
    width += (band.ColCount() - 1) * (width - current) / total;
    // The handler hears the old and the new weight before the band is changed.
    if (FOnColumnResize)
        FOnColumnResize(this, band, column, current, width);
    band.SetColWidth(column, width);
    // The group is the band's own where it has one, since the dragged header need not belong to
    // the selected group.
    const int group = band.Group() ? band.Group()->GroupID() : FSelGroup;
    // Data and totals get the same weight, so that their columns stay in line with the header. A
    // band with too few columns is left alone.
    for (TBandType type : {btData, btTotal}) {
        if (TFairReportBand* other = BandOf(group, type);
            other && other != &band && column < other->ColCount())
            other->SetColWidth(column, width);
    }
    Invalidate();
}

void TFairReport::PanelClick(bool Double)
{
    // The event goes to the cell of the last press, not to the selected one, and its state is not
    // looked at, so shown-only cells raise it too.
    TFairReportBand* band = BandOf(FClickGroup, FClickBandType);
    if (!band)
        return;
    FCell.SetGroup(FClickGroup);
    FCell.SetBandType(FClickBandType);
    FCell.SetRow(FClickRow);
    FCell.SetCol(FClickCol);
    if (!Double) {
        // A single click also passes the cell's rectangle, spans included; a double click sets
        // none.
        const QRect r = CellRect(*band, FClickCol, FClickRow, true);
        FCell.SetRect(r.left(), r.top(), r.right(), r.bottom());
    }
    Guarded([&] { band->Notify(Double ? &TCellEvents::OnDblClick : &TCellEvents::OnClick, FCell); });
}

void TFairReport::PanelWheel(QWheelEvent* Event)
{
    // A sideways wheel, or the wheel with Shift held, scrolls a wide table
    // sideways.
    const QPoint delta = Event->angleDelta();
    // Without a side scroll bar, a sideways turn drops through to the vertical scrolling below.
    const bool sideways = delta.x() != 0 || (Event->modifiers() & Qt::ShiftModifier);
    if (sideways && FLayout.SideScrollBar) {
        // Qt counts 120 for one notch of a usual wheel, so dividing by 6 moves 20 pixels a notch.
        // Turning away from the user is positive and lowers the position: 100 becomes 80.
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        const int old = FSideBar->value();
        const int position = std::clamp(old - step / 6, 0, FSideBar->maximum());
        if (position != old)
            FSideBar->setValue(position);
        Event->accept();
        return;
    }
    // With nothing to scroll the event is passed on, so that a parent that scrolls can use it.
    if (!FLayout.ScrollBar) {
        Event->ignore();
        return;
    }
    const int old = FScrollBar->value();
    const int position = std::clamp(old - Event->angleDelta().y() / 6, 0, FScrollBar->maximum());
    if (position != old)
        FScrollBar->setValue(position);
    // Accepted even when the end is reached, so the parent does not start scrolling there.
    Event->accept();
}

void TFairReport::ScrollMoved(int Position)
{
    // The edit ends before the bands move, as its box was laid over the cell's old place.
    FinishEditing();
    // The bands learn their new offsets at once, so that a cell placed
    // before the next painting (the editor over it) is where it shows.
    const int delta = Position - FScrollPosSeen;
    // The bands are moved by the difference from the last position seen: from 40 to 60, each
    // ScrollTop grows by 20 and the rows show 20 pixels higher. With rpScroll this goes for all
    // bands of all groups, otherwise for the data and totals of the selected group.
    if (delta != 0 && FLayout.ScrollBar && !FGroups.empty()) {
        if (FPaging == rpScroll) {
            for (int g = 0; g < GroupCount(); ++g) {
                for (TFairReportBand* band : Groups(g).Bands())
                    band->SetScrollTop(band->ScrollTop() + delta);
            }
        } else {
            TFairReportGroup& group = Groups(FSelGroup);
            group.Data().SetScrollTop(group.Data().ScrollTop() + delta);
            group.Total().SetScrollTop(group.Total().ScrollTop() + delta);
        }
    }
    FScrollPosSeen = Position;
    FLayout.ScrollPos = Position;
    PaintPanel()->update(QRect(0, FLayout.Height1 + FLayout.Height2, FLayout.Width1 + 1, FLayout.Height3));
}

void TFairReport::SideScrollMoved(int Position)
{
    FinishEditing();
    // As for the scroll bar: the columns kept for hit testing move at once.
    const int delta = Position - FSideScrollSeen;
    if (delta != 0 && !FGroups.empty()) {
        // Scrolling right moves the columns left, hence the minus: from position 0 to 50, a column
        // edge at 120 goes to 70. Bands that are not table bands stay put.
        for (int g = 0; g < GroupCount(); ++g)
            for (TFairReportBand* band : Groups(g).Bands())
                if (band->IsTableBand())
                    band->ShiftColumns(-delta);
    }
    FSideScrollSeen = Position;
    FLayout.SideScrollPos = Position;
    PaintPanel()->update();
}

void TFairReport::UpdateResizeLine(int X)
{
    const int top = FResizeColumnBand ? FResizeColumnBand->ScreenTop() : FLayout.Height1;
    const int height = PaintPanel()->height() - top;
    const auto strip = [&](int At) { PaintPanel()->update(QRect(At - 1, top, 3, height)); };
    // The strip at the old place is repainted to wipe the line, then the one at the new place to
    // show it. Each is the line and one pixel on either side: 149 to 151 for a line at 150. A
    // negative X only wipes.
    strip(FResizeColumnX);
    if (X >= 0) {
        FResizeColumnX = X;
        strip(X);
    }
}

void TFairReport::DrawResizeLine(QPainter& Canvas)
{
    // The line exists only while a drag runs; PanelMouseUp ends it by resetting both fields.
    if (FResizeColumn < 0 || !FResizeColumnBand)
        return;
    const TPainterStateScope state(Canvas);
    // The line runs from the header down through the body, so no clip left by a band may cut it.
    Canvas.setClipping(false);
    Canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    const int top = FResizeColumnBand->ScreenTop();
    const int bottom = FLayout.Height1 + FLayout.Height2 + FLayout.Height3;
    Canvas.drawLine(FResizeColumnX, top, FResizeColumnX, bottom);
}

// ---------------------------------------------------------------------------
// Pickers

TFairListForm& TFairReport::ListForm()
{
    // The form is made at first use and its handlers are tied once. Code elsewhere must therefore
    // test FListForm for null unless the list has been opened.
    if (!FListForm) {
        FListForm = std::make_unique<TFairListForm>();
        FListForm->SetOnSelect([this](QObject*) { Guarded([&] { ListSelect(); }); });
        // The keys that move across the grid close the list and move on.
        FListForm->SetOnPassKey([this](int Key, Qt::KeyboardModifiers Shift) {
            // The list has to be hidden first: while it shows, HandleKeyDown offers keys to it
            // before the grid.
            FListForm->Hide();
            Guarded([&] { HandleKeyDown(Key, Shift); });
        });
    }
    return *FListForm;
}

TFairDateForm& TFairReport::DateForm()
{
    // Made at first use like the list, and shared by the date cells, so the opening method has to
    // fill it anew for each cell.
    if (!FDateForm) {
        FDateForm = std::make_unique<TFairDateForm>();
        FDateForm->SetOnSelect([this](QObject*) { Guarded([&] { DateSelect(); }); });
    }
    return *FDateForm;
}

TFairDateForm1& TFairReport::DateForm1()
{
    if (!FDateForm1) {
        FDateForm1 = std::make_unique<TFairDateForm1>();
        FDateForm1->SetOnSelect([this](QObject*) { Guarded([&] { Date1Select(); }); });
    }
    return *FDateForm1;
}

bool TFairReport::PickerShowing() const
{
    return (FListForm && FListForm->isVisible()) || (FDateForm && FDateForm->isVisible()) ||
           (FDateForm1 && FDateForm1->isVisible());
}

void TFairReport::HidePickers()
{
    if (FListForm)
        FListForm->Hide();
    if (FDateForm)
        FDateForm->Hide();
    if (FDateForm1)
        FDateForm1->Hide();
}

QPoint TFairReport::PickerPlace(const QRect& CellRect) const
{
    // Cell rectangles are relative to the paint panel, while pickers are placed in screen
    // coordinates. With the panel at 300, 200, a cell with left 50 and bottom 80 puts the picker
    // at 351, 280.
    const QPoint origin = PaintPanel()->mapToGlobal(QPoint(0, 0));
    return QPoint(origin.x() + CellRect.left() + 1, origin.y() + CellRect.bottom());
}

void TFairReport::OpenListPicker()
{
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!ValidCell(band, FSelRow, FSelCol))
        return;
    // The spans are collected before CellRect asks for them, since the list is as wide as the
    // whole spanned cell.
    band->CollectSpans(true);
    const QRect r = CellRect(*band, FSelCol, FSelRow, true);
    TFairListForm& list = ListForm();
    const QPoint at = PickerPlace(r);
    list.SetLeft(at.x());
    list.SetTop(at.y());
    list.resize(std::max(r.right() - r.left(), 1), list.height());
    AimAtSelection();
    // The flag is raised for this one question, so that the view fills Items, and lowered again
    // below, so that later questions do not make it build the list.
    FCell.SetNeedsList(true);
    Guarded([&] { band->GetCell(FCell); });
    list.SetItems(FCell.Items());
    // A text that is not among the items, such as one typed into a combo cell, gives an index of
    // -1.
    list.SetItemIndex(static_cast<int>(FCell.Items().indexOf(FCell.Text())));
    FCell.SetNeedsList(false);
    window()->raise();
    list.Show();
}

void TFairReport::OpenDatePicker()
{
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!ValidCell(band, FSelRow, FSelCol))
        return;
    TFairDateForm& picker = DateForm();
    const QPoint at = PickerPlace(CellRect(*band, FSelCol, FSelRow, true));
    picker.SetLeft(at.x());
    picker.SetTop(at.y());
    AimAtSelection();
    // The flag is set as the last step inside the guard. If the view's handler or a date
    // conversion raises an error it stays false, and the picker is not shown with half its values
    // from the cell before.
    bool asked = false;
    Guarded([&] {
        band->GetCell(FCell);
        // The limits are replaced before the date, so that the new date does not meet those of the
        // cell the picker served last.
        picker.SetMaxDate(FCell.MaxDate());
        picker.SetMinDate(FCell.MinDate());
        picker.SetDate(FCell.AsDate());
        asked = true;
    });
    if (!asked)
        return;
    window()->raise();
    picker.Show();
}

void TFairReport::OpenDate1Picker()
{
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!ValidCell(band, FSelRow, FSelCol))
        return;
    TFairDateForm1& picker = DateForm1();
    const QPoint at = PickerPlace(CellRect(*band, FSelCol, FSelRow, true));
    picker.SetLeft(at.x());
    picker.SetTop(at.y());
    AimAtSelection();
    bool asked = false;
    Guarded([&] {
        band->GetCell(FCell);
        // The caption and the check mark belong to the cell as well and are refilled at each
        // opening, along with the limits and the date.
        picker.SetCaption(FCell.DateCaption());
        picker.SetChecked(FCell.DateChecked());
        picker.SetMaxDate(FCell.MaxDate());
        picker.SetMinDate(FCell.MinDate());
        picker.SetDate(FCell.AsDate());
        asked = true;
    });
    if (!asked)
        return;
    window()->raise();
    picker.Show();
}

void TFairReport::ListSelect()
{
    // The focus goes back to the grid first, then a text still open in a combo's edit box is
    // stored. Its OnAfterEdit comes before the one for the picked item, so the picked item is what
    // remains.
    SetFocus();
    FEditor->DeActivate(true, true);
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    // Storing the text above ran the view's handlers, which may have moved or cleared the
    // selection, so the cell is looked up after it.
    if (!ValidCell(band, FSelRow, FSelCol))
        return;
    AimAtSelection();
    Guarded([&] { band->Notify(&TCellEvents::OnEditCell, FCell); });
    // Text and index are written after OnEditCell, whose handler therefore still finds the old
    // value in the cell.
    FCell.SetText(FListForm->Text());
    FCell.SetItemIndex(FListForm->ItemIndex());
    RaiseAfterEdit(*band, FCell);
    Invalidate();
}

void TFairReport::DateSelect()
{
    SetFocus();
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!ValidCell(band, FSelRow, FSelCol))
        return;
    AimAtSelection();
    Guarded([&] { band->Notify(&TCellEvents::OnEditCell, FCell); });
    FCell.SetAsDate(FDateForm->Date());
    // Picking a day switches the date on, even if the cell had it off.
    FCell.SetDateChecked(true);
    RaiseAfterEdit(*band, FCell);
    Invalidate();
}

void TFairReport::Date1Select()
{
    SetFocus();
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!ValidCell(band, FSelRow, FSelCol))
        return;
    AimAtSelection();
    Guarded([&] { band->Notify(&TCellEvents::OnEditCell, FCell); });
    FCell.SetAsDate(FDateForm1->Date());
    // Here the check box decides. A date switched off still arrives with a value in AsDate, so the
    // view has to look at DateChecked before it uses it.
    FCell.SetDateChecked(FDateForm1->Checked());
    RaiseAfterEdit(*band, FCell);
    Invalidate();
}
