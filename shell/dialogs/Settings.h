#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNumPanel;

// The program's options: folders, the text sizes and row heights of the
// screen and of print, the height of printed graphs, automatic calculation
// and backup, the mating modes, and three choices that last only while the
// program runs (the pasture control thresholds and the older beef
// equation). One more, whether cover views hide the minimum cover, belongs
// to the current farm: the caller hands it in and takes it back.
//
// Nothing is stored until OK: a text size typed shows the row height that
// goes with it, and Cancel leaves every setting as it was. OK is refused
// while the pasture control's Maximum is below its Minimum.
class TfrmSettings : public QDialog
{
public:
    explicit TfrmSettings(QWidget* Parent = nullptr);
    ~TfrmSettings() override;

    // The screen text sizes the window is laid out for: the larger and
    // smaller text buttons step within them, and the field keeps to them.
    static constexpr int SmallestScreenText = 8;
    static constexpr int LargestScreenText = 12;

    // Fills the fields from the settings, shows the dialog modally and, on
    // OK, stores them and marks every open farm for recalculation. True
    // when closed with OK.
    bool Execute();

    // The farm's choice; the caller sets it before Execute and reads it
    // after, both only while a farm is current.
    bool HideMinCover() const;
    void SetHideMinCover(bool Value);

    // The steps of Execute, for the window and its tests.
    void FillControls();
    // The farm's box and its note take input only while a farm is current.
    void FormShow();
    void StoreSettings();

    QCheckBox* edtHideMinCover() const { return FedtHideMinCover; }
    QLabel* lblHideMinCover() const { return FlblHideMinCover; }
    TNumPanel* edtScreenText() const { return FedtScreenText; }
    TNumPanel* edtScreenRowHeight() const { return FedtScreenRowHeight; }
    TNumPanel* edtPrintText() const { return FedtPrintText; }
    TNumPanel* edtPrintRowHeight() const { return FedtPrintRowHeight; }
    TNumPanel* edtGraphRows() const { return FedtGraphRows; }
    QCheckBox* edtAutoCalc() const { return FedtAutoCalc; }
    QCheckBox* edtAutoBackup() const { return FedtAutoBackup; }
    QCheckBox* edtUseOldBeef() const { return FedtUseOldBeef; }
    TNumPanel* edtPToggleMin() const { return FedtPToggleMin; }
    TNumPanel* edtPToggleMax() const { return FedtPToggleMax; }
    QLineEdit* edtHelpDir() const { return FedtHelpDir; }
    QLineEdit* edtDefaultDir() const { return FedtDefaultDir; }
    QCheckBox* edtMatingModes() const { return FedtMatingModes; }
    QPushButton* Button1() const { return FButton1; }
    QPushButton* Button2() const { return FButton2; }

    // OK closes the dialog only while the fields hold settings that go
    // together: a pasture control Maximum below its Minimum is told, naming
    // both, and the dialog stays.
    void accept() override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    // A text size's row height goes into its row height field.
    void TextSizeValidate(TNumPanel* Size, TNumPanel* RowHeight);
    // The message that refuses the pasture control's covers, empty when
    // the Maximum is at least the Minimum.
    QString PastureControlRefusal();

    QCheckBox* FedtHideMinCover;
    QLabel* FlblHideMinCover;
    TNumPanel* FedtScreenText;
    TNumPanel* FedtScreenRowHeight;
    TNumPanel* FedtPrintText;
    TNumPanel* FedtPrintRowHeight;
    TNumPanel* FedtGraphRows;
    QCheckBox* FedtAutoCalc;
    QCheckBox* FedtAutoBackup;
    QCheckBox* FedtUseOldBeef;
    TNumPanel* FedtPToggleMin;
    TNumPanel* FedtPToggleMax;
    QLineEdit* FedtHelpDir;
    QLineEdit* FedtDefaultDir;
    QCheckBox* FedtMatingModes;
    QPushButton* FButton1;
    QPushButton* FButton2;
};
