#pragma once

#include "lite/LiteItems.h"
#include "shell/frames/FrameReport.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QCheckBox;
class QFontMetrics;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class TButtonBar;
class TFarm;
class TFrameCoverReport;
class TLiteData;
class TPlan;
class TReportCell;
class TReportCellDraw;
class TReportCellEdit;
class TReportCellID;
class TStoreObject;

// A caption cut in two lines at a blank near its middle: the middle itself
// when there is no blank within six characters of it.
std::pair<QString, QString> SplitCaption(const QString& S);
// The lines a group's band shows its caption in, written upwards along a
// band Length pixels long with the grid's margin of a "0", side by side:
// broken between words, each line as long as fits. A word longer than the
// band (of one or two rows) shows as far as it fits before "...", and ends
// the caption. At most MaxLines lines, the last cut with "..." where more
// words are left.
QStringList BandCaptionLines(const QString& Caption, const QFontMetrics& Metrics, int Length, int MaxLines);

// The Lite edition's home screen: twelve month columns of the farm's
// working scenario (its Actual, else its Plan) from the home grid's model,
// a button for each group that shows or hides it, a panel of show options,
// and below the grid the pasture cover report. A number typed into a month
// cell goes straight into the model under an undo step of its own, named
// after the row ("Edit Number for Ewes"); the view's SelObject is the farm.
class TFrameRuveloLiteGrid : public TFrameReport
{
public:
    using TSubObjectEvent = std::function<void(TStoreObject* Sender)>;
    static constexpr TColor CurrentRowColor = 0x00B5F1FE;
    static constexpr int FirstMonthCol = 3;
    static constexpr int ColCount = 15;

    explicit TFrameRuveloLiteGrid(QWidget* Parent = nullptr);
    ~TFrameRuveloLiteGrid() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameRuveloLiteGrid>(); }

    void Refresh() override;
    // Its scenario is locked: no cell takes what is typed, pasted or
    // cleared, and the cover calculator does not open.
    bool Locked() const override;
    // Forgets the sub-object, then shows the farm.
    void SetSelObject(TUndoObject* Value) override;
    void TidyUp() override;
    // Each group shown prints as an item of its own headed by its caption;
    // the groups come back as they were, also when printing fails.
    void AddToPrintQueue(bool ANewItem) override;

    TFarm* ShownFarm() const { return FFarm; }
    TPlan* Plan() const { return FPlan; }
    TLiteData& GridData() const { return *FGridData; }
    TFrameCoverReport* CoverReport() const { return FFrameCover; }
    // The model object of the row the user is on.
    TStoreObject* SubObject() const { return FSubObject; }
    // Selects the object's group and its first row.
    void SetSubObject(TStoreObject* Value);
    void SetOnChangeSubObject(TSubObjectEvent Handler) { FOnChangeSubObject = std::move(Handler); }
    bool Hidden() const { return FHidden; }
    void SetHidden(bool Value);
    void ShowPasture();
    void HideAll();
    // The graphs' headers in silver, or back in grey.
    void DimCaptions();
    void BrightenCaptions();

    // The redraw after a change of groups, selection or show flags.
    void RefreshGrid();
    void ButtonBarClick();
    void ShowOptionClicked(QCheckBox* Box);
    void btnShowClick(bool ByButton);
    void btnGraphsClick(bool ByButton);

    TButtonBar* ButtonBar() const { return FButtonBar1; }
    // The line of the toolbar strip below the toolbar's own buttons, which
    // holds the group buttons when there is no room for them beside those.
    QScrollArea* pnlGroups() const { return FpnlGroups; }
    QLabel* lblSelectAModule() const { return FlblSelectAModule; }
    QToolButton* btnGraphs() const { return FbtnGraphs; }
    QToolButton* btnShow() const { return FbtnShow; }
    QWidget* pnlShow() const { return FpnlShow; }
    QWidget* pnlBottom() const { return FpnlBottom; }
    QWidget* pnlCover() const { return FpnlCover; }
    QWidget* pnlHome() const { return FpnlHome; }
    QCheckBox* ShowBox(int Index) const { return FShowBoxes[Index]; }
    // The graph of the row the user is on; nullptr when its row has none.
    TFrameDisplay* GraphFrame() const { return FFrameDisplay.get(); }
    // Frees the graph, while its object still exists, before a change that
    // may free the object; the next refresh shows the graph of the row the
    // user is on again.
    void ReleaseMiniature();
    // The graph's class for a row of an object; none for a row without one.
    static TViewFrameClass MiniatureClass(const TStoreObject* Object, TLiteRowType Type);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Delete, Backspace, Cut and Paste in a locked grid are refused as a
    // character typed is.
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    // One button per group, in as few rows as hold every caption whole:
    // beside the toolbar's buttons, or on a line of their own below them
    // where that takes less height or there is no room beside them, each
    // caption on one line or broken into two.
    void RebuildButtons();
    void PlaceButtons();
    // Puts the group buttons in the toolbar or on their own line.
    void PlaceButtonBar(bool OwnLine);
    void GetHeaderCell(TReportCell& ACell);
    void GetDataCell(TReportCell& ACell);
    void DrawDataCell(TReportCellDraw& ACell);
    void DataCellEdited(TReportCellEdit& ACell);
    void DataCellEnter(TReportCellID& ACell);
    void CoverEllipsisClick(TReportCellID& ACell);
    // The graph of the row below the grid: kept while the row's class
    // stays, given the row's object.
    void ShowMiniature(int Row);
    // The shown row of the sub-object of the kind the user was on (an
    // object shows one row of each kind); -1 when it shows none.
    int SubObjectRow() const;
    void FreeMiniature();
    // The events under the grid shown again as they were let go: the event
    // kept chosen, the focus in its field.
    void ShowKeptEvent();
    void RefreshGraphs();
    // Whether the object is the plan or one of the rows' objects or blocks:
    // found by pointer alone, so that one an undo or a save freed is not
    // read.
    bool IsPlanObject(const TUndoObject* Object) const;
    void ApplyShowFlags();
    void FrameResize();
    // The bottom panel's stored height, and the cover report's share of it.
    void SizeBottom();
    void SizeCover();
    void SaveBottomHeight();
    // Expanded, the graphs go to the host three levels up (the Lite main
    // frame) and span its whole width at its foot; else they sit under the
    // grid.
    void PlaceGraphs();
    // The graphs show while their button is down and, placed in the host,
    // while the grid shows too.
    void ShowGraphsPanel();
    void SetCaptionColour(const QString& Colour);
    // The weight of the bands' column: room for the lines the longest
    // caption needs beside its band, worked out again when the grid's
    // width or rows change.
    void FitBandColumn();

    TFarm* FFarm = nullptr;
    TPlan* FPlan = nullptr;
    std::unique_ptr<TLiteData> FGridData;
    TFrameCoverReport* FFrameCover;
    std::unique_ptr<TFrameDisplay> FFrameDisplay;
    TStoreObject* FSubObject = nullptr;
    // The kind of the sub-object's row the user is on.
    TLiteRowType FSubRowType = lrNone;
    TSubObjectEvent FOnChangeSubObject;
    bool FFirstRefresh = true;
    bool FHidden = false;
    bool FReshowMiniature = false;
    // What the mob's events under the grid showed when a save or an undo
    // let them go, for the events shown again: the event chosen (its unique
    // ID, 0 for none) and the field of its editor that had the focus (its
    // place among the editor's widgets, -1 for none).
    std::int32_t FKeptEventID = 0;
    int FKeptFocus = -1;
    // Where the text cursor stood in the text box (a comment) that had it.
    int FKeptCursor = -1;
    // The mob the live-weight graph last showed, whose anchored months stay
    // while the graph, made anew or not, is given that mob again. Compared
    // only.
    const TUndoObject* FWeightsMob = nullptr;
    // The graphs' header colour as a style sheet, once dimmed or brightened.
    QString FCaptionStyle;
    // The toolbar strip's height for one row of group buttons at the usual
    // text size.
    int FDockHeight = 0;
    double FBandColWeight = 0.5;
    // The pixels the bands' lines need side by side.
    int FBandColPixels = 0;

    QToolButton* FbtnGraphs;
    QToolButton* FbtnShow;
    QLabel* FlblSelectAModule;
    TButtonBar* FButtonBar1;
    // The group buttons' place in the toolbar, and its action.
    QWidget* FpnlBarSlot;
    QAction* FBarSlotAction = nullptr;
    // Their own line scrolls where their rows would take more than a quarter
    // of the view's height.
    QScrollArea* FpnlGroups;
    QWidget* FpnlGroupsInner;
    bool FBarOwnLine = false;
    bool FPlacingButtons = false;
    bool FPlaceButtonsAgain = false;
    QWidget* FpnlBack;
    QWidget* FpnlHome;
    QWidget* FpnlShow;
    QSplitter* FSplitter1;
    QWidget* FpnlBottom;
    QSplitter* FSplitter2;
    QWidget* FpnlContent;
    QWidget* FpnlCover;
    QCheckBox* FShowBoxes[8];
};
