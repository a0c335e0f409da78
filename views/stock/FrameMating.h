#pragma once

#include "shell/frames/FrameReport.h"

class QCheckBox;
class QFrame;
class QLabel;
class TFrameBirth;
class TFrameMate;
class TFrameWeanOut;
class TMating;
class TMob;

// One mating on a page: its three stages stacked (mating and scanning,
// birth and tailing, weaning) under the columns "Model", "Override" and
// "Actual". The stage dates against the run decide which stages are
// highlighted, greyed or shown by their dates only. The page warns of
// offspring left without a mob, of negative figures and of fixed mated
// numbers. Its object is a mob (its first mating; a mixed-age mob of a
// long-term farm, whose mating can be switched on and off here) or one of
// a mob's apparent matings.
class TFrameMating : public TFrameReport
{
public:
    explicit TFrameMating(QWidget* Parent = nullptr);
    ~TFrameMating() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameMating>(); }
    int DefaultHeight() const override;
    int DefaultWidth() const override;

    void Refresh() override;
    // A figure still being typed is written.
    void TidyUp() override;

    // Lets go of the mating shown without writing anything typed: an undo
    // may have freed it. The page shows nothing until given an object.
    void ForgetMating();

    void edtMatedClick();
    void edtCompatibilityModeClick();
    // "Learn more..." of the fixed-numbers warning, and the modes' help.
    void lblLearnMore1Click();
    void lblExplainClick();

    TMating* Mating() const { return FMating; }
    TMob* Mob() const { return FMob; }
    int YearsBack() const { return FYearsBack; }
    void SetYearsBack(int Value) { FYearsBack = Value; }
    TFrameMate* FrameMate() const { return FMate; }
    TFrameBirth* FrameBirth() const { return FBirth; }
    TFrameWeanOut* FrameWean() const { return FWean; }
    QFrame* Panel2() const { return FPanel2; }
    QCheckBox* edtMated() const { return FedtMated; }
    QCheckBox* edtCompatibilityMode() const { return FedtCompatibilityMode; }
    QLabel* lblExplain() const { return FlblExplain; }
    QLabel* lblLearnMore1() const { return FlblLearnMore1; }
    // The warning shown on the toolbar; empty when none.
    QString Warning() const;
    // "Learn more..." stands beside it.
    bool LearnMoreShown() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillPage();
    void RaiseHelp(const QString& Page);

    TMating* FMating = nullptr;
    TMob* FMob = nullptr;
    int FYearsBack = 0;
    QWidget* FPage;
    QFrame* FPanel2;
    QWidget* FPanel1;
    QCheckBox* FedtMated;
    QCheckBox* FedtCompatibilityMode;
    QLabel* FlblExplain;
    QLabel* FlblForecast;
    QLabel* FlblOverride1;
    QLabel* FlblActual;
    QLabel* FlblLearnMore1;
    QLabel* FlblPadding;
    TFrameMate* FMate;
    TFrameBirth* FBirth;
    TFrameWeanOut* FWean;
};
