/*
 * Sets up one report grid inside a view, styles its cells, and turns its printable groups into
 * pictures for the print queue. The constructor builds the grid, and Loaded hooks the title and
 * page bands to handlers that derived views may override; the grid calls those handlers cell by
 * cell. Refresh and RefreshScale bring colours and row heights in line with the settings.
 * AddToPrintQueue borrows the same grid for paper: it saves the screen's layout, switches to print
 * sizes, paints and queues each group, then puts the layout back, so the saving must come before
 * the first change.
 */
#include "shell/frames/FrameReport.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/widgets/Faces.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/app/RuveloPersist.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/stream/FileWrite.h"
#include "shell/main/Pictures.h"
#include "shell/main/ProgramGlobals.h"
#include "shell/printing/PrintQueue.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Packs red into the lowest byte and blue into the third, the reverse of Qt's QRgb order. For
// example, (254, 244, 197) gives 0xC5F4FE. The parts are not masked, so each must lie in 0 to 255
// or it spills into its neighbour.
constexpr TColor RGBColor(int Red, int Green, int Blue)
{
    return Red | (Green << 8) | (Blue << 16);
}

// A farm as a printed page's footer names it: by its file, or, before it
// has one, by its name and that it is not saved.
QString FooterNameOf(const TFarm& Farm)
{
    if (!Farm.FileName().isEmpty())
        return Farm.FileName();
    // Trimmed, so a name of nothing but spaces counts as no name and falls to the general text.
    const QString name = Farm.Name().trimmed();
    return name.isEmpty() ? QStringLiteral("A farm not saved") : name + QStringLiteral(" (not saved)");
}

// A picture of a printed group, measured at the print resolution so that
// the grid lays its text out for paper.
class TPrintPicture : public QPicture
{
public:
    explicit TPrintPicture(int Dpi) : FDpi(Dpi) {}

protected:
    // Both the logical and the physical resolution are answered, so that font sizes in points come
    // out in print units: at 600 dots per inch an 8 point font is 8 * 600 / 72, about 67 units
    // high. The other measures stay those of the picture.
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return FDpi;
        default:
            return QPicture::metric(Metric);
        }
    }

private:
    int FDpi;
};

// The picture as its file holds it.
QByteArray PictureBytes(QPicture& Picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture.save(&buffer);
    return bytes;
}

// The header look every format starts from.
void StartHeaderCell(TReportCell& ACell)
{
    ACell.SetShaded(false);
    ACell.SetBevel(false);
    ACell.SetColor(RGBColor(254, 244, 197));
    ACell.SetFrameColor(RGBColor(210, 180, 140));
}

// The row heights of a group's bands, as the screen shows them.
struct TGroupRowHeights
{
    // AddToPrintQueue fills these fields by position from a brace list, so their order here must
    // match the order there.
    int GroupHeader = 0;
    int ColHeader = 0;
    int Data = 0;
    int Total = 0;
    int FootNote = 0;
};

// What the screen shows of a grid that printing changes.
struct TScreenLayout
{
    int PreGroupGap = 0;
    int PageHeaderRows = 0;
    int PageFooterRows = 0;
    // This list and RowHeights run in step: entry i of both belongs to group i of the grid.
    std::vector<int> GroupGaps;
    std::vector<TGroupRowHeights> RowHeights;
};

} // namespace

// The panel is made before the grid because it is the grid's parent; this relies on FPanelFrame
// being declared ahead of FFairReport in the class. Loaded comes last and overrides some of the
// settings made here, such as the border colour and the title's row height.
TFrameReport::TFrameReport(QWidget* Parent)
    : TFrameDisplay(Parent), FPanelFrame(new QWidget(this)), FFairReport(new TFairReport(FPanelFrame))
{
    FPanelFrame->setObjectName(QStringLiteral("PanelFrame"));
    auto* layout = new QVBoxLayout(FPanelFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FFairReport);
    FrameLayout()->addWidget(FPanelFrame, 1);
    FFairReport->setObjectName(QStringLiteral("FairReport"));

    FFairReport->SetBorder(true);
    FFairReport->SetBorderColor(clBtnShadow);
    FFairReport->SetGroupCount(1);
    FFairReport->SetPaging(rpButton);
    FFairReport->SetPreGroupGap(20);
    FFairReport->SetResizeColumns(false);
    FFairReport->SetReadOnly(false);
    FFairReport->SetRowSelect(false);
    FFairReport->SetTabAction(taBlur);
    FFairReport->SetBackColor1(clBtnFace);
    FFairReport->SetBackColor2(clBtnFace);
    const std::pair<TBandType, int> heights[] = {
        {btTitle, 25}, {btSubTitle, 14}, {btGroupHeader, 20}, {btColHeader, 14},  {btData, 14},
        {btTotal, 14}, {btFootNote, 10}, {btContinued, 10},   {btPageHeader, 10}, {btPageFooter, 10}};
    for (const auto& [type, height] : heights) {
        FFairReport->Band(type).SetRowHeight(height);
        // Every band starts without rows. Loaded then gives rows to the title, page header and
        // page footer; the other bands wait for the view that uses them.
        FFairReport->Band(type).SetRowCount(0);
    }
    FFairReport->SetIsRuvelo(true);
    Loaded();
}

// Nothing is deleted by hand: the panel is a child of this widget and the grid a child of the
// panel, so Qt deletes both with the view.
TFrameReport::~TFrameReport() = default;

void TFrameReport::Loaded()
{
    FFairReport->SetResizeColumns(false);
    FFairReport->SetBorderColor(clBlack);

    TFairReportBand& title = FFairReport->Title();
    title.SetRowCount(3);
    title.SetRowHeight(14);
    title.SetColCount(2);
    // The lambdas call virtual methods when the grid asks for a cell, not now. A derived view's
    // override is therefore reached even though Loaded runs in this base constructor.
    title.SetOnGetCell([this](TFairReport* Sender, TReportCell& ACell) { TitleGetCell(Sender, ACell); });
    title.SetOnDrawCell(
        [this](TFairReport* Sender, TReportCellDraw& ACell) { TitleDrawCell(Sender, ACell); });

    TFairReportBand& pageHeader = FFairReport->PageHeader();
    pageHeader.SetRowCount(1);
    pageHeader.SetColCount(1);
    pageHeader.SetOnGetCell(
        [this](TFairReport* Sender, TReportCell& ACell) { PageHeaderGetCell(Sender, ACell); });
    pageHeader.SetOnDrawCell(
        [this](TFairReport* Sender, TReportCellDraw& ACell) { PageHeaderDrawCell(Sender, ACell); });

    TFairReportBand& pageFooter = FFairReport->PageFooter();
    pageFooter.SetRowCount(1);
    pageFooter.SetColCount(1);
    pageFooter.SetOnGetCell(
        [this](TFairReport* Sender, TReportCell& ACell) { PageFooterGetCell(Sender, ACell); });
    pageFooter.SetOnDrawCell(
        [this](TFairReport* Sender, TReportCellDraw& ACell) { PageFooterDrawCell(Sender, ACell); });
}

void TFrameReport::Refresh()
{
    TFrameDisplay::Refresh();
    SetFace(*this, ColorToQColor(clBtnFace));
    // SetHideTabs only stores its flag; the grid's paging changes here, at the next Refresh.
    if (FHideTabs)
        FFairReport->SetPaging(rpNone);
    FFairReport->SetBackColor1(clBtnFace);
    FFairReport->SetBackColor2(clBtnFace);
}

void TFrameReport::RefreshScale()
{
    TFrameDisplay::RefreshScale();
    // The row is 1.8 times the text size, to leave air above and below the text: a size of 10
    // gives rows of 18.
    const int rowHeight = Nearest(RuveloPersist().ScreenText() * 1.8);
    for (const TBandType type : {btColHeader, btData, btTotal, btFootNote}) {
        // Set on the grid's band and then on the same band of each group, because a group carries
        // row heights of its own.
        FFairReport->Band(type).SetRowHeight(rowHeight);
        for (int i = 0; i < FFairReport->GroupCount(); ++i)
            FFairReport->Groups(i).Band(type)->SetRowHeight(rowHeight);
    }
}

int TFrameReport::TableWidthBeside(int Width, int Share, int ChartLeast)
{
    const int least = FFairReport->LeastWidth();
    // The table takes its least width only as far as the chart's least allows, and never goes
    // below Share. With Width 1000, Share 300 and ChartLeast 400, a table needing 500 gets 500 and
    // one needing 800 gets 600. In a view 500 wide that same table gets 300, and the chart is left
    // with 200.
    return std::max(Share, std::min(least, Width - ChartLeast));
}

int TFrameReport::GroupCount()
{
    // Counts the same groups that GroupCaption numbers, so indexes from 0 up to this count less
    // one have a caption there.
    int count = 0;
    for (int i = 0; i < FFairReport->GroupCount(); ++i)
        count += FFairReport->Groups(i).IncludeWhenPrinting() ? 1 : 0;
    return count;
}

QString TFrameReport::GroupCaption(int Index)
{
    int seen = 0;
    for (int i = 0; i < FFairReport->GroupCount(); ++i) {
        const TFairReportGroup& group = FFairReport->Groups(i);
        // The order of the two tests matters: seen goes up only for groups marked for printing. If
        // the second of three groups is not marked, index 1 means the third. An index past the
        // last marked group ends the loop and gives a null string.
        if (!group.IncludeWhenPrinting() || seen++ != Index)
            continue;
        return group.Caption() == QLatin1String("Group 0") ? QStringLiteral("Default") : group.Caption();
    }
    return QString();
}

QString TFrameReport::CSV()
{
    return FFairReport->CSV();
}

void TFrameReport::GetCSV1(QStringList& ACSV)
{
    FFairReport->GetCSV1(ACSV);
}

void TFrameReport::CopyToClipboard()
{
    FFairReport->CopyTextToClipboard();
}

void TFrameReport::ExportToFile(QTextStream& F)
{
    FFairReport->ExportToFile(F);
}

void TFrameReport::Print()
{
    TFrameDisplay::Print();
    for (const TBandType type : {btColHeader, btData, btTotal}) {
        // Printing straight from the grid uses fixed rows of 12 in place of the screen's. They
        // must be set before the grid's own Print, and in each group as well as in the grid's
        // bands.
        FFairReport->Band(type).SetRowHeight(12);
        for (int i = 0; i < FFairReport->GroupCount(); ++i)
            FFairReport->Groups(i).Band(type)->SetRowHeight(12);
    }
    FFairReport->Print();
}

void TFrameReport::GoToTab(int Index)
{
    FFairReport->SetSelGroup(Index);
}

// The era is left unnamed because headers look the same in every era; it is taken so that the
// three Init methods are called alike.
void TFrameReport::InitHeader1Cell(TReportCell& ACell, TReportFormat AFormat, TMonthEra) const
{
    InitBasicCell(ACell);
    StartHeaderCell(ACell);
    switch (AFormat) {
    case rfClassic:
        ACell.SetShaded(true);
        ACell.SetBevel(true);
        ACell.SetFrameColor(clBlack);
        break;
    case rfParchment:
        ACell.SetColor(RGBColor(221, 218, 210));
        ACell.SetFrameColor(RGBColor(128, 128, 128));
        break;
    case rfEdit:
        ACell.SetColor(RGBColor(221, 218, 210));
        ACell.SetFrameColor(clBlack);
        break;
    }
}

void TFrameReport::InitHeader2Cell(TReportCell& ACell, TReportFormat AFormat, TMonthEra AEra) const
{
    // Only the classic format tells the second header row from the first: it is shaded but has no
    // bevel. The other formats share the first row's look.
    if (AFormat != rfClassic) {
        InitHeader1Cell(ACell, AFormat, AEra);
        return;
    }
    InitBasicCell(ACell);
    StartHeaderCell(ACell);
    ACell.SetShaded(true);
    ACell.SetBevel(false);
    ACell.SetFrameColor(clBlack);
}

void TFrameReport::InitDataCell(TReportCell& ACell, TReportFormat AFormat, TMonthEra AEra) const
{
    InitBasicCell(ACell);
    ACell.SetShaded(false);
    ACell.SetBevel(false);
    ACell.SetColor(RGBColor(255, 253, 230));
    ACell.SetFrameColor(RGBColor(210, 180, 140));
    // The era counts only in the parchment and edit formats, which share this choice: future
    // months get the paler fill, and all other eras the deeper one. Classic uses one fill
    // throughout.
    const auto parchmentColor = [&ACell, AEra] {
        switch (AEra) {
        case meNone:
        case mePast:
        case mePresent:
            ACell.SetColor(RGBColor(254, 247, 214));
            break;
        case meFuture:
            ACell.SetColor(RGBColor(255, 253, 230));
            break;
        }
    };
    switch (AFormat) {
    case rfClassic:
        ACell.SetColor(RGBColor(255, 251, 240));
        ACell.SetFrameColor(clBlack);
        break;
    case rfParchment:
        parchmentColor();
        ACell.SetTextColor(RGBColor(47, 25, 25));
        ACell.SetFrameColor(RGBColor(128, 128, 128));
        break;
    case rfEdit:
        parchmentColor();
        ACell.SetFrameColor(clBlack);
        break;
    }
}

void TFrameReport::TitleGetCell(TFairReport*, TReportCell& ACell)
{
    InitBasicCell(ACell);
    ACell.SetColor(clWhite);
    ACell.SetColWidth(ACell.Col() == 0 ? 0.3 : 1.0);
    if (ACell.Col() == 0 && ACell.Row() == 0) {
        // The logo's cell covers all three title rows that Loaded sets, and owner drawing sends it
        // to TitleDrawCell.
        ACell.SetRowSpan(3);
        ACell.SetOwnerDraw(true);
        ACell.SetFrameVisible(false);
        // Must follow the call that hides the whole frame: it brings back the right side alone, as
        // the line between logo and caption.
        ACell.FrameRight().SetVisible(true);
    } else if (ACell.Col() == 1 && ACell.Row() == 0) {
        ACell.SetText(Caption());
        ACell.SetSize(16);
        ACell.SetRowSpan(2);
        // With this edge and the top edge of the row below both hidden, the caption and the line
        // under it read as one box.
        ACell.FrameBottom().SetVisible(false);
    } else if (ACell.Col() == 1 && ACell.Row() == 2) {
        ACell.SetSize(12);
        ACell.SetItalic(true);
        ACell.SetRowSpan(2);
        ACell.FrameTop().SetVisible(false);
    }
}

void TFrameReport::TitleDrawCell(TFairReport*, TReportCellDraw& ACell)
{
    QPainter* canvas = ACell.Canvas();
    if (canvas) {
        const QImage logo = RuveloLogo();
        // The logo is first painted on a white bitmap without transparency, so its see-through
        // parts come out white whatever lies under the cell.
        QImage bitmap(logo.size(), QImage::Format_RGB888);
        bitmap.fill(Qt::white);
        {
            QPainter painter(&bitmap);
            painter.drawImage(1, 1, logo);
        }
        const int width = Nearest(ACell.Width() * 0.95);
        // The height follows from the width in the fixed proportion 193 to 640, and the picture is
        // then centred in the cell. A cell 400 wide gives a picture 380 wide and about 115 high;
        // in a cell 135 high it starts 10 below the top.
        const int height = Nearest(width * 193.0 / 640.0);
        const int top = ACell.Top() + (ACell.Height() - height) / 2;
        canvas->drawImage(QRect(ACell.Left(), top, width, height), bitmap);
    }
    ACell.DrawFrame();
}

void TFrameReport::PageHeaderGetCell(TFairReport*, TReportCell& ACell)
{
    // The first page is left without a page header text, as the title already shows the caption
    // there.
    if (ACell.PageNum() < 2)
        return;
    ACell.SetText(Caption());
    ACell.SetSize(8);
    ACell.SetItalic(false);
    ACell.SetAlignment(caCenter);
}

// Draws nothing, since PageHeaderGetCell leaves the text to the grid and asks for no owner
// drawing. It remains as a hook for views that override it.
void TFrameReport::PageHeaderDrawCell(TFairReport*, TReportCellDraw&) {}

void TFrameReport::PageFooterGetCell(TFairReport*, TReportCell& ACell)
{
    // Owner drawing is needed because one cell carries two texts, which PageFooterDrawCell draws
    // one after the other.
    ACell.SetOwnerDraw(true);
}

void TFrameReport::PageFooterDrawCell(TFairReport*, TReportCellDraw& ACell)
{
    ACell.SetSize(8);
    ACell.SetItalic(false);
    ACell.SetAlignment(caLeft);
    ACell.Draw();
    // The second pass must not fill the cell, or it would wipe out the left-hand text just drawn.
    ACell.SetOpaque(false);
    ACell.SetAlignment(caRight);
    ACell.SetText(QStringLiteral("Page %1 of %2").arg(ACell.PageNum()).arg(ACell.PageTot()));
    ACell.Draw();
}

void TFrameReport::CoverageWarningGetCell(TFairReport*, TReportCell& ACell) const
{
    InitBasicCell(ACell);
    ACell.SetBold(true);
    ACell.SetOpaque(true);
    ACell.SetShaded(true);
    ACell.SetTextColor(clRed);
    ACell.SetText(CoverageWarning());
}

QString TFrameReport::CoverageWarning()
{
    return QStringLiteral("NB: One or more farms do not cover the whole reporting period.");
}

QStringList TFrameReport::NoteLines(const QString& Note, bool Bold, bool Italic) const
{
    QFont font = ReportCellFont(RuveloPersist().ScreenText(), Bold);
    font.setItalic(Italic);
    const QWidget* panel = FFairReport->PaintPanel();
    const QFontMetrics metrics(font, panel);
    // The panel less a scroll bar, whether the table shows one yet or not
    // (the lines are the same however the view came to its size), less the
    // margin of half a "0" a cell's text keeps each side and a pixel more.
    const int width = panel->width() - FFairReport->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                      2 * metrics.horizontalAdvance(QLatin1Char('0')) - 2;
    QStringList lines;
    // Runs of spaces count as one, and a note that is empty or all spaces gives no lines at all.
    for (const QString& word : Note.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Words join the last line while the result still fits. A word wider than the whole width
        // is not cut but stands on a line of its own.
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

void TFrameReport::MonthHeaderDrawCell(TFairReport*, TReportCellDraw& ACell)
{
    if (ACell.Col() != FMonthHeaderCol)
        return;
    // The toggle is the screen's: paper shows the caption alone.
    if (!ACell.Preview()) {
        ACell.Draw();
        return;
    }
    // The caption centres on what the toggle leaves of the cell, so a narrow
    // column does not hide its end under the picture.
    const QString caption = ACell.Text();
    // Drawn once without text to get the cell's background; the caption follows on its own in the
    // narrowed cell.
    ACell.SetText(QString());
    ACell.Draw();
    ACell.SetText(caption);
    const int right = ACell.Right();
    // The toggle takes the rightmost 16 pixels: a cell from 100 to 160 has its caption between 100
    // and 144. In a cell narrower than 16 the toggle starts at the left edge and the caption has
    // no room.
    const int toggleLeft = std::max(ACell.Left(), right - 16);
    ACell.SetRight(toggleLeft);
    ACell.DrawText();
    // The right edge goes back before the frame is drawn, so that the frame encloses the whole
    // cell. The frame comes last, over the picture.
    ACell.SetRight(right);
    if (QPainter* canvas = ACell.Canvas()) {
        const int top = ACell.Top() + (ACell.Height() - 16) / 2 + 1;
        canvas->drawPixmap(toggleLeft, top, MonthTogglePicture(!TenDaily()));
    }
    ACell.DrawFrame();
}

void TFrameReport::MonthHeaderClick(TFairReport*, TReportCellID& ACell)
{
    // Only the column is tested, so a click anywhere in that header cell switches, not just one on
    // the picture.
    if (ACell.Col() != FMonthHeaderCol)
        return;
    SetTenDaily(!TenDaily());
    Refresh();
}

void TFrameReport::MakePrintHeadings(const QString& ACaption, const QString& ASubCaption, bool SeveralGroups,
                                     const QString& AGroupCaption, const QString& AGroupPrintCaption,
                                     QString& Heading, QString& SubHeading)
{
    Heading = ACaption;
    SubHeading.clear();
    const qsizetype open = Heading.indexOf(QLatin1Char('['));
    // A closing bracket counts only after an opening one. Without a full pair the caption stays
    // whole and the range alone becomes the subheading.
    const qsizetype close = open >= 0 ? Heading.indexOf(QLatin1Char(']'), open + 1) : -1;
    if (open >= 0 && close > open) {
        SubHeading = Heading.mid(open + 1, close - open - 1);
        // Two more than the distance between the brackets: this takes both brackets and the one
        // character after them, normally a space. "Feed use [Cows] for 2020" becomes "Feed use for
        // 2020", with "Cows" starting the subheading.
        Heading.remove(open, close - open + 2);
    }
    SubHeading = SubHeading.isEmpty() ? ASubCaption
                                      : SubHeading + QStringLiteral(" (") + ASubCaption + QLatin1Char(')');
    if (!SeveralGroups)
        return;
    // The position of " for " counted from 1, 0 when there is none.
    const qsizetype forAt = Heading.indexOf(QLatin1String(" for ")) + 1;
    // Counting from 1 makes the same number serve as the index just past the leading space, so the
    // tail starts at "for". From "Feed use for 2020" forAt is 9, the tail "for 2020" and the head
    // "Feed use"; the group "Dairy" then gives "Feed use Dairy for 2020". Without " for " the
    // whole caption is the tail.
    const QString tail = Heading.mid(forAt, 999);
    const QString head = forAt > 1 ? Heading.left(forAt - 1) : QString();
    Heading = AGroupPrintCaption.isEmpty() ? head + QLatin1Char(' ') + AGroupCaption : AGroupPrintCaption;
    if (!tail.isEmpty())
        Heading += QLatin1Char(' ') + tail;
}

QString TFrameReport::RuveloFileOfSelection() const
{
    // When the whole data root is selected, all its farms are named, joined by commas. Any other
    // selection, or none, falls through to the view's current farm, and without one the text is
    // empty.
    if (auto* root = dynamic_cast<TFarmData*>(SelObject())) {
        QStringList names;
        for (int i = 0; i < root->Farms().Count(); ++i)
            names << FooterNameOf(*root->Farms().Farms(i));
        return names.join(QStringLiteral(", "));
    }
    const TFarm* farm = Farm();
    return farm ? FooterNameOf(*farm) : QString();
}

int TFrameReport::GroupHeaderRowHeight(int RowHeight, bool) const
{
    // Group headers stand taller than the other rows: a row height of 20 gives a header of 29.
    return Nearest(1.43 * RowHeight);
}

void TFrameReport::AddToPrintQueue(bool ANewItem)
{
    // The screen keeps the heights its view and text size gave its rows,
    // which the settings' screen row height need not be.
    TScreenLayout screen;
    screen.PreGroupGap = FFairReport->PreGroupGap();
    screen.PageHeaderRows = FFairReport->PageHeader().RowCount();
    screen.PageFooterRows = FFairReport->PageFooter().RowCount();
    for (int i = 0; i < FFairReport->GroupCount(); ++i) {
        TFairReportGroup& group = FFairReport->Groups(i);
        // The group's own gap is kept apart from the grid's, since both are set to zero for
        // printing and both must come back.
        screen.GroupGaps.push_back(group.OwnPreGroupGap());
        screen.RowHeights.push_back({group.GroupHeader().RowHeight(), group.ColHeader().RowHeight(),
                                     group.Data().RowHeight(), group.Total().RowHeight(),
                                     group.FootNote().RowHeight()});
    }
    const auto restoreScreen = [this, &screen] {
        SetPrinting(false);
        FFairReport->SetPreGroupGap(screen.PreGroupGap);
        FFairReport->PageHeader().SetRowCount(screen.PageHeaderRows);
        FFairReport->PageFooter().SetRowCount(screen.PageFooterRows);
        // The number of groups may have changed by the time this runs, because Refresh comes
        // before it; the smaller count keeps the indexes inside the saved lists.
        const int groups = std::min(FFairReport->GroupCount(), static_cast<int>(screen.GroupGaps.size()));
        for (int i = 0; i < groups; ++i) {
            TFairReportGroup& group = FFairReport->Groups(i);
            const TGroupRowHeights& heights = screen.RowHeights[static_cast<std::size_t>(i)];
            group.SetPreGroupGap(screen.GroupGaps[static_cast<std::size_t>(i)]);
            group.GroupHeader().SetRowHeight(heights.GroupHeader);
            group.ColHeader().SetRowHeight(heights.ColHeader);
            group.Data().SetRowHeight(heights.Data);
            group.Total().SetRowHeight(heights.Total);
            group.FootNote().SetRowHeight(heights.FootNote);
        }
    };

    // Must come before anything is measured, so that views which react to it, such as those with
    // charts, are already in print sizes.
    SetPrinting(true);
    const TRuveloPersist& persist = RuveloPersist();
    const int printRow = persist.PrintRowHeight();
    for (int i = 0; i < FFairReport->GroupCount(); ++i) {
        TFairReportGroup& group = FFairReport->Groups(i);
        group.GroupHeader().SetRowHeight(GroupHeaderRowHeight(printRow, true));
        group.ColHeader().SetRowHeight(printRow);
        group.Total().SetRowHeight(printRow);
        group.FootNote().SetRowHeight(printRow);
        group.Data().SetRowHeight(
            group.IsPlot() ? Nearest(printRow * persist.PrintGraphRows() * FPrintPlotScaler) : printRow);
    }
    // Gaps and page bands go to zero because each group becomes a picture of its own, which should
    // hold the group and nothing around it.
    FFairReport->SetPreGroupGap(0);
    FFairReport->PageHeader().SetRowCount(0);
    FFairReport->PageFooter().SetRowCount(0);
    try {
        TPrintQueue& queue = PrintInfo();
        // Turns points into print units: 600 / 72, or about 8.33 units to a point.
        const double pixelsPerPoint = PrintDpi / 72.0;
        TPrintRects rects;
        for (int i = 0; i < FFairReport->GroupCount(); ++i) {
            TFairReportGroup& group = FFairReport->Groups(i);
            if (!group.IncludeWhenPrinting())
                continue;
            // Cleared before the group is measured on the next line, so that the gap is not
            // counted in the picture's height.
            group.SetPreGroupGap(0);
            const int contentHeight = group.PixelsPerGroup1(pixelsPerPoint);
            const int colHeaderHeight = group.GroupHeader().PixelsPerBand1(pixelsPerPoint) +
                                        group.ColHeader().PixelsPerBand1(pixelsPerPoint);
            CalcPrintRects(PrintWidth, contentHeight, rects, PrintWithHeader(), PrintWithTopMargin(),
                           PrintWithBottomMargin(), PrintDpi);
            const int boundWidth = rects.BoundWidth();
            const int boundHeight = rects.BoundHeight();

            TPrintPicture picture(PrintDpi);
            {
                // The inner scope ends the painter before the picture is turned into bytes; with
                // the painter still active QPicture would not save.
                QPainter canvas(&picture);
                // The picture is the whole bound, on paper's white.
                canvas.fillRect(rects.Bound.ToQRect(), Qt::white);
                FFairReport->PrintGroupToCanvas(i, canvas, rects.Client.ToQRect());
                DrawPrintHeader(canvas, PrintDpi, rects);
            }
            // Written before it is queued: a picture that cannot be written
            // says why and queues no block to print blank.
            const QString fileName = queue.NewPictureName();
            SaveWholeFile(QDir(queue.Folder()).filePath(fileName), PictureBytes(picture));

            // With ANewItem every printed group starts an item of its own; otherwise its block
            // joins the last item. If there is no last item, one is added.
            TPrintItem* item = ANewItem ? queue.Items().Add() : queue.Items().Last();
            if (!item)
                item = queue.Items().Add();
            TPrintBlock* block = item->Add();
            block->SetHasHeader(PrintWithHeader());
            block->SetFileName(fileName);
            item->SetIsPlot(group.IsPlot());
            block->SetRuveloFile(RuveloFileOfSelection());

            QString heading;
            QString subHeading;
            MakePrintHeadings(Caption(), SubCaption(), FFairReport->GroupCount() > 1, group.Caption(),
                              group.PrintCaption(), heading, subHeading);
            item->SetHeading(heading);
            item->SetSubHeading(subHeading);

            // The width divides every value below, so a bound without width sets no proportions.
            if (boundWidth >= 1) {
                const auto fraction = [boundWidth](int Value) {
                    // All places are fractions of the width, the vertical ones too, so one factor
                    // scales the block to any size. For a bound 3500 wide and 1750 high the aspect
                    // ratio is 0.5, and a caption top at 175 is stored as 0.05. The cast keeps the
                    // division from being done in whole numbers.
                    return static_cast<float>(Value) / boundWidth;
                };
                block->SetAspectRatio(fraction(boundHeight));
                // A picture without a header band has no caption place.
                if (PrintWithHeader()) {
                    block->SetHeaderLeft(fraction(rects.Caption.Left));
                    block->SetHeaderRight(fraction(rects.Caption.Right));
                    block->SetHeaderTop(fraction(rects.Caption.Top));
                    block->SetHeaderBottom(fraction(rects.Caption.Bottom));
                }
                block->SetColHeaderHeight(fraction(colHeaderHeight));
            }
        }
    } catch (...) {
        // The screen's layout comes back before the error goes on to the caller, which still
        // learns of it.
        restoreScreen();
        throw;
    }
    // Refresh runs while Printing is still true, and the restore follows it, so the saved heights
    // and gaps have the last word over those a view sets in its Refresh.
    Refresh();
    restoreScreen();
}
