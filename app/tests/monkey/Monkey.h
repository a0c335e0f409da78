#pragma once

#include "controls/ReportTypes.h"
#include "core/app/NumberText.h"
#include "core/tests/RecordingUserInterface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QLineEdit;
class QWidget;
class TFairReport;
class TFarm;
class TNumPanel;

// Types what no field should keep, and what a field may, into every field of
// a window, and records what went wrong, after every text:
// - an exception that left a handler (it would cross Qt's event loop);
// - a refused text (its message quotes it) that still changed the farm's
//   bytes or added an undo step, or after whose message the field does not
//   hold the text it held before the typing;
// - a text that is no number, or a number beyond its field's kind, stored or
//   shown without a word (a number field that holds its range with a beep
//   must then hold a value within it);
// - a number the field keeps that, read back from the model after a
//   refresh, lies beyond the field's limits;
// - a message of an overflow, and a data dump that fails or holds a figure
//   that is not finite after any text that changed the farm;
// - a field that says neither what kind of quantity it holds nor that it is
//   a text of its own, and a grid cell whose view fails to answer.
// It counts what it reached, so that a reader sees its coverage.
class TMonkey
{
public:
    // The texts in the order they are typed: the ones no number field keeps
    // first, then the numbers that fit a type but no farm, then the ones a
    // field may keep.
    static const QStringList& Texts();

    TMonkey(TRecordingUserInterface& UI, std::function<TFarm*()> Farm) : FUI(UI), FFarm(std::move(Farm)) {}

    // What shows the model again after a text was typed (a view's refresh),
    // so that a field reads back what the model stored.
    void SetRefresh(std::function<void()> Refresh) { FRefresh = std::move(Refresh); }

    // Every editable text cell of the grid's groups that is the first of its
    // row or of its column (the other cells of a row or column are the same
    // field in another month or kind), and every number field and line edit
    // under Root that is shown and editable. Class names the class reached.
    void TypeIntoEverything(const QString& Where, QWidget& Root, const QString& Class = QString());
    void TypeIntoGrid(const QString& Where, TFairReport& Grid);
    void TypeIntoCell(const QString& Where, TFairReport& Grid, int Group, TBandType Band, int Row, int Col);
    void TypeIntoField(const QString& Where, TNumPanel& Field);
    // A plain line edit, typed as the user pastes: its text set and
    // textEdited raised, then editing finished.
    void TypeIntoLine(const QString& Where, QLineEdit& Edit);

    // What a field is, as the monkey checks it.
    struct TField
    {
        // A text of its own (a name, a comment): any text may stand.
        bool Text = false;
        // A number field's limits: its kind's, in the field's unit.
        std::optional<TNumberLimits> Limits;
        // A number beyond the limits is held to them with a beep, not
        // refused (the number fields).
        bool Holds = false;
        // What the field shows now.
        std::function<QString()> Shown;
    };
    // Types a text into a field: answers what the field shows afterwards, or
    // nothing when it cannot be typed into (the grid opened no edit box);
    // calls Ready, when it is given, once the field is ready for the text.
    using TTyper =
        std::function<std::optional<QString>(const QString& Text, const std::function<void()>& Ready)>;
    // Types each text with Type and checks after each.
    void TypeTexts(const QString& Where, const TField& Field, const TTyper& Type);

    // Every plan's data dump holds finite numbers only, and is made without
    // an error; a farm already checked is not checked again. Bytes, when
    // given, are the farm's saved bytes as they stand.
    void CheckResults(const QString& Where, const QByteArray* Bytes = nullptr);
    // A fault found by the caller.
    void Fault(const QString& Where, const QString& What);
    // A class of window reached, for the coverage.
    void Reached(const QString& Class) { ++FClasses[Class]; }
    bool HasReached(const QString& Class) const { return FClasses.count(Class) > 0; }

    const QStringList& Faults() const { return FFaults; }
    // How many texts were typed into a field, over all fields.
    int TypedCount() const { return FTyped; }
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    int ClassCount() const { return static_cast<int>(FClasses.size()); }
    // The classes reached and the fields and texts typed, one line each.
    QString Coverage() const;

    // The saved bytes of the farm.
    QByteArray FarmBytes() const;

private:
    // Runs the refresh; a refresh that fails is a fault.
    void RefreshShown(const QString& Where);

    TRecordingUserInterface& FUI;
    std::function<TFarm*()> FFarm;
    std::function<void()> FRefresh;
    QStringList FFaults;
    int FTyped = 0;
    std::set<QString> FFields;
    std::map<QString, int> FClasses;
    // The farms whose runs were checked, by the hash of their bytes: the
    // same farm runs the same.
    std::set<QByteArray> FChecked;
};
