#pragma once

#include "core/calendar/DateTime.h"

#include <QDialog>
#include <QPoint>

class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;
class TMating;
class TUndoObject;

// The small modal dialogs of a mating's stage panels. Each edits parts of
// one mating, writing every edit into it at once. One that can cancel takes
// a snapshot of its stage when it shows and, on Cancel, Escape or the close
// box, undoes the stage back to that moment, so the farm is left as it was.
// Each opens wholly on its screen, at the corner its panel asks for or as
// near to it as the screen allows.
class TfrmMatingDialog : public QDialog
{
public:
    explicit TfrmMatingDialog(QWidget* Owner = nullptr);
    ~TfrmMatingDialog() override;

    TMating* Mating() const { return FMating; }
    virtual void SetMating(TMating* Value) { FMating = Value; }
    void PlaceAt(QPoint Corner)
    {
        FCorner = Corner;
        FPlaced = true;
    }
    // Closed through OK (or Close): the edits stay.
    bool OK() const { return FOK; }
    TDateTime SnapshotDate() const { return FDate; }

    void accept() override;
    // Cancel: the stage as it was when the dialog showed.
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    // The part of the mating that a cancel puts back; nullptr for a dialog
    // that keeps its edits on every way out.
    virtual TUndoObject* Stage() const { return nullptr; }
    // The dialog's body goes above the buttons.
    QVBoxLayout* Body() const { return FBody; }
    QDialogButtonBox* Buttons() const { return FButtons; }

private:
    TMating* FMating = nullptr;
    QPoint FCorner;
    bool FPlaced = false;
    bool FOK = true;
    TDateTime FDate = 0;
    QVBoxLayout* FBody;
    QDialogButtonBox* FButtons;
};
