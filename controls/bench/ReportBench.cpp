#include "controls/FairReport.h"
#include "controls/bench/BenchMain.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Rows = 10000;
constexpr int Cols = 40;

// A grid of 10,000 rows by 40 columns with a two-row column header, shown in
// a window of a usual size.
class TLargeGrid
{
public:
    TFairReport Report;

    explicit TLargeGrid(bool PlainCells = false)
    {
        Report.ColHeader().SetRowCount(2);
        Report.ColHeader().SetColCount(Cols);
        Report.Data().SetRowCount(Rows);
        Report.Data().SetColCount(Cols);
        Report.Total().SetRowCount(1);
        Report.Total().SetColCount(Cols);
        // A band without spans is gathered from its first row.
        Report.Groups(0).Data().SetFastDraw(true);
        Report.SetOnGetCell([PlainCells](TFairReport*, TReportCell& ACell) {
            switch (ACell.BandType()) {
            case btColHeader:
                ACell.SetText(QStringLiteral("Col %1").arg(ACell.Col()));
                break;
            case btData:
                if (ACell.Col() == 0) {
                    ACell.SetText(QStringLiteral("Row %1").arg(ACell.Row()));
                    ACell.SetColWidth(2);
                } else if (PlainCells) {
                    ACell.SetText(QStringLiteral("1,234.5"));
                } else {
                    ACell.SetFormat(QStringLiteral("#,##0.0"));
                    ACell.SetAsFloat(ACell.Row() * 1.5 + ACell.Col());
                    if (ACell.Row() % 7 == 0)
                        ACell.SetColor(14745599);
                }
                break;
            case btTotal:
                ACell.SetAsInteger(ACell.Col() * Rows);
                break;
            default:
                break;
            }
        });
        Report.resize(1600, 900);
        Report.show();
        Report.grab(); // lays out and gathers the weights once
    }
};

// Range 1: cells answer a fixed text, so the time is the grid's own.
void BM_FullRepaint(benchmark::State& State)
{
    TLargeGrid grid(State.range(0) == 1);
    int position = 0;
    for (auto _ : State) {
        position = (position + 7919) % grid.Report.ScrollMax();
        grid.Report.SetScrollPos(position);
        grid.Report.Invalidate();
        const QPixmap picture = grid.Report.grab();
        benchmark::DoNotOptimize(picture.cacheKey());
    }
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& State)
{
    TLargeGrid grid;
    for (auto _ : State) {
        QString text;
        QTextStream stream(&text);
        grid.Report.ExportToFile(stream);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

// The same file written by a plain loop: each text formatted by QLocale and
// streamed field by field, as anyone would write it without the grid. The
// export is measured against it.
void PlainLoop(QTextStream& Stream)
{
    const QLocale locale;
    const auto field = [](QString Text) {
        Text.replace(QLatin1Char(','), QLatin1Char(';'));
        for (const QChar c : Text)
            if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-'))
                return QLatin1Char('"') + Text + QLatin1Char('"');
        return Text;
    };
    for (int r = 0; r < 2; ++r) {
        Stream << field(QStringLiteral("Col 0"));
        for (int c = 1; c < Cols; ++c)
            Stream << ',' << field(QStringLiteral("Col %1").arg(c));
        Stream << '\n';
    }
    for (int r = 0; r < Rows; ++r) {
        Stream << field(QStringLiteral("Row %1").arg(r));
        for (int c = 1; c < Cols; ++c)
            Stream << ',' << field(locale.toString(r * 1.5 + c, 'f', 1));
        Stream << '\n';
    }
    Stream << 0;
    for (int c = 1; c < Cols; ++c)
        Stream << ',' << c * Rows;
    Stream << '\n';
}

void BM_ExportCsvPlainLoop(benchmark::State& State)
{
    {
        // The loop writes what the export writes, or the comparison means
        // nothing.
        TLargeGrid grid;
        QString exported;
        QTextStream exportStream(&exported);
        grid.Report.ExportToFile(exportStream);
        QString plain;
        QTextStream plainStream(&plain);
        PlainLoop(plainStream);
        plainStream.flush();
        if (plain != exported) {
            State.SkipWithError("the plain loop writes other texts than the export");
            return;
        }
    }
    for (auto _ : State) {
        QString text;
        QTextStream stream(&text);
        PlainLoop(stream);
        stream.flush();
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_ExportCsvPlainLoop)->Unit(benchmark::kMillisecond);

// A table of 2,000 rows by 10 columns of typed numbers, the first column
// shown only, each edit written back into the rows.
class TEditedGrid
{
public:
    static constexpr int EditRows = 2000;
    static constexpr int EditCols = 10;

    TFairReport Report;
    std::vector<int> Values = std::vector<int>(EditRows * EditCols, 0);

    TEditedGrid()
    {
        Report.ColHeader().SetRowCount(1);
        Report.ColHeader().SetColCount(EditCols);
        Report.Data().SetRowCount(EditRows);
        Report.Data().SetColCount(EditCols);
        Report.SetOnGetCell([this](TFairReport*, TReportCell& ACell) {
            if (ACell.BandType() == btColHeader) {
                ACell.SetText(QStringLiteral("Col %1").arg(ACell.Col()));
            } else if (ACell.Col() == 0) {
                ACell.SetText(QStringLiteral("Mob %1").arg(ACell.Row()));
            } else {
                ACell.SetState(csEditable);
                ACell.SetAsInteger(Values[static_cast<std::size_t>(ACell.Row() * EditCols + ACell.Col())]);
            }
        });
        Report.SetOnAfterEdit([this](TFairReport*, TReportCellEdit& ACell) {
            Values[static_cast<std::size_t>(ACell.Row() * EditCols + ACell.Col())] = ACell.AsInteger();
        });
        Report.resize(1200, 800);
        Report.show();
        Report.grab();
    }
};

// 100 steps down a column, each typing a digit into the cell (the editor
// opens) and storing it with the arrow that moves on, painted as a user
// sees it.
void BM_ArrowStepsWithTyping(benchmark::State& State)
{
    TEditedGrid grid;
    for (auto _ : State) {
        grid.Report.SetSelRow(0);
        grid.Report.SetSelCol(3);
        QApplication::processEvents();
        for (int step = 0; step < 100; ++step) {
            int key = Qt::Key_5;
            grid.Report.HandleKeyDown(key, Qt::NoModifier);
            key = Qt::Key_Down;
            grid.Report.HandleKeyDown(key, Qt::NoModifier);
            QApplication::processEvents();
        }
    }
    if (grid.Values[99 * TEditedGrid::EditCols + 3] != 5)
        State.SkipWithError("the typed digits were not stored");
}
BENCHMARK(BM_ArrowStepsWithTyping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, bnNewZealand);
}
