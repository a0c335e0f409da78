#pragma once

#include <QDialog>

class QPushButton;
class TNumPanel;
class TStoreObject;

// Scales one object by a percentage in one undoable step: a block's land
// (paddock, crop and nitrogen areas and the crops' places on the block's
// map), an enterprise's animal numbers, or a price schedule's stock prices.
// The step's caption names the object and the percentage, so that Undo
// says what it takes back.
class TfrmScale : public QDialog
{
public:
    explicit TfrmScale(QWidget* Parent = nullptr);
    ~TfrmScale() override;

    // Blocks ("B"), enterprises ("E") and price schedules ("Z") scale.
    static bool Scales(const TStoreObject* Object);

    TStoreObject* SelObject() const { return FSelObject; }
    void SetSelObject(TStoreObject* Value) { FSelObject = Value; }

    // Where the dialog stood last time, under the form name "Scale", at its
    // own size; and where it stands now, for next time.
    void LoadPlacement();
    void SavePlacement();

    // The caption and the field's caption name the object.
    void FormShow();
    // The dialog at its own size, or wider where its caption needs it.
    void FitTitle();
    // OK offers itself only for a percentage other than 100.
    void edtScaleChange();
    // Scales by the field's percentage and closes; at 100 % nothing happens
    // and the dialog stays open. A text that is not a number, or a
    // percentage that would take an enterprise's count past the most a
    // count holds, is refused with its message, scales nothing and leaves
    // the dialog open.
    void btnOKClick();

    TNumPanel* edtScale() const { return FedtScale; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TStoreObject* FSelObject = nullptr;
    TNumPanel* FedtScale;
    QPushButton* FbtnOK;
    QPushButton* FbtnCancel;
};
