#include "views/pasture/ViewTools.h"

#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/fields/EditPanel.h"
#include "shell/frames/FrameReport.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

TCellEvent ViewCellHandler(std::function<void(TReportCell&)> Get)
{
    if (!Get)
        return {};
    return [Get = std::move(Get)](TFairReport*, TReportCell& ACell) { Get(ACell); };
}

std::function<void(TFairReport*, TReportCellDraw&)>
ViewDrawHandler(std::function<void(TReportCellDraw&)> Draw)
{
    if (!Draw)
        return {};
    return [Draw = std::move(Draw)](TFairReport*, TReportCellDraw& ACell) { Draw(ACell); };
}

} // namespace

void DetachControls(QWidget& View)
{
    for (QObject* child : View.findChildren<QObject*>())
        QObject::disconnect(child, nullptr, &View, nullptr);
    // The fields are no Q_OBJECT classes: found by their C++ class.
    for (QWidget* child : View.findChildren<QWidget*>())
        if (auto* field = dynamic_cast<TEditPanel*>(child))
            field->SetOnValidate({});
}

QToolButton* ViewToolButton(QWidget* Parent, const char* Name, const QString& Hint, const QIcon& Icon)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(Hint);
    button->setIcon(Icon);
    button->setAutoRaise(true);
    return button;
}

void PutCommandsFirst(QToolBar& Toolbar, std::initializer_list<QToolButton*> Buttons)
{
    QAction* first = Toolbar.actions().value(0);
    for (QToolButton* button : Buttons) {
        Toolbar.insertWidget(first, button)->setObjectName(button->objectName());
        Toolbar.insertSeparator(first);
    }
}

void PutMapAndTableOnPages(TFrameReport& View, QTabWidget& Pages, QWidget& MapSheet, QWidget& TableSheet,
                           const QString& MapCaption, QWidget& Map, QWidget& MapFocus)
{
    View.FrameLayout()->removeWidget(View.PanelFrame());
    Pages.setObjectName(QStringLiteral("PageControl1"));
    Pages.setDocumentMode(true);
    MapSheet.setObjectName(QStringLiteral("TabSheetMap"));
    TableSheet.setObjectName(QStringLiteral("TabSheetTable"));
    Pages.addTab(&MapSheet, MapCaption);
    Pages.addTab(&TableSheet, QStringLiteral("Table"));
    auto* tableLayout = new QVBoxLayout(&TableSheet);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(View.PanelFrame());
    View.FrameLayout()->addWidget(&Pages, 1);

    auto* mapLayout = new QVBoxLayout(&MapSheet);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addWidget(&Map);
    QObject::connect(&Pages, &QTabWidget::currentChanged, &View, [&MapFocus](int Index) {
        if (Index == 0)
            MapFocus.setFocus();
    });
}

void SetUpMapTableReport(TFairReport& Report, const TMapTableReport& Layout)
{
    Report.SetPaging(rpNone);
    Report.SetGroupCount(2);
    Report.GroupHeader().SetRowCount(0);
    Report.SetReadOnly(true);

    TFairReportGroup& plot = Report.Groups(Layout.PlotGroup);
    plot.SetCaption(QStringLiteral("Plot"));
    plot.SetIsPlot(true);
    plot.SetIncludeWhenExporting(false);
    plot.ColHeader().SetRowCount(0);
    plot.Data().SetRowCount(1);
    plot.Data().SetColCount(1);
    plot.Total().SetRowCount(0);
    plot.FootNote().SetRowCount(0);
    plot.Data().SetOnGetCell([](TFairReport*, TReportCell& ACell) {
        ACell.SetOwnerDraw(true);
        ACell.SetColor(clWhite);
    });
    plot.Data().SetOnDrawCell(ViewDrawHandler(Layout.DrawMap));

    TFairReportGroup& table = Report.Groups(Layout.TableGroup);
    table.SetCaption(QStringLiteral("Table"));
    table.ColHeader().SetRowCount(2);
    table.ColHeader().SetColCount(Layout.ColumnCount);
    table.Data().SetRowCount(0);
    table.Data().SetColCount(Layout.ColumnCount);
    table.Total().SetRowCount(1);
    table.Total().SetColCount(Layout.ColumnCount);
    table.FootNote().SetRowCount(Layout.FootNoteRows);
    table.FootNote().SetColCount(1);
    table.ColHeader().SetOnGetCell(ViewCellHandler(Layout.ColHeader));
    table.Data().SetOnGetCell(ViewCellHandler(Layout.Data));
    table.Total().SetOnGetCell(ViewCellHandler(Layout.Total));
    table.FootNote().SetOnGetCell(ViewCellHandler(Layout.FootNote));
    Report.SetSelGroup(Layout.TableGroup);
}
