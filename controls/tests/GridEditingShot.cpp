/*
 * Builds one picture of grid editing and saves it as grid-editing.png in the folder an environment
 * variable names. The mobs of the farm's first plan are copied into plain rows, which a report
 * grid reads back through its cell callback. The grid's number editor is opened first, then a date
 * field's calendar in a second window, so that both are open together. A filter on the application
 * notes which windows have painted, and the picture is taken once all of them have.
 */
#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/TavlDateEdit.h"
#include "controls/tests/EventWaits.h"
#include "core/farm/ChangeTimer.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/Plan.h"
#include "core/tests/TempSettings.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/mob/MobList.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The root's pause after changes never fires: nothing here waits for it.
class TIdleTimer : public IChangeTimer
{
public:
    void Start(int, std::function<void()>) override {}
    void Stop() override {}
};

// Notes which windows have painted, so that the screen is grabbed once each
// of the picture's windows has, however long a busy machine takes.
class TWindowPaints : public QObject
{
public:
    // On the application object the filter sees the events of every widget, so no window has to be
    // registered. It must exist before the windows are shown, or their first paints go unnoticed.
    TWindowPaints() { QCoreApplication::instance()->installEventFilter(this); }
    ~TWindowPaints() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Painted(std::initializer_list<const QWidget*> Windows) const
    {
        return std::all_of(Windows.begin(), Windows.end(),
                           [this](const QWidget* Window) { return FPainted.contains(Window); });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        // A child's paint counts for its top-level window, so a grid whose inner panel paints is
        // noted as the grid itself.
        if (Event->type() == QEvent::Paint && Watched->isWidgetType())
            FPainted.insert(static_cast<QWidget*>(Watched)->window());
        // False lets the event travel on; true would keep every widget from receiving it.
        return false;
    }

private:
    // The addresses are only compared, never followed, and none is removed: one paint counts for
    // as long as the filter lives.
    QSet<const QWidget*> FPainted;
};

struct TMobRow
{
    QString Enterprise;
    QString Mob;
    TDateTime Born = 0;
    int Number = 0;
};

// The picture of the editing in docs: the sample farm's mobs in a grid with
// the editor open on a number, and a date field with its calendar. Made
// only when RUVELO_SCREENSHOT_DIR names a folder; under an X server (run
// with QT_QPA_PLATFORM=xcb) it is the screen itself.
TEST(GridEditingShot, TheSampleFarmsMobsAndADateField)
{
    const QString folder = qEnvironmentVariable("RUVELO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "pictures only";
    TTempSettings settings;
    TFarmData data(std::make_unique<TIdleTimer>());
    TFarm* farm = data.OpenFarm(QStringLiteral(RUVELO_SAMPLE_FARM));
    ASSERT_NE(farm, nullptr);
    std::vector<TMobRow> rows;
    TPlan& plan = *farm->Plans().Plans(0);
    for (int e = 0; e < plan.Enterprises().Count(); ++e) {
        TEnterprise& enterprise = *plan.Enterprises().Enterprises(e);
        for (int m = 0; m < enterprise.Mobs().Count(); ++m) {
            TMob& mob = *enterprise.Mobs().Mobs(m);
            // The number is the month-end figure at the display's start code, shown under "Opening
            // number".
            rows.push_back(TMobRow{enterprise.Name(), mob.Name(), mob.BirthDate(),
                                   mob.MonthlyEndNumber(mob.Cal()->Display().Start1Code())});
        }
    }
    ASSERT_FALSE(rows.empty());

    // In screen coordinates. The grid covers x 40 to 599 and the field's window starts at 620, so
    // neither hides the other.
    const QRect area(20, 20, 960, 340);
    const TWindowPaints paints;
    // A plain desktop behind the windows.
    QWidget desk;
    desk.setAutoFillBackground(true);
    QPalette colours = desk.palette();
    colours.setColor(QPalette::Window, QColor(0x3b, 0x6e, 0xa5));
    desk.setPalette(colours);
    desk.setGeometry(area);
    desk.show();

    TFairReport grid;
    grid.setWindowTitle("Mobs");
    grid.ColHeader().SetRowCount(1);
    grid.ColHeader().SetColCount(4);
    grid.Data().SetRowCount(static_cast<int>(rows.size()));
    grid.Data().SetColCount(4);
    grid.SetOnGetCell([&rows](TFairReport*, TReportCell& ACell) {
        // Set ahead of the band test, so the headers of the two name columns ask for the same
        // width as their data.
        if (ACell.Col() <= 1)
            ACell.SetColWidth(1.6);
        // Headers leave here; further on, their row would be taken as an index into the mobs and
        // the heading overwritten.
        if (ACell.BandType() == btColHeader) {
            static const char* names[] = {"Enterprise", "Mob", "Born", "Opening number"};
            ACell.SetText(QLatin1String(names[ACell.Col()]));
            return;
        }
        const TMobRow& row = rows.at(static_cast<std::size_t>(ACell.Row()));
        switch (ACell.Col()) {
        case 0:
            ACell.SetText(row.Enterprise);
            ACell.SetAlignment(caLeft);
            break;
        case 1:
            ACell.SetText(row.Mob);
            ACell.SetAlignment(caLeft);
            break;
        case 2:
            ACell.SetState(csEditable);
            ACell.SetStyle(csDate);
            ACell.SetAsDate(row.Born);
            break;
        default:
            ACell.SetState(csEditable);
            ACell.SetAsInteger(row.Number);
            break;
        }
    });
    grid.setGeometry(40, 40, 560, 300);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(WaitForActive(&grid));
    // Row 1, column 3 is the second mob's number, one of the two editable columns; Return then
    // opens its editor.
    grid.SetSelRow(1);
    grid.SetSelCol(3);
    int key = Qt::Key_Return;
    grid.HandleKeyDown(key, Qt::NoModifier);
    ASSERT_TRUE(grid.Editor().Active());
    EXPECT_EQ(grid.Editor().EditBox()->selectedText(), QString::number(rows[1].Number));

    QWidget fieldWindow;
    fieldWindow.setWindowTitle("Weaning");
    auto* layout = new QHBoxLayout(&fieldWindow);
    layout->addWidget(new QLabel("Weaning date"));
    // Made without a parent: adding it to the layout hands it to fieldWindow, which deletes it.
    auto* field = new TTavlDateEdit;
    field->SetFormat("dd mmm yyyy");
    field->SetDate(rows[1].Born + 100);
    field->setFixedWidth(130);
    layout->addWidget(field);
    fieldWindow.setGeometry(620, 40, 250, 50);
    fieldWindow.show();
    fieldWindow.activateWindow();
    ASSERT_TRUE(WaitForActive(&fieldWindow));
    field->setFocus();
    field->DropDown();
    ASSERT_NE(field->Popup(), nullptr);
    ASSERT_TRUE(WaitForExposed(field->Popup()));
    EXPECT_TRUE(grid.Editor().Active()) << "another window's field leaves the edit open";
    // An exposed window need not have painted yet, so a grab at this point could catch it blank.
    ASSERT_TRUE(WaitFor(
        [&] {
            return paints.Painted({&desk, &grid, &fieldWindow, field->Popup()});
        },
        "every window of the picture to paint"));

    QImage shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        shot = QGuiApplication::primaryScreen()
                   ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                   .toImage();
    } else {
        // Without a screen the windows are painted where they stand.
        shot = QImage(area.size(), QImage::Format_RGB32);
        // Stands in for the desk window, which is not among those painted below.
        shot.fill(colours.color(QPalette::Window));
        QPainter painter(&shot);
        // Later windows cover earlier ones, so the calendar comes last. Each is shifted by the
        // area's corner: the grid at 40,40 lands at 20,20 in the picture.
        for (QWidget* window : std::initializer_list<QWidget*>{&grid, &fieldWindow, field->Popup()})
            painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
    }
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(folder).filePath("grid-editing.png")));
}

} // namespace
