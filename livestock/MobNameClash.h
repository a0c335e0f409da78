#pragma once

#include <QString>

class TMob;
class TMobList;

// Two mobs of one enterprise bearing one name in the same month. A
// transfer, a weaning or an ageing finds the mob at its other end by the
// enterprise and the name in force at its month, and so finds the first of
// the two in the list, whichever was meant: the animals sent to one go to
// the other, or back into the mob that sends them. A rename or a new mob
// that would make such a pair is refused with the message below. Mobs of
// other enterprises may share a name: the enterprise tells them apart.
// Names are compared as they read: a name typed with blanks around it is
// checked without them (`TypedName`), and a stored name that reads like it
// bears it.
class TMobNameClash
{
public:
    TMobNameClash() = default;

    // What naming the mob Value from the month Code on would share (an
    // empty Value: the name before Code goes on from it). Only the months
    // whose name changes count, so that names two mobs share already
    // resolve as they did.
    static TMobNameClash OfRename(const TMob& Mob, int Code, const QString& Value);
    // What a mob of the list named Name from the month FromCode on would
    // share; Except is the mob so named, when it is in the list already.
    static TMobNameClash OfName(const TMobList& Mobs, const QString& Name, int FromCode,
                                const TMob* Except = nullptr);

    explicit operator bool() const { return FOther != nullptr; }
    // The mob that bears the name, the first month it does so beside the
    // other, and the name.
    const TMob* Other() const { return FOther; }
    int MonthCode() const { return FMonthCode; }
    const QString& Name() const { return FName; }

    // Names the mob that bears the name and says the name is not taken.
    QString Message() const;
    // Why, and that the name is not taken: what follows a message that
    // names the mob bearing it.
    static QString Refusal();

private:
    TMobNameClash(const TMob* Other, int MonthCode, const QString& Name)
        : FOther(Other), FMonthCode(MonthCode), FName(Name)
    {}

    const TMob* FOther = nullptr;
    int FMonthCode = 0;
    QString FName;
};
