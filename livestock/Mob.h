#pragma once

#include "core/undo/FarmObject.h"
#include "livestock/SexObject.h"

#include <memory>

class TEventList;
class TMobClass;

// How a mob opens a long-term year, stored as one byte.
enum TOpenState : std::uint8_t
{
    osAged,
    osBorn,
    osNone
};

// A mob: animals of one species and one class run together, with the dated
// events that happen to them. The mob owns its event list; what the events
// ask of the mob (its ages and its class) is answered by the mob's species
// classes.
class TMob : public TFarmObject
{
public:
    explicit TMob(TUndoObject* AParent = nullptr);
    ~TMob() override;

    QChar Code() const override { return QLatin1Char('M'); }

    TEventList& Events() const { return *FEvents; }

    // The mob has no single age: adults of mixed ages.
    virtual bool MixedAge() const = 0;
    // The age in months on a date (with the fraction of the month passed);
    // 99 for a mixed-age mob.
    virtual float AgeByDate(TDateTime Date) = 0;
    // The sex of the mob's class.
    virtual TSexType Sex() const = 0;
    // The age in months at the start of the run.
    virtual std::int32_t StartAge() const = 0;
    // The first day its females may be mated; 0 for a mixed-age mob.
    virtual TDateTime EarliestMateDate() = 0;
    // osAged when the mob is last year's other mob aged by a year (long-term
    // farms only); osNone otherwise.
    virtual TOpenState OpenState() = 0;
    virtual TMobClass& MobClass() = 0;

private:
    std::unique_ptr<TEventList> FEvents;
};
