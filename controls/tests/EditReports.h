#pragma once

#include "TestReports.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/PopupPanel.h"
#include "controls/tests/EventWaits.h"
#include "core/calendar/DateTime.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <vector>

// A small table of mobs that a view edits through the grid: the name is
// shown only, the number is typed, the sex is chosen from a list, weaned is
// a check box, the date comes from the month calendar and the shearing date
// from the compact calendar with "Shorn" to switch it off. The grid keeps
// nothing; the rows below are the model. Every event is logged as the view
// sees it.
class TMobsView
{
public:
    enum TColumn
    {
        colName,
        colNumber,
        colSex,
        colWeaned,
        colDate,
        colShorn,
        colHidden,
        ColCount
    };

    struct TMob
    {
        QString Name;
        int Number = 0;
        QString Sex;
        bool Weaned = false;
        TDateTime Date = 0;
        TDateTime Shorn = 0;
        bool IsShorn = false;
    };

    TFairReport Report;
    std::vector<TMob> Mobs;
    QStringList Sexes{"Ewe", "-", "Ram", "Wether"};
    TDateTime MinDate = 0;
    TDateTime MaxDate = 0;
    // "enter 2,1", "exit 2,1", "edit 2,1", "after 2,1 5", "ellipsis 2,1".
    QStringList Log;
    int Questions = 0;
    // The names are shown only unless a test types into them.
    bool NamesEditable = false;

    explicit TMobsView(int Rows = 6)
    {
        for (int r = 0; r < Rows; ++r)
            Mobs.push_back(TMob{QStringLiteral("Mob %1").arg(r + 1), 100 + r, "Ewe", false,
                                EncodeDate(2024, 3, 1) + r, EncodeDate(2024, 1, 10), r % 2 == 0});
        Report.ColHeader().SetRowCount(1);
        Report.ColHeader().SetColCount(ColCount);
        Report.Data().SetRowCount(Rows);
        Report.Data().SetColCount(ColCount);
        Report.SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
        Report.SetOnEnterCell([this](TFairReport*, TReportCellID& ACell) { Note("enter", ACell); });
        Report.SetOnExitCell([this](TFairReport*, TReportCellID& ACell) { Note("exit", ACell); });
        Report.SetOnEditCell([this](TFairReport*, TReportCellID& ACell) { Note("edit", ACell); });
        Report.SetOnEllipsis([this](TFairReport*, TReportCellID& ACell) { Note("ellipsis", ACell); });
        Report.SetOnDblClick([this](TFairReport*, TReportCellID& ACell) { Note("dblclick", ACell); });
        Report.Data().SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) { AfterEdit(ACell); });
    }

    void Note(const char* What, const TReportCellID& ACell)
    {
        Log << QStringLiteral("%1 %2,%3").arg(QLatin1String(What)).arg(ACell.Row()).arg(ACell.Col());
    }

    void GetCell(TReportCell& ACell)
    {
        ++Questions;
        const int col = ACell.Col();
        if (col == colHidden)
            ACell.SetColWidth(0);
        if (ACell.BandType() == btColHeader) {
            static const std::array<const char*, ColCount> names{"Mob",   "Number", "Sex",   "Weaned",
                                                                 "Mated", "Shorn",  "Hidden"};
            ACell.SetText(QLatin1String(names[static_cast<std::size_t>(col)]));
            return;
        }
        if (ACell.BandType() != btData)
            return;
        const TMob& mob = Mobs.at(static_cast<std::size_t>(ACell.Row()));
        if (col != colName || NamesEditable)
            ACell.SetState(csEditable);
        switch (col) {
        case colName:
            ACell.SetText(mob.Name);
            ACell.SetAlignment(caLeft);
            break;
        case colNumber:
            ACell.SetAsInteger(mob.Number);
            break;
        case colSex:
            ACell.SetStyle(csList);
            ACell.SetText(mob.Sex);
            if (ACell.NeedsList()) {
                ACell.Items().clear();
                ACell.Items() << Sexes;
            }
            break;
        case colWeaned:
            ACell.SetStyle(csCheckBox);
            ACell.SetAsBoolean(mob.Weaned);
            break;
        case colDate:
            ACell.SetStyle(csDate);
            ACell.SetMinDate(MinDate);
            ACell.SetMaxDate(MaxDate);
            ACell.SetAsDate(mob.Date);
            break;
        case colShorn:
            ACell.SetStyle(csDate1);
            ACell.SetMinDate(MinDate);
            ACell.SetMaxDate(MaxDate);
            ACell.SetAsDate(mob.Shorn);
            ACell.SetDateCaption("Shorn");
            ACell.SetDateChecked(mob.IsShorn);
            break;
        default:
            ACell.SetText("x");
            break;
        }
    }

    // Converts first, then writes: a text that is no number stops here.
    void AfterEdit(TReportCellEdit& ACell)
    {
        TMob& mob = Mobs.at(static_cast<std::size_t>(ACell.Row()));
        QString value;
        switch (ACell.Col()) {
        case colName:
            mob.Name = ACell.Text();
            value = mob.Name;
            break;
        case colNumber:
            mob.Number = ACell.AsInteger();
            value = QString::number(mob.Number);
            break;
        case colSex:
            mob.Sex = ACell.Text();
            value = QStringLiteral("%1 #%2").arg(ACell.Text()).arg(ACell.ItemIndex());
            break;
        case colWeaned:
            mob.Weaned = ACell.AsBoolean();
            value = mob.Weaned ? "on" : "off";
            break;
        case colDate:
            mob.Date = ACell.AsDate();
            value = DateOf(mob.Date).toString(Qt::ISODate);
            break;
        case colShorn:
            mob.Shorn = ACell.AsDate();
            mob.IsShorn = ACell.DateChecked();
            value = DateOf(mob.Shorn).toString(Qt::ISODate) + (mob.IsShorn ? " on" : " off");
            break;
        default:
            value = ACell.Text();
            break;
        }
        Log << QStringLiteral("after %1,%2 %3").arg(ACell.Row()).arg(ACell.Col()).arg(value);
    }

    // Shown in an active window, painted once, the log cleared.
    ::testing::AssertionResult Show(int Width = 640, int Height = 300)
    {
        Report.resize(Width, Height);
        Report.show();
        Report.activateWindow();
        ::testing::AssertionResult active = WaitForActive(&Report);
        QApplication::processEvents();
        Report.grab();
        Log.clear();
        return active;
    }

    QWidget* Panel() { return Report.PaintPanel(); }
    TFairReportBand& Data() { return Report.Groups(0).Data(); }
    TFairReportBand& Header() { return Report.Groups(0).ColHeader(); }

    // The centre of a data cell on the paint panel.
    QPoint CellCentre(int Row, int Col)
    {
        const QRect r = Report.CellRect(Data(), Col, Row, true);
        return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    }
    // A point inside the cell's button.
    QPoint CellButton(int Row, int Col)
    {
        const QRect r = Report.CellRect(Data(), Col, Row, true);
        return QPoint(r.right() - 5, (r.top() + r.bottom()) / 2);
    }

    void Click(int Row, int Col, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mouseClick(Panel(), Button, Qt::NoModifier, CellCentre(Row, Col));
    }

    // Where a key goes, as the application sends it: to an open pop-up,
    // else to the edit box while it shows, else to the grid.
    QWidget* KeyTarget()
    {
        if (TcePopupPanel* popup = TcePopupPanel::Current())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        if (Report.Editor().EditBox()->isVisible())
            return Report.Editor().EditBox();
        return &Report;
    }

    void Key(int AKey, Qt::KeyboardModifiers Shift = Qt::NoModifier)
    {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(AKey), Shift);
    }

    void Type(const QString& Text)
    {
        for (const QChar c : Text)
            QTest::keyClick(KeyTarget(), c.toLatin1());
    }
};
