#pragma once

#include "views/stock/FrameAcquire.h"

#include <array>

class TMonthFinal;

// The close of a run month, shown read-only; in diagnostics mode with the
// closing counts of offspring by sex and of dams by litter.
class TFrameFinal : public TFrameAcquire
{
public:
    explicit TFrameFinal(QWidget* Parent = nullptr);
    ~TFrameFinal() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFrameFinal>(); }

    void Refresh() override;

    TMonthFinal* Final() const;
    // lblF, lblM, lbl0 to lbl3.
    const std::array<QLabel*, 6>& CountLabels() const { return FCounts; }

protected:
    bool FrameLocked() const override { return true; }

private:
    std::array<QLabel*, 6> FCounts{};
};
