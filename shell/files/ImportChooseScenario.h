#pragma once

#include <QDialog>

class QPushButton;

// "Import Destination": asks whether imported blocks and enterprises go
// into the Plan or the Actual. Each button closes it; closing it any other
// way chooses neither.
class TfrmImportChooseScenario : public QDialog
{
public:
    explicit TfrmImportChooseScenario(QWidget* Parent = nullptr);

    // Shows the question modally: true once a button answered it.
    bool Execute();
    // "Plan" answered it; false after "Actual".
    bool IsPlan() const { return FIsPlan; }

    QPushButton* btnPlan() const { return FbtnPlan; }
    QPushButton* btnActual() const { return FbtnActual; }

private:
    bool FIsPlan = false;
    QPushButton* FbtnPlan;
    QPushButton* FbtnActual;
};
