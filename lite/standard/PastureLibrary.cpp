/*
 * Reads a text file of pasture regions into a list, looks regions up by address, name or checksum,
 * and picks the library file out of a folder. Both public readers go through one private Read,
 * which cuts a line into a fixed-width name and a rates part, splits the rates and turns their
 * July to June order into calendar months. They differ only in whether a bad line stops the
 * reading or is passed over. The list owns its regions through unique pointers, so a pointer
 * handed out stays good while regions are added and dies with Clear.
 */
#include "lite/standard/PastureLibrary.h"

#include "core/app/NumberText.h"
#include "core/stream/Errors.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <stdexcept>

namespace {

constexpr int NameChars = 24;
constexpr int RateChars = 50;
// Headings, blank lines and other short lines hold no region.
constexpr int ShortestRegionLine = 71;

void CheckMonth(int Month)
{
    if (Month < 1 || Month > 12)
        throw std::out_of_range("A calendar month runs from 1 to 12.");
}

// The rates part cut into items at blanks and commas: a run of blanks is one
// separator, and so is a comma with the blanks around it; two commas enclose
// an empty item. An item in double quotes may hold either, a doubled quote
// standing for one.
QStringList SplitRates(const QString& Text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = Text.size();
    const auto skipBlanks = [&] {
        while (i < n && Text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    // A pass takes one item and the comma after it, if there is one. An item can be empty without
    // moving i only at a comma, which is then consumed below, so the loop ends. "12, ,7" gives 12,
    // an empty item and 7.
    while (i < n) {
        QString item;
        if (Text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (Text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && Text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += Text.at(i++);
            }
        } else {
            while (i < n && !Text.at(i).isSpace() && Text.at(i) != QLatin1Char(','))
                item += Text.at(i++);
        }
        items << item;
        skipBlanks();
        if (i < n && Text.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // A comma at the end closes an empty last item.
            if (i == n)
                items << QString();
        }
    }
    return items;
}

// Item j of a line is the rate of July for j = 0, of June for j = 11.
int CalendarMonthOfItem(int Item)
{
    // Item 5 gives 12, December; item 6 would give 13 and so takes the other branch, 6 - 5 = 1,
    // January.
    return Item + 7 <= 12 ? Item + 7 : Item - 5;
}

} // namespace

float TPastureRegion::PGR(int Month) const
{
    CheckMonth(Month);
    return FPGR[static_cast<std::size_t>(Month - 1)];
}

void TPastureRegion::SetPGR(int Month, float Value)
{
    CheckMonth(Month);
    FPGR[static_cast<std::size_t>(Month - 1)] = Value;
}

// Weighting by the square of the month makes the sum depend on which month a rate stands in, which
// a plain total would not; a flat 10 all year gives 10 x 650 = 6500. The order of addition matters
// too, as FindByChecksum compares without a tolerance.
float TPastureRegion::Checksum() const
{
    float sum = 0;
    for (int m = 1; m <= 12; ++m)
        sum += FPGR[static_cast<std::size_t>(m - 1)] * static_cast<float>(m * m);
    return sum;
}

TPastureLibrary::TPastureLibrary() = default;

TPastureLibrary::~TPastureLibrary() = default;

TPastureRegion* TPastureLibrary::Add()
{
    FList.push_back(std::make_unique<TPastureRegion>());
    return FList.back().get();
}

void TPastureLibrary::Clear()
{
    FList.clear();
}

int TPastureLibrary::IndexOf(const TPastureRegion* Region) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == Region)
            return static_cast<int>(i);
    return -1;
}

TPastureRegion* TPastureLibrary::FindByName(const QString& Name) const
{
    for (const auto& region : FList)
        if (region->Name() == Name)
            return region.get();
    return nullptr;
}

TPastureRegion* TPastureLibrary::FindByChecksum(float Value) const
{
    for (const auto& region : FList)
        if (region->Checksum() == Value)
            return region.get();
    return nullptr;
}

void TPastureLibrary::ReadFromFile(const QString& Path)
{
    Read(Path, false);
}

void TPastureLibrary::ReadWholeRegions(const QString& Path)
{
    Read(Path, true);
}

void TPastureLibrary::Read(const QString& Path, bool WholeOnly)
{
    QFile file(Path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(Path, file.errorString()));
    QTextStream stream(&file);
    // The system's encoding unless a byte-order mark says otherwise.
    stream.setEncoding(QStringConverter::System);
    stream.setAutoDetectUnicode(true);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.size() < ShortestRegionLine)
            continue;
        const QString name = line.left(NameChars).trimmed();
        // mid gives what is left when the line ends before character 74: a line of 71 characters
        // still yields 47 characters of rates.
        const QStringList items = SplitRates(line.mid(NameChars, RateChars));
        if (WholeOnly) {
            if (items.size() < 12)
                continue;
            // The rates are gathered here and the region is added only once all twelve have
            // converted, so a rejected line leaves nothing in the list.
            std::array<double, 12> rates{};
            bool whole = true;
            for (std::size_t j = 0; j < rates.size() && whole; ++j) {
                const std::optional<double> rate = TextToFloat(items.at(static_cast<qsizetype>(j)).trimmed());
                whole = rate.has_value();
                if (whole)
                    rates[j] = *rate;
            }
            if (!whole)
                continue;
            TPastureRegion* region = Add();
            region->SetName(name);
            for (int j = 0; j < 12; ++j)
                region->SetPGR(CalendarMonthOfItem(j),
                               static_cast<float>(rates[static_cast<std::size_t>(j)]));
            continue;
        }
        // The region is in the list before its rates are converted. If item 3, October, is not a
        // number, July to September are set and the other nine months stay 0.
        TPastureRegion* region = Add();
        region->SetName(name);
        for (int j = 0; j < 12; ++j) {
            if (j >= items.size())
                throw std::out_of_range(QStringLiteral("The region \"%1\" has %2 growth rates, not 12.")
                                            .arg(name)
                                            .arg(items.size())
                                            .toStdString());
            const QString item = items.at(j).trimmed();
            const std::optional<double> rate = TextToFloat(item);
            if (!rate)
                throw EConvertError(InvalidNumberMessage(item));
            region->SetPGR(CalendarMonthOfItem(j), static_cast<float>(*rate));
        }
    }
    // readLineInto returns false both at the end of the file and on a read failure; only the
    // status tells them apart. Regions already added stay.
    if (stream.status() != QTextStream::Ok)
        throw EInOutError(QStringLiteral("Cannot read \"%1\".").arg(Path));
}

QString PastureLibraryFile(const QString& Folder)
{
    // QDir takes an empty path as the current directory, so without this test a library lying
    // there would be picked up.
    if (Folder.isEmpty())
        return QString();
    const QDir folder(Folder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Readable))
        if (name.compare(QLatin1String("tavinell.gen"), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return QString();
}
