/*
 * Stands in for a display view in tests: it logs refresh and tidy-up requests by name and
 * print-queue requests by their flag, in the order they come.
 */
#pragma once

#include "shell/frames/FrameDisplay.h"

#include <QStringList>

// A display view that records what its host asks of it.
class TRecordingFrame : public TFrameDisplay
{
public:
    explicit TRecordingFrame(QWidget* Parent = nullptr) : TFrameDisplay(Parent) {}
    TViewFrameClass FrameClass() const override { return ClassOfFrame<TRecordingFrame>(); }

    void Refresh() override
    {
        // The base refresh runs first, so the call is logged once that has returned.
        TFrameDisplay::Refresh();
        Calls << QStringLiteral("Refresh");
    }
    void TidyUp() override { Calls << QStringLiteral("TidyUp"); }
    void AddToPrintQueue(bool ANewItem) override { Queued << ANewItem; }
    int DefaultWidth() const override { return 420; }
    int DefaultHeight() const override { return 310; }

    QStringList Calls;
    QList<bool> Queued;
};
