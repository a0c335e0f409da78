#pragma once

#include "events/MobEvent.h"

#include <cstdint>

// The scanning record of older files: read, then deleted with the list's
// other invalid events, scanning being a stage of the mating now.
class TOldScan : public TMobEvent
{
public:
    explicit TOldScan(TUndoObject* AParent = nullptr);

    bool Any() const override { return NumberScanned() > 0; }
    // "Scan 100", or "Scan None".
    QString Caption() override;
    QString Description() const override { return QStringLiteral("Scanning"); }
    TMobEventType EventType() const override { return etOldScan; }
    int SortOrder() const override { return 60; }

    // The dams scanned empty, with one, two and three; a negative number is
    // not stored, and only a change is notified.
    std::int32_t NumberDry() const { return FNumberDry.Value(); }
    void SetNumberDry(std::int32_t Value) { SetCount(FNumberDry, Value); }
    std::int32_t NumberSingle() const { return FNumberSingle.Value(); }
    void SetNumberSingle(std::int32_t Value) { SetCount(FNumberSingle, Value); }
    std::int32_t NumberTwin() const { return FNumberTwin.Value(); }
    void SetNumberTwin(std::int32_t Value) { SetCount(FNumberTwin, Value); }
    std::int32_t NumberTriplet() const { return FNumberTriplet.Value(); }
    void SetNumberTriplet(std::int32_t Value) { SetCount(FNumberTriplet, Value); }
    std::int32_t NumberScanned() const;
    // Foetuses per 100 dams scanned; 0 when none were.
    float PregPercent() const;

    // After the base record: the dry, single, twin and triplet numbers.
    void ReadStream(TStream& Stream) override;
    void WriteStream(TStream& Stream) override;

private:
    void SetCount(TUndoInteger& Field, std::int32_t Value);

    TUndoInteger FNumberDry;
    TUndoInteger FNumberSingle;
    TUndoInteger FNumberTwin;
    TUndoInteger FNumberTriplet;
};
