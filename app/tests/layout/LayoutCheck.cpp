#include "app/tests/layout/LayoutCheck.h"

#include "app/tests/layout/LookChecks.h"
#include "app/tests/layout/ReadingChecks.h"
#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/FairReportGroup.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "controls/plot/HistPlot.h"
#include "controls/plot/LegendPanel.h"
#include "controls/plot/PlotLegend.h"
#include "controls/plot/PlotPanel.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/MenuPanel.h"
#include "lite/FrameLiteWizard.h"
#include "shell/tests/PrintTestTools.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <optional>
#include <set>

QString CheckName(TLayoutCheck Check)
{
    switch (Check) {
    case lkSmallText:
        return QStringLiteral("small text");
    case lkOutOfRoom:
        return QStringLiteral("out of its room");
    case lkOverlap:
        return QStringLiteral("overlap");
    case lkCovered:
        return QStringLiteral("covered");
    case lkTabCut:
        return QStringLiteral("tab cut");
    case lkReadsEnabled:
        return QStringLiteral("reads enabled");
    case lkNoRoom:
        return QStringLiteral("no room");
    case lkFieldFrame:
        return QStringLiteral("field frame");
    case lkMixedSizes:
        return QStringLiteral("mixed sizes");
    case lkRoomUnused:
        return QStringLiteral("room unused");
    case lkPrintCut:
        return QStringLiteral("printed cut");
    case lkReadAlike:
        return QStringLiteral("reads alike");
    case lkCollapsed:
        return QStringLiteral("collapsed");
    case lkCutBare:
        return QStringLiteral("cut bare");
    case lkShrunk:
        return QStringLiteral("shrunk");
    case lkFaint:
        return QStringLiteral("faint");
    case lkUnevenSizes:
        return QStringLiteral("uneven sizes");
    case lkMisplaced:
        return QStringLiteral("misplaced");
    case lkUnreachable:
        return QStringLiteral("cut off");
    case lkWidened:
        return QStringLiteral("widened");
    case lkPrintChanged:
        return QStringLiteral("changed by printing");
    case lkFieldOverlap:
        return QStringLiteral("fields overlap");
    }
    return {};
}

QString TLayoutFault::Line() const
{
    return QStringLiteral("%1 on %2 at %3: %4: %5: \"%6\" %7")
        .arg(View, Node, Setting, CheckName(Check), Place, Text, Detail);
}

// A widget as a failure names it: its class and its name.
static QString WidgetName(const QWidget* Widget)
{
    if (!Widget)
        return QStringLiteral("(nothing)");
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*Widget).name(), nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled)
                                            : QString::fromLatin1(typeid(*Widget).name());
    std::free(demangled);
    // A class of an unnamed namespace by its own name.
    name = name.section(QStringLiteral("::"), -1);
    if (!Widget->objectName().isEmpty())
        name += QLatin1Char(' ') + Widget->objectName();
    return name;
}

static QString ClassName(const QWidget* Widget)
{
    const QString name = WidgetName(Widget);
    return name.section(QLatin1Char(' '), 0, 0);
}

// Where a widget lies, as a failure names it: its own name, or its nearest
// named ancestor's and its class ("TreeView1/QWidget" for a tree's
// viewport), Qt's own inner names passed over.
QString PlaceOf(const QWidget* Widget)
{
    if (!Widget)
        return QStringLiteral("(nothing)");
    for (const QWidget* w = Widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        return w == Widget ? name : name + QLatin1Char('/') + ClassName(Widget);
    }
    return ClassName(Widget);
}

namespace {

// The widget and the nearest of its ancestors of a class.
template<class T> T* Up(const QWidget* Widget)
{
    for (QWidget* w = const_cast<QWidget*>(Widget); w; w = w->parentWidget())
        if (auto* found = dynamic_cast<T*>(w))
            return found;
    return nullptr;
}

// A wizard's page is read across without scrolling, as a form is: a word
// cut at the edge of its page, or of its list, reads as another word, and
// nothing says there is more to scroll to.
bool ReadsAcrossWhole(const QWidget* Widget)
{
    return Up<TFrameLiteWizard>(Widget) != nullptr;
}

QString PointerKey(const void* Pointer)
{
    return QString::number(reinterpret_cast<quintptr>(Pointer), 16);
}

bool IsElided(const QString& Text)
{
    return Text.contains(QChar(0x2026)) || Text.contains(QLatin1String("..."));
}

// Whether a drawn text could be the full text Full as cut: an ellipsis
// stands for what was left out, anywhere in it.
bool ShownFor(const QString& Drawn, const QString& Full)
{
    if (Drawn == Full)
        return true;
    QString stem = Drawn;
    stem.replace(QChar(0x2026), QLatin1String("..."));
    const qsizetype at = stem.indexOf(QLatin1String("..."));
    if (at < 0)
        return Full.startsWith(Drawn) && !Drawn.isEmpty();
    const QString head = stem.left(at);
    const QString tail = stem.mid(at + 3);
    return Full.length() >= head.length() + tail.length() && Full.startsWith(head) && Full.endsWith(tail);
}

// A font's size in points; one given in pixels on the screen's dots per
// inch.
double PointsOf(const QFont& Font)
{
    if (Font.pointSizeF() > 0)
        return Font.pointSizeF();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Font.pixelSize() * 72.0 / (screen ? screen->logicalDotsPerInchY() : 96.0);
}

// A cell of a grid under a point of its paint panel, as the last drawing
// placed its bands.
struct TGridCell
{
    TFairReportBand* Band = nullptr;
    int Group = 0;
    int Col = 0;
    int Row = 0;
    QRect Rect;
};

std::optional<TGridCell> GridCellAt(TFairReport& Grid, QPoint Point, const QRectF& Clip = {})
{
    std::vector<std::pair<int, TFairReportBand*>> bands;
    for (int g = 0; g < Grid.GroupCount(); ++g) {
        if (Grid.Paging() != rpScroll && g != Grid.SelGroup())
            continue;
        for (TBandType type : {btGroupHeader, btColHeader, btData, btTotal, btFootNote})
            if (TFairReportBand* band = Grid.BandOf(g, type))
                bands.emplace_back(g, band);
    }
    bands.emplace_back(Grid.SelGroup(), &Grid.FootNote());
    std::optional<TGridCell> found;
    for (const auto& [group, band] : bands) {
        const std::vector<int>& left = band->ColLeft();
        const std::vector<int>& right = band->ColRight();
        if (left.empty() || right.size() != left.size() || band->RowCount() <= 0)
            continue;
        const int pixels = band->PixelsPerRow(Grid.ScreenDest());
        const int top = band->ScreenTop() - band->ScrollTop();
        if (pixels <= 0 || Point.y() < top || Point.y() >= top + band->RowCount() * pixels)
            continue;
        // A band scrolled under the one above draws its rows in its own
        // room: a text clipped elsewhere is another band's.
        if (!Clip.isEmpty() &&
            (Clip.bottom() <= band->ScreenTop() + 1 || Clip.top() >= top + band->RowCount() * pixels - 1))
            continue;
        if (Point.x() < left.front() || Point.x() > right.back())
            continue;
        const TCellHit hit = Grid.CellAtPos(*band, Point.x(), Point.y());
        const QRect rect = Grid.CellRect(*band, hit.Col, hit.Row, true);
        if (rect.adjusted(0, 0, 1, 1).contains(Point))
            found = TGridCell{band, group, hit.Col, hit.Row, rect};
    }
    return found;
}

// What a cell says through the grid's cell protocol: its text, and the
// prefix and suffix drawn beside it in boxes of their own.
struct TCellTexts
{
    QString Text;
    QString Prefix;
    QString Suffix;
};

TCellTexts CellTexts(TFairReport& Grid, const TGridCell& Cell)
{
    TReportCellDraw cell(&Grid);
    cell.SetBandType(Cell.Band->BandType());
    cell.SetGroup(Cell.Group);
    cell.SetRow(Cell.Row);
    cell.SetCol(Cell.Col);
    cell.SetPreview(true);
    Cell.Band->GetCell(cell);
    if (cell.OwnerDraw())
        return {};
    return {cell.Text(), cell.Prefix(), cell.Suffix()};
}

// A text as the checks read it.
struct TText
{
    const TDrawnText* Drawn = nullptr;
    // The room it had: the grid cell's, else the widget's clip.
    QRectF Room;
    // Where it lies: its widget, or its grid's column or header row; and
    // its cell's row or column besides.
    QString Place;
    QString Cell;
    // The full text where the widget knows it, and the texts of the same
    // row, column, bar or list it must not read like.
    QString Full;
    QString Group;
    bool Cut = false;
    // What of its box shows: the part inside the widget's and the
    // painter's clip.
    QRectF Shown;
    // Its widget scrolls to what lies beyond its clip, across or down.
    bool ScrollsAcross = false;
    bool ScrollsDown = false;
    bool Hidden = false;
    QString CoveredBy;
    double Covered = 0;
};

// Whether a tab bar shows its scroll buttons: it scrolls to the tabs past
// its edges.
bool TabsScroll(const QTabBar& Tabs)
{
    for (const QAbstractButton* button : Tabs.findChildren<QAbstractButton*>())
        if (button->isVisible())
            return true;
    return false;
}

// The full texts a widget offers for the texts it draws, and the group
// in which two of them must not read alike.
void Describe(TText& Text, QWidget& Window, std::map<QString, QStringList>& Fulls)
{
    const QWidget* widget = Text.Drawn->Widget;
    const QString& drawn = Text.Drawn->Text;
    if (!widget)
        return;
    if (auto* grid = Up<TFairReport>(widget); grid && grid->PaintPanel() == widget) {
        const QPoint offset = widget->mapTo(&Window, QPoint(0, 0));
        const QRectF& box = Text.Drawn->Box;
        const QPoint anchor = (QPointF(box.left() + 1, box.center().y()) - QPointF(offset)).toPoint();
        if (const std::optional<TGridCell> cell =
                GridCellAt(*grid, anchor, Text.Drawn->Room.translated(-offset))) {
            // A cell's room is its own, whatever scrolls around the grid.
            Text.Room = QRectF(cell->Rect.translated(offset)).adjusted(0, 0, 1, 1);
            Text.ScrollsAcross = false;
            Text.ScrollsDown = false;
            const TCellTexts texts = CellTexts(*grid, *cell);
            Text.Full = drawn == texts.Prefix || drawn == texts.Suffix ? drawn : texts.Text;
            const TBandType type = cell->Band->BandType();
            const bool column = type == btData || type == btTotal;
            Text.Group = QStringLiteral("grid %1 group %2 band %3 %4 %5")
                             .arg(PointerKey(grid))
                             .arg(cell->Group)
                             .arg(int(type))
                             .arg(column ? QStringLiteral("column") : QStringLiteral("row"))
                             .arg(column ? cell->Col : cell->Row);
            const QString band = type == btData          ? QStringLiteral("data")
                                 : type == btTotal       ? QStringLiteral("total")
                                 : type == btColHeader   ? QStringLiteral("column header")
                                 : type == btGroupHeader ? QStringLiteral("group header")
                                                         : QStringLiteral("footnote");
            Text.Place = column ? QStringLiteral("%1 %2 column %3").arg(PlaceOf(grid), band).arg(cell->Col)
                                : QStringLiteral("%1 %2 row %3").arg(PlaceOf(grid), band).arg(cell->Row);
            Text.Cell = column ? QStringLiteral(", row %1").arg(cell->Row)
                               : QStringLiteral(", column %1").arg(cell->Col);
            Text.Cut = !Text.Full.isEmpty() && drawn != Text.Full;
            if (Text.Full.isEmpty())
                Text.Group.clear();
        }
        return;
    }
    QStringList fulls;
    QString group;
    if (auto* item = Up<TButtonBarItem>(widget)) {
        group = QStringLiteral("bar ") + PointerKey(item->parentWidget());
        Text.Full = item->Caption();
    } else if (auto* menu = Up<TMenuPanel>(widget)) {
        group = QStringLiteral("menu ") + PointerKey(menu);
        for (int i = 0; i < menu->Count(); ++i)
            fulls << menu->Items(i)->Caption();
    } else if (auto* tabs = Up<QTabBar>(widget)) {
        group = QStringLiteral("tabs ") + PointerKey(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            fulls << tabs->tabText(i);
        Text.ScrollsAcross = TabsScroll(*tabs);
    } else if (auto* legend = Up<TLegendPanel>(widget)) {
        group = QStringLiteral("legend ") + PointerKey(legend);
        const TLegendColorList& colors = legend->Legend().ColorList();
        for (int i = 0; i < colors.Count(); ++i)
            fulls << colors.Captions(i);
    } else if (auto* tree = Up<QTreeWidget>(widget)) {
        group = QStringLiteral("tree ") + PointerKey(tree);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            fulls << (*it)->text(0);
    } else if (auto* list = Up<QListWidget>(widget)) {
        group = QStringLiteral("list ") + PointerKey(list);
        for (int i = 0; i < list->count(); ++i)
            fulls << list->item(i)->text();
    }
    if (!group.isEmpty()) {
        Text.Group = group;
        if (!fulls.isEmpty())
            Fulls[group] = fulls;
    }
    if (!Text.Full.isEmpty())
        Text.Cut = drawn != Text.Full;
    else
        Text.Cut = IsElided(drawn) && !fulls.contains(drawn);
}

// The part of a widget its parents leave in sight, in the window's pixels.
QRect ShownRect(const QWidget& Widget, const QWidget& Window)
{
    QRect rect(Widget.mapTo(&Window, QPoint(0, 0)), Widget.size());
    for (const QWidget* up = Widget.parentWidget(); up && !Widget.isWindow(); up = up->parentWidget()) {
        rect &= QRect(up->mapTo(&Window, QPoint(0, 0)), up->size());
        if (up == &Window)
            break;
    }
    return rect;
}

// A tab bar's scroll buttons, which lie over its tabs to reach them.
bool ScrollsTabs(const QWidget* Widget)
{
    return Widget && qobject_cast<const QTabBar*>(Widget->parentWidget());
}

// How much of each text later painting covers, sampled on a grid of points
// over its box: a text wholly covered is out of sight; one partly covered
// is cut by what lies over it.
void FindCovers(std::vector<TText>& Texts, const std::vector<TDrawnFill>& Fills)
{
    constexpr int Across = 8;
    constexpr int Down = 3;
    for (TText& text : Texts) {
        const QRectF& box = text.Shown;
        if (box.width() < 1 || box.height() < 1) {
            text.Hidden = true;
            continue;
        }
        // The fills painted after the text over any of its box.
        std::vector<const TDrawnFill*> over;
        for (const TDrawnFill& fill : Fills)
            if (fill.Order > text.Drawn->Order && fill.Widget != text.Drawn->Widget &&
                fill.Box.intersects(box) && !ScrollsTabs(fill.Widget))
                over.push_back(&fill);
        std::map<const QWidget*, int> byWidget;
        int covered = 0;
        for (int i = 0; i < Across && !over.empty(); ++i) {
            for (int j = 0; j < Down; ++j) {
                const QPointF point(box.left() + box.width() * (i + 0.5) / Across,
                                    box.top() + box.height() * (j + 0.5) / Down);
                for (const TDrawnFill* fill : over) {
                    if (!fill->Box.contains(point))
                        continue;
                    ++covered;
                    ++byWidget[fill->Widget];
                    break;
                }
            }
        }
        text.Covered = double(covered) / (Across * Down);
        text.Hidden = text.Covered >= 0.9;
        if (!byWidget.empty()) {
            const auto most =
                std::max_element(byWidget.begin(), byWidget.end(),
                                 [](const auto& A, const auto& B) { return A.second < B.second; });
            text.CoveredBy = PlaceOf(most->first);
        }
    }
}

QString Px(double Value)
{
    return QString::number(std::round(Value * 10) / 10);
}

// The texts' checks: size, room, overlap, cover and reading alike.
void CheckTexts(std::vector<TText>& Texts, const std::map<QString, QStringList>& Fulls,
                std::vector<TLayoutFault>& Faults, const TLayoutFault& Where)
{
    const auto fault = [&](TLayoutCheck Check, const TText& Text, const QString& Detail) {
        TLayoutFault f = Where;
        f.Check = Check;
        f.Place = Text.Place;
        f.Text = Text.Drawn->Text;
        f.Detail = Detail + Text.Cell;
        Faults.push_back(f);
    };
    for (const TText& text : Texts) {
        if (text.Hidden || text.Drawn->Text.trimmed().isEmpty())
            continue;
        const TDrawnText& drawn = *text.Drawn;
        const double points = PointsOf(drawn.Font);
        if (points < SmallestTextPoints)
            fault(lkSmallText, text, QStringLiteral("drawn at %1 pt").arg(Px(points)));
        // A line edit scrolls its text within its box as the caret moves.
        const bool scrolls = Up<QLineEdit>(drawn.Widget) != nullptr;
        if (!text.Cut && !scrolls && !text.Room.isEmpty()) {
            const QRectF room = text.Room.adjusted(-2, -2, 2, 2);
            const QRectF& box = drawn.Box;
            const double across = std::max(room.left() - box.left(), box.right() - room.right());
            const double down = std::max(room.top() - box.top(), box.bottom() - room.bottom());
            if ((across > 0 && !text.ScrollsAcross) || (down > 0 && !text.ScrollsDown)) {
                const double past = std::max(across, down);
                fault(lkOutOfRoom, text, QStringLiteral("reaches %1 px out").arg(Px(past)));
            }
        }
        if (text.Covered >= 0.1)
            fault(lkCovered, text,
                  QStringLiteral("%1% under %2").arg(qRound(text.Covered * 100)).arg(text.CoveredBy));
    }

    // Overlaps, swept from the top down.
    std::vector<const TText*> shown;
    for (const TText& text : Texts)
        if (!text.Hidden && !text.Drawn->Text.trimmed().isEmpty())
            shown.push_back(&text);
    std::sort(shown.begin(), shown.end(),
              [](const TText* A, const TText* B) { return A->Shown.top() < B->Shown.top(); });
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TDrawnText& a = *shown[i]->Drawn;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const TDrawnText& b = *shown[j]->Drawn;
            if (shown[j]->Shown.top() >= shown[i]->Shown.bottom())
                break;
            if (a.Text == b.Text && (a.Point - b.Point).manhattanLength() < 0.5)
                continue;
            const QRectF both = shown[i]->Shown.intersected(shown[j]->Shown);
            if (both.width() > 1.5 && both.height() > 2)
                fault(lkOverlap, *shown[i],
                      QStringLiteral("and %1: \"%2\" overlap by %3 x %4 px")
                          .arg(shown[j]->Place, b.Text, Px(both.width()), Px(both.height())));
        }
    }

    // Two full texts cut to read the same in one group.
    std::map<QString, std::map<QString, std::set<QString>>> groups;
    std::map<QString, std::map<QString, int>> drawnCount;
    for (const TText& text : Texts) {
        if (text.Group.isEmpty() || !text.Cut)
            continue;
        const QString& drawn = text.Drawn->Text;
        ++drawnCount[text.Group][drawn];
        if (!text.Full.isEmpty()) {
            groups[text.Group][drawn].insert(text.Full);
            continue;
        }
        const auto fulls = Fulls.find(text.Group);
        if (fulls == Fulls.end())
            continue;
        for (const QString& full : fulls->second)
            if (ShownFor(drawn, full))
                groups[text.Group][drawn].insert(full);
    }
    for (const auto& [group, shownTexts] : groups) {
        for (const auto& [drawn, fulls] : shownTexts) {
            if (fulls.size() < 2 || drawnCount[group][drawn] < 2)
                continue;
            QStringList names;
            for (const QString& full : fulls)
                names << QLatin1Char('"') + full + QLatin1Char('"');
            const auto place =
                std::find_if(Texts.begin(), Texts.end(), [&, group = group, &drawn = drawn](const TText& T) {
                    return T.Group == group && T.Drawn->Text == drawn;
                });
            fault(lkReadAlike, *place, QStringLiteral("shown for %1").arg(names.join(QStringLiteral(", "))));
        }
    }
}

// A text's letters alone, for comparing the lines a caption is broken
// into with the caption.
QString LettersOf(const QString& Text)
{
    QString letters;
    for (const QChar c : Text)
        if (!c.isSpace())
            letters += c;
    return letters;
}

// An item of a list as it is drawn: its blanks and the mark of a disabled
// item left out.
QString ItemAsDrawn(const QString& Item)
{
    const QString text = Item.trimmed();
    return text.startsWith(QLatin1Char('$')) ? text.mid(1) : text;
}

// The grid cell a text was drawn in, and a key naming the cell.
struct TTextCell
{
    TFairReport* Grid = nullptr;
    TGridCell Cell;
    QString Key;
};

std::optional<TTextCell> CellOfText(const TText& Text, const QWidget& Window)
{
    const QWidget* widget = Text.Drawn->Widget;
    TFairReport* grid = widget ? Up<TFairReport>(widget) : nullptr;
    if (!grid || grid->PaintPanel() != widget)
        return std::nullopt;
    const QPoint offset = widget->mapTo(&Window, QPoint(0, 0));
    const QRectF& box = Text.Drawn->Box;
    // A turned text stands on the middle of its cell, whatever its width;
    // one along the line starts in it.
    const QPointF start = Text.Drawn->Turned ? box.center() : QPointF(box.left() + 1, box.center().y());
    const std::optional<TGridCell> cell =
        GridCellAt(*grid, (start - QPointF(offset)).toPoint(), Text.Drawn->Room.translated(-offset));
    if (!cell)
        return std::nullopt;
    return TTextCell{grid, *cell,
                     QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(PointerKey(grid))
                         .arg(cell->Group)
                         .arg(int(cell->Band->BandType()))
                         .arg(cell->Row)
                         .arg(cell->Col)};
}

// A cell's text through the grid's cell protocol, also where the view
// draws the cell itself.
QString AskedText(TFairReport& Grid, const TGridCell& Cell)
{
    TReportCellDraw cell(&Grid);
    cell.SetBandType(Cell.Band->BandType());
    cell.SetGroup(Cell.Group);
    cell.SetRow(Cell.Row);
    cell.SetCol(Cell.Col);
    cell.SetPreview(true);
    Cell.Band->GetCell(cell);
    return cell.Text();
}

// The item of a tree or list a text was drawn for, and the item's text.
std::optional<std::pair<const void*, QString>> ItemOfText(const TText& Text, const QWidget& Window)
{
    const QWidget* widget = Text.Drawn->Widget;
    if (!widget)
        return std::nullopt;
    const QPoint at = widget->mapFrom(&Window, Text.Drawn->Box.center().toPoint());
    if (auto* tree = Up<QTreeWidget>(widget); tree && tree->viewport() == widget) {
        if (const QTreeWidgetItem* item = tree->itemAt(at))
            return std::pair<const void*, QString>(item, item->text(0));
    } else if (auto* list = Up<QListWidget>(widget); list && list->viewport() == widget) {
        if (const QListWidgetItem* item = list->itemAt(at))
            return std::pair<const void*, QString>(item, item->text());
    }
    return std::nullopt;
}

// Texts cut with nothing to show it: a text cut short ends in "...", or is
// one of the lines its caption is broken into between words. A text written
// turned keeps its lines' width inside its room across, or is sliced along
// its length.
void CheckCutMarks(const std::vector<TText>& Texts, const QWidget& Window, std::vector<TLayoutFault>& Faults,
                   const TLayoutFault& Where)
{
    const auto fault = [&](TLayoutCheck Check, const TText& Text, const QString& Detail) {
        TLayoutFault f = Where;
        f.Check = Check;
        f.Place = Text.Place;
        f.Text = Text.Drawn->Text;
        f.Detail = Detail + Text.Cell;
        Faults.push_back(f);
    };
    // Each text's whole caption where it is known, and what its cell (or
    // its widget) drew of that caption in all.
    struct TWhole
    {
        QString Full;
        QString Key;
    };
    std::vector<TWhole> wholes(Texts.size());
    std::map<QString, QString> drawnOf;
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        const TText& text = Texts[i];
        TWhole& whole = wholes[i];
        if (const std::optional<TTextCell> cell = CellOfText(text, Window)) {
            whole.Key = cell->Key;
            whole.Full = !text.Full.isEmpty() ? text.Full : AskedText(*cell->Grid, cell->Cell);
        } else if (const std::optional<std::pair<const void*, QString>> item = ItemOfText(text, Window)) {
            whole.Key = PointerKey(item->first);
            whole.Full = ItemAsDrawn(item->second);
        } else if (!text.Full.isEmpty()) {
            whole.Key = PointerKey(text.Drawn->Widget);
            whole.Full = text.Full;
        }
        if (!whole.Full.isEmpty())
            drawnOf[whole.Key] += text.Drawn->Text;
    }
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        const TText& text = Texts[i];
        const QString& drawn = text.Drawn->Text;
        if (drawn.trimmed().isEmpty())
            continue;
        if (text.Drawn->Turned && text.Drawn->Widget) {
            // Its room is its cell's in a grid; only a room in sight counts.
            QRectF room = text.Room;
            if (const std::optional<TTextCell> cell = CellOfText(text, Window))
                room = QRectF(cell->Cell.Rect.translated(text.Drawn->Widget->mapTo(&Window, QPoint(0, 0))))
                           .adjusted(0, 0, 1, 1);
            const QRect sight = ShownRect(*text.Drawn->Widget, Window);
            const bool seen =
                room.left() < sight.right() && room.right() > sight.left() &&
                std::min(room.bottom(), double(sight.bottom())) - std::max(room.top(), double(sight.top())) >=
                    1;
            const QRectF& box = text.Drawn->Box;
            const double across = std::max(room.left() - box.left(), box.right() - room.right());
            if (seen && !room.isEmpty() && across > 1.5)
                fault(lkOutOfRoom, text,
                      QStringLiteral("turned, %1 px across in %2 px: sliced along its length")
                          .arg(Px(box.width()), Px(room.width())));
        }
        if (text.Hidden || IsElided(drawn))
            continue;
        if (const QString& full = wholes[i].Full; !full.isEmpty()) {
            // The letters drawn are the caption's first ones, and fewer.
            const QString shown = LettersOf(drawnOf[wholes[i].Key]);
            const QString letters = LettersOf(full);
            if (drawn.trimmed() != full && shown.length() < letters.length() && letters.startsWith(shown))
                fault(lkCutBare, text, QStringLiteral("cut from \"%1\" with no \"...\"").arg(full));
        }
    }
}

// The selected cell of each grid reads as its row does: its text is drawn
// at the size of the texts beside it, and a number in it whole.
void CheckSelectedCells(const std::vector<TText>& Texts, const QWidget& Window,
                        std::vector<TLayoutFault>& Faults, const TLayoutFault& Where)
{
    struct TRowTexts
    {
        std::vector<const TText*> Selected;
        std::vector<double> Others;
    };
    std::map<QString, TRowTexts> rows;
    for (const TText& text : Texts) {
        if (text.Hidden || text.Drawn->Text.trimmed().isEmpty())
            continue;
        const std::optional<TTextCell> at = CellOfText(text, Window);
        if (!at)
            continue;
        const TGridCell& cell = at->Cell;
        const TBandType type = cell.Band->BandType();
        TRowTexts& row = rows[QStringLiteral("%1 %2 %3 %4")
                                  .arg(PointerKey(at->Grid))
                                  .arg(cell.Group)
                                  .arg(int(type))
                                  .arg(cell.Row)];
        if (at->Grid->IsSelected(cell.Group, type, cell.Row, cell.Col))
            row.Selected.push_back(&text);
        else
            row.Others.push_back(PointsOf(text.Drawn->Font));
    }
    for (auto& [key, row] : rows) {
        if (row.Selected.empty() || row.Others.empty())
            continue;
        std::sort(row.Others.begin(), row.Others.end());
        const double beside = row.Others[row.Others.size() / 2];
        for (const TText* text : row.Selected) {
            TLayoutFault f = Where;
            f.Check = lkShrunk;
            f.Place = text->Place;
            f.Text = text->Drawn->Text;
            const double points = PointsOf(text->Drawn->Font);
            bool number = false;
            text->Full.toDouble(&number);
            if (points < beside - 0.5)
                f.Detail =
                    QStringLiteral("selected, drawn at %1 pt beside %2 pt").arg(Px(points), Px(beside));
            else if (number && text->Drawn->Text != text->Full)
                f.Detail = QStringLiteral("selected, shown for %1").arg(text->Full);
            else
                continue;
            f.Detail += text->Cell;
            Faults.push_back(f);
        }
    }
}

// The longest text a list shows, and how far in it starts.
struct TListNeed
{
    QString Longest;
    int Indent = 0;
    int Icon = 0;
};

// The width a list needs to show its picture and the first letters of its
// longest item; 0 for a list with nothing in it.
int NeededWidth(const TListNeed& Need, const QFontMetrics& Metrics)
{
    if (Need.Longest.isEmpty())
        return 0;
    const QString letters = Need.Longest.left(TUsableSizes::ListLetters);
    return Need.Indent + Need.Icon + Metrics.horizontalAdvance(letters) + 8;
}

// Trees, lists, grids and plots too small to use.
void CheckPanes(QWidget& Window, std::vector<TLayoutFault>& Faults, const TLayoutFault& Where)
{
    const auto fault = [&](const QWidget* Widget, const QString& Detail) {
        TLayoutFault f = Where;
        f.Check = lkCollapsed;
        f.Place = PlaceOf(Widget);
        f.Detail = Detail;
        Faults.push_back(f);
    };
    for (QWidget* widget : Window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &Window)
            continue;
        if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            TListNeed need;
            need.Icon = tree->iconSize().isValid() ? tree->iconSize().width() : 16;
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                int depth = 0;
                for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                    ++depth;
                const QString text = (*it)->text(0).trimmed();
                if (text.length() > need.Longest.length()) {
                    need.Longest = text;
                    need.Indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
                }
            }
            const int needed = NeededWidth(need, tree->fontMetrics());
            if (tree->viewport()->width() < needed)
                fault(tree, QStringLiteral("%1 px wide shows less than \"%2\" (%3 px)")
                                .arg(tree->viewport()->width())
                                .arg(need.Longest.left(TUsableSizes::ListLetters))
                                .arg(needed));
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            TListNeed need;
            need.Icon = list->iconSize().isValid() ? list->iconSize().width() : 0;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().length() > need.Longest.length())
                    need.Longest = list->item(i)->text();
            const int needed = NeededWidth(need, list->fontMetrics());
            if (list->viewport()->width() < needed)
                fault(list, QStringLiteral("%1 px wide shows less than \"%2\" (%3 px)")
                                .arg(list->viewport()->width())
                                .arg(need.Longest.left(TUsableSizes::ListLetters))
                                .arg(needed));
        } else if (auto* menu = dynamic_cast<TMenuPanel*>(widget)) {
            TListNeed need;
            need.Icon = 16;
            for (int i = 0; i < menu->Count(); ++i)
                if (menu->Items(i)->Caption().length() > need.Longest.length())
                    need.Longest = menu->Items(i)->Caption();
            const int needed = NeededWidth(need, menu->fontMetrics());
            if (menu->width() < needed)
                fault(menu, QStringLiteral("%1 px wide shows less than \"%2\" (%3 px)")
                                .arg(menu->width())
                                .arg(need.Longest.left(TUsableSizes::ListLetters))
                                .arg(needed));
        } else if (dynamic_cast<TPlotPanel*>(widget) || dynamic_cast<THistPanel*>(widget)) {
            if (widget->width() < TUsableSizes::PlotWidth || widget->height() < TUsableSizes::PlotHeight)
                fault(widget, QStringLiteral("%1 x %2 px, less than %3 x %4")
                                  .arg(widget->width())
                                  .arg(widget->height())
                                  .arg(TUsableSizes::PlotWidth)
                                  .arg(TUsableSizes::PlotHeight));
        } else if (auto* grid = dynamic_cast<TFairReport*>(widget)) {
            const QWidget* panel = grid->PaintPanel();
            const int row = std::max(grid->Data().PixelsPerRow(grid->ScreenDest()), 1);
            if (panel->width() < 4 * row || panel->height() < TUsableSizes::GridRows * row)
                fault(grid, QStringLiteral("%1 x %2 px, less than %3 rows of %4 px")
                                .arg(panel->width())
                                .arg(panel->height())
                                .arg(TUsableSizes::GridRows)
                                .arg(row));
        }
    }
}

// Whether a widget is a thing a user reads or works: what must be reached.
bool IsLeafOfUse(const QWidget* Widget)
{
    const QWidget* w = Widget;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || dynamic_cast<const TEditPanel*>(w) ||
           dynamic_cast<const TFairReport*>(w) || dynamic_cast<const TPlotPanel*>(w) ||
           dynamic_cast<const THistPanel*>(w) || dynamic_cast<const TLegendPanel*>(w) ||
           dynamic_cast<const TButtonBarItem*>(w) || dynamic_cast<const TMenuPanel*>(w);
}

// Widgets cut off by a parent that offers no scroll bar to reach the rest.
void CheckReach(QWidget& Window, std::vector<TLayoutFault>& Faults, const TLayoutFault& Where)
{
    for (QWidget* widget : Window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != &Window || widget->width() <= 0 ||
            widget->height() <= 0 || !IsLeafOfUse(widget))
            continue;
        // Inside a widget of use (an editor inside its field) the field
        // answers for it.
        bool inner = false;
        for (const QWidget* up = widget->parentWidget(); up && up != &Window; up = up->parentWidget())
            if (IsLeafOfUse(up) && !qobject_cast<const QAbstractItemView*>(up))
                inner = true;
        if (inner)
            continue;
        QRect rect(QPoint(0, 0), widget->size());
        const QWidget* child = widget;
        for (const QWidget* up = widget->parentWidget(); up; child = up, up = up->parentWidget()) {
            rect.translate(child->pos());
            if (child->isWindow())
                break;
            const QRect room(QPoint(0, 0), up->size());
            bool scrollsAcross = false;
            bool scrollsDown = false;
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
                area && area->viewport() == up) {
                scrollsAcross =
                    area->horizontalScrollBar()->isVisible() && area->horizontalScrollBar()->maximum() > 0;
                scrollsDown =
                    area->verticalScrollBar()->isVisible() && area->verticalScrollBar()->maximum() > 0;
            }
            if (ReadsAcrossWhole(up))
                scrollsAcross = false;
            const bool cutAcross =
                !scrollsAcross && (rect.left() < room.left() - 1 || rect.right() > room.right() + 1);
            const bool cutDown =
                !scrollsDown && (rect.top() < room.top() - 1 || rect.bottom() > room.bottom() + 1);
            if (cutAcross || cutDown) {
                TLayoutFault f = Where;
                f.Check = lkUnreachable;
                f.Place = PlaceOf(widget);
                if (auto* label = qobject_cast<const QLabel*>(widget))
                    f.Text = label->text();
                else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
                    f.Text = button->text();
                else if (auto* field = dynamic_cast<const TEditPanel*>(widget))
                    f.Text = field->Caption();
                f.Detail = QStringLiteral("at (%1, %2) %3 x %4 in %5 of %6 x %7")
                               .arg(rect.left())
                               .arg(rect.top())
                               .arg(rect.width())
                               .arg(rect.height())
                               .arg(PlaceOf(up))
                               .arg(room.width())
                               .arg(room.height());
                Faults.push_back(f);
                break;
            }
            if (up == &Window)
                break;
            // What lies outside a scrolling viewport is reached by
            // scrolling; the viewport itself must still lie in view.
            if (scrollsAcross || scrollsDown)
                rect = rect.intersected(room);
        }
    }
}

} // namespace

QString LayoutPlace(const QWidget* Widget)
{
    return PlaceOf(Widget);
}

double LayoutPoints(const QFont& Font)
{
    return PointsOf(Font);
}

std::vector<TLayoutFault> CheckLayout(QWidget& Window, const QString& View, const QString& Node,
                                      const QString& Setting)
{
    TLayoutFault where;
    where.View = View;
    where.Node = Node;
    where.Setting = Setting;

    TTextRecorder recorder;
    const TGridTextWatch cells(Window);
    Window.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

    std::vector<TText> texts;
    texts.reserve(recorder.Texts.size());
    std::map<QString, QStringList> fulls;
    for (const TDrawnText& drawn : recorder.Texts) {
        TText text;
        text.Drawn = &drawn;
        // The widget's own rectangle as its parents leave it in sight, cut
        // by the painter's clip.
        text.Room = drawn.Widget ? QRectF(ShownRect(*drawn.Widget, Window)) : QRectF();
        if (!drawn.Room.isEmpty())
            text.Room = text.Room.isEmpty() ? drawn.Room : text.Room.intersected(drawn.Room);
        text.Shown = drawn.Box.intersected(text.Room);
        text.Place = PlaceOf(drawn.Widget);
        if (auto* area = Up<QAbstractScrollArea>(drawn.Widget);
            area && drawn.Widget &&
            (area->viewport() == drawn.Widget || area->viewport()->isAncestorOf(drawn.Widget))) {
            text.ScrollsAcross = area->horizontalScrollBar()->isVisible();
            text.ScrollsDown = area->verticalScrollBar()->isVisible();
        }
        if (ReadsAcrossWhole(drawn.Widget))
            text.ScrollsAcross = false;
        Describe(text, Window, fulls);
        texts.push_back(text);
    }
    FindCovers(texts, recorder.Fills);

    std::vector<TLayoutFault> faults;
    CheckTexts(texts, fulls, faults, where);
    CheckReading(Window, recorder, cells, faults, where);
    CheckCutMarks(texts, Window, faults, where);
    CheckSelectedCells(texts, Window, faults, where);
    CheckLooks(Window, recorder, faults, where);
    CheckPanes(Window, faults, where);
    CheckReach(Window, faults, where);
    return faults;
}
