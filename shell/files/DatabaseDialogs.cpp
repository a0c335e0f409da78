/*
 * Answers both database requests with a message and false, leaving the stream, the model, the farm
 * and the name as they were passed in.
 */
#include "shell/files/DatabaseDialogs.h"

#include "core/app/UserInterface.h"
#include "shell/main/ShellHooks.h"

namespace {

void SayDatabaseNotAvailable()
{
    UserInterface().ShowMessage(NotAvailableMessage(QStringLiteral("The corporate database")));
}

} // namespace

bool TDatabaseDialogsStandIn::LoadFromDB(TStream&, TDatabaseModel&)
{
    SayDatabaseNotAvailable();
    return false;
}

bool TDatabaseDialogsStandIn::SaveToDB(TFarm&, QString&)
{
    SayDatabaseNotAvailable();
    return false;
}
