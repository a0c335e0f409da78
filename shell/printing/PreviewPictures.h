#pragma once

#include <QIcon>
#include <QList>

// The print preview's pictures, drawn rather than loaded, 16 x 16.

// The queue's, by an item's ImageIndex: 1 a table, 2 a chart, 3 and 4 the
// same starting a new page, 5 and 6 starting a new column; 0 is blank.
QList<QIcon> PrintItemImages();
// The toolbar's.
QIcon PropertiesGlyph();
QIcon DeleteGlyph();
QIcon PreviousPageGlyph();
QIcon NextPageGlyph();
QIcon SmallerGlyph();
QIcon LargerGlyph();
QIcon PositionGlyph();
// The picture beside the hint on dragging.
QIcon DragHintGlyph();
