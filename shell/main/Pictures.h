#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's own pictures, drawn rather than loaded, so that they scale
// with the screen and need no files beside the program.

// The views' header pictures, 17 x 17.
QPixmap CloseBoxPicture();
QPixmap PopoutPicture();
// The Expand button of a view: collapsed (0) or expanded (1).
QPixmap ExpandPicture(bool Expanded);
// The column header toggle of a report, 16 x 16: it offers ten-day columns
// while the report shows months, and months while it shows thirds.
QPixmap MonthTogglePicture(bool TenDaily);
// Toolbar glyphs of the views and the main window.
QIcon PrintGlyph();
QIcon ExportGlyph();
QIcon HelpGlyph();
QIcon TextGlyph(const QString& Text);
// The icon under a name that QIcon::name() answers, as a theme's icon
// would: the name says what the picture shows.
QIcon NamedIcon(const QIcon& Icon, const QString& Name);
// The logo of printed reports and report titles, 537 x 201.
QImage RuveloLogo();
