#include "lite/FrameRuveloLiteGrid.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/ReportLayout.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/app/UserInterface.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthCode.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/undo/UndoLog.h"
#include "events/MobEvent.h"
#include "lite/FrameCrop1.h"
#include "lite/FrameLiveWeights1.h"
#include "lite/FramePastureGrowth1.h"
#include "lite/FrameSupp1.h"
#include "lite/LiteData.h"
#include "lite/LiteItems.h"
#include "pasture/BlockList.h"
#include "pasture/land/Crop.h"
#include "shell/frames/ScenarioLock.h"
#include "shell/main/Guard.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/main/ShellHooks.h"
#include "shell/printing/PrintQueue.h"
#include "views/pasture/FrameCoverReport.h"
#include "views/pasture/FrameDemand.h"
#include "views/pasture/FrameNetGrowth.h"
#include "views/pasture/FrmCoverCalc.h"
#include "views/pasture/ViewTools.h"
#include "views/stock/FrameLiteEvents.h"
#include "views/stock/FrameNumbers2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LiteGridRowHeight = 15;
constexpr int LiteShowPanelWidth = 113;
// The most lines a band's caption takes beside its band.
constexpr int LiteBandMaxLines = 3;
// The height of a row of group buttons at the usual text size.
constexpr int LiteButtonBarRowHeight = 20;
constexpr int LiteBottomHeight = 144;
constexpr int LiteBottomMaxHeight = 500;
constexpr TColor LiteCreamColor = 0xF0FBFF;
const char* const LiteShowCaptions[8] = {"Area",   "Growth", "Nitrogen", "Cover",
                                         "Number", "Weight", "Gain",     "Intake"};
const char* const LiteShowNames[8] = {"cbxArea",   "cbxGrowth", "cbxNitrogen", "cbxCover",
                                      "cbxNumber", "cbxWeight", "cbxGain",     "cbxIntake"};

// The relative widths of the grid's first three columns; the months take 1.
double LiteColWidth(int Col)
{
    switch (Col) {
    case 0:
        return 0.5;
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 1;
    }
}

// The undo step of an edited row; empty for rows whose edits join the
// step in force.
QString LiteEditCaption(TLiteRowType Type, const QString& Name)
{
    switch (Type) {
    case lrPGR:
        return QStringLiteral("Edit Pasture Growth");
    case lrNArea:
        return QStringLiteral("Edit Nitrogen Area");
    case lrNRate:
        return QStringLiteral("Edit Nitrogen Rate");
    case lrNResp:
        return QStringLiteral("Edit Nitrogen Response");
    case lrNumber:
        return QStringLiteral("Edit Number for ") + Name;
    case lrWeight:
        return QStringLiteral("Edit Weight for ") + Name;
    case lrGain:
        return QStringLiteral("Edit Weight Gain for ") + Name;
    case lrCrop:
        return QStringLiteral("Edit Crop ") + Name;
    case lrSupp:
        return QStringLiteral("Edit Supplement ") + Name;
    case lrCover:
        // A cover typed joins no step of its own in the grid's description,
        // so Undo would take it back with whatever came before it.
        return QStringLiteral("Edit Cover");
    default:
        return {};
    }
}

} // namespace

std::pair<QString, QString> SplitCaption(const QString& S)
{
    QString first = S.left(S.length() / 2);
    QString second = S.mid(S.length() / 2);
    for (int i = 0; i <= 5; ++i) {
        const int k = static_cast<int>(first.length()) - i;
        if (k >= 1 && first.at(k - 1) == QLatin1Char(' ')) {
            second = first.mid(k) + second;
            first = first.left(k - 1);
            break;
        }
        // The blank may lie just after the middle: the second part's first
        // six characters are looked at too.
        if (second.length() > i && second.at(i) == QLatin1Char(' ')) {
            first += second.left(i);
            second = second.mid(i + 1);
            break;
        }
    }
    return {first, second};
}

QStringList BandCaptionLines(const QString& Caption, const QFontMetrics& Metrics, int Length, int MaxLines)
{
    const int room = Length - Metrics.horizontalAdvance(QLatin1Char('0'));
    const auto fits = [&](const QString& Text) { return Metrics.horizontalAdvance(Text) <= room; };
    QStringList lines;
    QString line;
    const QStringList words = Caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString word : words) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        if (!fits(word)) {
            // A word longer than the band: as much of it as fits before
            // "...", which ends the caption.
            line = Metrics.elidedText(word, Qt::ElideRight, std::max(room, 0));
            break;
        }
    }
    if (!line.isEmpty())
        lines << line;
    const int most = std::max(MaxLines, 1);
    if (lines.size() > most) {
        // The lines left over go on in the last, cut with "...".
        const QString rest = lines.mid(most - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, most - 1);
        lines << Metrics.elidedText(rest, Qt::ElideRight, std::max(room, 0));
    }
    return lines;
}

TFrameRuveloLiteGrid::TFrameRuveloLiteGrid(QWidget* Parent)
    : TFrameReport(Parent), FGridData(std::make_unique<TLiteData>()), FbtnGraphs(new QToolButton(Toolbar())),
      FbtnShow(new QToolButton(Toolbar())),
      FlblSelectAModule(new QLabel(QStringLiteral("Click to view >> "), Toolbar())),
      FButtonBar1(new TButtonBar(Toolbar())), FpnlBarSlot(new QWidget(Toolbar())),
      FpnlGroups(new QScrollArea(this)), FpnlGroupsInner(new QWidget(FpnlGroups)),
      FpnlBack(new QWidget(this)), FpnlHome(new QWidget(FpnlBack)), FpnlShow(new QWidget(FpnlHome)),
      FSplitter1(new QSplitter(Qt::Vertical, FpnlHome)), FpnlBottom(new QWidget(FSplitter1)),
      FSplitter2(new QSplitter(Qt::Horizontal, FpnlBottom)), FpnlContent(new QWidget(FSplitter2)),
      FpnlCover(new QWidget(FSplitter2))
{
    SetPageName(QStringLiteral("Home"));
    // The page of the grid and the cover graph below it.
    SetHelpPage(QStringLiteral("plotcover"));
    PanelFrame()->hide();
    SetShowPopout(false);
    SetShowCloseBox(true);
    SetExpanded(false);
    SetSuppressDblPrinting(false);

    FbtnGraphs->setObjectName(QStringLiteral("btnGraphs"));
    FbtnGraphs->setCheckable(true);
    FbtnGraphs->setChecked(true);
    FbtnGraphs->setText(QStringLiteral("Graphs"));
    FbtnGraphs->setToolTip(QStringLiteral("Hide Graphs"));
    FbtnShow->setObjectName(QStringLiteral("btnShow"));
    FbtnShow->setCheckable(true);
    FbtnShow->setText(QStringLiteral("Show"));
    FbtnShow->setToolTip(QStringLiteral("Show View Options"));
    FlblSelectAModule->setObjectName(QStringLiteral("lblSelectAModule"));
    // Its size given, so that it grows once with the text size.
    FlblSelectAModule->setFont(ArialFont(font().pointSize()));
    FlblSelectAModule->setStyleSheet(
        QStringLiteral("QLabel { color: blue; } QLabel:disabled { color: gray; }"));
    FlblSelectAModule->setEnabled(false);
    FButtonBar1->setObjectName(QStringLiteral("ButtonBar1"));
    FButtonBar1->SetMultiSelect(true);
    FButtonBar1->SetAllowAllUp(true);
    FButtonBar1->setFixedHeight(LiteButtonBarRowHeight);
    FDockHeight = Dock()->maximumHeight();
    Toolbar()->addWidget(FbtnGraphs)->setObjectName(QStringLiteral("btnGraphs"));
    Toolbar()->addWidget(FbtnShow)->setObjectName(QStringLiteral("btnShow"));
    Toolbar()->addSeparator()->setObjectName(QStringLiteral("sepButtons"));
    Toolbar()->addWidget(FlblSelectAModule)->setObjectName(QStringLiteral("lblSelectAModule"));
    // The group buttons stand in the toolbar, or below it on a line of the
    // strip's own when the toolbar leaves them too little room.
    // The place is as large as the bar, and no layout's: the toolbar reads
    // no least width from it that would hold the window wider.
    FpnlBarSlot->setObjectName(QStringLiteral("pnlBarSlot"));
    FButtonBar1->setParent(FpnlBarSlot);
    FBarSlotAction = Toolbar()->addWidget(FpnlBarSlot);
    FBarSlotAction->setObjectName(QStringLiteral("ButtonBar1"));
    FpnlGroups->setObjectName(QStringLiteral("pnlGroups"));
    FpnlGroups->setFrameShape(QFrame::NoFrame);
    FpnlGroups->setWidgetResizable(true);
    FpnlGroups->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FpnlGroups->setFocusPolicy(Qt::NoFocus);
    FpnlGroups->setWidget(FpnlGroupsInner);
    auto* groupsLayout = new QHBoxLayout(FpnlGroupsInner);
    groupsLayout->setContentsMargins(2, 0, 2, 2);
    FpnlGroups->hide();
    QObject::connect(FbtnGraphs, &QToolButton::clicked, this,
                     [this] { RunGuarded([this] { btnGraphsClick(true); }); });
    QObject::connect(FbtnShow, &QToolButton::clicked, this,
                     [this] { RunGuarded([this] { btnShowClick(true); }); });
    FButtonBar1->SetOnClick([this](QObject*) { RunGuarded([this] { ButtonBarClick(); }); });

    // The options panel: a header over the check boxes.
    FpnlBack->setObjectName(QStringLiteral("pnlBack"));
    FpnlHome->setObjectName(QStringLiteral("pnlHome"));
    FpnlShow->setObjectName(QStringLiteral("pnlShow"));
    FpnlShow->setFixedWidth(LiteShowPanelWidth);
    auto* showLayout = new QVBoxLayout(FpnlShow);
    showLayout->setContentsMargins(0, 0, 0, 0);
    showLayout->setSpacing(0);
    // The header hides the panel as the toolbar's button does.
    auto* showHeader = new QToolButton(FpnlShow);
    showHeader->setText(QStringLiteral("Show"));
    showHeader->setObjectName(QStringLiteral("pnlShowHeader"));
    showHeader->setAutoRaise(true);
    showHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    showHeader->setAutoFillBackground(true);
    SetFace(*showHeader, QColor(ViewHeaderColor));
    QPalette headerPalette = showHeader->palette();
    headerPalette.setColor(QPalette::Button, QColor(ViewHeaderColor));
    showHeader->setPalette(headerPalette);
    QObject::connect(showHeader, &QToolButton::clicked, this,
                     [this] { RunGuarded([this] { btnShowClick(false); }); });
    showLayout->addWidget(showHeader);
    auto* boxes = new QWidget(FpnlShow);
    boxes->setAutoFillBackground(true);
    SetFace(*boxes, ColorToQColor(LiteCreamColor));
    auto* boxLayout = new QVBoxLayout(boxes);
    for (int i = 0; i < 8; ++i) {
        if (i == 4) {
            auto* divider = new QFrame(boxes);
            divider->setFrameShape(QFrame::HLine);
            boxLayout->addWidget(divider);
        }
        FShowBoxes[i] = new QCheckBox(QLatin1String(LiteShowCaptions[i]), boxes);
        FShowBoxes[i]->setObjectName(QLatin1String(LiteShowNames[i]));
        QCheckBox* box = FShowBoxes[i];
        QObject::connect(box, &QCheckBox::clicked, this,
                         [this, box] { RunGuarded([this, box] { ShowOptionClicked(box); }); });
        boxLayout->addWidget(box);
    }
    boxLayout->addStretch(1);
    auto* scroll = new QScrollArea(FpnlShow);
    scroll->setWidget(boxes);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    showLayout->addWidget(scroll, 1);
    FpnlShow->hide();

    // The grid over the two graphs.
    auto* homeLayout = new QHBoxLayout(FpnlHome);
    homeLayout->setContentsMargins(0, 0, 0, 0);
    homeLayout->setSpacing(0);
    homeLayout->addWidget(FpnlShow);
    homeLayout->addWidget(FSplitter1, 1);
    FSplitter1->setObjectName(QStringLiteral("Splitter1"));
    FSplitter1->setChildrenCollapsible(false);
    FSplitter1->addWidget(FairReport());
    FSplitter1->addWidget(FpnlBottom);
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setStretchFactor(1, 0);
    FpnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    FpnlBottom->setMinimumHeight(20);
    auto* bottomLayout = new QHBoxLayout(FpnlBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(FSplitter2);
    FSplitter2->setObjectName(QStringLiteral("Splitter2"));
    FSplitter2->setChildrenCollapsible(false);
    FpnlContent->setObjectName(QStringLiteral("pnlContent"));
    auto* contentLayout = new QVBoxLayout(FpnlContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    FpnlCover->setObjectName(QStringLiteral("pnlCover"));
    FpnlCover->setMinimumWidth(20);
    FSplitter2->addWidget(FpnlContent);
    FSplitter2->addWidget(FpnlCover);
    auto* backLayout = new QVBoxLayout(FpnlBack);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->addWidget(FpnlHome);
    // Right below the toolbar strip.
    FrameLayout()->insertWidget(FrameLayout()->indexOf(Dock()) + 1, FpnlGroups);
    FrameLayout()->addWidget(FpnlBack, 1);
    // While hidden under a wizard only the header is left: it stays at the
    // top instead of floating to the middle.
    FrameLayout()->addStretch(0);
    FpnlHome->hide();
    FSplitter1->installEventFilter(this);
    FSplitter2->installEventFilter(this);
    FairReport()->PaintPanel()->installEventFilter(this);
    QObject::connect(FSplitter1, &QSplitter::splitterMoved, this, [this] { SaveBottomHeight(); });
    QObject::connect(FSplitter2, &QSplitter::splitterMoved, this, [this] {
        RuveloPersist().SavePanel(QStringLiteral("LiteCover"), alRight, FpnlCover->size());
    });

    // The cover report in miniature, without the target band.
    FFrameCover = new TFrameCoverReport(FpnlCover);
    auto* coverLayout = new QVBoxLayout(FpnlCover);
    coverLayout->setContentsMargins(0, 0, 0, 0);
    coverLayout->addWidget(FFrameCover);
    FFrameCover->SetHelpPage(QStringLiteral("plotcover"));
    FFrameCover->setObjectName(QStringLiteral("NotTheDefaultName"));
    FFrameCover->SetMiniature(true);
    FFrameCover->SetSuppressDblPrinting(false);
    FFrameCover->SetShowPopout(false);
    FFrameCover->SetShowCloseBox(false);
    FFrameCover->SetShowHelpButton(false);
    FFrameCover->SetShowHelpLabel(true);
    FFrameCover->SetShowExport(false);
    FFrameCover->SetHideTabs(true);
    FFrameCover->FairReport()->Groups(TFrameCoverReport::TableGroup).SetIncludeWhenPrinting(false);
    FFrameCover->SetInclTarget(false);
    FFrameCover->SetOnHelp([this](QObject*, const QString& Page) {
        if (OnHelp())
            OnHelp()(this, Page);
    });

    TFairReport* grid = FairReport();
    grid->setObjectName(QStringLiteral("FairReport1"));
    grid->SetGroupCount(1);
    TFairReportBand& header = grid->ColHeader();
    header.SetRowCount(1);
    header.SetRowHeight(LiteGridRowHeight);
    header.SetColCount(ColCount);
    header.SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetHeaderCell(ACell); });
    TFairReportBand& data = grid->Data();
    data.SetRowHeight(LiteGridRowHeight);
    data.SetColCount(ColCount);
    data.SetRowCount(0);
    data.SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetDataCell(ACell); });
    data.SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { DataCellEdited(ACell); });
    data.SetOnEnterCell([this](TFairReport*, TReportCellID& ACell) { DataCellEnter(ACell); });
    data.SetOnDrawCell([this](TFairReport*, TReportCellDraw& ACell) { DrawDataCell(ACell); });
    data.SetOnEllipsis([this](TFairReport*, TReportCellID& ACell) { CoverEllipsisClick(ACell); });
    FGridData->SetOnRefresh([this] { RefreshGrid(); });
    EnablePrintExport(false, false);
}

TFrameRuveloLiteGrid::~TFrameRuveloLiteGrid()
{
    // Graphs lent to the host go with the grid.
    if (FpnlBottom->parentWidget() != FSplitter1)
        FSplitter1->addWidget(FpnlBottom);
    FreeMiniature();
    FairReport()->PaintPanel()->removeEventFilter(this);
    DetachControls(*this);
    FButtonBar1->SetOnClick({});
    FFrameCover->SetOnHelp({});
}

void TFrameRuveloLiteGrid::SetSelObject(TUndoObject* Value)
{
    if (Value != SelObject()) {
        FSubObject = nullptr;
        FWeightsMob = nullptr;
    }
    TFrameReport::SetSelObject(Value);
}

void TFrameRuveloLiteGrid::TidyUp()
{
    FairReport()->FinishEditing();
}

void TFrameRuveloLiteGrid::SetHidden(bool Value)
{
    if (FHidden == Value)
        return;
    FHidden = Value;
    // The toolbar strip goes with the grid: a refresh while a wizard shows
    // must not show it for a moment above the wizard.
    SetShowDock(!Value);
    Refresh();
    // The row may have changed while the grid was hidden.
    if (!FHidden)
        ShowMiniature(FairReport()->SelRow());
}

void TFrameRuveloLiteGrid::Refresh()
{
    TFrameReport::Refresh();
    FpnlBack->setVisible(!FHidden);
    Dock()->setVisible(!FHidden);
    PlaceButtonBar(FBarOwnLine);
    FFarm = dynamic_cast<TFarm*>(SelObject());
    FPlan = FFarm ? FFarm->Plans().ActualOrPlan() : nullptr;
    setVisible(FPlan != nullptr);
    FpnlHome->setVisible(FPlan != nullptr);
    if (FPlan)
        SetCaption(FFarm->Name());
    ApplyShowFlags();
    PlaceGraphs();
    if (FFirstRefresh) {
        FFirstRefresh = false;
        FrameResize();
    }
    if (FFrameDisplay)
        FFrameDisplay->SetExpanded(Expanded());
    FFrameCover->SetSelObject(FPlan);
    FGridData->SetPlan(FPlan);
    FGridData->Rebuild();
    // The row's object may have gone with an undo or a save's purge: it is
    // only compared.
    if (FSubObject && !IsPlanObject(FSubObject))
        FSubObject = nullptr;
    if (FWeightsMob && !IsPlanObject(FWeightsMob))
        FWeightsMob = nullptr;
    // So may the graph's: it goes then without a tidy-up, which would reach
    // its object, and the graph of the row the user is on shows again below.
    if (FFrameDisplay && !IsPlanObject(FFrameDisplay->SelObject())) {
        FFrameDisplay.reset();
        FReshowMiniature = true;
    }
    RebuildButtons();
    TFairReport* grid = FairReport();
    TFairReportBand& data = grid->Data();
    if (FSubObject) {
        const int first = FGridData->GetFirstRowForThisObject(FSubObject);
        const int last = FGridData->GetLastRowForThisObject(FSubObject);
        if (first >= 0) {
            TPrintInfo& screen = grid->ScreenDest();
            if (grid->HasScrollBar())
                grid->SetScrollPos(first * data.PixelsPerRow(screen));
            data.ResetSpanInfo();
            data.SetRowCount(FGridData->RowCount());
            // The row the user was on, where the rows moved; the object's
            // first row when it shows no more.
            if (const int kept = SubObjectRow(); kept >= 0 && grid->SelRow() != kept)
                grid->SetSelRow(kept);
            else if (grid->SelRow() < first || grid->SelRow() > last)
                grid->SetSelRow(first);
            if (grid->SelCol() < 0)
                grid->SetSelCol(FirstMonthCol);
        }
    } else if (grid->SelRow() >= 0) {
        // The row the user was on went with its object: so does the
        // selection, which would otherwise stand on another's row.
        grid->SetSelRow(-1);
    }
    data.ResetSpanInfo();
    grid->ColHeader().ResetSpanInfo();
    data.SetRowCount(FGridData->RowCount());
    grid->ColHeader().SetRowCount(FGridData->RowCount() > 0 ? 1 : 0);
    if (grid->SelRow() >= FGridData->RowCount())
        grid->SetSelRow(-1);
    FlblSelectAModule->setEnabled(FGridData->TotRowCount() > 0 && FGridData->SelCount() == 0);
    EnablePrintExport(data.RowCount() > 0, data.RowCount() > 0);
    grid->Invalidate();
    RefreshGraphs();
    if (std::exchange(FReshowMiniature, false) && FSubObject) {
        ShowMiniature(grid->SelRow());
        ShowKeptEvent();
    } else {
        FKeptEventID = 0;
        FKeptFocus = -1;
        FKeptCursor = -1;
    }
}

bool TFrameRuveloLiteGrid::IsPlanObject(const TUndoObject* Object) const
{
    if (!Object || !FPlan)
        return false;
    if (Object == FPlan || FPlan->Blocks().IndexOf(Object) >= 0)
        return true;
    for (int i = 0; i < FGridData->Count(); ++i)
        if (FGridData->Groups(i)->ContainsThisObject(Object))
            return true;
    return false;
}

void TFrameRuveloLiteGrid::ApplyShowFlags()
{
    const TLiteData& data = *FGridData;
    const bool flags[8] = {data.ShowArea(),    data.ShowGrowth(),  data.ShowNitrogen(), data.ShowCover(),
                           data.ShowNumbers(), data.ShowWeights(), data.ShowGains(),    data.ShowIntake()};
    for (int i = 0; i < 8; ++i) {
        const QSignalBlocker blocker(FShowBoxes[i]);
        FShowBoxes[i]->setChecked(flags[i]);
    }
}

void TFrameRuveloLiteGrid::RefreshGraphs()
{
    FFrameCover->Refresh();
    // Not while hidden: see ShowMiniature.
    if (FFrameDisplay && !FHidden)
        FFrameDisplay->Refresh();
}

void TFrameRuveloLiteGrid::RebuildButtons()
{
    // Placing the buttons resizes the view, which places them again: that
    // waits for the placing under way, and is done after it with the room
    // it left.
    if (FPlacingButtons) {
        FPlaceButtonsAgain = true;
        return;
    }
    const QScopedValueRollback<bool> placing(FPlacingButtons, true);
    for (int pass = 0; pass < 2; ++pass) {
        FPlaceButtonsAgain = false;
        PlaceButtons();
        if (!FPlaceButtonsAgain)
            break;
    }
}

void TFrameRuveloLiteGrid::PlaceButtons()
{
    TButtonBar& bar = *FButtonBar1;
    const TLiteData& data = *FGridData;
    bar.SetAllowAllUp(true);
    if (bar.Count() > data.Count())
        bar.Clear();
    while (bar.Count() < data.Count())
        bar.Add();
    const int count = std::max(bar.Count(), 1);
    const double scale = LastScale() / 8.0;
    // What each button needs to show its whole caption in the bar's font,
    // which has grown with the text size: on one line, and in two.
    const QFontMetrics metrics = bar.fontMetrics();
    int w = 70;
    int oneLine = 0;
    int twoLines = 0;
    for (int i = 0; i < data.Count(); ++i) {
        const QString& caption = data.Groups(i)->Caption();
        w = std::max(w, bar.TextWidth(caption + QStringLiteral("    ")));
        oneLine = std::max(oneLine, metrics.horizontalAdvance(caption) + 8);
        twoLines = std::max(twoLines, CaptionWidthInTwoLines(caption, metrics) + 8);
    }
    for (int i = 0; i < data.Count(); ++i) {
        TButtonBarItem* item = bar.Items(i);
        const TLiteGroup& group = *data.Groups(i);
        item->SetCaption(group.Caption());
        item->setToolTip(group.Caption());
        item->SetDown(group.Selected());
        item->SetDownColor(group.Color());
    }
    // Not laid out yet: the buttons are placed at the strip's first resize.
    if (Dock()->width() <= 0)
        return;
    const bool inToolbar = FBarSlotAction->isVisible();
    // The room the toolbar leaves beside its own buttons, and the strip's
    // whole width for a line of their own.
    const int others = Toolbar()->sizeHint().width() - (inToolbar ? bar.width() : 0);
    // A few pixels spare: a bar the toolbar cannot fit by one goes into
    // its overflow menu.
    const int beside = std::max(0, Dock()->width() - others - 4);
    const int besideWidth = std::min(Nearest(double(count) * w * scale), beside);
    const int ownWidth = std::max(Dock()->width() - 4, 1);
    // Rows of their own past a quarter of the view's height scroll, beside
    // their scroll bar.
    const int ownMost = std::max(height() / 4, 1);
    const int scrollBar = FpnlGroups->verticalScrollBar()->sizeHint().width();
    const int rowHeight = Nearest(LiteButtonBarRowHeight * scale);
    const int dockHeight = Nearest(FDockHeight * scale);

    struct TArrangement
    {
        bool OwnLine = true;
        int Width = 1;
        int Lines = 2;
        int Rows = 0;
        int BarHeight = 0;
        // The toolbar strip's, and with the buttons' own line below it.
        int DockHeight = 0;
        int Height = 0;
    };
    // Every caption whole on one line where one arrangement allows it, the
    // lowest of those; else whole in two lines; else one button a row on a
    // line of their own, broken into two lines and cut in the middle. A
    // caption in two lines shows its first words alone on the first, which
    // is where names of one family share their start ("Breeding Ewes -"):
    // a row more reads better.
    TArrangement chosen;
    chosen.Rows = count;
    chosen.Width = ownWidth;
    chosen.BarHeight = count * (rowHeight + metrics.height());
    chosen.DockHeight = dockHeight;
    bool whole = false;
    for (const bool ownLine : {false, true})
        for (const int lines : {1, 2}) {
            const int need = lines == 1 ? oneLine : twoLines;
            const int rowPixels = rowHeight + (lines - 1) * metrics.height();
            const auto rowsAt = [count, need](int Width) {
                const int perRow = std::clamp(Width / std::max(need, 1), 1, count);
                return (count + perRow - 1) / perRow;
            };
            int width = ownLine ? ownWidth : besideWidth;
            if (ownLine && rowsAt(width) * rowPixels > ownMost)
                width -= scrollBar;
            if (need > width)
                continue;
            TArrangement option{ownLine, width, lines, rowsAt(width), 0, 0, 0};
            option.BarHeight = option.Rows * rowPixels;
            // Beside the toolbar's buttons, the strip grows by the rows
            // below the first.
            option.DockHeight = ownLine ? dockHeight : dockHeight + option.BarHeight - rowHeight;
            option.Height = ownLine ? dockHeight + option.BarHeight : option.DockHeight;
            if (!whole || option.Lines < chosen.Lines ||
                (option.Lines == chosen.Lines && option.Height < chosen.Height)) {
                chosen = option;
                whole = true;
            }
        }

    PlaceButtonBar(chosen.OwnLine);
    FpnlGroups->setFixedHeight(std::min(chosen.BarHeight + 2, ownMost));
    if (bar.RowCount() != std::max(chosen.Rows, 1))
        bar.SetRowCount(chosen.Rows);
    // Set again whatever a change of text size made of them.
    if (bar.minimumHeight() != chosen.BarHeight || bar.maximumHeight() != chosen.BarHeight ||
        Dock()->minimumHeight() != chosen.DockHeight || Dock()->maximumHeight() != chosen.DockHeight) {
        bar.setFixedHeight(chosen.BarHeight);
        Dock()->setFixedHeight(chosen.DockHeight);
        Toolbar()->layout()->invalidate();
    }
    if (chosen.OwnLine) {
        // The line's width, whatever the strip's: it never holds the window
        // wider.
        bar.setMinimumWidth(0);
        bar.setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (FpnlBarSlot->size() != bar.size() || bar.width() != std::max(chosen.Width, 1) ||
               bar.minimumWidth() != bar.maximumWidth()) {
        bar.setFixedWidth(std::max(chosen.Width, 1));
        FpnlBarSlot->setFixedSize(bar.size());
        // A bar the toolbar has put into its overflow menu is hidden, and a
        // hidden widget's new size does not reach the toolbar's layout: it
        // would stay in the menu at a width that now fits.
        Toolbar()->layout()->invalidate();
    }
}

void TFrameRuveloLiteGrid::PlaceButtonBar(bool OwnLine)
{
    if (FBarOwnLine != OwnLine) {
        FBarOwnLine = OwnLine;
        if (OwnLine) {
            FpnlGroupsInner->layout()->addWidget(FButtonBar1);
        } else {
            FButtonBar1->setParent(FpnlBarSlot);
            FButtonBar1->move(0, 0);
        }
        FBarSlotAction->setVisible(!OwnLine);
        FButtonBar1->show();
        Toolbar()->layout()->invalidate();
    }
    // The line goes with the strip.
    FpnlGroups->setVisible(OwnLine && Dock()->isVisibleTo(this));
}

void TFrameRuveloLiteGrid::FitBandColumn()
{
    TFairReport& grid = *FairReport();
    // The table's width: the panel's, less the scroll bar of the last layout.
    const int width = grid.PaintPanel()->width() - (grid.Layout().Width1 - grid.Layout().Width2);
    const int rowPixels = static_cast<int>(grid.Data().RowHeight() * grid.PaintPanel()->logicalDpiY() / 72.0);
    double weight = LiteColWidth(0);
    TLiteCell& cell = FGridData->Cell();
    int lines = 1;
    int height = 0;
    // A caption too long for its band upwards goes across: as wide as it
    // is, up to the width of the most lines a band takes.
    int across = 0;
    for (int row = 0; rowPixels > 0 && row < FGridData->RowCount(); ++row) {
        FGridData->GetCell(0, row, cell);
        // Only a group's first row holds its band.
        if (!cell.GroupFirst() || cell.Text().isEmpty())
            continue;
        const QFontMetrics metrics(ArialFont(RuveloPersist().ScreenText(), cell.Bold()), grid.PaintPanel());
        height = metrics.height();
        const QStringList band =
            BandCaptionLines(cell.Text(), metrics, cell.RowSpan() * rowPixels, LiteBandMaxLines);
        lines = std::max(lines, static_cast<int>(band.size()));
        if (band.join(QLatin1Char(' ')) != cell.Text())
            across = std::max(across, std::min(metrics.horizontalAdvance(cell.Text() + QLatin1Char('0')) + 2,
                                               LiteBandMaxLines * height + 4));
    }
    // The least the column takes, where the grid is too narrow for its
    // columns' shares and they take what they need.
    const int pixels = height > 0 ? std::max(lines * height + 4, across) : 0;
    if (pixels > height + 4 && width > 0) {
        double others = 0;
        for (int col = 1; col < FirstMonthCol + 12; ++col)
            others += LiteColWidth(col);
        weight = ColumnWeightToFit(pixels, others, width, LiteColWidth(0), 2);
    }
    if (weight == FBandColWeight && pixels == FBandColPixels)
        return;
    // The bands keep their columns' widths until their cells are asked again.
    FBandColWeight = weight;
    FBandColPixels = pixels;
    grid.Data().ResetSpanInfo();
    grid.ColHeader().ResetSpanInfo();
    grid.Invalidate();
}

void TFrameRuveloLiteGrid::RefreshGrid()
{
    TFairReport* grid = FairReport();
    grid->FinishEditing();
    // Read before the rows change under it.
    const bool selected = grid->SelRow() >= 0;
    TFairReportBand& data = grid->Data();
    data.ResetSpanInfo();
    FpnlBack->setVisible(!FHidden);
    Dock()->setVisible(!FHidden);
    PlaceButtonBar(FBarOwnLine);
    const int rows = FGridData->RowCount();
    data.SetRowCount(rows);
    grid->ColHeader().SetRowCount(rows > 0 ? 1 : 0);
    grid->ColHeader().ResetSpanInfo();
    FlblSelectAModule->setEnabled(FGridData->TotRowCount() > 0 && FGridData->SelCount() == 0);
    // The selected cell stays with its row wherever the groups shown or
    // hidden moved it, and goes with it: left where it stood it would be on
    // another object's row than the one shown current and graphed.
    if (FSubObject && FGridData->GetFirstRowForThisObject(FSubObject) < 0) {
        FSubObject = nullptr;
        grid->SetSelRow(-1);
        ShowMiniature(-1);
    } else if (FSubObject && selected) {
        const int row = SubObjectRow();
        if (row != grid->SelRow()) {
            grid->SetSelRow(row);
            ShowMiniature(row);
        }
    }
    if (!FSubObject && rows > 0) {
        FSubObject = FGridData->GetObject(0);
        grid->FinishEditing();
        grid->SetScrollPos(0);
        grid->SetSelRow(-1);
        grid->SetSelCol(FirstMonthCol);
        ShowMiniature(-1);
    }
    EnablePrintExport(rows > 0, rows > 0);
    FitBandColumn();
    grid->Invalidate();
}

int TFrameRuveloLiteGrid::SubObjectRow() const
{
    if (!FSubObject)
        return -1;
    const int first = FGridData->GetFirstRowForThisObject(FSubObject);
    const int last = FGridData->GetLastRowForThisObject(FSubObject);
    for (int row = std::max(first, 0); first >= 0 && row <= last; ++row)
        if (FGridData->GetRowType(row) == FSubRowType)
            return row;
    return -1;
}

void TFrameRuveloLiteGrid::SetSubObject(TStoreObject* Value)
{
    if (FSubObject == Value)
        return;
    FSubObject = Value;
    if (!Value)
        ShowMiniature(-1);
    if (!FFarm)
        return;
    TLiteGroup* group = FGridData->GetGroupForThisObject(Value);
    if (!group) {
        // An object a wizard has just made may have no group yet.
        FGridData->Rebuild();
        group = FGridData->GetGroupForThisObject(Value);
    }
    if (group)
        group->SetSelected(true);
    FGridData->Rebuild();
    RebuildButtons();
    RefreshGrid();
    const int first = FGridData->GetFirstRowForThisObject(Value);
    if (first >= 0)
        FairReport()->SetSelRow(first);
}

void TFrameRuveloLiteGrid::ShowPasture()
{
    FGridData->Rebuild();
    if (FGridData->Count() > 0)
        FGridData->Groups(0)->SetSelected(true);
    RebuildButtons();
    RefreshGrid();
}

void TFrameRuveloLiteGrid::HideAll()
{
    FGridData->HideAll();
    Refresh();
}

void TFrameRuveloLiteGrid::DimCaptions()
{
    SetCaptionColour(QStringLiteral("color: silver;"));
}

void TFrameRuveloLiteGrid::BrightenCaptions()
{
    SetCaptionColour(QStringLiteral("color: gray;"));
}

void TFrameRuveloLiteGrid::SetCaptionColour(const QString& Colour)
{
    FCaptionStyle = Colour;
    FFrameCover->Header()->setStyleSheet(Colour);
    if (FFrameDisplay)
        FFrameDisplay->Header()->setStyleSheet(Colour);
}

void TFrameRuveloLiteGrid::ButtonBarClick()
{
    for (int i = 0; i < FGridData->Count() && i < FButtonBar1->Count(); ++i)
        FGridData->Groups(i)->SetSelected(FButtonBar1->Items(i)->Down());
    RefreshGrid();
}

void TFrameRuveloLiteGrid::ShowOptionClicked(QCheckBox* Box)
{
    TLiteData& data = *FGridData;
    const bool on = Box->isChecked();
    const int index =
        static_cast<int>(std::find(std::begin(FShowBoxes), std::end(FShowBoxes), Box) - FShowBoxes);
    switch (index) {
    case 0:
        data.SetShowArea(on);
        break;
    case 1:
        data.SetShowGrowth(on);
        break;
    case 2:
        data.SetShowNitrogen(on);
        break;
    case 3:
        data.SetShowCover(on);
        break;
    case 4:
        data.SetShowNumbers(on);
        break;
    case 5:
        data.SetShowWeights(on);
        break;
    case 6:
        data.SetShowGains(on);
        break;
    case 7:
        data.SetShowIntake(on);
        break;
    default:
        break;
    }
    FairReport()->FinishEditing();
    FairReport()->SetSelRow(-1);
    RefreshGrid();
}

void TFrameRuveloLiteGrid::btnShowClick(bool ByButton)
{
    if (!ByButton)
        FbtnShow->setChecked(!FbtnShow->isChecked());
    const bool down = FbtnShow->isChecked();
    FpnlShow->setVisible(down);
    FbtnShow->setToolTip(down ? QStringLiteral("Hide View Options") : QStringLiteral("Show View Options"));
}

void TFrameRuveloLiteGrid::btnGraphsClick(bool ByButton)
{
    FpnlCover->setVisible(true);
    if (!ByButton)
        FbtnGraphs->setChecked(!FbtnGraphs->isChecked());
    const bool down = FbtnGraphs->isChecked();
    ShowGraphsPanel();
    FbtnGraphs->setToolTip(down ? QStringLiteral("Hide Graphs") : QStringLiteral("Show Graphs"));
}

bool TFrameRuveloLiteGrid::Locked() const
{
    // The farm lies in no scenario: the figures are its working one's.
    return TFrameReport::Locked() || LockedScenarioOf(FPlan);
}

void TFrameRuveloLiteGrid::keyPressEvent(QKeyEvent* Event)
{
    // Keys that would clear a cell or write into it, which a cell the user
    // cannot type over lets through to here, as it does a character.
    const bool clears = !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                        (Event->key() == Qt::Key_Delete || Event->key() == Qt::Key_Backspace);
    if (Locked() && (clears || Event->matches(QKeySequence::Cut) || Event->matches(QKeySequence::Paste))) {
        Event->accept();
        SayScenarioLocked();
        return;
    }
    TFrameReport::keyPressEvent(Event);
}

void TFrameRuveloLiteGrid::resizeEvent(QResizeEvent* Event)
{
    TFrameReport::resizeEvent(Event);
    if (!FFirstRefresh)
        RunGuarded([this] { FrameResize(); });
}

void TFrameRuveloLiteGrid::showEvent(QShowEvent* Event)
{
    TFrameReport::showEvent(Event);
    ShowGraphsPanel();
}

void TFrameRuveloLiteGrid::hideEvent(QHideEvent* Event)
{
    TFrameReport::hideEvent(Event);
    ShowGraphsPanel();
}

void TFrameRuveloLiteGrid::PlaceGraphs()
{
    QWidget* host = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    host = host ? host->parentWidget() : nullptr;
    auto* hostLayout = host ? qobject_cast<QBoxLayout*>(host->layout()) : nullptr;
    const bool lent = Expanded() && hostLayout;
    if (lent && FpnlBottom->parentWidget() != host) {
        // Out of the splitter the panel keeps the height it had there.
        FpnlBottom->setFixedHeight(FpnlBottom->height());
        hostLayout->addWidget(FpnlBottom);
    } else if (!lent && FpnlBottom->parentWidget() != FSplitter1) {
        FpnlBottom->setMinimumHeight(20);
        FpnlBottom->setMaximumHeight(QWIDGETSIZE_MAX);
        FSplitter1->addWidget(FpnlBottom);
        SizeBottom();
    }
    ShowGraphsPanel();
}

void TFrameRuveloLiteGrid::ShowGraphsPanel()
{
    bool shown = FbtnGraphs->isChecked();
    if (FpnlBottom->parentWidget() != FSplitter1)
        shown = shown && isVisible() && !FHidden;
    FpnlBottom->setVisible(shown);
}

void TFrameRuveloLiteGrid::FrameResize()
{
    SizeBottom();
    SizeCover();
    if (FGridData->Count() > 0)
        RebuildButtons();
}

void TFrameRuveloLiteGrid::SizeBottom()
{
    int height = RuveloPersist().LoadPanel(QStringLiteral("Lite"), alBottom).value_or(LiteBottomHeight);
    if (height > LiteBottomMaxHeight) {
        height = LiteBottomMaxHeight;
        RuveloPersist().SavePanel(QStringLiteral("Lite"), alBottom, QSize(FpnlBottom->width(), height));
    }
    const int total = FSplitter1->height();
    FSplitter1->setSizes({std::max(0, total - height), height});
}

void TFrameRuveloLiteGrid::SizeCover()
{
    int cover = width() / 2 - 10;
    cover = std::min(cover, FSplitter2->width() - 520);
    cover = std::max(cover, 200);
    FSplitter2->setSizes({std::max(0, FSplitter2->width() - cover), cover});
}

bool TFrameRuveloLiteGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    // A splitter not shown yet when the frame was resized is laid out
    // later, from its own resize: it is sized then, or the panels would
    // keep the shares they had at its first, tiny size.
    if (Event->type() == QEvent::Resize && Watched == FairReport()->PaintPanel())
        RunGuarded([this] { FitBandColumn(); });
    if (Event->type() == QEvent::Resize && !FFirstRefresh) {
        if (Watched == FSplitter1)
            RunGuarded([this] { SizeBottom(); });
        else if (Watched == FSplitter2)
            RunGuarded([this] { SizeCover(); });
    }
    return TFrameReport::eventFilter(Watched, Event);
}

void TFrameRuveloLiteGrid::SaveBottomHeight()
{
    RuveloPersist().SavePanel(QStringLiteral("Lite"), alBottom,
                              QSize(FpnlBottom->width(), FpnlBottom->height()));
}

void TFrameRuveloLiteGrid::GetHeaderCell(TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetState(csDisplay);
    const int col = ACell.Col();
    ACell.SetColWidth(col == 0 ? FBandColWeight : LiteColWidth(col));
    if (col == 0)
        ACell.SetColSpan(3);
    if (col >= FirstMonthCol) {
        const TCalendar* calendar = FGridData->Calendar();
        const int index = col - FirstMonthCol;
        if (calendar && index < calendar->Display().Months().Count())
            ACell.SetText(calendar->Display().Months().Months(index)->Initial());
    }
}

void TFrameRuveloLiteGrid::GetDataCell(TReportCell& ACell)
{
    const int row = ACell.Row();
    const int col = ACell.Col();
    if (row < 0 || row >= FGridData->RowCount())
        return;
    InitBasicCell(ACell);
    ACell.SetState(csSelectable);
    ACell.SetColWidth(col == 0 ? FBandColWeight : LiteColWidth(col));
    if (col == 0)
        ACell.SetMinWidth(FBandColPixels);
    // The plan's rows are never the current object's.
    const bool current = FSubObject && FSubObject != FPlan && FGridData->GetObject(row) == FSubObject;
    TLiteCell& cell = FGridData->Cell();
    FGridData->GetCell(col, row, cell);
    ACell.SetText(cell.Text());
    ACell.SetShownDecimals(cell.Decimals());
    // A locked scenario's figures show as those the user cannot type over.
    const bool editable = cell.CanEdit() && !Locked();
    ACell.SetState(editable ? csEditable : csSelectable);
    if (cell.Kind())
        ACell.SetKind(*cell.Kind(), cell.KindFactor());
    if (col <= 2)
        ACell.SetHighlight(false);
    ACell.SetRowSpan(cell.RowSpan());
    ACell.SetColSpan(cell.ColSpan());
    ACell.FrameBottom().SetVisible(cell.FrameBottom());
    ACell.FrameTop().SetVisible(cell.FrameTop());
    ACell.FrameTop().SetWidth(cell.GroupFirst() || col == 0 ? 2 : 1);
    ACell.FrameBottom().SetWidth(cell.GroupLast() || col == 0 ? 2 : 1);
    ACell.SetOwnerDraw(cell.OwnerDraw() || col <= 1);
    ACell.SetRotateText(col == 0);
    ACell.SetShrinkText(col >= 1);
    ACell.SetShaded(col == 1 || col == 2);
    ACell.SetColor(cell.Color());
    ACell.SetBold(cell.Bold());
    // The calculator writes the cover it works out.
    const bool ellipsis = cell.Ellipsis() && editable;
    ACell.SetEllipsis(ellipsis);
    // The calculator's button shows on the selected cell only: the other
    // months' covers keep the whole cell, and their size, in a narrow grid.
    ACell.SetHideControl(ellipsis);
    // The bands' captions read black on any group's colour; a figure the
    // user cannot type over is grey.
    ACell.SetTextColor(col == 0 || editable || ACell.Shaded() ? clBlack : clGray);
    if (!current)
        return;
    if (col == 1 || col == 2) {
        ACell.SetColor(clSilver);
        ACell.SetShaded(false);
        ACell.SetTextColor(clBlack);
        if (col == 1)
            ACell.SetBold(true);
    } else if (col >= FirstMonthCol) {
        ACell.SetColor(CurrentRowColor);
    }
}

void TFrameRuveloLiteGrid::DrawDataCell(TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (!canvas)
        return;
    const int col = ACell.Col();
    const int row = ACell.Row();
    if (col == 0) {
        // The band's caption upwards, in as many lines side by side as the
        // band's length in sight asks: a band scrolled part way under the
        // column header keeps its caption in what shows of it.
        const QString text = ACell.Text();
        const QFont font = ArialFont(ACell.Size(), ACell.Bold());
        const QFontMetrics metrics(font, canvas->device());
        QRect band(ACell.Left(), ACell.Top(), ACell.Width(), ACell.Height());
        if (canvas->hasClipping())
            band &= canvas->clipBoundingRect().toAlignedRect();
        const QStringList lines = BandCaptionLines(text, metrics, band.height(), LiteBandMaxLines);
        // A band too short for its caption upwards has it across where that
        // shows more of it: whole in a column wide enough.
        const QString along = metrics.elidedText(
            text, Qt::ElideRight, ACell.Width() - metrics.horizontalAdvance(QLatin1Char('0')) - 2);
        static const QRegularExpression letter(QStringLiteral("[^\\s\\x{2026}]"));
        const auto letters = [](const QString& Shown) { return Shown.count(letter); };
        const bool across = lines.size() <= 1 && lines.value(0) != text &&
                            band.height() >= metrics.height() + 2 && letters(along) > letters(lines.value(0));
        ACell.SetText(QString());
        ACell.Draw();
        ACell.SetText(text);
        const TPainterStateScope state(*canvas);
        canvas->setFont(font);
        canvas->setPen(ColorToQColor(ACell.TextColor()));
        if (across) {
            canvas->drawText(band, Qt::AlignCenter, along);
            return;
        }
        const int wide = static_cast<int>(lines.size()) * metrics.height();
        int x = (ACell.Left() + ACell.Right() - wide) / 2;
        for (const QString& line : lines) {
            const int y = (metrics.horizontalAdvance(line) + band.top() + band.bottom()) / 2;
            const TPainterStateScope turned(*canvas);
            canvas->translate(x, y);
            canvas->rotate(-90);
            canvas->drawText(0, metrics.ascent(), line);
            x += metrics.height();
        }
        return;
    }
    if (col == 1) {
        // The cells' own font: a printer's canvas starts with another.
        const QFont font = ArialFont(9, ACell.Bold());
        const QString text = ACell.Text();
        const QFontMetrics metrics(font, canvas->device());
        if (ACell.RowSpan() < 2 || metrics.horizontalAdvance(text) <= ACell.Width()) {
            ACell.SetSize(9);
            ACell.Draw();
            return;
        }
        const auto [first, second] = SplitCaption(text);
        ACell.SetText(QString());
        ACell.Draw();
        const TPainterStateScope state(*canvas);
        canvas->setFont(font);
        canvas->setPen(ColorToQColor(ACell.TextColor()));
        const int middle = ACell.Top() + ACell.Height() / 2;
        canvas->drawText(QRect(ACell.Left(), ACell.Top(), ACell.Width(), middle - ACell.Top()),
                         Qt::AlignCenter, first);
        canvas->drawText(QRect(ACell.Left(), middle, ACell.Width(), ACell.Bottom() - middle), Qt::AlignCenter,
                         second);
        ACell.SetText(text);
        return;
    }
    ACell.Draw();
    if (col < FirstMonthCol || FGridData->GetRowType(row) != lrCrop)
        return;
    const auto* crop = dynamic_cast<const TCrop*>(FGridData->GetObject(row));
    const TCalendar* calendar = FGridData->Calendar();
    const int index = col - FirstMonthCol;
    if (!crop || !calendar || index >= calendar->Display().Months().Count())
        return;
    const TMonth& month = *calendar->Display().Months().Months(index);
    if (!month.FallsWithin(crop->Date1(), crop->Date2()))
        return;
    const double p1 = std::clamp(double(month.Proportion(crop->Date1())), 0.0, 1.0);
    const double p2 = std::clamp(double(month.Proportion(crop->Date2())), 0.0, 1.0);
    const int x1 = ACell.Left() + static_cast<int>(std::lround(ACell.Width() * p1));
    const int x2 = ACell.Left() + static_cast<int>(std::lround(ACell.Width() * p2));
    const int quarter = ACell.Height() / 4;
    canvas->fillRect(QRect(QPoint(x1, ACell.Top() + quarter), QPoint(x2, ACell.Bottom() - quarter)),
                     ColorToQColor(clGray));
    ACell.DrawFrame();
}

void TFrameRuveloLiteGrid::DataCellEdited(TReportCellEdit& ACell)
{
    // A cell opened before the scenario was locked writes nothing.
    if (RefusedAsLocked())
        return;
    const int row = ACell.Row();
    const int col = ACell.Col();
    // Converted before anything is written: a text that is no number, or a
    // number the row cannot keep, stops here with its message, and no step
    // is added.
    const TLiteRowType type = FGridData->GetRowType(row);
    const double value = ACell.AsFloat(FGridData->CellLimits(col, row));
    TStoreObject* object = FGridData->GetObject(row);
    const QString caption = LiteEditCaption(type, object ? object->Name() : QString());
    if (!caption.isEmpty()) {
        UndoLog.Add(caption);
        FarmData().SaveSnapshot();
    }
    // A number the model holds otherwise than typed is said as it is typed.
    if (const QString held = FGridData->SetNumber(col, row, value); !held.isEmpty())
        UserInterface().ShowMessage(held);
}

void TFrameRuveloLiteGrid::DataCellEnter(TReportCellID& ACell)
{
    const int row = ACell.Row();
    TStoreObject* object = FGridData->GetObject(row);
    FSubRowType = FGridData->GetRowType(row);
    if (object != FSubObject) {
        FSubObject = object;
        FairReport()->Invalidate();
        if (FOnChangeSubObject)
            FOnChangeSubObject(object);
    }
    ShowMiniature(row);
}

TViewFrameClass TFrameRuveloLiteGrid::MiniatureClass(const TStoreObject* Object, TLiteRowType Type)
{
    if (!Object)
        return {};
    switch (Object->Code().toLatin1()) {
    case 'M':
        switch (Type) {
        case lrNumber:
            return ClassOfFrame<TFrameNumbers2>();
        case lrWeight:
        case lrGain:
            return ClassOfFrame<TFrameLiveWeights1>();
        case lrIntake:
            return ClassOfFrame<TFrameDemand>();
        default:
            return {};
        }
    case 'P':
        return Type == lrNetGrowth ? ClassOfFrame<TFrameNetGrowth>() : ClassOfFrame<TFramePastureGrowth1>();
    case 'B':
        return ClassOfFrame<TFramePastureGrowth1>();
    case 'C':
        return ClassOfFrame<TFrameCrop1>();
    case 'U':
        return ClassOfFrame<TFrameSupp1>();
    default:
        return {};
    }
}

void TFrameRuveloLiteGrid::ReleaseMiniature()
{
    FReshowMiniature = FFrameDisplay != nullptr;
    FKeptEventID = 0;
    FKeptFocus = -1;
    FKeptCursor = -1;
    // A save goes on with the user where they were: the event they chose,
    // the field they were typing into, the place in a comment.
    if (auto* numbers = dynamic_cast<TFrameNumbers2*>(FFrameDisplay.get())) {
        const TFrameEvents* events = numbers->FrameEvents();
        if (events && events->SelEvent()) {
            FKeptEventID = events->SelEvent()->UniqueID();
            if (const TFrameDisplay* editor = events->Editor()) {
                const QList<QWidget*> fields = editor->findChildren<QWidget*>();
                FKeptFocus = static_cast<int>(fields.indexOf(QApplication::focusWidget()));
                if (const auto* box = qobject_cast<const QPlainTextEdit*>(QApplication::focusWidget());
                    box && FKeptFocus >= 0)
                    FKeptCursor = box->textCursor().position();
            }
        }
    }
    FreeMiniature();
}

void TFrameRuveloLiteGrid::ShowKeptEvent()
{
    const std::int32_t kept = std::exchange(FKeptEventID, 0);
    const int focus = std::exchange(FKeptFocus, -1);
    const int cursor = std::exchange(FKeptCursor, -1);
    auto* numbers = dynamic_cast<TFrameNumbers2*>(FFrameDisplay.get());
    TFrameEvents* events = numbers ? numbers->FrameEvents() : nullptr;
    if (!kept || !events || !events->ChooseEvent(kept) || focus < 0 || !events->Editor())
        return;
    const QList<QWidget*> fields = events->Editor()->findChildren<QWidget*>();
    if (focus < fields.size()) {
        QWidget* field = fields.at(focus);
        if (field->isVisible() && field->isEnabled() && field->focusPolicy() != Qt::NoFocus)
            field->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QPlainTextEdit*>(field); box && cursor >= 0) {
            QTextCursor at = box->textCursor();
            at.setPosition(std::min(cursor, static_cast<int>(box->document()->characterCount()) - 1));
            box->setTextCursor(at);
        }
    }
}

void TFrameRuveloLiteGrid::FreeMiniature()
{
    if (!FFrameDisplay)
        return;
    // Taken out first: its tidy-up may reach the grid, which must not find
    // it half gone.
    std::unique_ptr<TFrameDisplay> frame = std::move(FFrameDisplay);
    frame->TidyUp();
}

void TFrameRuveloLiteGrid::ShowMiniature(int Row)
{
    // A graph opens its own undo step for its drags when it refreshes:
    // while a wizard hides the grid, that step would take the wizard's
    // changes. Showing the grid again shows the graph of its row.
    if (FHidden)
        return;
    if (!FSubObject || Row < 0) {
        FreeMiniature();
        return;
    }
    const TViewFrameClass kind = MiniatureClass(FSubObject, FGridData->GetRowType(Row));
    if (FFrameDisplay && (!kind || FFrameDisplay->FrameClass().Create != kind.Create))
        FreeMiniature();
    if (!kind)
        return;
    if (!FFrameDisplay) {
        std::unique_ptr<TViewFrame> made(kind.Create(FpnlContent));
        auto* display = dynamic_cast<TFrameDisplay*>(made.get());
        if (!display)
            return;
        made.release();
        FFrameDisplay.reset(display);
        display->setObjectName(QStringLiteral("FrameDisplay"));
        FpnlContent->layout()->addWidget(display);
        display->SetOnExpand([this](QObject*) {
            SetExpanded(!Expanded());
            Refresh();
        });
        display->SetExpanded(Expanded());
        if (!FCaptionStyle.isEmpty())
            display->Header()->setStyleSheet(FCaptionStyle);
        display->SetShowExport(false);
        display->SetSuppressDblPrinting(false);
        display->SetShowHelpButton(false);
        display->SetShowHelpLabel(true);
        display->SetShowExpand(true);
        display->SetShowCloseBox(false);
        display->SetShowPopout(false);
        display->SetMiniature(true);
        display->SetOnHelp([this](QObject*, const QString& Page) {
            if (OnHelp())
                OnHelp()(this, Page);
        });
        if (auto* report = dynamic_cast<TFrameReport*>(display);
            report && report->FairReport()->GroupCount() > 1) {
            report->SetHideTabs(true);
            report->FairReport()->Groups(1).SetIncludeWhenPrinting(false);
        }
        if (dynamic_cast<TFrameNetGrowth*>(display))
            display->SetHelpPage(QStringLiteral("plotnetgr"));
        if (auto* weights = dynamic_cast<TFrameLiveWeights1*>(display))
            weights->SetAnchorsOf(FWeightsMob);
        display->show();
    }
    FFrameDisplay->SetSelObject(FSubObject);
    if (const auto* weights = dynamic_cast<const TFrameLiveWeights1*>(FFrameDisplay.get()))
        FWeightsMob = weights->AnchorsOf();
}

void TFrameRuveloLiteGrid::CoverEllipsisClick(TReportCellID& ACell)
{
    const int code = FGridData->MonthCode(ACell.Col());
    if (code <= 0 || !FPlan || RefusedAsLocked())
        return;
    TCoverCalcRequest request;
    request.Caption = QStringLiteral("Cover Calculator");
    request.Size = QSize(380, 600);
    request.StatusBar = true;
    request.Year = YearOfCode(code);
    request.Month = MonthOfCode(code);
    ShowCoverCalculator(FPlan->Cover(), request, this);
    FairReport()->Invalidate();
    RefreshGraphs();
}

void TFrameRuveloLiteGrid::AddToPrintQueue(bool ANewItem)
{
    TLiteData& data = *FGridData;
    TFairReport* grid = FairReport();
    // The groups printed one at a time take the rows from under the
    // selection: the user is put back on their cell.
    const int selRow = grid->SelRow();
    const int selCol = grid->SelCol();
    const int scrollPos = grid->ScrollPos();
    const auto restore = [this, &data, grid, selRow, selCol, scrollPos] {
        for (int i = 0; i < data.Count(); ++i)
            data.Groups(i)->SetSuppress(false);
        data.Rebuild();
        RebuildButtons();
        RefreshGrid();
        if (selRow >= 0 && selRow < data.RowCount()) {
            grid->SetScrollPos(scrollPos);
            grid->SetSelRow(selRow);
            grid->SetSelCol(selCol);
        }
    };
    // Printing may refresh the view, which makes the groups afresh: they
    // are found again by caption each time.
    QStringList shown;
    for (int i = 0; i < data.Count(); ++i)
        if (data.Groups(i)->Selected())
            shown << data.Groups(i)->Caption();
    const auto suppressAllBut = [&data](const QString& Caption) {
        for (int i = 0; i < data.Count(); ++i)
            data.Groups(i)->SetSuppress(data.Groups(i)->Caption() != Caption);
    };
    try {
        bool first = ANewItem;
        for (const QString& caption : shown) {
            suppressAllBut(caption);
            grid->Data().SetRowCount(data.RowCount());
            grid->Data().ResetSpanInfo();
            grid->ColHeader().ResetSpanInfo();
            TFrameReport::AddToPrintQueue(first);
            first = true;
            if (TPrintItem* last = PrintInfo().Items().Last())
                last->SetHeading(caption);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
