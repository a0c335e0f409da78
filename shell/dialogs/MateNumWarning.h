#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TMateNumWarning;

// "Edit Initial Number": asks whether the fixed numbers of dams mated follow
// a change of the mob's opening number. Its buttons write the answer into
// the warning it shows and close it; closing it any other way leaves the
// warning's answer Cancel. "Learn more" shows or hides the help below the
// buttons, the window growing to hold it.
class TfrmMateNumWarning : public QDialog
{
public:
    TfrmMateNumWarning(TMateNumWarning& Warning, QWidget* Parent = nullptr);
    ~TfrmMateNumWarning() override;

    // The window's heights without and with the help.
    static constexpr int ShortHeight = 125;
    static constexpr int TallHeight = 317;

    bool HelpShown() const;
    void lblLearnMoreClick();

    QLabel* Label1() const { return FLabel1; }
    QLabel* lblLearnMore() const { return FlblLearnMore; }
    QPushButton* btnKeep() const { return FbtnKeep; }
    QPushButton* btnReset() const { return FbtnReset; }
    QPushButton* btnCancel() const { return FbtnCancel; }
    QPlainTextEdit* memoHelp() const { return FmemoHelp; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowHelp(bool Shown);

    TMateNumWarning& FWarning;
    QLabel* FLabel1;
    QLabel* FlblLearnMore;
    QPushButton* FbtnKeep;
    QPushButton* FbtnReset;
    QPushButton* FbtnCancel;
    QPlainTextEdit* FmemoHelp;
};
