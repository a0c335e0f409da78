#pragma once

#include <QUrl>

// What the program hands to the user's desktop: web addresses go to the web
// browser, files to the program the desktop opens them with. The program
// uses the platform's (Qt's) desktop services; tests install a recording
// one, so that no test starts a browser.
class IDesktop
{
public:
    virtual ~IDesktop() = default;

    // False when the desktop could not open it.
    virtual bool OpenUrl(const QUrl& Url) = 0;
};

// QDesktopServices.
class TPlatformDesktop : public IDesktop
{
public:
    bool OpenUrl(const QUrl& Url) override;
};
