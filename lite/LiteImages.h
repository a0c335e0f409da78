#pragma once

#include "livestock/Species.h"

#include <QList>
#include <QPixmap>

// The node pictures of the Lite main frame's trees, 16 x 16, by index:
// 1 farm, 2 block, 4 crop, 5 supplement, 6 about, 7 edit, 8 delete, 9 open,
// 10 save, 11 save (disabled), 12 edit (disabled), 13 delete (disabled),
// 14 blocks (disabled), 15 mobs (disabled), 16 crops (disabled), 17
// supplements (disabled), 18 screen, 19 screen (disabled), 21 close, 22 close
// (disabled), 25 home, 26 sheep, 27 beef, 28 deer; the others are blank.
QList<QPixmap> LiteNodeImages();

// The stock screen's picture of an enterprise's line, or of a mob's, as the
// main window's tree draws them for the species; a dairy herd's as beef's.
QPixmap LiteStockPicture(TSpecies Species, bool Enterprise);
