#pragma once

#include "events/dispose/DisposeEvent.h"

// Animals gone missing, taken from the mob by a disposal rule.
class TLost : public TDisposeEvent
{
public:
    using TDisposeEvent::TDisposeEvent;

    // "Lost 4": the offspring for an offspring source, else the adults when
    // any left.
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Lost"); }
    TMobEventType EventType() const override { return etLost; }
    int SortOrder() const override { return 51; }
};
