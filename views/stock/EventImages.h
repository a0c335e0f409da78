#pragma once

#include <QList>
#include <QPixmap>

class TMobEvent;

// The pictures of the event lists, 16 x 16, drawn rather than loaded. By
// index: 1 sale, 2 purchase, 3 month open, close and adjustment, 4 death,
// 5 scan, 6 shearing, 7 weaning, 8 mating, 9 births and tailing,
// 10 transfer in, 11 transfer out, 16 weighing, 17 velveting,
// 18 management, 23 found, 24 lost; the others are blank.
QList<QPixmap> EventImages();

// The picture of an event in the lists: by its kind, a death that records
// offspring found taking the picture of found stock; 0 for a kind without
// one.
int EventImageIndex(TMobEvent& Event);
