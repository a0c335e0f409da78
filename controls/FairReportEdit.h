#pragma once

#include "controls/ReportCell.h"

#include <QLineEdit>

#include <memory>

class QTimer;
class TFairReport;
class TFairReportBand;
class TFairReportEdit;

// How a view edits through the report grid
// =========================================
//
// The grid stores no values: it asks the view for every cell through the
// band's OnGetCell and hands every edit back through OnEditCell and
// OnAfterEdit. A view writes its model only in OnAfterEdit (and in
// OnEnterCell when entering a cell must open an undo step of its own).
//
// Cell kinds, told by the view in OnGetCell:
//   State  csDisplay    shown only: a click on it changes nothing and the
//                       arrow keys pass over it.
//          csSelectable takes the selection (OnEnterCell, OnExitCell) but is
//                       never edited.
//          csEditable   takes the selection and is edited as its Style says.
//   Style  csText       typed in the in-place edit box.
//          csList       a list picker of Items opens at the first click, or
//                       Space; the view fills Items when NeedsList is set
//                       (clear it first: the grid does not).
//          csCombo      typed like csText; the list picker opens from the
//                       cell's button.
//          csCheckBox   a click near its centre, Enter or Space toggles
//                       AsBoolean ("TRUE" or empty).
//          csDate       a month calendar opens from the cell's button; the
//                       view gives the date as AsDate and the limits as
//                       MinDate and MaxDate at every answer (0 = none).
//          csDate1      the compact calendar; DateCaption adds a check box
//                       that switches the date off (DateChecked).
//   Ellipsis or DropDown show a button that raises OnEllipsis.
//
// Events, in the order they come:
//   OnExitCell   the selection leaves a cell (the shared cell as it last
//                stood).
//   OnEnterCell  the selection lands on a cell that is not csDisplay.
//   OnEditCell   an edit of the selected cell starts: the edit box opens, or
//                a picked value or a toggle is about to be written. The
//                address is set; the value is not yet.
//   OnAfterEdit  the new value is in the cell: Text for typed and listed
//                cells (with ItemIndex for lists), AsDate and DateChecked
//                for dates, AsBoolean for check boxes. It comes even when
//                nothing changed. The view converts (AsFloat, AsInteger,
//                AsDate, AsBoolean) before it writes anything: a text that
//                does not convert raises EConvertError, the grid shows its
//                message ("\"12 kg\" is not a valid number") and the model
//                keeps its value.
//
// The in-place editor: the first click on an editable text cell selects it,
// a second click (or Enter, or typing) opens the edit box over it with its
// text selected, so the first key typed replaces it. The text is stored
// (OnAfterEdit) by Enter, Tab, the arrow keys (which then move on), a click
// elsewhere, the grid losing the focus, scrolling, a picker opening, and
// FinishEditing, which a view calls before it reads its model or goes away.
// Only Escape drops the text. Arrows and Tab skip cells that are csDisplay,
// hidden (ColWidth 0) or covered by a span; Tab moves as TabAction says.
//
// A view never opens the editor or a picker itself; it may move the
// selection (SetSelRow, SetSelCol, SetSelGroup, SetSelBandType), which
// raises the same exit and enter events as the keyboard but leaves the
// focus where it is and drops no list.

// Keys that only change what the next key means (Shift, Ctrl, Alt, Caps
// Lock and the like). Pressed alone they end no edit: the edit box passes
// them on untouched, since ending the edit on them would split a capital
// letter's Shift from its letter.
bool IsModifierKey(int Key);

// The edit box laid over the edited cell. Its keys go to the editor: the
// moving keys (arrows, Home, End, Delete, Tab) are the grid's.
class TTabEdit : public QLineEdit
{
public:
    TTabEdit(TFairReportEdit* Editor, QWidget* Parent);

    // The box takes Tab and Shift+Tab (the grid then moves with them);
    // otherwise Tab moves the focus on.
    bool AcceptTabs() const { return FAcceptTabs; }
    void SetAcceptTabs(bool Value) { FAcceptTabs = Value; }

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    TFairReportEdit* FEditor;
    bool FAcceptTabs = false;
};

// The grid's in-place editor: which cell is being edited, the cell as the
// view gave it when the edit started, and the edit box for text cells.
class TFairReportEdit
{
public:
    explicit TFairReportEdit(TFairReport* AReport);
    ~TFairReportEdit();
    TFairReportEdit(const TFairReportEdit&) = delete;
    TFairReportEdit& operator=(const TFairReportEdit&) = delete;

    TFairReport* Report() const { return FReport; }
    bool Active() const { return FActive; }
    TFairReportBand* Band() const { return FBand; }
    void SetBand(TFairReportBand* Value) { FBand = Value; }
    // The editor's own cell: the view's answer when the edit started.
    TReportCellDraw& Cell() { return FCell; }
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    int Group() const { return FGroup; }
    void SetAddress(int AGroup, int ARow, int ACol);
    bool AcceptTabs() const { return FAcceptTabs; }
    void SetAcceptTabs(bool Value) { FAcceptTabs = Value; }
    bool HasButton() const { return FHasButton; }
    void SetHasButton(bool Value) { FHasButton = Value; }
    TTabEdit* EditBox() const { return FEdit.get(); }
    // The edit box's text for typed cells, else the text the edit started
    // with.
    QString Asstring() const;
    void SetAsstring(const QString& Value) { FText = Value; }
    // The double-click timer runs.
    bool Timing() const;

    // Asks the view for the cell (OnEditCell, then OnGetCell) and, for a
    // text or combo cell, shows the edit box over it with the whole text
    // selected and focused.
    void Activate(bool ByMouse);
    // Hides the edit box; an active editor ends and, with DoSave, stores
    // its text through OnAfterEdit. The grid takes the focus back when
    // Refocus is set or the focus was in the grid.
    void DeActivate(bool DoSave, bool Refocus);
    // Inactive with the edit box hidden, nothing stored.
    void Reset();
    void SetFocus();
    // A character typed on the grid that opened the editor: replaces the
    // selected text; a backspace deletes it.
    void TypeChar(QChar Key);

    // The edit box's events.
    void EditKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void EditDblClick();
    void EditExit();

private:
    // The cell is typed in the edit box (csText and csCombo).
    bool TypesIntoBox() const;

    TFairReport* FReport;
    bool FActive = false;
    TFairReportBand* FBand = nullptr;
    TReportCellDraw FCell;
    int FCol = 0;
    int FRow = 0;
    int FGroup = 0;
    std::unique_ptr<TTabEdit> FEdit;
    bool FAcceptTabs = false;
    bool FHasButton = false;
    QString FText;
    std::unique_ptr<QTimer> FTimer;
    // Storing runs the view's handler, which may show a message box whose
    // focus must not store again.
    bool FDeactivating = false;
};
