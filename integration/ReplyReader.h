#pragma once

#include "integration/DBRecords.h"

#include <QString>

#include <memory>
#include <vector>

// Reading the XML text of an answer into records. The document element
// holds one element per record, and a record one element per value, read by
// position, its text trimmed: whole numbers through SafeStrToInt, numbers
// through SafeStrToFloat, Booleans as true or false (any case) or a number
// (not 0 is true), dates as XML Schema dateTimes, taken as written without a
// zone and turned into local time with one. Text that is not XML, a record
// with fewer values than are read, a Boolean or a date that is none fail
// with ECorpServiceError naming Operation; the records read before stay in
// the list.

void ReadFarms(const QString& Operation, const QString& Answer, std::vector<TDBFarm>& List);
void ReadFarmModels(const QString& Operation, const QString& Answer, int FarmId,
                    std::vector<TDBFarmModel>& List);
void ReadCorpMobs(const QString& Operation, const QString& Answer,
                  std::vector<std::unique_ptr<TDBCorpMob>>& List);
void ReadFarmEvents(const QString& Operation, const QString& Answer,
                    std::vector<std::unique_ptr<TDBFarmEvent>>& List);
