#pragma once

#include "pasture/Feed.h"

#include <QIcon>
#include <QList>
#include <QPixmap>

// The pictures of the pasture and feed views, drawn rather than loaded,
// 16 x 16, by their index in PastureViewImages.
enum TPastureImage
{
    piPastureType,
    piConservation,
    piCashCrop,
    piFeedCrop,
    piBoughtFeed,
    piForageCrop,
    piCalfFeed
};

QList<QPixmap> PastureViewImages();
// The picture of a feed class.
TPastureImage FeedClassImage(TFeedClass FeedClass);

// Toolbar glyphs of the list views and the growth rate view.
QIcon NewItemGlyph();
QIcon DeleteItemGlyph();
QIcon DuplicateItemGlyph();
QIcon LibraryGlyph();
