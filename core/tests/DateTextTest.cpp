/*
 * Checks the text made from a date and a format picture, and the message for a refused date.
 */
#include "core/calendar/DateText.h"

#include "core/stream/Errors.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(DateText, DatePictures)
{
    // Day and month names come from the default locale, which is global and so is set back at the
    // end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    const TDateTime day = EncodeDate(2023, 3, 5) + 0.75;
    struct Case
    {
        const char* Format;
        const char* Expected;
    };
    // The 0.75 is 18:00. Minutes are nn, as mm is the month; am/pm turns hour 18 into 6 and keeps
    // the case of the picture; quoted text is copied as it stands.
    const Case cases[] = {
        {"dd mmm yyyy", "05 Mar 2023"},
        {"d/m/yy", "5/3/23"},
        {"dddd d mmmm", "Sunday 5 March"},
        {"mmm yy", "Mar 23"},
        {"ddd dd", "Sun 05"},
        {"'Week of' d mmm", "Week of 5 Mar"},
        {"mm-dd", "03-05"},
        {"\"yyyy\" yyyy", "yyyy 2023"},
        {"ddmmyyhhnn", "0503231800"},
        {"ddd dd mmm yy hh:nn am/pm", "Sun 05 Mar 23 06:00 pm"},
        {"h:nn:ss AM/PM", "6:00:00 PM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.Format, day), QString::fromUtf8(c.Expected)) << c.Format;
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeDate(2023, 3, 5) + 0.5), "12:00 pm");
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeDate(2023, 3, 5)), "12:00 am");
    QLocale::setDefault(QLocale::c());
}

TEST(DateText, RefusedDateMessage)
{
    EXPECT_EQ(InvalidDateMessage("31 Feb"), "\"31 Feb\" is not a valid date");
}

} // namespace
