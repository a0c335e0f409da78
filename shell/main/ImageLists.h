#pragma once

#include <QList>
#include <QPixmap>

// The main window's two picture lists, drawn rather than loaded, 16 x 16
// each.
//
// The tree's: 0 block, 1 block of a locked plan, 2 to 4 sheep, beef and
// deer enterprises, 5 to 7 sheep, beef and deer mobs, 8 to 10 the same
// grazed elsewhere, 11 all farms, 12 farm, 13 a farm that is not the active
// one of its name, 15 plan, 16 locked plan, 18 to 20 mobs of another farm
// grazed here; 14 and 17 are blank.
QList<QPixmap> TreeImages();

// The view list's, by the index its items give: 0 numbers, 1 chart,
// 2 reconciliation, 3 properties, 8 feeds, 9 pasture types, 10 dressing
// out, 11 growth rate, 13 crops, 14 nitrogen, 15 sales, 19 target cover,
// 20 shearing, 21 live weights, 22 mating, 23 events, 26 velvet; the
// others are blank.
QList<QPixmap> MenuPanelImages();
