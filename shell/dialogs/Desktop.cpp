/*
 * Passes a URL to Qt's desktop services and returns their result.
 */
#include "shell/dialogs/Desktop.h"

#include <QDesktopServices>

bool TPlatformDesktop::OpenUrl(const QUrl& Url)
{
    return QDesktopServices::openUrl(Url);
}
