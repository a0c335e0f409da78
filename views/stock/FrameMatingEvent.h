#pragma once

#include "controls/ReportTypes.h"
#include "core/app/QuantityKind.h"
#include "core/calendar/DateTime.h"
#include "livestock/Species.h"

#include <QFrame>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

class QGridLayout;
class QLabel;
class TEditPanel;
class TJoinBar;
class TMating;
class TMob;
class TNumPanel;
class TTavlDateEdit;

// One stage of a mating shown in a panel: its caption and date, the dams
// carried to it and, in the descendants, the stage's figures as the model
// has them, as the user overrides them and as recorded. The host sets the
// mating and the flags, then calls Refresh; the panel reads everything from
// the mating at each Refresh and writes each edit into one of the mating's
// undoable values at once. It opens no undo step: its host's step holds the
// edits, and the model's change notification refreshes the host.
//
// In simple mode (the event editors) there is no override column: the
// model column shows the predicted figure and the actual column moves in.
class TFrameMatingEvent : public QFrame
{
public:
    explicit TFrameMatingEvent(QWidget* Parent = nullptr);
    ~TFrameMatingEvent() override;

    TMating* Mating() const { return FMating; }
    void SetMating(TMating* Value) { FMating = Value; }
    bool IsEvent() const { return FIsEvent; }
    void SetIsEvent(bool Value) { FIsEvent = Value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    // The stage lies before the run: some rows are hidden.
    bool Grayed() const { return FGrayed; }
    void SetGrayed(bool Value) { FGrayed = Value; }
    // Only the caption and the date are shown.
    bool DateOnly() const { return FDateOnly; }
    void SetDateOnly(bool Value) { FDateOnly = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool LongTerm() const { return FLongTerm; }
    void SetLongTerm(bool Value) { FLongTerm = Value; }
    bool MixedAge() const { return FMixedAge; }
    void SetMixedAge(bool Value) { FMixedAge = Value; }
    // The stage falls inside the run.
    bool Highlight() const { return FHighlight; }
    void SetHighlight(bool Value) { FHighlight = Value; }
    bool SimpleMode() const { return FSimpleMode; }
    void SetSimpleMode(bool Value) { FSimpleMode = Value; }
    const QString& DateFormat() const { return FDateFormat; }
    TColor TextCol() const { return FTextCol; }

    QString Caption() const;
    void SetCaption(const QString& Value);
    // Writing the date, or a limit that moves it, is no edit.
    TDateTime Date() const;
    void SetDate(TDateTime Value);
    TDateTime DateMin() const;
    void SetDateMin(TDateTime Value);
    TDateTime DateMax() const;
    void SetDateMax(TDateTime Value);
    // The species of the mob that owns the mating; sheep without one.
    TSpecies Species() const;

    // The user changed the date; the descendant writes it.
    virtual void DateChange() {}
    // The base's part: colours, the date's format and whether it can be
    // edited, the mated dams' caption.
    virtual void Refresh();
    // The panel's labelled fields.
    std::vector<TEditPanel*> Fields() const;
    // A figure still being typed is written.
    void TidyUp();
    // The ellipsis of the mated dams: how they are carried from mating to
    // weaning.
    void edtMateNumEllipsisClick();

    QFrame* Panel1() const { return FPanel1; }
    QLabel* lblCaption() const { return FlblCaption; }
    TTavlDateEdit* edtDate() const { return FedtDate; }
    TNumPanel* edtMateNum() const { return FedtMateNum; }

protected:
    // The read-only state of the stage's fields: the plan is locked or the
    // host made the panel read-only.
    bool Kept() const { return FLocked || FReadOnly; }
    // A dialog of the stage reached while the plan is locked: the user is
    // told that the scenario is locked, and true is answered.
    bool RefusedAsLocked() const;
    // The date edit's handler does not write while the panel fills it.
    bool Filling() const { return FFilling > 0; }
    class TFillScope
    {
    public:
        explicit TFillScope(TFrameMatingEvent& Frame) : FFrame(Frame) { ++FFrame.FFilling; }
        ~TFillScope() { --FFrame.FFilling; }
        TFillScope(const TFillScope&) = delete;
        TFillScope& operator=(const TFillScope&) = delete;

    private:
        TFrameMatingEvent& FFrame;
    };

    QGridLayout* Grid() const { return FGrid; }
    // A figure field of a stage: the model's carries the caption, the
    // override's and the actual's none.
    TNumPanel* ValueField(const char* Name, const QString& Caption, TQuantityKind Kind, int Decimals,
                          bool Missing);
    // Fields the user types a mating's figures into take no less than 0 and
    // no more than Max: a number past it is set to it (with a beep), as a
    // number field does.
    static void HoldTo(std::initializer_list<TNumPanel*> Fields, float Max);
    // The same for counts of young: no more than MaxYoungPct of the dams
    // mated.
    static void HoldCountsTo(std::initializer_list<TNumPanel*> Fields, std::int32_t Mated);
    // A plain label in the captions' colour.
    QLabel* TextLabel(const char* Name, const QString& Text);
    // The bar that joins user fields of one entry, named Name.
    TJoinBar* JoinBar(const char* Name, std::vector<TEditPanel*> Fields);
    // The field shows the value, or is empty when Missing.
    static void ShowValue(TNumPanel* Field, float Value, bool Missing);
    // The typed value, or -1 for an empty field.
    static float ValueOrNone(TNumPanel* Field);
    // A typed number of head to the nearest whole one, or -1 for none.
    static float WholeOrNone(TNumPanel* Field);
    static void SetBold(TEditPanel* Field, bool Bold);
    // A field's caption and shown value take a colour.
    static void SetTextColor(TEditPanel* Field, TColor Color);
    // The three columns of a stage row: in simple mode the actual takes the
    // override's place (the descendant hides the override).
    void PlaceRow(int Row, TNumPanel* Model, TNumPanel* User, TNumPanel* Actual);
    // One of a stage's figures as the model has it, as the user overrides it
    // and as recorded (below 0: none), with whether the stage has an
    // override at all and whether this figure is the one the user gave.
    struct TStageFigure
    {
        float Model = 0;
        float User = -1;
        float Actual = -1;
        bool NoUser = true;
        bool Chosen = false;
    };
    // Shows a figure in its row. In simple mode the model's field shows the
    // predicted figure: the override where there is one, else the model's.
    // The override's field is empty without an override and bold for the
    // figure the user gave; the actual's is empty without a record.
    void ShowFigure(TNumPanel* Model, TNumPanel* User, TNumPanel* Actual, const TStageFigure& Figure) const;
    // The mob that owns the mating.
    TMob* OwnerMob() const;
    // The farm runs short-term (also outside a farm).
    bool ShortTermRun() const;
    TDateTime RunStart() const;
    TDateTime RunEnd() const;

private:
    friend class TFillScope;
    TMating* FMating = nullptr;
    bool FIsEvent = false;
    bool FLocked = false;
    bool FGrayed = false;
    bool FDateOnly = false;
    bool FReadOnly = false;
    bool FLongTerm = false;
    bool FMixedAge = false;
    bool FHighlight = false;
    bool FSimpleMode = false;
    QString FDateFormat;
    TColor FTextCol = clGrayText;
    int FFilling = 0;
    QFrame* FPanel1;
    QGridLayout* FGrid;
    QLabel* FlblCaption;
    TTavlDateEdit* FedtDate;
    TNumPanel* FedtMateNum;
};

// The dams' word in the mated field's caption.
QString MatedCaption(TSpecies Species);
