/*
 * Runs a two-page wizard that adds a block to a plan or, in its edit variant, changes one: name
 * and area first, then twelve monthly growth rates. Everything typed, chosen or loaded goes into
 * the working copy FNewBlock, and UpdateControls then shows that copy again in the fields, the
 * region list and the plot's caption. SaveBlock alone writes to the plan, so closing earlier
 * leaves the plan as it was. FUpdating marks the moments when the code itself fills the fields, so
 * that their change handlers do not take this for typing. FOpenedBlock keeps the copy as it stood
 * at opening, for telling whether something has changed.
 */
#include "lite/FrameLiteBlockWizard.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/CodePageGuard.h"
#include "controls/fields/FieldKind.h"
#include "controls/plot/PlotData.h"
#include "controls/plot/PlotFrame.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/NumberText.h"
#include "core/app/ProductInfo.h"
#include "core/app/TextRoutines.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/calendar/MonthRange.h"
#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "lite/LiteWizardFields.h"
#include "lite/standard/PastureLibrary.h"
#include "pasture/BlockList.h"
#include "pasture/CoverData.h"
#include "pasture/Pasture.h"
#include "pasture/land/Block.h"
#include "pasture/land/Paddock.h"
#include "shell/main/Guard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The bytes run blue, green, red from high to low: 0x4F is 79, 0xB0 is 176 and 0x54 is 84.
constexpr TColor BlockPlotLine = 0x004FB054; // RGB(84, 176, 79)
constexpr TColor BlockPlotGrid = 0x00808080;
constexpr int BlockPlotDot = 7;
// Height in points and width in pixels of the grid at a text scale of 8; SizeGrowthGrid multiplies
// both for larger text.
constexpr int GrowthRowHeight = 13;
constexpr int GrowthGridWidth = 112;
const QString SelectARegion = QStringLiteral("Select a Region...");

} // namespace

// Members are initialised in the order the class declares them, so each page panel has to be
// declared before the controls that take it as parent. The controls belong to their Qt parents;
// only the working copy, the library and the area field's helper are held by smart pointers.
TFrameLiteBlockWizard::TFrameLiteBlockWizard(QWidget* Parent)
    : TFrameLiteWizard(Parent), FNewBlock(std::make_unique<TNewBlockAttributes>()),
      FLibrary(std::make_unique<TPastureLibrary>()), FpnlPage1(new QWidget(pnlPages())),
      FedtName(new QLineEdit(FpnlPage1)), FedtArea(new QLineEdit(FpnlPage1)),
      FlblHelpBlock(
          NewHelpLabel(FpnlPage1, QStringLiteral("Learn about adding a block"), QStringLiteral("newblock"))),
      FpnlPage2(new QWidget(pnlPages())), FFairReport1(new TFairReport(FpnlPage2)),
      FLabel7(NewHelpLabel(FpnlPage2, QStringLiteral("Learn about Pasture Growth Rates"),
                           QStringLiteral("pasturegrowth"))),
      FedtLibrary(new QComboBox(FpnlPage2)), FpltPastureGrowth(new TPlotPanel(FpnlPage2))
{
    setObjectName(QStringLiteral("FrameLiteBlockWizard"));
    SetCaption(QStringLiteral("Add a Block"));
    FpnlPage1->setObjectName(QStringLiteral("pnlPage1"));
    FpnlPage2->setObjectName(QStringLiteral("pnlPage2"));
    FedtName->setObjectName(QStringLiteral("edtName"));
    FedtArea->setObjectName(QStringLiteral("edtArea"));
    FedtArea->setText(QStringLiteral("0"));
    FlblHelpBlock->setObjectName(QStringLiteral("lblHelpBlock"));
    FFairReport1->setObjectName(QStringLiteral("FairReport1"));
    FLabel7->setObjectName(QStringLiteral("Label7"));
    FedtLibrary->setObjectName(QStringLiteral("edtLibrary"));
    FpltPastureGrowth->setObjectName(QStringLiteral("pltPastureGrowth"));

    // Page 1: name and area.
    auto* grid1 = new QGridLayout(FpnlPage1);
    grid1->setContentsMargins(20, 20, 10, 10);
    grid1->setVerticalSpacing(12);
    grid1->addWidget(new QLabel(QStringLiteral("Block Name"), FpnlPage1), 0, 0);
    grid1->addWidget(FedtName, 0, 1, 1, 2);
    grid1->addWidget(new QLabel(QStringLiteral("Block Area"), FpnlPage1), 1, 0);
    grid1->addWidget(FedtArea, 1, 1);
    grid1->addWidget(new QLabel(QStringLiteral("(ha)"), FpnlPage1), 1, 2);
    grid1->setRowStretch(2, 1);
    grid1->setColumnStretch(1, 1);
    grid1->addWidget(FlblHelpBlock, 3, 0, 1, 3, Qt::AlignRight);
    PageLayout()->addWidget(FpnlPage1);

    // Page 2: the rates' grid at the left; at the right the help link and
    // the unit over the region list and the plot.
    auto* row2 = new QHBoxLayout(FpnlPage2);
    row2->setContentsMargins(6, 6, 6, 0);
    row2->addWidget(FFairReport1, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    auto* pnlTop = new QHBoxLayout;
    // In a large text it goes on in a second line beside the unit.
    FLabel7->setWordWrap(true);
    pnlTop->addWidget(FLabel7);
    pnlTop->addStretch(1);
    pnlTop->addWidget(new QLabel(QStringLiteral("kgDM/ha/d"), FpnlPage2));
    right->addLayout(pnlTop);
    // The region list under its caption: beside it, the list's longest
    // name would make the page wider than a small window's wizard.
    auto* library = new QVBoxLayout;
    library->setSpacing(2);
    library->addWidget(new QLabel(QStringLiteral("Library"), FpnlPage2));
    library->addWidget(FedtLibrary);
    right->addLayout(library);
    auto* caption = new QLabel(QStringLiteral("Pasture Growth Rate"), FpnlPage2);
    caption->setObjectName(QStringLiteral("lblPlotCaption"));
    // In the wizard's text, as its other captions, its size given so that
    // it grows once with the text size.
    caption->setFont(ArialFont(font().pointSize(), true));
    caption->setAlignment(Qt::AlignCenter);
    right->addWidget(caption);
    right->addWidget(FpltPastureGrowth, 1);
    row2->addLayout(right, 1);
    PageLayout()->addWidget(FpnlPage2);

    TFairReport& report = *FFairReport1;
    // Every cell has a black frame: with no header above them, the first
    // row's top line is the grid's own border.
    report.SetBorder(true);
    report.SetBorderColor(clBlack);
    // Among the page's controls: Tab goes down the months and on past the
    // last, and coming in it shows on a month that takes a rate.
    report.SetTabLeavesAtEnds(true);
    // Only the data rows remain: the fixed height worked out in SizeGrowthGrid counts twelve of
    // them and no header or total.
    for (TBandType band : {btTitle, btSubTitle, btGroupHeader, btColHeader, btTotal, btFootNote})
        report.Band(band).SetRowCount(0);
    report.Data().SetColCount(2);
    report.Data().SetRowCount(12);
    // The grid keeps no rates of its own: it asks for each cell's content and hands back each
    // edit, so FNewBlock stays the single copy.
    report.Data().SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetGrowthCell(ACell); });
    report.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { GrowthCellEdited(ACell); });
    SizeGrowthGrid();

    FpltPastureGrowth->SetColor(clBtnFace);
    TPlotFrame& plot = FpltPastureGrowth->Plot();
    plot.SetColorBackground(clBtnFace);
    plot.SetColorPlot(clWhite);
    plot.SetColorGrid(BlockPlotGrid);
    plot.SetAspectRatio(1.618f);
    for (TPlotAxis* axis : {&plot.AxisLeft(), &plot.AxisRight(), &plot.AxisTop(), &plot.AxisBottom()})
        axis->InitFonts();
    TPlotAxis& bottom = plot.AxisBottom();
    bottom.SetTrueMonths(true);
    bottom.SetShowGrid(true);
    TPlotAxis& left = plot.AxisLeft();
    // A fixed scale from 0 to 80 with a grid line and label at every 10 and a minor tick at every
    // 5; the automatic choices are turned off so that these steps hold.
    left.SetMinValue(0);
    left.SetMaxValue(80);
    left.SetShowGrid(true);
    left.SetAutoGrid(false);
    left.SetAutoLabel(false);
    left.SetAutoMajorTick(false);
    left.SetAutoMinorTick(false);
    left.SetGridSpace(10);
    left.SetLabelSpace(10);
    left.SetMajorTickSpace(10);
    left.SetMinorTickSpace(5);
    FpltPastureGrowth->SetOnPaint([this](QObject*, QPainter& Canvas, TRect) { DrawPlot(Canvas); });

    // The regions of the library beside the program; a region whose line
    // is not whole is left out, and a library that cannot be read offers
    // none: the rates can still be typed.
    try {
        FLibrary->ReadWholeRegions(PastureLibraryFile(ProductInfo().ExeDir()));
    } catch (const std::exception&) {
        // Regions read before the failure are dropped too, so the list then holds its prompt
        // alone.
        FLibrary->Clear();
    }
    // The prompt takes entry 0, which puts region i at entry i + 1. UpdateControls and
    // edtLibraryClick both count on this shift.
    FedtLibrary->addItem(SelectARegion);
    for (int i = 0; i < FLibrary->Count(); ++i)
        FedtLibrary->addItem(FLibrary->Regions(i)->Name());

    // textChanged also fires when the program sets the text, hence the test of FUpdating; without
    // it UpdateControls would call itself again through edtNameChange.
    connect(FedtName, &QLineEdit::textChanged, this, [this] {
        if (!FUpdating)
            RunGuarded([this] { edtNameChange(); });
    });
    // activated comes only from the user's choice, not from setCurrentIndex, so this one needs no
    // test of FUpdating.
    connect(FedtLibrary, &QComboBox::activated, this, [this] { RunGuarded([this] { edtLibraryClick(); }); });
    SetTextField(*FedtName);
    GuardCodePage(*FedtName);
    // An area typed goes straight into the working copy, and only the button is brought up to date
    // here. UpdateControls is not called, as it would write the field again during typing.
    FArea =
        std::make_unique<TLiteNumberField>(*FedtArea, qkArea, QStringLiteral("0.0"), [this](double Value) {
            if (FUpdating)
                return;
            FNewBlock->Area = static_cast<float>(Value);
            btnNext1()->setEnabled(FNewBlock->Area > 0 && !FNewBlock->Name.isEmpty());
        });
    FArea->SetKeys(nkDecimal);
    // Has to come after FArea is made, because ShowPage and UpdateControls both write through it.
    ShowPage(1);
}

// The callbacks capture this, while the child widgets are deleted only in the QWidget base
// destructor, after FNewBlock and FLibrary are gone. Cutting them here keeps a late paint, cell
// request or text signal from reaching destroyed members.
TFrameLiteBlockWizard::~TFrameLiteBlockWizard()
{
    FFairReport1->Data().SetOnGetCell(nullptr);
    FFairReport1->Data().SetOnAfterEdit(nullptr);
    FpltPastureGrowth->SetOnPaint(nullptr);
    for (QObject* control : {static_cast<QObject*>(FedtName), static_cast<QObject*>(FedtArea),
                             static_cast<QObject*>(FedtLibrary)})
        control->disconnect(this);
}

// The constructor has already shown page 1 with the texts for adding, so the page is shown again
// once the edit flag is set.
void TFrameLiteBlockWizard::MakeEditVariant()
{
    SetEditVariant();
    ShowPage(1);
}

TStoreObject* TFrameLiteBlockWizard::SubObject() const
{
    return FBlock;
}

void TFrameLiteBlockWizard::SetSelObject(TUndoObject* Value)
{
    // The Lite view hands over the farm it shows on every refresh (a change
    // of text size among them): the page shown and what was typed stay.
    if (Value == SelObject())
        return;
    TFrameLiteWizard::SetSelObject(Value);
    if (TPlan* plan = Plan())
        FNewBlock->Name = plan->Blocks().UniqueName(QStringLiteral("Block"));
    ShowPage(1);
    // Taken after the proposed name is filled in, so a wizard opened and left untouched does not
    // count as changed.
    FOpenedBlock = *FNewBlock;
}

// Loads an existing block into the working copy; null or an object that is no TBlock is ignored
// and leaves the wizard as it was.
void TFrameLiteBlockWizard::SetSubObject(TStoreObject* Value)
{
    auto* block = dynamic_cast<TBlock*>(Value);
    if (!block)
        return;
    FBlock = block;
    FNewBlock->Name = block->Name();
    FNewBlock->Area = block->Area();
    // Months the calendar does not show, or all twelve when there is no calendar, stay at 0
    // instead of keeping rates from a block loaded before.
    FNewBlock->PGR.fill(0);
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Display().Months();
        for (int i = 0; i < DisplayCount(); ++i)
            FNewBlock->PGR[static_cast<std::size_t>(i)] = block->GetPGRBase(months.Months(i)->Code(), 0);
    }
    ShowPage(1);
    FOpenedBlock = *FNewBlock;
}

// Compares values and does not track edits: a name altered and then typed back as it was counts as
// no change.
bool TFrameLiteBlockWizard::HoldsChange() const
{
    return *FNewBlock != FOpenedBlock;
}

// The number of rows in use, at most 12 to stay within the rates kept. It is 0 without a calendar,
// so loops over it then do nothing.
int TFrameLiteBlockWizard::DisplayCount() const
{
    const TCalendar* calendar = Cal();
    return calendar ? std::min(calendar->Display().Months().Count(), 12) : 0;
}

// Sets everything that depends on the page or on adding versus editing. The one forward button
// serves both pages: it goes on from page 1 and saves from page 2, where it is not the default
// button.
void TFrameLiteBlockWizard::ShowPage(int Page)
{
    SetPage(Page);
    const bool first = Page == 1;
    FpnlPage1->setVisible(first);
    FpnlPage2->setVisible(!first);
    const QString pages = first ? QStringLiteral("(1 of 2)") : QStringLiteral("(2 of 2)");
    SetCaption(IsEdit() ? QStringLiteral("Edit Block ") + pages : QStringLiteral("Add Block  ") + pages);
    btnPrev1()->setEnabled(!first);
    btnNext1()->setDefault(first);
    if (first)
        btnNext1()->setText(QStringLiteral("Next >>"));
    else
        btnNext1()->setText(IsEdit() ? QStringLiteral("Save Changes") : QStringLiteral("Create Block"));
    // Only the edit variant replaces the help link; for adding, the one made in the constructor
    // stands.
    if (first && IsEdit())
        SetHelpLabel(FlblHelpBlock, QStringLiteral("Learn about editing a block"),
                     QStringLiteral("editblock"));
    UpdateControls();
    // UpdateControls has just cleared FUpdating, so it is set again around this second write of
    // the area. An area of 0 is left as UpdateControls showed it.
    if (FNewBlock->Area > 0) {
        FUpdating = true;
        FArea->ShowFormatted(FNewBlock->Area);
        FUpdating = false;
    }
    ShowPageTop();
}

// Commit runs before the area is tested, since it can still change the value through the field's
// callback. Writing the test as !(Area > 0) refuses zero, negative values and also NaN.
void TFrameLiteBlockWizard::NextPage1()
{
    // The area is read before the page is left: refused, the page stays.
    if (Page() == 1 && (!FArea->Commit() || !(FNewBlock->Area > 0)))
        return;
    if (Page() == 1)
        ShowPage(2);
    else
        SaveBlock();
}

void TFrameLiteBlockWizard::PrevPage1()
{
    if (Page() == 2)
        ShowPage(1);
}

void TFrameLiteBlockWizard::SizeGrowthGrid()
{
    TFairReport& report = *FFairReport1;
    // At scale 8 the factor is 1: rows are 13 points, which at 96 dpi is 17.33 and cut to 17
    // pixels, giving a grid of 112 by 12 * 17 + 8 = 212 pixels. At scale 16 rows are 26 points or
    // 34 pixels, and the grid is 224 by 416.
    const double scale = LastScale() / 8.0;
    const int rowHeight = Nearest(GrowthRowHeight * scale);
    report.Data().SetRowHeight(rowHeight);
    // Row heights are points: the twelve rows fit without a scroll bar.
    const int rowPixels = static_cast<int>(rowHeight * report.logicalDpiY() / 72.0);
    report.setFixedSize(Nearest(GrowthGridWidth * scale), 12 * rowPixels + 8);
}

void TFrameLiteBlockWizard::RefreshScale()
{
    TFrameLiteWizard::RefreshScale();
    SizeGrowthGrid();
}

// The axes are set here and not in UpdateControls: they depend on the calendar, not on what is
// typed.
void TFrameLiteBlockWizard::Refresh()
{
    TFrameLiteWizard::Refresh();
    UpdateControls();
    SetAxes();
    FFairReport1->Invalidate();
    FpltPastureGrowth->update();
}

void TFrameLiteBlockWizard::TidyUp()
{
    TFrameLiteWizard::TidyUp();
    FFairReport1->FinishEditing();
}

// Shows the working copy in the controls and never changes it. Called after each change of name or
// rates and at each page change, so the button, region, yearly total and plot agree with the copy.
void TFrameLiteBlockWizard::UpdateControls()
{
    const TNewBlockAttributes& block = *FNewBlock;
    btnNext1()->setEnabled(block.Area > 0 && !block.Name.isEmpty());
    FUpdating = true;
    ShowName(*FedtName, block.Name);
    FArea->Show(block.Area);

    // The region is not stored but recognised from the rates: each is weighted by its month number
    // squared and the sum is looked up. Rates of 10 in month 1 and 20 in month 2 add 1 * 10 + 4 *
    // 20 = 90. With no match the list returns to the prompt at entry 0, as after a rate edited by
    // hand.
    int entry = 0;
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Display().Months();
        float sum = 0;
        for (int i = 0; i < DisplayCount(); ++i) {
            const int m = months.Months(i)->Month();
            sum += static_cast<float>(m * m) * block.PGR[static_cast<std::size_t>(i)];
        }
        if (const TPastureRegion* region = FLibrary->FindByChecksum(sum))
            entry = FLibrary->IndexOf(region) + 1;
    }
    FedtLibrary->setCurrentIndex(entry);
    FUpdating = false;

    FpltPastureGrowth->Plot().AxisBottom().SetCaption1(AnnualCaption());
    FFairReport1->Invalidate();
    FpltPastureGrowth->update();
}

// Daily rates become a yearly total by the days of each month: 10 over 31 days and 20 over 28 days
// add 310 + 560 = 870.
QString TFrameLiteBlockWizard::AnnualCaption() const
{
    double total = 0;
    if (const TCalendar* calendar = Cal()) {
        const TMonthList& months = calendar->Display().Months();
        for (int i = 0; i < DisplayCount(); ++i)
            total +=
                months.Months(i)->Days() * static_cast<double>(FNewBlock->PGR[static_cast<std::size_t>(i)]);
    }
    return QStringLiteral("(") + FormatFloat(QStringLiteral("0"), total) + QStringLiteral(" kgDM/yr)");
}

void TFrameLiteBlockWizard::edtNameChange()
{
    FNewBlock->Name = TypedName(FedtName->text());
    UpdateControls();
}

// Copies the chosen region's rates over those typed. Rates are fetched by month number and not by
// row, so they fall on the right rows whichever month the calendar starts with. Choosing the
// prompt changes no rate, and UpdateControls puts the list back on the region that matches, if
// there is one.
void TFrameLiteBlockWizard::edtLibraryClick()
{
    const int entry = FedtLibrary->currentIndex();
    if (entry >= 1 && entry <= FLibrary->Count()) {
        const TPastureRegion& region = *FLibrary->Regions(entry - 1);
        if (const TCalendar* calendar = Cal()) {
            const TMonthList& months = calendar->Display().Months();
            for (int i = 0; i < DisplayCount(); ++i)
                FNewBlock->PGR[static_cast<std::size_t>(i)] = region.PGR(months.Months(i)->Month());
        }
    }
    UpdateControls();
}

// Column 0 holds the month's name and column 1 its rate, the only cells that can be edited. Rows
// beyond the months shown stay blank and white.
void TFrameLiteBlockWizard::GetGrowthCell(TReportCell& ACell)
{
    InitCellDefaults(ACell);
    ACell.SetColor(clWhite);
    const TCalendar* calendar = Cal();
    const int row = ACell.Row();
    if (!calendar || row >= DisplayCount())
        return;
    if (ACell.Col() == 0) {
        ACell.SetShaded(true);
        ACell.SetColor(clBtnFace);
        ACell.SetAlignment(caCenter);
        ACell.SetText(calendar->Display().Months().Months(row)->ShortCaption());
        return;
    }
    ACell.SetAlignment(caCenterRight);
    ACell.SetDecimals(1);
    ACell.SetState(csEditable);
    ACell.SetKind(qkGrowthRate);
    ACell.SetAsFloat(FNewBlock->PGR[static_cast<std::size_t>(row)]);
}

// Takes edits of the rate column only, and only for rows with a month. UpdateControls then looks
// for a matching region again and renews the total and the plot.
void TFrameLiteBlockWizard::GrowthCellEdited(TReportCellEdit& ACell)
{
    const int row = ACell.Row();
    if (ACell.Col() != 1 || row < 0 || row >= DisplayCount())
        return;
    // Converted before anything is kept: a text that is no number stops here.
    const auto value = static_cast<float>(ACell.AsFloat());
    FNewBlock->PGR[static_cast<std::size_t>(row)] = value;
    UpdateControls();
}

// One point per month, placed at the month's middle and counted in days from the start of the
// first month. A middle 15 days after that start gives Day 15.
std::vector<TFrameLiteBlockWizard::TGrowthPoint> TFrameLiteBlockWizard::PlotSeries() const
{
    std::vector<TGrowthPoint> series;
    const TCalendar* calendar = Cal();
    if (!calendar)
        return series;
    const TMonthRange& display = calendar->Display();
    const TDateTime start = display.Months().Months(0)->StartDate();
    for (int i = 0; i < DisplayCount(); ++i)
        series.push_back({static_cast<float>(display.Months().Months(i)->MidDate() - start),
                          FNewBlock->PGR[static_cast<std::size_t>(i)]});
    return series;
}

void TFrameLiteBlockWizard::SetAxes()
{
    const TCalendar* calendar = Cal();
    if (!calendar)
        return;
    const TMonthRange& display = calendar->Display();
    TPlotAxis& bottom = FpltPastureGrowth->Plot().AxisBottom();
    bottom.SetStartMonth(display.StartMonth());
    bottom.SetStartYear(display.Start1Year());
    // The axis counts days from 0 at the start of the display, the same measure PlotSeries gives
    // its points in.
    bottom.SetMinValue(0);
    bottom.SetMaxValue(static_cast<float>(display.Days()));
}

void TFrameLiteBlockWizard::DrawPlot(QPainter& Canvas)
{
    TPlotFrame& plot = FpltPastureGrowth->Plot();
    const std::vector<TGrowthPoint> series = PlotSeries();
    // Half a millimetre on the device painted to, but at least one pixel so that the line does not
    // vanish at low resolution.
    const int width = std::max(1, static_cast<int>(std::lround(plot.PixelsPerMm() * 0.5)));
    TPlotData line;
    // Starts at 1 because each segment joins a point to the one before it: twelve points make
    // eleven segments, and none or one make no line.
    for (std::size_t i = 1; i < series.size(); ++i) {
        TPlotDataItem* segment = line.Add();
        segment->SetX1(series[i - 1].Day);
        segment->SetY1(series[i - 1].Rate);
        segment->SetX2(series[i].Day);
        segment->SetY2(series[i].Rate);
    }
    Canvas.setPen(QPen(ColorToQColor(BlockPlotLine), width));
    line.DrawLine(plot, BlockPlotLine);
    // With a round cap a single point is drawn as a disc as wide as the pen, here 7. The dots come
    // after the line and so lie on top of it.
    Canvas.setPen(QPen(QColor(128, 128, 128), BlockPlotDot, Qt::SolidLine, Qt::RoundCap));
    for (const TGrowthPoint& point : series)
        Canvas.drawPoint(
            QPointF(plot.AxisBottom().Position(point.Day), plot.AxisLeft().Position(point.Rate)));
    Canvas.setPen(QPen(ColorToQColor(BlockPlotLine), width));
    plot.RedrawGrid();
}

// Checks first, then writes, then announces and closes. Each refusal comes before the first write,
// so a save is not left half done by one of them. When editing, FBlock is looked up in the plan's
// list before it is used, since the pointer alone does not show that the block is still there.
void TFrameLiteBlockWizard::SaveBlock()
{
    TPlan* plan = Plan();
    const TCalendar* calendar = Cal();
    // Locked since the wizard opened (another farm's scenario shown, a
    // locked one): nothing is written, and the wizard stays.
    if (!plan || !calendar || RefusedAsLocked())
        return;
    // A block an undo took away meanwhile is not written to.
    if (IsEdit() && (!FBlock || plan->Blocks().IndexOf(FBlock) < 0))
        return btnCloseClick();
    if (!IsEdit()) {
        FBlock = plan->Blocks().AddItem();
        // The second pasture type ("Medium Quality" of a new farm), else
        // the first; a block edited keeps its own.
        const TPastureList& pastures = Farm()->Pastures();
        // With two or more types index 1 is taken, with one index 0; with an empty list the
        // block's pasture is not set here.
        if (pastures.Count() > 0)
            FBlock->SetPasture(pastures.Pasture(pastures.Count() > 1 ? 1 : 0));
    }
    FBlock->SetName(FNewBlock->Name);
    FBlock->Paddocks().SetArea(FNewBlock->Area);
    const TMonthList& months = calendar->Display().Months();
    // The comparison must precede the loop that writes the rates; afterwards old and new would be
    // equal and no change would be found. A change of name or area alone leaves the covers in
    // place.
    bool changed = false;
    for (int i = 0; i < DisplayCount(); ++i)
        changed = changed || FBlock->GetPGRBase(months.Months(i)->Code(), 0) !=
                                 FNewBlock->PGR[static_cast<std::size_t>(i)];
    // Measured covers were taken under the old rates.
    if (changed)
        plan->Cover().Events().Clear();
    for (int i = 0; i < DisplayCount(); ++i)
        FBlock->SetPGRBase(months.Months(i)->Code(), 0, FNewBlock->PGR[static_cast<std::size_t>(i)]);
    // Called once all values are written, so whoever listens finds the finished block, and before
    // the wizard closes.
    if (OnSelectObject())
        OnSelectObject()(plan);
    btnCloseClick();
}

// Differs from the adding wizard only by the edit flag, which changes the captions and help link
// and makes SaveBlock write to the block given through SetSubObject instead of adding one.
TFrameEditBlock::TFrameEditBlock(QWidget* Parent) : TFrameLiteBlockWizard(Parent)
{
    MakeEditVariant();
}
