#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About window of the Help menu: the logo, the running edition's name
// and the program's version, with the notices of the program and of the
// models it uses. A double click on the logo shows the data and program
// folders instead of the notices, for the help desk.
class TfrmAboutBox : public QDialog
{
public:
    explicit TfrmAboutBox(QWidget* Parent = nullptr);

    // The caption, the name and the version of the running edition.
    void FormShow();
    // The application data folder and the program's folder in place of the
    // notices.
    void Image1DblClick();

    QLabel* Image1() const { return FImage1; }
    QLabel* lblProductName() const { return FlblProductName; }
    QLabel* lblVersion() const { return FlblVersion; }
    QLabel* lblPastureModel() const { return FlblPastureModel; }
    QLabel* lblDairyModel() const { return FlblDairyModel; }
    QLabel* lblApplication() const { return FlblApplication; }
    QLabel* lblComments() const { return FlblComments; }
    QLabel* lblScience() const { return FlblScience; }
    QPushButton* OKButton() const { return FOKButton; }

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLabel* FImage1;
    QLabel* FlblProductName;
    QLabel* FlblVersion;
    QLabel* FlblPastureModel;
    QLabel* FlblDairyModel;
    QLabel* FlblApplication;
    QLabel* FlblComments;
    QLabel* FlblScience;
    QPushButton* FOKButton;
};
