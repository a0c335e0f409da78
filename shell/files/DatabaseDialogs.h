#pragma once

#include <QString>

class TFarm;
class TStream;

// The model the load dialog fetched.
struct TDatabaseModel
{
    int ModelID = 0;
    bool Canonical = false;
};

// The dialogs of the corporate database that the file commands open. The
// integration installs its own at start; until then a stand-in says the
// database is not reached and completes nothing.
class IDatabaseDialogs
{
public:
    virtual ~IDatabaseDialogs() = default;

    // Lets the user choose a saved model and fetches its farm stream into
    // Stream, from position 0. False when cancelled.
    virtual bool LoadFromDB(TStream& Stream, TDatabaseModel& Model) = 0;
    // Lets the user save the farm as a new or a replaced model; false when
    // cancelled. SavedName is the name it was saved under.
    virtual bool SaveToDB(TFarm& Farm, QString& SavedName) = 0;
};

// Says that the corporate database is not available, and answers false.
class TDatabaseDialogsStandIn : public IDatabaseDialogs
{
public:
    bool LoadFromDB(TStream& Stream, TDatabaseModel& Model) override;
    bool SaveToDB(TFarm& Farm, QString& SavedName) override;
};
