#pragma once

#include "controls/FairReport.h"
#include "controls/FairReportBand.h"
#include "controls/FairReportEdit.h"
#include "controls/ReportCell.h"
#include "controls/tests/CellExists.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/Calendar.h"
#include "core/calendar/DateTime.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/farm/General.h"
#include "core/farm/Plan.h"
#include "core/undo/Clock.h"
#include "core/undo/UndoLog.h"
#include "events/EventList.h"
#include "events/acquire/Purchase.h"
#include "livestock/Enterprise.h"
#include "livestock/EnterpriseList.h"
#include "livestock/Mob.h"
#include "livestock/MobPeriodList.h"
#include "livestock/mob/MobList.h"
#include "pasture/BlockList.h"
#include "pasture/land/Block.h"
#include "shell/tests/ShellTestTools.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QTest>

#include <climits>
#include <limits>
#include <memory>
#include <vector>

// A cell as the view answers it.
struct TMobCell
{
    QString Text;
    TCellState State = csDisplay;
    TColor TextColor = clBlack;
    bool Shaded = false;
    bool Italic = false;
    double ColWidth = 1;
};

// Asks the view for a cell of the grid, as painting does.
inline TMobCell MobCell(TFairReport& Report, int Group, TBandType Type, int Row, int Col)
{
    TReportCellDraw cell(&Report);
    cell.SetBandType(Type);
    cell.SetGroup(Group);
    cell.SetRow(Row);
    cell.SetCol(Col);
    if (TFairReportBand* band = BandWithCell(Report, Group, Type, Row, Col))
        band->GetCell(cell);
    return {cell.Text(), cell.State(), cell.TextColor(), cell.Shaded(), cell.Italic(), cell.ColWidth()};
}

// Types into a cell of the grid as a user does: a click selects it, the
// text typed opens the editor, Enter stores it. The grid must be shown.
inline void TypeIntoMobCell(TFairReport& Report, int Group, int Row, int Col, const QString& Text)
{
    Report.SetSelGroup(Group);
    Report.grab();
    TFairReportBand* band = BandWithCell(Report, Group, btData, Row, Col);
    if (!band)
        return;
    const QRect r = Report.CellRect(*band, Col, Row, true);
    QTest::mouseClick(Report.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
    const auto target = [&Report]() -> QWidget* {
        QWidget* box = Report.Editor().EditBox();
        return box && box->isVisible() ? box : static_cast<QWidget*>(&Report);
    };
    for (const QChar c : Text)
        QTest::keyClick(target(), c.toLatin1());
    QTest::keyClick(target(), Qt::Key_Return);
}

// Clicks a cell, as a user selects it.
inline void ClickMobCell(TFairReport& Report, int Group, int Row, int Col)
{
    Report.SetSelGroup(Group);
    Report.grab();
    TFairReportBand* band = BandWithCell(Report, Group, btData, Row, Col);
    if (!band)
        return;
    QTest::mouseClick(Report.PaintPanel(), Qt::LeftButton, Qt::NoModifier,
                      Report.CellRect(*band, Col, Row, true).center());
}

// A text drawn, in the colour of the pen, where its baseline starts.
struct TColoredText
{
    QString Text;
    QColor Color;
    QPointF Point;
    bool Italic = false;
};

// A device that keeps the texts drawn on it with their pen colours.
class TColorTextRecorder : public QPaintDevice
{
public:
    TColorTextRecorder() : FEngine(this) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }

    std::vector<TColoredText> Texts;
    // The lines drawn with a dashed pen.
    std::vector<QLineF> DashedLines;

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
        case PdmPhysicalDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class TEngine : public QPaintEngine
    {
    public:
        explicit TEngine(TColorTextRecorder* AOwner) : QPaintEngine(AllFeatures), FOwner(AOwner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& State) override
        {
            if (State.state() & DirtyTransform)
                FTransform = State.transform();
            if (State.state() & DirtyPen) {
                FColor = State.pen().color();
                FDashed = State.pen().style() == Qt::DashLine;
            }
        }
        void drawLines(const QLineF* Lines, int Count) override
        {
            for (int i = 0; i < Count && FDashed; ++i)
                FOwner->DashedLines.push_back(FTransform.map(Lines[i]));
        }
        void drawLines(const QLine* Lines, int Count) override
        {
            for (int i = 0; i < Count && FDashed; ++i)
                FOwner->DashedLines.push_back(FTransform.map(QLineF(Lines[i])));
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& Point, const QTextItem& Item) override
        {
            FOwner->Texts.push_back({Item.text(), FColor, FTransform.map(Point), Item.font().italic()});
        }

    private:
        TColorTextRecorder* FOwner;
        QTransform FTransform;
        QColor FColor;
        bool FDashed = false;
    };

    mutable TEngine FEngine;
};

// The texts a cell draws, owner-drawn cells through the view's handler,
// in a rectangle of the size given.
inline std::vector<TColoredText> DrawnTexts(TFairReport& Report, int Group, TBandType Type, int Row, int Col,
                                            int Width = 80, int Height = 20)
{
    TColorTextRecorder recorder;
    {
        QPainter painter(&recorder);
        TReportCellDraw cell(&Report);
        cell.SetBandType(Type);
        cell.SetGroup(Group);
        cell.SetRow(Row);
        cell.SetCol(Col);
        TFairReportBand* band = BandWithCell(Report, Group, Type, Row, Col);
        if (!band)
            return {};
        band->GetCell(cell);
        cell.SetRect(0, 0, Width, Height);
        cell.SetCanvas(&painter);
        if (cell.OwnerDraw())
            band->DrawCellEvent(cell);
        else
            cell.Draw();
    }
    return recorder.Texts;
}

// A farm open in the program's data root, short-term, run and shown over
// the twelve months from July 2012, the current month March 2013, on one
// block of 1000 ha: 500 mixed-age ewes of 60 kg, 300 mixed-age wethers and
// 100 mixed-age cows of 450 kg. Today is 10 March 2013. The undo log is
// empty before and after.
class TMobViewTest : public TShellTest
{
protected:
    TManualClock Clock{EncodeDate(2013, 3, 10) + 0.5};

    TMobViewTest()
    {
        ForgetSteps();
        Farm = FarmData().AddFarm();
        Farm->Clear();
        LoadFarmDefaults(*Farm);
        Farm->SetName(QStringLiteral("Hill Farm"));
        for (TMonthRange* range : {&Farm->Cal()->Run(), &Farm->Cal()->Display()}) {
            range->SetStart1Code(201207);
            range->SetCount(12);
        }
        Farm->Cal()->SetCurrent1Code(201303);
        Farm->Cal()->SetCurrentIsNull(false);
        Farm->General().SetLongTerm(false);
        Plan = Farm->Plans().Plans(0);
        TBlock* block = Plan->Blocks().AddItem();
        block->SetName(QStringLiteral("Home Block"));
        Plan->Blocks().SetTotalArea(1000);
        Ewes = AddMob(spSheep, QStringLiteral("Ewes"), sxEwe, 500, 60);
        Wethers = AddMob(spSheep, QStringLiteral("Wethers"), sxWether, 300, 55);
        Cows = AddMob(spBeef, QStringLiteral("Cows"), sxHeifer, 100, 450);
        Farm->SetSaved(true);
        // What the test does comes after the farm was made: Undo goes back
        // by time.
        Clock.AdvanceSeconds(1);
    }
    ~TMobViewTest() override { ForgetSteps(); }

    TMob* AddMob(TSpecies Species, const QString& Name, TSexType Sex, int Number, float Weight)
    {
        TEnterprise* enterprise = Plan->Enterprises().FindOrCreateEnterprise(Species);
        TMob* mob = enterprise->Mobs().AddSpeciesItem(Species);
        mob->Names().SetByCode(201207, Name);
        mob->MobClass().Sex()->SetSex(Sex);
        mob->SetMixedAge(true);
        mob->Events().Initial().Adult().SetNumber(Number);
        mob->Events().Initial().Adult().SetLiveWt(Weight);
        return mob;
    }

    static void ForgetSteps() { UndoLog.Purge(std::numeric_limits<TDateTime>::max()); }

    // A view of the class shown in a window of its own, showing Object.
    template<class T> std::unique_ptr<T> Open(TUndoObject* Object, int Width = 1100, int Height = 700)
    {
        Clock.AdvanceSeconds(1);
        auto view = std::make_unique<T>();
        view->resize(Width, Height);
        view->show();
        view->activateWindow();
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(Object);
        QApplication::processEvents();
        return view;
    }

    // Undoes the last step as the window's Undo does.
    static void UndoLast()
    {
        UndoLog.Ratify();
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
        FarmData().TouchAll();
    }

    // The caption of the newest undo step.
    static QString LastStep()
    {
        return UndoLog.Count() > 0 ? UndoLog.Items(UndoLog.Count() - 1).Caption : QString();
    }

    TFarm* Farm = nullptr;
    TPlan* Plan = nullptr;
    TMob* Ewes = nullptr;
    TMob* Wethers = nullptr;
    TMob* Cows = nullptr;
};

// Drags on a drag panel with the mouse from one point to another, in steps
// as a hand moves.
inline void DragOn(QWidget& Panel, QPoint From, QPoint To, int Steps = 4)
{
    QTest::mousePress(&Panel, Qt::LeftButton, Qt::NoModifier, From);
    for (int i = 1; i <= Steps; ++i)
        QTest::mouseMove(&Panel, From + (To - From) * i / Steps);
    QTest::mouseRelease(&Panel, Qt::LeftButton, Qt::NoModifier, To);
}

// Counts the farm data root's change notifications while it lives.
class TChangeCounter
{
public:
    TChangeCounter()
    {
        FarmData().SetOnChange([this](TFarmData*) { ++Count; });
    }
    ~TChangeCounter() { FarmData().SetOnChange({}); }
    TChangeCounter(const TChangeCounter&) = delete;
    TChangeCounter& operator=(const TChangeCounter&) = delete;

    int Count = 0;
};
