#pragma once

#include "shell/frames/FrameReport.h"

class QLabel;
class TStoreObject;
class TStringPanel;

// The page of one named item of a farm's list whose values are a table: the
// item's name and an "(in use)" mark above the report grid. Typing a name
// renames the item when the field is left; TidyUp commits the name and the
// grid's edit, so that nothing typed is lost when the selection changes.
class TFrameNamedReport : public TFrameReport
{
public:
    explicit TFrameNamedReport(QWidget* Parent = nullptr);
    ~TFrameNamedReport() override;

    void Refresh() override;
    void TidyUp() override;
    // The field's text becomes the item's name; a blank name is not taken.
    void edtNameValidate();

    TStringPanel* NameField() const { return FedtName; }
    QLabel* InUseLabel() const { return FlblInUse; }

protected:
    // The item shown, or nullptr.
    TStoreObject* Item() const;
    // The grid takes the focus back after an edit, as typing goes on there.
    void RefocusGrid();

private:
    QWidget* FpnlName;
    TStringPanel* FedtName;
    QLabel* FlblInUse;
};

// The short name of calendar month Month (1 January) in the user's locale.
QString ShortMonthName(int Month);
