#pragma once

#include "events/MobEvent.h"

class TMating;

// A stage of a mating as it shows in the mob's event list: the event-list
// upkeep makes a mating and a scanning event for each apparent mating, on
// the stage's date, and lets moving the event move the stage. Mating events
// are the run's own: they are never written to the farm file.
class TMatingEvent : public TMobEvent
{
public:
    explicit TMatingEvent(TUndoObject* AParent = nullptr);

    bool Any() const override { return true; }

    // The mating the event stands for; not owned.
    TMating* Mating() const { return FMating; }
    void SetMating(TMating* Value) { FMating = Value; }
    // Moving the event moves the stage's date of the mating.
    bool CanEditDate() const { return FCanEditDate; }
    void SetCanEditDate(bool Value) { FCanEditDate = Value; }

protected:
    // The mob that holds the event is a sheep mob.
    bool InSheepMob() const;

private:
    TMating* FMating = nullptr;
    bool FCanEditDate = false;
};

// The day of mating.
class TMate : public TMatingEvent
{
public:
    using TMatingEvent::TMatingEvent;

    QString Caption() override { return QStringLiteral("Mating"); }
    QString Description() const override { return QStringLiteral("Mating"); }
    TMobEventType EventType() const override { return etMate; }
    int SortOrder() const override { return 5; }
    // Also dates the mating, and with it its stages, when allowed.
    void SetEventDate(TDateTime Value) override;
};

// Scanning, or pregnancy testing of cattle and deer.
class TScan : public TMatingEvent
{
public:
    using TMatingEvent::TMatingEvent;

    // "Scanning" in a sheep mob, else "Preg. Testing".
    QString Caption() override { return Description(); }
    QString Description() const override;
    TMobEventType EventType() const override { return etScan; }
    int SortOrder() const override { return 75; }
    // Also dates the scan, when allowed.
    void SetEventDate(TDateTime Value) override;
};

// Births; the births of the run are carried by birth events of their own, so
// none is made, but the views know the kind.
class TBirth : public TMatingEvent
{
public:
    using TMatingEvent::TMatingEvent;

    // "Lambing" in a sheep mob, else "Calving".
    QString Caption() override { return Description(); }
    QString Description() const override;
    TMobEventType EventType() const override { return etBirth; }
    int SortOrder() const override { return 9; }
};

// Weaning; none is made, but the views know the kind.
class TWeanOut : public TMatingEvent
{
public:
    using TMatingEvent::TMatingEvent;

    QString Caption() override { return QStringLiteral("Weaning"); }
    QString Description() const override { return QStringLiteral("Weaning"); }
    TMobEventType EventType() const override { return etWeanOut; }
    int SortOrder() const override { return 20; }
    // Also sets the mating's wean date, when allowed.
    void SetEventDate(TDateTime Value) override;
    // Kg of the offspring weaned, both sexes; 0 without a mating.
    float TotWeight() const;
};
