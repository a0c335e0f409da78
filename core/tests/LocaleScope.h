#pragma once

#include <QLocale>

// Sets the default locale for a test and restores the previous one.
class TLocaleScope
{
public:
    explicit TLocaleScope(const QLocale& Locale) : FPrevious(QLocale()) { QLocale::setDefault(Locale); }
    ~TLocaleScope() { QLocale::setDefault(FPrevious); }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    QLocale FPrevious;
};
