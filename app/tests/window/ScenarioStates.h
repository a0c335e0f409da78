#pragma once

#include "core/farm/Farm.h"
#include "core/farm/Plan.h"
#include "core/stream/Stream.h"
#include "finance/dump/DataDump.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// Each scenario of the farm as its file holds it.
inline std::vector<QByteArray> ScenarioBytes(TFarm& Farm)
{
    std::vector<QByteArray> bytes;
    for (int i = 0; i < Farm.Plans().Count(); ++i) {
        TStream stream;
        Farm.Plans().Plans(i)->WriteStream(stream);
        bytes.push_back(stream.Data());
    }
    return bytes;
}

// Each scenario's figures, as its data dump lists them.
inline std::vector<QStringList> ScenarioDumps(TFarm& Farm)
{
    std::vector<QStringList> dumps;
    for (int i = 0; i < Farm.Plans().Count(); ++i) {
        TDataDump dump;
        dump.FillCSV(*Farm.Plans().Plans(i));
        dumps.push_back(dump.Lines());
    }
    return dumps;
}
