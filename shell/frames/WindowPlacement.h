#pragma once

#include <QString>

class QWidget;

// A resizable window's stored place: read against the primary screen and
// applied (maximised again when it was), or written from the size it has
// when not maximised, so that a window closed maximised reopens both ways.
void RestoreWindowPlacement(QWidget& Window, const QString& Name);
void SaveWindowPlacement(const QWidget& Window, const QString& Name);
