#pragma once

#include "shell/frames/ViewFrame.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QTextStream;
class QToolBar;
class QToolButton;
class TCalendar;
class TFarm;
class TReportCell;
class TStoreObject;

// A rectangle of a printed report group, in the group picture's units; right
// and bottom lie one past the last unit.
struct TPrintRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool operator==(const TPrintRect&) const = default;
};

// The six rectangles of one printed report group.
struct TPrintRects
{
    TPrintRect Bound;
    TPrintRect Frame;
    TPrintRect Header;
    TPrintRect Caption;
    TPrintRect Logo;
    TPrintRect Client;

    int BoundWidth() const { return Bound.Width(); }
    int BoundHeight() const { return Bound.Height(); }
};

// The base of every view that shows farm data. Below the header it has the
// "Display Tools" toolbar (Print, Export, Help, "Learn more..." and a
// warning), the month, lock and editable flags, the page and help names,
// the print switches and the hooks through which a view exports itself and
// joins the print queue. It rescales its controls when the screen text size
// changes.
class TFrameDisplay : public TViewFrame
{
public:
    using THelpEvent = std::function<void(QObject* Sender, const QString& Page)>;
    using TNotify = std::function<void(QObject* Sender)>;
    // Chooses the export file: gets the suggested name, answers the chosen
    // one or an empty text when cancelled.
    using TSaveDialog = std::function<QString(TFrameDisplay* Sender, const QString& Suggested)>;

    explicit TFrameDisplay(QWidget* Parent = nullptr);
    ~TFrameDisplay() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameDisplay>(); }

    void SetMiniature(bool Value) override;
    // Every view calls it first from its own Refresh.
    void Refresh() override;

    // The calendar that governs the view: the farm's for a farm object, the
    // data root's for the all-farms object, else none.
    virtual TCalendar* Cal() const;
    // The printable groups and their captions.
    virtual QString GroupCaption(int Index);
    virtual int GroupCount();
    // The caption of the display range; empty without an object.
    virtual QString SubCaption() const;
    // Lets the user choose the groups to print; false cancels.
    virtual bool ChooseGroupsToPrint() { return true; }
    // Applies Miniature, then sizes the toolbar buttons to it.
    virtual void ApplyMiniature(bool Value);
    // The export hooks: a view that shows Export implements all four; the
    // base raises "Abstract Error".
    virtual QString CSV();
    virtual void GetCSV1(QStringList& ACSV);
    virtual void CopyToClipboard();
    virtual void ExportToFile(QTextStream& F);
    // Adds the view to the print queue, as a new item or into the last one.
    virtual void AddToPrintQueue(bool ANewItem);
    // Prints the view directly; the base stamps the print date.
    virtual void Print();
    // Rescales the frame to the screen text size once it changed.
    virtual void RefreshScale();

    QString Caption() const;
    void SetCaption(const QString& Value);
    bool Editable() const { return FEditable; }
    TFarm* Farm() const;
    bool LongTerm() const;
    TStoreObject* StoreObject() const;
    int MonthCode() const { return FMonthCode; }
    void SetMonthCode(int Value);
    // " mmm yy" of the month shown; empty without one.
    QString MonthAsString() const;
    // The view shows a locked scenario, or an object of one, or was told
    // it is locked: its fields are read only and its commands that change
    // the scenario greyed. A view that changes a scenario its selection
    // does not lie in (the Lite view, the farm's working scenario) answers
    // for that one too.
    virtual bool Locked() const;
    void SetLocked(bool Value);
    // A command of the view that changes its scenario, reached while the
    // view is locked: the user is told that the scenario is locked and how
    // to unlock it, and true is answered.
    bool RefusedAsLocked() const;
    // A view of the farm's own data (its properties, feeds, pasture types,
    // dressing out, target cover, exclusions) changes what every scenario of
    // the farm shares, and so its locked scenarios too. While one of them is
    // locked, the first change since the view showed the farm asks first,
    // naming the locked ones, and after OK the view changes the farm without
    // asking again (a view set inside another asks for the view around it).
    // True when the change is refused: nothing is to be written, and the
    // field shows the farm's value again.
    bool FarmChangeRefused();
    // A new object shown is a view opened anew: its first change asks again.
    void SetSelObject(TUndoObject* Value) override;
    // The help page of what the view shows now: its own, unless it shows
    // another frame in its place, whose page it then gives.
    virtual QString HelpPage() const { return FHelpPage; }
    void SetHelpPage(const QString& Value) { FHelpPage = Value; }
    const QString& PageName() const { return FPageName; }
    void SetPageName(const QString& Value) { FPageName = Value; }
    // The title, or the page name while it has none.
    QString PageTitle() const { return FPageTitle.isEmpty() ? FPageName : FPageTitle; }
    void SetPageTitle(const QString& Value) { FPageTitle = Value; }
    // The heading of the view's help; each refresh sets it to the page
    // title, and a view whose help is about something else sets its own.
    const QString& HelpHeader() const { return FHelpHeader; }
    void SetHelpHeader(const QString& Value) { FHelpHeader = Value; }
    int Tag1() const { return FTag1; }
    void SetTag1(int Value) { FTag1 = Value; }
    bool SuppressDblPrinting() const { return FSuppressDblPrinting; }
    void SetSuppressDblPrinting(bool Value) { FSuppressDblPrinting = Value; }
    bool ShowHelpButton() const { return FShowHelpButton; }
    void SetShowHelpButton(bool Value) { FShowHelpButton = Value; }
    bool ShowHelpLabel() const { return FShowHelpLabel; }
    void SetShowHelpLabel(bool Value) { FShowHelpLabel = Value; }
    bool ShowExport() const { return FShowExport; }
    void SetShowExport(bool Value) { FShowExport = Value; }
    // A view set inside another keeps its toolbar strip hidden, the view
    // around it holding the commands: a Refresh must not show the strip
    // even for a moment, as showing it lays the view out at once with the
    // strip's room taken, and the layout that gives the room back only
    // runs in the next round of events.
    bool ShowDock() const { return FShowDock; }
    void SetShowDock(bool Value);
    bool ShowExpand() const { return FShowExpand; }
    void SetShowExpand(bool Value) { FShowExpand = Value; }
    // The picture follows at the next Refresh.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value) { FExpanded = Value; }
    bool RuveloLite() const { return FRuveloLite; }
    void SetRuveloLite(bool Value) { FRuveloLite = Value; }
    int FixedWidth() const { return FFixedWidth; }
    void SetFixedWidth(int Value) { FFixedWidth = Value; }
    int FixedHeight() const { return FFixedHeight; }
    void SetFixedHeight(int Value) { FFixedHeight = Value; }
    bool TenDaily() const { return FTenDaily; }
    void SetTenDaily(bool Value) { FTenDaily = Value; }
    bool RefreshByMonth() const { return FRefreshByMonth; }
    void SetRefreshByMonth(bool Value) { FRefreshByMonth = Value; }
    const QDateTime& PrintDate() const { return FPrintDate; }
    int LastScale() const { return FLastScale; }
    bool PrintWithHeader() const { return FPrintWithHeader; }
    void SetPrintWithHeader(bool Value) { FPrintWithHeader = Value; }
    bool PrintWithTopMargin() const { return FPrintWithTopMargin; }
    void SetPrintWithTopMargin(bool Value) { FPrintWithTopMargin = Value; }
    bool PrintWithBottomMargin() const { return FPrintWithBottomMargin; }
    void SetPrintWithBottomMargin(bool Value) { FPrintWithBottomMargin = Value; }

    void SetOnHelp(THelpEvent Handler) { FOnHelp = std::move(Handler); }
    const THelpEvent& OnHelp() const { return FOnHelp; }
    // Told when HelpPage changed because the view shows another frame, so
    // that an open help pane can follow it.
    void SetOnHelpPageChange(TNotify Handler) { FOnHelpPageChange = std::move(Handler); }
    const TNotify& OnHelpPageChange() const { return FOnHelpPageChange; }
    void SetOnExpand(TNotify Handler) { FOnExpand = std::move(Handler); }
    void SetOnRefresh(TNotify Handler) { FOnRefresh = std::move(Handler); }
    void SetOnFileNew(TNotify Handler) { FOnFileNew = std::move(Handler); }
    void SetOnFileOpen(TNotify Handler) { FOnFileOpen = std::move(Handler); }
    void SetOnFileSave(TNotify Handler) { FOnFileSave = std::move(Handler); }
    void SetOnFileClose(TNotify Handler) { FOnFileClose = std::move(Handler); }
    const TNotify& OnRefresh() const { return FOnRefresh; }
    const TNotify& OnFileNew() const { return FOnFileNew; }
    const TNotify& OnFileOpen() const { return FOnFileOpen; }
    const TNotify& OnFileSave() const { return FOnFileSave; }
    const TNotify& OnFileClose() const { return FOnFileClose; }
    // The export's file dialog; the platform's save dialog unless replaced.
    void SetSaveDialog(TSaveDialog Dialog) { FSaveDialog = std::move(Dialog); }

    // A copy of the view in a floating window, or with Ctrl in a docked
    // panel, for views that bind these to controls of their own.
    void DoPopOut();
    void DoCtrlPopOut();
    // Print: queues the view unless it was queued since the last refresh,
    // then shows the print preview.
    void btnPrintClick();
    // Export: a file named after the caption, written as comma-separated text.
    void btnExportClick();
    void btnCopyClick() { CopyToClipboard(); }
    void btnHelpClick();
    void btnExpandClick();
    void EnablePrintExport(bool Print, bool Export);
    // A warning on the toolbar; an empty text hides it.
    void ShowWarning(const QString& Text);
    // The basic look of a report cell, for views whose grid is their own.
    void InitCellDefaults(TReportCell& ACell) const;

    // The export file suggested for a caption: ":", "/" and ">" become
    // blanks, the blanks go, ".csv" follows.
    static QString ExportFileName(const QString& ACaption);
    // Writes the view's export to the file; the old file is replaced only
    // by a whole new one. A failure raises EInOutError naming the file.
    void ExportTo(const QString& FileName);

    // Lays out a printed group W wide and Hc high in units of 1/Dpi inch:
    // a header band with the logo and the caption, margins and the frame.
    static void CalcPrintRects(int W, int Hc, TPrintRects& Rects, bool WithHeader, bool WithTopMargin,
                               bool WithBottomMargin, int Dpi);
    // The logo (with the header on), the frames and the shadow of a group.
    void DrawPrintHeader(QPainter& Canvas, int Dpi, const TPrintRects& Rects) const;
    static void DrawPrintLogo(QPainter& Canvas, const QRect& R);
    // Scales a control from text size A to B: geometry by B/A (not a button
    // bar item's) from what it measures at the starting size, own fonts and
    // a chart's axis fonts by B - A points, then its children; a child view
    // rescales itself, and a labelled field or a date field places its own
    // parts.
    static void ScaleControl(QWidget* C, int A, int B);

    QToolBar* Toolbar() const { return FToolbar; }
    QWidget* Dock() const { return FDock; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // A key that types, deletes, pastes or cuts, which no field of a locked
    // view takes (they are read only), says that the scenario is locked and
    // how to unlock it.
    void keyPressEvent(QKeyEvent* Event) override;
    void PlaceHeaderControls() override;
    int HeaderEndRoom() const override;
    void SetEditable(bool Value) { FEditable = Value; }
    // The controls of the toolbar, for views that add their own.
    QAction* ToolbarAction(const char* Name) const;
    void UpdatePrintEnabled();

private:
    QToolButton* AddToolButton(const char* Name, const QString& Hint, const QIcon& Icon);

    QToolButton* FbtnExpand;
    QWidget* FDock;
    QToolBar* FToolbar;
    QLabel* FlblAusModel;
    QToolButton* FbtnPrint;
    QToolButton* FbtnExport;
    QToolButton* FbtnHelp;
    QLabel* FlblLearnMore;
    QLabel* FlblWarningX;
    QMenu* FmnuExport;

    int FMonthCode = 0;
    bool FLocked = false;
    // The user agreed that the view changes the farm's locked scenarios.
    bool FFarmChangeAgreed = false;
    TNotify FOnExpand;
    bool FSuppressDblPrinting = true;
    int FLastScale = 8;
    bool FEditable = false;
    bool FRefreshByMonth = false;
    QString FHelpPage = QStringLiteral("index");
    QString FPageName;
    QString FPageTitle;
    int FTag1 = 0;
    QDateTime FPrintDate;
    QString FHelpHeader;
    bool FRuveloLite = false;
    bool FShowHelpButton = false;
    bool FShowHelpLabel = false;
    bool FShowExpand = false;
    bool FShowExport = true;
    bool FShowDock = true;
    bool FExpanded = false;
    THelpEvent FOnHelp;
    TNotify FOnHelpPageChange;
    TNotify FOnFileNew;
    TNotify FOnFileOpen;
    TNotify FOnFileSave;
    TNotify FOnFileClose;
    TNotify FOnRefresh;
    int FFixedWidth = 0;
    int FFixedHeight = 0;
    bool FTenDaily = false;
    bool FPrintWithTopMargin = true;
    bool FPrintWithBottomMargin = true;
    bool FPrintWithHeader = true;
    bool FPrintEnabled = true;
    TSaveDialog FSaveDialog;
};

// The look every report cell starts from: no gradient, four black edges,
// the screen text size on the screen and the print text size in print.
void InitBasicCellStyle(TReportCell& ACell);
