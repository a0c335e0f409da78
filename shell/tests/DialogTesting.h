#pragma once

#include "controls/FairReport.h"
#include "controls/FairReportEdit.h"
#include "controls/fields/NumPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Acts on the modal dialog of class T that the next command opens, as the
// user would while it shows. Shown answers whether it ever showed; a
// dialog that did not show is a failure of the test.
template<class T> class TWhenShown
{
public:
    explicit TWhenShown(std::function<void(T&)> Act) : FShown(std::make_shared<bool>(false))
    {
        QTimer::singleShot(0, [Act = std::move(Act), shown = FShown] {
            auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog shows";
                return;
            }
            *shown = true;
            Act(*dialog);
            // Whatever the act left open is closed as with Escape.
            if (dialog->isVisible())
                dialog->reject();
        });
    }
    bool Shown() const { return *FShown; }

private:
    std::shared_ptr<bool> FShown;
};

// Types Text over what a number field shows and presses Enter.
inline void TypeNumber(TNumPanel& Field, const QString& Text)
{
    Field.SetFocus();
    Field.Editor()->selectAll();
    QTest::keyClicks(Field.Editor(), Text);
    QTest::keyClick(Field.Editor(), Qt::Key_Return);
}

// A cell of a grid as its view answers it.
struct TCellAnswer
{
    QString Text;
    TColor Color = clSilver;
    TCellState State = csDisplay;
    bool Shaded = false;
    QStringList Items;
};

inline TCellAnswer AskCell(TFairReport& Grid, TBandType Band, int Row, int Col)
{
    TReportCell cell(&Grid);
    cell.SetBandType(Band);
    cell.SetRow(Row);
    cell.SetCol(Col);
    cell.SetNeedsList(true);
    Grid.Band(Band).GetCell(cell);
    return {cell.Text(), cell.Color(), cell.State(), cell.Shaded(), cell.Items()};
}

// Types Text into a data cell of a grid shown on the screen and presses
// Enter, as the user would: Delete opens the cell's editor empty.
inline void TypeIntoCell(TFairReport& Grid, int Row, int Col, const QString& Text)
{
    Grid.setFocus();
    Grid.SetSelRow(Row);
    Grid.SetSelCol(Col);
    QTest::keyClick(&Grid, Qt::Key_Delete);
    QLineEdit* box = Grid.Editor().EditBox();
    if (!box->isVisible())
        return;
    QTest::keyClicks(box, Text);
    QTest::keyClick(box, Qt::Key_Return);
}
