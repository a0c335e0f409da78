#pragma once

#include "core/calendar/DateTime.h"
#include "integration/DBRecords.h"

#include <QString>

#include <memory>
#include <vector>

class TStream;

// The calls of the corporate database that the program makes. Each connects
// anew to the service description the common setting "WebServiceURL" names,
// calls one operation and waits for the answer (at most CorpServiceTimeoutMs),
// then reads the XML text of the answer into records. Nothing is caught:
// every failure raises ECorpServiceError naming the operation, and records
// read before it stay in the list.

// Every corporate farm.
void LoadDBFarms(std::vector<TDBFarm>& List);
// The farms of the user logged on (WindowsUserName).
void LoadDBFarmsForUser(std::vector<TDBFarm>& List);
// The saved models of a farm, each with FarmId set to it.
void LoadDBFarmModels(int FarmId, std::vector<TDBFarmModel>& List);
// The farm a model belongs to; 0 when none.
int DBFarmOfModel(int ModelId);
// The model's farm stream, appended to Stream; an answer without bytes is
// an error, and nothing is written then.
void LoadDBModelBinary(int ModelId, TStream& Stream);
// A new model ID; 0 or less when the service refuses one.
int NewDBModelId(int FarmId, const QString& ModelName);
// Sends the model: its XML and the whole farm stream. Answers the service's
// text.
QString SaveDBFarmModel(int ModelId, bool IsCanonical, const QString& ModelXML, const TStream& Stream);
QString SaveDBFarmForecast(int FarmId, const QString& ForecastXML);
// The changes of the stock recording system's events after FromChangeDate,
// of events from EventDateStart to EventDateEnd; a FromChangeDate of 0 means
// since EventDateStart. Control-character references are taken out of the
// answer before it is read.
void LoadDBFarmEvents(int FarmId, std::vector<std::unique_ptr<TDBFarmEvent>>& List, TDateTime FromChangeDate,
                      TDateTime EventDateStart, TDateTime EventDateEnd);
// The stock recording system's mobs, as LoadDBFarmEvents; a FromChangeDate
// of 0 is sent as it is.
void LoadDBCorpMobs(int FarmId, std::vector<std::unique_ptr<TDBCorpMob>>& List, TDateTime FromChangeDate,
                    TDateTime EventDateStart, TDateTime EventDateEnd);

// The login name of the user running the program.
QString WindowsUserName();

// The text as a decimal whole number; 0 when it is none.
int SafeStrToInt(const QString& Text);
// The text as a number written with "." whatever the locale (the service's
// numbers); 0 when it is none.
double SafeStrToFloat(const QString& Text);
// "2013-05-03 14:07:00": how the calls send a date, whatever the locale.
QString ServiceDateText(TDateTime Value);
// The text without the character references "&#x1F;" and the like of the
// control characters but tab, line feed, carriage return and 133, written
// in upper-case hexadecimal without leading zeros, as the events answer
// holds them.
QString RemoveControlReferences(const QString& Text);
