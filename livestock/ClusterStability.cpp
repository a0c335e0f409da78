#include "livestock/ClusterStability.h"

bool ClusterStableA = true;
bool ClusterStableT = true;
bool ClusterStableS = true;
bool ClusterStableK = true;
