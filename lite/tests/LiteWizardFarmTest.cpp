#include "controls/FairReport.h"
#include "controls/ReportCell.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/ButtonBar.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/Month.h"
#include "core/farm/General.h"
#include "core/tests/TempSettings.h"
#include "lite/FrameLiteBlockWizard.h"
#include "lite/FrameLiteCropWizard.h"
#include "lite/FrameLiteFarmWizard.h"
#include "lite/FrameLiteMobWizard.h"
#include "lite/FrameLiteSuppWizard.h"
#include "lite/FrameRuveloLite.h"
#include "lite/FrameRuveloLiteGrid.h"
#include "lite/LiteGroup.h"
#include "lite/tests/LiteTesting.h"
#include "pasture/Supplement.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <map>

namespace {

// A device that keeps the texts drawn on it.
class TWizardFarmTexts : public QPaintDevice, public QPaintEngine
{
public:
    QStringList Texts;

    QPaintEngine* paintEngine() const override { return const_cast<TWizardFarmTexts*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& Item) override { Texts << Item.text(); }
    Type type() const override { return QPaintEngine::User; }

protected:
    int metric(PaintDeviceMetric Metric) const override
    {
        switch (Metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

// A farm made as a new user makes one: the farm wizard, then a block, a
// mob of a new enterprise, a crop and a supplement, each by its wizard in
// the Lite view.
class LiteWizardFarm : public TLiteFarmTest
{
protected:
    // What a cell of the home grid draws where the grid puts it.
    struct TDrawn
    {
        QStringList Texts;
        int Height = 0;
        int Width = 0;
        QFont Font;
    };

    void Click(QTreeWidget* Tree, const QString& Text)
    {
        for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Tree->topLevelItem(i);
            if (!item->text(0).trimmed().startsWith(Text))
                continue;
            const QRect r = Tree->visualItemRect(item);
            ASSERT_TRUE(r.isValid()) << Text.toStdString() << " is not shown";
            QTest::mouseClick(Tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            return;
        }
        FAIL() << Text.toStdString() << " is not a node";
    }
    void Task(const QString& Category, const QString& Task)
    {
        Click(View->TreeViewCategories(), Category);
        Click(View->TreeViewTasks(), Task);
    }
    static void Type(QLineEdit& Edit, const QString& Text)
    {
        Edit.selectAll();
        QTest::keyClicks(&Edit, Text);
    }
    static void Next(TFrameLiteWizard& Wizard) { QTest::mouseClick(Wizard.btnNext1(), Qt::LeftButton); }
    template<class W> W* Hosted() const { return dynamic_cast<W*>(View->HostedFrame()); }

    void MakeFarm()
    {
        Clock.AdvanceSeconds(1);
        View = std::make_unique<TFrameRuveloLite>();
        View->resize(1200, 800);
        View->show();
        ASSERT_TRUE(WaitForExposed(View.get()));

        Task(QStringLiteral("Farm"), QStringLiteral("Start a New Farm"));
        auto* farm = Hosted<TFrameNewFarm>();
        ASSERT_NE(farm, nullptr);
        Type(*farm->edtName(), QStringLiteral("green hills"));
        farm->edtStartMonth()->setCurrentIndex(6);
        Type(*farm->edtStartYear(), QStringLiteral("2013"));
        Next(*farm);
        ASSERT_NE(View->Plan(), nullptr);

        Task(QStringLiteral("Blocks"), QStringLiteral("Add a Block"));
        auto* block = Hosted<TFrameNewBlock>();
        ASSERT_NE(block, nullptr);
        Type(*block->edtArea(), QStringLiteral("200"));
        Next(*block);
        Next(*block);

        Task(QStringLiteral("Mobs"), QStringLiteral("Add a Mob"));
        auto* mob = Hosted<TFrameNewMob>();
        ASSERT_NE(mob, nullptr);
        ASSERT_EQ(mob->edtEnterprise()->currentText(), "<New Sheep Enterprise>");
        ChooseEntry(*mob->edtStockClass(), QStringLiteral("Ewes"));
        Next(*mob);
        Type(*mob->edtStartNum(), QStringLiteral("500"));
        Next(*mob);
        Next(*mob);

        Task(QStringLiteral("Crops"), QStringLiteral("Add a Crop"));
        auto* crop = Hosted<TFrameNewCrop>();
        ASSERT_NE(crop, nullptr);
        Type(*crop->edtName(), QStringLiteral("Turnips"));
        Next(*crop);

        // The crop brought the supplement of its feed.
        Task(QStringLiteral("Supplements"), QStringLiteral("Add another Supplement"));
        auto* supp = Hosted<TFrameNewSupp>();
        ASSERT_NE(supp, nullptr);
        ChooseEntry(*supp->edtFeed(), QStringLiteral("Hay big"));
        Next(*supp);

        TPlan& plan = *View->Plan();
        ASSERT_EQ(plan.Blocks().Count(), 1);
        ASSERT_EQ(plan.Enterprises().MobCount(), 1);
        ASSERT_EQ(plan.Blocks().CropCount(), 1);
        // The crop's own supplement, then the hay.
        ASSERT_EQ(plan.Supps().Count(), 2);
        // Hay fed in the first month: a supplement never fed is not saved.
        plan.Supps().Supps(1)->SetFedOut(plan.Cal()->Display().Months().Months(0)->Code(), false, 10);
        View->Refresh();
    }

    // The groups of the captions shown and the others hidden, their
    // buttons clicked.
    void ShowGroups(const QStringList& Captions)
    {
        TButtonBar& bar = *View->Home()->ButtonBar();
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Items(i)->Down() != Captions.contains(bar.Items(i)->Caption()))
                QTest::mouseClick(bar.Items(i), Qt::LeftButton);
        View->Home()->FairReport()->grab();
    }

    TDrawn Drawn(int Row, int Col)
    {
        TFairReport& report = *View->Home()->FairReport();
        report.grab();
        TFairReportBand& band = *report.BandOf(0, btData);
        TDrawn drawn;
        // The grid draws nothing where it counts a cell covered by another.
        if (band.IsCovered(Col, Row))
            return drawn;
        const QRect r = report.CellRect(band, Col, Row, true);
        TWizardFarmTexts device;
        {
            QPainter painter(&device);
            TReportCellDraw cell(&report);
            cell.SetBandType(btData);
            cell.SetGroup(0);
            cell.SetRow(Row);
            cell.SetCol(Col);
            cell.SetPreview(true);
            band.GetCell(cell);
            cell.SetRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            cell.SetCanvas(&painter);
            if (cell.OwnerDraw())
                band.DrawCellEvent(cell);
            else
                cell.Draw();
            drawn.Height = cell.Height();
            drawn.Width = cell.Width();
            drawn.Font = ArialFont(cell.Size(), cell.Bold());
        }
        drawn.Texts = device.Texts;
        return drawn;
    }

    // The captions of every row and the name on every group's band, as
    // the grid draws them.
    void ExpectEveryCaption(const QStringList& Shown)
    {
        TLiteData& data = View->Home()->GridData();
        ASSERT_EQ(data.SelCount(), Shown.size());
        const QString name = QStringLiteral("Ewes");
        const std::map<TLiteRowType, std::pair<QString, QString>> captions{
            {lrArea, {QStringLiteral("Pasture Area (ha)"), QString()}},
            {lrPGR, {QStringLiteral("Pasture Growth"), QStringLiteral("Potential")}},
            {lrNetGrowth, {QStringLiteral("(kgDM/ha/d)"), QStringLiteral("Net")}},
            {lrNArea, {QStringLiteral("Nitrogen"), QStringLiteral("Area (ha)")}},
            {lrNRate, {QString(), QStringLiteral("Rate (kgN/ha)")}},
            {lrNResp, {QString(), QStringLiteral("Response (kgDM/kgN)")}},
            {lrCover, {QStringLiteral("Cover (kgDM/ha, end of month)"), QString()}},
            {lrNumber, {name, QStringLiteral("Number")}},
            {lrWeight, {QString(), QStringLiteral("Live Weight (kg)")}},
            {lrCrop, {QStringLiteral("Turnips"), QString()}},
            {lrSupp, {QString(), QString()}}};
        QStringList supps;
        QStringList bands;
        int row = 0;
        for (int g = 0; g < data.Count(); ++g) {
            const TLiteGroup& group = *data.Groups(g);
            if (!group.Selected())
                continue;
            const QString caption = group.Caption();
            bands << caption;
            const TDrawn band = Drawn(row, 0);
            ASSERT_FALSE(band.Texts.isEmpty()) << caption.toStdString();
            ASSERT_LE(band.Texts.size(), 3) << caption.toStdString();
            const QString shown = band.Texts.join(QLatin1Char(' '));
            // Each line along the band fits it; the caption shows whole, in
            // lines side by side, unless three lines cannot hold it: then it
            // ends in "...". A band too short for its caption upwards has it
            // in one line across its column.
            TWizardFarmTexts device;
            const QFontMetrics metrics(band.Font, &device);
            const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
            for (const QString& line : band.Texts) {
                EXPECT_FALSE(line.isEmpty()) << caption.toStdString();
                const int length = metrics.horizontalAdvance(line) + zero;
                EXPECT_TRUE(length <= band.Height || (band.Texts.size() == 1 && length <= band.Width))
                    << caption.toStdString() << " shows " << line.toStdString();
            }
            const QStringList words = caption.split(QLatin1Char(' '));
            const bool wordsFit = std::all_of(words.begin(), words.end(), [&](const QString& Word) {
                return metrics.horizontalAdvance(Word) + zero <= band.Height;
            });
            if (band.Texts.size() < 3 && wordsFit)
                EXPECT_EQ(shown, caption);
            else
                EXPECT_TRUE(shown == caption ||
                            (shown.endsWith(QChar(0x2026)) &&
                             QString(caption)
                                 .remove(QLatin1Char(' '))
                                 .startsWith(QString(shown).remove(QLatin1Char(' ')).remove(QChar(0x2026)))))
                    << caption.toStdString() << " shows " << shown.toStdString();
            for (int r = 0; r < group.RowCount(); ++r, ++row) {
                const auto expected = captions.find(data.GetRowType(row));
                ASSERT_NE(expected, captions.end()) << row;
                const auto& [item, label] = expected->second;
                if (data.GetRowType(row) == lrSupp)
                    supps << Drawn(row, 1).Texts.join(QLatin1Char(' '));
                if (!item.isEmpty()) {
                    EXPECT_EQ(Drawn(row, 1).Texts.join(QLatin1Char(' ')), item) << row;
                }
                if (!label.isEmpty()) {
                    EXPECT_EQ(Drawn(row, 2).Texts.join(QLatin1Char(' ')), label) << row;
                }
            }
        }
        EXPECT_EQ(bands, Shown);
        if (Shown.contains(QStringLiteral("Supplements"))) {
            EXPECT_EQ(supps, (QStringList{"Generic Crop", "Hay big"}));
        }
        if (Shown.contains(QStringLiteral("Pasture"))) {
            EXPECT_EQ(Drawn(0, 0).Texts, QStringList{"Pasture"}) << "a band of seven rows holds its name";
        }
    }

    std::unique_ptr<TFrameRuveloLite> View;
};

} // namespace

// A farm the wizards made shows the Part's caption on every row, and every
// group's band shows its name as far as the band holds it (a cut name had
// ended in dots that left a band of one or two rows its first letters or
// nothing), before and after a save and a reopen.
TEST_F(LiteWizardFarm, EveryRowAndBandOfTheHomeGridHasItsCaption)
{
    MakeFarm();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList all{"Pasture", "Sheep", "Crops", "Supplements"};
    ShowGroups(all);
    {
        SCOPED_TRACE("as the wizards made it");
        ExpectEveryCaption(all);
    }
    // Rows that move up under a group hidden keep none of the spans of the
    // rows that were drawn there.
    const QStringList stock{"Sheep", "Crops", "Supplements"};
    ShowGroups(stock);
    {
        SCOPED_TRACE("the pasture hidden");
        ExpectEveryCaption(stock);
    }

    const QString path = FarmFolder() + QStringLiteral("/Green Hills.rvl");
    View->ShownFarm()->SaveToFile(path);
    View->SetSelObject(nullptr);
    FarmData().CloseAll();
    TFarm* reopened = FarmData().AddFarm();
    reopened->LoadFromFile(path);
    reopened->SetSaved(true);
    View->SetSelObject(reopened);
    ShowGroups(all);
    {
        SCOPED_TRACE("saved and reopened");
        ExpectEveryCaption(all);
    }
}

// A farm saved, opened again and saved again is the same file, byte for
// byte: the farm the wizards made (its price schedule showing the farm's
// months, its feeds in their order) as well as the samples of both editions.
TEST_F(LiteWizardFarm, AFarmSavedOpenedAndSavedAgainIsTheSameFile)
{
    const auto bytesOf = [](const QString& Path) {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
        return file.readAll();
    };
    // Saved as Save As saves: the farm takes the names the file will hold
    // first.
    const auto saveAs = [](TFarm& Farm, const QString& Path) {
        Farm.General().SetLastUsedFileName(Path);
        Farm.SetFileNameWithPath(Path);
        Farm.SetFileName(QFileInfo(Path).fileName());
        Farm.SaveToFile(Path);
    };
    // The file's bytes, then the farm opened from it and saved over it.
    const auto expectSavedAgainAlike = [&](const QString& Path) {
        const QByteArray first = bytesOf(Path);
        ASSERT_FALSE(first.isEmpty());
        View->SetSelObject(nullptr);
        FarmData().CloseAll();
        TFarm* reopened = FarmData().AddFarm();
        reopened->LoadFromFile(Path);
        saveAs(*reopened, Path);
        const QByteArray second = bytesOf(Path);
        qsizetype at = 0;
        while (at < std::min(first.size(), second.size()) && first.at(at) == second.at(at))
            ++at;
        EXPECT_EQ(second.size(), first.size());
        EXPECT_EQ(at, first.size()) << "the files part at byte " << at;
    };

    MakeFarm();
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("the farm the wizards made");
        const QString path = FarmFolder() + QStringLiteral("/Green Hills.rvl");
        saveAs(*View->ShownFarm(), path);
        expectSavedAgainAlike(path);
    }
    const std::pair<const char*, TRvxProduct> samples[] = {{"standard-farm.rvl", rvxLite},
                                                           {"standard-farm.rvx", rvxPro}};
    for (const auto& [sample, edition] : samples) {
        SCOPED_TRACE(sample);
        const TTempSettings running(edition);
        View->SetSelObject(nullptr);
        FarmData().CloseAll();
        TFarm* opened = FarmData().AddFarm();
        opened->LoadFromFile(QStringLiteral(RUVELO_SAMPLES_DIR "/") + QLatin1String(sample));
        const QString path = FarmFolder() + QLatin1Char('/') + QLatin1String(sample);
        saveAs(*opened, path);
        expectSavedAgainAlike(path);
    }
}
