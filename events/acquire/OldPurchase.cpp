/*
 * Turns a live-weight histogram into text such as "100 @ 40 kg" and back, and streams the old
 * purchase record around it. The text carries just the count and the mean, so setting it replaces
 * the histogram's shape with a normal one.
 */
#include "events/acquire/OldPurchase.h"

#include "core/app/NumberText.h"
#include "core/stream/Errors.h"
#include "core/stream/FileVersion.h"
#include "core/stream/Stream.h"
#include "events/mating/MatingRound.h"
#include "livestock/Mob.h"

#include <cmath>

namespace {

float ParseNumber(const QString& Text)
{
    // Blank text counts as 0, so "100 @" leaves the mean at 0 and gets the default weight.
    const QString text = Text.trimmed().isEmpty() ? QStringLiteral("0") : Text.trimmed();
    return static_cast<float>(ReadTypedNumber(text));
}

} // namespace

TOldPurchase::TOldPurchase(TUndoObject* AParent) : TUndoObject(AParent), FHist(this), FTransfer(this) {}

std::int32_t TOldPurchase::Number() const
{
    return RoundCount(FHist.Count());
}

QString TOldPurchase::AsString() const
{
    const float count = FHist.Count();
    if (count == 0)
        return {};
    const int decimals = std::clamp(FLwtDecimals, 0, 6);
    return QString::number(static_cast<double>(count), 'f', 0) + QStringLiteral(" @ ") +
           QString::number(static_cast<double>(MeanLwt()), 'f', decimals) + QStringLiteral(" kg");
}

void TOldPurchase::SetAsString(const QString& Text)
{
    QString text = Text;
    if (const qsizetype kg = text.indexOf(QLatin1Char('k')); kg >= 0)
        text.truncate(kg);
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // Both numbers are parsed before the histogram is cleared, because a parse that throws must
    // leave the old one whole.
    const float number = ParseNumber(at >= 0 ? text.left(at) : text);
    float mean = at >= 0 ? ParseNumber(text.mid(at + 1)) : 0;
    if (TMob* mob = Ancestor<TMob>(); mob && mob->MatureLwt() > 0 && mean > mob->MatureLwt())
        mean = mob->MatureLwt();
    FHist.Clear();
    if (number != 0) {
        if (mean == 0)
            mean = FDefaultLwt;
        // A mean of 40 kg gives a standard deviation of 0.15 * 40 = 6 kg.
        FHist.SetNormal(number, 0.15f * mean, mean);
    }
}

void TOldPurchase::ReadStream(TStream& Stream)
{
    FHist.ReadStream(Stream);
    if (ReadingFileVersion > 5170)
        FTransfer.ReadStream(Stream);
}

void TOldPurchase::WriteStream(TStream& Stream)
{
    FHist.WriteStream(Stream);
    FTransfer.WriteStream(Stream);
}
