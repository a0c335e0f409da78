#pragma once

#include "shell/frames/FrameReport.h"

class TReportCell;

// The local prices and costs laid out as a tabbed grid ("Prices"): animal
// health by stock class, wool prices and shearing costs, velvet prices and
// velveting costs, and other costs. It shows the captions only; its value
// cells show nothing and take no entry. The tab last shown when such a view
// closed opens the next one.
class TFramePrices : public TFrameReport
{
public:
    explicit TFramePrices(QWidget* Parent = nullptr);
    ~TFramePrices() override;
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TFramePrices>(); }

    void Refresh() override;

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void DataGetCell(TReportCell& ACell) const;
    void HealthCell(TReportCell& ACell) const;
    void WoolCell(TReportCell& ACell) const;
    void VelvetCell(TReportCell& ACell) const;
    void OtherCell(TReportCell& ACell) const;
    // Clears the span layout of the first three groups' data bands.
    void FrameResize();
};
