#pragma once

#include "controls/FairReportBand.h"
#include "controls/FairReportGroup.h"
#include "controls/PrintInfo.h"
#include "controls/ReportLayout.h"

#include <QFont>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QScrollBar;
class QTabBar;
class QTextStream;
class QToolButton;
class QWheelEvent;
class IPrintDevice;
class TFairDateForm;
class TFairDateForm1;
class TFairListForm;
class TFairReportEdit;
class TPaintPanel;

using TNewPageEvent = std::function<void(TFairReport* Sender, TPrintInfo& APrintInfo)>;
using TColumnHeaderClickEvent = std::function<void(TFairReport* Sender, TFairReportBand& ABand,
                                                   int ColumnIndex, Qt::KeyboardModifiers Shift)>;
using TColumnResizeEvent = std::function<void(TFairReport* Sender, TFairReportBand& ABand, int ColumnIndex,
                                              double CurrentWidth, double& NewWidth)>;
// A key on the grid that neither types nor is the grid's own: the handler
// may change Key (Qt's key code) before the arrows are acted on.
using TReportKeyEvent = std::function<void(TFairReport* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

// A text the grid drew in a cell, as the user sees it: cut with "..."
// where it did not fit, in the font it was drawn in, and where.
struct TDrawnCellText
{
    TBandType BandType = btData;
    int Group = 0;
    int Row = 0;
    int Col = 0;
    // What the view gave, and what was drawn of it.
    QString Whole;
    QString Shown;
    QFont Font;
    // The text's room in the cell (less its button and boxes), and the
    // rectangle the drawn text takes, upright or turned.
    QRect Room;
    QRect Drawn;
};
using TTextDrawnEvent = std::function<void(TFairReport* Sender, const TDrawnCellText& AText)>;

// The cell under a point of the paint panel, and where in it the point lies.
struct TCellHit
{
    int Col = 0;
    int Row = 0;
    // Less than 10 pixels from the cell's centre each way.
    bool NearCenter = false;
    // Within the 16 pixels at the cell's right, where its button is.
    bool InButton = false;
};

// The table control on which nearly every view rests. It stores no cell
// data: a layout of bands grouped into groups, whose cells the view supplies
// through the cell events whenever the grid paints, prints or exports.
//
// A view sets GroupCount first (which resets every group), then the counts,
// heights and handlers of the grid's bands (standing for all groups) and,
// where a group differs, of that group's bands; it answers OnGetCell from
// the cell's BandType, Group, Row and Col alone, and after a change of
// shape calls ResetSpanInfo on the bands concerned (a grid's band resets
// every group's too) and Refresh.
//
// How cells are selected and edited, and which events a view answers, is
// told in FairReportEdit.h.
class TFairReport : public QWidget
{
public:
    explicit TFairReport(QWidget* Parent = nullptr);
    ~TFairReport() override;

    // The grid's ten bands.
    TFairReportBand& PageHeader() { return Band(btPageHeader); }
    TFairReportBand& Title() { return Band(btTitle); }
    TFairReportBand& SubTitle() { return Band(btSubTitle); }
    TFairReportBand& GroupHeader() { return Band(btGroupHeader); }
    TFairReportBand& ColHeader() { return Band(btColHeader); }
    TFairReportBand& Data() { return Band(btData); }
    TFairReportBand& Total() { return Band(btTotal); }
    TFairReportBand& PageFooter() { return Band(btPageFooter); }
    TFairReportBand& Continued() { return Band(btContinued); }
    TFairReportBand& FootNote() { return Band(btFootNote); }
    TFairReportBand& Band(TBandType Type) { return *FBands[Type]; }
    // The band of a group for the five group types, else the grid's band;
    // nullptr for a group that does not exist.
    TFairReportBand* BandOf(int Group, TBandType Type);

    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    // Resets every group, also when the count does not change; below 1 is
    // ignored.
    void SetGroupCount(int Value);
    // std::out_of_range outside 0..GroupCount - 1.
    TFairReportGroup& Groups(int Index);

    void AddSubReport(TFairReport* Report);
    int SubReportCount() const { return static_cast<int>(FSubReports.size()); }
    TFairReport* SubReports(int Index) const { return FSubReports.at(static_cast<std::size_t>(Index)); }
    TFairReport* ParentReport() const { return FParentReport; }
    TFairReport* RootReport();

    // The cell shared by most questions.
    TReportCellDraw& Cell() { return FCell; }

    TReportPaging Paging() const { return FPaging; }
    void SetPaging(TReportPaging Value);
    int PreGroupGap() const { return FPreGroupGap; }
    void SetPreGroupGap(int Value) { FPreGroupGap = Value; }
    int MaxColWidth() const { return FMaxColWidth; }
    void SetMaxColWidth(int Value);
    bool Border() const { return FBorder; }
    void SetBorder(bool Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor BackColor1() const { return FBackColor1; }
    void SetBackColor1(TColor Value);
    TColor BackColor2() const { return FBackColor2; }
    void SetBackColor2(TColor Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool ResizeColumns() const { return FResizeColumns; }
    void SetResizeColumns(bool Value) { FResizeColumns = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool Suspended() const { return FSuspended; }
    void SetSuspended(bool Value) { FSuspended = Value; }
    TTabAction TabAction() const { return FTabAction; }
    void SetTabAction(TTabAction Value) { FTabAction = Value; }
    // Tab past the last cell Tab reaches (Shift+Tab before the first) moves
    // the focus on to the next control, and Tab coming into the grid selects
    // that first cell (Shift+Tab the last), so that the focus shows and what
    // is typed goes in: a grid among a form's fields. Off, Tab stays in the
    // grid and moves nothing at its ends.
    bool TabLeavesAtEnds() const { return FTabLeavesAtEnds; }
    void SetTabLeavesAtEnds(bool Value) { FTabLeavesAtEnds = Value; }
    bool IsRuvelo() const { return FIsRuvelo; }
    void SetIsRuvelo(bool Value) { FIsRuvelo = Value; }
    const QString& JobName() const { return FJobName; }
    void SetJobName(const QString& Value) { FJobName = Value; }
    int DefaultFontSize() const { return FDefaultFontSize; }
    void SetDefaultFontSize(int Value) { FDefaultFontSize = Value; }
    int DefaultPrintFontSize() const { return FDefaultPrintFontSize; }
    void SetDefaultPrintFontSize(int Value) { FDefaultPrintFontSize = Value; }

    // The selected cell. Writing one of the four moves the selection as the
    // keyboard does (SelectCell): the old cell's OnExitCell, the new one's
    // OnEnterCell; the focus stays where it is. Writing another group
    // clears the row first.
    int SelGroup() const { return FSelGroup; }
    void SetSelGroup(int Value);
    TBandType SelBandType() const { return FSelBandType; }
    void SetSelBandType(TBandType Value);
    int SelRow() const { return FSelRow; }
    void SetSelRow(int Value);
    int SelCol() const { return FSelCol; }
    void SetSelCol(int Value);
    // The cell under the last mouse press.
    TBandType ClickBandType() const { return FClickBandType; }
    int ClickCol() const { return FClickCol; }
    int ClickRow() const { return FClickRow; }
    int ClickGroup() const { return FClickGroup; }
    bool IsFirstGroup() const { return FSelGroup == 0; }
    bool IsLastGroup() const { return FSelGroup == GroupCount() - 1; }
    // The cell at (Group, Type, Row, Col) is the selected one.
    bool IsSelected(int Group, TBandType Type, int Row, int Col) const;

    // The grid's own events, the last resort of each band's.
    TCellEvents& Events() { return FEvents; }
    void SetOnAfterEdit(TCellEditEvent Handler) { FEvents.OnAfterEdit = std::move(Handler); }
    void SetOnClick(TCellNotifyEvent Handler) { FEvents.OnClick = std::move(Handler); }
    void SetOnDblClick(TCellNotifyEvent Handler) { FEvents.OnDblClick = std::move(Handler); }
    void SetOnDrawCell(TCellDrawEvent Handler) { FEvents.OnDrawCell = std::move(Handler); }
    void SetOnEditCell(TCellNotifyEvent Handler) { FEvents.OnEditCell = std::move(Handler); }
    void SetOnEllipsis(TCellNotifyEvent Handler) { FEvents.OnEllipsis = std::move(Handler); }
    void SetOnEnterCell(TCellNotifyEvent Handler) { FEvents.OnEnterCell = std::move(Handler); }
    void SetOnExitCell(TCellNotifyEvent Handler) { FEvents.OnExitCell = std::move(Handler); }
    void SetOnGetCell(TCellEvent Handler) { FEvents.OnGetCell = std::move(Handler); }
    void SetOnColumnHeaderClick(TColumnHeaderClickEvent Handler)
    {
        FOnColumnHeaderClick = std::move(Handler);
    }
    void SetOnColumnResize(TColumnResizeEvent Handler) { FOnColumnResize = std::move(Handler); }
    void SetOnKeyDown(TReportKeyEvent Handler) { FOnKeyDown = std::move(Handler); }
    void SetOnNewPage(TNewPageEvent Handler) { FOnNewPage = std::move(Handler); }
    const TNewPageEvent& OnNewPage() const { return FOnNewPage; }
    // Told of every text a cell draws, on the screen and in print, so that
    // what a user reads can be checked without reading pixels.
    void SetOnTextDrawn(TTextDrawnEvent Handler) { FOnTextDrawn = std::move(Handler); }
    const TTextDrawnEvent& OnTextDrawn() const { return FOnTextDrawn; }

    // Messages to the user (a number that does not convert); the owner
    // routes them to the program's message box.
    void ShowMessage(const QString& Message);
    // A message of painting, printing or exporting: shown once for the
    // grid's life, however often the same cell is drawn again, and only
    // after the event that raised it has returned, never inside a paint.
    void ShowMessageOnce(const QString& Message);
    // The message of a failure of a view's handler.
    static QString MessageOf(const std::exception& Error);
    // Raises the band's OnAfterEdit; a conversion the view's handler could
    // not make shows its message and stops the handler before it writes.
    bool RaiseAfterEdit(TFairReportBand& ABand, TReportCellEdit& ACell);

    // Ends editing, scrolls to the top when asked, and repaints.
    void Refresh(bool ResetScrollBar = false);
    // Marks the layout stale and repaints.
    void Invalidate();
    // Closes the pickers and the in-place editor, storing its text, without
    // taking the focus.
    void FinishEditing();
    void UnSelectAll();

    // Moves the selection to a cell and acts on it as a press or a key
    // does: OnExitCell, OnEnterCell, then the editor, a picker, the
    // ellipsis or the check box as the cell and the flags say. NearCenter
    // and InButton say where a press landed; AltButton that it was not the
    // left button (which never edits); ByMouse that a press made it.
    void SelectCell(int Group, TBandType BandType, bool NearCenter, bool InButton, bool AltButton,
                    bool ByMouse, int Row, int Col);
    // A key pressed on the grid (or passed on by the edit box), as Qt's key
    // code; 0 on return when the grid used it.
    void HandleKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // A key released: Space opens or closes a list cell's picker.
    void HandleKeyUp(int& Key, Qt::KeyboardModifiers Shift);
    // Focuses the grid when it is shown, enabled and not ReadOnly, and the
    // edit box when an edit is under way.
    void SetFocus();
    // Selects the first cell of the selected band that takes a value, in
    // the order Tab goes, as Tab coming into a grid among fields does; false
    // when none does.
    bool SelectFirstCell() { return SelectEndCell(true); }
    // Hit testing in pixels of the paint panel, by the last screen drawing.
    // The band under y; in rpScroll its group becomes the selected one.
    TFairReportBand* BandAtPos(int Y);
    TCellHit CellAtPos(TFairReportBand& ABand, int X, int Y);
    // The cell's pixels, edges included (they lie on the right and bottom
    // coordinates); with Spans the whole block of a spanning cell.
    QRect CellRect(TFairReportBand& ABand, int Col, int Row, bool Spans);
    // Ends editing (storing, without taking the focus) and gives the
    // rectangle, with spans, of the cell under the point.
    QRect CellRectAtPos(int X, int Y);

    // The in-place editor and the three pickers, made when first wanted.
    TFairReportEdit& Editor() { return *FEditor; }
    TFairListForm& ListForm();
    TFairDateForm& DateForm();
    TFairDateForm1& DateForm1();
    // One of the pickers is open.
    bool PickerShowing() const;
    // The column whose header edge is being dragged, else -1.
    int ResizeColumn() const { return FResizeColumn; }

    int MinHeightWithoutScrolling();
    // How far a table wider than the grid is scrolled sideways: its column
    // header, data and total bands move together; 0 without the bar.
    int SideScrollPos() const;
    void SetSideScrollPos(int Value);
    int SideScrollMax() const;
    bool HasSideScrollBar() const;
    // The least width of the grid that shows the shown table's texts whole
    // without scrolling sideways, with the upright scroll bar it has; 0 for
    // a table whose texts need no room of their own. For a view that sizes
    // the pane the grid lies in.
    int LeastWidth();
    int ScrollPos() const;
    void SetScrollPos(int Value);
    int ScrollMax() const;
    bool HasScrollBar() const;
    // The data row at the top of the body, by the scroll position.
    int ScrollRow() const;
    void SetScrollRow(int Value);
    // The layout of the last painting, in pixels of the paint panel.
    const TLayout& Layout() const { return FLayout; }
    TPrintInfo& ScreenDest() { return FScreenDest; }
    // The widget the bands are painted on.
    QWidget* PaintPanel() const;
    bool Busy() const { return FBusy; }

    // Exports.
    void ExportToFile(QTextStream& File);
    void CopyTextToClipboard();
    QString CSV();
    void GetCSV1(QStringList& Lines);
    QString HTML();
    QString HTML1();
    void ExportToHTML(QTextStream& File);
    void ExportToHTML1(QTextStream& File);
    bool CanUseClipBoard() const;
    // The selected cell's text as the view answers it now: Copy puts it on
    // the clipboard; Cut does too and then empties an editable cell, and
    // Paste writes the clipboard's text into one (OnAfterEdit).
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    // Printing. The device is the system's printer (a PDF file when there
    // is none) unless replaced.
    IPrintDevice& PrintDevice();
    void SetPrintDevice(std::unique_ptr<IPrintDevice> Device);
    void Print();
    void PrintToCanvas(QPainter& Canvas, const QRect& Rect);
    void PrintGroupToCanvas(int Index, QPainter& Canvas, const QRect& Rect);
    void DoPrint(TPrintInfo& Dest);
    // The least width a group's table takes printed on the canvas, each
    // column as wide as its texts need at the print size; 0 for a group
    // without a table.
    int PrintedTableWidth(int Index, QPainter& Canvas);
    // Lays a group's table out for printing on the destination: where the
    // page has room for what every column's printed texts need, each
    // column takes its need and the others share the rest by weight;
    // otherwise the longest needs are cut until the table fits, the
    // columns whose texts need little keeping it all. The screen's layout
    // is made afresh at its next painting.
    void MapPrintedTable(TFairReportGroup& Group, TPrintInfo& Dest);
    // Pages of a dry run on the print device; 0 without groups or printer.
    int PageCount();

protected:
    bool event(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;

private:
    friend class TPaintPanel;
    friend class TFairReportEdit;

    // Stores a look setting and repaints when it changed.
    template<typename T> void SetAndInvalidate(T& Field, T Value)
    {
        if (Field != Value) {
            Field = Value;
            Invalidate();
        }
    }

    void CalcLayout();
    void PanelPaint(QPainter& Canvas, const QRegion& Exposed);
    void PaintBody(QPainter& Canvas);
    void ApplyPaging();
    // One tab per group, showing its caption.
    void SyncTabs();
    void UpdateButtons();
    void GoToGroup(int Group);
    void PlaceChildren();
    template<class F> void Guarded(F&& Action);

    // SelectCell for the selection's setters: the focus stays where it is.
    void SelectQuietly(int Group, TBandType BandType, int Row, int Col);
    // Mouse on the paint panel.
    void PanelMouseDown(QMouseEvent* Event);
    void PanelMouseMove(QMouseEvent* Event);
    void PanelMouseUp(QMouseEvent* Event);
    void PanelClick(bool Double);
    void PanelWheel(QWheelEvent* Event);
    // The selected cell is valid: an existing band with rows, the row and
    // column inside it.
    static bool ValidCell(const TFairReportBand* ABand, int Row, int Col);
    // Points the shared cell at the selected cell without asking the view.
    void AimAtSelection();
    // Asks the view about the selected cell as a selection does.
    void AskForSelection(TFairReportBand& ABand);
    // AskForSelection when a cell is selected: its band, else nullptr.
    TFairReportBand* AskSelected();
    // Repaints a cell (the row with RowSelect) without its shared edges.
    void RepaintCell(TFairReportBand& ABand, int Row, int Col);
    void RepaintSelection();
    void ScrollIntoView(TFairReportBand& ABand, int Row, int Col);
    // Puts the editor on a cell of a band, ready to be activated.
    void PlaceEditor(TFairReportBand& ABand, int Row, int Col);
    void ToggleCheckBox(TFairReportBand& ABand);
    // The arrow keys: from the selected cell one column or row at a time,
    // over cells that cannot take the selection. False when no cell is
    // left that way (the selection stays).
    bool StepSelection(int DCol, int DRow);
    // The cell of a band can take the selection (the shared cell is left
    // asked about it).
    bool TakesSelection(TFairReportBand& ABand, int Row, int Col);
    // Selects the first cell of the selected band that takes the
    // selection, in the order Tab goes (the last with First false); false
    // when none does.
    bool SelectEndCell(bool First);
    void HidePickers();
    void OpenListPicker();
    void OpenDatePicker();
    void OpenDate1Picker();
    QPoint PickerPlace(const QRect& CellRect) const;
    void ListSelect();
    void DateSelect();
    void Date1Select();
    // The focus is on the grid or its edit box.
    bool FocusInside() const;
    // The focus left the grid and its edit box for another control.
    void GridExit();
    void ScrollMoved(int Position);
    void SideScrollMoved(int Position);
    struct TTableNeeds;
    // A group's table: its widest band's weights, and its columns' needs,
    // on the screen or, given a print canvas, as printed on it.
    std::optional<TTableNeeds> NeedsOf(TFairReportGroup& Group, QPainter* Print = nullptr);
    // The least width of the shown table, its columns at what their texts
    // need; keeps what the tables' maps are made from.
    int GatherTableWidth();
    // Gives the shown tables' bands their maps for the laid out width.
    void MapTables();
    void DrawResizeLine(QPainter& Canvas);
    void UpdateResizeLine(int X);

    std::array<std::unique_ptr<TFairReportBand>, BandTypeCount> FBands;
    std::vector<std::unique_ptr<TFairReportGroup>> FGroups;
    std::vector<TFairReport*> FSubReports;
    TFairReport* FParentReport = nullptr;
    TReportCellDraw FCell;
    TPrintInfo FScreenDest;
    TCellEvents FEvents;
    TColumnHeaderClickEvent FOnColumnHeaderClick;
    TColumnResizeEvent FOnColumnResize;
    TNewPageEvent FOnNewPage;
    TReportKeyEvent FOnKeyDown;
    TTextDrawnEvent FOnTextDrawn;
    std::unique_ptr<IPrintDevice> FPrintDevice;
    std::unique_ptr<TFairReportEdit> FEditor;
    std::unique_ptr<TFairListForm> FListForm;
    std::unique_ptr<TFairDateForm> FDateForm;
    std::unique_ptr<TFairDateForm1> FDateForm1;

    TPaintPanel* FPanel = nullptr;
    QScrollBar* FScrollBar = nullptr;
    QScrollBar* FSideBar = nullptr;
    QTabBar* FTabs = nullptr;
    std::array<QToolButton*, 4> FButtons{};

    TReportPaging FPaging = rpButton;
    int FPreGroupGap = 20;
    int FMaxColWidth = 0;
    bool FBorder = true;
    TColor FBorderColor = clBtnShadow;
    TColor FBackColor1 = clBtnFace;
    TColor FBackColor2 = clBtnFace;
    bool FHideSelection = false;
    bool FRowSelect = false;
    bool FResizeColumns = true;
    bool FReadOnly = false;
    bool FSuspended = false;
    TTabAction FTabAction = taDown;
    bool FTabLeavesAtEnds = false;
    bool FIsRuvelo = false;
    QString FJobName = QStringLiteral("Report");
    int FDefaultFontSize = 8;
    int FDefaultPrintFontSize = 6;

    int FSelGroup = 0;
    TBandType FSelBandType = btData;
    // The selected cell shows a button only while it is selected.
    bool FSelButtonOnly = false;
    int FSelRow = -1;
    int FSelCol = -1;
    TBandType FClickBandType = btData;
    int FClickCol = -1;
    int FClickRow = -1;
    int FClickGroup = 0;
    int FResizeColumn = -1;
    TFairReportBand* FResizeColumnBand = nullptr;
    int FResizeColumnX = 0;
    int FResizeColumnMinX = 0;
    // The scroll position the bands' ScrollTop were last moved to.
    int FScrollPosSeen = 0;
    // The sideways position the bands' columns were last placed at.
    int FSideScrollSeen = 0;
    // The selection is being written from code: the grid takes no focus.
    bool FQuietSelect = false;

    // A shown table: the group's band of the most columns, which the
    // others line up with, its weights and its columns' needs.
    struct TTableNeeds
    {
        TFairReportGroup* Group = nullptr;
        std::vector<double> Weights;
        std::vector<int> Needs;
    };
    std::vector<TTableNeeds> FTables;

    TLayout FLayout;
    bool FNeedsCalc = true;
    bool FBusy = false;

    // Messages shown or waiting to be shown by ShowMessageOnce.
    QSet<QString> FMessagesShown;
    QStringList FMessagesWaiting;
};

template<class F> void TFairReport::Guarded(F&& Action)
{
    // No exception leaves a Qt event handler: a handler's failure becomes a
    // message to the user.
    try {
        Action();
    } catch (const std::exception& error) {
        ShowMessage(MessageOf(error));
    }
}
