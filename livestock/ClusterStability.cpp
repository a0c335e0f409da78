/*
 * Keeps four global flags that start set, are set together for a new pass and are tested together
 * after it.
 */
#include "livestock/ClusterStability.h"

bool ClusterStableA = true;
bool ClusterStableT = true;
bool ClusterStableS = true;
bool ClusterStableK = true;

void SetClusterStable()
{
    ClusterStableA = ClusterStableT = ClusterStableS = ClusterStableK = true;
}

bool ClusterStable()
{
    return ClusterStableA && ClusterStableT && ClusterStableS && ClusterStableK;
}

QString ClusterUnstableFlags()
{
    // With T and K clear the result is TK; with all four set it is empty.
    QString letters;
    if (!ClusterStableA)
        letters += QLatin1Char('A');
    if (!ClusterStableT)
        letters += QLatin1Char('T');
    if (!ClusterStableS)
        letters += QLatin1Char('S');
    if (!ClusterStableK)
        letters += QLatin1Char('K');
    return letters;
}
