/*
 * Runs a grid made of groups of bands: it keeps the selection, paging, scroll bars and edit box,
 * and paints, exports and prints the groups. A change does not draw at once; it marks the layout
 * stale and asks the panel to repaint, and the next paint works out the layout before it draws.
 * Column widths come from what the texts need, gathered over the header, data and total bands
 * together so that their columns line up. Printing borrows the same bands, in two passes where
 * page numbers matter, and painting is held off until it is done.
 */
#include "controls/FairReport.h"

#include "controls/FairDateForm.h"
#include "controls/FairDateForm1.h"
#include "controls/FairListForm.h"
#include "controls/FairReportEdit.h"
#include "controls/PrintDevice.h"
#include "controls/ReportExport.h"
#include "controls/ReportPrinter.h"
#include "core/app/UserInterface.h"
#include "core/stream/Errors.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

// The widget the bands paint on; its paint, size and mouse events go to
// the grid.
class TPaintPanel : public QWidget
{
public:
    explicit TPaintPanel(TFairReport* Report) : QWidget(Report), FReport(Report)
    {
        // Qt fills the panel with the button face colour before each paint event, so places no
        // band covers do not keep old pixels.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ColorToQColor(clBtnFace));
        setPalette(palette);
        // Keeps a click on the panel from taking the focus away from the grid, which has the
        // strong focus policy and so receives the keys.
        setFocusPolicy(Qt::NoFocus);
        // Move events are wanted with no button held too; without tracking Qt sends them only
        // during a drag.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter painter(this);
        // The exposed region goes along so that PanelPaint can leave out the headers when only the
        // body needs drawing.
        FReport->Guarded([&] { FReport->PanelPaint(painter, Event->region()); });
    }

    // A new size stores any open edit, goes back to the top and marks the layout stale. Showing or
    // hiding the tab row can resize the panel and so ends here too.
    void resizeEvent(QResizeEvent*) override { FReport->Refresh(true); }

    void mousePressEvent(QMouseEvent* Event) override
    {
        FReport->Guarded([&] { FReport->PanelMouseDown(Event); });
    }

    void mouseMoveEvent(QMouseEvent* Event) override
    {
        FReport->Guarded([&] { FReport->PanelMouseMove(Event); });
    }

    // A click is a left press and release on the panel, told before the
    // release ends a column resize.
    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        FReport->Guarded([&] {
            // A press that slides off the panel before the release is no click, yet PanelMouseUp
            // still hears of it, so a resize dragged outside also ends.
            if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
                FReport->PanelClick(false);
            FReport->PanelMouseUp(Event);
        });
    }

    // The second press of a double click: the double click is told first,
    // then the press acts as any press does.
    void mouseDoubleClickEvent(QMouseEvent* Event) override
    {
        FReport->Guarded([&] {
            if (Event->button() == Qt::LeftButton)
                FReport->PanelClick(true);
            // Qt sends the double click in place of the second press, so without this call a quick
            // second press would never reach PanelMouseDown.
            FReport->PanelMouseDown(Event);
        });
    }

    void wheelEvent(QWheelEvent* Event) override
    {
        FReport->Guarded([&] { FReport->PanelWheel(Event); });
    }

private:
    TFairReport* FReport;
};

namespace {

// Row heights in points of the grid's own bands.
constexpr std::array<int, BandTypeCount> DefaultRowHeights{
    10, // btPageHeader
    25, // btTitle
    14, // btSubTitle
    20, // btGroupHeader
    14, // btColHeader
    14, // btData
    14, // btTotal
    10, // btPageFooter
    10, // btContinued
    10, // btFootNote
};

// The values index FButtons, the hints and the offsets in UpdateButtons, so the order here must
// match those tables.
enum TPagingButton
{
    pbFirst,
    pbPrevious,
    pbNext,
    pbLast
};

// The glyph of a paging button: arrows to the first, previous, next and last
// group.
QIcon PagingGlyph(TPagingButton Button)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before the arrow is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const bool left = Button == pbFirst || Button == pbPrevious;
    // The two arrows mirror each other about x = 8: the left one has its tip at 5 and its base at
    // 11, the right one the reverse.
    const QPolygon arrow = left ? QPolygon({QPoint(11, 3), QPoint(11, 13), QPoint(5, 8)})
                                : QPolygon({QPoint(5, 3), QPoint(5, 13), QPoint(11, 8)});
    painter.drawPolygon(arrow);
    // The bar marks the end of the list and touches the arrow's tip: x 3 to 5 before the left tip
    // at 5, x 11 to 13 after the right tip at 11.
    if (Button == pbFirst)
        painter.drawRect(3, 3, 2, 10);
    else if (Button == pbLast)
        painter.drawRect(11, 3, 2, 10);
    return QIcon(pixmap);
}

} // namespace

// Builds the grid's own bands, then the tabs, panel, scroll bars, buttons and edit box, and makes
// the first group last of all.
TFairReport::TFairReport(QWidget* Parent) : QWidget(Parent), FCell(this), FScreenDest(dtScreen)
{
    // These are the bands BandOf falls back on when a group has none of its own for a type. They
    // start with no rows and the default heights above.
    for (int type = 0; type < BandTypeCount; ++type) {
        FBands[static_cast<std::size_t>(type)] =
            std::make_unique<TFairReportBand>(static_cast<TBandType>(type), true, nullptr, this);
        TFairReportBand& band = *FBands[static_cast<std::size_t>(type)];
        band.SetRowCount(0);
        band.SetRowHeight(DefaultRowHeights[static_cast<std::size_t>(type)]);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTabs = new QTabBar(this);
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setPointSize(8);
    FTabs->setFont(tabFont);
    FTabs->setFocusPolicy(Qt::NoFocus);
    // Where the captions outgrow a narrow grid, the bar scrolls to the tabs
    // past its edge: a caption cut short could read as its neighbour's
    // ("Ewe Lamb" and "Ewe Hogget" both as "E...").
    FTabs->setElideMode(Qt::ElideNone);
    FTabs->setUsesScrollButtons(true);
    FTabs->hide();
    layout->addWidget(FTabs);
    FPanel = new TPaintPanel(this);
    layout->addWidget(FPanel, 1);
    // The bar reports -1 when no tab is current, which the range test drops. The test against
    // FSelGroup keeps the bar from starting another move when it only follows the selection.
    QObject::connect(FTabs, &QTabBar::currentChanged, this, [this](int Index) {
        if (Index >= 0 && Index < GroupCount() && Index != FSelGroup)
            GoToGroup(Index);
    });

    FScrollBar = new QScrollBar(Qt::Vertical, FPanel);
    // Starting values only. The first CalcLayout reads the page step as input and then, if the bar
    // is needed, writes the real page step and range.
    FScrollBar->setRange(0, 100);
    FScrollBar->setPageStep(100);
    FScrollBar->setSingleStep(20);
    FScrollBar->setFocusPolicy(Qt::NoFocus);
    FScrollBar->hide();
    QObject::connect(FScrollBar, &QScrollBar::valueChanged, this,
                     [this](int Position) { Guarded([&] { ScrollMoved(Position); }); });
    FSideBar = new QScrollBar(Qt::Horizontal, FPanel);
    FSideBar->setRange(0, 0);
    FSideBar->setSingleStep(20);
    FSideBar->setFocusPolicy(Qt::NoFocus);
    FSideBar->hide();
    QObject::connect(FSideBar, &QScrollBar::valueChanged, this,
                     [this](int Position) { Guarded([&] { SideScrollMoved(Position); }); });

    static const std::array<const char*, 4> hints{"First", "Previous", "Next", "Last"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(FPanel);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(PagingGlyph(static_cast<TPagingButton>(i)));
        button->setToolTip(QString::fromLatin1(hints[static_cast<std::size_t>(i)]));
        // Only the size and the top matter here; UpdateButtons sets the left edge once the width
        // is known.
        button->setGeometry(0, 2, 24, 22);
        button->hide();
        QObject::connect(button, &QToolButton::clicked, this, [this, i] {
            switch (static_cast<TPagingButton>(i)) {
            case pbFirst:
                GoToGroup(0);
                break;
            case pbPrevious:
                // No range test is needed here: on group 0 this asks for group -1, which GoToGroup
                // ignores.
                GoToGroup(FSelGroup - 1);
                break;
            case pbNext:
                GoToGroup(FSelGroup + 1);
                break;
            case pbLast:
                GoToGroup(GroupCount() - 1);
                break;
            }
        });
        FButtons[static_cast<std::size_t>(i)] = button;
    }
    FEditor = std::make_unique<TFairReportEdit>(this);
    // Must stay after the edit box is made, since SetGroupCount finishes any edit through FEditor
    // before it touches the groups.
    SetGroupCount(1);
}

TFairReport::~TFairReport()
{
    // The pickers and the edit box go first, while the bands their events
    // reach still exist; none of them stores or chooses on the way out.
    FListForm.reset();
    FDateForm.reset();
    FDateForm1.reset();
    FEditor.reset();
    FGroups.clear();
}

// The two exception types that carry a QString are tried first and their text is taken as it
// stands; for others the bytes of what() are read as UTF-8.
QString TFairReport::MessageOf(const std::exception& Error)
{
    if (const auto* convert = dynamic_cast<const EConvertError*>(&Error))
        return convert->Message();
    if (const auto* io = dynamic_cast<const EInOutError*>(&Error))
        return io->Message();
    return QString::fromUtf8(Error.what());
}

// The conversion to QWidget needs the full TPaintPanel class, which is defined above.
QWidget* TFairReport::PaintPanel() const
{
    return FPanel;
}

// Gives the group's own band of the type, else the grid's shared one, and null for a group out of
// range. A change made through a shared band therefore shows in each group that lacks its own.
TFairReportBand* TFairReport::BandOf(int Group, TBandType Type)
{
    if (Group < 0 || Group >= GroupCount())
        return nullptr;
    if (TFairReportBand* band = FGroups[static_cast<std::size_t>(Group)]->Band(Type))
        return band;
    return &Band(Type);
}

// A count below 1 is ignored, so once the constructor has run there is always at least one group
// to select.
void TFairReport::SetGroupCount(int Value)
{
    if (Value < 1)
        return;
    // An edit under way is stored while its band and handler still exist;
    // the bands of the groups that go are forgotten.
    FinishEditing();
    FEditor->SetBand(nullptr);
    // Drops a column resize under way, because its band may belong to a group that is about to be
    // destroyed.
    FResizeColumn = -1;
    FResizeColumnBand = nullptr;
    while (GroupCount() < Value)
        FGroups.push_back(std::make_unique<TFairReportGroup>(this, GroupCount()));
    while (GroupCount() > Value)
        FGroups.pop_back();
    // Groups kept from before are reset as well, so even setting the present count again is not an
    // empty step.
    for (const auto& group : FGroups)
        group->Reset();
    ApplyPaging();
    // Keeps the selected group in range: with group 4 selected, going from 5 groups to 3 selects
    // group 2.
    if (FSelGroup > Value - 1)
        FSelGroup = Value - 1;
    Invalidate();
}

// Throws for an index out of range, where BandOf gives null; callers loop below GroupCount or pass
// FSelGroup.
TFairReportGroup& TFairReport::Groups(int Index)
{
    if (Index < 0 || Index >= GroupCount())
        throw std::out_of_range("Group index out of range");
    return *FGroups[static_cast<std::size_t>(Index)];
}

// RootReport climbs the parent link set here until it finds none, so a report must not be added
// below itself: the climb would never end.
void TFairReport::AddSubReport(TFairReport* Report)
{
    FSubReports.push_back(Report);
    Report->FParentReport = this;
}

TFairReport* TFairReport::RootReport()
{
    TFairReport* report = this;
    while (report->FParentReport)
        report = report->FParentReport;
    return report;
}

void TFairReport::SetPaging(TReportPaging Value)
{
    FPaging = Value;
    ApplyPaging();
    Invalidate();
}

// Tabs show only with tab paging and more than one group. The captions are synced before the bar
// appears, so it never shows old ones.
void TFairReport::ApplyPaging()
{
    const bool tabs = GroupCount() > 1 && FPaging == rpTab;
    if (!FTabs)
        return;
    if (tabs)
        SyncTabs();
    // Asks whether the bar would show if the grid did. Plain isVisible is false for any child of a
    // grid not yet shown, and the comparison would then be wrong.
    if (FTabs->isVisibleTo(this) != tabs)
        FTabs->setVisible(tabs);
    // Applies the change at once, so that the panel already has its new height when the next
    // layout reads it.
    if (layout())
        layout()->activate();
}

void TFairReport::SyncTabs()
{
    // Removing, adding or selecting a tab makes the bar signal a change, which could call
    // GoToGroup in the middle of a layout.
    const QSignalBlocker blocker(FTabs);
    // With the number of tabs unchanged only the captions are rewritten; the tabs are rebuilt only
    // when the count differs.
    if (FTabs->count() == GroupCount()) {
        for (int g = 0; g < GroupCount(); ++g)
            FTabs->setTabText(g, Groups(g).Caption());
    } else {
        while (FTabs->count() > 0)
            FTabs->removeTab(0);
        for (int g = 0; g < GroupCount(); ++g)
            FTabs->addTab(Groups(g).Caption());
    }
    FTabs->setCurrentIndex(FSelGroup);
}

// The limit applies to the screen, where MapTables hands it to TableMap; MapPrintedTable passes 0
// in its place.
void TFairReport::SetMaxColWidth(int Value)
{
    FMaxColWidth = Value;
    Invalidate();
}

void TFairReport::SetBorder(bool Value)
{
    SetAndInvalidate(FBorder, Value);
}

void TFairReport::SetBorderColor(TColor Value)
{
    SetAndInvalidate(FBorderColor, Value);
}

void TFairReport::SetBackColor1(TColor Value)
{
    SetAndInvalidate(FBackColor1, Value);
}

void TFairReport::SetBackColor2(TColor Value)
{
    SetAndInvalidate(FBackColor2, Value);
}

void TFairReport::SetHideSelection(bool Value)
{
    SetAndInvalidate(FHideSelection, Value);
}

void TFairReport::SetRowSelect(bool Value)
{
    SetAndInvalidate(FRowSelect, Value);
}

// Group, band type, row and column must all match. After UnSelectAll has set the row to -1, no
// real row can match.
bool TFairReport::IsSelected(int Group, TBandType Type, int Row, int Col) const
{
    return Group == FSelGroup && Type == FSelBandType && Row == FSelRow && Col == FSelCol;
}

// The value is clamped, and a move to another group drops the row, which counted rows of the old
// one. With 3 groups and group 0 selected, a value of 7 selects group 2 with row -1.
void TFairReport::SetSelGroup(int Value)
{
    const int group = std::clamp(Value, 0, GroupCount() - 1);
    SelectQuietly(group, FSelBandType, group != FSelGroup ? -1 : FSelRow, FSelCol);
}

void TFairReport::SetSelBandType(TBandType Value)
{
    SelectQuietly(FSelGroup, Value, FSelRow, FSelCol);
}

void TFairReport::SetSelRow(int Value)
{
    SelectQuietly(FSelGroup, FSelBandType, Value, FSelCol);
}

void TFairReport::SetSelCol(int Value)
{
    SelectQuietly(FSelGroup, FSelBandType, FSelRow, Value);
}

void TFairReport::SelectQuietly(int Group, TBandType BandType, int Row, int Col)
{
    // A view setting the selection while it refreshes leaves the focus
    // where the user has it (the farm tree, another field).
    const bool wasQuiet = std::exchange(FQuietSelect, true);
    // The flag is put back on failure too, else later selections by the user would stay quiet.
    // Putting back the old value instead of false lets one quiet selection run inside another.
    try {
        SelectCell(Group, BandType, false, false, false, false, Row, Col);
    } catch (...) {
        FQuietSelect = wasQuiet;
        throw;
    }
    FQuietSelect = wasQuiet;
}

void TFairReport::ShowMessage(const QString& Message)
{
    UserInterface().ShowMessage(Message);
}

// Queues a text the first time it comes and shows it when control is back in the event loop, so a
// message raised while painting does not open a dialog in the middle of the paint.
void TFairReport::ShowMessageOnce(const QString& Message)
{
    // Bounded: a view that keeps making new bad texts cannot grow it for
    // ever; at worst a message comes once more.
    constexpr qsizetype Kept = 1000;
    if (FMessagesShown.contains(Message))
        return;
    // The set is emptied before the 1001st different text goes in, which then stands in it alone.
    if (FMessagesShown.size() >= Kept)
        FMessagesShown.clear();
    FMessagesShown.insert(Message);
    FMessagesWaiting << Message;
    // Only the first waiting text posts a call; texts that follow before it runs join the list and
    // are shown by the same call. Since the grid is the call's context, Qt drops the call if the
    // grid is destroyed first.
    if (FMessagesWaiting.size() == 1) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The list is emptied before the first message shows. A dialog can run events that
                // add new texts; these then find an empty list and post a call of their own,
                // leaving the loop's list alone.
                const QStringList waiting = std::exchange(FMessagesWaiting, {});
                for (const QString& message : waiting)
                    ShowMessage(message);
            },
            Qt::QueuedConnection);
    }
}

bool TFairReport::RaiseAfterEdit(TFairReportBand& ABand, TReportCellEdit& ACell)
{
    // Starts as false, so a handler that does not finish counts as one that was not raised.
    bool raised = false;
    Guarded([&] { raised = ABand.AfterEdit(ACell); });
    return raised;
}

// An open edit is stored first, while its cell is still where the user typed. The bar's signals
// are blocked so that going back to 0 does not run ScrollMoved against a layout about to be
// replaced.
void TFairReport::Refresh(bool ResetScrollBar)
{
    FinishEditing();
    if (ResetScrollBar && FScrollBar) {
        const QSignalBlocker blocker(FScrollBar);
        FScrollBar->setValue(0);
    }
    Invalidate();
}

// Draws nothing itself: the flag makes the next PanelPaint run CalcLayout, and Qt merges repeated
// update calls, so many changes in a row cost one layout.
void TFairReport::Invalidate()
{
    FNeedsCalc = true;
    if (FPanel)
        FPanel->update();
}

// The pickers close before the edit box stores its text, so none is left open over a cell whose
// edit has ended.
void TFairReport::FinishEditing()
{
    HidePickers();
    FEditor->DeActivate(true, false);
}

// Asks for row -1 and leaves the group, band type and column as they are.
void TFairReport::UnSelectAll()
{
    SetSelRow(-1);
    Invalidate();
}

// A group out of range is ignored, which the paging buttons rely on. The edit is finished before
// the selection moves, because it belongs to the old group, and the new group starts at its top.
void TFairReport::GoToGroup(int Group)
{
    if (Group < 0 || Group >= GroupCount())
        return;
    FinishEditing();
    SetSelGroup(Group);
    Refresh(true);
}

// Adds up what the bands take: with scroll paging those of all groups, with the gap before each
// group but the first, else those of the selected group alone. Three pixels are added at the end.
int TFairReport::MinHeightWithoutScrolling()
{
    FScreenDest.SetPixelsPerPoint(FPanel->logicalDpiY() / 72.0);
    const auto groupHeight = [this](TFairReportGroup& Group) {
        int height = 0;
        for (TFairReportBand* band : Group.Bands())
            height += band->PixelsPerBand(FScreenDest);
        return height;
    };
    int height = 0;
    if (FPaging == rpScroll) {
        for (int g = 0; g < GroupCount(); ++g) {
            if (g > 0)
                height += Groups(g).PixelsPerPreGroupGap(FScreenDest);
            height += groupHeight(Groups(g));
        }
    } else {
        height = groupHeight(Groups(FSelGroup));
    }
    return height + 3;
}

// Answers 0 without a side bar. Like the other side bar answers it goes by the last layout, so
// after Invalidate it is old until the next paint.
int TFairReport::SideScrollPos() const
{
    return FLayout.SideScrollBar ? FSideBar->value() : 0;
}

void TFairReport::SetSideScrollPos(int Value)
{
    FSideBar->setValue(Value);
}

int TFairReport::SideScrollMax() const
{
    return FLayout.SideScrollBar ? FSideBar->maximum() : 0;
}

bool TFairReport::HasSideScrollBar() const
{
    return FLayout.SideScrollBar;
}

int TFairReport::ScrollPos() const
{
    return FScrollBar->value();
}

void TFairReport::SetScrollPos(int Value)
{
    FScrollBar->setValue(Value);
}

int TFairReport::ScrollMax() const
{
    return FScrollBar->maximum();
}

bool TFairReport::HasScrollBar() const
{
    return FLayout.ScrollBar;
}

// Turns the bar's position into a data row of the selected group, using the bar's maximum and page
// step. With no groups the row count is taken as 0.
int TFairReport::ScrollRow() const
{
    const int rows = FGroups.empty() ? 0 : FGroups[static_cast<std::size_t>(FSelGroup)]->Data().RowCount();
    return ScrollRowAt(rows, FScrollBar->value(), FScrollBar->maximum(), FScrollBar->pageStep());
}

// The way back from ScrollRow. It needs the bar's page step and range for the present content, so
// CalcLayout sets those before it calls this.
void TFairReport::SetScrollRow(int Value)
{
    const int rows = FGroups.empty() ? 0 : FGroups[static_cast<std::size_t>(FSelGroup)]->Data().RowCount();
    FScrollBar->setValue(ScrollPosOfRow(rows, Value, FScrollBar->maximum(), FScrollBar->pageStep()));
}

void TFairReport::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    Invalidate();
}

// Measures the bands, lets the free CalcLayout function divide the panel, then gives the result to
// the tables, bars and buttons. The order counts: GatherTableWidth must come before the division,
// and MapTables after it, because it needs the body's final width.
void TFairReport::CalcLayout()
{
    TFairReportGroup& group = Groups(FSelGroup);
    if (FPaging == rpTab)
        SyncTabs();
    // A point is 1/72 inch, so at 96 dots per inch this is 96 / 72, about 1.33 pixels per point,
    // and a 14-point row takes about 18.7 pixels before rounding.
    FScreenDest.SetPixelsPerPoint(FPanel->logicalDpiY() / 72.0);
    TLayoutInput input;
    input.Paging = FPaging;
    input.GroupCount = GroupCount();
    input.PanelWidth = FPanel->width();
    input.PanelHeight = FPanel->height();
    input.GroupHeaderHeight = group.GroupHeader().PixelsPerBand(FScreenDest);
    input.ColHeaderHeight = group.ColHeader().PixelsPerBand(FScreenDest);
    input.FootNoteHeight = group.FootNote().PixelsPerBand(FScreenDest);
    // With scroll paging every band of every group moves with the body, so all of them count.
    // Otherwise only data and total do, as the headers and the footnote have fixed places of their
    // own.
    if (FPaging == rpScroll) {
        for (int g = 0; g < GroupCount(); ++g) {
            TFairReportGroup& each = Groups(g);
            // A plot fills the panel, which cannot hold with several groups in one scrolling body.
            // This changes the group itself, and comes before the widths are gathered because
            // NeedsOf skips plots.
            each.SetIsPlot(false);
            if (g > 0)
                input.ContentHeight += each.PixelsPerPreGroupGap(FScreenDest);
            for (TFairReportBand* band : each.Bands())
                input.ContentHeight += band->PixelsPerBand(FScreenDest);
        }
    } else {
        input.ContentHeight =
            group.Data().PixelsPerBand(FScreenDest) + group.Total().PixelsPerBand(FScreenDest);
    }
    input.IsPlot = group.IsPlot();
    input.ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    input.ScrollPos = FScrollBar->value();
    input.LargeChange = FScrollBar->pageStep();
    input.TableWidth = GatherTableWidth();
    input.SideScrollPos = FSideBar->value();
    // The leading colons pick the free function; without them the name would mean this method.
    FLayout = ::CalcLayout(input);
    MapTables();
    {
        // Without the block, setting the range and value would send SideScrollMoved back into the
        // grid while it is still being laid out.
        const QSignalBlocker sideBlocker(FSideBar);
        if (FLayout.SideScrollBar) {
            FSideBar->setGeometry(0, FLayout.Height1 + FLayout.Height2 + FLayout.Height3, FLayout.Width2,
                                  FLayout.SideBarHeight);
            FSideBar->setPageStep(std::max(FLayout.Width2, 1));
            // The range goes in before the value, because a scroll bar cuts a value to the range
            // it has at that moment.
            FSideBar->setRange(0, FLayout.SideScrollMax);
            FSideBar->setValue(FLayout.SideScrollPos);
            FSideBar->show();
        } else {
            FSideBar->hide();
            FSideBar->setValue(0);
        }
    }

    const QSignalBlocker blocker(FScrollBar);
    if (FLayout.ScrollBar) {
        FScrollBar->setGeometry(FLayout.Width2 + 1, FLayout.Height1,
                                std::max(FLayout.Width1 - FLayout.Width2 - 1, 1),
                                FLayout.Height2 + FLayout.Height3);
        FScrollBar->setPageStep(FLayout.LargeChange);
        FScrollBar->setRange(0, FLayout.ScrollMax);
        // TopRow is a request for one layout: it scrolls the row into place once and is set back
        // to -1, so later layouts leave the user's own scrolling alone.
        if (FPaging == rpTab && group.TopRow() >= 0) {
            SetScrollRow(group.TopRow());
            group.SetTopRow(-1);
        }
        FScrollBar->setValue(std::min(FScrollBar->value(), FLayout.ScrollMax));
        // Read back from the bar, since the top row request or the new range may have moved it
        // after the layout was worked out.
        FLayout.ScrollPos = FScrollBar->value();
        FScrollBar->show();
    } else {
        FScrollBar->hide();
        FScrollBar->setValue(0);
    }
    UpdateButtons();
    FScreenDest.SetLeft(0);
    FScreenDest.SetRight(FLayout.Width2);
    FScreenDest.SetTop(0);
    FScreenDest.SetDryRun(false);
}

// Gives one weight and one need for each column of the table, or nothing for a plot or a table
// without rows. Without a painter it measures for the screen, with one for print.
std::optional<TFairReport::TTableNeeds> TFairReport::NeedsOf(TFairReportGroup& Group, QPainter* Print)
{
    // A plot fills the panel.
    if (Group.IsPlot())
        return std::nullopt;
    TFairReportBand* bands[] = {&Group.ColHeader(), &Group.Data(), &Group.Total()};
    // The band with the most columns sets the table's columns, and on a tie the earlier one stays:
    // with 3 header, 5 data and 5 total columns it is the data band. Bands without rows do not
    // count.
    TFairReportBand* widest = nullptr;
    for (TFairReportBand* band : bands)
        if (band->RowCount() > 0 && (!widest || band->ColCount() > widest->ColCount()))
            widest = band;
    if (!widest)
        return std::nullopt;
    const auto weightsOf = [Print](TFairReportBand& Band) {
        Band.CollectSpans(!Print);
        std::vector<double> weights(static_cast<std::size_t>(Band.ColCount()));
        for (int c = 0; c < Band.ColCount(); ++c)
            weights[static_cast<std::size_t>(c)] = Band.ColWidth(c);
        return weights;
    };
    TTableNeeds table;
    table.Group = &Group;
    table.Weights = weightsOf(*widest);
    // Needs start at 0; each band with rows then spreads its own over the widest band's columns,
    // so a header with fewer columns still has its say.
    table.Needs.assign(table.Weights.size(), 0);
    for (TFairReportBand* band : bands)
        if (band->RowCount() > 0)
            SpreadNeeds(weightsOf(*band), band->GatherNeeds(Print), table.Weights, table.Needs);
    return table;
}

// The width is measured with the painter given, so it holds for that painter's device. It is 0 for
// a bad index, a plot or a table without rows.
int TFairReport::PrintedTableWidth(int Index, QPainter& Canvas)
{
    if (Index < 0 || Index >= GroupCount())
        return 0;
    const std::optional<TTableNeeds> table = NeedsOf(Groups(Index), &Canvas);
    return table ? LeastTableWidth(table->Weights, table->Needs) : 0;
}

// Gives the three bands one common map for the width of Dest. With no canvas, or nothing to
// measure, the map stays empty but is still set, so no screen map is left on the bands.
void TFairReport::MapPrintedTable(TFairReportGroup& Group, TPrintInfo& Dest)
{
    TTableMap map;
    if (Dest.Canvas()) {
        if (std::optional<TTableNeeds> table = NeedsOf(Group, Dest.Canvas())) {
            FitNeeds(table->Weights, table->Needs, Dest.Width());
            map = TableMap(table->Weights, table->Needs, Dest.Width(), 0);
        }
    }
    for (TFairReportBand* band : {&Group.ColHeader(), &Group.Data(), &Group.Total()})
        band->SetTableMap(map);
    // The screen's maps have just been overwritten, so the next paint must gather its widths
    // again.
    FNeedsCalc = true;
}

// Returns the largest of the least widths of the shown tables and leaves in FTables what MapTables
// needs later.
int TFairReport::GatherTableWidth()
{
    FTables.clear();
    std::vector<TFairReportGroup*> shown;
    if (FPaging == rpScroll)
        for (int g = 0; g < GroupCount(); ++g)
            shown.push_back(&Groups(g));
    else
        shown.push_back(&Groups(FSelGroup));
    int width = 0;
    for (TFairReportGroup* group : shown) {
        // Clears maps of an earlier layout or print first; a table that is not kept in FTables
        // gets no new map and would go on using the old one.
        for (TFairReportBand* band : {&group->ColHeader(), &group->Data(), &group->Total()})
            band->SetTableMap({});
        std::optional<TTableNeeds> table = NeedsOf(*group);
        if (!table)
            continue;
        // Taken before the table may be moved into FTables, and counted also for a table that is
        // not kept there.
        width = std::max(width, LeastTableWidth(table->Weights, table->Needs));
        // A table whose texts need nothing keeps its bands' own layout.
        if (std::any_of(table->Needs.begin(), table->Needs.end(), [](int Need) { return Need > 0; }))
            FTables.push_back(std::move(*table));
    }
    return width;
}

// The width the grid needs to show its tables uncut: all groups with scroll paging, else the
// selected one. Tables needing 300 and 420 give 420, and 436 when they are too tall and the
// upright bar takes 16 pixels.
int TFairReport::LeastWidth()
{
    if (FGroups.empty())
        return 0;
    int width = 0;
    for (int g = 0; g < GroupCount(); ++g) {
        if (FPaging != rpScroll && g != FSelGroup)
            continue;
        if (const std::optional<TTableNeeds> table = NeedsOf(Groups(g)))
            width = std::max(width, LeastTableWidth(table->Weights, table->Needs));
    }
    // A table taller than the panel has the upright bar beside it.
    if (width > 0 && MinHeightWithoutScrolling() > FPanel->height())
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return width;
}

// FTables points at the groups themselves, so it is used in the same CalcLayout that filled it,
// before any group can go.
void TFairReport::MapTables()
{
    for (const TTableNeeds& table : FTables) {
        const TTableMap map = TableMap(table.Weights, table.Needs, FLayout.Width2, FMaxColWidth);
        for (TFairReportBand* band : {&table.Group->ColHeader(), &table.Group->Data(), &table.Group->Total()})
            band->SetTableMap(map);
    }
}

void TFairReport::UpdateButtons()
{
    const bool visible = GroupCount() >= 2 && FPaging == rpButton;
    // Distances from the right edge, 24 apart like the button width, so the buttons stand side by
    // side: at a width of 400 they start at 303, 327, 351 and 375, and the last ends one pixel
    // short of the edge.
    static constexpr std::array<int, 4> offsets{97, 73, 49, 25};
    for (std::size_t i = 0; i < FButtons.size(); ++i) {
        QToolButton* button = FButtons[i];
        button->move(FLayout.Width1 - offsets[i], 2);
        button->setVisible(visible);
        button->raise();
    }
    // First and Previous need a group before the selected one, Next and Last one after it.
    FButtons[pbFirst]->setEnabled(FSelGroup > 0);
    FButtons[pbPrevious]->setEnabled(FSelGroup > 0);
    FButtons[pbNext]->setEnabled(FSelGroup < GroupCount() - 1);
    FButtons[pbLast]->setEnabled(FSelGroup < GroupCount() - 1);
}

void TFairReport::PanelPaint(QPainter& Canvas, const QRegion& Exposed)
{
    // While a print runs the bands hold its layout, not the screen's, so nothing is drawn; the
    // print functions ask for a repaint when they end.
    if (FBusy || FGroups.empty())
        return;
    bool bodyOnly = false;
    const QRegion* exposed = &Exposed;
    if (FNeedsCalc) {
        CalcLayout();
        FNeedsCalc = false;
        // A new layout may move every cell.
        exposed = nullptr;
    } else {
        // When only the body is exposed, as after a repaint of some cells, the fixed bands are
        // left out. With heights of 20, 18 and 200 the body covers y 38 to 237.
        const QRect body(0, FLayout.Height1 + FLayout.Height2, FLayout.Width1 + 1, FLayout.Height3);
        bodyOnly = body.contains(Exposed.boundingRect());
    }
    // The painter and the region live for this painting only, also when a
    // handler fails.
    struct TCanvasScope
    {
        TPrintInfo& Dest;
        ~TCanvasScope()
        {
            Dest.SetCanvas(nullptr);
            Dest.SetExposed(nullptr);
        }
    } scope{FScreenDest};
    FScreenDest.SetCanvas(&Canvas);
    FScreenDest.SetExposed(exposed);
    FScreenDest.SetBottom(FPanel->height());
    TFairReportGroup& group = Groups(FSelGroup);
    // With scroll paging the headers move with the rows, and PaintBody draws them.
    if (FPaging != rpScroll && !bodyOnly) {
        // The group header spans the full width; the columns below it end where the body does, so
        // the right edge is drawn in again afterwards.
        FScreenDest.SetRight(FLayout.Width1);
        group.GroupHeader().SetScreenTop(0);
        group.GroupHeader().SetScrollTop(0);
        group.GroupHeader().Draw(FScreenDest, FLayout.Height1);
        FScreenDest.SetRight(FLayout.Width2);
        // The column headers stop where the body does: beyond lies the
        // upright scroll bar, and a table scrolled sideways goes on there.
        const TPainterStateScope clip(Canvas);
        Canvas.setClipRect(QRect(0, FLayout.Height1, FLayout.Width2 + 1, FLayout.Height2));
        group.ColHeader().SetScreenTop(FLayout.Height1);
        group.ColHeader().SetScrollTop(0);
        group.ColHeader().Draw(FScreenDest, FLayout.Height2);
    }
    PaintBody(Canvas);
    if (FPaging != rpScroll && !bodyOnly) {
        // PaintBody has changed the right and bottom edges, so both are set again for the
        // footnote, which spans the full width.
        FScreenDest.SetRight(FLayout.Width1);
        FScreenDest.SetBottom(FPanel->height());
        group.FootNote().SetScreenTop(FLayout.Height1 + FLayout.Height2 + FLayout.Height3 +
                                      FLayout.SideBarHeight);
        group.FootNote().SetScrollTop(0);
        group.FootNote().Draw(FScreenDest, FLayout.Height4);
    }
    // Notes the scroll positions this paint has drawn, with 0 for a bar that is hidden.
    FScrollPosSeen = FLayout.ScrollBar ? FScrollBar->value() : 0;
    FSideScrollSeen = SideScrollPos();
    DrawResizeLine(Canvas);
}

void TFairReport::PaintBody(QPainter& Canvas)
{
    if (FBusy || FGroups.empty())
        return;
    const int bodyTop = FLayout.Height1 + FLayout.Height2;
    const int bodyBottom = bodyTop + FLayout.Height3;
    // Restored where the clipping ends, or by the scope should a band fail.
    std::optional<TPainterStateScope> clip(std::in_place, Canvas);
    // Bands scrolled partly out of view must not draw over the headers above or the footnote
    // below.
    Canvas.setClipRect(QRect(0, bodyTop, FLayout.Width2 + 1, FLayout.Height3));
    // The body's first line lies on the column header's last line.
    const int b = FLayout.Height2 > 0 ? bodyTop - 1 : bodyTop;
    FScreenDest.SetRight(FLayout.Width2);
    FScreenDest.SetTop(0);
    FScreenDest.SetBottom(FLayout.Height3);
    const int scroll = FLayout.ScrollBar ? FScrollBar->value() : 0;
    int position = b;
    if (FPaging == rpScroll) {
        // From here on position is the last line used, and each band's scroll top is b - position.
        // With b = 37 and a scroll of 50, position is -13 and the first band gets 50; if that band
        // ends at 87, the next gets -50, so it starts 50 pixels further down.
        position = b - scroll;
        for (int g = 0; g < GroupCount(); ++g) {
            TFairReportGroup& group = Groups(g);
            if (g > 0) {
                const int gap = group.PixelsPerPreGroupGap(FScreenDest);
                if (gap > 0) {
                    // Starts one below position, which is the last line already drawn.
                    Canvas.fillRect(QRect(0, position + 1, FLayout.Width1 + 1, gap),
                                    ColorToQColor(clBtnFace));
                    position += gap;
                }
            }
            for (TFairReportBand* band :
                 {&group.GroupHeader(), &group.ColHeader(), &group.Data(), &group.Total()}) {
                band->SetScreenTop(b);
                band->SetScrollTop(b - position);
                band->Draw(FScreenDest, FLayout.Height3);
                position = FScreenDest.YPos();
            }
        }
    } else {
        TFairReportGroup& group = Groups(FSelGroup);
        group.Data().SetScreenTop(b);
        group.Data().SetScrollTop(scroll);
        group.Data().Draw(FScreenDest, FLayout.Height3);
        // Without data rows YPos says nothing about this group, so the total starts where the data
        // would have.
        position = group.Data().RowCount() > 0 ? FScreenDest.YPos() : b - scroll;
        group.Total().SetScreenTop(b);
        group.Total().SetScrollTop(b - position);
        group.Total().Draw(FScreenDest, FLayout.Height3);
        if (group.Total().RowCount() > 0)
            position = FScreenDest.YPos();
    }
    // The clipping must end here, as the fill reaches the full width and the border starts at the
    // top of the panel, both outside the body's rectangle.
    clip.reset();
    if (position < bodyBottom) {
        // Fills what the bands left free, from the line after the last one drawn: with the body
        // ending before 238 and position 137, it starts at 138 and is 100 high.
        const QRect rest(0, position + 1, FLayout.Width1 + 1, bodyBottom - position - 1);
        if (FBackColor2 != FBackColor1)
            GradientFill(Canvas, rest, FBackColor1, FBackColor2, false);
        else
            Canvas.fillRect(rest, ColorToQColor(FBackColor1));
    }
    // The frame runs from the panel's top to the last line drawn, not to the panel's bottom, so it
    // closes around a short table.
    if (FBorder) {
        const TPainterStateScope state(Canvas);
        Canvas.setPen(QPen(ColorToQColor(FBorderColor), 0));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(QRect(0, 0, FLayout.Width1 - 1, position));
    }
}

// ---------------------------------------------------------------------------
// Exports

void TFairReport::ExportToFile(QTextStream& File)
{
    // The status is tested after each line, so a failed write stops the export at once.
    for (const QString& line : TReportExport(*this).FileLines()) {
        File << line << '\n';
        if (File.status() != QTextStream::Ok)
            throw EInOutError(QStringLiteral("The export file could not be written"));
    }
    // The stream buffers its text, so a full disk may show only now; without the second test such
    // an export would pass as complete.
    File.flush();
    if (File.status() != QTextStream::Ok)
        throw EInOutError(QStringLiteral("The export file could not be written"));
}

void TFairReport::CopyTextToClipboard()
{
    QGuiApplication::clipboard()->setText(TReportExport(*this).ClipboardText());
}

QString TFairReport::CSV()
{
    return TReportExport(*this).CommaText();
}

void TFairReport::GetCSV1(QStringList& Lines)
{
    TReportExport(*this).CommaLines(Lines);
}

QString TFairReport::HTML()
{
    return TReportExport(*this).HTML(false);
}

QString TFairReport::HTML1()
{
    return TReportExport(*this).HTML(true);
}

void TFairReport::ExportToHTML(QTextStream& File)
{
    File << HTML() << '\n';
}

void TFairReport::ExportToHTML1(QTextStream& File)
{
    File << HTML1() << '\n';
}

bool TFairReport::CanUseClipBoard() const
{
    return FCell.State() == csEditable;
}

// Fills the shared cell with the view's present answer for the selected cell and returns its band.
// With no valid cell selected it returns null and does not ask, so callers must test the result
// before they use FCell.
TFairReportBand* TFairReport::AskSelected()
{
    TFairReportBand* band = BandOf(FSelGroup, FSelBandType);
    if (!ValidCell(band, FSelRow, FSelCol))
        return nullptr;
    AskForSelection(*band);
    return band;
}

// Each asks the view about the selected cell first: the shared cell holds
// its answer from when the cell was selected, from before an edit typed
// into it since, or another cell's (a click on a cell shown only, an
// arrow passing over cells, an export).
void TFairReport::CopyToClipboard()
{
    if (AskSelected())
        QGuiApplication::clipboard()->setText(FCell.Text());
}

void TFairReport::CutToClipboard()
{
    TFairReportBand* band = AskSelected();
    if (!band || FCell.State() != csEditable)
        return;
    // The text must reach the clipboard before the cell is emptied.
    QGuiApplication::clipboard()->setText(FCell.Text());
    FCell.SetText(QString());
    // Emptying FCell changes only the shared cell; the view hears of the new text through this
    // call.
    RaiseAfterEdit(*band, FCell);
}

void TFairReport::PasteFromClipboard()
{
    TFairReportBand* band = AskSelected();
    if (!band || FCell.State() != csEditable)
        return;
    // Replaces the whole text of the cell. A clipboard that holds no text gives an empty string,
    // which empties the cell.
    FCell.SetText(QGuiApplication::clipboard()->text());
    RaiseAfterEdit(*band, FCell);
}

// ---------------------------------------------------------------------------
// Printing

IPrintDevice& TFairReport::PrintDevice()
{
    // Made at the first use, so a grid that never prints does not set up a printer; a device given
    // through SetPrintDevice before then is used instead.
    if (!FPrintDevice)
        FPrintDevice = std::make_unique<TPrinterDevice>();
    return *FPrintDevice;
}

// Takes ownership and destroys the former device, so references from PrintDevice end here. Passing
// null makes the next use create the default device again.
void TFairReport::SetPrintDevice(std::unique_ptr<IPrintDevice> Device)
{
    FPrintDevice = std::move(Device);
}

void TFairReport::DoPrint(TPrintInfo& Dest)
{
    TReportPrinter(*this).DoPrint(Dest);
}

// Prints in two passes: a dry run whose last page number is the page count, then the real one,
// which can show that count on each page.
void TFairReport::Print()
{
    if (FGroups.empty())
        return;
    IPrintDevice& device = PrintDevice();
    TPrintInfo dest(dtPrinter);
    dest.SetDevice(&device);
    dest.SetPageRect(device.PageRect());
    dest.SetPixelsPerPoint(device.PixelsPerPoint());
    // Keeps PanelPaint off the bands while they are laid out for paper.
    FBusy = true;
    try {
        dest.SetDryRun(true);
        dest.SetPageNum(1);
        dest.SetPageCount(1);
        dest.SetYPos(dest.Top());
        DoPrint(dest);
        const int pages = dest.PageNum();
        if (pages > 0) {
            // The painter exists only once the document is begun, so the dry run before it works
            // without a canvas. With no pages no document is begun.
            dest.SetCanvas(device.BeginDocument(FJobName));
            dest.SetDryRun(false);
            dest.SetPageCount(pages);
            // The dry run has moved the page number and position, so both go back to the start.
            dest.SetPageNum(1);
            dest.SetYPos(dest.Top());
            DoPrint(dest);
        }
        device.EndDocument();
    } catch (...) {
        // A failure in either pass cancels the document, lets the screen paint again and then goes
        // on to the caller.
        device.CancelDocument();
        FBusy = false;
        Invalidate();
        throw;
    }
    FBusy = false;
    Invalidate();
}

// Works like Print, but on the caller's painter and without a document, so both passes have the
// canvas and measure with it.
void TFairReport::PrintToCanvas(QPainter& Canvas, const QRect& Rect)
{
    if (FGroups.empty())
        return;
    TPrintInfo dest(dtExternal);
    dest.SetCanvas(&Canvas);
    dest.SetPageRect(Rect);
    FBusy = true;
    try {
        dest.SetDryRun(true);
        dest.SetPageNum(1);
        dest.SetPageCount(1);
        dest.SetYPos(dest.Top());
        DoPrint(dest);
        const int pages = dest.PageNum();
        if (pages > 0) {
            dest.SetDryRun(false);
            dest.SetPageCount(pages);
            dest.SetPageNum(1);
            dest.SetYPos(dest.Top());
            DoPrint(dest);
        }
    } catch (...) {
        FBusy = false;
        Invalidate();
        throw;
    }
    FBusy = false;
    Invalidate();
}

// Prints a single group in one pass; the page count is simply set to 1, so no dry run is needed to
// find it.
void TFairReport::PrintGroupToCanvas(int Index, QPainter& Canvas, const QRect& Rect)
{
    TPrintInfo dest(dtExternal);
    dest.SetCanvas(&Canvas);
    dest.SetPageRect(Rect);
    dest.SetPageNum(1);
    dest.SetPageCount(1);
    dest.SetYPos(dest.Top());
    FBusy = true;
    try {
        TReportPrinter(*this).PrintGroup(dest, false, Index);
    } catch (...) {
        FBusy = false;
        Invalidate();
        throw;
    }
    FBusy = false;
    Invalidate();
}

// Runs only the dry pass of Print and returns the last page number, or 0 when there are no groups
// or the printer fails.
int TFairReport::PageCount()
{
    if (FGroups.empty())
        return 0;
    // Qt stacks override cursors, so each way out below must restore exactly once or the wait
    // cursor would stay.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int pages = 0;
    // The old state is put back at the end instead of false, so asking for the count during a
    // print does not let the panel paint too early.
    const bool wasBusy = FBusy;
    FBusy = true;
    try {
        IPrintDevice& device = PrintDevice();
        TPrintInfo dest(dtPrinter);
        dest.SetDevice(&device);
        dest.SetPageRect(device.PageRect());
        dest.SetPixelsPerPoint(device.PixelsPerPoint());
        dest.SetDryRun(true);
        dest.SetPageNum(1);
        dest.SetPageCount(1);
        dest.SetYPos(dest.Top());
        DoPrint(dest);
        pages = dest.PageNum();
    } catch (const EPrinterError&) {
        pages = 0;
    } catch (...) {
        FBusy = wasBusy;
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    FBusy = wasBusy;
    QGuiApplication::restoreOverrideCursor();
    return pages;
}
