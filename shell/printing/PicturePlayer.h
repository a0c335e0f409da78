#pragma once

#include <QRectF>
#include <QTransform>

class QPainter;
class QPicture;

// Plays a picture onto Target with Placement applied first, so that the
// picture's own coordinates map through Placement and then through Target's
// transform. Nothing it draws falls outside Clip, given in Target's current
// coordinates, whatever clipping the picture itself sets or turns off: a
// picture played straight onto a painter replaces the painter's clip with
// its own. The target's state is left as it was.
void PlayClipped(QPainter& Target, const QPicture& Picture, const QTransform& Placement, const QRectF& Clip);

// Plays a picture onto Target at Target's own scale. A picture played onto
// a device grows by the device's resolution over the screen's; this undoes
// that, so that one unit of the picture is one unit of the painter.
void PlayUnscaled(QPainter& Target, const QPicture& Picture);
