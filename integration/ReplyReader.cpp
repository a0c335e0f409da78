/*
 * Parses the XML of a service answer into farm, model, mob and event records. ForEachRecord loads
 * the text, collects each record's values as strings and hands them to a callback as a
 * TRecordReader, which converts a value when it is asked for by position. The four Read functions
 * hold the mapping from positions to fields. A record enters the list after its conversions have
 * succeeded, so a refused one leaves nothing half filled there.
 */
#include "integration/ReplyReader.h"

#include "integration/CorpDatabase.h"
#include "integration/IntegrationError.h"

#include <QDateTime>

#include <pugixml.hpp>

namespace {

// The values of one record, by position.
class TRecordReader
{
public:
    TRecordReader(const QString& Operation, int Index, std::vector<QString> Values)
        : FOperation(Operation), FIndex(Index), FValues(std::move(Values))
    {}

    // at() throws std::out_of_range past the last value. ForEachRecord has checked the count, so
    // this cannot happen while its Fields argument is greater than the highest position read.
    QString Text(int At) const { return FValues.at(static_cast<std::size_t>(At)); }
    int Integer(int At) const { return SafeStrToInt(Text(At)); }
    double Float(int At) const { return SafeStrToFloat(Text(At)); }

    bool Boolean(int At) const
    {
        const QString text = Text(At);
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // Other texts are tried as numbers: 1 and -1 are true, 0 and 0.0 false. An empty text is
        // no number and is refused.
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            Refuse(At, QStringLiteral("is neither true nor false"));
        return number != 0;
    }

    // With EmptyIsNone an empty text is the date 0.
    TDateTime DateTime(int At, bool EmptyIsNone) const
    {
        const QString text = Text(At);
        if (text.isEmpty() && EmptyIsNone)
            return 0;
        // A text ending in Z or an offset keeps that zone when parsed, one without is local:
        // 2013-03-01T23:30:00Z becomes 2013-03-02 12:30 where local time is 13 hours ahead. An
        // empty text not let through above is invalid here and refused.
        QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!moment.isValid())
            Refuse(At, QStringLiteral("is no date and time"));
        // A moment with a zone is one instant, shown in local time; one
        // without is the day and time as written, so that no date moves
        // to the day before or after.
        if (moment.timeSpec() != Qt::LocalTime)
            moment = moment.toLocalTime();
        return DateTimeFromQt(moment);
    }

private:
    [[noreturn]] void Refuse(int At, const QString& Why) const
    {
        // Positions count from 0 in the code and from 1 in the message. The value's text goes in
        // last, in one step with Why, so that a "%4" inside it is not taken for a place marker.
        ThrowUnreadableAnswer(FOperation, QStringLiteral("value %1 of record %2, \"%3\", %4.")
                                              .arg(At + 1)
                                              .arg(FIndex + 1)
                                              .arg(Text(At), Why));
    }

    // A reference, so a reader must not outlive the ForEachRecord call that made it; the callbacks
    // use it at once and do not keep it.
    const QString& FOperation;
    int FIndex;
    std::vector<QString> FValues;
};

// Read is called with a TRecordReader for each record of the answer, which
// holds at least Fields values.
template<class Fn> void ForEachRecord(const QString& Operation, const QString& Answer, int Fields, Fn Read)
{
    pugi::xml_document document;
    const QByteArray text = Answer.toUtf8();
    // The encoding is given because the text has just been made UTF-8, whatever its XML
    // declaration may name. An empty answer has no document element and fails here, whereas a
    // document element without records simply gives no call to Read.
    const pugi::xml_parse_result parsed = document.load_buffer(
        text.constData(), static_cast<size_t>(text.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        ThrowUnreadableAnswer(
            Operation, QStringLiteral("it is not XML (%1).").arg(QString::fromUtf8(parsed.description())));
    const pugi::xml_node root = document.document_element();
    int index = 0;
    for (pugi::xml_node record : root.children()) {
        if (record.type() != pugi::node_element)
            continue;
        std::vector<QString> values;
        // An empty element gives an empty text and keeps its place, so the values after it do not
        // shift.
        for (pugi::xml_node value : record.children())
            if (value.type() == pugi::node_element)
                values.push_back(QString::fromUtf8(value.child_value()).trimmed());
        // Too many values are no error; those beyond Fields are not read.
        if (static_cast<int>(values.size()) < Fields)
            ThrowUnreadableAnswer(Operation, QStringLiteral("record %1 holds %2 values where %3 are read.")
                                                 .arg(index + 1)
                                                 .arg(values.size())
                                                 .arg(Fields));
        Read(TRecordReader(Operation, index, std::move(values)));
        ++index;
    }
}

} // namespace

void ReadFarms(const QString& Operation, const QString& Answer, std::vector<TDBFarm>& List)
{
    ForEachRecord(Operation, Answer, 2, [&](const TRecordReader& r) {
        List.push_back({r.Integer(0), r.Text(1)});
    });
}

void ReadFarmModels(const QString& Operation, const QString& Answer, int FarmId,
                    std::vector<TDBFarmModel>& List)
{
    ForEachRecord(Operation, Answer, 4, [&](const TRecordReader& r) {
        TDBFarmModel model;
        model.FarmModelId = r.Integer(0);
        // No farm id is read from the record; each model gets the caller's.
        model.FarmId = FarmId;
        model.ModelDate = r.DateTime(1, false);
        model.ModelName = r.Text(2);
        model.IsCanonical = r.Boolean(3);
        List.push_back(std::move(model));
    });
}

void ReadCorpMobs(const QString& Operation, const QString& Answer,
                  std::vector<std::unique_ptr<TDBCorpMob>>& List)
{
    // Positions 0 to 12 are read, hence 13; reading a further position needs this number raised
    // with it. An empty event date becomes 0.
    ForEachRecord(Operation, Answer, 13, [&](const TRecordReader& r) {
        auto mob = std::make_unique<TDBCorpMob>();
        mob->MobId = r.Integer(0);
        mob->MobCode = r.Text(1);
        mob->MobEventDate = r.DateTime(2, true);
        mob->MobItemCode = r.Text(3);
        mob->MobDescription = r.Text(4);
        mob->MobOnAgistment = r.Boolean(5);
        mob->MobAgistedFrom = r.Text(6);
        mob->MobSex = r.Text(7);
        mob->MobYearBorn = r.Text(8);
        mob->MobTally = r.Integer(9);
        mob->MobType = r.Text(10);
        mob->MobCategory = r.Text(11);
        mob->MobSubCategory = r.Text(12);
        List.push_back(std::move(mob));
    });
}

void ReadFarmEvents(const QString& Operation, const QString& Answer,
                    std::vector<std::unique_ptr<TDBFarmEvent>>& List)
{
    // ChangeDate must be present in each record, while an empty EventDate is read as 0.
    ForEachRecord(Operation, Answer, 32, [&](const TRecordReader& r) {
        auto event = std::make_unique<TDBFarmEvent>();
        TDBFarmEvent& e = *event;
        e.ChangeDate = r.DateTime(0, false);
        e.DBKey = r.Text(1);
        e.ChangeType = r.Text(2);
        e.CorpMobId = r.Integer(3);
        e.CorpMobCode = r.Text(4);
        e.EventType = r.Text(5);
        e.EventDate = r.DateTime(6, true);
        e.EventAnimalCount = r.Integer(7);
        e.Purchaser = r.Text(8);
        e.Supplier = r.Text(9);
        e.TransferParty = r.Text(10);
        e.AgistmentParty = r.Text(11);
        e.CostPerHead = r.Float(12);
        e.MiscCosts = r.Float(13);
        e.PricePerKg = r.Float(14);
        e.TotalCost = r.Float(15);
        e.LiveWeight = r.Float(16);
        e.CarcassWeight = r.Float(17);
        e.AvgWeight = r.Float(18);
        e.MinWeight = r.Float(19);
        e.MaxWeight = r.Float(20);
        e.PriceDetails = r.Text(21);
        e.Comments = r.Text(22);
        // Only 1 counts as true here: a 2 gives false, where Boolean would give true.
        e.ShearingCrutched = SafeStrToInt(r.Text(23)) == 1;
        e.ShearingRatePerHead = r.Float(24);
        e.ShearingCost = r.Float(25);
        e.ShearingTotalCost = r.Float(26);
        e.ShearingLabourCost = r.Float(27);
        e.VelvetTotalYield = r.Float(28);
        e.VelvetTotalCost = r.Float(29);
        e.SplitsToCorpMobCode = r.Text(30);
        e.SplitsAvgWeight = r.Float(31);
        List.push_back(std::move(event));
    });
}
