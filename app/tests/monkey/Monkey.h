#pragma once

#include "controls/ReportTypes.h"
#include "core/tests/RecordingUserInterface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;
class TFairReport;
class TFarm;
class TNumPanel;

// Types what no field should keep, and what a field may, into every field of
// a window, and records what went wrong: an exception that left a handler
// (it would cross Qt's event loop), a refused text that still changed the
// farm, a text that is no number (or a number beyond the float's range)
// stored or shown without a word, and, once after each field that changed
// the farm, a result of the data dump that is not finite.
class TMonkey
{
public:
    // The texts in the order they are typed: the ones no number field keeps
    // first ("abc" tells a text field from a number field), then the ones a
    // field may keep, so that one recompute after the last reads what the
    // field kept.
    static const QStringList& Texts();

    TMonkey(TRecordingUserInterface& UI, std::function<TFarm*()> Farm) : FUI(UI), FFarm(std::move(Farm)) {}

    // Every editable text cell of the grid's groups that is the first of its
    // row or of its column (the other cells of a row or column are the same
    // field in another month or kind), and every number field and line edit
    // under Root that is shown and editable.
    void TypeIntoEverything(const QString& Where, QWidget& Root);
    void TypeIntoGrid(const QString& Where, TFairReport& Grid);
    void TypeIntoCell(const QString& Where, TFairReport& Grid, int Group, TBandType Band, int Row, int Col);
    void TypeIntoField(const QString& Where, TNumPanel& Field);
    // A plain line edit, typed as the user pastes: its text set and
    // textEdited raised, then editing finished.
    void TypeIntoLine(const QString& Where, QLineEdit& Edit);

    // Types a text into a field: answers what the field shows afterwards, or
    // nothing when it cannot be typed into (the grid opened no edit box);
    // calls Ready, when it is given, once the field is ready for the text.
    using TTyper =
        std::function<std::optional<QString>(const QString& Text, const std::function<void()>& Ready)>;
    // Types each text with Type and checks after each. A field that keeps
    // "abc" as it was typed is a text field; a number field either says why
    // it refuses a text that is no number, or keeps what it had.
    void TypeTexts(const QString& Where, const TTyper& Type);

    // Every plan's data dump holds finite numbers only, and is made without
    // an error.
    void CheckResults(const QString& Where);

    const QStringList& Faults() const { return FFaults; }
    // How many texts were typed into a field, over all fields.
    int TypedCount() const { return FTyped; }

    // The saved bytes of the farm.
    QByteArray FarmBytes() const;

private:
    void Fault(const QString& Where, const QString& What);

    TRecordingUserInterface& FUI;
    std::function<TFarm*()> FFarm;
    QStringList FFaults;
    int FTyped = 0;
};
