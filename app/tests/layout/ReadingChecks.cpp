#include "app/tests/layout/ReadingChecks.h"

#include "controls/FairReportBand.h"
#include "controls/FairReportGroup.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/plot/HistPlot.h"
#include "controls/plot/PlotPanel.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/frames/FramePlotReport.h"
#include "shell/frames/ViewHeader.h"
#include "shell/tests/PrintTestTools.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

TGridTextWatch::TGridTextWatch(QWidget& Parent)
{
    // The grids are widgets of no meta-object of their own: a cast tells
    // them.
    for (QWidget* widget : Parent.findChildren<QWidget*>()) {
        auto* grid = dynamic_cast<TFairReport*>(widget);
        if (!grid || grid->OnTextDrawn())
            continue;
        FGrids.emplace_back(grid);
        grid->SetOnTextDrawn([this](TFairReport* Sender, const TDrawnCellText& AText) {
            FTexts.push_back({Sender, AText});
        });
    }
}

TGridTextWatch::~TGridTextWatch()
{
    for (const QPointer<TFairReport>& grid : FGrids)
        if (grid)
            grid->SetOnTextDrawn({});
}

std::optional<QString> CellRoomFault(const TDrawnCellText& Text, const QPaintDevice* Device)
{
    if (Text.Shown.trimmed().isEmpty() || Text.Room.width() <= 0)
        return std::nullopt;
    const QFontMetrics metrics = Device ? QFontMetrics(Text.Font, Device) : QFontMetrics(Text.Font);
    // A text turned upright runs along its room's height, which the checks
    // of turned captions measure.
    if (Text.Drawn.height() > metrics.height() + 1)
        return std::nullopt;
    const int least = metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    const int left = Text.Drawn.left() - Text.Room.left();
    const int right = Text.Room.left() + Text.Room.width() - (Text.Drawn.left() + Text.Drawn.width());
    if (left >= least && right >= least)
        return std::nullopt;
    return QStringLiteral("%1 px from its room's %2 side, less than %3 px")
        .arg(std::min(left, right))
        .arg(left < right ? QStringLiteral("left") : QStringLiteral("right"))
        .arg(least);
}

QString CellPlace(const TFairReport& Grid, const TDrawnCellText& Text)
{
    const bool column = Text.BandType == btData || Text.BandType == btTotal;
    const QString band = Text.BandType == btData          ? QStringLiteral("data")
                         : Text.BandType == btTotal       ? QStringLiteral("total")
                         : Text.BandType == btColHeader   ? QStringLiteral("column header")
                         : Text.BandType == btGroupHeader ? QStringLiteral("group header")
                                                          : QStringLiteral("band %1").arg(int(Text.BandType));
    return column ? QStringLiteral("%1 %2 column %3").arg(PlaceOf(&Grid), band).arg(Text.Col)
                  : QStringLiteral("%1 %2 row %3").arg(PlaceOf(&Grid), band).arg(Text.Row);
}

namespace {

// The widget and the nearest of its ancestors of a class.
template<class T> T* UpFrom(const QWidget* Widget)
{
    for (QWidget* w = const_cast<QWidget*>(Widget); w; w = w->parentWidget())
        if (auto* found = dynamic_cast<T*>(w))
            return found;
    return nullptr;
}

// The part of a widget its parents leave in sight, in the window's pixels.
QRectF SeenRect(const QWidget& Widget, const QWidget& Window)
{
    QRect rect(Widget.mapTo(&Window, QPoint(0, 0)), Widget.size());
    for (const QWidget* up = Widget.parentWidget(); up; up = up->parentWidget()) {
        rect &= QRect(up->mapTo(&Window, QPoint(0, 0)), up->size());
        if (up == &Window)
            break;
    }
    return rect;
}

// A font's size in points; one given in pixels, at the screen's 96 dots
// per inch.
double PointSize(const QFont& Font)
{
    return Font.pointSizeF() > 0 ? Font.pointSizeF() : Font.pixelSize() * 72.0 / 96.0;
}

QString Tenths(double Value)
{
    return QString::number(std::round(Value * 10) / 10);
}

// A tab caption as the bar draws it: a mnemonic's "&" is not drawn.
QString DrawnCaption(QString Caption)
{
    Caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    Caption.remove(QLatin1Char('&'));
    Caption.replace(QChar(0x1), QLatin1Char('&'));
    return Caption;
}

// A bar shows each tab's caption whole: where its tabs outgrow it, it
// scrolls to them.
void CheckTabs(const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    std::set<const QTabBar*> bars;
    for (const TDrawnText& drawn : Recorder.Texts) {
        const auto* bar = qobject_cast<const QTabBar*>(drawn.Widget);
        if (!bar || drawn.Text.trimmed().isEmpty())
            continue;
        bars.insert(bar);
        QStringList captions;
        for (int i = 0; i < bar->count(); ++i)
            captions << DrawnCaption(bar->tabText(i));
        if (captions.contains(drawn.Text))
            continue;
        QString full;
        QString stem = drawn.Text;
        stem.replace(QChar(0x2026), QLatin1String("..."));
        stem = stem.section(QLatin1String("..."), 0, 0);
        for (const QString& caption : captions)
            if (caption.startsWith(stem))
                full = caption;
        Sink.Add(lkTabCut, PlaceOf(bar), drawn.Text, QStringLiteral("cut from \"%1\"").arg(full));
    }
    for (const QTabBar* bar : bars) {
        std::map<QString, int> seen;
        for (int i = 0; i < bar->count(); ++i)
            if (++seen[DrawnCaption(bar->tabText(i))] == 2)
                Sink.Add(lkTabCut, PlaceOf(bar), bar->tabText(i), QStringLiteral("names two tabs"));
    }
}

// A disabled control draws its text greyed, not as it does enabled.
void CheckDisabledColours(const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    std::set<const QWidget*> faulty;
    for (const TDrawnText& drawn : Recorder.Texts) {
        const QWidget* widget = drawn.Widget;
        if (!widget || widget->isEnabled() || !drawn.Color.isValid() || drawn.Text.trimmed().isEmpty() ||
            faulty.count(widget) > 0)
            continue;
        const QPalette& palette = widget->palette();
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            if (drawn.Color.rgb() != palette.color(QPalette::Active, role).rgb())
                continue;
            faulty.insert(widget);
            Sink.Add(lkReadsEnabled, PlaceOf(widget), drawn.Text,
                     QStringLiteral("disabled, drawn in its enabled colour %1").arg(drawn.Color.name()));
            break;
        }
    }
}

// A cell's text keeps room from its cell's borders, so that the figures of
// two cells never run together across the line between them.
void CheckCellRoom(const TGridTextWatch& Cells, const TCheckSink& Sink)
{
    std::set<QString> found;
    for (const TGridTextWatch::TGridText& text : Cells.Texts()) {
        const std::optional<QString> fault = CellRoomFault(text.Text, nullptr);
        if (!fault)
            continue;
        const QString place = CellPlace(*text.Grid, text.Text);
        const QString key = place + QLatin1Char('\n') + text.Text.Shown;
        if (!found.insert(key).second)
            continue;
        Sink.Add(lkNoRoom, place, text.Text.Shown,
                 *fault + (text.Text.BandType == btData || text.Text.BandType == btTotal
                               ? QStringLiteral(", row %1").arg(text.Text.Row)
                               : QStringLiteral(", column %1").arg(text.Text.Col)));
    }
}

// Whether a text is a caption: a label's, a check box's or a field's own.
// A label framed as a box shows a value, a push button is a box of its own.
bool IsCaption(const TDrawnText& Drawn)
{
    const QWidget* widget = Drawn.Widget;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->frameShape() == QFrame::NoFrame;
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return true;
    const auto* field = dynamic_cast<const TEditPanel*>(widget);
    return field && Drawn.Text == field->Caption();
}

// Whether two captions are the words of one phrase: laid side by side in
// one row of their parent's layout.
bool OnePhrase(const QWidget* A, const QWidget* B)
{
    const QWidget* parent = A->parentWidget();
    const auto* row = parent ? qobject_cast<const QBoxLayout*>(parent->layout()) : nullptr;
    return parent == B->parentWidget() && row &&
           (row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft);
}

// Captions on one line stand apart by more than a space and a half: a
// label closer to the next reads as one phrase with it.
void CheckCaptionsApart(const QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    struct TCaption
    {
        const TDrawnText* Drawn;
        QRectF Box;
    };
    std::vector<TCaption> captions;
    for (const TDrawnText& drawn : Recorder.Texts) {
        if (!drawn.Widget || drawn.Text.trimmed().isEmpty() || !IsCaption(drawn) ||
            qobject_cast<const QToolBar*>(drawn.Widget->parentWidget()) ||
            dynamic_cast<const TViewHeader*>(drawn.Widget))
            continue;
        QRectF seen = SeenRect(*drawn.Widget, Window);
        if (!drawn.Room.isEmpty())
            seen &= drawn.Room;
        const QRectF box = drawn.Box.intersected(seen);
        if (box.width() >= 1 && box.height() >= 1)
            captions.push_back({&drawn, box});
    }
    for (const TCaption& a : captions) {
        for (const TCaption& b : captions) {
            if (a.Drawn->Widget == b.Drawn->Widget || b.Box.left() < a.Box.right() ||
                OnePhrase(a.Drawn->Widget, b.Drawn->Widget))
                continue;
            const double both = std::min(a.Box.bottom(), b.Box.bottom()) - std::max(a.Box.top(), b.Box.top());
            if (both < 0.5 * std::min(a.Box.height(), b.Box.height()))
                continue;
            const double gap = b.Box.left() - a.Box.right();
            const QFontMetricsF metrics(PointSize(a.Drawn->Font) < PointSize(b.Drawn->Font) ? a.Drawn->Font
                                                                                            : b.Drawn->Font);
            const double least = 1.5 * metrics.horizontalAdvance(QLatin1Char(' '));
            if (gap < least)
                Sink.Add(lkNoRoom, PlaceOf(a.Drawn->Widget), a.Drawn->Text,
                         QStringLiteral("%1 px before %2: \"%3\", less than %4 px")
                             .arg(Tenths(gap), PlaceOf(b.Drawn->Widget), b.Drawn->Text, Tenths(least)));
        }
    }
}

// A field's drop-down fills the field's box: none of the box shows above
// or below it, and its text lies in the box's middle.
void CheckFieldFrames(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    for (QComboBox* combo : Window.findChildren<QComboBox*>()) {
        if (!combo->isVisible() || combo->window() != &Window)
            continue;
        QRect frame(combo->mapTo(&Window, QPoint(0, 0)), combo->size());
        if (const auto* field = dynamic_cast<const TEditPanel*>(combo->parentWidget())) {
            const TFieldBox box = field->FieldTextRect();
            const QPoint at = field->mapTo(&Window, QPoint(box.Left, box.Top));
            const QRect boxRect(at, QSize(box.Width(), box.Height()));
            const int above = frame.top() - boxRect.top();
            const int below = boxRect.bottom() - frame.bottom();
            if (above >= 2 || below >= 2)
                Sink.Add(lkFieldFrame, PlaceOf(combo), combo->currentText(),
                         QStringLiteral("%1 px of its field's box show %2")
                             .arg(std::max(above, below))
                             .arg(above > below ? QStringLiteral("above it") : QStringLiteral("below it")));
            frame = boxRect;
        }
        for (const TDrawnText& drawn : Recorder.Texts) {
            if (drawn.Widget != combo || drawn.Text.trimmed().isEmpty())
                continue;
            const double off = drawn.Box.center().y() - QRectF(frame).center().y();
            if (std::abs(off) > 2.5)
                Sink.Add(lkFieldFrame, PlaceOf(combo), drawn.Text,
                         QStringLiteral("%1 px %2 its box's middle")
                             .arg(Tenths(std::abs(off)))
                             .arg(off < 0 ? QStringLiteral("above") : QStringLiteral("below")));
        }
    }
}

// The labels of one editor read in one size: a heading is set apart by
// its weight, not a label by its size.
void CheckEditorLabelSizes(const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    struct TLabel
    {
        QString Text;
        double Points;
    };
    std::map<const TFrameDisplay*, std::vector<TLabel>> editors;
    for (const TDrawnText& drawn : Recorder.Texts) {
        const QWidget* widget = drawn.Widget;
        if (!widget || drawn.Text.trimmed().isEmpty() || drawn.Font.bold() || !IsCaption(drawn) ||
            dynamic_cast<const TViewHeader*>(widget) || UpFrom<QToolBar>(widget) || UpFrom<QGroupBox>(widget))
            continue;
        const TFrameDisplay* view = UpFrom<TFrameDisplay>(widget);
        if (!view)
            continue;
        editors[view].push_back({drawn.Text, PointSize(drawn.Font)});
    }
    for (const auto& [view, labels] : editors) {
        // A view with no field of its own is no editor.
        bool fields = false;
        for (const QWidget* child : view->findChildren<QWidget*>())
            if (dynamic_cast<const TEditPanel*>(child) && UpFrom<TFrameDisplay>(child) == view)
                fields = true;
        if (!fields)
            continue;
        std::map<double, std::vector<const TLabel*>> bySize;
        for (const TLabel& label : labels)
            bySize[std::round(label.Points * 2) / 2].push_back(&label);
        if (bySize.size() < 2)
            continue;
        // The size most labels take is the editor's; the others are named.
        const auto most = std::max_element(bySize.begin(), bySize.end(), [](const auto& A, const auto& B) {
            return A.second.size() < B.second.size();
        });
        for (const auto& [points, odd] : bySize) {
            if (points == most->first)
                continue;
            for (const TLabel* label : odd)
                Sink.Add(lkMixedSizes, PlaceOf(view), label->Text,
                         QStringLiteral("drawn at %1 pt beside %2 labels at %3 pt (\"%4\")")
                             .arg(Tenths(points))
                             .arg(most->second.size())
                             .arg(Tenths(most->first))
                             .arg(most->second.front()->Text));
        }
    }
}

// The part of its room a plot draws in: a plot rectangle pulled up to the
// top of a tall panel leaves the panel's foot empty.
void CheckPlotRoom(const QString& Place, const TRect& Plot, const QRect& Room, const TCheckSink& Sink)
{
    if (Room.width() < TUsableSizes::PlotWidth || Room.height() < TUsableSizes::PlotHeight ||
        Plot.Width() <= 0 || Plot.Height() <= 0)
        return;
    const int below = Room.bottom() + 1 - Plot.Bottom;
    if (below > 0.4 * Room.height())
        Sink.Add(lkRoomUnused, Place, QString(),
                 QStringLiteral("plots %1 x %2 px in %3 x %4 px, %5 px empty below")
                     .arg(Plot.Width())
                     .arg(Plot.Height())
                     .arg(Room.width())
                     .arg(Room.height())
                     .arg(below));
}

void CheckPlots(QWidget& Window, const TCheckSink& Sink)
{
    for (QWidget* widget : Window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &Window)
            continue;
        if (auto* panel = dynamic_cast<TPlotPanel*>(widget)) {
            CheckPlotRoom(PlaceOf(panel), panel->Plot().PlotRect(), panel->rect(), Sink);
        } else if (auto* hist = dynamic_cast<THistPanel*>(widget)) {
            CheckPlotRoom(PlaceOf(hist), hist->Plot().PlotRect(), hist->rect(), Sink);
        } else if (auto* view = dynamic_cast<TFramePlotReport*>(widget)) {
            // A chart drawn into a cell of the view's grid: the cell is its
            // room.
            TFairReport& grid = *view->FairReport();
            const TRect& plot = view->Plot().PlotRect();
            const QPoint middle((plot.Left + plot.Right) / 2, (plot.Top + plot.Bottom) / 2);
            if (!grid.isVisible() || plot.Width() <= 0 || !grid.PaintPanel()->rect().contains(middle))
                continue;
            for (const TBandType type : {btGroupHeader, btData}) {
                TFairReportBand* band = grid.BandOf(grid.SelGroup(), type);
                const int pixels = band ? band->ScreenRowPixels(grid.ScreenDest()) : 0;
                const int top = band ? band->ScreenTop() - band->ScrollTop() : 0;
                if (pixels <= 0 || band->ColLeft().empty() || middle.y() < top ||
                    middle.y() >= top + band->RowCount() * pixels)
                    continue;
                const TCellHit hit = grid.CellAtPos(*band, middle.x(), middle.y());
                const QRect cell = grid.CellRect(*band, hit.Col, hit.Row, true);
                if (cell.contains(middle))
                    CheckPlotRoom(PlaceOf(&grid) + QStringLiteral(" plot cell"), plot, cell, Sink);
                break;
            }
        }
    }
}

// What a chart writes among its series (a bar's name, a value) reads
// beside its axes' labels, which follow the screen's text size: at most
// two points smaller, so that a small bar may still hold its label.
void CheckPlotTexts(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    constexpr double LeastBelowAxes = 2.0;
    for (const TDrawnText& drawn : Recorder.Texts) {
        const auto* panel = dynamic_cast<const TPlotPanel*>(drawn.Widget);
        if (!panel || drawn.Text.trimmed().isEmpty() || !panel->isVisible() || panel->window() != &Window)
            continue;
        const TPlotFrame& plot = panel->Plot();
        const QRect rect = plot.PlotRect().ToQRect().translated(panel->mapTo(&Window, QPoint(0, 0)));
        if (!rect.contains(drawn.Box.center().toPoint()))
            continue;
        const TPlotAxis& axis = plot.AxisBottom().ShowLabels() ? plot.AxisBottom() : plot.AxisLeft();
        const double axes = PointSize(axis.LabelFont().Font);
        const double points = PointSize(drawn.Font);
        if (points < axes - LeastBelowAxes - 0.25)
            Sink.Add(lkUnevenSizes, PlaceOf(panel), drawn.Text,
                     QStringLiteral("drawn in the plot at %1 pt beside axis labels at %2 pt")
                         .arg(Tenths(points), Tenths(axes)));
    }
}

// A note under a table (a line of its foot) reads whole, at the size of
// the table's texts: it says what the table cannot, and a farm it names
// cut off or shrunk out of reading is what the reader looked for.
void CheckNotes(const TGridTextWatch& Cells, const TCheckSink& Sink)
{
    std::map<const TFairReport*, std::vector<double>> tableSizes;
    for (const TGridTextWatch::TGridText& text : Cells.Texts())
        if (text.Text.BandType == btData && !text.Text.Shown.trimmed().isEmpty())
            tableSizes[text.Grid].push_back(PointSize(text.Text.Font));
    std::set<QString> found;
    for (const TGridTextWatch::TGridText& text : Cells.Texts()) {
        const TDrawnCellText& note = text.Text;
        if (note.BandType != btFootNote || note.Whole.trimmed().isEmpty())
            continue;
        const QString place = PlaceOf(text.Grid) + QStringLiteral(" note row %1").arg(note.Row);
        if (!found.insert(place + QLatin1Char('\n') + note.Shown).second)
            continue;
        if (note.Shown.trimmed() != note.Whole.trimmed()) {
            Sink.Add(lkShrunk, place, note.Shown, QStringLiteral("a note cut from \"%1\"").arg(note.Whole));
            continue;
        }
        std::vector<double>& sizes = tableSizes[text.Grid];
        if (sizes.empty())
            continue;
        std::sort(sizes.begin(), sizes.end());
        const double table = sizes[sizes.size() / 2];
        const double points = PointSize(note.Font);
        if (points < table - 0.5)
            Sink.Add(lkShrunk, place, note.Shown,
                     QStringLiteral("a note drawn at %1 pt under a table at %2 pt")
                         .arg(Tenths(points), Tenths(table)));
    }
}

// The cell of a grid's shown group that a point of its paint panel lies in,
// and whether the view draws the cell itself, as it draws a chart.
std::optional<QRect> OwnerDrawnCellAt(TFairReport& Grid, QPoint Point)
{
    for (const TBandType type : {btGroupHeader, btColHeader, btData, btTotal, btFootNote}) {
        TFairReportBand* band = Grid.BandOf(Grid.SelGroup(), type);
        if (!band || band->ColLeft().empty() || band->RowCount() <= 0)
            continue;
        const int pixels = band->ScreenRowPixels(Grid.ScreenDest());
        const int top = band->ScreenTop() - band->ScrollTop();
        if (pixels <= 0 || Point.y() < top || Point.y() >= top + band->RowCount() * pixels)
            continue;
        const TCellHit hit = Grid.CellAtPos(*band, Point.x(), Point.y());
        const QRect rect = Grid.CellRect(*band, hit.Col, hit.Row, true);
        if (!rect.contains(Point))
            continue;
        TReportCellDraw cell(&Grid);
        cell.SetBandType(type);
        cell.SetGroup(Grid.SelGroup());
        cell.SetRow(hit.Row);
        cell.SetCol(hit.Col);
        cell.SetPreview(true);
        band->GetCell(cell);
        if (cell.OwnerDraw())
            return rect;
        return std::nullopt;
    }
    return std::nullopt;
}

// A chart's texts, its title first of all, lie across inside the chart: a
// title wider than its plot is fitted into the chart or shortened, not cut
// at its edge however little, where nothing scrolls to the rest of it. A
// chart is a plot panel, or a cell of a chart view's grid that the view
// draws itself.
void CheckChartTexts(QWidget& Window, const TTextRecorder& Recorder, const TCheckSink& Sink)
{
    for (const TDrawnText& drawn : Recorder.Texts) {
        const QWidget* widget = drawn.Widget;
        if (!widget || drawn.Text.trimmed().isEmpty() || !widget->isVisible() || widget->window() != &Window)
            continue;
        const QPoint offset = widget->mapTo(&Window, QPoint(0, 0));
        std::optional<QRect> chart;
        if (dynamic_cast<const TPlotPanel*>(widget) || dynamic_cast<const THistPanel*>(widget)) {
            chart = widget->rect();
        } else if (auto* grid = UpFrom<TFairReport>(widget);
                   grid && grid->PaintPanel() == widget && UpFrom<TFramePlotReport>(grid)) {
            chart = OwnerDrawnCellAt(*grid, (drawn.Box.center() - QPointF(offset)).toPoint());
        }
        if (!chart)
            continue;
        const QRectF room(chart->translated(offset));
        // Across: the room of a line's height over its letters cuts none.
        const QRectF& box = drawn.Box;
        const double past = std::max(room.left() - box.left(), box.right() - room.right());
        if (past > 0.5)
            Sink.Add(lkOutOfRoom, PlaceOf(widget) + QStringLiteral(" chart"), drawn.Text,
                     QStringLiteral("%1 px past its chart's edge, of %2 x %3 px")
                         .arg(Tenths(past))
                         .arg(chart->width())
                         .arg(chart->height()));
    }
}

// The width a list needs to show its longest item whole.
int WholeItemsWidth(const QAbstractItemView& View)
{
    QString longest;
    int indent = 0;
    int icon = View.iconSize().isValid() ? View.iconSize().width() : 16;
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&View)) {
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
            int depth = 0;
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            if ((*it)->text(0).length() > longest.length()) {
                longest = (*it)->text(0);
                indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
            }
        }
    } else if (const auto* list = qobject_cast<const QListWidget*>(&View)) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().length() > longest.length())
                longest = list->item(i)->text();
    } else {
        return 0;
    }
    if (longest.isEmpty())
        return 0;
    return indent + icon + View.fontMetrics().horizontalAdvance(longest) + 2 * View.frameWidth() + 16;
}

// Whether a widget, or one within it, scrolls across to show what it
// holds.
bool ScrollsAcross(const QWidget& Widget)
{
    for (const QScrollBar* bar : Widget.findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Horizontal && bar->isVisible() && bar->maximum() > 0)
            return true;
    return false;
}

// A splitter gives a list the room its items need, not the room its
// neighbour needs to show what it holds without scrolling.
void CheckSplitRoom(QWidget& Window, const TCheckSink& Sink)
{
    for (QSplitter* splitter : Window.findChildren<QSplitter*>()) {
        if (!splitter->isVisible() || splitter->window() != &Window ||
            splitter->orientation() != Qt::Horizontal)
            continue;
        for (int i = 0; i < splitter->count(); ++i) {
            const auto* list = qobject_cast<const QAbstractItemView*>(splitter->widget(i));
            if (!list || !list->isVisible())
                continue;
            const int need = WholeItemsWidth(*list);
            const int spare = list->width() - need;
            if (need <= 0 || spare < std::max(need / 2, 40))
                continue;
            for (int j = 0; j < splitter->count(); ++j) {
                const QWidget* other = splitter->widget(j);
                if (j == i || !other->isVisible() || !ScrollsAcross(*other))
                    continue;
                Sink.Add(lkRoomUnused, PlaceOf(list), QString(),
                         QStringLiteral("%1 px for items of %2 px beside %3 of %4 px, which scrolls across")
                             .arg(list->width())
                             .arg(need)
                             .arg(PlaceOf(other))
                             .arg(other->width()));
                break;
            }
        }
    }
}

} // namespace

void CheckReading(QWidget& Window, const TTextRecorder& Recorder, const TGridTextWatch& Cells,
                  std::vector<TLayoutFault>& Faults, const TLayoutFault& Where)
{
    const TCheckSink sink{Faults, Where};
    CheckTabs(Recorder, sink);
    CheckDisabledColours(Recorder, sink);
    CheckCellRoom(Cells, sink);
    CheckCaptionsApart(Window, Recorder, sink);
    CheckFieldFrames(Window, Recorder, sink);
    CheckEditorLabelSizes(Recorder, sink);
    CheckPlots(Window, sink);
    CheckPlotTexts(Window, Recorder, sink);
    CheckChartTexts(Window, Recorder, sink);
    CheckNotes(Cells, sink);
    CheckSplitRoom(Window, sink);
}
