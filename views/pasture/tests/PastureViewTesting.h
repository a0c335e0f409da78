#pragma once

#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/EditPanel.h"
#include "controls/fields/NumPanel.h"
#include "controls/fields/StringPanel.h"
#include "controls/tests/CellExists.h"
#include "controls/tests/EventWaits.h"
#include "controls/widgets/MenuPanel.h"
#include "controls/widgets/WidgetTypes.h"
#include "core/farm/Farm.h"
#include "core/farm/FarmData.h"
#include "core/undo/UndoLog.h"
#include "shell/frames/FrameDisplay.h"
#include "shell/tests/ShellTestTools.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>

// A cell as the view answers it.
struct TCellSeen
{
    QString Text;
    TCellState State = csDisplay;
    TColor Color = clWhite;
    TColor TextColor = clBlack;
    bool Bold = false;
    int RowSpan = 1;
    int ColSpan = 1;
    bool FrameTop = true;
    bool FrameBottom = true;
    TCellAlignment Alignment = caCenter;
    QString WideStr;
};

// Asks the view for a cell of the grid, as painting does.
inline TCellSeen CellOf(TFairReport& Report, int Group, TBandType Type, int Row, int Col)
{
    TReportCellDraw cell(&Report);
    cell.SetBandType(Type);
    cell.SetGroup(Group);
    cell.SetRow(Row);
    cell.SetCol(Col);
    if (TFairReportBand* band = BandWithCell(Report, Group, Type, Row, Col))
        band->GetCell(cell);
    return {cell.Text(),
            cell.State(),
            cell.Color(),
            cell.TextColor(),
            cell.Bold(),
            cell.RowSpan(),
            cell.ColSpan(),
            cell.FrameTop().Visible(),
            cell.FrameBottom().Visible(),
            cell.Alignment(),
            cell.WideStr()};
}

// The texts of a band's row.
inline QStringList RowOf(TFairReport& Report, int Group, TBandType Type, int Row, int Cols)
{
    QStringList texts;
    for (int c = 0; c < Cols; ++c)
        texts << CellOf(Report, Group, Type, Row, c).Text;
    return texts;
}

// Types into a cell of the grid as a user does: a click selects it, the
// text typed opens the editor, Enter stores it. The grid must be shown.
inline void TypeIntoCell(TFairReport& Report, int Group, TBandType Type, int Row, int Col,
                         const QString& Text)
{
    Report.SetSelGroup(Group);
    // The cells lie where the last painting put them.
    Report.grab();
    TFairReportBand* band = BandWithCell(Report, Group, Type, Row, Col);
    if (!band)
        return;
    const QRect r = Report.CellRect(*band, Col, Row, true);
    QTest::mouseClick(Report.PaintPanel(), Qt::LeftButton, Qt::NoModifier, r.center());
    for (const QChar c : Text) {
        QWidget* target = Report.Editor().EditBox() && Report.Editor().EditBox()->isVisible()
                              ? static_cast<QWidget*>(Report.Editor().EditBox())
                              : static_cast<QWidget*>(&Report);
        QTest::keyClick(target, c.toLatin1());
    }
    QWidget* target = Report.Editor().EditBox() && Report.Editor().EditBox()->isVisible()
                          ? static_cast<QWidget*>(Report.Editor().EditBox())
                          : static_cast<QWidget*>(&Report);
    QTest::keyClick(target, Qt::Key_Return);
}

// Types into a field and presses Enter, as a user commits an entry.
inline void TypeIntoField(QLineEdit* Editor, const QString& Text)
{
    Editor->setFocus();
    Editor->selectAll();
    QTest::keyClick(Editor, Qt::Key_Backspace);
    QTest::keyClicks(Editor, Text);
    QTest::keyClick(Editor, Qt::Key_Return);
}

// The captions of a menu list; a divider reads "-", a bold item ends in "*"
// and the selected one is in brackets.
inline QStringList ListEntries(const TMenuPanel& Panel)
{
    QStringList entries;
    for (int i = 0; i < Panel.Count(); ++i) {
        const TMenuPanelItem* item = Panel.Items(i);
        if (item->Style() == isDivider) {
            entries << QStringLiteral("-");
            continue;
        }
        QString entry = item->Caption() + (item->Bold() ? QStringLiteral("*") : QString());
        entries << (item->Selected() ? QLatin1Char('[') + entry + QLatin1Char(']') : entry);
    }
    return entries;
}

// The message was shown to the user.
inline bool WasShown(const TRecordingUserInterface& UI, const QString& Text)
{
    const std::vector<QString> messages = UI.Messages();
    return std::find(messages.begin(), messages.end(), Text) != messages.end();
}

// Counts the beeps while it lives.
class TBeepCounter
{
public:
    TBeepCounter() : FPrevious(SetBeepHook([this] { ++Count; })) {}
    ~TBeepCounter() { SetBeepHook(FPrevious); }
    TBeepCounter(const TBeepCounter&) = delete;
    TBeepCounter& operator=(const TBeepCounter&) = delete;

    int Count = 0;

private:
    TBeepHook FPrevious;
};

// The program's single objects on a fresh folder, with the sample farm of
// the shell's tests open (July 2014 to June 2015, the block "Home Block",
// sheep and beef), and the undo log empty before and after.
class TPastureViewTest : public TShellTest
{
protected:
    TPastureViewTest()
    {
        ForgetSteps();
        Farm = FarmData().AddFarm();
        FillSampleFarm(*Farm);
        Farm->SetSaved(true);
    }
    ~TPastureViewTest() override { ForgetSteps(); }

    static void ForgetSteps() { UndoLog.Purge(std::numeric_limits<TDateTime>::max()); }

    // A view of the class shown in a window of its own, showing Object.
    template<class T> std::unique_ptr<T> Open(TUndoObject* Object, int Width = 1000, int Height = 650)
    {
        auto view = std::make_unique<T>();
        view->resize(Width, Height);
        view->show();
        view->activateWindow();
        EXPECT_TRUE(WaitForExposed(view.get()));
        view->SetSelObject(Object);
        QApplication::processEvents();
        return view;
    }

    // What the window does after a command changed the model: the undo
    // step is ratified and the view refreshed.
    static void AfterChange(TFrameDisplay& View)
    {
        UndoLog.Ratify();
        View.Refresh();
        QApplication::processEvents();
    }

    // Undoes the last ratified step as the window's Undo does.
    static void UndoLast()
    {
        const TDateTime before = UndoLog.LastRatifiedDate();
        {
            TSuppressScope suppress(FarmData());
            FarmData().Undo(before);
        }
        UndoLog.Undo(before);
        FarmData().TouchAll();
    }

    TFarm* Farm = nullptr;
};
