#pragma once

#include "controls/FairReport.h"

#include <QString>

#include <map>
#include <ostream>
#include <vector>

// Shows texts readably in test failures.
inline void PrintTo(const QString& Text, std::ostream* Stream)
{
    QString shown = Text;
    shown.replace('\r', "\\r").replace('\n', "\\n").replace('\t', "\\t");
    *Stream << '"' << shown.toStdString() << '"';
}

// Pale yellow: the colour of read-only fields.
inline constexpr TColor PaleYellow = 14745599;

// A view of the shape most views have: a title, two groups each with a
// column header of two rows (a "Mob" cell spanning both rows and a
// "Numbers" cell spanning three columns), 30 data rows and a total, and a
// page footer "n of m"; the total has a black top edge. Counts the cell
// questions.
class TSampleView
{
public:
    static constexpr int DataRows = 30;
    static constexpr int Cols = 4;

    TFairReport Report;
    int Questions = 0;
    std::map<TBandType, int> QuestionsByBand;
    std::vector<int> DataRowsAsked;
    // Footer texts of the footers drawn.
    std::vector<QString> Footers;

    TSampleView()
    {
        Report.SetGroupCount(2);
        Report.Title().SetRowCount(1);
        Report.Title().SetColCount(1);
        Report.GroupHeader().SetRowCount(1);
        Report.ColHeader().SetRowCount(2);
        Report.ColHeader().SetColCount(Cols);
        Report.Data().SetRowCount(DataRows);
        Report.Data().SetColCount(Cols);
        Report.Total().SetRowCount(1);
        Report.Total().SetColCount(Cols);
        Report.PageFooter().SetRowCount(1);
        Report.PageFooter().SetColCount(1);
        Report.Groups(0).SetCaption("Ewes");
        Report.Groups(1).SetCaption("Hoggets");
        Report.SetOnGetCell([this](TFairReport*, TReportCell& ACell) { GetCell(ACell); });
    }

    static int Number(int Group, int Row, int Col) { return (Group + 1) * 100 + Row * 3 + Col; }

    void GetCell(TReportCell& ACell)
    {
        ++Questions;
        ++QuestionsByBand[ACell.BandType()];
        const int col = ACell.Col();
        const int row = ACell.Row();
        if (col == 0)
            ACell.SetColWidth(2.0);
        switch (ACell.BandType()) {
        case btTitle:
            ACell.SetText("Stock numbers");
            break;
        case btColHeader:
            if (row == 0 && col == 0) {
                ACell.SetRowSpan(2);
                ACell.SetText("Mob");
            } else if (row == 0 && col == 1) {
                ACell.SetColSpan(3);
                ACell.SetText("Numbers");
            } else if (row == 1) {
                static const char* names[] = {"", "Open", "Sold", "Close"};
                ACell.SetText(names[col]);
            }
            break;
        case btData:
            DataRowsAsked.push_back(row);
            if (col == 0) {
                ACell.SetText(QStringLiteral("Mob %1").arg(row + 1));
                ACell.SetAlignment(caLeft);
            } else {
                ACell.SetAsInteger(Number(ACell.Group(), row, col));
                ACell.SetState(csEditable);
            }
            if (col == 2 && row % 5 == 0)
                ACell.SetColor(PaleYellow);
            if (col == 3 && row % 5 == 1)
                ACell.SetShaded(true);
            break;
        case btTotal:
            ACell.FrameTop().SetColor(clBlack);
            if (col == 0)
                ACell.SetText("Total");
            else
                ACell.SetAsInteger(col * 1000);
            break;
        case btPageFooter:
            ACell.SetText(QStringLiteral("%1 of %2").arg(ACell.PageNum()).arg(ACell.PageTot()));
            if (const auto* drawn = dynamic_cast<TReportCellDraw*>(&ACell); drawn && drawn->Canvas())
                Footers.push_back(ACell.Text());
            break;
        default:
            break;
        }
    }
};
